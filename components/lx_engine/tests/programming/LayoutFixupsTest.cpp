#include "components/lx_engine/programming/LayoutFixups.h"

#include "components/lx_engine/output/Fixture.h"
#include "components/lx_engine/output/FixtureElement.h"
#include "components/lx_engine/output/FixtureSampler.h"
#include "components/lx_engine/programming/Group.h"
#include "components/lx_engine/programming/Layout.h"
#include "components/lx_engine/programming/PixelMatrix.h"
#include "components/lx_engine/programming/Space.h"
#include "components/lx_engine/tests/programming/FixupTestDatabase.h"
#include "zephon_core/archive/ArrayIterator.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

Layout layoutOf(quint32 userNumber, const QSize &size, const QPoint &spacing)
{
    Layout layout;
    layout.setIdentity(UserObjectId(userNumber, QStringLiteral("Plan %1").arg(userNumber)));
    LayoutProperties properties;
    properties.setSize(size);
    properties.setGridSpacing(spacing);
    layout.setProperties(properties);
    return layout;
}

Space spaceWith(std::vector<QPointF> outline, qint32 pixelMatrix = -1)
{
    Space space;
    space.setOutline(outline);
    space.setPixelMatrix(pixelMatrix);
    return space;
}

class LayoutFixupsTest : public FixupTestDatabase
{
protected:
    void runLayouts(quint16 version, const VideoLayoutSet &videoLayouts = {})
    {
        inTransaction([&] { fixupLayoutsAndSpaces(version, m_db, videoLayouts); });
    }

    void runPixelMatrices(quint16 version)
    {
        inTransaction([&] { fixupPixelMatrixFixtures(version, m_db); });
    }

    void clear(std::initializer_list<Archive::ArrayId> arrays)
    {
        inTransaction([&] {
            for (const Archive::ArrayId arrayId : arrays) {
                auto objects = Archive::arrayIteratorInContext(arrayId, m_db);
                while (objects.next())
                    Archive::deleteObject(arrayId, objects.current(), m_db);
            }
        });
    }
};

} // namespace

TEST_F(LayoutFixupsTest, PlanLayoutsMoveToTheFinerUnitAndGetASpaceBefore300)
{
    add(layoutOf(12, QSize(800, 600), QPoint(24, 30)), 5);
    add(layoutOf(3, QSize(1920, 1080), QPoint(10, 10)), 2); // a video canvas
    VideoLayoutSet video;
    video.set(2);

    runLayouts(299, video);

    const auto plan = get<Layout>(5);
    EXPECT_EQ(plan->properties().size(), QSize(8000, 6000));
    EXPECT_EQ(plan->properties().gridSpacing(), QPoint(240, 300));
    const auto space = get<Space>(quint32(plan->space()));
    ASSERT_TRUE(space);
    EXPECT_EQ(space->number(), 12u);
    EXPECT_TRUE(space->name().isEmpty());
    EXPECT_EQ(space->outline(),
              (std::vector<QPointF>{{0, 0}, {800, 0}, {800, 600}, {0, 600}, {0, 0}}));

    const auto canvas = get<Layout>(2);
    EXPECT_EQ(canvas->properties().size(), QSize(1920, 1080));
    EXPECT_EQ(canvas->space(), -1);
    EXPECT_EQ(count(Space::kArrayId), 1u);
}

TEST_F(LayoutFixupsTest, PlanUnitGateAndDamagedSizes)
{
    for (const quint16 version : {quint16(299), quint16(300)}) {
        SCOPED_TRACE(version);
        clear({Layout::kArrayId, Space::kArrayId});
        add(layoutOf(1, QSize(std::numeric_limits<int>::max() / 2, -7), QPoint(3, 4)), 70); // beyond the video set
        runLayouts(version);
        const auto layout = get<Layout>(70);
        if (version < 300) {
            EXPECT_EQ(layout->properties().size(), QSize(std::numeric_limits<int>::max(), -70));
            EXPECT_EQ(layout->properties().gridSpacing(), QPoint(30, 40));
            EXPECT_EQ(count(Space::kArrayId), 1u);
        } else {
            EXPECT_EQ(layout->properties().gridSpacing(), QPoint(3, 4));
            EXPECT_EQ(layout->space(), -1);
            EXPECT_EQ(count(Space::kArrayId), 0u);
        }
    }
}

TEST_F(LayoutFixupsTest, UnlistedPixelMatricesGoBetween300And309)
{
    const struct
    {
        quint16 version;
        bool drops;
    } rows[] = {{299, false}, {300, true}, {305, true}, {308, true}, {309, false}};
    for (const auto &r : rows) {
        SCOPED_TRACE(r.version);
        clear({Group::kArrayId, PixelMatrix::kArrayId, FixtureSampler::kArrayId, Space::kArrayId});
        Group all;
        all.setBuiltIn(true);
        all.insertKey(FixOrGroupKey(FixOrGroupKey::kPixelMatrix, 1));
        all.insertKey(FixOrGroupKey(FixOrGroupKey::kPixelMatrix, 300)); // beyond the old 256 limit
        all.insertKey(FixOrGroupKey(FixOrGroupKey::kFixture, 2));       // kind 1 names no matrix
        add(all, Group::kAllPixelMatrices);
        for (const quint32 number : {1u, 2u, 300u}) {
            add(PixelMatrix(), number);
            add(FixtureSampler(), number);
        }
        const quint32 onTwo = add(spaceWith({}, 2));
        const quint32 onOne = add(spaceWith({}, 1));
        const quint32 onMissing = add(spaceWith({}, 9));

        runLayouts(r.version);

        EXPECT_TRUE(get<PixelMatrix>(1));
        EXPECT_TRUE(get<PixelMatrix>(300));
        EXPECT_TRUE(get<FixtureSampler>(300));
        EXPECT_EQ(bool(get<PixelMatrix>(2)), !r.drops);
        EXPECT_EQ(bool(get<FixtureSampler>(2)), !r.drops);
        EXPECT_EQ(get<Space>(onTwo)->pixelMatrix(), r.drops ? -1 : 2);
        EXPECT_EQ(get<Space>(onOne)->pixelMatrix(), 1);
        EXPECT_EQ(get<Space>(onMissing)->pixelMatrix(), r.drops ? -1 : 9);
    }
}

TEST_F(LayoutFixupsTest, OpenOutlinesAreClosedBefore431)
{
    const std::vector<QPointF> closed{{0, 0}, {5, 0}, {0, 0}};
    const std::vector<QPointF> open{{0, 0}, {5, 0}, {5, 5}, {0, 1}};
    const std::vector<QPointF> nearlyClosed{{1, 1}, {5, 0}, {1 + 1e-14, 1}};
    for (const quint16 version : {quint16(430), quint16(431)}) {
        SCOPED_TRACE(version);
        clear({Space::kArrayId});
        const quint32 closedSpace = add(spaceWith(closed));
        const quint32 openSpace = add(spaceWith(open));
        const quint32 nearSpace = add(spaceWith(nearlyClosed));
        const quint32 emptySpace = add(spaceWith({}));
        const quint32 onePoint = add(spaceWith({{3, 3}}));
        const auto closedBefore = get<Space>(closedSpace);

        runLayouts(version);

        std::vector<QPointF> expectedOpen = open;
        if (version < 431)
            expectedOpen.push_back(open.front());
        EXPECT_EQ(get<Space>(openSpace)->outline(), expectedOpen);
        EXPECT_EQ(get<Space>(closedSpace).get(), closedBefore.get()) << "a closed outline was edited";
        EXPECT_EQ(get<Space>(nearSpace)->outline().size(), 3u);
        EXPECT_TRUE(get<Space>(emptySpace)->outline().empty());
        EXPECT_EQ(get<Space>(onePoint)->outline().size(), 1u);
    }
}

TEST_F(LayoutFixupsTest, PixelMatrixEntriesOfMissingFixturesGoBefore274)
{
    add(Fixture(), 7);
    add(Fixture(), 8);
    FixtureElement ofSeven;
    ofSeven.setOwner(7, 0);
    add(ofSeven, 11);
    FixtureElement ofEight;
    ofEight.setOwner(8, 0);
    add(ofEight, 12);

    for (const quint16 version : {quint16(273), quint16(274)}) {
        SCOPED_TRACE(version);
        clear({PixelMatrix::kArrayId});
        PixelMatrix matrix;
        matrix.addEntry(PixelMatrixContentEntry(7, -1, QPoint(0, 0)), m_db);  // whole fixture 7
        matrix.addEntry(PixelMatrixContentEntry(7, 11, QPoint(1, 0)), m_db);  // its own element
        matrix.addEntry(PixelMatrixContentEntry(7, 12, QPoint(2, 0)), m_db);  // fixture 8's element
        matrix.addEntry(PixelMatrixContentEntry(7, 40, QPoint(3, 0)), m_db);  // no such element
        matrix.addEntry(PixelMatrixContentEntry(9, -1, QPoint(4, 0)), m_db);  // no such fixture
        const quint32 number = add(matrix);
        PixelMatrix clean;
        clean.addEntry(PixelMatrixContentEntry(8, 12, QPoint(0, 0)), m_db);
        const quint32 cleanNumber = add(clean);
        const auto cleanBefore = get<PixelMatrix>(cleanNumber);

        runPixelMatrices(version);

        std::vector<PixelMatrix::Key> keys;
        for (const auto &[key, entry] : get<PixelMatrix>(number)->entries())
            keys.push_back(key);
        if (version < 274)
            EXPECT_EQ(keys, (std::vector<PixelMatrix::Key>{{7, -1}, {7, 11}}));
        else
            EXPECT_EQ(keys.size(), 5u);
        EXPECT_EQ(get<PixelMatrix>(cleanNumber).get(), cleanBefore.get());
    }
}
