#pragma once

// The holder of every long-lived service and model of the design program.
// The application object owns one engine: it is made empty with the
// application, filled once during application initialisation (fill), told of
// each opened and closed project (activateProject, deactivateProject) and
// destroyed after the event loop. The engine holds no project data itself:
// each service survives from one project to the next and is only activated
// and deactivated.
//
// Members are public and declared in a fixed order: fill builds each
// service only after every service it is given, and destruction (see the
// destructor) relies on the declaration order. Filling again first releases
// every service as the destructor does, then builds them anew. Callers get plain pointers
// to services the engine keeps owning, and the shared pointer of the scene
// editor.
//
// Activation runs 35 steps and deactivation 38, each list in a fixed order,
// under one progress range of the caller's handler (one unit per step); the
// engine sets no progress text. A step that throws ends the run: the range
// is closed, the remaining steps are skipped, nothing is undone and the
// exception reaches the caller. Each step is named (its service); an
// observer set with setStepObserver is told the name before the step runs.
//
// Thread: GUI only.

#include "applications/lanterix/LanterixGlobal.h"
#include "applications/lanterix/models/PixtureContainerMap.h"
#include "applications/lanterix/widgets/ReportsWidget.h"

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class AddFixtureTool;
class BrowserRowHeight;
class CityModel;
class Clipboard;
class CloudConnection;
class CloudDeviceDiscovery;
class ColourTagModel;
class ControllerUniverseData;
class CustomPresetModel;
class DaliController;
class DaliEditor;
class DaliPortModel;
class DiscoveredKinetPowerSupplies;
class DmxRecordingModel;
class FixtureLibrary;
class FixtureToolTipGenerator;
class GoboLibrary;
class GuiFeaturesManager;
class InterfaceManager;
class IoModuleLibrary;
class IssueTracker;
class KinetPowerSupplyLibrary;
class LayoutManager;
class MediaClipModel;
class MediaMetaDataProvider;
class NetworkModel;
class NodeController;
class NonLocalControllerAddressModel;
class OnlineCloudProviderLibrary;
class OnlineFixtureLibrary;
class OutputDriverTypeModel;
class OutputLiveManager;
class PlanAdjustmentGeometryCache;
class PlanContentTargetGeometryCache;
class PlanFeedback;
class PlanFixtureGeometryCache;
class PlanPixtureGeometryCache;
class PlanSceneRegistry;
class ProgressHandler;
class RdmMonitor;
class RecentFixtureLibraryModel;
class SceneEditor;
class SceneModel;
class SelectedCustomPropertiesPropertyModel;
class SelectedFixturePropertyModel;
class SelectedPixturePropertyModel;
class SimulationController;
class TanselApp;
class TanselKinetPowerSupplyModel;
class TimeZoneModel;
class TimelinePainter;
class TriggerActionTypeModel;
class TriggerConditionTypeModel;
class TriggerTypeModel;
class UniverseModel;
class UniverseProtocolControllerModel;

namespace Archive {
class ArrayChangeSignal;
class ObjectChangeSignal;
} // namespace Archive

class LANTERIX_EXPORT TanselAppEngine
{
public:
    // Owning pointer of a service known here by declaration only: whoever
    // makes the object supplies its deleter.
    template <class T>
    using ExternalPtr = std::unique_ptr<T, void (*)(T *)>;

    // The folders handed to the libraries.
    struct LibraryFolders
    {
        QString system;
        QString user;
        QString downloads;
        QString ioModulesSystem;
        QString ioModulesUser;
        QString ioModulesDownloads;
    };

    using StepObserver = std::function<void(const char *step)>;

    TanselAppEngine();
    ~TanselAppEngine();
    TanselAppEngine(const TanselAppEngine &) = delete;
    TanselAppEngine &operator=(const TanselAppEngine &) = delete;

    // `applicationFolder` + "/" + `name` when that exists, else
    // `applicationFolder` + "/../" + `name` as a canonical path when that
    // exists, else an empty text.
    static QString applicationFolderPath(const QString &applicationFolder, const QString &name);
    // The library folders for an application in `applicationFolder`, the
    // user library folder `userFolder` and the application-local data
    // folder `localDataFolder`.
    static LibraryFolders libraryFolders(const QString &applicationFolder, const QString &userFolder,
                                         const QString &localDataFolder);

    void setStepObserver(StepObserver observer) { m_stepObserver = std::move(observer); }

    // Builds every service in dependency order. `application` serves the
    // project-open test and the working folder; null (tests) answers "no
    // project". A constructor that throws leaves the services built before it
    // in place and the exception leaves fill.
    void fill(TanselApp *application, const QString &userLibraryFolder);
    // fill with the folders given instead of derived from the application.
    void fill(TanselApp *application, const LibraryFolders &folders);

    // Tells every service that mirrors project data to load the current
    // project; `projectPath` is its working folder. Needs a filled engine.
    void activateProject(const QString &projectPath, ProgressHandler *progress);
    // Tells every service to let go of the project; harmless without a
    // preceding activation.
    void deactivateProject(ProgressHandler *progress);

    // Hands the remote-site settings of the current project's properties to
    // the cloud connection (origin domain, API domain, then site id).
    void applyRemoteSiteSettings();

    // ---- Change fan-out (TanselAppEngineChanges.cpp) ----
    //
    // One operation per change subscription of the application: each tells,
    // in a fixed order, every service that mirrors that kind of data, and
    // ends with the reports window when one is open. GUI thread only: the
    // subscriptions queue commits of other threads to the GUI thread.
    //
    // Receivers that offer no change operation of their own yet (process-wide
    // models, the playback change entry, the main-window controller, and the
    // services whose classes are still least forms) are reached through a
    // hook registered under the receiver's name; an unset hook is skipped.
    // The observer is told each receiver's name just before it is told,
    // whether it is a hook or a direct call.
    struct ChangeHook
    {
        std::function<void(const Archive::ArrayChangeSignal &)> arrayChanged;
        std::function<void(const Archive::ObjectChangeSignal &)> objectChanged;
        // A call that receives no change record: the subscription's array id
        // and object number (-1 for an array subscription).
        std::function<void(qint32 arrayId, qint32 objectNumber)> refresh;
    };
    using ChangeObserver = std::function<void(const char *receiver)>;

    void setChangeObserver(ChangeObserver observer) { m_changeObserver = std::move(observer); }
    // False, storing nothing, for a name that is not reached through a hook.
    bool setChangeHook(const std::string &receiver, ChangeHook hook);
    // The names setChangeHook accepts.
    static std::vector<const char *> changeHookNames();

    // Arrays.
    void fixturesChanged(const Archive::ArrayChangeSignal &change);
    void fixtureElementsChanged(const Archive::ArrayChangeSignal &change);
    void fixtureInstancesChanged(const Archive::ArrayChangeSignal &change);
    void groupsChanged(const Archive::ArrayChangeSignal &change);
    void staticScenesChanged(const Archive::ArrayChangeSignal &change);
    void mediaClipsChanged(const Archive::ArrayChangeSignal &change);
    void pixelMatricesChanged(const Archive::ArrayChangeSignal &change);
    // Frame arrays, cue lists, dimmer curves, crossfade paths and effect
    // tables: the playback engine alone is told.
    void playbackDataChanged(const Archive::ArrayChangeSignal &change);
    void customPresetsChanged(const Archive::ArrayChangeSignal &change);
    void fontsChanged(const Archive::ArrayChangeSignal &change);
    void daliInterfacesChanged(const Archive::ArrayChangeSignal &change);
    void daliScenesChanged(const Archive::ArrayChangeSignal &change);
    void timelinesChanged(const Archive::ArrayChangeSignal &change);
    void triggersChanged(const Archive::ArrayChangeSignal &change);
    void triggerConditionsChanged(const Archive::ArrayChangeSignal &change);
    void triggerActionsChanged(const Archive::ArrayChangeSignal &change);
    void controllersChanged(const Archive::ArrayChangeSignal &change);
    void remoteDevicesChanged(const Archive::ArrayChangeSignal &change);
    void kinetPowerSuppliesChanged(const Archive::ArrayChangeSignal &change);
    void interfaceConfigurationsChanged(const Archive::ArrayChangeSignal &change);
    void layoutsChanged(const Archive::ArrayChangeSignal &change);
    void interfacePagesChanged(const Archive::ArrayChangeSignal &change);
    void pageSwitchersChanged(const Archive::ArrayChangeSignal &change);
    void interfaceControlsChanged(const Archive::ArrayChangeSignal &change);
    void interfaceThemesChanged(const Archive::ArrayChangeSignal &change);
    void objectFoldersChanged(const Archive::ArrayChangeSignal &change);
    void triggerScriptsChanged(const Archive::ArrayChangeSignal &change);
    void universesChanged(const Archive::ArrayChangeSignal &change);
    void fixtureModelsChanged(const Archive::ArrayChangeSignal &change);
    void compositionsChanged(const Archive::ArrayChangeSignal &change);
    void pixtureContainersChanged(const Archive::ArrayChangeSignal &change);
    void interfaceFontsChanged(const Archive::ArrayChangeSignal &change);
    void ioModulesChanged(const Archive::ArrayChangeSignal &change);
    void ioModuleInstancesChanged(const Archive::ArrayChangeSignal &change);
    void projectReplicationChanged(const Archive::ArrayChangeSignal &change);
    void adjustmentsChanged(const Archive::ArrayChangeSignal &change);
    void pixtureGroupsChanged(const Archive::ArrayChangeSignal &change);
    void backgroundElementsChanged(const Archive::ArrayChangeSignal &change);
    void playbackGroupsChanged(const Archive::ArrayChangeSignal &change);
    void dmxRecordingsChanged(const Archive::ArrayChangeSignal &change);
    void passThroughBusesChanged(const Archive::ArrayChangeSignal &change);
    void thirdPartyDevicesChanged(const Archive::ArrayChangeSignal &change);
    void colourTagsChanged(const Archive::ArrayChangeSignal &change);

    // Objects of the project section ("misc").
    void projectPropertiesChanged(const Archive::ObjectChangeSignal &change);
    void guiFeaturesChanged(const Archive::ObjectChangeSignal &change);
    void timecodeBusesChanged(const Archive::ObjectChangeSignal &change);
    void audioBusesChanged(const Archive::ObjectChangeSignal &change);
    void ethernetSourcesChanged(const Archive::ObjectChangeSignal &change);
    void webInterfacePropertiesChanged(const Archive::ObjectChangeSignal &change);
    void projectObject7Changed(const Archive::ObjectChangeSignal &change);
    void projectObject8Changed(const Archive::ObjectChangeSignal &change);
    void daliProjectPropertiesChanged(const Archive::ObjectChangeSignal &change);
    void customPropertiesChanged(const Archive::ObjectChangeSignal &change);
    void textSlotValuesChanged(const Archive::ObjectChangeSignal &change);
    void directConnectAddressesChanged(const Archive::ObjectChangeSignal &change);
    void ioModuleTypesChanged(const Archive::ObjectChangeSignal &change);
    void projectProvenanceChanged(const Archive::ObjectChangeSignal &change);
    void rdmProjectPropertiesChanged(const Archive::ObjectChangeSignal &change);
    // Objects of the user-interface-state section.
    void layoutManagerStateChanged(const Archive::ObjectChangeSignal &change);
    void interfaceManagerStateChanged(const Archive::ObjectChangeSignal &change);
    void timelineViewStateChanged(const Archive::ObjectChangeSignal &change);
    // Pixel-matrix, DALI, trigger and patch view states and the fixture
    // tool-tip options: the main window alone is told.
    void viewStateChanged(const Archive::ObjectChangeSignal &change);
    // Objects of the usage-tracker section.
    void controllerUsageChanged(const Archive::ObjectChangeSignal &change);
    void guiFeatureUsageChanged(const Archive::ObjectChangeSignal &change);
    void timelineUsageChanged(const Archive::ObjectChangeSignal &change);

    // Activates and raises the open reports window, or makes one (parent: the
    // primary window, deleted when closed) and shows it.
    void showReportsWindow();

    std::unique_ptr<TriggerActionTypeModel> triggerActionTypeModel;
    std::unique_ptr<AddFixtureTool> addFixtureTool;
    std::unique_ptr<BrowserRowHeight> browserRowHeight;
    std::unique_ptr<CityModel> cityModel;
    std::unique_ptr<Clipboard> clipboard;
    std::unique_ptr<CloudConnection> cloudConnection;
    std::unique_ptr<CloudDeviceDiscovery> cloudDeviceDiscovery;
    std::unique_ptr<ColourTagModel> colourTagModel;
    ExternalPtr<ControllerUniverseData> controllerUniverseData{nullptr, nullptr};
    std::unique_ptr<CustomPresetModel> customPresetModel;
    std::unique_ptr<DaliController> daliController;
    std::unique_ptr<DaliEditor> daliEditor;
    std::unique_ptr<DaliPortModel> daliPortModel;
    std::unique_ptr<DiscoveredKinetPowerSupplies> discoveredKinetPowerSupplies;
    std::unique_ptr<DmxRecordingModel> dmxRecordingModel;
    std::unique_ptr<FixtureLibrary> fixtureLibrary;
    std::unique_ptr<FixtureToolTipGenerator> fixtureToolTipGenerator;
    std::unique_ptr<GuiFeaturesManager> guiFeaturesManager;
    std::unique_ptr<InterfaceManager> interfaceManager;
    std::unique_ptr<IoModuleLibrary> ioModuleLibrary;
    std::unique_ptr<IssueTracker> issueTracker;
    std::unique_ptr<KinetPowerSupplyLibrary> kinetPowerSupplyLibrary;
    std::unique_ptr<LayoutManager> layoutManager;
    std::unique_ptr<PlanSceneRegistry> planSceneRegistry;
    std::unique_ptr<TanselKinetPowerSupplyModel> kinetPowerSupplyModel;
    std::unique_ptr<MediaClipModel> mediaClipModel;
    std::unique_ptr<MediaMetaDataProvider> mediaMetaDataProvider;
    std::unique_ptr<NetworkModel> networkModel;
    std::unique_ptr<NodeController> nodeController;
    std::unique_ptr<NonLocalControllerAddressModel> nonLocalControllerAddressModel;
    std::unique_ptr<OnlineCloudProviderLibrary> onlineCloudProviderLibrary;
    std::unique_ptr<OnlineFixtureLibrary> onlineFixtureLibrary;
    std::unique_ptr<OutputDriverTypeModel> outputDriverTypeModel;
    std::unique_ptr<OutputLiveManager> outputLiveManager;
    std::unique_ptr<PixtureContainerMap> pixtureContainerMap;
    std::unique_ptr<PlanAdjustmentGeometryCache> planAdjustmentGeometryCache;
    std::unique_ptr<PlanContentTargetGeometryCache> planContentTargetGeometryCache;
    std::unique_ptr<PlanFeedback> planFeedback;
    std::unique_ptr<PlanFixtureGeometryCache> planFixtureGeometryCache;
    std::unique_ptr<PlanPixtureGeometryCache> planPixtureGeometryCache;
    std::unique_ptr<RdmMonitor> rdmMonitor;
    std::unique_ptr<RecentFixtureLibraryModel> recentFixtureLibraryModel;
    std::shared_ptr<SceneEditor> sceneEditor;
    std::unique_ptr<SceneModel> sceneModel;
    std::unique_ptr<SelectedCustomPropertiesPropertyModel> fixtureCustomPropertiesModel;
    std::unique_ptr<SelectedCustomPropertiesPropertyModel> layoutCustomPropertiesModel;
    std::unique_ptr<SelectedCustomPropertiesPropertyModel> staticSceneCustomPropertiesModel;
    std::unique_ptr<SelectedCustomPropertiesPropertyModel> timelineCustomPropertiesModel;
    std::unique_ptr<SelectedFixturePropertyModel> selectedFixturePropertyModel;
    std::unique_ptr<SelectedPixturePropertyModel> selectedPixturePropertyModel;
    std::unique_ptr<SimulationController> simulationController;
    std::unique_ptr<GoboLibrary> goboLibrary;
    std::unique_ptr<TimeZoneModel> timeZoneModel;
    std::unique_ptr<TimelinePainter> timelinePainter;
    std::unique_ptr<TriggerConditionTypeModel> triggerConditionTypeModel;
    std::unique_ptr<TriggerTypeModel> triggerTypeModel;
    std::unique_ptr<UniverseModel> universeModel;
    std::unique_ptr<UniverseProtocolControllerModel> universeProtocolControllerModel;
    QPointer<ReportsWidget> reportsWindow;
    bool initialised = false;

private:
    struct Step
    {
        const char *name;
        std::function<void()> run;
    };
    void runSteps(ProgressHandler *progress, std::vector<Step> steps);
    // Deletes every service in the destruction order: those that reach
    // others while torn down first, then the rest in the reverse of their
    // declaration order. Leaves the engine empty and not initialised.
    void releaseServices();

    StepObserver m_stepObserver;

    // Change fan-out helpers (TanselAppEngineChanges.cpp).
    void observeReceiver(const char *receiver) const;
    void hookChange(const char *receiver, const Archive::ArrayChangeSignal &change) const;
    void hookChange(const char *receiver, const Archive::ObjectChangeSignal &change) const;
    void hookRefresh(const char *receiver, qint32 arrayId, qint32 objectNumber) const;
    void tellReports(const Archive::ArrayChangeSignal &change) const;
    void tellReports(const Archive::ObjectChangeSignal &change) const;

    ChangeObserver m_changeObserver;
    std::map<std::string, ChangeHook, std::less<>> m_changeHooks;
};
