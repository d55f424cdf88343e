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
