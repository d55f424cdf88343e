#include "applications/lanterix/TanselChangeSubscriptions.h"

#include "applications/lanterix/TanselAppEngine.h"

#include <QtCore/QMetaObject>
#include <QtCore/QObject>
#include <QtCore/QThread>

#include <iterator>
#include <utility>

namespace TanselChangeSubscriptions {
namespace {

using ArrayOperation = void (TanselAppEngine::*)(const Archive::ArrayChangeSignal &);
using ObjectOperation = void (TanselAppEngine::*)(const Archive::ObjectChangeSignal &);

constexpr Archive::ArrayId kProjectSection = 0;
constexpr Archive::ArrayId kUserInterfaceStateSection = 35;
constexpr Archive::ArrayId kUsageTrackerSection = 37;

struct ObjectRow
{
    Archive::ArrayId section;
    qint32 objectNumber;
    ObjectOperation operation;
};

struct ArrayRow
{
    Archive::ArrayId arrayId;
    ArrayOperation operation;
};

using E = TanselAppEngine;

const ObjectRow kObjectRows[] = {
    {kProjectSection, 0, &E::projectPropertiesChanged},
    {kProjectSection, 2, &E::guiFeaturesChanged},
    {kProjectSection, 3, &E::timecodeBusesChanged},
    {kProjectSection, 4, &E::audioBusesChanged},
    {kProjectSection, 5, &E::ethernetSourcesChanged},
    {kProjectSection, 6, &E::webInterfacePropertiesChanged},
    {kProjectSection, 7, &E::projectObject7Changed},
    {kProjectSection, 9, &E::daliProjectPropertiesChanged},
    {kProjectSection, 10, &E::customPropertiesChanged},
    {kProjectSection, 11, &E::textSlotValuesChanged},
    {kProjectSection, 13, &E::directConnectAddressesChanged},
    {kProjectSection, 14, &E::ioModuleTypesChanged},
    {kProjectSection, 15, &E::projectProvenanceChanged},
    {kProjectSection, 8, &E::projectObject8Changed},
    {kProjectSection, 21, &E::rdmProjectPropertiesChanged},
    {kUserInterfaceStateSection, 2, &E::layoutManagerStateChanged},
    {kUserInterfaceStateSection, 3, &E::interfaceManagerStateChanged},
    {kUserInterfaceStateSection, 11, &E::viewStateChanged},
    {kUserInterfaceStateSection, 6, &E::viewStateChanged},
    {kUserInterfaceStateSection, 7, &E::viewStateChanged},
    {kUserInterfaceStateSection, 8, &E::timelineViewStateChanged},
    {kUserInterfaceStateSection, 9, &E::viewStateChanged},
    {kUserInterfaceStateSection, 15, &E::viewStateChanged},
    {kUsageTrackerSection, 1, &E::controllerUsageChanged},
    {kUsageTrackerSection, 10, &E::guiFeatureUsageChanged},
    {kUsageTrackerSection, 22, &E::timelineUsageChanged},
};

const ArrayRow kArrayRows[] = {
    {19, &E::controllersChanged},
    {20, &E::remoteDevicesChanged},
    {2, &E::fixturesChanged},
    {3, &E::fixtureElementsChanged},
    {4, &E::fixtureInstancesChanged},
    {9, &E::playbackDataChanged},
    {5, &E::groupsChanged},
    {6, &E::staticScenesChanged},
    {7, &E::mediaClipsChanged},
    {8, &E::pixelMatricesChanged},
    {10, &E::customPresetsChanged},
    {11, &E::fontsChanged},
    {12, &E::daliInterfacesChanged},
    {13, &E::daliScenesChanged},
    {14, &E::timelinesChanged},
    {16, &E::triggersChanged},
    {17, &E::triggerConditionsChanged},
    {18, &E::triggerActionsChanged},
    {23, &E::layoutsChanged},
    {21, &E::kinetPowerSuppliesChanged},
    {22, &E::interfaceConfigurationsChanged},
    {39, &E::interfaceFontsChanged},
    {24, &E::interfacePagesChanged},
    {25, &E::pageSwitchersChanged},
    {26, &E::interfaceControlsChanged},
    {27, &E::interfaceThemesChanged},
    {28, &E::objectFoldersChanged},
    {29, &E::triggerScriptsChanged},
    {30, &E::universesChanged},
    {15, &E::playbackDataChanged},
    {32, &E::playbackDataChanged},
    {31, &E::playbackDataChanged},
    {33, &E::playbackDataChanged},
    {34, &E::fixtureModelsChanged},
    {36, &E::compositionsChanged},
    {38, &E::pixtureContainersChanged},
    {41, &E::ioModuleInstancesChanged},
    {40, &E::ioModulesChanged},
    {42, &E::projectReplicationChanged},
    {43, &E::adjustmentsChanged},
    {44, &E::pixtureGroupsChanged},
    {51, &E::backgroundElementsChanged},
    {54, &E::playbackGroupsChanged},
    {55, &E::dmxRecordingsChanged},
    {57, &E::passThroughBusesChanged},
    {58, &E::thirdPartyDevicesChanged},
    {59, &E::colourTagsChanged},
};

// Runs `delivery` now on the GUI thread, else queues it there.
template <class Delivery>
void deliverOnGuiThread(QObject *guiContext, Delivery &&delivery)
{
    if (QThread::currentThread() == guiContext->thread()) {
        delivery();
        return;
    }
    QMetaObject::invokeMethod(guiContext, std::forward<Delivery>(delivery), Qt::QueuedConnection);
}

} // namespace

std::vector<TransponderSubscription> build(QObject *guiContext, EngineAccess engine)
{
    std::vector<TransponderSubscription> list;
    list.reserve(std::size(kObjectRows) + std::size(kArrayRows));
    for (const ObjectRow &row : kObjectRows) {
        list.push_back(TransponderSubscription::forObject(
            row.section, row.objectNumber,
            [guiContext, engine, operation = row.operation](const Archive::ObjectChangeSignal &change) {
                deliverOnGuiThread(guiContext, [engine, operation, change] {
                    if (TanselAppEngine *target = engine())
                        (target->*operation)(change);
                });
            }));
    }
    for (const ArrayRow &row : kArrayRows) {
        list.push_back(TransponderSubscription::forArray(
            row.arrayId, [guiContext, engine, operation = row.operation](const Archive::ArrayChangeSignal &change) {
                deliverOnGuiThread(guiContext, [engine, operation, change] {
                    if (TanselAppEngine *target = engine())
                        (target->*operation)(change);
                });
            }));
    }
    return list;
}

} // namespace TanselChangeSubscriptions
