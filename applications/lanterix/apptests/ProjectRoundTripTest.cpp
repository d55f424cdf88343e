// A project made, saved, closed and opened again through the application
// object's own entry points, with the engine filled by the launch: the
// hooks that prepare, initialise and close a project run for real. Questions
// and file dialogs are answered by hooks.

#include "applications/lanterix/TanselApp.h"
#include "applications/lanterix/TanselAppEngine.h"
#include "applications/lanterix/TanselGUI.h"
#include "applications/lanterix/apptests/EnsureLaunched.h"
#include "zephon_core/app/ArchiveProject.h"
#include "zephon_core/util/RememberedFileDialogs.h"

#include <gtest/gtest.h>

#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QMessageBox>

TEST(ProjectRoundTrip, NewSaveCloseOpen)
{
    auto *app = TanselApp::instance();
    ASSERT_NE(app, nullptr);
    ensureLaunched(*app);
    ASSERT_TRUE(app->isLaunched());
    ASSERT_NE(app->engine(), nullptr);
    EXPECT_TRUE(app->engine()->initialised);
    EXPECT_NE(TanselGUI::instance(), nullptr);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("show.ql2"));
    FileDialogHooks dialogs;
    dialogs.saveDialog = [&](QWidget *, const QString &, const QString &, const QString &, QString *) { return path; };
    dialogs.openDialog = [&](QWidget *, const QString &, const QString &, const QString &, QString *) { return path; };
    const FileDialogHooks previousDialogs = setFileDialogHooks(dialogs);

    QStringList questions;
    QMessageBox::StandardButton answer = QMessageBox::Cancel;
    const ZephonApp::QuestionHook previousQuestions = ZephonApp::setQuestionHook([&](QMessageBox &box) {
        questions.append(box.windowTitle());
        return box.button(answer);
    });

    ASSERT_TRUE(app->newProject());
    EXPECT_TRUE(app->isProjectOpen());
    EXPECT_NE(app->tickTimerId(), 0) << "the project's tick runs";
    EXPECT_TRUE(app->project()->isModified()) << "a new project is unsaved";

    // Closing a modified project asks first; Cancel keeps it open.
    answer = QMessageBox::Cancel;
    EXPECT_FALSE(app->closeProject());
    EXPECT_EQ(questions, QStringList{QStringLiteral("Project is modified")});
    EXPECT_TRUE(app->isProjectOpen());

    ASSERT_TRUE(app->saveProject());
    EXPECT_TRUE(QFileInfo(path).isFile());
    EXPECT_EQ(app->projectPath(), path);
    EXPECT_FALSE(app->project()->isModified());

    // Saved: no question.
    questions.clear();
    ASSERT_TRUE(app->closeProject());
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_FALSE(app->isProjectOpen());
    EXPECT_EQ(app->tickTimerId(), 0) << "the tick stops with the project";

    ASSERT_TRUE(app->openProject());
    EXPECT_TRUE(app->isProjectOpen());
    EXPECT_EQ(app->projectPath(), path);
    EXPECT_FALSE(app->project()->isModified());
    EXPECT_NE(app->tickTimerId(), 0);

    // Modified again: Discard closes without saving.
    app->setProjectModified(true);
    answer = QMessageBox::Discard;
    questions.clear();
    ASSERT_TRUE(app->closeProject());
    EXPECT_EQ(questions.size(), 1);
    EXPECT_FALSE(app->isProjectOpen());

    ZephonApp::setQuestionHook(previousQuestions);
    setFileDialogHooks(previousDialogs);
}
