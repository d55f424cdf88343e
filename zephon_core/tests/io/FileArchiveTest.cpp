#include "zephon_core/io/FileArchive.h"

#include "IoTestSupport.h"
#include "zephon_core/util/ProgressHandler.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>

#include <cerrno>
#include <clocale>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

using IoTest::readFile;
using IoTest::treeOf;
using IoTest::writeFile;

namespace {

using Fill = std::function<void(FileArchive &)>;

// A small tree with a hidden file, an empty folder, a non-ASCII name and a file
// of several copy chunks.
void makeSourceTree(const QString &root)
{
    QByteArray big(20000, '\0');
    for (int i = 0; i < big.size(); ++i)
        big[i] = char(i * 7 + i / 251);
    ASSERT_TRUE(writeFile(root + "/show/a.txt", "alpha"));
    ASSERT_TRUE(writeFile(root + "/show/.hidden", "secret"));
    ASSERT_TRUE(writeFile(root + "/show/sub/big.bin", big));
    ASSERT_TRUE(writeFile(root + QStringLiteral("/show/sub/Bühne.txt"), "stage"));
    ASSERT_TRUE(QDir().mkpath(root + "/show/empty"));
}

// Writes an archive into memory; every add must succeed.
QByteArray archiveBytes(int format, int compression, const Fill &fill)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    FileArchive archive;
    EXPECT_TRUE(archive.open(FileArchive::kWrite, &buffer, format, compression));
    fill(archive);
    EXPECT_TRUE(archive.close()) << FileArchive::lastError();
    return buffer.data();
}

bool extractBytes(const QByteArray &bytes, int format, const QString &destination)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    FileArchive archive;
    return archive.open(FileArchive::kRead, &buffer, format) && archive.extractAll(destination)
        && archive.close();
}

class FileArchiveTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_temp.isValid());
        makeSourceTree(path("src"));
    }
    QString path(const QString &relative) const { return m_temp.filePath(relative); }

    // A gzip-filtered tar file on disk, for the static readers.
    QString gzipTarFile(const QString &name, const Fill &fill)
    {
        const QString file = path(name);
        EXPECT_TRUE(writeFile(file, archiveBytes(FileArchive::kGzipTar, 0, fill)));
        return file;
    }

    // A gzip-filtered GNU tar made by python3's tarfile from `members`, each an
    // object with "name" and "type" (file, dir, symlink, hardlink, chardev,
    // fifo, huge), "data" for files and "target" for links. A "huge" member
    // declares 1 PiB and ends the archive after 1 KiB of its data.
    QString pythonTar(const QString &name, const QJsonArray &members)
    {
        static const char *const script = R"(
import gzip, io, json, sys, tarfile
buf = io.BytesIO()
t = tarfile.open(fileobj=buf, mode='w', format=tarfile.GNU_FORMAT)
cut = False
for m in json.loads(sys.argv[2]):
    info = tarfile.TarInfo(m['name'])
    kind = m.get('type', 'file')
    if kind == 'file':
        data = m.get('data', '').encode()
        info.size = len(data)
        t.addfile(info, io.BytesIO(data))
        continue
    if kind == 'huge':
        info.size = 1 << 50
        buf.write(info.tobuf(tarfile.GNU_FORMAT, 'utf-8', 'surrogateescape'))
        buf.write(b'x' * 1024)
        cut = True
        break
    info.type = {'dir': tarfile.DIRTYPE, 'symlink': tarfile.SYMTYPE, 'hardlink': tarfile.LNKTYPE,
                 'chardev': tarfile.CHRTYPE, 'fifo': tarfile.FIFOTYPE}[kind]
    info.linkname = m.get('target', '')
    if kind == 'chardev':
        info.devmajor, info.devminor = 1, 3
    t.addfile(info)
if not cut:
    t.close()
with gzip.open(sys.argv[1], 'wb') as out:
    out.write(buf.getvalue())
)";
        const QString file = path(name);
        const IoTest::ToolResult result = IoTest::runPython(
            QString::fromLatin1(script),
            {file, QString::fromUtf8(QJsonDocument(members).toJson(QJsonDocument::Compact))});
        EXPECT_EQ(result.exitCode, 0) << result.err.constData();
        return file;
    }

    QTemporaryDir m_temp;
};

QJsonObject member(const QString &name, const QString &type = QStringLiteral("file"),
                   const QString &dataOrTarget = QString())
{
    QJsonObject object{{"name", name}, {"type", type}};
    object.insert(type == QLatin1String("file") ? "data" : "target", dataOrTarget);
    return object;
}

} // namespace

TEST_F(FileArchiveTest, EveryFormatReadsBackWhatItWrote)
{
    const struct { const char *name; int format; int compression; } rows[] = {
        {"gzip tar", FileArchive::kGzipTar, FileArchive::kDefaultCompression},
        {"gzip tar, stored", FileArchive::kGzipTar, FileArchive::kNoCompression},
        {"tar", FileArchive::kTar, FileArchive::kDefaultCompression},
        {"zip", FileArchive::kZip, FileArchive::kDefaultCompression},
        {"7-Zip", FileArchive::kSevenZip, FileArchive::kDefaultCompression},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QByteArray bytes = archiveBytes(row.format, row.compression, [&](FileArchive &archive) {
            EXPECT_TRUE(archive.add(path("src/show")));
            EXPECT_TRUE(archive.addData("read me", QStringLiteral("notes/readme.txt")));
            EXPECT_TRUE(archive.addEmptyFile(QStringLiteral("marker")));
        });
        const QString destination = path(QStringLiteral("out-%1-%2").arg(row.format).arg(row.compression));
        ASSERT_TRUE(extractBytes(bytes, row.format, destination)) << FileArchive::lastError();

        EXPECT_EQ(treeOf(destination + "/show"), treeOf(path("src/show")));
        for (const QString &file : {QStringLiteral("a.txt"), QStringLiteral(".hidden"),
                                    QStringLiteral("sub/big.bin"), QStringLiteral("sub/Bühne.txt")})
            EXPECT_EQ(readFile(destination + "/show/" + file), readFile(path("src/show/" + file))) << file.toStdString();
        EXPECT_EQ(readFile(destination + "/notes/readme.txt"), "read me");
        EXPECT_EQ(readFile(destination + "/marker"), QByteArray(""));
        const QFile::Permissions permissions = QFileInfo(destination + "/show/a.txt").permissions();
        EXPECT_TRUE(permissions.testFlags(QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                          | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        EXPECT_FALSE(permissions & (QFileDevice::ExeOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther));
    }
}

TEST_F(FileArchiveTest, NonAsciiNamesSurviveAProcessInTheCLocale)
{
    const QByteArray previous = std::setlocale(LC_ALL, nullptr);
    const auto restore = qScopeGuard([&] { std::setlocale(LC_ALL, previous.constData()); });
    ASSERT_NE(std::setlocale(LC_ALL, "C"), nullptr);

    for (const int format : {FileArchive::kGzipTar, FileArchive::kTar, FileArchive::kZip, FileArchive::kSevenZip}) {
        SCOPED_TRACE(format);
        const QByteArray bytes = archiveBytes(format, 0, [](FileArchive &archive) {
            EXPECT_TRUE(archive.addData("stage", QStringLiteral("Bühne/Größe €.txt")));
        });
        const QString destination = path(QStringLiteral("c-locale-%1").arg(format));
        ASSERT_TRUE(extractBytes(bytes, format, destination)) << FileArchive::lastError();
        EXPECT_EQ(readFile(destination + QStringLiteral("/Bühne/Größe €.txt")), "stage");
    }
}

TEST_F(FileArchiveTest, LastErrorIsKeptPerThread)
{
    FileArchive closed;
    EXPECT_FALSE(closed.add(path("src/show/a.txt")));
    int workerError = -1;
    std::thread worker([&] {
        QStringList names;
        EXPECT_FALSE(FileArchive::listEntries(path("missing.tgz"), names));
        workerError = FileArchive::lastError();
    });
    worker.join();
    EXPECT_EQ(workerError, FileArchive::kErrorFileAccess);
    EXPECT_EQ(FileArchive::lastError(), FileArchive::kErrorWrongState);
}

TEST_F(FileArchiveTest, TarHeaderFieldsAndNoPaddingAfterTheEnd)
{
    const QByteArray tar = archiveBytes(FileArchive::kTar, 0, [](FileArchive &archive) {
        EXPECT_TRUE(archive.addEmptyFile(QStringLiteral("a.txt")));
    });
    // One 512-byte header and the two 512-byte end blocks; no padding to a
    // 10240-byte record.
    ASSERT_EQ(tar.size(), 1536);
    EXPECT_EQ(tar.mid(0, 100), QByteArray("a.txt").leftJustified(100, '\0'));  // name
    EXPECT_EQ(tar.mid(100, 8), QByteArray("0000644\0", 8));                      // mode
    EXPECT_EQ(tar.mid(124, 12), QByteArray("00000000000\0", 12));                // size
    EXPECT_EQ(tar.mid(136, 12), QByteArray("00000000000\0", 12));                // mtime: none set
    EXPECT_EQ(tar.at(156), '0');                                                 // regular file
    EXPECT_EQ(tar.mid(257, 8), QByteArray("ustar  \0", 8));                      // GNU magic
    EXPECT_EQ(tar.mid(512), QByteArray(1024, '\0'));                             // end of archive
}

TEST_F(FileArchiveTest, StoredGzipDoesNotCompress)
{
    const QByteArray zeros(256 * 1024, '\0');
    const auto fill = [&](FileArchive &archive) { EXPECT_TRUE(archive.addData(zeros, QStringLiteral("z"))); };
    EXPECT_GT(archiveBytes(FileArchive::kGzipTar, FileArchive::kNoCompression, fill).size(), zeros.size());
    EXPECT_LT(archiveBytes(FileArchive::kGzipTar, FileArchive::kDefaultCompression, fill).size(), 64 * 1024);
}

TEST_F(FileArchiveTest, CallsInTheWrongStateOrWithBadArgumentsFailWithTheirCode)
{
    QBuffer output;
    output.open(QIODevice::ReadWrite);
    FileArchive writer;
    ASSERT_TRUE(writer.open(FileArchive::kWrite, &output, FileArchive::kTar));

    QByteArray readable = archiveBytes(FileArchive::kTar, 0, [](FileArchive &a) { EXPECT_TRUE(a.addEmptyFile("x")); });
    QBuffer input(&readable);
    input.open(QIODevice::ReadOnly);
    FileArchive reader;
    ASSERT_TRUE(reader.open(FileArchive::kRead, &input, FileArchive::kTar));

    FileArchive closed;
    QBuffer spare;
    spare.open(QIODevice::ReadWrite);
    QBuffer notOpen;
    const QString file = path("src/show/a.txt");

    const struct { const char *name; std::function<bool()> call; int code; } rows[] = {
        {"add to a closed archive", [&] { return closed.add(file); }, FileArchive::kErrorWrongState},
        {"addFolder to a closed archive", [&] { return closed.addFolder(path("src"), "p"); }, FileArchive::kErrorWrongState},
        {"addData to a closed archive", [&] { return closed.addData("x", "x"); }, FileArchive::kErrorWrongState},
        {"addEmptyFile to a closed archive", [&] { return closed.addEmptyFile("x"); }, FileArchive::kErrorWrongState},
        {"extractAll from a closed archive", [&] { return closed.extractAll(path("o")); }, FileArchive::kErrorWrongState},
        {"add to a reader", [&] { return reader.add(file); }, FileArchive::kErrorWrongState},
        {"extractAll from a writer", [&] { return writer.extractAll(path("o")); }, FileArchive::kErrorWrongState},
        {"open an open archive", [&] { return writer.open(FileArchive::kWrite, &spare, FileArchive::kTar); },
         FileArchive::kErrorWrongState},
        {"mode 2", [&] { return closed.open(2, &spare, FileArchive::kTar); }, FileArchive::kErrorBadArgument},
        {"writer format 4", [&] { return closed.open(FileArchive::kWrite, &spare, 4); }, FileArchive::kErrorBadArgument},
        {"reader format -1", [&] { return closed.open(FileArchive::kRead, &spare, -1); }, FileArchive::kErrorBadArgument},
        {"device not open", [&] { return closed.open(FileArchive::kRead, &notOpen, FileArchive::kTar); }, 9},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(row.call());
        EXPECT_EQ(FileArchive::lastError(), row.code);
    }

    // None of it touched the open writer.
    EXPECT_TRUE(writer.addData("still here", QStringLiteral("after.txt")));
    ASSERT_TRUE(writer.close());
    ASSERT_TRUE(extractBytes(output.data(), FileArchive::kTar, path("after")));
    EXPECT_EQ(treeOf(path("after")), QStringList{"after.txt"});
    EXPECT_TRUE(spare.data().isEmpty());
}

TEST(FileArchiveDeathTest, UncompressedNonTarFormatsEndTheProcess)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            QBuffer buffer;
            buffer.open(QIODevice::WriteOnly);
            FileArchive archive;
            (void)archive.open(FileArchive::kWrite, &buffer, FileArchive::kZip, FileArchive::kNoCompression);
        },
        "Assert: 'formatSupportsCompressionMode\\(format, compression\\)' is FALSE");
}

TEST_F(FileArchiveTest, AMemberThatCannotBeAddedFailsTheWholeWrite)
{
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    FileArchive archive;
    ASSERT_TRUE(archive.open(FileArchive::kWrite, &buffer, FileArchive::kTar));

    EXPECT_FALSE(archive.add(path("src/nothing-here")));
    EXPECT_EQ(FileArchive::lastError(), FileArchive::kErrorNoSuchPath);
    EXPECT_FALSE(archive.addFolder(path("src/show/a.txt"), QString()));
    EXPECT_EQ(FileArchive::lastError(), FileArchive::kErrorNoSuchPath);
    EXPECT_TRUE(archive.addData("fine", QStringLiteral("good.txt")));

    // The archive is ended and readable, but not reported as good.
    EXPECT_FALSE(archive.close());
    EXPECT_EQ(FileArchive::lastError(), FileArchive::kErrorNoSuchPath);
    ASSERT_TRUE(extractBytes(buffer.data(), FileArchive::kTar, path("out")));
    EXPECT_EQ(treeOf(path("out")), QStringList{"good.txt"});
}

TEST_F(FileArchiveTest, SourceFilesMustBeReadWholeBeforeAnythingIsReported)
{
    // The folder must stay searchable for the file to be found at all.
    QFile::setPermissions(m_temp.path(), QFileDevice::Permissions(0x7755));
    QFile::setPermissions(path("src"), QFileDevice::Permissions(0x7755));
    QFile::setPermissions(path("src/show"), QFileDevice::Permissions(0x7755));

    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    FileArchive archive;
    ASSERT_TRUE(archive.open(FileArchive::kWrite, &buffer, FileArchive::kTar));
    {
        const IoTest::UnreadableFile unreadable(path("src/show/a.txt"));
        if (!unreadable.isActive())
            GTEST_SKIP() << "cannot make a file unreadable here";
        EXPECT_FALSE(archive.add(path("src/show/a.txt")));
        EXPECT_EQ(FileArchive::lastError(), FileArchive::kErrorFileAccess);
    }
    // Kernel files whose reported size is not what a read gives: one reports
    // 0 and holds text, the other reports a page and holds a line.
    for (const QString &odd : {QStringLiteral("/proc/self/status"), QStringLiteral("/sys/devices/system/cpu/online")}) {
        SCOPED_TRACE(odd.toStdString());
        if (!QFileInfo(odd).isFile() || QFileInfo(odd).size() == readFile(odd).size())
            continue;
        EXPECT_FALSE(archive.add(odd));
        EXPECT_EQ(FileArchive::lastError(), FileArchive::kErrorFileAccess);
    }
    EXPECT_TRUE(archive.addData("fine", QStringLiteral("good.txt")));
    EXPECT_FALSE(archive.close());

    // No header was written for the unreadable file, so no zero-filled member.
    QByteArray bytes = buffer.data();
    EXPECT_FALSE(bytes.contains("a.txt"));
    ASSERT_TRUE(extractBytes(bytes, FileArchive::kTar, path("out")));
    EXPECT_FALSE(QFileInfo::exists(path("out/a.txt")));
    EXPECT_EQ(readFile(path("out/good.txt")), "fine");
}

TEST_F(FileArchiveTest, ArchiveBehindAHeaderIsReadFromItsStartPosition)
{
    const QByteArray header(29, 'H');
    const struct { const char *name; int format; } rows[] = {
        {"gzip tar", FileArchive::kGzipTar}, {"zip", FileArchive::kZip}, {"7-Zip", FileArchive::kSevenZip},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QString name = path(QStringLiteral("project-%1.ql2").arg(row.format));
        {
            QFile file(name);
            ASSERT_TRUE(file.open(QIODevice::ReadWrite | QIODevice::Truncate));
            ASSERT_EQ(file.write(header), 29);
            FileArchive archive;
            ASSERT_TRUE(archive.open(FileArchive::kWrite, &file, row.format));
            EXPECT_TRUE(archive.add(path("src/show/sub")));
            ASSERT_TRUE(archive.close());
        }
        EXPECT_EQ(readFile(name).left(29), header);

        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        ASSERT_TRUE(file.seek(29));
        FileArchive archive;
        ASSERT_TRUE(archive.open(FileArchive::kRead, &file, row.format));
        const QString destination = path(QStringLiteral("behind-%1").arg(row.format));
        ASSERT_TRUE(archive.extractAll(destination)) << FileArchive::lastError();
        EXPECT_EQ(readFile(destination + "/sub/big.bin"), readFile(path("src/show/sub/big.bin")));
    }
}

TEST_F(FileArchiveTest, FoldersAreWrittenBeforeTheirContents)
{
    ASSERT_TRUE(QDir().mkpath(path("empty")));
    ASSERT_TRUE(writeFile(path("two/x.txt"), "x"));
    ASSERT_TRUE(writeFile(path("two/y.txt"), "y"));

    QStringList names;
    ASSERT_TRUE(FileArchive::listEntries(
        gzipTarFile("empty.tgz", [&](FileArchive &a) { EXPECT_TRUE(a.add(path("empty"))); }), names));
    EXPECT_EQ(names, QStringList{"empty/"});

    ASSERT_TRUE(FileArchive::listEntries(
        gzipTarFile("two.tgz", [&](FileArchive &a) { EXPECT_TRUE(a.addFolder(path("two"), "top")); }), names));
    ASSERT_EQ(names.size(), 3);
    EXPECT_EQ(names.first(), "top/two/");
    names.sort();
    EXPECT_EQ(names, (QStringList{"top/two/", "top/two/x.txt", "top/two/y.txt"}));

    ASSERT_TRUE(FileArchive::listEntries(
        gzipTarFile("named.tgz", [&](FileArchive &a) { EXPECT_TRUE(a.add(path("two/x.txt"), "renamed.txt")); }),
        names));
    EXPECT_EQ(names, QStringList{"renamed.txt"});
}

TEST_F(FileArchiveTest, LinksInAFolderAreNotFollowedIntoTheArchive)
{
    ASSERT_TRUE(writeFile(path("private/key.txt"), "private"));
    ASSERT_TRUE(writeFile(path("tree/own.txt"), "own"));
    ASSERT_TRUE(QFile::link(path("private"), path("tree/folder-link")));
    ASSERT_TRUE(QFile::link(path("private/key.txt"), path("tree/file-link")));

    QStringList names;
    ASSERT_TRUE(FileArchive::listEntries(
        gzipTarFile("links.tgz", [&](FileArchive &a) { EXPECT_TRUE(a.add(path("tree"))); }), names));
    EXPECT_EQ(names, (QStringList{"tree/", "tree/own.txt"}));
}

TEST_F(FileArchiveTest, EstimatedSizeRoundsEachEntryUpToBlocks)
{
    ASSERT_TRUE(writeFile(path("one.bin"), QByteArray(1, 'x')));
    ASSERT_TRUE(writeFile(path("more.bin"), QByteArray(4097, 'x')));
    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    FileArchive archive;
    ASSERT_TRUE(archive.open(FileArchive::kWrite, &buffer, FileArchive::kGzipTar));
    ASSERT_TRUE(archive.add(path("one.bin")));
    ASSERT_TRUE(archive.add(path("more.bin")));
    EXPECT_EQ(archive.estimatedSize(), 4096u + 8192u);
    ASSERT_TRUE(archive.addData(QByteArray(4096, 'y'), "block"));
    ASSERT_TRUE(archive.addEmptyFile("nothing"));
    ASSERT_TRUE(archive.close());
    EXPECT_EQ(archive.estimatedSize(), 4096u + 8192u + 4096u);

    ASSERT_TRUE(archive.open(FileArchive::kWrite, &buffer, FileArchive::kGzipTar));
    EXPECT_EQ(archive.estimatedSize(), 0u);
    ASSERT_TRUE(archive.close());
}

TEST_F(FileArchiveTest, ExtractFileTakesTheFirstEntryOfExactlyThatName)
{
    const QString file = gzipTarFile("pick.tgz", [&](FileArchive &a) {
        EXPECT_TRUE(a.add(path("src/show/sub"), "docs"));
        EXPECT_TRUE(a.addData("upper", "Readme.txt"));
        EXPECT_TRUE(a.addData("first", "dup.txt"));
        EXPECT_TRUE(a.addData("second", "dup.txt"));
    });
    const QString linkFirst = pythonTar("link-first.tgz", {member("x", "symlink", "y"), member("x", "file", "data")});

    const struct { const char *name; QString archive; QString entry; bool ok; int code; QString check; QByteArray content; } rows[] = {
        {"plain file", file, "Readme.txt", true, 0, "Readme.txt", "upper"},
        {"file in a folder", file, "docs/big.bin", true, 0, "docs/big.bin", readFile(path("src/show/sub/big.bin"))},
        {"first of two", file, "dup.txt", true, 0, "dup.txt", "first"},
        {"case differs", file, "readme.txt", false, 0, "readme.txt", {}},
        {"folder entry", file, "docs/", false, 0, "docs", {}},
        {"no such entry", file, "nothing", false, 0, "nothing", {}},
        {"a link first decides", linkFirst, "x", false, 0, "x", {}},
        {"missing archive", path("none.tgz"), "Readme.txt", false, FileArchive::kErrorFileAccess, "Readme.txt", {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QString destination = path("pick-out");
        ASSERT_TRUE(QDir(destination).removeRecursively());
        EXPECT_EQ(FileArchive::extractFile(row.archive, row.entry, destination), row.ok);
        EXPECT_EQ(FileArchive::lastError(), row.code);
        if (row.ok) {
            EXPECT_EQ(readFile(destination + "/" + row.check), row.content);
        } else {
            EXPECT_FALSE(QFileInfo::exists(destination + "/" + row.check));
        }
    }
}

TEST_F(FileArchiveTest, ListingAnUnreadableArchiveFailsWithAnEmptyList)
{
    ASSERT_TRUE(writeFile(path("garbage.tgz"), QByteArray(4000, 'g')));
    QByteArray cut = archiveBytes(FileArchive::kGzipTar, 0, [&](FileArchive &a) { EXPECT_TRUE(a.add(path("src/show"))); });
    cut.chop(cut.size() / 2);
    ASSERT_TRUE(writeFile(path("cut.tgz"), cut));

    const struct { const char *name; QString file; } rows[] = {
        {"missing file", path("none.tgz")},
        {"not an archive", path("garbage.tgz")},
        {"cut in half", path("cut.tgz")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QStringList names{"stale"};
        EXPECT_FALSE(FileArchive::listEntries(row.file, names));
        EXPECT_TRUE(names.isEmpty());
        EXPECT_NE(FileArchive::lastError(), 0);
    }
}

TEST_F(FileArchiveTest, HostileArchivesWriteNothingOutsideTheDestination)
{
    ASSERT_TRUE(QDir().mkpath(path("outside")));
    const QString absolute = path(QStringLiteral("abs-%1").arg(QFileInfo(m_temp.path()).fileName()));
    const QString longName = QString(5000, QLatin1Char('n'));

    const struct { const char *name; QJsonArray members; bool ok; int code; QStringList tree; } rows[] = {
        {"hostile: parent member", {member("../x", "file", "evil")}, false, FileArchive::kErrorFileAccess, {}},
        {"hostile: parent inside a path", {member("ok.txt", "file", "ok"), member("a/../../x", "file", "evil")},
         false, FileArchive::kErrorFileAccess, {"ok.txt"}},
        {"hostile: absolute file", {member(absolute, "file", "evil")}, false, FileArchive::kErrorFileAccess, {}},
        {"hostile: absolute folder", {member(absolute + "-dir", "dir")}, false, FileArchive::kErrorFileAccess, {}},
        {"hostile: symbolic link, then a file through it",
         {member("link", "symlink", path("outside")), member("link/evil.txt", "file", "evil")}, true, 0,
         {"link/", "link/evil.txt"}},
        {"hostile: hard link", {member("hard", "hardlink", "/etc/passwd")}, true, 0, {}},
        {"hostile: character device", {member("null", "chardev")}, true, 0, {}},
        {"hostile: FIFO", {member("pipe", "fifo")}, true, 0, {}},
        {"hostile: 1 PiB declared", {member("huge.bin", "huge")}, false, FileArchive::kErrorFileAccess, {}},
        {"hostile: name beyond the cap", {member(longName, "file", "x")}, false, EILSEQ, {}},
    };
    int index = 0;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QString archivePath = pythonTar(QStringLiteral("hostile-%1.tgz").arg(index), row.members);
        const QString destination = path(QStringLiteral("dest-%1").arg(index++));

        QFile file(archivePath);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        FileArchive archive;
        ASSERT_TRUE(archive.open(FileArchive::kRead, &file, FileArchive::kGzipTar));
        EXPECT_EQ(archive.extractAll(destination), row.ok);
        if (!row.ok) {
            EXPECT_EQ(FileArchive::lastError(), row.code);
        }
        EXPECT_EQ(treeOf(destination), row.tree);
        EXPECT_EQ(treeOf(path("outside")), QStringList());
        EXPECT_FALSE(QFileInfo::exists(path("x")));
        EXPECT_FALSE(QFileInfo::exists(absolute));
        EXPECT_FALSE(QFileInfo::exists(absolute + "-dir"));
    }

    QStringList names;
    EXPECT_FALSE(FileArchive::listEntries(pythonTar("long.tgz", {member(longName, "file", "x")}), names));
    EXPECT_EQ(FileArchive::lastError(), EILSEQ);
    EXPECT_TRUE(names.isEmpty());
}

TEST_F(FileArchiveTest, LinksAlreadyInTheDestinationAreNotWrittenThrough)
{
    ASSERT_TRUE(writeFile(path("outside/target.txt"), "untouched"));
    const QString destination = path("dest");
    ASSERT_TRUE(QDir().mkpath(destination));
    ASSERT_TRUE(QFile::link(path("outside"), destination + "/escape"));
    ASSERT_TRUE(QFile::link(path("outside/target.txt"), destination + "/file-link"));

    const struct { const char *name; Fill fill; } rows[] = {
        {"hostile: into a linked folder", [](FileArchive &a) { EXPECT_TRUE(a.addData("evil", "escape/new.txt")); }},
        {"hostile: over a linked file", [](FileArchive &a) { EXPECT_TRUE(a.addData("evil", "file-link")); }},
        {"hostile: a folder through a link",
         [&](FileArchive &a) { EXPECT_TRUE(a.addFolder(path("src/show/empty"), "escape")); }},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QByteArray bytes = archiveBytes(FileArchive::kGzipTar, 0, row.fill);
        EXPECT_FALSE(extractBytes(bytes, FileArchive::kGzipTar, destination));
        EXPECT_EQ(FileArchive::lastError(), FileArchive::kErrorFileAccess);
        EXPECT_EQ(treeOf(path("outside")), QStringList{"target.txt"});
        EXPECT_EQ(readFile(path("outside/target.txt")), "untouched");
    }
}

namespace {

void recordProgress(quint64 value, quint64 maximum, void *userData)
{
    static_cast<std::vector<std::pair<quint64, quint64>> *>(userData)->emplace_back(value, maximum);
}

} // namespace

TEST_F(FileArchiveTest, ProgressCountsCopyChunksAndExtractedEntries)
{
    std::vector<std::pair<quint64, quint64>> reports;
    ProgressHandler progress(&recordProgress, nullptr, &reports);

    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    FileArchive writer;
    writer.setProgressHandler(&progress);
    ASSERT_TRUE(writer.open(FileArchive::kWrite, &buffer, FileArchive::kTar));
    ASSERT_TRUE(writer.add(path("src/show/sub/big.bin")));  // 20000 bytes: three 8192-byte chunks
    ASSERT_TRUE(writer.close());
    EXPECT_EQ(reports, (std::vector<std::pair<quint64, quint64>>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 3}}));
    EXPECT_TRUE(progress.ranges.empty());

    reports.clear();
    const QByteArray bytes = archiveBytes(FileArchive::kTar, 0, [&](FileArchive &a) {
        EXPECT_TRUE(a.addEmptyFile("1"));
        EXPECT_TRUE(a.addEmptyFile("2"));
        EXPECT_TRUE(a.addData("x", "3"));
    });
    QBuffer input;
    input.setData(bytes);
    input.open(QIODevice::ReadOnly);
    FileArchive reader;
    reader.setProgressHandler(&progress);
    ASSERT_TRUE(reader.open(FileArchive::kRead, &input, FileArchive::kTar));
    ASSERT_TRUE(reader.extractAll(path("progress-out")));
    EXPECT_EQ(reports, (std::vector<std::pair<quint64, quint64>>{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 3}}));
    EXPECT_TRUE(progress.ranges.empty());
}
