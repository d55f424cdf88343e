#include "components/lx_engine/programming/ControllerOutputFixups.h"

#include "components/lx_engine/output/Controller.h"
#include "components/lx_engine/output/Universe.h"
#include "components/lx_engine/programming/Composition.h"
#include "components/lx_engine/programming/Layout.h"
#include "components/lx_engine/programming/LegacyStreamedData.h"
#include "components/lx_engine/programming/PixtureContainer.h"
#include "components/lx_engine/programming/Timeline.h"
#include "zephon_core/archive/ArrayEditor.h"
#include "zephon_core/archive/ArrayIterator.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/ObjectPtr.h"
#include "zephon_core/util/BitVector.h"

#include <QtCore/QPointF>
#include <QtCore/QSize>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace {

// Format versions below which the steps act.
constexpr quint16 kUniversePatchVersion = 362;
constexpr quint16 kSingleChannelDaliVersion = 390;
constexpr quint16 kFirstSingleChannelDaliRelapse = 400; // 400 and 401 stored wide DALI ranges again
constexpr quint16 kLastSingleChannelDaliRelapse = 401;
constexpr quint16 kPixtureContainerVersion = 72;
constexpr quint16 kPixtureNumberVersion = 68;
constexpr quint16 kVideoCompositionVersion = 82;

// Controller types with a video output.
constexpr quint8 kVideoControllerType = 4;
constexpr quint8 kLargeVideoControllerType = 5;

// The largest first composition of an older video controller.
constexpr int kMaxCompositionWidth = 1920;
constexpr int kMaxCompositionHeight = 1080;

// The channels [first, first + count) of a range, marked against the
// channels taken by the ranges kept before it.
class ChannelMarks
{
public:
    explicit ChannelMarks(quint16 capacity) : m_taken(capacity) {}

    // True, marking the range's channels, when the range lies inside the
    // capacity and overlaps no marked channel; false, marking nothing,
    // otherwise.
    bool keep(quint16 first, quint16 count)
    {
        const std::size_t end = std::size_t(first) + count;
        if (end > m_taken.size())
            return false;
        for (std::size_t channel = first; channel < end; ++channel) {
            if (m_taken.test(channel))
                return false;
        }
        for (std::size_t channel = first; channel < end; ++channel)
            m_taken.set(channel);
        return true;
    }

private:
    BitVector m_taken;
};

// The records of `set` that ChannelMarks keeps, in set order.
template <class Set>
Set keptRanges(const Set &set, ChannelMarks &marks)
{
    Set kept;
    for (const auto &range : set) {
        if (marks.keep(range.firstChannel, range.channelCount))
            kept.insert(kept.end(), range);
    }
    return kept;
}

void moveElementPatches(Archive::DatabaseId databaseId, const LegacyStreamedData &legacy)
{
    for (const auto &[element, records] : legacy.elementPatches) {
        for (const LegacyPatchRecord &record : records) {
            Archive::ObjectPtr<Universe> universe = Archive::editObject<Universe>(record.universe, databaseId);
            if (!universe)
                continue;
            PatchRecord range;
            range.target = element;
            range.patchPoint = record.patchPoint;
            range.firstChannel = record.firstChannel;
            range.channelCount = record.channelCount;
            universe->addPatchRecord(range);
        }
    }
}

bool storesWideDaliRanges(quint16 storedVersion)
{
    return storedVersion < kSingleChannelDaliVersion
           || (storedVersion >= kFirstSingleChannelDaliRelapse && storedVersion <= kLastSingleChannelDaliRelapse);
}

// True when some element of `timeline` plays on a controller that `map`
// names (what Timeline::remapControllerReferences changes).
bool playsOnMappedController(const Timeline &timeline, const std::map<qint32, qint32> &map)
{
    return std::any_of(timeline.elements().begin(), timeline.elements().end(), [&](const TimelineFragment &element) {
        const std::set<FixOrGroupKey> &targets = element.getTimelineEl().linkedRows;
        return !targets.empty() && targets.begin()->kind() == TimelineEl::kControllerTarget
               && map.contains(qint32(targets.begin()->number()));
    });
}

} // namespace

void fixupUniversePatch(quint16 storedVersion, Archive::DatabaseId databaseId, const LegacyStreamedData &legacy)
{
    if (storedVersion < kUniversePatchVersion)
        moveElementPatches(databaseId, legacy);

    const bool narrowDali = storesWideDaliRanges(storedVersion);
    Archive::ArrayEditor<Universe> universes = Archive::arrayEditor(Universe::kArrayId, databaseId);
    while (universes.next()) {
        const Universe &current = *universes;

        Universe::PatchSet patch;
        if (narrowDali && current.kind() == UniverseKind::Dali) {
            for (PatchRecord range : current.patch()) {
                range.channelCount = 1;
                patch.insert(range);
            }
        } else {
            patch = current.patch();
        }

        ChannelMarks marks(current.address().channelCapacity());
        patch = keptRanges(patch, marks);
        const Universe::XevPatchSet xevPatch = keptRanges(current.xevPatch(), marks);

        const bool patchChanged = !std::equal(patch.begin(), patch.end(), current.patch().begin(),
                                              current.patch().end());
        const bool xevChanged = xevPatch.size() != current.xevPatch().size();
        if (!patchChanged && !xevChanged)
            continue;

        Archive::ObjectPtr<Universe> universe = universes.edit();
        if (patchChanged) {
            const Universe::PatchSet old = universe->patch();
            for (const PatchRecord &range : old)
                universe->removePatchRecord(range);
            for (const PatchRecord &range : patch)
                universe->addPatchRecord(range);
        }
        if (xevChanged) {
            // Only removals: the kept records are those of the set. The
            // iterator's object may be the very copy being edited (when the
            // universe was edited before), so walk a copy.
            const Universe::XevPatchSet old = universe->xevPatch();
            for (const XevPatchRecord &range : old) {
                if (!xevPatch.contains(range))
                    universe->removeXevPatchRecord(range);
            }
        }
    }
}

void fixupPixtureContainers(quint16 storedVersion, Archive::DatabaseId databaseId, const LegacyStreamedData &legacy)
{
    if (storedVersion >= kPixtureContainerVersion)
        return;

    // By layout number: the capacity of the video controller that drives it.
    std::map<qint32, quint32> capacities;
    Archive::ArrayIterator<Controller> controllers = Archive::arrayIterator(Controller::kArrayId, databaseId);
    while (controllers.next()) {
        const quint8 type = controllers->controllerType();
        if (type == kVideoControllerType)
            capacities[controllers->videoLayoutId()] = PixtureContainer::kStandardCapacity;
        else if (type == kLargeVideoControllerType)
            capacities[controllers->videoLayoutId()] = PixtureContainer::kLargeCapacity;
    }

    Archive::ArrayEditor<PixtureContainer> editor =
        Archive::arrayEditor(PixtureContainer::kArrayId, databaseId);
    while (editor.next()) {
        // A container has its layout's number.
        const Archive::ObjectId number = editor.current()->objectId();
        const auto capacity = capacities.find(qint32(number));
        const quint32 newCapacity =
            capacity != capacities.end() ? capacity->second : PixtureContainer::kStandardCapacity;
        const auto parked = legacy.legacyPixtures.find(number);
        if (quint32(editor->capacity()) == newCapacity && parked == legacy.legacyPixtures.end())
            continue;

        Archive::ObjectPtr<PixtureContainer> container = editor.edit();
        container->setCapacity(newCapacity);
        if (parked == legacy.legacyPixtures.end())
            continue;
        const std::vector<Pixture> &records = parked->second;
        const std::size_t count = std::min<std::size_t>(records.size(), PixtureContainer::kLegacyRecordCount);
        for (std::size_t index = 0; index < count; ++index) {
            if (records[index].fixtureModel() == -1)
                continue;
            Pixture record = records[index];
            if (storedVersion < kPixtureNumberVersion)
                record.setNumber(quint32(index) + 1);
            container->slots().insertAt(quint32(index), record, databaseId);
        }
    }
}

void fixupVideoControllerCompositions(quint16 storedVersion, Archive::DatabaseId databaseId)
{
    if (storedVersion >= kVideoCompositionVersion)
        return;

    // Controller number to the number of its new composition.
    std::map<qint32, qint32> compositions;
    Archive::ArrayIterator<Controller> controllers = Archive::arrayIterator(Controller::kArrayId, databaseId);
    while (controllers.next()) {
        if (controllers->controllerType() != kVideoControllerType)
            continue;
        const auto controllerNumber = qint32(controllers.current()->objectId());

        QSize size(kMaxCompositionWidth, kMaxCompositionHeight);
        const qint32 layoutNumber = controllers->videoLayoutId();
        if (layoutNumber >= 0) {
            if (const auto layout = Archive::getObjectInContext<Layout>(Archive::ObjectId(layoutNumber), databaseId))
                size = layout->properties().size().boundedTo(size);
        }

        auto composition = Archive::ObjectPtr<Composition>::make();
        composition->setController(controllerNumber);
        composition->addContentTargetInstance(0, size, QPointF(0, 0));
        Archive::ObjectId number = Archive::kAnyObject;
        Archive::createObject(Composition::kArrayId, number, composition, databaseId);
        compositions[controllerNumber] = qint32(number);
    }
    if (compositions.empty())
        return;

    Archive::ArrayEditor<Timeline> timelines = Archive::arrayEditor(Timeline::kArrayId, databaseId);
    while (timelines.next()) {
        if (playsOnMappedController(*timelines, compositions))
            timelines.edit()->remapControllerReferences(compositions);
    }
}
