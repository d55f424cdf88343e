// The application object's share of the project life: the application
// initialisation that fills the engine, and the hooks that prepare, migrate,
// initialise and close each project the frame opens.

#include "applications/lanterix/TanselApp.h"

#include "applications/common/appengine/FixtureLibrary.h"
#include "applications/common/appengine/GoboLibrary.h"
#include "applications/common/appengine/KinetPowerSupplyLibrary.h"
#include "applications/common/appengine/OnlineFixtureLibrary.h"
#include "applications/lanterix/ProductNames.h"
#include "applications/lanterix/TanselAppEngine.h"
#include "applications/lanterix/TanselGUI.h"
#include "applications/lanterix/TanselPreferences.h"
#include "applications/lanterix/project/LoadMigrations.h"
#include "applications/lanterix/project/ProjectDefaults.h"
#include "applications/lanterix/project/ProjectServices.h"
#include "applications/lanterix/project/TanselLanterixProject.h"
#include "applications/lanterix/project/TanselEditorProject.h"
#include "applications/lanterix/widgets/LoadFixupPromptDialogs.h"
#include "components/lx_engine/programming/TanselProjectInitialiser.h"
#include "zephon_core/app/BuildStrings.h"
#include "zephon_core/app/ZephonApp.h"
#include "zephon_core/util/ProgressHandler.h"
#include "zephon_core/util/VersionedSettings.h"

#include "os/DebugOutput.h"
#include "os/SharedClientInfo.h"

#include <QtCore/QStandardPaths>
#include <QtGui/QAction>
#include <QtWidgets/QMessageBox>

namespace {

const QString kDatabaseFileName = QStringLiteral("archive.qeva");
constexpr int kTickIntervalMs = 1000;

// One weighted range on an optional handler, closed on every way out.
class InitialisationRange
{
public:
    explicit InitialisationRange(ProgressHandler &progress) : m_progress(progress)
    {
        m_progress.beginWeightedRange({4, 2, 1, 3});
    }
    ~InitialisationRange() { m_progress.endRange(); }
    InitialisationRange(const InitialisationRange &) = delete;
    InitialisationRange &operator=(const InitialisationRange &) = delete;
    void advance() { m_progress.advance(); }

private:
    ProgressHandler &m_progress;
};

} // namespace

// ---------------------------------------------------------------- application

void TanselApp::initialiseApplication(ProgressHandler &progress)
{
    InitialisationRange range(progress);

    if (m_gpuLoadFailed) {
        QMessageBox box(QMessageBox::Critical, QCoreApplication::translate("", "Application error"),
                        QCoreApplication::translate("", "The application previously failed to start due to an "
                                                        "error attempting to load OpenCL drivers"),
                        QMessageBox::Ok, activeWindow());
        box.setInformativeText(tr("Check your graphics driver is up to date. OpenCL has been disabled. You can "
                                  "change this in Preferences under the Simulate tab."));
        box.exec();
        TanselPreferences::instance().setValue(TanselPreferences::kOpenClDisabled, true);
    }

    if (uchar *block = sharedClientInfoBlock()) {
        SharedClientProgramInfo info;
        info.applicationName = QLatin1String(kApplicationName);
        info.productName = QLatin1String(kProductName);
        info.makerName = QLatin1String(kMakerName);
        info.projectExtension = QLatin1String(kProjectExtension);
        info.databaseFileName = kDatabaseFileName;
        const SoftwareVersion version = VersionedSettings::kApplicationVersion;
        info.version = {version.major, version.minor, version.patch, version.tag};
        info.buildRevision = buildRevision();
        writeSharedClientProgramInfo(block, info);
    }

    createApplicationActions();

    const QString documentsFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
        + QLatin1Char('/') + QCoreApplication::organizationName() + QLatin1Char('/')
        + QCoreApplication::applicationName();
    if (!m_engine)
        m_engine = std::make_unique<TanselAppEngine>();
    m_engine->fill(this, documentsFolder);
    initialiseTransponders(m_engine.get());
    range.advance();

    TanselAppEngine *engine = m_engine.get();
    connect(engine->onlineFixtureLibrary.get(), &OnlineFixtureLibrary::newFixtureDownloaded, this,
            [this, engine] { engine->goboLibrary->reload(workingFolderPath()); });
    range.advance();
    range.advance();
}

void TanselApp::createApplicationActions()
{
    if (QAction *help = helpAction()) {
        help->setShortcut(QKeySequence());
        help->setToolTip(tr("Help"));
    }
    m_reportsAction = new QAction(tr("Reports"), this);
    m_reportsAction->setEnabled(false);
    connect(m_reportsAction, &QAction::triggered, this, [this] {
        if (m_engine && m_engine->initialised)
            m_engine->showReportsWindow();
    });
}

// ---------------------------------------------------------------- project hooks

void TanselApp::beforeProjectLoad(Archive::DatabaseId databaseId)
{
    ensureProjectDefaults(databaseId);
}

void TanselApp::initialiseNewProject(Archive::DatabaseId databaseId, const ArchiveProjectInitialiser &initialiser)
{
    // createProjectInitialiser makes every description the frame hands back.
    const auto *description = dynamic_cast<const TanselProjectInitialiser *>(&initialiser);
    QB_ASSERT(description);
    applyProjectInitialiser(databaseId, *description);
}

int TanselApp::migrateProject(ArchiveProject &project, quint16 fileFormatVersion, ProgressHandler *,
                              MessageHandler &)
{
    auto *editorProject = dynamic_cast<TanselEditorProject *>(&project);
    QB_ASSERT(editorProject && m_engine && m_engine->initialised);
    LoadFixupPromptDialogs prompts;
    runLoadMigrations(*editorProject, fileFormatVersion, *m_engine->fixtureLibrary,
                      *m_engine->kinetPowerSupplyLibrary, prompts);
    return 0;
}

ProjectServiceTargets TanselApp::projectServiceTargets()
{
    ProjectServiceTargets targets;
    targets.engine = m_engine.get();
    targets.gui = TanselGUI::instance();
    targets.startTick = [this] {
        if (m_tickTimerId == 0)
            m_tickTimerId = startTimer(kTickIntervalMs, Qt::CoarseTimer);
    };
    targets.stopTick = [this] {
        if (m_tickTimerId != 0)
            killTimer(m_tickTimerId);
        m_tickTimerId = 0;
    };
    return targets;
}

bool TanselApp::initialiseProject(Archive::DatabaseId databaseId, ProgressHandler *progress)
{
    if (auto *opened = dynamic_cast<TanselLanterixProject *>(project()))
        opened->loadColourData();
    return initialiseProjectServices(projectServiceTargets(), databaseId, workingFolderPath(), progress);
}

void TanselApp::closingProject(Archive::DatabaseId, ProgressHandler *progress)
{
    closeProjectServices(projectServiceTargets(), progress);
    if (auto *closing = dynamic_cast<TanselLanterixProject *>(project()))
        closing->releaseColourData();
}
