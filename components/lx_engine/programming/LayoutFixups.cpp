#include "components/lx_engine/programming/LayoutFixups.h"

#include "components/lx_engine/output/Fixture.h"
#include "components/lx_engine/output/FixtureElement.h"
#include "components/lx_engine/output/FixtureSampler.h"
#include "components/lx_engine/programming/FixOrGroupKey.h"
#include "components/lx_engine/programming/Group.h"
#include "components/lx_engine/programming/Layout.h"
#include "components/lx_engine/programming/PixelMatrix.h"
#include "components/lx_engine/programming/Space.h"
#include "zephon_core/archive/ArrayIterator.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/ObjectPtr.h"

#include <QtCore/QPointF>

#include <algorithm>
#include <limits>
#include <set>
#include <vector>

namespace {

// Format versions below which the steps act.
constexpr quint16 kPlanUnitVersion = 300;
constexpr quint16 kListedPixelMatrixVersion = 309;
constexpr quint16 kClosedOutlineVersion = 431;
constexpr quint16 kPixelMatrixFixturesVersion = 274;

constexpr qint64 kPlanUnitFactor = 10;
constexpr qint32 kNoPixelMatrix = -1;

int tenfold(int value)
{
    const qint64 scaled = qint64(value) * kPlanUnitFactor;
    return int(std::clamp<qint64>(scaled, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void scaleLayoutsAndAddSpaces(Archive::DatabaseId databaseId, const VideoLayoutSet &videoLayouts)
{
    Archive::ArrayIterator<Layout> layouts = Archive::arrayIterator(Layout::kArrayId, databaseId);
    while (layouts.next()) {
        const Archive::ObjectId number = layouts->objectId();
        if (number < videoLayouts.size() && videoLayouts.test(number))
            continue;
        Archive::ObjectPtr<Layout> layout = Archive::editObject<Layout>(number, databaseId);
        if (!layout)
            continue; // deleted earlier in this load
        const QSize oldSize = layout->properties().size();
        LayoutProperties properties = layout->properties();
        properties.setSize(tenfoldPlanSize(oldSize));
        properties.setGridSpacing(tenfoldPlanPoint(properties.gridSpacing()));
        layout->setProperties(properties);

        const qreal width = oldSize.width();
        const qreal height = oldSize.height();
        auto space = Archive::ObjectPtr<Space>::make();
        space->setNumber(layout->identity().number());
        space->setOutline({QPointF(0, 0), QPointF(width, 0), QPointF(width, height), QPointF(0, height),
                           QPointF(0, 0)});
        Archive::ObjectId spaceNumber = Archive::kAnyObject;
        Archive::createObject(Space::kArrayId, spaceNumber, space, databaseId);
        layout->setSpace(qint32(spaceNumber));
    }
}

// Pixel-matrix numbers listed in group 2 as keys of kind 4. Kept as a set of
// any size, so that a listed matrix is never taken for an unlisted one.
std::set<quint32> listedPixelMatrices(Archive::DatabaseId databaseId)
{
    std::set<quint32> listed;
    const Archive::ConstObjectPtr<Group> group = Archive::getObjectInContext<Group>(Group::kAllPixelMatrices, databaseId);
    if (!group)
        return listed;
    for (const FixOrGroupKey &key : group->keys()) {
        if (key.kind() == FixOrGroupKey::kPixelMatrix)
            listed.insert(key.number());
    }
    return listed;
}

void deleteInContext(Archive::ArrayId arrayId, Archive::ObjectId number, Archive::DatabaseId databaseId)
{
    const Archive::ConstObjectPtr<Archive::ObjectBase> current = Archive::getObjectInContext(arrayId, number, databaseId);
    if (current)
        Archive::deleteObject(arrayId, current, databaseId);
}

void dropUnlistedPixelMatrices(Archive::DatabaseId databaseId)
{
    const std::set<quint32> listed = listedPixelMatrices(databaseId);
    std::vector<Archive::ObjectId> unlisted;
    Archive::ArrayIterator<PixelMatrix> matrices = Archive::arrayIterator(PixelMatrix::kArrayId, databaseId);
    while (matrices.next()) {
        if (!listed.count(matrices->objectId()))
            unlisted.push_back(matrices->objectId());
    }
    for (Archive::ObjectId number : unlisted) {
        deleteInContext(PixelMatrix::kArrayId, number, databaseId);
        deleteInContext(FixtureSampler::kArrayId, number, databaseId);
    }

    Archive::ArrayIterator<Space> spaces = Archive::arrayIterator(Space::kArrayId, databaseId);
    while (spaces.next()) {
        const qint32 matrix = spaces->pixelMatrix();
        if (matrix == kNoPixelMatrix)
            continue;
        if (matrix >= 0 && Archive::getObjectInContext<PixelMatrix>(Archive::ObjectId(matrix), databaseId))
            continue;
        if (Archive::ObjectPtr<Space> space = Archive::editObject<Space>(spaces->objectId(), databaseId))
            space->setPixelMatrix(kNoPixelMatrix);
    }
}

void closeSpaceOutlines(Archive::DatabaseId databaseId)
{
    std::vector<Archive::ObjectId> open;
    Archive::ArrayIterator<Space> spaces = Archive::arrayIteratorInContext(Space::kArrayId, databaseId);
    while (spaces.next()) {
        const std::vector<QPointF> &outline = spaces->outline();
        if (!outline.empty() && outline.back() != outline.front())
            open.push_back(spaces->objectId());
    }
    for (Archive::ObjectId number : open) {
        Archive::ObjectPtr<Space> space = Archive::editObject<Space>(number, databaseId);
        std::vector<QPointF> outline = space->outline();
        outline.push_back(outline.front());
        space->setOutline(outline);
    }
}

// Whether entry `key` of a pixel matrix names a fixture, or an element of
// that fixture, that exists as the transaction sees the project.
bool entryTargetExists(const PixelMatrix::Key &key, Archive::DatabaseId databaseId)
{
    if (!Archive::getObjectInContext<Fixture>(key.first, databaseId))
        return false;
    if (key.second < 0)
        return true;
    const Archive::ConstObjectPtr<FixtureElement> element =
        Archive::getObjectInContext<FixtureElement>(Archive::ObjectId(key.second), databaseId);
    return element && element->fixtureId() == qint32(key.first);
}

} // namespace

QSize tenfoldPlanSize(const QSize &size)
{
    return QSize(tenfold(size.width()), tenfold(size.height()));
}

QPoint tenfoldPlanPoint(const QPoint &point)
{
    return QPoint(tenfold(point.x()), tenfold(point.y()));
}

void fixupLayoutsAndSpaces(quint16 storedVersion, Archive::DatabaseId databaseId, const VideoLayoutSet &videoLayouts)
{
    if (storedVersion < kPlanUnitVersion)
        scaleLayoutsAndAddSpaces(databaseId, videoLayouts);
    else if (storedVersion < kListedPixelMatrixVersion)
        dropUnlistedPixelMatrices(databaseId);
    if (storedVersion < kClosedOutlineVersion)
        closeSpaceOutlines(databaseId);
}

void fixupPixelMatrixFixtures(quint16 storedVersion, Archive::DatabaseId databaseId)
{
    if (storedVersion >= kPixelMatrixFixturesVersion)
        return;
    Archive::ArrayIterator<PixelMatrix> matrices = Archive::arrayIterator(PixelMatrix::kArrayId, databaseId);
    while (matrices.next()) {
        std::vector<PixelMatrix::Key> stale;
        for (const auto &[key, entry] : matrices->entries()) {
            if (!entryTargetExists(key, databaseId))
                stale.push_back(key);
        }
        if (stale.empty())
            continue;
        Archive::ObjectPtr<PixelMatrix> matrix = Archive::editObject<PixelMatrix>(matrices->objectId(), databaseId);
        if (!matrix)
            continue; // deleted earlier in this load
        for (const PixelMatrix::Key &key : stale)
            matrix->removeEntry(key);
    }
}
