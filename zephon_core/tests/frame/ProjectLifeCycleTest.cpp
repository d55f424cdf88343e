// The open, save and close sequences the frame runs around its hooks.

#include "FakeZephonApp.h"

#include "zephon_core/app/MessageBoxMessageHandler.h"
#include "zephon_core/archive/ArchiveException.h"
#include "zephon_core/archive/DatabaseRegistry.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/ObjectPtr.h"
#include "zephon_core/archive/Transaction.h"
#include "zephon_core/util/RememberedFileDialogs.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QMessageBox>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class ProjectLifeCycleTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        app.subscriptions.clear();
        app.formatVersion = 0;
        app.backups = 0;
        app.databaseFailure = {};
        FileDialogHooks hooks;
        hooks.saveDialog = [this](QWidget *, const QString &, const QString &start, const QString &, QString *) {
            shownStarts.append(start);
            return saveAnswer;
        };
        setFileDialogHooks(hooks);
        MessageBoxMessageHandler::setBoxHook([this](QMessageBox &box) { boxes.append(box.text()); });
        ZephonApp::setQuestionHook([this](QMessageBox &box) -> QAbstractButton * {
            questions.append(box.windowTitle());
            for (QAbstractButton *button : box.buttons()) {
                if (button->text() == answer || box.standardButton(button) == answerButton)
                    return button;
            }
            return nullptr;
        });
        app.takeCalls();
    }
    void TearDown() override
    {
        app.databaseFailure = {};
        // Closes as the Close action does, so the actions return to their
        // no-project states.
        if (app.isProjectOpen()) {
            app.setProjectModified(false);
            EXPECT_TRUE(app.closeProject());
        }
        ZephonApp::setQuestionHook({});
        MessageBoxMessageHandler::setBoxHook({});
        setFileDialogHooks({});
    }

    // A saved project file with one record, closed again.
    QString makeProjectFile(const QString &name)
    {
        const QString path = folder.filePath(name);
        saveAnswer = path;
        EXPECT_TRUE(app.newProject());
        Archive::Transaction transaction;
        Archive::ObjectId id = 1;
        Archive::createObject(FakeFrameRecord::kArrayId, id, Archive::ObjectPtr<FakeFrameRecord>::make(1));
        transaction.commit();
        EXPECT_TRUE(app.saveProject());
        app.setProjectModified(false);
        EXPECT_TRUE(app.closeProject());
        app.takeCalls();
        return path;
    }

    FakeZephonApp &app = FakeZephonApp::fake();
    QTemporaryDir folder;
    QString saveAnswer;
    QStringList shownStarts;
    QStringList boxes;
    QStringList questions;
    QString answer;
    QMessageBox::StandardButton answerButton = QMessageBox::NoButton;
};

} // namespace

TEST_F(ProjectLifeCycleTest, AFileOfAnotherFormatVersionIsOfferedABackupAndOpensModified)
{
    const QString path = makeProjectFile("old.qtp");
    app.formatVersion = 700;

    answerButton = QMessageBox::Cancel;
    EXPECT_FALSE(app.openRecentProject(path));
    EXPECT_FALSE(app.isProjectOpen());
    EXPECT_EQ(questions, QStringList{"Save a backup"});

    answerButton = QMessageBox::Ignore;
    EXPECT_TRUE(app.openRecentProject(path));
    EXPECT_TRUE(app.isProjectOpen());
    EXPECT_TRUE(app.project()->isModified());
    EXPECT_TRUE(app.saveProjectAction()->isEnabled());
}

TEST_F(ProjectLifeCycleTest, ReopeningTheOpenFileAsksBeforeLosingChanges)
{
    const QString path = makeProjectFile("show.qtp");
    ASSERT_TRUE(app.openRecentProject(path));
    app.setProjectModified(true);
    ArchiveProject *first = app.project();

    answerButton = QMessageBox::Cancel;
    EXPECT_FALSE(app.openRecentProject(path));
    EXPECT_EQ(app.project(), first);
    EXPECT_TRUE(app.project()->isModified());

    answer = QStringLiteral("Lose Changes");
    EXPECT_TRUE(app.openRecentProject(path));
    EXPECT_EQ(questions, (QStringList{"Revert project", "Revert project"}));
    EXPECT_TRUE(app.isProjectOpen());
    EXPECT_FALSE(app.project()->isModified());
}

TEST_F(ProjectLifeCycleTest, ANeverSavedProjectAsksForAFileAndCancelKeepsItModified)
{
    ASSERT_TRUE(app.newProject());
    saveAnswer.clear();
    EXPECT_FALSE(app.saveProject());
    EXPECT_TRUE(app.project()->isModified());
    EXPECT_TRUE(app.projectPath().isEmpty());
    EXPECT_FALSE(app.takeCalls().contains("commitProject(0)"));
}

TEST_F(ProjectLifeCycleTest, SavingPrunesBackupsAndKeepsThePreviousFile)
{
    const QString path = makeProjectFile("show.qtp");
    const QStringList names{
        "show_bak_2024-01-01_10-00-00.qtp", "show_bak_2024-01-02_10-00-00.qtp", "show_bak_2024-01-03_10-00-00.qtp",
        "show_bak_2024-01-04_10-00-00.qtp", "show_bak_2024-01-05_10-00-00.qtp",
        // Never deleted: another project's backup, and ones without a valid time.
        "other_bak_2020-01-01_10-00-00.qtp", "show_bak_old.qtp", "show_bak_2024-13-45_99-00-00.qtp",
    };
    for (const QString &name : names) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(app.openRecentProject(path));
    app.backups = 3;
    app.setProjectModified(true);
    ASSERT_TRUE(app.saveProject());

    QStringList left = QDir(folder.path()).entryList({"*_bak*"}, QDir::Files, QDir::Name);
    EXPECT_TRUE(left.contains("show_bak_2024-01-04_10-00-00.qtp"));
    EXPECT_TRUE(left.contains("show_bak_2024-01-05_10-00-00.qtp"));
    EXPECT_FALSE(left.contains("show_bak_2024-01-03_10-00-00.qtp"));
    EXPECT_TRUE(left.contains("other_bak_2020-01-01_10-00-00.qtp"));
    EXPECT_TRUE(left.contains("show_bak_old.qtp"));
    EXPECT_TRUE(left.contains("show_bak_2024-13-45_99-00-00.qtp"));
    // Two old ones, the new one (the previous file) and the three strangers.
    EXPECT_EQ(left.size(), 6) << left.join(", ").toStdString();
    EXPECT_TRUE(QFileInfo::exists(path));

    // A count of 0 deletes every backup of the file and makes none.
    app.backups = 0;
    app.setProjectModified(true);
    ASSERT_TRUE(app.saveProject());
    left = QDir(folder.path()).entryList({"show_bak_2*"}, QDir::Files, QDir::Name);
    EXPECT_EQ(left, QStringList{"show_bak_2024-13-45_99-00-00.qtp"});
}

TEST_F(ProjectLifeCycleTest, ASaveThatFailsHalfWayLeavesTheFileAndMakesNoBackup)
{
    const QString path = makeProjectFile("show.qtp");
    QFile original(path);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray before = original.readAll();
    original.close();

    ASSERT_TRUE(app.openRecentProject(path));
    app.backups = 3;
    app.setProjectModified(true);
    FakeFrameProject::s_failContentWrites = true;
    const bool saved = app.saveProject();
    FakeFrameProject::s_failContentWrites = false;

    EXPECT_FALSE(saved);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(original.readAll(), before) << "the user's file is untouched";
    EXPECT_TRUE(QDir(folder.path()).entryList({"show_bak_*"}, QDir::Files).isEmpty())
        << "no backup is left for a save that did not happen";
    EXPECT_TRUE(app.project()->isModified());

    // The next save that works keeps the previous file as a backup.
    ASSERT_TRUE(app.saveProject());
    const QStringList backups = QDir(folder.path()).entryList({"show_bak_*"}, QDir::Files);
    ASSERT_EQ(backups.size(), 1);
    QFile backup(folder.filePath(backups.first()));
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    EXPECT_EQ(backup.readAll(), before);
}

TEST_F(ProjectLifeCycleTest, ArchivingProposesTheArchiveNameAndLeavesTheProjectAlone)
{
    const QString path = makeProjectFile("show.qtp");
    ASSERT_TRUE(app.openRecentProject(path));
    app.setProjectModified(true);
    saveAnswer = folder.filePath("copy");
    app.archiveProject();
    ASSERT_FALSE(shownStarts.isEmpty());
    EXPECT_TRUE(shownStarts.last().endsWith("/show.archive.qtp")) << shownStarts.last().toStdString();
    // The default createArchiveDatabase makes no database: nothing is written.
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("copy.archive.qtp")));
    EXPECT_EQ(app.projectPath(), path);
    EXPECT_TRUE(app.project()->isModified());
}

TEST_F(ProjectLifeCycleTest, SaveAsNewEndsWhatItHeldBackOnEveryWayOut)
{
    const QString path = makeProjectFile("show.qtp");
    ASSERT_TRUE(app.openRecentProject(path));
    saveAnswer = folder.filePath("other.qtp");
    const auto afterHooks = [this] {
        QStringList hooks;
        for (const QString &call : app.takeCalls()) {
            if (call.contains(QLatin1String("SaveAsNew")))
                hooks.append(call);
        }
        return hooks;
    };
    app.takeCalls();

    // A database error while the copy is written reaches the user as a box
    // and still releases what the before-hook held back.
    app.commitAnswer = [](ZephonApp::CommitType) -> bool {
        throw Archive::archive_exception(Archive::archive_exception::kObjectNotPresent, 0, 0, 0);
    };
    app.saveProjectAsNew();
    app.commitAnswer = {};
    EXPECT_EQ(afterHooks(), QStringList({"beforeSaveAsNew", "afterSaveAsNew:0"}));
    EXPECT_EQ(app.projectPath(), path);

    app.saveProjectAsNew();
    EXPECT_EQ(afterHooks(), QStringList({"beforeSaveAsNew", "afterSaveAsNew:1"}));
    EXPECT_EQ(app.projectPath(), saveAnswer);
}

TEST_F(ProjectLifeCycleTest, AnUnreadableDatabaseFailsTheOpenAndKeepsTheOpenProject)
{
    const QString path = makeProjectFile("show.qtp");
    const QString other = makeProjectFile("other.qtp");
    ASSERT_TRUE(app.openRecentProject(other));
    ArchiveProject *open = app.project();
    const Archive::DatabaseId openId = open->databaseId();

    const struct
    {
        const char *name;
        std::function<void()> failure;
        QString informativeStart;
    } rows[] = {
        {"database error", [] { throw Archive::archive_exception(Archive::archive_exception::kFileOpenError); },
         Archive::errorText(Archive::archive_exception::kFileOpenError)},
        {"damaged stream", [] { throw std::runtime_error("Bad stream data"); }, "Bad stream data"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        boxes.clear();
        app.databaseFailure = row.failure;
        EXPECT_FALSE(app.openRecentProject(path));
        EXPECT_EQ(app.project(), open);
        EXPECT_EQ(Archive::currentDatabaseId(), openId);
        ASSERT_EQ(boxes.size(), 1);
        EXPECT_TRUE(boxes[0].startsWith("Failed to open the project")) << boxes[0].toStdString();
    }
}
