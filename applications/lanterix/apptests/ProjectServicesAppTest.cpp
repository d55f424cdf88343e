// A database error while the services take up a new project: the frame
// reports it in a box titled "Error", no project is open afterwards, and no
// service is left holding the discarded project. And the services through a
// save under a new name: they follow the new working folder and the new
// project object keeps the colour data.

#include "applications/lanterix/TanselApp.h"
#include "applications/lanterix/TanselAppEngine.h"
#include "applications/lanterix/apptests/EnsureLaunched.h"
#include "applications/lanterix/project/TanselLanterixProject.h"
#include "components/lx_engine/io/LuaController.h"
#include "components/lx_engine/io/TriggerManager.h"
#include "components/lx_engine/io_modules/IoM.h"
#include "components/lx_engine/programming/presets/TimelineBuilder.h"
#include "zephon_core/app/MessageBoxMessageHandler.h"
#include "zephon_core/archive/ArchiveException.h"
#include "zephon_core/util/RememberedFileDialogs.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QMessageBox>

namespace {

// Fails the IO modules' start, well after the usage records were committed.
class FailingRuntime : public IoM::Runtime
{
public:
    void startModules() override {}
    void stopModules() override {}
    void netUp() override {}
    void netDown() override {}
    void init(const QString &, const QString &, const QString &) override
    {
        throw Archive::archive_exception(Archive::archive_exception::kArrayNotPresent);
    }
    void shutdown() override { ++shutdowns; }

    int shutdowns = 0;
};

} // namespace

TEST(ProjectInitialisationFailure, IsReportedAndLeavesNoProjectBehind)
{
    auto *app = TanselApp::instance();
    ASSERT_NE(app, nullptr);
    ensureLaunched(*app);
    ASSERT_TRUE(app->isLaunched());
    ASSERT_FALSE(app->isProjectOpen());

    FailingRuntime runtime;
    IoM::setRuntime(&runtime);
    QStringList titles;
    const MessageBoxMessageHandler::BoxHook previous =
        MessageBoxMessageHandler::setBoxHook([&](QMessageBox &box) { titles.append(box.windowTitle()); });

    EXPECT_FALSE(app->newProject());
    EXPECT_EQ(titles, QStringList{QStringLiteral("Error")});
    EXPECT_FALSE(app->isProjectOpen());
    EXPECT_EQ(app->tickTimerId(), 0) << "the tick does not run for a project that is not open";
    EXPECT_EQ(runtime.shutdowns, 1) << "the started services were taken off again";
    EXPECT_FALSE(TriggerManager::instance().hasProjectTriggers());
    EXPECT_FALSE(LuaController::instance().isOpen());

    MessageBoxMessageHandler::setBoxHook(previous);
    IoM::setRuntime(nullptr);
}

TEST(ProjectSaveAsNew, ServicesFollowTheNewFolderAndTheColourDataStays)
{
    auto *app = TanselApp::instance();
    ASSERT_NE(app, nullptr);
    ensureLaunched(*app);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("moved.ql2"));
    FileDialogHooks dialogs;
    dialogs.saveDialog = [&](QWidget *, const QString &, const QString &, const QString &, QString *) { return path; };
    const FileDialogHooks previousDialogs = setFileDialogHooks(dialogs);
    const ZephonApp::QuestionHook previousQuestions =
        ZephonApp::setQuestionHook([](QMessageBox &box) { return box.button(QMessageBox::Discard); });

    ASSERT_TRUE(app->newProject());
    const QString before = app->workingFolderPath();
    EXPECT_EQ(TimelineBuilder::folder(), before + QStringLiteral("/framearrays/"));
    app->saveProjectAsNew();
    EXPECT_EQ(app->projectPath(), path);
    const QString after = app->workingFolderPath();
    EXPECT_NE(after, before);
    EXPECT_EQ(TimelineBuilder::folder(), after + QStringLiteral("/framearrays/"));
    EXPECT_FALSE(TimelineBuilder::record().parked) << "the held-back jobs run again";
    auto *project = dynamic_cast<TanselLanterixProject *>(app->project());
    ASSERT_NE(project, nullptr);
    EXPECT_NE(project->colourSwatch(), nullptr) << "the new project object built its colour data";

    EXPECT_TRUE(app->closeProject());
    ZephonApp::setQuestionHook(previousQuestions);
    setFileDialogHooks(previousDialogs);
}
