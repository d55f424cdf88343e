// A project made, saved, closed and opened again through the application
// object's own entry points, with the engine filled by the launch: the
// hooks that prepare, initialise and close a project run for real. Questions
// and file dialogs are answered by hooks. The files it writes, whole and for
// one controller, are read by the outside tar; a damaged file is refused
// with a message while the open project and both files stay as they were.

#include "applications/lanterix/TanselApp.h"
#include "applications/lanterix/TanselAppEngine.h"
#include "applications/lanterix/TanselGUI.h"
#include "applications/lanterix/apptests/EnsureLaunched.h"
#include "components/lx_engine/output/Controller.h"
#include "components/lx_engine/output/NodeKey.h"
#include "components/lx_engine/programming/TriggerViewState.h"
#include "zephon_core/app/ArchiveProject.h"
#include "zephon_core/app/MessageBoxMessageHandler.h"
#include "zephon_core/app/TanselProjectHeader.h"
#include "zephon_core/archive/ArrayIterator.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/Transaction.h"
#include "zephon_core/util/ProgressHandler.h"
#include "zephon_core/util/RememberedFileDialogs.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QMessageBox>

namespace {

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The member names the outside tar lists in `gzipTar`; a test failure when
// tar refuses it.
QStringList tarMembers(const QByteArray &gzipTar)
{
    QProcess tar;
    tar.start(QStringLiteral("tar"), {QStringLiteral("-tzf"), QStringLiteral("-")});
    if (!tar.waitForStarted()) {
        ADD_FAILURE() << "tar cannot be run";
        return {};
    }
    tar.write(gzipTar);
    tar.closeWriteChannel();
    tar.waitForFinished(60000);
    EXPECT_EQ(tar.exitCode(), 0) << tar.readAllStandardError().toStdString();
    return QString::fromUtf8(tar.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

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

TEST(ProjectRoundTrip, SavedFilesAreReadByTarAndADamagedFileLosesNothing)
{
    auto *app = TanselApp::instance();
    ASSERT_NE(app, nullptr);
    ensureLaunched(*app);
    ASSERT_TRUE(app->isLaunched());

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("site.ql2"));
    FileDialogHooks dialogs;
    dialogs.saveDialog = [&](QWidget *, const QString &, const QString &, const QString &, QString *) { return path; };
    const FileDialogHooks previousDialogs = setFileDialogHooks(dialogs);
    QStringList questions;
    const ZephonApp::QuestionHook previousQuestions = ZephonApp::setQuestionHook([&](QMessageBox &box) {
        questions.append(box.windowTitle());
        return box.button(QMessageBox::Discard);
    });
    QStringList boxes;
    const MessageBoxMessageHandler::BoxHook previousBoxes = MessageBoxMessageHandler::setBoxHook(
        [&](QMessageBox &box) { boxes.append(box.windowTitle() + QStringLiteral(" | ") + box.text()); });

    ASSERT_TRUE(app->newProject());
    ASSERT_TRUE(app->saveProject());
    const QByteArray saved = readBytes(path);
    ASSERT_GT(saved.size(), TanselProjectHeader::kSize);
    const QStringList whole = tarMembers(saved.mid(TanselProjectHeader::kSize));
    EXPECT_TRUE(whole.contains(QStringLiteral("archive.qeva/.tansel_project"))) << whole.join(u' ').toStdString();
    EXPECT_TRUE(whole.contains(QStringLiteral("archive.qeva/controller.qeva")));
    EXPECT_FALSE(whole.contains(QStringLiteral(".migration"))) << "a whole project has no manifest";

    // The new project's one controller gets its own container: its cue list
    // in place of the project's, and the manifest.
    Archive::ArrayIterator<Controller> controllers = Archive::arrayIterator(Controller::kArrayId);
    ASSERT_TRUE(controllers.next());
    QBuffer controllerFile;
    controllerFile.open(QIODevice::WriteOnly);
    quint64 written = 0;
    ProgressHandler progress;
    ASSERT_TRUE(app->saveProjectForController(quint32(controllers.current()->objectId()), 7, &controllerFile,
                                              nullptr, NodeKey(), 0, written, progress));
    EXPECT_EQ(written, quint64(controllerFile.data().size()));
    const QStringList share = tarMembers(controllerFile.data());
    EXPECT_EQ(share.count(QStringLiteral("archive.qeva/cuelist.qeva")), 1) << share.join(u' ').toStdString();
    EXPECT_TRUE(share.contains(QStringLiteral(".migration")));

    // A damaged copy (its container cut in half) opened over the modified
    // project: the frame says so, and neither the open project nor a file
    // changes.
    const QString damaged = folder.filePath(QStringLiteral("damaged.ql2"));
    {
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(saved.left(TanselProjectHeader::kSize + (saved.size() - TanselProjectHeader::kSize) / 2));
    }
    const QByteArray damagedBytes = readBytes(damaged);
    app->setProjectModified(true);
    ArchiveProject *open = app->project();
    const Archive::DatabaseId openDatabase = open->databaseId();
    questions.clear();
    EXPECT_FALSE(app->openRecentProject(damaged));
    EXPECT_EQ(questions, QStringList{QStringLiteral("Project is modified")});
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("Failed to open the project"))) << boxes[0].toStdString();
    EXPECT_EQ(app->project(), open);
    EXPECT_EQ(app->projectPath(), path);
    EXPECT_EQ(open->databaseId(), openDatabase);
    EXPECT_TRUE(open->isModified());
    EXPECT_NE(app->tickTimerId(), 0) << "the open project's services still run";
    EXPECT_EQ(readBytes(damaged), damagedBytes);
    EXPECT_EQ(readBytes(path), saved);

    // The open project still saves and closes.
    EXPECT_TRUE(app->saveProject());
    EXPECT_TRUE(app->closeProject());
    MessageBoxMessageHandler::setBoxHook(previousBoxes);
    ZephonApp::setQuestionHook(previousQuestions);
    setFileDialogHooks(previousDialogs);
}

// A project opened with no trigger column widths gets the trigger view's
// defaults, the widths a new project starts with.
TEST(ProjectRoundTrip, OpeningFillsEmptyTriggerColumns)
{
    auto *app = TanselApp::instance();
    ASSERT_NE(app, nullptr);
    ensureLaunched(*app);
    ASSERT_TRUE(app->isLaunched());

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("columns.ql2"));
    FileDialogHooks dialogs;
    dialogs.saveDialog = [&](QWidget *, const QString &, const QString &, const QString &, QString *) { return path; };
    dialogs.openDialog = [&](QWidget *, const QString &, const QString &, const QString &, QString *) { return path; };
    const FileDialogHooks previousDialogs = setFileDialogHooks(dialogs);
    const ZephonApp::QuestionHook previousQuestions =
        ZephonApp::setQuestionHook([](QMessageBox &box) { return box.button(QMessageBox::Discard); });

    constexpr Archive::ObjectId kTriggerViewState = 9;
    ASSERT_TRUE(app->newProject());
    const auto created = Archive::getObject<TriggerViewState>(kTriggerViewState);
    ASSERT_TRUE(created);
    const std::vector<qint32> defaults = created->columnWidths();
    ASSERT_EQ(defaults.size(), 6u);
    {
        Archive::Transaction transaction(app->project()->databaseId());
        Archive::editObject<TriggerViewState>(kTriggerViewState)->columnWidths().clear();
        transaction.commit();
    }
    ASSERT_TRUE(app->saveProject());
    ASSERT_TRUE(app->closeProject());

    ASSERT_TRUE(app->openProject());
    const auto opened = Archive::getObject<TriggerViewState>(kTriggerViewState);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->columnWidths(), defaults);

    EXPECT_TRUE(app->closeProject());
    ZephonApp::setQuestionHook(previousQuestions);
    setFileDialogHooks(previousDialogs);
}
