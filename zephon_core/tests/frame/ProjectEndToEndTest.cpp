// Whole project round trips through the frame: edits made by undo commands,
// saved, reopened, saved as new and archived; and files that cannot be opened,
// which must leave both the file and the open project as they were.

#include "FakeZephonApp.h"

#include "zephon_core/app/ArchiveCommand.h"
#include "zephon_core/app/MessageBoxMessageHandler.h"
#include "zephon_core/app/UndoController.h"
#include "zephon_core/archive/ArchiveException.h"
#include "zephon_core/archive/ArchiveFormat.h"
#include "zephon_core/archive/ArrayIterator.h"
#include "zephon_core/archive/DatabaseRegistry.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/ObjectPtr.h"
#include "zephon_core/io/FileArchive.h"
#include "zephon_core/util/RememberedFileDialogs.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtGui/QUndoStack>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QMessageBox>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

// Sets record `id` of array 1 to `value`, creating it when it does not exist.
class SetRecordCommand : public ArchiveCommand
{
public:
    SetRecordCommand(Archive::ObjectId id, qint32 value)
        : ArchiveCommand(QStringLiteral("Set record")), m_id(id), m_value(value)
    {
    }

protected:
    void doArchiveEdit() override
    {
        if (Archive::ObjectPtr<FakeFrameRecord> record = Archive::editObject<FakeFrameRecord>(m_id)) {
            m_created = false;
            m_oldValue = record->value();
            record->setValue(m_value);
            return;
        }
        m_created = true;
        Archive::ObjectId id = m_id;
        Archive::createObject(FakeFrameRecord::kArrayId, id, Archive::ObjectPtr<FakeFrameRecord>::make(m_value));
    }
    void undoArchiveEdit() override
    {
        if (m_created) {
            Archive::deleteObject(FakeFrameRecord::kArrayId, Archive::getObject(FakeFrameRecord::kArrayId, m_id));
            return;
        }
        Archive::editObject<FakeFrameRecord>(m_id)->setValue(m_oldValue);
    }

private:
    Archive::ObjectId m_id;
    qint32 m_value;
    qint32 m_oldValue = 0;
    bool m_created = false;
};

using Records = std::map<Archive::ObjectId, qint32>;

// The committed records of the open project, id to value.
Records openRecords()
{
    Records records;
    Archive::ArrayIterator<FakeFrameRecord> it = Archive::arrayIterator(FakeFrameRecord::kArrayId);
    while (it.next())
        records[it->objectId()] = it->value();
    return records;
}

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Expands the project file `source`, lets `change` alter the expanded folder
// and packs it again, as the fake project writes its container, into `target`.
bool repack(const QString &source, const QString &target, const std::function<bool(const QString &)> &change)
{
    QTemporaryDir scratch;
    QFile in(source);
    if (!scratch.isValid() || !in.open(QIODevice::ReadOnly))
        return false;
    FileArchive reader;
    if (!reader.open(FileArchive::kRead, &in, FileArchive::kGzipTar) || !reader.extractAll(scratch.path()) ||
        !reader.close())
        return false;
    if (!change(scratch.path()))
        return false;
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    FileArchive writer;
    if (!writer.open(FileArchive::kWrite, &out, FileArchive::kGzipTar))
        return false;
    const QFileInfoList entries =
        QDir(scratch.path()).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QFileInfo &entry : entries) {
        const bool added = entry.isDir() ? writer.addFolder(entry.filePath(), QString())
                                         : writer.add(entry.filePath(), entry.fileName());
        if (!added)
            return false;
    }
    return writer.close();
}

// Applies `change` to the bytes of every file below `folder` whose name starts
// with `prefix`; false when there is none.
bool changeFiles(const QString &folder, const QString &prefix, const std::function<void(QByteArray &)> &change)
{
    int changed = 0;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!it.fileName().startsWith(prefix))
            continue;
        QByteArray bytes = readBytes(path);
        change(bytes);
        if (!writeBytes(path, bytes))
            return false;
        ++changed;
    }
    return changed != 0;
}

class ProjectEndToEndTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        app.formatVersion = 0;
        app.backups = 0;
        app.copyArchives = true;
        FileDialogHooks hooks;
        hooks.saveDialog = [this](QWidget *, const QString &, const QString &, const QString &, QString *) {
            return saveAnswer;
        };
        setFileDialogHooks(hooks);
        MessageBoxMessageHandler::setBoxHook([this](QMessageBox &box) {
            boxes.append(box.windowTitle() + " | " + box.text() + " | " + box.informativeText());
        });
        ZephonApp::setQuestionHook([this](QMessageBox &box) -> QAbstractButton * {
            questions.append(box.windowTitle());
            for (QAbstractButton *button : box.buttons()) {
                if (box.standardButton(button) == answerButton)
                    return button;
            }
            return nullptr;
        });
        app.takeCalls();
    }
    void TearDown() override
    {
        if (app.isProjectOpen()) {
            app.setProjectModified(false);
            EXPECT_TRUE(app.closeProject());
        }
        UndoController::instance()->clear();
        app.copyArchives = false;
        app.commitAnswer = {};
        FakeFrameProject::s_failContentWrites = false;
        ZephonApp::setQuestionHook({});
        MessageBoxMessageHandler::setBoxHook({});
        setFileDialogHooks({});
    }

    // Closes the open project without saving and opens the file at `path`.
    bool reopen(const QString &path)
    {
        app.setProjectModified(false);
        EXPECT_TRUE(app.closeProject());
        UndoController::instance()->clear();
        return app.openRecentProject(path);
    }

    // A saved project file with records 1..3, closed again.
    QString makeProjectFile(const QString &name)
    {
        const QString path = folder.filePath(name);
        saveAnswer = path;
        EXPECT_TRUE(app.newProject());
        for (int id = 1; id <= 3; ++id)
            EXPECT_TRUE(UndoController::push<SetRecordCommand>(id, id * 100));
        EXPECT_TRUE(app.saveProject());
        EXPECT_TRUE(app.closeProject());
        UndoController::instance()->clear();
        return path;
    }

    FakeZephonApp &app = FakeZephonApp::fake();
    QTemporaryDir folder;
    QString saveAnswer;
    QStringList boxes;
    QStringList questions;
    QMessageBox::StandardButton answerButton = QMessageBox::NoButton;
};

} // namespace

TEST_F(ProjectEndToEndTest, EditsSurviveSaveReopenSaveAsNewAndArchive)
{
    const QString path = folder.filePath("show.qtp");
    saveAnswer = path;
    ASSERT_TRUE(app.newProject());

    // Three records, one renamed, the rename undone and redone, and a fourth
    // record created and undone again.
    QUndoStack *stack = UndoController::instance()->stack();
    ASSERT_TRUE(UndoController::push<SetRecordCommand>(1, 10));
    ASSERT_TRUE(UndoController::push<SetRecordCommand>(2, 20));
    ASSERT_TRUE(UndoController::push<SetRecordCommand>(7, 70));
    ASSERT_TRUE(UndoController::push<SetRecordCommand>(2, 21));
    stack->undo();
    EXPECT_EQ(openRecords(), (Records{{1, 10}, {2, 20}, {7, 70}}));
    stack->redo();
    ASSERT_TRUE(UndoController::push<SetRecordCommand>(4, 40));
    stack->undo();
    const Records edited{{1, 10}, {2, 21}, {7, 70}};
    ASSERT_EQ(openRecords(), edited);
    EXPECT_TRUE(app.project()->isModified());

    ASSERT_TRUE(app.saveProject());
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join("\n").toStdString();
    EXPECT_FALSE(app.project()->isModified());
    const QUuid uuid = app.project()->uuid();

    // Reopened: the same objects under the same ids, the same identity.
    ASSERT_TRUE(reopen(path));
    EXPECT_EQ(openRecords(), edited);
    EXPECT_EQ(app.project()->uuid(), uuid);
    EXPECT_FALSE(app.project()->isModified());

    // Saved as new: a new identity and file; the old file is not touched.
    const QByteArray original = readBytes(path);
    ASSERT_FALSE(original.isEmpty());
    const QString copyPath = folder.filePath("copy.qtp");
    saveAnswer = copyPath;
    app.setProjectModified(true);
    app.saveProjectAsNew();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join("\n").toStdString();
    EXPECT_EQ(app.projectPath(), copyPath);
    const QUuid copyUuid = app.project()->uuid();
    EXPECT_FALSE(copyUuid.isNull());
    EXPECT_NE(copyUuid, uuid);
    EXPECT_FALSE(app.project()->isModified());
    EXPECT_EQ(openRecords(), edited);
    EXPECT_EQ(readBytes(path), original);

    // The project goes on in the new file.
    ASSERT_TRUE(UndoController::push<SetRecordCommand>(9, 90));
    ASSERT_TRUE(app.saveProject());
    EXPECT_EQ(readBytes(path), original);
    Records later = edited;
    later[9] = 90;
    ASSERT_TRUE(reopen(copyPath));
    EXPECT_EQ(openRecords(), later);
    EXPECT_EQ(app.project()->uuid(), copyUuid);
    ASSERT_TRUE(reopen(path));
    EXPECT_EQ(openRecords(), edited);
    EXPECT_EQ(app.project()->uuid(), uuid);

    // Archived with unsaved changes: the copy holds them, the open project,
    // its file, path and modified state stay as they were.
    ASSERT_TRUE(UndoController::push<SetRecordCommand>(1, 11));
    Records unsaved = edited;
    unsaved[1] = 11;
    const Archive::DatabaseId openId = app.project()->databaseId();
    const QString archivePath = folder.filePath("show.archive.qtp");
    saveAnswer = archivePath;
    app.archiveProject();
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join("\n").toStdString();
    ASSERT_TRUE(QFileInfo::exists(archivePath));
    EXPECT_EQ(app.projectPath(), path);
    EXPECT_TRUE(app.project()->isModified());
    EXPECT_EQ(app.project()->uuid(), uuid);
    EXPECT_EQ(app.project()->databaseId(), openId);
    EXPECT_EQ(Archive::currentDatabaseId(), openId);
    EXPECT_EQ(openRecords(), unsaved);
    EXPECT_EQ(readBytes(path), original);
    // The open project still edits and undoes.
    UndoController::instance()->stack()->undo();
    EXPECT_EQ(openRecords(), edited);
    UndoController::instance()->stack()->redo();

    ASSERT_TRUE(reopen(archivePath));
    EXPECT_EQ(openRecords(), unsaved);
    EXPECT_NE(app.project()->uuid(), uuid);
    EXPECT_NE(app.project()->uuid(), copyUuid);
}

TEST_F(ProjectEndToEndTest, AFileThatCannotBeOpenedChangesNeitherTheFileNorTheOpenProject)
{
    const QString good = makeProjectFile("good.qtp");
    const QByteArray goodBytes = readBytes(good);
    ASSERT_FALSE(goodBytes.isEmpty());

    const QString truncated = folder.filePath("truncated.qtp");
    ASSERT_TRUE(writeBytes(truncated, goodBytes.left(goodBytes.size() / 2)));
    const QString empty = folder.filePath("empty.qtp");
    ASSERT_TRUE(writeBytes(empty, QByteArray()));
    // The body of the records array (after its 14-byte stream header) inverted.
    const QString damaged = folder.filePath("damaged.qtp");
    ASSERT_TRUE(repack(good, damaged, [](const QString &expanded) {
        return changeFiles(expanded, QStringLiteral("records"), [](QByteArray &bytes) {
            for (qsizetype i = 14; i < bytes.size(); ++i)
                bytes[i] = char(~bytes[i]);
        });
    }));
    // Only the second half of it inverted: the opening tags read, the counts
    // and ids that follow do not.
    const QString damagedTail = folder.filePath("damaged-tail.qtp");
    ASSERT_TRUE(repack(good, damagedTail, [](const QString &expanded) {
        return changeFiles(expanded, QStringLiteral("records"), [](QByteArray &bytes) {
            for (qsizetype i = bytes.size() / 2; i < bytes.size(); ++i)
                bytes[i] = char(~bytes[i]);
        });
    }));
    // Every stream file of the database claims the next format version.
    const QString newer = folder.filePath("newer.qtp");
    ASSERT_TRUE(repack(good, newer, [](const QString &expanded) {
        return changeFiles(expanded, QString(), [](QByteArray &bytes) {
            if (bytes.size() < 10 || !bytes.startsWith(QByteArray::fromHex("5C5CFF335C5C33FF")))
                return;
            const quint16 version = Archive::kCurrentFormatVersion + 1;
            bytes[8] = char(version >> 8);
            bytes[9] = char(version & 0xFF);
        });
    }));

    // The open project, with an unsaved edit the user chooses not to save.
    const QString other = makeProjectFile("other.qtp");
    ASSERT_TRUE(app.openRecentProject(other));
    ASSERT_TRUE(UndoController::push<SetRecordCommand>(2, 222));
    ArchiveProject *open = app.project();
    const Archive::DatabaseId openId = open->databaseId();
    const QUuid openUuid = open->uuid();
    const Records openState = openRecords();
    answerButton = QMessageBox::Discard;

    const struct
    {
        const char *name;
        QString path;
        QString boxStart;
    } rows[] = {
        {"truncated file", truncated, "Open project | Failed to open the project"},
        {"empty file", empty, "Open project | Failed to open the project"},
        {"damaged array file", damaged, "Open project | Failed to open the project"},
        {"damaged end of an array file", damagedTail, "Open project | Failed to open the project"},
        {"newer format version", newer,
         "Cannot open the project | The project " + newer + " was saved in a newer version of " +
             QCoreApplication::applicationName() + ". | You must use version 2.16.5 or later to open it."},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        boxes.clear();
        questions.clear();
        const QByteArray before = readBytes(row.path);
        EXPECT_FALSE(app.openRecentProject(row.path));
        EXPECT_EQ(questions, QStringList{"Project is modified"});
        ASSERT_EQ(boxes.size(), 1) << boxes.join("\n").toStdString();
        EXPECT_TRUE(boxes[0].startsWith(row.boxStart)) << boxes[0].toStdString();
        EXPECT_EQ(readBytes(row.path), before);

        ASSERT_EQ(app.project(), open);
        EXPECT_EQ(app.projectPath(), other);
        EXPECT_EQ(open->databaseId(), openId);
        EXPECT_EQ(open->uuid(), openUuid);
        EXPECT_TRUE(open->isModified());
        EXPECT_EQ(Archive::currentDatabaseId(), openId);
        EXPECT_EQ(openRecords(), openState);
    }

    // The open project still works: its edit is undone and it saves.
    UndoController::instance()->stack()->undo();
    EXPECT_EQ(openRecords(), (Records{{1, 100}, {2, 200}, {3, 300}}));
    EXPECT_TRUE(app.saveProject());
}

TEST_F(ProjectEndToEndTest, AFailedSaveAsNewOrArchiveLeavesTheOpenProjectSavingToItsOwnFile)
{
    const QString path = makeProjectFile("show.qtp");
    const auto refuse = [](ZephonApp::CommitType) { return false; };
    const auto throwError = [](ZephonApp::CommitType) -> bool {
        throw Archive::archive_exception(Archive::archive_exception::kFileOpenError);
    };
    const struct
    {
        const char *name;
        bool asArchive;
        std::function<bool(ZephonApp::CommitType)> commit;
        bool failWrite;
    } rows[] = {
        {"save as new, commit refused", false, refuse, false},
        {"save as new, commit throws", false, throwError, false},
        {"save as new, container write fails", false, {}, true},
        {"archive, commit refused", true, refuse, false},
        {"archive, commit throws", true, throwError, false},
        {"archive, container write fails", true, {}, true},
    };
    int value = 1000;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(reopen(path));
        const QUuid uuid = app.project()->uuid();
        const Archive::DatabaseId openId = app.project()->databaseId();
        const QString folderPath = app.workingFolderPath();
        ASSERT_TRUE(UndoController::push<SetRecordCommand>(2, ++value));
        const Records before = openRecords();

        const QString target = folder.filePath(row.asArchive ? "failed.archive.qtp" : "failed.qtp");
        saveAnswer = target;
        app.commitAnswer = row.commit;
        FakeFrameProject::s_failContentWrites = row.failWrite;
        if (row.asArchive)
            app.archiveProject();
        else
            app.saveProjectAsNew();
        app.commitAnswer = {};
        FakeFrameProject::s_failContentWrites = false;

        EXPECT_FALSE(QFileInfo::exists(target));
        EXPECT_EQ(app.projectPath(), path);
        EXPECT_EQ(app.project()->uuid(), uuid);
        EXPECT_EQ(app.project()->databaseId(), openId);
        EXPECT_EQ(app.workingFolderPath(), folderPath);
        EXPECT_EQ(Archive::currentDatabaseId(), openId);
        EXPECT_TRUE(app.project()->isModified());
        EXPECT_EQ(openRecords(), before);

        // Later edits still reach the project's own file.
        ASSERT_TRUE(UndoController::push<SetRecordCommand>(3, ++value));
        Records saved = openRecords();
        boxes.clear();
        ASSERT_TRUE(app.saveProject());
        EXPECT_TRUE(boxes.isEmpty()) << boxes.join("\n").toStdString();
        ASSERT_TRUE(reopen(path));
        EXPECT_EQ(openRecords(), saved);
        EXPECT_EQ(app.project()->uuid(), uuid);
    }
}
