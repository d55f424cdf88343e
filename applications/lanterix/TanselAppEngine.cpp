#include "applications/lanterix/TanselAppEngine.h"

#include "applications/common/appengine/DaliController.h"
#include "applications/common/appengine/DaliEditor.h"
#include "applications/common/appengine/DiscoveredKinetPowerSupplies.h"
#include "applications/common/appengine/FixtureLibrary.h"
#include "applications/common/appengine/GoboLibrary.h"
#include "applications/common/appengine/HueComponentsTable.h"
#include "applications/common/appengine/IoModuleLibrary.h"
#include "applications/common/appengine/IssueTracker.h"
#include "applications/common/appengine/KinetPowerSupplyLibrary.h"
#include "applications/common/appengine/OnlineFixtureLibrary.h"
#include "applications/common/comms/CloudConnection.h"
#include "applications/common/comms/CloudDeviceDiscovery.h"
#include "applications/common/comms/NodeController.h"
#include "applications/common/comms/OnlineCloudProviderLibrary.h"
#include "applications/common/comms/RdmMonitor.h"
#include "applications/lanterix/GuiFeaturesManager.h"
#include "applications/lanterix/OutputLiveManager.h"
#include "applications/lanterix/SimulationController.h"
#include "applications/lanterix/TanselApp.h"
#include "applications/lanterix/TanselPreferences.h"
#include "applications/lanterix/commands/Clipboard.h"
#include "applications/lanterix/models/ControllerUniverseData.h"
#include "applications/lanterix/models/BrowserRowHeight.h"
#include "applications/lanterix/models/ColourTagModel.h"
#include "applications/lanterix/models/CustomPresetModel.h"
#include "applications/lanterix/models/DaliPortModel.h"
#include "applications/lanterix/models/DmxRecordingModel.h"
#include "applications/lanterix/models/MediaClipModel.h"
#include "applications/lanterix/models/MediaClipModelTanselProjectStrategy.h"
#include "applications/lanterix/models/NetworkModel.h"
#include "applications/lanterix/models/NonLocalControllerAddressModel.h"
#include "applications/lanterix/models/OutputDriverTypeModel.h"
#include "applications/lanterix/models/RecentFixtureLibraryModel.h"
#include "applications/lanterix/models/SceneModel.h"
#include "applications/lanterix/models/SelectedCustomPropertiesPropertyModel.h"
#include "applications/lanterix/models/SelectedFixturePropertyModel.h"
#include "applications/lanterix/models/SelectedPixturePropertyModel.h"
#include "applications/lanterix/models/TanselKinetPowerSupplyModel.h"
#include "applications/lanterix/models/TriggerActionTypeModel.h"
#include "applications/lanterix/models/TriggerConditionTypeModel.h"
#include "applications/lanterix/models/TriggerTypeModel.h"
#include "applications/lanterix/models/UniverseProtocolControllerModel.h"
#include "applications/lanterix/plan/FixtureToolTipGenerator.h"
#include "applications/lanterix/plan/PlanAdjustmentGeometryCache.h"
#include "applications/lanterix/plan/PlanContentTargetGeometryCache.h"
#include "applications/lanterix/plan/PlanFeedback.h"
#include "applications/lanterix/plan/PlanFixtureGeometryCache.h"
#include "applications/lanterix/plan/PlanPixtureGeometryCache.h"
#include "applications/lanterix/plan/PlanSceneRegistry.h"
#include "applications/lanterix/widgets/AddFixtureTool.h"
#include "applications/lanterix/widgets/CityModel.h"
#include "applications/lanterix/widgets/InterfaceManager.h"
#include "applications/lanterix/widgets/LayoutManager.h"
#include "applications/lanterix/widgets/MediaMetaDataProvider.h"
#include "applications/lanterix/widgets/PatchCache.h"
#include "applications/lanterix/widgets/SceneEditor.h"
#include "applications/lanterix/widgets/TimeZoneModel.h"
#include "applications/lanterix/widgets/TimelinePainter.h"
#include "applications/lanterix/widgets/UniverseModel.h"
#include "components/lx_engine/editor/TanselSelectionManager.h"
#include "components/lx_engine/playback/DmxRecordingStore.h"
#include "components/lx_engine/programming/ConcatenatingMessageHandler.h"
#include "components/lx_engine/programming/ProjectProperties.h"
#include "zephon_core/app/ArchiveProject.h"
#include "zephon_core/app/ZephonApp.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/util/ProgressHandler.h"
#include "zephon_core/util/VersionChecker.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>
#include <QtCore/QUrl>
#include <QtNetwork/QNetworkProxy>

namespace {

const QString kGeoResources = QStringLiteral(":/geo");

// The online fixture library lives below the maker's update host, the
// installation setting that the release feeds use too; empty when the
// setting names no http or https host.
QUrl onlineFixtureLibraryAddress()
{
    const QSettings settings;
    return VersionChecker::feedUrl(settings, u"");
}

} // namespace

TanselAppEngine::TanselAppEngine() = default;

TanselAppEngine::~TanselAppEngine()
{
    releaseServices();
}

void TanselAppEngine::releaseServices()
{
    // These go first: each may still reach other services while it is torn
    // down.
    issueTracker.reset();
    layoutManager.reset();
    simulationController.reset();
    triggerActionTypeModel.reset();
    triggerConditionTypeModel.reset();
    triggerTypeModel.reset();
    // The rest in the reverse of their declaration order, the order of the
    // members' own destruction.
    universeProtocolControllerModel.reset();
    universeModel.reset();
    timelinePainter.reset();
    timeZoneModel.reset();
    goboLibrary.reset();
    selectedPixturePropertyModel.reset();
    selectedFixturePropertyModel.reset();
    timelineCustomPropertiesModel.reset();
    staticSceneCustomPropertiesModel.reset();
    layoutCustomPropertiesModel.reset();
    fixtureCustomPropertiesModel.reset();
    sceneModel.reset();
    sceneEditor.reset();
    recentFixtureLibraryModel.reset();
    rdmMonitor.reset();
    planPixtureGeometryCache.reset();
    planFixtureGeometryCache.reset();
    planFeedback.reset();
    planContentTargetGeometryCache.reset();
    planAdjustmentGeometryCache.reset();
    pixtureContainerMap.reset();
    outputLiveManager.reset();
    outputDriverTypeModel.reset();
    onlineFixtureLibrary.reset();
    onlineCloudProviderLibrary.reset();
    nonLocalControllerAddressModel.reset();
    nodeController.reset();
    networkModel.reset();
    mediaMetaDataProvider.reset();
    mediaClipModel.reset();
    kinetPowerSupplyModel.reset();
    planSceneRegistry.reset();
    kinetPowerSupplyLibrary.reset();
    ioModuleLibrary.reset();
    interfaceManager.reset();
    guiFeaturesManager.reset();
    fixtureToolTipGenerator.reset();
    fixtureLibrary.reset();
    dmxRecordingModel.reset();
    discoveredKinetPowerSupplies.reset();
    daliPortModel.reset();
    daliEditor.reset();
    daliController.reset();
    customPresetModel.reset();
    controllerUniverseData.reset();
    colourTagModel.reset();
    cloudDeviceDiscovery.reset();
    cloudConnection.reset();
    clipboard.reset();
    cityModel.reset();
    browserRowHeight.reset();
    addFixtureTool.reset();
    initialised = false;
}

QString TanselAppEngine::applicationFolderPath(const QString &applicationFolder, const QString &name)
{
    const QString beside = applicationFolder + QLatin1Char('/') + name;
    if (QFileInfo::exists(beside))
        return beside;
    const QFileInfo above(applicationFolder + QStringLiteral("/../") + name);
    if (above.exists())
        return above.canonicalFilePath();
    return QString();
}

TanselAppEngine::LibraryFolders TanselAppEngine::libraryFolders(const QString &applicationFolder,
                                                                const QString &userFolder,
                                                                const QString &localDataFolder)
{
    LibraryFolders folders;
    folders.system = applicationFolderPath(applicationFolder, QStringLiteral("system_library"));
    folders.user = userFolder;
    folders.downloads = localDataFolder + QStringLiteral("/downloads");
    folders.ioModulesSystem = applicationFolderPath(applicationFolder, QStringLiteral("system_library/io_modules"));
    // Without a user library folder there is no user IO-module folder (never
    // "/IO Modules" at the root of the file system).
    if (!userFolder.isEmpty())
        folders.ioModulesUser = userFolder + QStringLiteral("/IO Modules");
    folders.ioModulesDownloads = localDataFolder + QStringLiteral("/downloads/io_modules");
    return folders;
}

void TanselAppEngine::fill(TanselApp *application, const QString &userLibraryFolder)
{
    fill(application,
         libraryFolders(QCoreApplication::applicationDirPath(), userLibraryFolder,
                        QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)));
}

void TanselAppEngine::fill(TanselApp *application, const LibraryFolders &folders)
{
    // Services are given each other at construction: replacing them one by
    // one would delete a service while the old ones given it still use it.
    releaseServices();
    browserRowHeight = std::make_unique<BrowserRowHeight>();
    mediaMetaDataProvider = std::make_unique<MediaMetaDataProvider>();
    mediaClipModel = std::make_unique<MediaClipModel>(
        mediaMetaDataProvider.get(), std::make_unique<MediaClipModelTanselProjectStrategy>(application), nullptr);
    kinetPowerSupplyLibrary = std::make_unique<KinetPowerSupplyLibrary>(KinetPowerSupplyLibrary::builtInPath());
    cityModel = std::make_unique<CityModel>(kGeoResources, nullptr);
    discoveredKinetPowerSupplies = std::make_unique<DiscoveredKinetPowerSupplies>(kinetPowerSupplyLibrary.get());
    kinetPowerSupplyModel = std::make_unique<TanselKinetPowerSupplyModel>(kinetPowerSupplyLibrary.get());
    timeZoneModel = std::make_unique<TimeZoneModel>(kGeoResources, nullptr);
    guiFeaturesManager = std::make_unique<GuiFeaturesManager>(nullptr);
    simulationController = std::make_unique<SimulationController>(*guiFeaturesManager, TanselPreferences::instance());
    nodeController = std::make_unique<NodeController>(guiFeaturesManager.get());
    daliController = std::make_unique<DaliController>(nodeController.get(), &PatchCache::instance(), nullptr);
    daliEditor = std::make_unique<DaliEditor>(daliController.get(), simulationController.get());
    sceneEditor = std::make_shared<SceneEditor>(TanselSelectionManager::instance(), simulationController.get());
    ioModuleLibrary =
        std::make_unique<IoModuleLibrary>(folders.ioModulesSystem, folders.ioModulesUser, folders.ioModulesDownloads);
    issueTracker = std::make_unique<IssueTracker>(this);
    fixtureLibrary = std::make_unique<FixtureLibrary>(folders.system, folders.user, folders.downloads);
    onlineFixtureLibrary = std::make_unique<OnlineFixtureLibrary>(
        onlineFixtureLibraryAddress(), folders.system, folders.user, folders.downloads,
        QNetworkProxy::applicationProxy());

    // Problems of the library's load are not errors: they become issues.
    ConcatenatingMessageHandler loadMessages;
    fixtureLibrary->load(loadMessages);
    if (!loadMessages.isEmpty())
        issueTracker->addFixtureLibraryIssues(loadMessages.texts());

    goboLibrary = std::make_unique<GoboLibrary>();
    goboLibrary->setLibraryFolders(folders.system, folders.user, folders.downloads);
    for (const QString *folder : {&folders.system, &folders.downloads, &folders.user})
        goboLibrary->loadLibraryFolder(*folder);
    goboLibrary->createOpenGobo();
    for (const QString *folder : {&folders.system, &folders.downloads, &folders.user})
        HueComponentsTable::instance().load(*folder);

    fixtureCustomPropertiesModel = std::make_unique<SelectedCustomPropertiesPropertyModel>(2);
    layoutCustomPropertiesModel = std::make_unique<SelectedCustomPropertiesPropertyModel>(23);
    staticSceneCustomPropertiesModel = std::make_unique<SelectedCustomPropertiesPropertyModel>(6);
    timelineCustomPropertiesModel = std::make_unique<SelectedCustomPropertiesPropertyModel>(14);
    layoutManager = std::make_unique<LayoutManager>(this);
    addFixtureTool = std::make_unique<AddFixtureTool>(this);
    clipboard = std::make_unique<Clipboard>(this);
    interfaceManager = std::make_unique<InterfaceManager>(
        clipboard.get(), [application] { return application ? application->workingFolderPath() : QString(); },
        nullptr);
    pixtureContainerMap = std::make_unique<PixtureContainerMap>();
    customPresetModel = std::make_unique<CustomPresetModel>(clipboard.get(), nullptr);
    daliPortModel = std::make_unique<DaliPortModel>();
    dmxRecordingModel = std::make_unique<DmxRecordingModel>(nullptr);
    networkModel = std::make_unique<NetworkModel>(nodeController.get(), nullptr);
    nonLocalControllerAddressModel = std::make_unique<NonLocalControllerAddressModel>(nodeController.get());
    recentFixtureLibraryModel = std::make_unique<RecentFixtureLibraryModel>(fixtureLibrary.get(), nullptr);
    sceneModel = std::make_unique<SceneModel>(clipboard.get(), nullptr);
    universeModel = std::make_unique<UniverseModel>(&PatchCache::instance(), nullptr);
    outputDriverTypeModel = std::make_unique<OutputDriverTypeModel>();
    universeProtocolControllerModel = std::make_unique<UniverseProtocolControllerModel>();
    controllerUniverseData = ExternalPtr<ControllerUniverseData>(new ControllerUniverseData(universeModel.get()),
                                                                 [](ControllerUniverseData *data) { delete data; });
    selectedFixturePropertyModel = std::make_unique<SelectedFixturePropertyModel>(
        daliController.get(), layoutManager.get(), fixtureCustomPropertiesModel.get());
    selectedPixturePropertyModel =
        std::make_unique<SelectedPixturePropertyModel>(layoutManager.get(), pixtureContainerMap.get());
    cloudConnection = std::make_unique<CloudConnection>();
    cloudDeviceDiscovery =
        std::make_unique<CloudDeviceDiscovery>(cloudConnection.get(), nodeController.get(), nullptr);
    onlineCloudProviderLibrary =
        std::make_unique<OnlineCloudProviderLibrary>(folders.downloads, QNetworkProxy::applicationProxy());
    rdmMonitor = std::make_unique<RdmMonitor>(nodeController.get(), nullptr);
    outputLiveManager = std::make_unique<OutputLiveManager>(*nodeController, TanselPreferences::instance());
    triggerActionTypeModel =
        std::make_unique<TriggerActionTypeModel>(ioModuleLibrary.get(), guiFeaturesManager.get());
    triggerConditionTypeModel =
        std::make_unique<TriggerConditionTypeModel>(ioModuleLibrary.get(), guiFeaturesManager.get());
    triggerTypeModel = std::make_unique<TriggerTypeModel>(ioModuleLibrary.get(), guiFeaturesManager.get());
    planFeedback = std::make_unique<PlanFeedback>(goboLibrary.get());
    planSceneRegistry = std::make_unique<PlanSceneRegistry>(this);
    timelinePainter = std::make_unique<TimelinePainter>(mediaMetaDataProvider.get());
    planFixtureGeometryCache = std::make_unique<PlanFixtureGeometryCache>();
    planPixtureGeometryCache = std::make_unique<PlanPixtureGeometryCache>();
    planContentTargetGeometryCache = std::make_unique<PlanContentTargetGeometryCache>();
    planAdjustmentGeometryCache = std::make_unique<PlanAdjustmentGeometryCache>();
    fixtureToolTipGenerator = std::make_unique<FixtureToolTipGenerator>(this);
    colourTagModel = std::make_unique<ColourTagModel>();
    nodeController->setProjectOpenTest([] {
        const ZephonApp *app = ZephonApp::instance();
        return app && app->project() && app->project()->databaseId() != Archive::kNoDatabase;
    });
    nodeController->start();
    initialised = true;
}

void TanselAppEngine::runSteps(ProgressHandler *progress, std::vector<Step> steps)
{
    std::vector<std::function<void()>> tasks;
    tasks.reserve(steps.size());
    for (Step &step : steps) {
        tasks.push_back([this, name = step.name, run = std::move(step.run)] {
            if (m_stepObserver)
                m_stepObserver(name);
            run();
        });
    }
    runTasks(progress, tasks);
}

void TanselAppEngine::activateProject(const QString &projectPath, ProgressHandler *progress)
{
    std::vector<Step> steps;
    steps.push_back({"goboLibrary", [this, projectPath] { goboLibrary->reload(projectPath); }});
    steps.push_back({"planFeedback, planSceneRegistry, layoutManager", [this] {
        planFeedback->activateProject();
        planSceneRegistry->activateProject();
        layoutManager->activateProject();
    }});
    steps.push_back({"fixtureLibrary", [this] { fixtureLibrary->activateProject(); }});
    steps.push_back({"clipboard", [this] { clipboard->activateProject(); }});
    steps.push_back({"addFixtureTool", [this] { addFixtureTool->refreshCustomProperties(); }});
    steps.push_back({"interfaceManager", [this] { interfaceManager->activateProject(); }});
    steps.push_back({"daliEditor", [this] { daliEditor->activateProject(); }});
    steps.push_back({"cloudConnection", [this] { applyRemoteSiteSettings(); }});
    steps.push_back({"ioModuleLibrary", [this, projectPath, progress] { ioModuleLibrary->activateProject(projectPath, progress); }});
    steps.push_back({"outputLiveManager", [this] { outputLiveManager->activateProject(); }});
    steps.push_back({"mediaMetaDataProvider, issueTracker", [this, projectPath] {
        mediaMetaDataProvider->setProjectPath(projectPath);
        issueTracker->activateProject();
    }});
    steps.push_back({"dmxRecordingStore", [projectPath] { DmxRecordingStore::instance().loadProject(projectPath); }});
    steps.push_back({"triggerActionTypeModel", [this] { triggerActionTypeModel->refreshIoModuleKinds(); }});
    steps.push_back({"triggerConditionTypeModel", [this] { triggerConditionTypeModel->refreshIoModuleKinds(); }});
    steps.push_back({"triggerTypeModel", [this] { triggerTypeModel->refreshIoModuleKinds(); }});
    steps.push_back({"nonLocalControllerAddressModel", [this] { nonLocalControllerAddressModel->reload(); }});
    steps.push_back({"kinetPowerSupplyModel", [this] { kinetPowerSupplyModel->reload(); }});
    steps.push_back({"customPresetModel", [this] { customPresetModel->reload(); }});
    steps.push_back({"daliPortModel", [this] { daliPortModel->reload(); }});
    steps.push_back({"dmxRecordingModel", [this] { dmxRecordingModel->reload(); }});
    steps.push_back({"mediaClipModel", [this] { mediaClipModel->reload(); }});
    steps.push_back({"sceneModel", [this] { sceneModel->reload(); }});
    steps.push_back({"universeModel", [this] { universeModel->reload(); }});
    steps.push_back({"outputDriverTypeModel", [this] { outputDriverTypeModel->reload(); }});
    steps.push_back({"universeProtocolControllerModel", [this] { universeProtocolControllerModel->reload(); }});
    steps.push_back({"controllerUniverseData", [this] { controllerUniverseData->activateProject(); }});
    steps.push_back({"recentFixtureLibraryModel", [this] { recentFixtureLibraryModel->reload(); }});
    steps.push_back({"fixtureCustomPropertiesModel", [this] { fixtureCustomPropertiesModel->refresh(); }});
    steps.push_back({"layoutCustomPropertiesModel", [this] { layoutCustomPropertiesModel->refresh(); }});
    steps.push_back({"staticSceneCustomPropertiesModel", [this] { staticSceneCustomPropertiesModel->refresh(); }});
    steps.push_back({"timelineCustomPropertiesModel", [this] { timelineCustomPropertiesModel->refresh(); }});
    steps.push_back({"guiFeaturesManager", [this] { guiFeaturesManager->activateProject(); }});
    steps.push_back({"browserRowHeight", [this] { browserRowHeight->activateProject(); }});
    steps.push_back({"simulationController", [this] { simulationController->activateProject(); }});
    steps.push_back({"colourTagModel", [this] { colourTagModel->reload(); }});
    runSteps(progress, std::move(steps));
}

void TanselAppEngine::deactivateProject(ProgressHandler *progress)
{
    std::vector<Step> steps;
    steps.push_back({"colourTagModel", [this] { colourTagModel->clear(); }});
    steps.push_back({"simulationController", [this] { simulationController->deactivateProject(); }});
    steps.push_back({"browserRowHeight", [this] { browserRowHeight->deactivateProject(); }});
    steps.push_back({"guiFeaturesManager", [this] { guiFeaturesManager->deactivateProject(); }});
    steps.push_back({"fixtureLibrary", [this] { fixtureLibrary->deactivateProject(); }});
    steps.push_back({"clipboard", [this] { clipboard->deactivateProject(); }});
    steps.push_back({"addFixtureTool", [this] { addFixtureTool->selectFixtureModel(-1); }});
    steps.push_back({"interfaceManager", [this] { interfaceManager->deactivateProject(); }});
    steps.push_back({"daliController", [this] { daliController->deactivateProject(); }});
    steps.push_back({"daliEditor", [this] { daliEditor->deactivateProject(); }});
    steps.push_back({"outputLiveManager", [this] { outputLiveManager->deactivateProject(); }});
    steps.push_back({"cloudConnection", [this] { cloudConnection->clear(); }});
    steps.push_back({"issueTracker", [this] { issueTracker->deactivateProject(); }});
    steps.push_back({"dmxRecordingStore", [] { DmxRecordingStore::instance().clear(); }});
    steps.push_back({"triggerActionTypeModel", [this] { triggerActionTypeModel->dropIoModuleKinds(); }});
    steps.push_back({"triggerConditionTypeModel", [this] { triggerConditionTypeModel->dropIoModuleKinds(); }});
    steps.push_back({"triggerTypeModel", [this] { triggerTypeModel->dropIoModuleKinds(); }});
    steps.push_back({"nonLocalControllerAddressModel", [this] { nonLocalControllerAddressModel->clear(); }});
    steps.push_back({"discoveredKinetPowerSupplies", [this] { discoveredKinetPowerSupplies->clearProjectMarks(); }});
    steps.push_back({"kinetPowerSupplyModel", [this] { kinetPowerSupplyModel->clear(); }});
    steps.push_back({"controllerUniverseData", [this] { controllerUniverseData->deactivateProject(); }});
    steps.push_back({"customPresetModel", [this] { customPresetModel->clear(); }});
    steps.push_back({"daliPortModel", [this] { daliPortModel->clear(); }});
    steps.push_back({"dmxRecordingModel", [this] { dmxRecordingModel->clear(); }});
    steps.push_back({"mediaClipModel", [this] { mediaClipModel->clear(); }});
    steps.push_back({"sceneModel", [this] { sceneModel->clear(); }});
    steps.push_back({"universeModel", [this] { universeModel->clear(); }});
    steps.push_back({"outputDriverTypeModel", [this] { outputDriverTypeModel->clear(); }});
    steps.push_back({"universeProtocolControllerModel", [this] { universeProtocolControllerModel->clear(); }});
    steps.push_back({"mediaMetaDataProvider", [this] { mediaMetaDataProvider->deactivateProject(); }});
    steps.push_back({"layoutManager", [this] { layoutManager->deactivateProject(); }});
    steps.push_back({"planSceneRegistry", [this] { planSceneRegistry->deactivateProject(); }});
    steps.push_back({"planFeedback", [this] { planFeedback->deactivateProject(); }});
    steps.push_back({"recentFixtureLibraryModel", [this] { recentFixtureLibraryModel->save(); }});
    steps.push_back({"fixtureCustomPropertiesModel", [this] { fixtureCustomPropertiesModel->deactivateProject(); }});
    steps.push_back({"layoutCustomPropertiesModel", [this] { layoutCustomPropertiesModel->deactivateProject(); }});
    steps.push_back({"staticSceneCustomPropertiesModel", [this] { staticSceneCustomPropertiesModel->deactivateProject(); }});
    steps.push_back({"timelineCustomPropertiesModel", [this] { timelineCustomPropertiesModel->deactivateProject(); }});
    runSteps(progress, std::move(steps));
}

void TanselAppEngine::applyRemoteSiteSettings()
{
    const auto properties = Archive::getObject<ProjectProperties>(ProjectProperties::kObjectNumber);
    // Missing properties stand for an unlinked project: empty values.
    const QString origin = properties ? properties->cloudPortalHost() : QString();
    const QString api = properties ? properties->remoteSiteApiHost() : QString();
    const QString site = properties ? properties->remoteSiteId() : QString();
    // The site id goes last: a new origin domain empties it first.
    cloudConnection->setOriginDomain(origin.toLatin1());
    cloudConnection->setApiDomain(api);
    cloudConnection->setSiteId(site);
}
