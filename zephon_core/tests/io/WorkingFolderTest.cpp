#include "zephon_core/io/WorkingFolder.h"

#include "IoTestSupport.h"
#include "zephon_core/io/FileArchive.h"
#include "zephon_core/io/FileUtils.h"
#include "zephon_core/util/ProgressHandler.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSaveFile>
#include <QtCore/QScopeGuard>
#include <QtCore/QSysInfo>
#include <QtCore/QTemporaryDir>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include <unistd.h>

// Readable failure output for the Qt strings and lists compared below.
static void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}

using IoTest::readFile;
using IoTest::treeOf;
using IoTest::writeFile;

namespace {

// The stand-in header of these tests: "QTST" and the project UUID in RFC 4122
// byte order. The real project header is the project classes' own.
const QByteArray kMagic("QTST");
constexpr qint64 kHeaderSize = 4 + 16;

const QUuid kUuid(QStringLiteral("{6f1c2a9e-3b4d-4e5f-8a7b-0c1d2e3f4a5b}"));

QByteArray headerBytes(const QUuid &uuid)
{
    return kMagic + uuid.toRfc4122();
}

using Members = std::vector<std::pair<QString, QByteArray>>;

// A project file: the test header, then a gzip-tar container of `members`.
QByteArray projectBytes(const QUuid &uuid, const Members &members)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    buffer.write(headerBytes(uuid));
    FileArchive writer;
    EXPECT_TRUE(writer.open(FileArchive::kWrite, &buffer, FileArchive::kGzipTar));
    for (const auto &[name, bytes] : members)
        EXPECT_TRUE(writer.addData(bytes, name)) << name.toStdString();
    EXPECT_TRUE(writer.close());
    return buffer.data();
}

// A project class double: answers the hooks from its public fields and counts
// the questions it is asked.
class FakeProject final : public WorkingFolder
{
public:
    explicit FakeProject(QString base, bool keepFolder = false, int maxFolders = kProjectMaxFolders)
        : WorkingFolder(keepFolder, maxFolders)
        , base(std::move(base))
    {
    }

    QUuid uuid() const override { return projectUuid; }
    QString baseFolder() const override { return base; }

    QUuid projectUuid = kUuid;
    QString base;
    bool breakLockAnswer = false;
    int breakLockAsked = 0;
    int prepareResult = 0;
    QString prepareError;
    int prepareCalls = 0;
    std::map<QString, QDateTime> lastUsedByName;  // a folder not listed has a null time
    // Replaces the container writer when set; gets the double to set its error.
    std::function<bool(FakeProject &, QIODevice *)> contents;
    std::function<bool(QIODevice *)> header;

    void failWith(const QString &text) { setErrorText(text); }

protected:
    QDateTime folderLastUsed(const QString &folderPath) const override
    {
        const auto found = lastUsedByName.find(QFileInfo(folderPath).fileName());
        return found == lastUsedByName.end() ? QDateTime() : found->second;
    }

    int prepareExistingFolder(const QString &, QString &errorText) override
    {
        ++prepareCalls;
        if (prepareResult != 0)
            errorText = prepareError;
        return prepareResult;
    }

    bool confirmBreakLock() override
    {
        ++breakLockAsked;
        return breakLockAnswer;
    }

    bool writeHeader(QIODevice *device) override
    {
        if (header)
            return header(device);
        return device->write(headerBytes(projectUuid)) == kHeaderSize;
    }

    int readHeader(QIODevice *device, QString &errorText) override
    {
        const QByteArray bytes = device->read(kHeaderSize);
        if (bytes.size() != kHeaderSize || !bytes.startsWith(kMagic)) {
            errorText = QStringLiteral("Not a test project");
            return -1;
        }
        projectUuid = QUuid::fromRfc4122(bytes.mid(4));
        return 0;
    }

    // The folder's entries without the lock, as a gzip tar.
    bool writeContents(QIODevice *device, quint64 *counter, ProgressHandler *) override
    {
        if (contents)
            return contents(*this, device);
        FileArchive writer;
        if (!writer.open(FileArchive::kWrite, device, FileArchive::kGzipTar))
            return false;
        const QDir folder(folderPath());
        const QStringList names = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        for (const QString &name : names) {
            if (name != QLatin1String(kLockFileName) && !writer.add(folder.filePath(name), name))
                return false;
        }
        const bool closed = writer.close();
        *counter = writer.estimatedSize();
        return closed;
    }
};

// Writes a lock file as another process would have left it.
void writeForeignLock(const QString &folder, qint64 pid, const QByteArray &host)
{
    ASSERT_TRUE(writeFile(folder + "/.lock", QByteArray::number(pid) + "\nother-app\n" + host + "\n"));
}

class WorkingFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_temp.isValid());
        m_base = path("base/");
    }
    QString path(const QString &relative) const { return m_temp.filePath(relative); }

    // A project file on disk with the given container members.
    QString projectFile(const QString &relative, const Members &members, const QUuid &uuid = kUuid)
    {
        const QString file = path(relative);
        EXPECT_TRUE(writeFile(file, projectBytes(uuid, members)));
        return file;
    }

    // Where the working folder of `projectPath` lies in the test base folder.
    QString folderFor(const QString &projectPath, const QUuid &uuid = kUuid) const
    {
        return WorkingFolder::canonicalPath(m_base) + "/" + WorkingFolder::folderName(projectPath, uuid);
    }

    QTemporaryDir m_temp;
    QString m_base;
};

} // namespace

TEST(WorkingFolderName, BracedUuidAndMd5OfTheResolvedPath)
{
    // The root folder below does not exist, so no link can change the path;
    // the digests are those of `printf %s PATH | md5sum`.
    const QString braced = QStringLiteral("{6f1c2a9e-3b4d-4e5f-8a7b-0c1d2e3f4a5b}");
    const QString demo = braced + "-6dc81df5c5d95535aab3e981eae627cd";  // "/quelby-no-such-root/Shows/Demo.qeva"
    const struct { const char *name; QString path; QString folder; } rows[] = {
        {"never saved: the UUID alone", QString(), braced},
        {"saved", QStringLiteral("/quelby-no-such-root/Shows/Demo.qeva"), demo},
        {"backslashes read as slashes", QStringLiteral("\\quelby-no-such-root\\Shows\\Demo.qeva"), demo},
        {"other letter case is another file", QStringLiteral("/quelby-no-such-root/Shows/demo.qeva"),
         braced + "-a65f53822482f090da2ab90edebd5088"},
        {"hostile: dot and dot-dot parts", QStringLiteral("/quelby-no-such-root/Other/../Shows/./Demo.qeva"), demo},
        {"hostile: dot-dot above the root", QStringLiteral("/../quelby-no-such-root//Shows/Demo.qeva"), demo},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(WorkingFolder::folderName(row.path, kUuid), row.folder);
    }
}

TEST_F(WorkingFolderTest, EverySpellingOfOneProjectPathNamesOneFolder)
{
    ASSERT_TRUE(writeFile(path("shows/real/Demo.qeva"), "x"));
    ASSERT_TRUE(QFile::link(path("shows/real"), path("link")));
    ASSERT_TRUE(QFile::link(path("shows/real/Demo.qeva"), path("alias.qeva")));
    const QString previous = QDir::currentPath();
    const auto restore = qScopeGuard([&] { QDir::setCurrent(previous); });
    ASSERT_TRUE(QDir::setCurrent(path("shows")));

    const struct { const char *name; QString path; QString same; } rows[] = {
        {"through a linked folder", path("link/Demo.qeva"), path("shows/real/Demo.qeva")},
        {"a linked file", path("alias.qeva"), path("shows/real/Demo.qeva")},
        {"dot-dot inside the real path", path("shows/real/../real/Demo.qeva"), path("shows/real/Demo.qeva")},
        // The kernel takes ".." after a link from the link's target, not lexically.
        {"hostile: dot-dot after a link", path("link/../real/Demo.qeva"), path("shows/real/Demo.qeva")},
        {"relative to the current folder", QStringLiteral("real/Demo.qeva"), path("shows/real/Demo.qeva")},
        {"a file not yet saved, through a link", path("link/New.qeva"), path("shows/real/New.qeva")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(WorkingFolder::folderName(row.path, kUuid), WorkingFolder::folderName(row.same, kUuid));
        EXPECT_EQ(WorkingFolder::canonicalPath(row.path),
                  QFileInfo(path("shows/real")).canonicalFilePath() + "/" + QFileInfo(row.same).fileName());
    }
}

TEST_F(WorkingFolderTest, OpenExpandsTheContainerIntoALockedFolder)
{
    const QString file = projectFile("Demo.qeva", {{"archive.qeva/.tansel_project", "db"}, {"resources/a.bin", "abc"}});
    const QString folder = folderFor(file);
    ProgressHandler progress([](quint64, quint64, void *) {});
    {
        FakeProject project(m_base);
        project.projectUuid = QUuid();  // the header decides
        ASSERT_EQ(project.open(file, &progress), WorkingFolder::kOpenSucceeded) << project.errorText().toStdString();
        EXPECT_EQ(project.uuid(), kUuid);
        EXPECT_EQ(project.folderPath(), folder);
        EXPECT_EQ(project.projectPath(), file);
        EXPECT_EQ(project.errorText(), QString());
        EXPECT_EQ(project.archiveError(), 0);
        EXPECT_EQ(treeOf(folder), QStringList({".lock", "archive.qeva/", "archive.qeva/.tansel_project",
                                               "resources/", "resources/a.bin"}));
        EXPECT_EQ(readFile(folder + "/resources/a.bin"), "abc");
        EXPECT_TRUE(progress.ranges.empty());
        EXPECT_EQ(project.prepareCalls, 0);
    }
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST_F(WorkingFolderTest, ASecondInstanceSeesTheLockAndAsksToBreakIt)
{
    ASSERT_TRUE(QFile::link(m_temp.path(), path("same")));
    const QString file = projectFile("Demo.qeva", {{"show.txt", "first"}});
    const QString otherSpelling = path("same/./Demo.qeva");
    const QString folder = folderFor(file);

    auto holder = std::make_unique<FakeProject>(m_base, true);
    ASSERT_EQ(holder->open(file, nullptr), WorkingFolder::kOpenSucceeded);
    const QByteArray lockBytes = readFile(folder + "/.lock");

    const struct { const char *name; bool answer; int result; QString text; } rows[] = {
        {"declined: nothing changes", false, WorkingFolder::kOpenLockNotBroken, QString()},
        {"confirmed: a live owner's lock stays", true, WorkingFolder::kOpenFailed,
         QStringLiteral("The lock couldn't be broken.")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        FakeProject second(m_base);
        second.breakLockAnswer = row.answer;
        EXPECT_EQ(second.open(otherSpelling, nullptr), row.result);
        EXPECT_EQ(second.breakLockAsked, 1);
        EXPECT_EQ(second.errorText(), row.text);
        EXPECT_EQ(second.prepareCalls, 0);
        EXPECT_EQ(second.folderPath(), QString());
        EXPECT_EQ(readFile(folder + "/.lock"), lockBytes);
    }
    EXPECT_EQ(treeOf(m_base), QStringList({QFileInfo(folder).fileName() + "/",
                                           QFileInfo(folder).fileName() + "/.lock",
                                           QFileInfo(folder).fileName() + "/show.txt"}));

    // Kept and unlocked, the folder is taken over without a question and the
    // container is expanded over what it holds.
    ASSERT_TRUE(writeFile(folder + "/left-over.txt", "old"));
    ASSERT_TRUE(writeFile(folder + "/show.txt", "edited"));
    holder.reset();
    EXPECT_FALSE(QFileInfo::exists(folder + "/.lock"));
    FakeProject reopened(m_base);
    EXPECT_EQ(reopened.open(otherSpelling, nullptr), WorkingFolder::kOpenSucceeded);
    EXPECT_EQ(reopened.breakLockAsked, 0);
    EXPECT_EQ(reopened.prepareCalls, 1);
    EXPECT_EQ(reopened.folderPath(), folder);
    EXPECT_EQ(readFile(folder + "/show.txt"), "first");
    EXPECT_EQ(readFile(folder + "/left-over.txt"), "old");
}

TEST_F(WorkingFolderTest, ALockLeftByAnotherProcessIsBrokenOnlyWhenConfirmedOrDead)
{
    const QString file = projectFile("Demo.qeva", {{"show.txt", "show"}});
    const QString folder = folderFor(file);
    const QByteArray host = QSysInfo::machineHostName().toUtf8();

    const struct { const char *name; qint64 pid; QByteArray host; bool answer; int result; int asked; } rows[] = {
        {"other host, declined", 4242, "other-host", false, WorkingFolder::kOpenLockNotBroken, 1},
        {"other host, confirmed", 4242, "other-host", true, WorkingFolder::kOpenSucceeded, 1},
        {"dead process on this host: stale, no question", 999999, host, false, WorkingFolder::kOpenSucceeded, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(QDir().mkpath(folder));
        writeForeignLock(folder, row.pid, row.host);
        const QByteArray foreign = readFile(folder + "/.lock");
        {
            FakeProject project(m_base);
            project.breakLockAnswer = row.answer;
            EXPECT_EQ(project.open(file, nullptr), row.result) << project.errorText().toStdString();
            EXPECT_EQ(project.breakLockAsked, row.asked);
            if (row.result == WorkingFolder::kOpenSucceeded) {
                EXPECT_TRUE(readFile(folder + "/.lock").startsWith(QByteArray::number(getpid()) + "\n"));
                EXPECT_EQ(readFile(folder + "/show.txt"), "show");
            } else {
                EXPECT_EQ(readFile(folder + "/.lock"), foreign);
            }
        }
        ASSERT_TRUE(QDir(folder).removeRecursively());
    }
}

TEST_F(WorkingFolderTest, OpenFailuresNameTheirReason)
{
    const QString good = projectFile("Demo.qeva", {{"show.txt", "show"}});
    ASSERT_TRUE(writeFile(path("bad.qeva"), "NOPE and some more bytes"));
    ASSERT_TRUE(writeFile(path("base-is-a-file"), "x"));

    const struct { const char *name; QString base; QString file; int prepare; int result; QString text; bool folderLeft; } rows[] = {
        {"no base folder", QString(), good, 0, WorkingFolder::kOpenFailed, QString(), false},
        {"missing file", m_base, path("none.qeva"), 0, WorkingFolder::kOpenFailed, "File doesn't exist", false},
        {"a folder is no project file", m_base, m_temp.path(), 0, WorkingFolder::kOpenFailed,
         "Error 21 (Is a directory)", false},
        {"header refused", m_base, path("bad.qeva"), 0, WorkingFolder::kOpenFailed, "Not a test project", false},
        {"base folder cannot be made", path("base-is-a-file"), good, 0, WorkingFolder::kOpenFailed,
         "Unable to create working folder - error 20 (Not a directory)", false},
        {"existing folder refused by the project", m_base, good, 3, 3, "Failed to remove old cached data", true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(QDir(m_base).removeRecursively());
        if (row.folderLeft) {
            ASSERT_TRUE(QDir().mkpath(folderFor(row.file)));
        }
        FakeProject project(row.base);
        project.prepareResult = row.prepare;
        project.prepareError = row.text;
        EXPECT_EQ(project.open(row.file, nullptr), row.result);
        EXPECT_EQ(project.errorText(), row.text);
        EXPECT_EQ(project.folderPath(), QString());
        EXPECT_EQ(treeOf(m_base), row.folderLeft ? QStringList({QFileInfo(folderFor(row.file)).fileName() + "/"})
                                                 : QStringList());
    }

    FakeProject noBase{QString()};
    EXPECT_FALSE(noBase.create(kUuid, QString(), nullptr));
    EXPECT_EQ(noBase.errorText(), QString());
}

TEST_F(WorkingFolderTest, HostileContainersAndFoldersWriteNothingOutside)
{
    ASSERT_TRUE(QDir().mkpath(path("outside")));
    const QString climbing = projectFile("climb.qeva", {{"ok.txt", "ok"}, {"../x", "evil"}});
    const QString planted = projectFile("planted.qeva", {{"evil.txt", "evil"}});

    const struct { const char *name; QString file; int archiveError; QString text; QStringList tree; } rows[] = {
        // What was extracted before the bad member stays inside the folder.
        {"hostile: member climbs out of the folder", climbing, FileArchive::kErrorFileAccess,
         QStringLiteral("The file is damaged: its contents could not be unpacked (error %1)")
             .arg(FileArchive::kErrorFileAccess),
         {"ok.txt"}},
        {"hostile: the folder is a planted link", planted, 0,
         "Unable to create working folder - error 20 (Not a directory)", {}},
    };
    ASSERT_TRUE(QDir().mkpath(m_base));
    ASSERT_TRUE(QFile::link(path("outside"), folderFor(planted)));
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QString folder = folderFor(row.file);
        {
            FakeProject project(m_base, true);
            EXPECT_EQ(project.open(row.file, nullptr), WorkingFolder::kOpenFailed);
            EXPECT_EQ(project.archiveError(), row.archiveError);
            EXPECT_EQ(project.errorText(), row.text);
            EXPECT_EQ(treeOf(folder), row.tree);
        }
        EXPECT_FALSE(QFileInfo::exists(m_base + "x"));
        EXPECT_FALSE(QFileInfo::exists(path("x")));
        EXPECT_EQ(treeOf(path("outside")), QStringList());
    }
}

TEST_F(WorkingFolderTest, PruningKeepsTheFiveNewestUnlockedFoldersBesideTheNewOne)
{
    // A folder in use by a live instance: not counted, not deleted, however old.
    const QString inUseFile = projectFile("InUse.qeva", {{"a.txt", "a"}});
    FakeProject inUse(m_base, true);
    ASSERT_EQ(inUse.open(inUseFile, nullptr), WorkingFolder::kOpenSucceeded);
    const QString inUseName = QFileInfo(inUse.folderPath()).fileName();

    const QDateTime day(QDate(2024, 3, 1), QTime(12, 0));
    std::map<QString, QDateTime> lastUsed;
    for (int i = 0; i < 7; ++i) {
        const QString name = QStringLiteral("old-%1").arg(i);
        ASSERT_TRUE(QDir().mkpath(m_base + name));
        lastUsed[name] = day.addDays(i);
    }
    for (const char *name : {"never-used-a", "never-used-b"})
        ASSERT_TRUE(QDir().mkpath(m_base + name));
    // A dead owner's lock does not protect its folder; give it the newest time
    // so that it survives, without its lock.
    ASSERT_TRUE(QDir().mkpath(m_base + "dead-owner"));
    writeForeignLock(m_base + "dead-owner", 999999, QSysInfo::machineHostName().toUtf8());
    lastUsed["dead-owner"] = day.addDays(30);
    // Links in the base folder are not followed or removed.
    ASSERT_TRUE(writeFile(path("outside/keep.txt"), "keep"));
    ASSERT_TRUE(QFile::link(path("outside"), m_base + "link"));

    const QUuid fresh = QUuid::createUuid();
    FakeProject project(m_base);
    project.lastUsedByName = lastUsed;
    project.lastUsedByName[inUseName] = day.addYears(-10);
    ASSERT_TRUE(project.create(fresh, QString(), nullptr)) << project.errorText().toStdString();

    const QString freshName = fresh.toString(QUuid::WithBraces);
    QStringList expected{"dead-owner", "link", "old-3", "old-4", "old-5", "old-6", inUseName, freshName};
    expected.sort();
    EXPECT_EQ(QDir(m_base).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System,
                                     QDir::Name),
              expected);
    EXPECT_FALSE(QFileInfo::exists(m_base + "dead-owner/.lock"));
    EXPECT_TRUE(QFileInfo::exists(m_base + inUseName + "/.lock"));
    EXPECT_EQ(treeOf(path("outside")), QStringList({"keep.txt"}));
    EXPECT_EQ(treeOf(m_base + freshName), QStringList({".lock"}));
    EXPECT_EQ(project.folderPath(), WorkingFolder::canonicalPath(m_base) + "/" + freshName);
}

TEST_F(WorkingFolderTest, ACountOfOneOrLessPrunesEveryUnlockedFolder)
{
    for (const int maxFolders : {1, 0, -3}) {
        SCOPED_TRACE(maxFolders);
        ASSERT_TRUE(QDir(m_base).removeRecursively());
        for (const char *name : {"a", "b"})
            ASSERT_TRUE(QDir().mkpath(m_base + name));
        FakeProject project(m_base, false, maxFolders);
        project.lastUsedByName = {{"a", QDateTime::currentDateTime()}, {"b", QDateTime::currentDateTime()}};
        ASSERT_TRUE(project.create(kUuid, QString(), nullptr));
        EXPECT_EQ(QDir(m_base).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                  QStringList({kUuid.toString(QUuid::WithBraces)}));
    }
}

TEST_F(WorkingFolderTest, ANewProjectSavedUnderAPathMovesItsFolderAtClose)
{
    const QString file = path("shows/New.qeva");
    ASSERT_TRUE(QDir().mkpath(path("shows")));
    const QString unsavedFolder = WorkingFolder::canonicalPath(m_base) + "/" + kUuid.toString(QUuid::WithBraces);
    {
        FakeProject project(m_base);
        ASSERT_TRUE(project.create(kUuid, QString(), nullptr));
        EXPECT_EQ(project.folderPath(), unsavedFolder);
        EXPECT_EQ(project.projectPath(), QString());
        ASSERT_TRUE(writeFile(unsavedFolder + "/db/data.bin", "data"));

        ASSERT_TRUE(project.save(file, nullptr)) << project.errorText().toStdString();
        project.setProjectPath(file);
        EXPECT_EQ(project.projectPath(), file);
    }
    EXPECT_FALSE(QFileInfo::exists(unsavedFolder));
    const QString moved = folderFor(file);
    EXPECT_EQ(treeOf(moved), QStringList({"db/", "db/data.bin"}));

    // The saved file is the header and the container, and opening it finds the
    // moved folder.
    QFile saved(file);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.read(kHeaderSize), headerBytes(kUuid));
    ASSERT_TRUE(writeFile(moved + "/db/data.bin", "stale"));
    FakeProject reopened(m_base, true);
    EXPECT_EQ(reopened.open(file, nullptr), WorkingFolder::kOpenSucceeded);
    EXPECT_EQ(reopened.folderPath(), moved);
    EXPECT_EQ(reopened.prepareCalls, 1);
    EXPECT_EQ(readFile(moved + "/db/data.bin"), "data");
}

TEST_F(WorkingFolderTest, DestructionKeepsOrDeletesTheFolder)
{
    const QString file = projectFile("Demo.qeva", {{"show.txt", "show"}});
    const struct { const char *name; bool keep; QString savedAs; bool folderLeft; } rows[] = {
        {"kept: only the lock goes", true, QString(), true},
        {"not kept: deleted", false, QString(), false},
        {"saved again under the same path: no move pending, deleted", false, file, false},
        {"a new spelling of the same path: the folder has its name already, kept", false,
         path("./Demo.qeva"), true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(QDir(m_base).removeRecursively());
        const QString folder = folderFor(file);
        {
            FakeProject project(m_base, row.keep);
            ASSERT_EQ(project.open(file, nullptr), WorkingFolder::kOpenSucceeded);
            if (!row.savedAs.isEmpty())
                project.setProjectPath(row.savedAs);
        }
        EXPECT_EQ(treeOf(m_base),
                  row.folderLeft ? QStringList({QFileInfo(folder).fileName() + "/",
                                                QFileInfo(folder).fileName() + "/show.txt"})
                                 : QStringList());
    }
}

TEST_F(WorkingFolderTest, AFailedSaveLeavesThePreviousFileByteForByte)
{
    const QString target = path("shows/Demo.qeva");
    const QByteArray previous = projectBytes(kUuid, {{"show.txt", "previous"}});
    ASSERT_TRUE(writeFile(target, previous));
    const QString writeErrorText = FileUtils::errorText(QFileDevice::WriteError);

    using Hook = std::function<bool(FakeProject &, QIODevice *)>;
    const Hook halfWay = [](FakeProject &p, QIODevice *device) {
        device->write(QByteArray(100000, 'n'));
        p.failWith(QStringLiteral("disk said no"));
        return false;
    };
    // The device fails after the hook wrote part of the file; the hook itself
    // reports success.
    const Hook deviceFails = [](FakeProject &, QIODevice *device) {
        device->write(QByteArray(100000, 'n'));
        static_cast<QSaveFile *>(device)->cancelWriting();
        return true;
    };
    const struct { const char *name; QString target; bool headerOk; Hook contents; QString text; } rows[] = {
        {"contents hook fails half-way", target, true, halfWay, QStringLiteral("disk said no")},
        {"header hook fails", target, false, {}, QString()},
        {"the device fails though the hook succeeds", target, true, deviceFails, writeErrorText},
        {"the folder of the target does not exist", path("none/Demo.qeva"), true, {},
         QStringLiteral("Error 2 (No such file or directory)")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        FakeProject project(m_base);
        ASSERT_TRUE(project.create(kUuid, QString(), nullptr));
        ASSERT_TRUE(writeFile(project.folderPath() + "/show.txt", "new"));
        project.header = [&](QIODevice *device) { return row.headerOk && device->write(headerBytes(kUuid)) == kHeaderSize; };
        project.contents = row.contents;

        EXPECT_FALSE(project.save(row.target, nullptr));
        EXPECT_EQ(project.errorText(), row.text);
        EXPECT_EQ(readFile(target), previous);
        EXPECT_EQ(QDir(path("shows")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList({"Demo.qeva"}));
        EXPECT_FALSE(QFileInfo::exists(path("none")));
    }

    // A save that completes replaces the file whole.
    FakeProject project(m_base);
    ASSERT_TRUE(project.create(kUuid, QString(), nullptr));
    ASSERT_TRUE(writeFile(project.folderPath() + "/show.txt", "new"));
    ASSERT_TRUE(project.save(target, nullptr)) << project.errorText().toStdString();
    EXPECT_EQ(QDir(path("shows")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({"Demo.qeva"}));
    FakeProject reader(path("reader-base/"));
    ASSERT_EQ(reader.open(target, nullptr), WorkingFolder::kOpenSucceeded);
    EXPECT_EQ(readFile(reader.folderPath() + "/show.txt"), "new");
}

TEST_F(WorkingFolderTest, ARenameThatFailsAtCommitIsReportedAsSuch)
{
    const QString target = path("Demo.qeva");
    ASSERT_TRUE(writeFile(target, "previous"));
    FakeProject project(m_base);
    ASSERT_TRUE(project.create(kUuid, QString(), nullptr));
    // Something puts a non-empty folder where the file was while it is written.
    project.contents = [&](FakeProject &, QIODevice *device) {
        return QFile::remove(target) && writeFile(target + "/inside.txt", "x") && device->write("data") == 4;
    };
    EXPECT_FALSE(project.save(target, nullptr));
    EXPECT_EQ(project.errorText(), QStringLiteral("Failed to save file. If it already exists, it might not be writable."));
    EXPECT_EQ(treeOf(target), QStringList({"inside.txt"}));
}

TEST(WorkingFolderBase, TheApplicationBaseFolderIsInTheLocalDataFolder)
{
    const QString base = WorkingFolder::localDataBaseFolder();
    EXPECT_TRUE(base.startsWith(qEnvironmentVariable("XDG_DATA_HOME") + "/")) << base.toStdString();
    EXPECT_TRUE(base.endsWith(QStringLiteral("/projects/"))) << base.toStdString();

    FakeProject project(base);
    ASSERT_TRUE(project.create(kUuid, QString(), nullptr));
    EXPECT_EQ(project.folderPath(), WorkingFolder::canonicalPath(base) + "/" + kUuid.toString(QUuid::WithBraces));
    EXPECT_TRUE(QFileInfo::exists(project.folderPath() + "/.lock"));
}

// A container cut short in transit is refused with a reason the user can
// read, and the file itself is left as it was.
TEST_F(WorkingFolderTest, DamagedContainerNamesItsReason)
{
    const QByteArray whole = projectBytes(kUuid, {{"show.txt", QByteArray(4096, 'x')}});
    const QString cut = path("cut.qeva");
    ASSERT_TRUE(writeFile(cut, whole.left(whole.size() / 2)));

    FakeProject project(m_base);
    EXPECT_EQ(project.open(cut, nullptr), WorkingFolder::kOpenFailed);
    EXPECT_TRUE(project.errorText().startsWith("The file is damaged")) << project.errorText().toStdString();
    EXPECT_NE(project.archiveError(), 0);
    EXPECT_EQ(readFile(cut), whole.left(whole.size() / 2));
}
