// The application object's share of the project life: the hooks that
// prepare, migrate, initialise and close each project the frame opens.

#include "applications/lanterix/TanselApp.h"

#include "applications/common/appengine/FixtureLibrary.h"
#include "applications/common/appengine/GoboLibrary.h"
#include "applications/common/appengine/KinetPowerSupplyLibrary.h"
#include "applications/common/appengine/OnlineFixtureLibrary.h"
#include "applications/lanterix/ProductNames.h"
#include "applications/lanterix/TanselAppEngine.h"
#include "applications/lanterix/TanselGUI.h"
#include "applications/lanterix/TanselPreferences.h"
#include "applications/lanterix/project/LanterixProjectInitialiser.h"
#include "applications/lanterix/project/LoadMigrations.h"
#include "applications/lanterix/project/NewProjectContent.h"
#include "applications/lanterix/project/ProjectDefaults.h"
#include "applications/lanterix/project/ProjectServices.h"
#include "applications/lanterix/project/TanselLanterixProject.h"
#include "applications/lanterix/project/TanselEditorProject.h"
#include "applications/lanterix/widgets/ChangedResourcesDialogPrompt.h"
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

constexpr int kTickIntervalMs = 1000;

} // namespace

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

    // A description without controllers (a plain TanselProjectInitialiser)
    // gives a project with none.
    const auto *lanterixDescription = dynamic_cast<const LanterixProjectInitialiser *>(description);
    const LanterixProjectInitialiser noControllers;
    NewProjectSources sources;
    TanselPreferences::instance().defaultTimelineProperties(sources.timelineDefaults);
    sources.fillTriggerColumnWidths = &TanselGUI::fillDefaultTriggerColumnWidths;
    if (lanterixDescription)
        sources.chosenFeatures = lanterixDescription->chosenFeatures;
    createNewProjectContent(databaseId, lanterixDescription ? *lanterixDescription : noControllers, sources);
}

int TanselApp::migrateProject(ArchiveProject &project, quint16 fileFormatVersion, ProgressHandler *,
                              MessageHandler &)
{
    auto *editorProject = dynamic_cast<TanselEditorProject *>(&project);
    QB_ASSERT(editorProject && m_engine && m_engine->initialised);
    LoadFixupPromptDialogs prompts;
    runLoadMigrations(*editorProject, fileFormatVersion, *m_engine->fixtureLibrary,
                      *m_engine->kinetPowerSupplyLibrary, prompts, &TanselGUI::fillDefaultTriggerColumnWidths);
    return 0;
}

ProjectServiceTargets TanselApp::projectServiceTargets()
{
    ProjectServiceTargets targets;
    targets.engine = m_engine.get();
    targets.gui = TanselGUI::instance();
    targets.project = dynamic_cast<TanselLanterixProject *>(project());
    targets.startTick = [this] {
        if (m_tickTimerId == 0)
            m_tickTimerId = startTimer(kTickIntervalMs, Qt::CoarseTimer);
    };
    targets.stopTick = [this] {
        if (m_tickTimerId != 0)
            killTimer(m_tickTimerId);
        m_tickTimerId = 0;
    };
    targets.forgetProjectIdentity = [this] { projectIdentityChanged(QString(), QUuid()); };
    return targets;
}

bool TanselApp::initialiseProject(Archive::DatabaseId databaseId, ProgressHandler *progress)
{
    ChangedResourcesDialogPrompt resourcePrompt;
    ProjectServiceTargets targets = projectServiceTargets();
    targets.resourcePrompt = &resourcePrompt;
    return initialiseProjectServices(targets, databaseId, workingFolderPath(), progress);
}

void TanselApp::closingProject(Archive::DatabaseId, ProgressHandler *progress)
{
    closeProjectServices(projectServiceTargets(), progress);
}

void TanselApp::beforeSaveAsNew(ProgressHandler *progress)
{
    waitForBackgroundWork(progress);
}

void TanselApp::afterSaveAsNew(bool succeeded)
{
    // On success the frame has swapped in the project object of the new
    // working folder before this runs.
    projectFolderMoved(projectServiceTargets(), succeeded, workingFolderPath());
}

void TanselApp::beforeArchive(ProgressHandler *progress)
{
    waitForBackgroundWork(progress);
}

void TanselApp::afterArchive(bool)
{
    projectCopySaved();
}

void TanselApp::beforeProjectSwap()
{
    if (auto *current = dynamic_cast<TanselLanterixProject *>(project()))
        current->releaseColourData();
}

void TanselApp::afterProjectSwap()
{
    if (auto *current = dynamic_cast<TanselLanterixProject *>(project()))
        current->loadColourData();
}
