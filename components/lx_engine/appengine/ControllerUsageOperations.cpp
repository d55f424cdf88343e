#include "components/lx_engine/appengine/ControllerUsageOperations.h"

#include "components/lx_engine/appengine/ControllerUsage.h"
#include "components/lx_engine/appengine/GuiFeatureUsageUpdates.h"
#include "components/lx_engine/appengine/UniverseUsage.h"
#include "components/lx_engine/appengine/UsageBitset.h"
#include "components/lx_engine/appengine/UsageIndexPrimitives.h"
#include "components/lx_engine/appengine/UsageTracker.h"
#include "components/lx_engine/appengine/UsageUpdates.h"
#include "components/lx_engine/output/Controller.h"
#include "components/lx_engine/output/EdmxPassThroughBus.h"
#include "components/lx_engine/output/Universe.h"
#include "os/DebugOutput.h"
#include "zephon_core/archive/ArchiveException.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectRef.h"
#include "zephon_core/archive/Transaction.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QThread>

namespace UsageTracker {

namespace {

namespace Feature = GuiFeatureNumber;

constexpr Archive::ArrayId kControllerArray = 19;
constexpr Archive::ArrayId kBusArray = 57;

Archive::ObjectRef recordAddress()
{
    return Archive::ObjectRef(kUsageArray, ControllerUsage::kKind);
}

// Calls visit(bus) for each existing pass-through bus of the controller,
// in ascending object number, read committed.
template <class Visit>
void forEachPassThroughBus(const Controller &controller, Visit &&visit)
{
    const Controller::ExtraFlags &buses = controller.extraFlags();
    for (std::size_t bit = 0; bit < buses.size(); ++bit) {
        if (!buses.test(bit))
            continue;
        const Archive::ConstObjectPtr<EdmxPassThroughBus> bus = Archive::getObject<EdmxPassThroughBus>(qint32(bit));
        if (bus)
            visit(*bus);
    }
}

void takeBusNumbers(const Controller &controller)
{
    const qint32 owner = controller.objectId();
    forEachPassThroughBus(controller, [owner](const EdmxPassThroughBus &bus) {
        logRefusedTake("pass-through bus", bus.number(), owner, takeNumber(kBusArray, bus.number(), true, owner));
    });
}

// Sets the proxy's bit; the set never grows, so a number beyond it is
// refused and logged.
void setProxyBit(ControllerUsage &usage, qint32 proxy)
{
    if (proxy < 0 || !setBit(usage.proxyControllerSet, std::size_t(proxy), usage.proxyControllerSet.size()))
        debugPrintf("Usage tracker: proxy controller %d does not fit the proxy set\n", proxy);
}

qint32 defaultUsedChannelCount(qint32 controller)
{
    const Archive::ConstObjectPtr<UniverseUsage> usage = record<UniverseUsage>();
    if (!usage)
        return 0;
    const auto universes = usage->universesByOwner.find(controller);
    if (universes == usage->universesByOwner.end())
        return 0;
    qint64 total = 0;
    for (const quint32 number : universes->second) {
        const Archive::ConstObjectPtr<Universe> universe = Archive::getObjectInContext<Universe>(qint32(number));
        if (!universe)
            continue;
        const quint16 kind = universe->kind();
        if (kind == 32 || kind == 512 || kind == 1024)
            continue;
        for (const PatchRecord &patch : universe->patch())
            total += patch.channelCount;
    }
    return qint32(std::min<qint64>(total, std::numeric_limits<qint32>::max()));
}

UsedChannelCalculator &calculator()
{
    static UsedChannelCalculator s_calculator;
    return s_calculator;
}

bool onGuiThread()
{
    const QCoreApplication *application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

} // namespace

// ---- Queries ----

qint32 controllerByUserNumber(quint32 number)
{
    const Archive::ConstObjectPtr<ControllerUsage> usage = record<ControllerUsage>();
    if (!usage)
        return -1;
    const qint32 *controller = usage->controllerNumberIndex.findFirst(number);
    return controller ? *controller : -1;
}

qint64 controllerUserNumber(qint32 controller)
{
    const Archive::ConstObjectPtr<ControllerUsage> usage = record<ControllerUsage>();
    if (!usage)
        return -1;
    const quint32 *number = usage->controllerNumberIndex.findSecond(controller);
    return number ? qint64(*number) : -1;
}

void setUsedChannelCalculator(UsedChannelCalculator newCalculator)
{
    calculator() = std::move(newCalculator);
}

qint32 usedChannelCount(qint32 controller)
{
    if (controller == -1 || !Archive::getObjectInContext<Controller>(controller))
        return 0;
    {
        const Archive::ConstObjectPtr<ControllerUsage> usage = record<ControllerUsage>();
        if (usage) {
            const auto cached = usage->usedChannelCache.find(controller);
            if (cached != usage->usedChannelCache.end() && !cached->second.stale)
                return cached->second.count;
        }
    }
    const qint32 count = calculator() ? calculator()(controller) : defaultUsedChannelCount(controller);

    // Storing commits a transaction and delivers change signals: only where
    // that is safe, and never inside someone else's edit.
    if (!onGuiThread() || Archive::inTransaction() || Archive::isCallingTransponders())
        return count;
    try {
        Archive::Transaction transaction;
        if (const Archive::ObjectPtr<ControllerUsage> copy = editRecord<ControllerUsage>()) {
            ControllerUsage::UsedChannels &entry = copy->usedChannelCache[controller];
            entry.count = count;
            entry.stale = false;
        }
        transaction.commit();
    } catch (const Archive::archive_exception &error) {
        debugPrintf("Usage tracker: used channels of controller %d not stored: %s\n", controller, error.what());
    }
    return count;
}

UsageHandle<ObjectNumberSet> interfaceConfigurationControllers(qint32 configuration)
{
    const Archive::ConstObjectPtr<ControllerUsage> usage = record<ControllerUsage>();
    if (!usage)
        return {};
    const auto found = usage->controllersByInterfaceConfiguration.find(configuration);
    return found == usage->controllersByInterfaceConfiguration.end()
               ? UsageHandle<ObjectNumberSet>()
               : UsageHandle<ObjectNumberSet>(usage, &found->second);
}

bool isControllerOfInterfaceConfiguration(qint32 configuration, qint32 controller)
{
    return controller >= 0 && interfaceConfigurationControllers(configuration)->contains(quint32(controller));
}

qint32 controllerOfLayout(qint32 layout)
{
    const Archive::ConstObjectPtr<ControllerUsage> usage = record<ControllerUsage>();
    if (!usage)
        return -1;
    const auto found = usage->layoutOwners.find(layout);
    return found == usage->layoutOwners.end() ? -1 : found->second;
}

bool isControllerLayout(qint32 layout)
{
    const Archive::ConstObjectPtr<ControllerUsage> usage = record<ControllerUsage>();
    return usage && usage->layoutOwners.contains(layout);
}

UsageHandle<UsageBitset> proxyControllers()
{
    return UsageHandle<UsageBitset>::of(record<ControllerUsage>(View::Committed), &ControllerUsage::proxyControllerSet);
}

qint32 proxiedController(qint32 proxy, bool inContext)
{
    const Archive::ConstObjectPtr<ControllerUsage> usage =
        record<ControllerUsage>(inContext ? View::InContext : View::Committed);
    if (!usage || proxy < 0)
        return -1;
    const qint32 *controller = usage->proxyIndex.findFirst(quint32(proxy));
    return controller ? *controller : -1;
}

// ---- Updates ----

void rebuildControllerUsage()
{
    const Archive::ObjectPtr<ControllerUsage> copy = editRecord<ControllerUsage>();
    if (!copy)
        return;
    copy->controllerNumbers.reset();

    const quint32 slots = Archive::arraySlotCount(kControllerArray);
    int counter = 0;
    for (quint32 id = 0; id < slots; ++id) {
        const Archive::ConstObjectPtr<Controller> controller = Archive::getObject<Controller>(qint32(id));
        if (!controller)
            continue;
        ++counter;
        const qint32 object = qint32(id);
        const quint32 number = controller->number();
        logRefusedTake("controller", number, -1, takeNumber(kControllerArray, number, true, -1));

        copy->busNumbersByController.try_emplace(object, kNumberPoolCapacity).first->second.reset();
        takeBusNumbers(*controller);
        copy->controllerNumberIndex.insert(object, number);

        const quint8 type = controller->controllerType();
        for (const auto &[replication, serial] : controller->serialNumbers()) {
            if (!serial.isEmpty())
                copy->serialIndex.try_emplace(NodeKey(type, serial), SerialEntry(object, qint32(replication)));
        }

        switch (type) {
        case 1:
            for (const qint32 feature : {Feature::kLayouts, Feature::kPixelMatrices, Feature::kDigitalAnalogIo,
                                         Feature::kSerial, Feature::kMidi, Feature::kEdmxPassThrough,
                                         Feature::kDmxRecordings})
                addGuiFeatureEnabler(feature);
            if (controller->capacity() == 512)
                addGuiFeatureEnabler(Feature::kProxySource);
            if (const qint32 proxy = controller->proxyControllerId(); proxy != -1) {
                setProxyBit(*copy, proxy);
                if (proxy >= 0)
                    copy->proxyIndex.insert(object, quint32(proxy));
                addGuiFeatureReference(Feature::kDmxProxy);
            }
            break;
        case 2:
            for (const qint32 feature : {Feature::kLayouts, Feature::kPixelMatrices, Feature::kSerial, Feature::kTimecode,
                                         Feature::kLiveVideo, Feature::kDmxRecordings})
                addGuiFeatureEnabler(feature);
            break;
        case 3:
            addGuiFeatureEnabler(Feature::kLayouts);
            addGuiFeatureEnabler(Feature::kPixelMatrices);
            addGuiFeatureReference(Feature::kTouchDevices);
            addGuiFeatureEnabler(Feature::kProxyTarget);
            addGuiFeatureEnabler(Feature::kDmxRecordings);
            if (const qint32 configuration = controller->interfaceConfigurationId(); configuration != -1)
                copy->controllersByInterfaceConfiguration[configuration].insert(quint32(object));
            addDaliInterfaceAssignment(controller->daliInterfaceId(), kControllerArray, object, 0);
            if (controller->hasDmxInterface()) {
                addGuiFeatureEnabler(Feature::kDigitalAnalogIo);
                addGuiFeatureEnabler(Feature::kSerial);
                addGuiFeatureEnabler(Feature::kEdmxPassThrough);
            }
            break;
        case 4:
        case 5:
            if (const qint32 layout = controller->videoLayoutId(); layout != -1)
                copy->layoutOwners[layout] = object;
            if (type == 4) {
                addGuiFeatureReference(Feature::kControllerType4);
            } else {
                addGuiFeatureReference(Feature::kControllerType5);
                addGuiFeatureEnabler(Feature::kAdditionalTargets);
            }
            addGuiFeatureEnabler(Feature::kSerial);
            addGuiFeatureEnabler(Feature::kTimecode);
            addGuiFeatureEnabler(Feature::kLiveVideo);
            break;
        case 7:
            addDaliInterfaceAssignment(controller->daliInterfaceId(), kControllerArray, object, 0);
            break;
        default:
            break;
        }

        for (const qint32 feature : {Feature::kVostrand, Feature::kArtNet, Feature::kKinet, Feature::kSacn})
            addGuiFeatureEnabler(feature);
        if (counter > 1)
            addGuiFeatureReference(Feature::kMultiController);
        forEachPassThroughBus(*controller, [](const EdmxPassThroughBus &bus) {
            if (bus.sourceProtocol() != EdmxPassThroughBus::kProtocolNone)
                addGuiFeatureReference(Feature::kEdmxPassThrough);
        });
    }
}

void addControllerBusPool(const Controller &controller)
{
    const qint32 object = controller.objectId();
    if (object < 0)
        return;
    if (const Archive::ObjectPtr<ControllerUsage> copy = editRecord<ControllerUsage>())
        copy->busNumbersByController.try_emplace(object, kNumberPoolCapacity);
    takeBusNumbers(controller);
}

void releasePassThroughBusNumbers(const Controller &controller)
{
    const qint32 owner = controller.objectId();
    if (owner < 0)
        return;
    forEachPassThroughBus(controller, [owner](const EdmxPassThroughBus &bus) {
        releaseNumber(kBusArray, bus.number(), owner);
    });
}

void addControllerNumber(quint32 number, qint32 controller)
{
    if (controller == -1)
        return;
    if (const Archive::ObjectPtr<ControllerUsage> copy = editRecord<ControllerUsage>())
        copy->controllerNumberIndex.insert(controller, number);
}

void removeControllerNumber(qint32 controller)
{
    if (const Archive::ObjectPtr<ControllerUsage> copy = editRecord<ControllerUsage>())
        copy->controllerNumberIndex.eraseFirst(controller);
}

void addControllerSerial(qint32 controller, qint32 replication, quint8 type, const QString &serial)
{
    if (serial.isEmpty() || controller == -1)
        return;
    const Archive::ObjectPtr<ControllerUsage> copy(recordAddress().edit());
    if (copy)
        copy->serialIndex.try_emplace(NodeKey(type, serial), SerialEntry(controller, replication));
}

void removeControllerSerials(qint32 controller, qint32 replication)
{
    purgeSerialIndex<ControllerUsage>(recordAddress(), controller, replication);
}

void setInterfaceConfigurationController(qint32 configuration, qint32 controller, bool add)
{
    if (configuration == -1 || controller < 0)
        return;
    const Archive::ObjectPtr<ControllerUsage> copy = editRecord<ControllerUsage>();
    if (!copy)
        return;
    auto &sets = copy->controllersByInterfaceConfiguration;
    if (add) {
        sets[configuration].insert(quint32(controller));
    } else if (const auto found = sets.find(configuration); found != sets.end()) {
        found->second.erase(quint32(controller));
    }
}

void setLayoutOwner(qint32 layout, qint32 controller)
{
    if (layout == -1 || controller == -1)
        return;
    if (const Archive::ObjectPtr<ControllerUsage> copy = editRecord<ControllerUsage>())
        copy->layoutOwners[layout] = controller;
}

void removeLayoutOwner(qint32 layout)
{
    if (const Archive::ObjectPtr<ControllerUsage> copy = editRecord<ControllerUsage>())
        copy->layoutOwners.erase(layout);
}

void addProxyController(qint32 controller, qint32 proxy)
{
    if (controller == -1 || proxy < 0)
        return;
    const Archive::ObjectPtr<ControllerUsage> copy = editRecord<ControllerUsage>();
    if (!copy)
        return;
    copy->proxyIndex.insert(controller, quint32(proxy));
    setProxyBit(*copy, proxy);
    addGuiFeatureReference(Feature::kDmxProxy);
}

void removeProxyController(qint32 controller)
{
    const Archive::ObjectPtr<ControllerUsage> copy = editRecord<ControllerUsage>();
    if (!copy)
        return;
    const quint32 *proxy = copy->proxyIndex.findSecond(controller);
    if (!proxy)
        return;
    clearBit(copy->proxyControllerSet, *proxy);
    copy->proxyIndex.eraseFirst(controller);
    removeGuiFeatureReference(Feature::kDmxProxy);
}

void invalidateUsedChannelCount(qint32 controller)
{
    const Archive::ObjectPtr<ControllerUsage> copy = editRecord<ControllerUsage>();
    if (!copy)
        return;
    const auto found = copy->usedChannelCache.find(controller);
    if (found != copy->usedChannelCache.end())
        found->second.stale = true;
}

void invalidateUsedChannelCounts(const UsageBitset &controllers)
{
    for (auto bit = controllers.find_first(); bit != UsageBitset::npos; bit = controllers.find_next(bit))
        invalidateUsedChannelCount(qint32(bit));
}

} // namespace UsageTracker
