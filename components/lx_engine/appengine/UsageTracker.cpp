#include "components/lx_engine/appengine/UsageTracker.h"

#include "components/lx_engine/appengine/AdjustmentUsage.h"
#include "components/lx_engine/appengine/CompositionUsage.h"
#include "components/lx_engine/appengine/ControllerUsage.h"
#include "components/lx_engine/appengine/DaliInterfaceUsage.h"
#include "components/lx_engine/appengine/DmxRecordingUsage.h"
#include "components/lx_engine/appengine/FixtureInstanceUsage.h"
#include "components/lx_engine/appengine/FixtureModelUsage.h"
#include "components/lx_engine/appengine/FixtureSamplerUsage.h"
#include "components/lx_engine/appengine/FixtureUsage.h"
#include "components/lx_engine/appengine/FontUsage.h"
#include "components/lx_engine/appengine/FunctionUsage.h"
#include "components/lx_engine/appengine/GroupUsage.h"
#include "components/lx_engine/appengine/GuiFeatureUsage.h"
#include "components/lx_engine/appengine/InterfaceControlUsage.h"
#include "components/lx_engine/appengine/IoMInstanceUsage.h"
#include "components/lx_engine/appengine/IoModuleUsage.h"
#include "components/lx_engine/appengine/KinetPowerSupplyUsage.h"
#include "components/lx_engine/appengine/LayoutUsage.h"
#include "components/lx_engine/appengine/MediaClipUsage.h"
#include "components/lx_engine/appengine/ObjectFolderUsage.h"
#include "components/lx_engine/appengine/PixelMatrixUsage.h"
#include "components/lx_engine/appengine/PixtureGroupUsage.h"
#include "components/lx_engine/appengine/PixtureUsage.h"
#include "components/lx_engine/appengine/PlaybackGroupUsage.h"
#include "components/lx_engine/appengine/RemoteDeviceUsage.h"
#include "components/lx_engine/appengine/SceneUsage.h"
#include "components/lx_engine/appengine/SpaceUsage.h"
#include "components/lx_engine/appengine/StaticSceneUsage.h"
#include "components/lx_engine/appengine/StationUsage.h"
#include "components/lx_engine/appengine/TagUsage.h"
#include "components/lx_engine/appengine/TextSlotUsage.h"
#include "components/lx_engine/appengine/ThirdPartyDeviceUsage.h"
#include "components/lx_engine/appengine/TimelineUsage.h"
#include "components/lx_engine/appengine/TriggerScriptUsage.h"
#include "components/lx_engine/appengine/TriggerUsage.h"
#include "components/lx_engine/appengine/UniverseUsage.h"
#include "os/DebugOutput.h"

#include <type_traits>

namespace UsageTracker {

namespace {

template <class T>
void ensure()
{
    ensureUsageObject<T>(kUsageArray, T::kKind, Archive::kCurrentDatabase);
}

template <class Member>
struct MemberOf;
template <class Class, class Value>
struct MemberOf<Value Class::*>
{
    using Record = Class;
    using Type = Value;
};

// Capacity of a per-owner pool made on demand; kNever: never made there.
constexpr quint32 kNever = 0;

// Calls `use(member, onDemandCapacity)` with the record member that holds
// the pools of `array`: a NumberPool (one pool) or a NumberPoolsByOwner.
// Without pools, returns a default-constructed result.
template <class Use>
auto withPoolMember(Archive::ArrayId array, Use &&use)
{
    switch (array) {
    case 2:
        return use(&FixtureUsage::fixtureNumbers, kNever);
    case 5:
        return use(&GroupUsage::groupNumbers, kNever);
    case 6:
        return use(&StaticSceneUsage::staticSceneNumbers, kNever);
    case 14:
        return use(&TimelineUsage::timelineNumbers, kNever);
    case 16:
        return use(&TriggerUsage::triggerNumbers, kNever);
    case 19:
        return use(&ControllerUsage::controllerNumbers, kNever);
    case 21:
        return use(&KinetPowerSupplyUsage::supplyNumbers, kNever);
    case 24:
        return use(&InterfaceControlUsage::pageNumbersByInterface, kNumberPoolCapacity);
    case 25:
        return use(&InterfaceControlUsage::switcherNumbersByOwner, kNumberPoolCapacity);
    case 36:
        return use(&CompositionUsage::compositionNumbersByController, kNumberPoolCapacity);
    case 41:
        return use(&IoMInstanceUsage::instanceNumbersByModule, IoMInstanceUsage::kInstancePoolCapacity);
    case 43:
        return use(&AdjustmentUsage::adjustmentNumbersByComposition, kNumberPoolCapacity);
    case 44:
        return use(&PixtureGroupUsage::pixtureGroupNumbersByContainer, kNumberPoolCapacity);
    case 45:
        return use(&SpaceUsage::spaceNumbers, kNever);
    case 46:
        return use(&TagUsage::tagSetNumbers, kNever);
    case 47:
        return use(&TagUsage::tagNumbersByTagSet, kNumberPoolCapacity);
    case 48:
        return use(&SceneUsage::sceneNumbers, kNever);
    case 50:
        return use(&StationUsage::stationNumbers, kNever);
    case 54:
        return use(&PlaybackGroupUsage::playbackGroupNumbers, kNever);
    case 57:
        // Bus pools come with the controller's registration only.
        return use(&ControllerUsage::busNumbersByController, kNever);
    case kPixtureArray:
        // Registration makes a container's pool with 512,001 numbers; one
        // made here first has the usual capacity.
        return use(&PixtureUsage::pixtureNumbersByContainer, kNumberPoolCapacity);
    default:
        return decltype(use(&FixtureUsage::fixtureNumbers, kNever))();
    }
}

template <class Member>
constexpr bool kIsSinglePool = std::is_same_v<typename MemberOf<Member>::Type, NumberPool>;

// The two-way number index that numbers objects of `array`, or null.
TwoWayNumberIndex *editableNumberIndex(Archive::ArrayId array)
{
    auto indexOf = [](auto member) -> TwoWayNumberIndex * {
        using Record = typename MemberOf<decltype(member)>::Record;
        const Archive::ObjectPtr<Record> copy = editRecord<Record>();
        return copy ? &(copy.get()->*member) : nullptr;
    };
    switch (array) {
    case 2:
        return indexOf(&FixtureUsage::fixtureNumberIndex);
    case 48:
        return indexOf(&SceneUsage::sceneNumberIndex);
    case 50:
        return indexOf(&StationUsage::stationNumberIndex);
    default:
        return nullptr;
    }
}

} // namespace

void ensureUsageObjects()
{
    ensure<AdjustmentUsage>();
    ensure<CompositionUsage>();
    ensure<ControllerUsage>();
    ensure<DaliInterfaceUsage>();
    ensure<DmxRecordingUsage>();
    ensure<FixtureUsage>();
    ensure<FixtureInstanceUsage>();
    ensure<PixtureUsage>();
    ensure<FixtureModelUsage>();
    ensure<FixtureSamplerUsage>();
    ensure<FontUsage>();
    ensure<FunctionUsage>();
    ensure<GroupUsage>();
    ensure<GuiFeatureUsage>();
    ensure<InterfaceControlUsage>();
    ensure<KinetPowerSupplyUsage>();
    ensure<IoMInstanceUsage>();
    ensure<IoModuleUsage>();
    ensure<LayoutUsage>();
    ensure<MediaClipUsage>();
    ensure<ObjectFolderUsage>();
    ensure<PixelMatrixUsage>();
    ensure<PixtureGroupUsage>();
    ensure<PlaybackGroupUsage>();
    ensure<RemoteDeviceUsage>();
    ensure<SceneUsage>();
    ensure<SpaceUsage>();
    ensure<StaticSceneUsage>();
    ensure<StationUsage>();
    ensure<TagUsage>();
    ensure<TextSlotUsage>();
    ensure<ThirdPartyDeviceUsage>();
    ensure<TimelineUsage>();
    ensure<TriggerUsage>();
    ensure<TriggerScriptUsage>();
    ensure<UniverseUsage>();
}

NumberPool *editableNumberPool(Archive::ArrayId array, qint32 owner)
{
    return withPoolMember(array, [owner](auto member, quint32 onDemandCapacity) -> NumberPool * {
        using Record = typename MemberOf<decltype(member)>::Record;
        const Archive::ObjectPtr<Record> copy = editRecord<Record>();
        if (!copy)
            return nullptr;
        auto &held = copy.get()->*member;
        if constexpr (kIsSinglePool<decltype(member)>) {
            return &held;
        } else {
            const auto found = held.find(owner);
            if (found != held.end())
                return &found->second;
            if (onDemandCapacity == kNever)
                return nullptr;
            return &held.try_emplace(owner, onDemandCapacity).first->second;
        }
    });
}

UsageHandle<NumberPool> numberPool(Archive::ArrayId array, qint32 owner)
{
    // The space pool is the one pool its readers expect in the committed
    // state.
    const View view = array == 45 ? View::Committed : View::InContext;
    return withPoolMember(array, [owner, view](auto member, quint32) -> UsageHandle<NumberPool> {
        using Record = typename MemberOf<decltype(member)>::Record;
        const Archive::ConstObjectPtr<Record> read = record<Record>(view);
        if (!read)
            return {};
        const auto &held = read.get()->*member;
        if constexpr (kIsSinglePool<decltype(member)>) {
            return UsageHandle<NumberPool>(read, &held);
        } else {
            const auto found = held.find(owner);
            return found == held.end() ? UsageHandle<NumberPool>() : UsageHandle<NumberPool>(read, &found->second);
        }
    });
}

quint32 takeNextFreeNumber(Archive::ArrayId array, qint32 owner)
{
    NumberPool *pool = editableNumberPool(array, owner);
    if (!pool)
        return 0;
    const quint32 number = pool->takeNext();
    recordUserNumber(array, owner, number);
    return number;
}

TakeOutcome takeNumber(Archive::ArrayId array, quint32 number, bool moveHint, qint32 owner)
{
    NumberPool *pool = editableNumberPool(array, owner);
    const TakeOutcome outcome = pool ? takeInPool(*pool, number, moveHint) : TakeOutcome::NoPool;
    if (outcome != TakeOutcome::OutOfRange)
        recordUserNumber(array, owner, number);
    return outcome;
}

TakeOutcome takeInPool(NumberPool &pool, quint32 number, bool moveHint)
{
    switch (pool.take(number, moveHint)) {
    case NumberPool::TakeResult::Taken:
        return TakeOutcome::Taken;
    case NumberPool::TakeResult::AlreadyTaken:
        return TakeOutcome::AlreadyTaken;
    case NumberPool::TakeResult::OutOfRange:
        break;
    }
    return TakeOutcome::OutOfRange;
}

void logRefusedTake(const char *what, quint32 number, qint32 object, TakeOutcome outcome)
{
    if (outcome == TakeOutcome::AlreadyTaken)
        debugPrintf("Usage tracker: %s %d: user number %u is taken already; not counted\n", what, object, number);
    else if (outcome == TakeOutcome::OutOfRange)
        debugPrintf("Usage tracker: %s %d: user number %u is out of range; not taken\n", what, object, number);
}

void releaseNumber(Archive::ArrayId array, quint32 number, qint32 owner)
{
    NumberPool *pool = editableNumberPool(array, owner);
    if (pool)
        pool->release(number);
    if (TwoWayNumberIndex *index = editableNumberIndex(array))
        index->eraseFirst(owner);
}

quint32 nextFreeNumber(Archive::ArrayId array, quint32 from, bool forward, qint32 owner)
{
    const UsageHandle<NumberPool> pool = numberPool(array, owner);
    return pool.isFound() ? pool->findFree(from, forward) : 0;
}

bool isNumberFree(Archive::ArrayId array, quint32 number, qint32 owner)
{
    const UsageHandle<NumberPool> pool = numberPool(array, owner);
    return pool.isFound() && pool->isFree(number);
}

quint32 peekNextFreeNumber(Archive::ArrayId array, qint32 owner)
{
    const UsageHandle<NumberPool> pool = numberPool(array, owner);
    return pool.isFound() ? pool->peekNext() : 0;
}

void recordUserNumber(Archive::ArrayId array, qint32 object, quint32 number)
{
    if (object == -1 || number == 0)
        return;
    if (TwoWayNumberIndex *index = editableNumberIndex(array))
        index->insert(object, number);
}

} // namespace UsageTracker
