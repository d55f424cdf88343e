// The application engine's change fan-out: which services hear of a committed
// change, and in which order. Every operation runs on the GUI thread (the
// change subscriptions queue commits of other threads there).

#include "applications/lanterix/TanselAppEngine.h"

#include "applications/common/appengine/FixtureLibrary.h"
#include "applications/common/comms/NodeController.h"
#include "applications/lanterix/GuiFeaturesManager.h"
#include "applications/lanterix/OutputLiveManager.h"
#include "applications/lanterix/SimulationController.h"
#include "applications/lanterix/TanselGUI.h"
#include "applications/lanterix/TanselWindow.h"
#include "applications/lanterix/models/ControllerUniverseData.h"
#include "applications/lanterix/models/NonLocalControllerAddressModel.h"
#include "applications/lanterix/models/SelectedCustomPropertiesPropertyModel.h"
#include "applications/lanterix/plan/PlanSceneRegistry.h"
#include "applications/lanterix/widgets/AddFixtureTool.h"
#include "applications/lanterix/widgets/ReportsWidget.h"
#include "components/lx_engine/programming/DirectConnectAddresses.h"
#include "zephon_core/archive/ArrayChangeSignal.h"
#include "zephon_core/archive/ObjectChangeSignal.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string_view>

namespace {

// The receivers reached through hooks, by the names the observer hears.
constexpr const char *kHookNames[] = {
    "selection",
    "look editor",
    "playback",
    "browser",
    "main window",
    "live mask",
    "patch cache",
    "GroupModel",
    "GroupPropertyModel",
    "pixel-matrix model",
    "font model",
    "DaliInterfaceModel",
    "DaliPresetModel",
    "TextSlotModel",
    "timeline model",
    "TimelineFlagModel",
    "trigger model",
    "trigger-action runtime",
    "quick-script controller",
    "ControllerModel",
    "LayoutModel",
    "ContentTargetPropertyModel",
    "RemoteDeviceModel",
    "interface-configuration model",
    "InterfacePageSwitcherModel",
    "InterfaceControlModel",
    "InterfaceSkinModel",
    "TriggerScriptModel",
    "composition model",
    "IO-module facade",
    "IO-module-instance model",
    "AdjustmentPropertyModel",
    "adjustment model",
    "PlaybackGroupModel",
    "pass-through-bus model",
    // Engine services whose classes offer no change operation yet.
    "issueTracker",
    "daliEditor",
    "daliController",
    "daliPortModel",
    "selectedFixturePropertyModel",
    "selectedPixturePropertyModel",
    "planFeedback",
    "planFixtureGeometryCache",
    "planPixtureGeometryCache",
    "planContentTargetGeometryCache",
    "planAdjustmentGeometryCache",
    "timelinePainter",
    "sceneModel",
    "sceneEditor",
    "mediaMetaDataProvider",
    "mediaClipModel",
    "customPresetModel",
    "dmxRecordingModel",
    "universeModel",
    "layoutManager",
    "rdmMonitor",
    "kinetPowerSupplyModel",
    "discoveredKinetPowerSupplies",
    "interfaceManager",
    "clipboard",
    "outputDriverTypeModel",
    "universeProtocolControllerModel",
    "colourTagModel",
    "triggerTypeModel",
    "triggerConditionTypeModel",
    "triggerActionTypeModel",
    "nodeController",
};

// Balances a hold of the controller universe data's updates, also when a
// receiver in between throws.
class UpdateHold
{
public:
    explicit UpdateHold(ControllerUniverseData *data) : m_data(data)
    {
        if (m_data)
            m_data->setUpdatesHeld(true);
    }
    ~UpdateHold()
    {
        if (m_data)
            m_data->setUpdatesHeld(false);
    }
    UpdateHold(const UpdateHold &) = delete;
    UpdateHold &operator=(const UpdateHold &) = delete;

private:
    ControllerUniverseData *m_data;
};

} // namespace

// ---------------------------------------------------------------- hooks

std::vector<const char *> TanselAppEngine::changeHookNames()
{
    return {std::begin(kHookNames), std::end(kHookNames)};
}

bool TanselAppEngine::setChangeHook(const std::string &receiver, ChangeHook hook)
{
    const bool known = std::any_of(std::begin(kHookNames), std::end(kHookNames),
                                   [&receiver](const char *name) { return receiver == name; });
    if (!known)
        return false;
    m_changeHooks[receiver] = std::move(hook);
    return true;
}

void TanselAppEngine::observeReceiver(const char *receiver) const
{
    if (m_changeObserver)
        m_changeObserver(receiver);
}

void TanselAppEngine::hookChange(const char *receiver, const Archive::ArrayChangeSignal &change) const
{
    observeReceiver(receiver);
    const auto hook = m_changeHooks.find(std::string_view(receiver));
    if (hook != m_changeHooks.end() && hook->second.arrayChanged)
        hook->second.arrayChanged(change);
}

void TanselAppEngine::hookChange(const char *receiver, const Archive::ObjectChangeSignal &change) const
{
    observeReceiver(receiver);
    const auto hook = m_changeHooks.find(std::string_view(receiver));
    if (hook != m_changeHooks.end() && hook->second.objectChanged)
        hook->second.objectChanged(change);
}

void TanselAppEngine::hookRefresh(const char *receiver, qint32 arrayId, qint32 objectNumber) const
{
    observeReceiver(receiver);
    const auto hook = m_changeHooks.find(std::string_view(receiver));
    if (hook != m_changeHooks.end() && hook->second.refresh)
        hook->second.refresh(arrayId, objectNumber);
}

void TanselAppEngine::tellReports(const Archive::ArrayChangeSignal &change) const
{
    if (!reportsWindow)
        return;
    observeReceiver("reports");
    reportsWindow->arrayChanged(change);
}

void TanselAppEngine::tellReports(const Archive::ObjectChangeSignal &change) const
{
    if (!reportsWindow)
        return;
    observeReceiver("reports");
    reportsWindow->objectChanged(change);
}

// ---------------------------------------------------------------- arrays

void TanselAppEngine::fixturesChanged(const Archive::ArrayChangeSignal &change)
{
    hookChange("selection", change);
    hookChange("look editor", change);
    hookChange("playback", change);
    hookChange("daliEditor", change);
    hookChange("browser", change);
    observeReceiver("planSceneRegistry");
    if (planSceneRegistry)
        planSceneRegistry->fixturesChanged(change);
    hookChange("selectedFixturePropertyModel", change);
    hookChange("issueTracker", change);
    hookChange("main window", change);
    tellReports(change);
}

void TanselAppEngine::fixtureElementsChanged(const Archive::ArrayChangeSignal &change)
{
    hookChange("selection", change);
    observeReceiver("planSceneRegistry");
    if (planSceneRegistry)
        planSceneRegistry->fixtureElementsChanged(change);
    hookChange("planFeedback", change);
    hookChange("look editor", change);
    hookChange("playback", change);
    hookChange("live mask", change);
    hookChange("main window", change);
    tellReports(change);
}

void TanselAppEngine::fixtureInstancesChanged(const Archive::ArrayChangeSignal &change)
{
    hookChange("selection", change);
    hookChange("planFixtureGeometryCache", change);
    observeReceiver("planSceneRegistry");
    if (planSceneRegistry)
        planSceneRegistry->fixtureInstancesChanged(change);
    hookChange("live mask", change);
    hookChange("selectedFixturePropertyModel", change);
    hookChange("main window", change);
    tellReports(change);
}

void TanselAppEngine::groupsChanged(const Archive::ArrayChangeSignal &change)
{
    hookChange("playback", change);
    hookChange("browser", change);
    hookChange("GroupModel", change);
    hookChange("GroupPropertyModel", change);
    hookChange("live mask", change);
    hookChange("main window", change);
    tellReports(change);
}

void TanselAppEngine::staticScenesChanged(const Archive::ArrayChangeSignal &change)
{
    hookChange("playback", change);
    hookChange("timelinePainter", change);
    hookChange("browser", change);
    hookChange("sceneModel", change);
    hookChange("sceneEditor", change);
    hookChange("main window", change);
    tellReports(change);
}

void TanselAppEngine::mediaClipsChanged(const Archive::ArrayChangeSignal &change)
{
    hookChange("issueTracker", change);
    hookChange("timelinePainter", change);
    hookChange("mediaMetaDataProvider", change);
    hookChange("mediaClipModel", change);
    hookChange("main window", change);
}

void TanselAppEngine::pixelMatricesChanged(const Archive::ArrayChangeSignal &change)
{
    hookChange("playback", change);
    hookChange("patch cache", change);
    hookChange("browser", change);
    hookChange("pixel-matrix model", change);
    hookRefresh("issueTracker", change.arrayId(), -1);
    hookChange("main window", change);
    tellReports(change);
}

void TanselAppEngine::playbackDataChanged(const Archive::ArrayChangeSignal &change)
{
    hookChange("playback", change);
}

void TanselAppEngine::customPresetsChanged(const Archive::ArrayChangeSignal &change)
{
    hookChange("customPresetModel", change);
    hookChange("timelinePainter", change);
    hookChange("main window", change);
}

void TanselAppEngine::fontsChanged(const Archive::ArrayChangeSignal &change)
{
    hookChange("font model", change);
    hookChange("issueTracker", change);
    hookChange("main window", change);
    tellReports(change);
}

void TanselAppEngine::daliInterfacesChanged(const Archive::ArrayChangeSignal &change)
{
    hookChange("browser", change);
    hookChange("daliController", change);
    hookChange("DaliInterfaceModel", change);
    hookChange("universeModel", change);
    hookChange("live mask", change);
    hookChange("main window", change);
    tellReports(change);
}

void TanselAppEngine::daliScenesChanged(const Archive::ArrayChangeSignal &change)
{
    hookChange("daliEditor", change);
    hookChange("DaliPresetModel", change);
    hookChange("main window", change);
}

void TanselAppEngine::timelinesChanged(const Archive::ArrayChangeSignal &change)
{
    hookChange("playback", change);
    hookChange("issueTracker", change);
    hookChange("browser", change);
    hookRefresh("TextSlotModel", change.arrayId(), -1);
    hookChange("timeline model", change);
    hookChange("TimelineFlagModel", change);
    observeReceiver("simulationController");
    if (simulationController)
        simulationController->timelinesChanged(change);
    hookChange("main window", change);
    tellReports(change);
}

void TanselAppEngine::triggersChanged(const Archive::ArrayChangeSignal &change)
{
    hookChange("issueTracker", change);
    hookChange("trigger model", change);
    hookChange("trigger-action runtime", change);
    hookChange("main window", change);
    tellReports(change);
}

void TanselAppEngine::triggerConditionsChanged(const Archive::ArrayChangeSignal &change)
{
    hookChange("issueTracker", change);
    hookChange("quick-script controller", change);
    hookChange("main window", change);
    tellReports(change);
}

void TanselAppEngine::triggerActionsChanged(const Archive::ArrayChangeSignal &change)
{
    hookChange("issueTracker", change);
    hookChange("quick-script controller", change);
    hookChange("main window", change);
    tellReports(change);
}

void TanselAppEngine::controllersChanged(const Archive::ArrayChangeSignal &change)
{
    const qint32 array = change.arrayId();
    hookChange("layoutManager", change);
    hookChange("browser", change);
    hookChange("playback", change);
    hookRefresh("rdmMonitor", array, -1);
    hookChange("patch cache", change);
    hookChange("issueTracker", change);
    hookChange("ControllerModel", change);
    observeReceiver("controllerUniverseData");
    if (controllerUniverseData)
        controllerUniverseData->controllersChanged(change);
    hookChange("daliPortModel", change);
    hookChange("daliController", change);
    hookChange("LayoutModel", change);
    hookChange("ContentTargetPropertyModel", change);
    observeReceiver("outputLiveManager");
    if (outputLiveManager)
        outputLiveManager->refreshControllers();
    hookChange("live mask", change);
    hookChange("main window", change);
    tellReports(change);
}

void TanselAppEngine::remoteDevicesChanged(const Archive::ArrayChangeSignal &change)
{
    hookChange("issueTracker", change);
    hookChange("daliPortModel", change);
    hookChange("daliController", change);
    hookRefresh("rdmMonitor", change.arrayId(), -1);
    hookChange("RemoteDeviceModel", change);
    hookChange("universeModel", change);
    hookChange("live mask", change);
    hookChange("main window", change);
    tellReports(change);
}

void TanselAppEngine::kinetPowerSuppliesChanged(const Archive::ArrayChangeSignal &change)
{
    hookChange("issueTracker", change);
    hookChange("kinetPowerSupplyModel", change);
    hookChange("universeModel", change);
    hookRefresh("discoveredKinetPowerSupplies", change.arrayId(), -1);
    hookChange("main window", change);
    tellReports(change);
}

void TanselAppEngine::interfaceConfigurationsChanged(const Archive::ArrayChangeSignal &change)
{
    hookChange("interfaceManager", change);
    hookChange("interface-configuration model", change);
    hookChange("issueTracker", change);
    hookChange("main window", change);
}

void TanselAppEngine::layoutsChanged(const Archive::ArrayChangeSignal &change)
{
    hookChange("playback", change);
    hookChange("planFixtureGeometryCache", change);
    hookChange("layoutManager", change);
    hookChange("LayoutModel", change);
    observeReceiver("planSceneRegistry");
    if (planSceneRegistry)
        planSceneRegistry->layoutsChanged(change);
    hookChange("selectedFixturePropertyModel", change);
    hookChange("selectedPixturePropertyModel", change);
    hookChange("live mask", change);
    hookChange("main window", change);
    tellReports(change);
}

void TanselAppEngine::interfacePagesChanged(const Archive::ArrayChangeSignal &change)
{
    hookChange("interfaceManager", change);
    hookChange("issueTracker", change);
    hookChange("clipboard", change);
}

void TanselAppEngine::pageSwitchersChanged(const Archive::ArrayChangeSignal &change)
{
    hookChange("interfaceManager", change);
    hookChange("InterfacePageSwitcherModel", change);
    hookChange("clipboard", change);
    hookChange("main window", change);
}

void TanselAppEngine::interfaceControlsChanged(const Archive::ArrayChangeSignal &change)
{
    hookChange("selection", change);
    hookChange("interfaceManager", change);
    hookChange("InterfaceControlModel", change);
    hookChange("issueTracker", change);
    hookChange("clipboard", change);
    hookChange("main window", change);
}

void TanselAppEngine::interfaceThemesChanged(const Archive::ArrayChangeSignal &change)
{
    hookChange("InterfaceSkinModel", change);
}

void TanselAppEngine::objectFoldersChanged(const Archive::ArrayChangeSignal &change)
{
    hookChange("customPresetModel", change);
    hookChange("dmxRecordingModel", change);
    hookChange("mediaClipModel", change);
    hookChange("sceneModel", change);
    hookChange("main window", change);
}

void TanselAppEngine::triggerScriptsChanged(const Archive::ArrayChangeSignal &change)
{
    hookChange("issueTracker", change);
    hookChange("TriggerScriptModel", change);
    hookChange("quick-script controller", change);
    hookChange("main window", change);
    tellReports(change);
}

void TanselAppEngine::universesChanged(const Archive::ArrayChangeSignal &change)
{
    hookChange("playback", change);
    hookChange("patch cache", change);
    hookChange("daliController", change);
    hookRefresh("rdmMonitor", change.arrayId(), -1);
    hookChange("kinetPowerSupplyModel", change);
    {
        // The universe model's row changes would each rebuild the controller
        // universe data; held, it rebuilds once when the hold ends.
        observeReceiver("controllerUniverseData (hold)");
        UpdateHold hold(controllerUniverseData.get());
        hookChange("universeModel", change);
        observeReceiver("controllerUniverseData (resume)");
    }
    observeReceiver("controllerUniverseData");
    if (controllerUniverseData)
        controllerUniverseData->onUniversesChanged(change);
    hookChange("outputDriverTypeModel", change);
    hookChange("universeProtocolControllerModel", change);
    observeReceiver("outputLiveManager");
    if (outputLiveManager)
        outputLiveManager->universesChanged(change);
    hookChange("live mask", change);
    hookChange("main window", change);
    hookChange("issueTracker", change);
    tellReports(change);
}

void TanselAppEngine::fixtureModelsChanged(const Archive::ArrayChangeSignal &change)
{
    hookRefresh("main window", change.arrayId(), -1);
    tellReports(change);
}

void TanselAppEngine::compositionsChanged(const Archive::ArrayChangeSignal &change)
{
    hookChange("issueTracker", change);
    hookChange("browser", change);
    hookChange("playback", change);
    hookChange("composition model", change);
    hookChange("planContentTargetGeometryCache", change);
    observeReceiver("planSceneRegistry");
    if (planSceneRegistry)
        planSceneRegistry->compositionsChanged(change);
    hookChange("ContentTargetPropertyModel", change);
    hookChange("main window", change);
}

void TanselAppEngine::pixtureContainersChanged(const Archive::ArrayChangeSignal &change)
{
    {
        // The map is filled for this change only; it is emptied whatever a
        // receiver did, so no entry outlives the change it was made for.
        struct EmptyMap
        {
            PixtureContainerMap *map;
            ~EmptyMap()
            {
                if (map)
                    map->clear();
            }
        } emptyMap{pixtureContainerMap.get()};
        hookChange("selection", change);
        hookChange("playback", change);
        hookChange("planPixtureGeometryCache", change);
        observeReceiver("planSceneRegistry");
        if (planSceneRegistry)
            planSceneRegistry->pixtureContainersChanged(change);
        hookChange("browser", change);
        hookChange("issueTracker", change);
        hookChange("selectedPixturePropertyModel", change);
        hookChange("main window", change);
        observeReceiver("pixtureContainerMap");
    }
    tellReports(change);
}

void TanselAppEngine::interfaceFontsChanged(const Archive::ArrayChangeSignal &change)
{
    hookChange("interfaceManager", change);
    hookChange("issueTracker", change);
    hookChange("main window", change);
}

void TanselAppEngine::ioModulesChanged(const Archive::ArrayChangeSignal &change)
{
    hookChange("issueTracker", change);
    hookChange("main window", change);
    hookChange("IO-module facade", change);
    tellReports(change);
}

void TanselAppEngine::ioModuleInstancesChanged(const Archive::ArrayChangeSignal &change)
{
    hookChange("issueTracker", change);
    hookChange("IO-module-instance model", change);
    hookChange("IO-module facade", change);
    hookChange("main window", change);
    tellReports(change);
}

void TanselAppEngine::projectReplicationChanged(const Archive::ArrayChangeSignal &change)
{
    hookRefresh("issueTracker", change.arrayId(), -1);
    hookChange("main window", change);
    tellReports(change);
}

void TanselAppEngine::adjustmentsChanged(const Archive::ArrayChangeSignal &change)
{
    hookChange("issueTracker", change);
    hookChange("playback", change);
    hookChange("planAdjustmentGeometryCache", change);
    hookChange("browser", change);
    observeReceiver("planSceneRegistry");
    if (planSceneRegistry)
        planSceneRegistry->adjustmentsChanged(change);
    hookChange("AdjustmentPropertyModel", change);
    hookChange("adjustment model", change);
    hookChange("main window", change);
}

void TanselAppEngine::pixtureGroupsChanged(const Archive::ArrayChangeSignal &change)
{
    hookChange("browser", change);
    hookChange("GroupPropertyModel", change);
}

void TanselAppEngine::backgroundElementsChanged(const Archive::ArrayChangeSignal &change)
{
    hookChange("layoutManager", change);
    observeReceiver("planSceneRegistry");
    if (planSceneRegistry)
        planSceneRegistry->backgroundElementsChanged(change);
    hookRefresh("main window", change.arrayId(), -1);
}

void TanselAppEngine::playbackGroupsChanged(const Archive::ArrayChangeSignal &change)
{
    hookChange("issueTracker", change);
    hookChange("PlaybackGroupModel", change);
    hookChange("playback", change);
    hookChange("main window", change);
    tellReports(change);
}

void TanselAppEngine::dmxRecordingsChanged(const Archive::ArrayChangeSignal &change)
{
    hookChange("issueTracker", change);
    hookChange("dmxRecordingModel", change);
    hookChange("timelinePainter", change);
    hookChange("main window", change);
}

void TanselAppEngine::passThroughBusesChanged(const Archive::ArrayChangeSignal &change)
{
    hookChange("pass-through-bus model", change);
    hookRefresh("issueTracker", change.arrayId(), -1);
    hookChange("main window", change);
}

void TanselAppEngine::thirdPartyDevicesChanged(const Archive::ArrayChangeSignal &change)
{
    hookChange("issueTracker", change);
    hookChange("main window", change);
}

void TanselAppEngine::colourTagsChanged(const Archive::ArrayChangeSignal &change)
{
    hookChange("colourTagModel", change);
    hookChange("GroupPropertyModel", change);
    hookChange("browser", change);
    hookChange("main window", change);
}

// ---------------------------------------------------------------- project section

void TanselAppEngine::projectPropertiesChanged(const Archive::ObjectChangeSignal &change)
{
    hookChange("issueTracker", change);
    hookChange("browser", change);
    hookChange("playback", change);
    observeReceiver("simulationController");
    if (simulationController)
        simulationController->projectPropertiesChanged();
    observeReceiver("planSceneRegistry");
    if (planSceneRegistry)
        planSceneRegistry->projectPropertiesChanged(change);
    observeReceiver("remote site settings");
    if (cloudConnection)
        applyRemoteSiteSettings();
    hookChange("main window", change);
}

void TanselAppEngine::guiFeaturesChanged(const Archive::ObjectChangeSignal &change)
{
    observeReceiver("guiFeaturesManager");
    if (guiFeaturesManager)
        guiFeaturesManager->guiFeaturesChanged(change);
}

void TanselAppEngine::timecodeBusesChanged(const Archive::ObjectChangeSignal &change)
{
    hookChange("issueTracker", change);
    hookRefresh("main window", change.arrayId(), change.objectId());
}

void TanselAppEngine::audioBusesChanged(const Archive::ObjectChangeSignal &change)
{
    hookChange("issueTracker", change);
    hookRefresh("main window", change.arrayId(), change.objectId());
}

void TanselAppEngine::ethernetSourcesChanged(const Archive::ObjectChangeSignal &change)
{
    hookRefresh("issueTracker", change.arrayId(), change.objectId());
    hookRefresh("main window", change.arrayId(), change.objectId());
}

void TanselAppEngine::webInterfacePropertiesChanged(const Archive::ObjectChangeSignal &change)
{
    hookChange("main window", change);
}

void TanselAppEngine::projectObject7Changed(const Archive::ObjectChangeSignal &change)
{
    hookRefresh("main window", change.arrayId(), change.objectId());
    tellReports(change);
}

void TanselAppEngine::projectObject8Changed(const Archive::ObjectChangeSignal &change)
{
    hookChange("timelinePainter", change);
}

void TanselAppEngine::daliProjectPropertiesChanged(const Archive::ObjectChangeSignal &change)
{
    hookChange("main window", change);
}

void TanselAppEngine::customPropertiesChanged(const Archive::ObjectChangeSignal &change)
{
    hookChange("main window", change);
    for (const auto &[name, model] :
         {std::pair{"fixtureCustomPropertiesModel", fixtureCustomPropertiesModel.get()},
          std::pair{"layoutCustomPropertiesModel", layoutCustomPropertiesModel.get()},
          std::pair{"staticSceneCustomPropertiesModel", staticSceneCustomPropertiesModel.get()},
          std::pair{"timelineCustomPropertiesModel", timelineCustomPropertiesModel.get()}}) {
        observeReceiver(name);
        if (model)
            model->refresh();
    }
    observeReceiver("addFixtureTool");
    if (addFixtureTool)
        addFixtureTool->refreshCustomProperties();
    tellReports(change);
}

void TanselAppEngine::textSlotValuesChanged(const Archive::ObjectChangeSignal &change)
{
    hookChange("playback", change);
    hookChange("TextSlotModel", change);
}

void TanselAppEngine::directConnectAddressesChanged(const Archive::ObjectChangeSignal &change)
{
    observeReceiver("nonLocalControllerAddressModel");
    if (nonLocalControllerAddressModel)
        nonLocalControllerAddressModel->reload();
    // A deleted object (or one of another class) gives the node controller
    // nothing: it keeps the addresses it has.
    if (Archive::ConstObjectPtr<DirectConnectAddresses>(change.newObject()).get())
        hookChange("nodeController", change);
}

void TanselAppEngine::ioModuleTypesChanged(const Archive::ObjectChangeSignal &change)
{
    hookChange("triggerTypeModel", change);
    hookChange("triggerConditionTypeModel", change);
    hookChange("triggerActionTypeModel", change);
}

void TanselAppEngine::projectProvenanceChanged(const Archive::ObjectChangeSignal &change)
{
    hookChange("main window", change);
}

void TanselAppEngine::rdmProjectPropertiesChanged(const Archive::ObjectChangeSignal &change)
{
    hookChange("main window", change);
}

// ---------------------------------------------------------------- user-interface state

void TanselAppEngine::layoutManagerStateChanged(const Archive::ObjectChangeSignal &change)
{
    hookChange("layoutManager", change);
}

void TanselAppEngine::interfaceManagerStateChanged(const Archive::ObjectChangeSignal &change)
{
    hookChange("interfaceManager", change);
}

void TanselAppEngine::timelineViewStateChanged(const Archive::ObjectChangeSignal &change)
{
    observeReceiver("simulationController");
    if (simulationController)
        simulationController->timelineViewStateChanged();
    hookChange("main window", change);
}

void TanselAppEngine::viewStateChanged(const Archive::ObjectChangeSignal &change)
{
    hookChange("main window", change);
}

// ---------------------------------------------------------------- usage tracker

void TanselAppEngine::controllerUsageChanged(const Archive::ObjectChangeSignal &change)
{
    hookChange("playback", change);
}

void TanselAppEngine::guiFeatureUsageChanged(const Archive::ObjectChangeSignal &change)
{
    observeReceiver("guiFeaturesManager");
    if (guiFeaturesManager)
        guiFeaturesManager->featureUsageChanged(change);
}

void TanselAppEngine::timelineUsageChanged(const Archive::ObjectChangeSignal &change)
{
    hookRefresh("issueTracker", change.arrayId(), change.objectId());
    observeReceiver("simulationController");
    if (simulationController)
        simulationController->updateSimulationAudioEnabled();
}

// ---------------------------------------------------------------- reports window

void TanselAppEngine::showReportsWindow()
{
    if (reportsWindow) {
        reportsWindow->activateWindow();
        reportsWindow->raise();
        return;
    }
    const TanselGUI *gui = TanselGUI::instance();
    auto *window = new ReportsWidget(fixtureLibrary.get(), guiFeaturesManager.get(), nodeController.get(),
                                     gui ? gui->primaryWindow() : nullptr);
    // A child widget would be drawn inside the main window: the window is a
    // top-level window that only follows its parent's lifetime.
    window->setWindowFlag(Qt::Window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    reportsWindow = window;
    window->show();
}
