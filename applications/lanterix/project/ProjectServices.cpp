#include "applications/lanterix/project/ProjectServices.h"

#include "applications/common/appengine/FixtureLibrary.h"
#include "applications/common/appengine/IoModuleLibrary.h"
#include "applications/common/appengine/IssueTracker.h"
#include "applications/common/appengine/KinetPowerSupplyLibrary.h"
#include "applications/common/comms/LiveStateCache.h"
#include "applications/common/comms/NodeController.h"
#include "applications/lanterix/OutputLiveManager.h"
#include "applications/lanterix/TanselAppEngine.h"
#include "applications/lanterix/TanselGUI.h"
#include "applications/lanterix/models/BrowserModel.h"
#include "applications/lanterix/models/ControllerModel.h"
#include "applications/lanterix/models/DaliInterfaceModel.h"
#include "applications/lanterix/models/DaliPresetModel.h"
#include "applications/lanterix/models/GenericObjectModel.h"
#include "applications/lanterix/models/GroupModel.h"
#include "applications/lanterix/models/GroupPropertyModel.h"
#include "applications/lanterix/models/InterfaceControlModel.h"
#include "applications/lanterix/models/InterfacePageSwitcherModel.h"
#include "applications/lanterix/models/InterfaceSkinModel.h"
#include "applications/lanterix/models/LayoutModel.h"
#include "applications/lanterix/models/PlaybackGroupModel.h"
#include "applications/lanterix/models/RemoteDeviceModel.h"
#include "applications/lanterix/models/TextSlotModel.h"
#include "applications/lanterix/models/TimelineFlagModel.h"
#include "applications/lanterix/models/TriggerScriptModel.h"
#include "applications/lanterix/plan/PlanAdjustmentGeometryCache.h"
#include "applications/lanterix/plan/PlanContentTargetGeometryCache.h"
#include "applications/lanterix/plan/PlanFixtureGeometryCache.h"
#include "applications/lanterix/plan/PlanPixtureGeometryCache.h"
#include "applications/lanterix/project/ProjectCommit.h"
#include "applications/lanterix/project/ProjectFolderNames.h"
#include "applications/lanterix/project/ProjectResourceUpdate.h"
#include "applications/lanterix/project/TanselLanterixProject.h"
#include "applications/lanterix/widgets/MediaMetaDataProvider.h"
#include "applications/lanterix/widgets/PatchCache.h"
#include "components/lx_engine/appengine/FunctionUsageOperations.h"
#include "components/lx_engine/appengine/UsageRebuild.h"
#include "components/lx_engine/editor/Editor.h"
#include "components/lx_engine/editor/TanselSelectionManager.h"
#include "components/lx_engine/io/LuaController.h"
#include "components/lx_engine/io/TriggerManager.h"
#include "components/lx_engine/io_modules/IoM.h"
#include "components/lx_engine/output/Function.h"
#include "components/lx_engine/playback/DmxRecordingStore.h"
#include "components/lx_engine/playback/OutputLiveMask.h"
#include "components/lx_engine/playback/PlaybackAPI.h"
#include "components/lx_engine/programming/DirectConnectAddresses.h"
#include "components/lx_engine/programming/ProjectProperties.h"
#include "components/lx_engine/programming/presets/TimelineBuilder.h"
#include "zephon_core/app/UndoController.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/Transaction.h"
#include "zephon_core/util/ProgressHandler.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtCore/QTimer>

#include <iterator>
#include <memory>
#include <vector>

namespace {

// One per project close: a first build queued for the event loop is dropped
// when its project closed before it ran.
quint64 s_projectGeneration = 0;

QString tr(const char *text)
{
    return QCoreApplication::translate("TanselApp", text);
}

QString ioModulesFolder(const QString &workingFolder)
{
    return workingFolder + QLatin1Char('/') + QLatin1String(ProjectFolders::kIoModules);
}

// One weighted range on an optional handler, closed on every way out.
class Range
{
public:
    template <std::size_t N>
    Range(ProgressHandler *progress, const quint64 (&weights)[N], qint64 delayMs = 0)
        : m_progress(progress)
    {
        if (m_progress)
            m_progress->beginWeightedRange(std::vector<quint64>(std::begin(weights), std::end(weights)), delayMs);
    }
    ~Range()
    {
        if (m_progress)
            m_progress->endRange();
    }
    Range(const Range &) = delete;
    Range &operator=(const Range &) = delete;

    void advance()
    {
        if (m_progress)
            m_progress->advance();
    }
    void setText(const QString &text, const QString &detail = QString())
    {
        if (m_progress) {
            m_progress->setText(text);
            m_progress->setDetail(detail);
        }
    }
    void setDetail(const QString &detail)
    {
        if (m_progress)
            m_progress->setDetail(detail);
    }

private:
    ProgressHandler *m_progress;
};

// Tells the observer of `targets` the name of the step about to run.
class Steps
{
public:
    explicit Steps(const ProjectServiceTargets &targets) : m_observer(targets.stepObserver) {}
    void operator()(const char *step) const
    {
        if (m_observer)
            m_observer(step);
    }

private:
    const std::function<void(const char *)> &m_observer;
};

// The usage tracker learns which library function each of the project's
// functions (array 1) stands for, by name. Inside the initialisation's
// transaction.
void recordLibraryFunctions(const FixtureLibrary &library)
{
    const quint32 slots = Archive::arraySlotCount(Function::kArrayId);
    for (quint32 number = 0; number < slots; ++number) {
        const auto function =
            Archive::ConstObjectPtr<Function>(Archive::getObjectInContext(Function::kArrayId, qint32(number)));
        if (!function)
            continue;
        const int index = library.functionIndex(function->name());
        if (index >= 0)
            UsageTracker::setLibraryFunction(index, qint32(number));
    }
}

quint16 projectControllerApiVersion()
{
    const auto properties = Archive::getObject<ProjectProperties>(ProjectProperties::kObjectNumber);
    return properties ? properties->controllerApiVersion() : ProjectObjectModel::kDefaultControllerApiVersion;
}

} // namespace

QString ioModuleCertificateFile(const QString &workingFolder)
{
    const QFileInfo custom(workingFolder + QLatin1Char('/') + QLatin1String(ProjectCommit::kCertificateKeyPath));
    if (!workingFolder.isEmpty() && custom.isFile() && !custom.isSymLink())
        return custom.filePath();
    return QSettings().value(QLatin1String(kIoModuleCertificateSettingKey)).toString();
}

std::vector<std::pair<const char *, ProjectObjectModel *>> projectListModels()
{
    return {
        {"adjustmentModel", &GenericObjectModel<Adjustment>::instance()},
        {"compositionModel", &GenericObjectModel<Composition>::instance()},
        {"ControllerModel", ControllerModel::instance()},
        {"DaliInterfaceModel", DaliInterfaceModel::instance()},
        {"DaliPresetModel", DaliPresetModel::instance()},
        {"fontModel", &GenericObjectModel<FontData>::instance()},
        {"passThroughBusModel", &GenericObjectModel<EdmxPassThroughBus>::instance()},
        {"GroupModel", GroupModel::instance()},
        {"interfaceConfigurationModel", &GenericObjectModel<InterfaceConfiguration>::instance()},
        {"InterfaceControlModel", InterfaceControlModel::instance()},
        {"InterfacePageSwitcherModel", InterfacePageSwitcherModel::instance()},
        {"InterfaceSkinModel", InterfaceSkinModel::instance()},
        {"ioModuleInstanceModel", &GenericObjectModel<IoMInstance>::instance()},
        {"LayoutModel", LayoutModel::instance()},
        {"pixelMatrixModel", &GenericObjectModel<PixelMatrix>::instance()},
        {"PlaybackGroupModel", PlaybackGroupModel::instance()},
        {"RemoteDeviceModel", RemoteDeviceModel::instance()},
        {"TextSlotModel", TextSlotModel::instance()},
        {"timelineModel", &GenericObjectModel<Timeline>::instance()},
        {"TimelineFlagModel", TimelineFlagModel::instance()},
        {"triggerModel", &GenericObjectModel<Trigger>::instance()},
        {"TriggerScriptModel", TriggerScriptModel::instance()},
    };
}

bool initialiseProjectServices(const ProjectServiceTargets &targets, Archive::DatabaseId databaseId,
                               const QString &workingFolder, ProgressHandler *progress)
{
    const Steps step(targets);
    TanselAppEngine *engine = targets.engine;
    if (engine && !engine->initialised)
        engine = nullptr;

    Range range(progress, kInitialiseProjectWeights);
    range.setText(tr("Initialising Application"));

    // The usage records are rebuilt inside one edit transaction, committed
    // only once the resource update is done: other readers see the project
    // whole or not at all. An exception rolls it back.
    Archive::Transaction transaction(databaseId);
    step("usageTracker");
    UsageTracker::activateProject();
    if (engine && engine->fixtureLibrary)
        recordLibraryFunctions(*engine->fixtureLibrary);
    bool changed = false;
    if (targets.resourcePrompt) {
        step("resources");
        changed = updateProjectResources(databaseId, workingFolder, *targets.resourcePrompt);
    }
    step("commit");
    transaction.commit();

    // From here on services take the project up. The frame drops the
    // project when this fails, without closing it: whatever took it up is
    // taken off again first, so no service keeps a discarded database.
    try {
        if (engine && engine->kinetPowerSupplyLibrary) {
            step("kinetPowerSupplyLibrary");
            engine->kinetPowerSupplyLibrary->addProjectTypes(databaseId);
        }
        if (targets.project) {
            step("colourData");
            targets.project->loadColourData();
        }
        step("triggerManager");
        TriggerManager::instance().loadTriggers();
        step("liveStateCache");
        createLiveStateCache();
        step("timelineBuilder");
        TimelineBuilder::start(workingFolder);
        step("playbackEngine");
        PlaybackAPI::loadProject(databaseId, workingFolder);
        PlaybackAPI::startEngine();
        step("controllerApiVersion");
        ProjectObjectModel::setControllerApiVersion(projectControllerApiVersion());
        step("luaController");
        LuaController::instance().open();
        step("ioModules");
        const QString certificate = ioModuleCertificateFile(workingFolder);
        IoM::init(ioModulesFolder(workingFolder), certificate, certificate);
        step("lookEditor");
        Editor::instance()->resetCaches();
        step("patchCache");
        PatchCache::instance().rebuild();

        range.advance();
        if (engine) {
            step("engine");
            engine->activateProject(workingFolder, progress);
        }
        range.advance();

        step("groupPropertyModel");
        GroupPropertyModel::instance();
        if (BrowserModel *browser = BrowserModel::instance()) {
            step("browserModel");
            browser->reload();
        }
        for (const auto &[name, model] : projectListModels()) {
            step(name);
            model->reset();
        }
        step("outputLiveMask");
        OutputLiveMask::instance()->rebuild();
        if (engine && engine->nodeController) {
            const auto addresses = Archive::getObject<DirectConnectAddresses>(DirectConnectAddresses::kObjectNumber);
            if (addresses) {
                step("nodeController");
                engine->nodeController->setDirectConnectAddresses(addresses->addresses());
            }
        }
        if (targets.startTick) {
            step("tick");
            targets.startTick();
        }

        range.setText(tr("Initialising Views"));
        range.advance();
        if (targets.gui) {
            step("views");
            targets.gui->initialiseViews(progress);
        }
        step("frameFiles");
        TimelineBuilder::sweep();

        // The load fix-ups' report: the issue tracker keeps a copy now, and the
        // build queue takes it on the next pass of the event loop, once the
        // views are up: the project's first programming build.
        if (targets.project) {
            if (std::unique_ptr<TanselEditorProject::InitialisationData> report =
                    targets.project->takeInitialisationData()) {
                step("migrationReport");
                if (engine && engine->issueTracker) {
                    engine->issueTracker->setMigrationReport(report->timelineChanges);
                    engine->issueTracker->updateShowIssuesVisibility();
                }
                std::shared_ptr<TanselEditorProject::InitialisationData> shared = std::move(report);
                const quint64 generation = s_projectGeneration;
                QTimer::singleShot(0, QCoreApplication::instance(), [shared, generation] {
                    // A project closed before the event loop ran takes its
                    // report with it.
                    if (generation == s_projectGeneration)
                        TimelineBuilder::enqueueBuilds(shared->timelineChanges);
                });
            }
        }
    } catch (...) {
        closeProjectServices(targets, nullptr);
        throw;
    }
    return changed;
}

void closeProjectServices(const ProjectServiceTargets &targets, ProgressHandler *progress)
{
    const Steps step(targets);
    TanselAppEngine *engine = targets.engine;
    if (engine && !engine->initialised)
        engine = nullptr;

    Range range(progress, kCloseProjectWeights, kCloseProjectProgressDelayMs);
    range.setText(tr("Closing Project"), tr("Cleaning views"));
    step("timelineBuilder");
    ++s_projectGeneration;
    TimelineBuilder::cancelOrPark(false);
    if (targets.gui) {
        step("views");
        targets.gui->cleanViews(progress);
    }

    range.setDetail(tr("Disconnecting node controller"));
    range.advance();
    if (targets.stopTick) {
        step("tick");
        targets.stopTick();
    }
    if (engine && engine->nodeController) {
        step("nodeController");
        engine->nodeController->setDirectConnectAddresses({});
    }
    step("outputLiveMask");
    OutputLiveMask::instance()->clear();

    range.setDetail(tr("Resetting models"));
    range.advance();
    if (BrowserModel *browser = BrowserModel::instance()) {
        step("browserModel");
        browser->reset();
    }
    for (const auto &[name, model] : projectListModels()) {
        step(name);
        model->clear();
    }
    if (GroupPropertyModel::exists()) {
        step("groupPropertyModel");
        GroupPropertyModel::instance()->reset();
    }

    range.setDetail(tr("Resetting application environment"));
    range.advance();
    step("patchCache");
    PatchCache::instance().clear();
    if (engine) {
        step("planGeometryCaches");
        engine->planFixtureGeometryCache->clear();
        engine->planPixtureGeometryCache->clear();
        engine->planContentTargetGeometryCache->clear();
        engine->planAdjustmentGeometryCache->clear();
        step("engine");
        engine->deactivateProject(progress);
    }

    range.setDetail(tr("Cleaning undo stack"));
    range.advance();
    if (UndoController *undo = UndoController::instance()) {
        step("undoStack");
        undo->clear();
    }

    range.setDetail(tr("Shutting down playback engine"));
    range.advance();
    step("lookEditor");
    Editor::instance()->clear();
    step("luaController");
    LuaController::instance().close();
    step("controllerApiVersion");
    ProjectObjectModel::setControllerApiVersion(ProjectObjectModel::kDefaultControllerApiVersion);
    step("playbackEngine");
    PlaybackAPI::stopEngine();
    PlaybackAPI::unloadProject();
    step("liveStateCache");
    deleteLiveStateCache();
    step("triggerManager");
    TriggerManager::instance().clearTriggers();
    step("ioModules");
    IoM::shutdown();
    step("frameFiles");
    clearFrameArrayCache();
    if (engine && engine->kinetPowerSupplyLibrary) {
        step("kinetPowerSupplyLibrary");
        engine->kinetPowerSupplyLibrary->removeProjectTypes();
    }
    if (targets.project) {
        step("colourData");
        targets.project->releaseColourData();
    }
    if (targets.forgetProjectIdentity) {
        step("projectIdentity");
        targets.forgetProjectIdentity();
    }
    step("selection");
    TanselSelectionManager::instance()->clearKind(-1);
}

void waitForBackgroundWork(ProgressHandler *progress)
{
    if (progress)
        progress->setText(tr("Waiting for background tasks to finish..."));
    TimelineBuilder::cancelOrPark(true, progress);
}

void projectFolderMoved(const ProjectServiceTargets &targets, bool moved, const QString &workingFolder)
{
    const Steps step(targets);
    TanselAppEngine *engine = targets.engine;
    if (engine && !engine->initialised)
        engine = nullptr;
    if (moved) {
        const QString modules = ioModulesFolder(workingFolder);
        if (engine && engine->ioModuleLibrary) {
            step("ioModuleLibrary");
            engine->ioModuleLibrary->setProjectModulesFolder(modules);
        }
        // The runtime exists only while a project is open.
        if (IoM::runtime()) {
            step("ioModules");
            IoM::setFolder(modules);
        }
        step("playbackEngine");
        PlaybackAPI::setProjectFolder(workingFolder);
        if (targets.gui) {
            step("views");
            targets.gui->setProjectFolderText(workingFolder);
        }
        if (engine && engine->outputLiveManager) {
            step("outputLiveManager");
            engine->outputLiveManager->refreshControllers();
        }
        step("timelineBuilder");
        TimelineBuilder::start(workingFolder);
        if (engine && engine->mediaMetaDataProvider) {
            step("mediaMetaDataProvider");
            engine->mediaMetaDataProvider->setProjectPath(workingFolder);
        }
        step("dmxRecordingStore");
        DmxRecordingStore::instance().setDmxRecordingFolder(workingFolder);
    }
    step("frameFiles");
    TimelineBuilder::sweep();
}

void projectCopySaved()
{
    TimelineBuilder::sweep();
}
