#include "zephon_core/io/ResourceManager.h"

#include "zephon_core/io/FileArchive.h"
#include "zephon_core/util/ProgressHandler.h"

#include "IoTestSupport.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <stdexcept>
#include <utility>
#include <vector>

using IoTest::readFile;
using IoTest::writeFile;

namespace {

// 1 MiB + 100 bytes of a pattern; only the last byte is `tail`. Two of these
// with different tails share the stored content identity.
QByteArray bigContent(char tail)
{
    QByteArray bytes(ResourceManager::kHashedPrefixBytes + 100, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char(i % 251);
    bytes[bytes.size() - 1] = tail;
    return bytes;
}

QByteArray hashOf(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return ResourceManager::contentHash(buffer);
}

class ResourceManagerTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_temp.isValid()); }

    QString path(const QString &relative) const { return QDir::cleanPath(m_temp.filePath(relative)); }
    QString write(const QString &relative, const QByteArray &bytes) const
    {
        const QString file = path(relative);
        EXPECT_TRUE(writeFile(file, bytes)) << qPrintable(file);
        return file;
    }
    const ResourceManager::Resource &record(const QUuid &uuid) const
    {
        const ResourceManager::Resource *found = m_table.find(uuid);
        if (!found)
            throw std::runtime_error("no record for " + uuid.toString().toStdString());
        return *found;
    }
    // A record made through the table and marked in use once for `kindBit`.
    QUuid usedFile(const QString &relative, const QByteArray &bytes, quint32 kindBit)
    {
        const QUuid uuid = m_table.addFile(write(relative, bytes));
        m_table.setFileUsage(uuid, kindBit, true);
        return uuid;
    }

    QTemporaryDir m_temp;
    ResourceManager m_table;
};

} // namespace

TEST(ResourceManagerContentHash, IsMd5OfAtMostOneMebibyteThenDecimalSize)
{
    auto pattern = [](qsizetype size) {
        QByteArray bytes(size, Qt::Uninitialized);
        for (qsizetype i = 0; i < size; ++i)
            bytes[i] = char(i % 251);
        return bytes;
    };
    const struct { const char *name; QByteArray bytes; const char *md5Hex; } rows[] = {
        {"empty: md5(\"0\")", QByteArray(), "cfcd208495d565ef66e7dff9f98764da"},
        {"short: md5(\"abc3\")", QByteArray("abc"), "8a8b3aea9e3ca257a31cf91db6d6ba12"},
        {"one byte short of a chunk", pattern(1023), "e837859ea3db03ae70daf72c1ef9402c"},
        {"one byte past a MiB: tail not hashed", pattern(1048577), "a7b92757be21120cd42a9fecbbfb1254"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(hashOf(row.bytes).toHex(), QByteArray(row.md5Hex));
    }
}

TEST_F(ResourceManagerTest, AddFileGivesOneUuidPerContent)
{
    const QString clip = write("media/clip.mov", "clip one");
    const QUuid uuid = m_table.addFile(clip);
    ASSERT_FALSE(uuid.isNull());

    EXPECT_EQ(m_table.addFile(clip), uuid) << "same file again";
    EXPECT_EQ(m_table.addFile(write("elsewhere/Other Name.avi", "clip one")), uuid) << "copy under another name";
    const QUuid other = m_table.addFile(write("media/clip2.mov", "clip two"));
    EXPECT_NE(other, uuid);
    EXPECT_FALSE(other.isNull());

    ASSERT_EQ(m_table.records().size(), 2u);
    const ResourceManager::Resource &first = record(uuid);
    EXPECT_EQ(first.sourcePath, clip);
    EXPECT_TRUE(first.localPath.isEmpty());
    EXPECT_FALSE(first.available);
    EXPECT_EQ(first.kindFlags, 0u);
    EXPECT_EQ(first.contentHash, hashOf("clip one"));
    EXPECT_EQ(m_table.filePath(uuid), clip);
    EXPECT_EQ(m_table.filePath(other), path("media/clip2.mov"));
}

TEST_F(ResourceManagerTest, AddFileKeepsApartFilesEqualInFirstMebibyteAndSize)
{
    const QString one = write("big/one.bin", bigContent('x'));
    const QString two = write("big/two.bin", bigContent('y'));
    ASSERT_EQ(hashOf(bigContent('x')), hashOf(bigContent('y'))) << "the fixture must share the identity";

    const QUuid uuidOne = m_table.addFile(one);
    const QUuid uuidTwo = m_table.addFile(two);
    EXPECT_NE(uuidTwo, uuidOne) << "the second file would be lost behind the first";
    EXPECT_EQ(m_table.filePath(uuidOne), one);
    EXPECT_EQ(m_table.filePath(uuidTwo), two);

    // Each is found again among the records sharing the identity.
    EXPECT_EQ(m_table.addFile(two), uuidTwo);
    EXPECT_EQ(m_table.addFile(write("big/copy of two.bin", bigContent('y'))), uuidTwo);
    EXPECT_EQ(m_table.addFile(one), uuidOne);
    EXPECT_EQ(m_table.records().size(), 2u);
}

TEST_F(ResourceManagerTest, AddFileWithMissingFiles)
{
    // A record whose file has gone cannot vouch for a new file: the new one
    // gets its own record rather than a UUID that leads nowhere.
    const QString gone = write("gone.png", "picture");
    const QUuid goneUuid = m_table.addFile(gone);
    ASSERT_TRUE(QFile::remove(gone));
    const QString again = write("again.png", "picture");
    const QUuid againUuid = m_table.addFile(again);
    EXPECT_NE(againUuid, goneUuid);
    EXPECT_EQ(m_table.filePath(againUuid), again);

    // Unreadable paths are registered with an empty identity; only the same
    // path finds that record again.
    const QString missing = path("nowhere/a.wav");
    const QUuid missingUuid = m_table.addFile(missing);
    ASSERT_FALSE(missingUuid.isNull());
    EXPECT_TRUE(record(missingUuid).contentHash.isEmpty());
    EXPECT_EQ(m_table.filePath(missingUuid), missing);
    EXPECT_EQ(m_table.addFile(missing), missingUuid);
    EXPECT_EQ(m_table.addFile(path("nowhere/../nowhere/a.wav")), missingUuid) << "same path, spelled otherwise";
    EXPECT_NE(m_table.addFile(path("nowhere/b.wav")), missingUuid) << "another unreadable file";
    ASSERT_TRUE(QDir().mkpath(path("a folder")));
    EXPECT_NE(m_table.addFile(path("a folder")), missingUuid) << "a folder is unreadable too";

    EXPECT_TRUE(m_table.filePath(QUuid::createUuid()).isEmpty());
    EXPECT_TRUE(m_table.filePath(QUuid()).isEmpty());
}

TEST_F(ResourceManagerTest, AddDataWritesNewContentsOnceIntoFolder)
{
    const QString folder = path("work/resources");
    ASSERT_TRUE(QDir().mkpath(folder));

    const QUuid uuid = m_table.addData(folder, "font bytes");
    ASSERT_FALSE(uuid.isNull());
    const QString stored = folder + QLatin1Char('/') + uuid.toString(QUuid::WithBraces);
    EXPECT_EQ(readFile(stored), QByteArray("font bytes"));
    EXPECT_EQ(m_table.filePath(uuid), stored);
    EXPECT_TRUE(record(uuid).available);
    EXPECT_TRUE(record(uuid).sourcePath.isEmpty());
    EXPECT_EQ(record(uuid).contentHash, hashOf("font bytes"));

    EXPECT_EQ(m_table.addData(folder, "font bytes"), uuid);
    // Files and data share one identity.
    const QUuid outside = m_table.addFile(write("outside.ttf", "other font"));
    EXPECT_EQ(m_table.addData(folder, "other font"), outside);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 1);

    // Data equal in its first MiB and size to a stored file is still new.
    const QUuid bigX = m_table.addData(folder, bigContent('x'));
    const QUuid bigY = m_table.addData(folder, bigContent('y'));
    EXPECT_NE(bigY, bigX);
    EXPECT_EQ(readFile(m_table.filePath(bigY)), bigContent('y'));
    EXPECT_EQ(m_table.addData(folder, bigContent('y')), bigY);

    const auto before = m_table.records().size();
    EXPECT_TRUE(m_table.addData(path("no/such/folder"), "lost").isNull());
    EXPECT_EQ(m_table.records().size(), before) << "a failed write adds nothing";
}

TEST_F(ResourceManagerTest, RegisterFileUnderGivenUuid)
{
    using RM = ResourceManager;
    const QUuid known = QUuid::createUuid();
    const QUuid big = QUuid::createUuid();
    const QUuid fresh = QUuid::createUuid();
    const struct { const char *name; QUuid uuid; QString file; quint32 flags; int status; quint32 flagsAfter; } rows[] = {
        {"new uuid is added", known, write("a/logo.png", "logo"), 1, RM::kRegisterAdded, 1},
        {"same contents elsewhere: flags joined", known, write("b/logo copy.png", "logo"), 4, RM::kRegisterKnown, 5},
        {"other contents", known, write("c/logo.png", "not the logo"), 8, RM::kRegisterConflict, 5},
        {"big file added", big, write("d/big.bin", bigContent('x')), 2, RM::kRegisterAdded, 2},
        {"hostile: equal first MiB and size, other tail", big, write("e/big.bin", bigContent('y')), 16,
         RM::kRegisterConflict, 2},
        {"big copy", big, write("f/big.bin", bigContent('x')), 32, RM::kRegisterKnown, 34},
        {"missing file", fresh, path("g/missing.png"), 1, RM::kRegisterUnreadable, 0},
        {"a folder", fresh, path("a"), 1, RM::kRegisterUnreadable, 0},
        {"null uuid", QUuid(), write("h/x.png", "x"), 1, RM::kRegisterKnown, 0},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const RM::Registration result = m_table.registerFile(row.flags, row.uuid, row.file);
        EXPECT_EQ(result.uuid, row.uuid);
        EXPECT_EQ(result.status, row.status);
        const RM::Resource *found = m_table.find(row.uuid);
        EXPECT_EQ(found ? found->kindFlags : 0u, row.flagsAfter);
    }
    EXPECT_EQ(m_table.records().size(), 2u);
    EXPECT_EQ(m_table.filePath(known), path("a/logo.png"));
    EXPECT_FALSE(record(known).available);
}

TEST_F(ResourceManagerTest, MatchesFileComparesWholeContents)
{
    const QString bigPath = write("big.bin", bigContent('x'));
    const QUuid big = m_table.addFile(bigPath);
    const QUuid unreadable = m_table.addFile(path("missing.bin"));
    const struct { const char *name; QString file; QUuid uuid; bool matches; } rows[] = {
        {"copy elsewhere", write("copy/big.bin", bigContent('x')), big, true},
        {"hostile: equal first MiB and size, other tail", write("other/big.bin", bigContent('y')), big, false},
        {"small other file", write("small.bin", "small"), big, false},
        {"missing file", path("none.bin"), big, false},
        {"unknown uuid", bigPath, QUuid::createUuid(), false},
        {"unreadable against an unreadable record", path("none.bin"), unreadable, true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(m_table.matchesFile(row.file, row.uuid), row.matches);
    }

    // With the record's own file gone the stored identity is all there is.
    ASSERT_TRUE(QFile::remove(bigPath));
    EXPECT_TRUE(m_table.matchesFile(path("copy/big.bin"), big));
}

TEST(ResourceManagerResource, FileNameIsBracedUuidAndCompleteSuffix)
{
    const QUuid uuid = QUuid::fromString(QStringLiteral("{0f8fad5b-d9cb-469f-a165-70867728950e}"));
    const QString braced = QStringLiteral("{0f8fad5b-d9cb-469f-a165-70867728950e}");
    const struct { const char *name; QString sourcePath; QString localPath; QString fileName; } rows[] = {
        {"upper-case suffix kept", "/media/Clip.MOV", "", braced + ".MOV"},
        {"no dot", "/media/README", "", braced},
        {"two suffixes", "/media/show.tar.gz", "", braced + ".tar.gz"},
        {"dot in a folder only", "/media.d/file", "", braced},
        {"local path wins", "/media/a.png", "/work/res/b.jpeg", braced + ".jpeg"},
        {"no path at all", "", "", braced},
        {"Latin-1 misses dropped", QString::fromUtf8("/m/x.\u65e5mp4"), "", braced + ".mp4"},
        {"hostile: nothing Latin-1 left", QString::fromUtf8("/m/x.\u65e5\u672c"), "", braced},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        ResourceManager::Resource resource;
        resource.uuid = uuid;
        resource.sourcePath = row.sourcePath;
        resource.localPath = row.localPath;
        EXPECT_EQ(resource.fileName(), row.fileName);
    }
}

TEST_F(ResourceManagerTest, UseCountsPerKind)
{
    const QUuid uuid = m_table.addFile(write("clip.mov", "clip"));
    constexpr quint32 kClip = 4;   // bit 2
    constexpr quint32 kFont = 8;   // bit 3

    m_table.setFileUsage(uuid, kClip, true);
    m_table.setFileUsage(uuid, kClip, true);
    m_table.setFileUsage(uuid, kClip, false);
    EXPECT_EQ(record(uuid).useCounts[2], 1);
    EXPECT_EQ(record(uuid).kindFlags, kClip);
    EXPECT_TRUE(m_table.isUsedFor(uuid, kClip));

    m_table.setFileUsage(uuid, kClip, false);
    EXPECT_EQ(record(uuid).useCounts[2], 0);
    EXPECT_EQ(record(uuid).kindFlags, 0u);
    EXPECT_FALSE(m_table.isUsedFor(uuid, kClip));
    m_table.setFileUsage(uuid, kClip, false);
    EXPECT_EQ(record(uuid).useCounts[2], 0) << "a release at 0 changes nothing";

    m_table.setFileUsage(uuid, kFont, true);
    EXPECT_FALSE(m_table.isUsedFor(uuid, kClip));
    EXPECT_TRUE(m_table.isUsedFor(uuid, kClip | kFont));

    // Two bits: counted under the lower, both flagged.
    m_table.setFileUsage(uuid, 0x30, true);
    EXPECT_EQ(record(uuid).useCounts[4], 1);
    EXPECT_EQ(record(uuid).useCounts[5], 0);
    EXPECT_EQ(record(uuid).kindFlags, kFont | 0x30);

    // Ignored: null and unknown UUIDs, no kind bit.
    const ResourceManager::Resource before = record(uuid);
    m_table.setFileUsage(QUuid(), kClip, true);
    m_table.setFileUsage(QUuid::createUuid(), kClip, true);
    m_table.setFileUsage(uuid, 0, true);
    EXPECT_EQ(record(uuid).useCounts, before.useCounts);
    EXPECT_EQ(record(uuid).kindFlags, before.kindFlags);
    EXPECT_EQ(m_table.records().size(), 1u);
    EXPECT_FALSE(m_table.isUsedFor(QUuid::createUuid(), ~0u));
}

TEST_F(ResourceManagerTest, LocalizeUsedCopiesUsedFilesOfMaskedKinds)
{
    constexpr quint32 kClip = 4;
    constexpr quint32 kFont = 8;
    const QUuid clip = usedFile("in/clip.MOV", "clip", kClip);
    const QUuid font = usedFile("in/font.ttf", "font", kFont);
    const QUuid bigX = usedFile("in/x.bin", bigContent('x'), kClip);
    const QUuid bigY = usedFile("in/y.bin", bigContent('y'), kClip);
    const QUuid idle = m_table.registerFile(kClip, QUuid::createUuid(), write("in/idle.png", "idle")).uuid;
    const QUuid lost = usedFile("in/lost.wav", "lost", kClip);
    ASSERT_TRUE(QFile::remove(path("in/lost.wav")));
    EXPECT_FALSE(m_table.isAnyInUse(kClip)) << "nothing is available before the copies";

    const QString folder = path("work/deep/resources");
    EXPECT_FALSE(m_table.localizeUsed(folder, kClip)) << "the lost file was not copied";

    const QString clipCopy = folder + "/" + clip.toString(QUuid::WithBraces) + ".MOV";
    EXPECT_EQ(record(clip).localPath, clipCopy);
    EXPECT_TRUE(record(clip).sourcePath.isEmpty());
    EXPECT_TRUE(record(clip).available);
    EXPECT_EQ(readFile(clipCopy), QByteArray("clip"));
    EXPECT_EQ(readFile(m_table.filePath(bigX)), bigContent('x'));
    EXPECT_EQ(readFile(m_table.filePath(bigY)), bigContent('y'));
    EXPECT_TRUE(m_table.isAnyInUse(kClip));
    EXPECT_FALSE(m_table.isAnyInUse(kFont));

    EXPECT_EQ(m_table.filePath(font), path("in/font.ttf")) << "other kinds stay outside";
    EXPECT_EQ(m_table.filePath(idle), path("in/idle.png")) << "registered but unused";
    EXPECT_FALSE(record(idle).available);
    EXPECT_EQ(m_table.filePath(lost), path("in/lost.wav")) << "a failed copy changes nothing";
    EXPECT_TRUE(record(lost).localPath.isEmpty());
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 3);

    // Now only fonts: the font is copied and the clip copies leave the queries.
    EXPECT_TRUE(m_table.localizeUsed(folder, kFont));
    EXPECT_TRUE(record(font).available);
    EXPECT_FALSE(record(clip).available);
    EXPECT_EQ(m_table.filePath(clip), clipCopy);
    EXPECT_FALSE(m_table.isAnyInUse(kClip));
    EXPECT_TRUE(m_table.isAnyInUse(kFont));
}

TEST_F(ResourceManagerTest, LocalizeUsedStopsWhenFolderCannotBeMade)
{
    const QUuid font = usedFile("in/font.ttf", "font", 8);
    write("blocker", "a file where a folder should be");
    EXPECT_FALSE(m_table.localizeUsed(path("blocker/resources"), 8));
    EXPECT_EQ(m_table.filePath(font), path("in/font.ttf"));
    EXPECT_FALSE(record(font).available);
}

TEST_F(ResourceManagerTest, RebasePathsMovesOnlyAvailablePathsInsideOldFolder)
{
    auto insert = [this](const QString &localPath, bool available) {
        ResourceManager::Resource resource;
        resource.uuid = QUuid::createUuid();
        resource.localPath = localPath;
        resource.available = available;
        EXPECT_TRUE(m_table.insertRecord(resource));
        return resource.uuid;
    };
    const QUuid inside = insert("/old/res/{a}.png", true);
    const QUuid nested = insert("/old/res/sub/{b}.png", true);
    const QUuid lookalike = insert("/old/resources2/{c}.png", true);
    const QUuid unavailable = insert("/old/res/{d}.png", false);

    m_table.rebasePaths("/old/./res/", "/new//res");
    EXPECT_EQ(m_table.filePath(inside), "/new/res/{a}.png");
    EXPECT_EQ(m_table.filePath(nested), "/new/res/sub/{b}.png");
    EXPECT_EQ(m_table.filePath(lookalike), "/old/resources2/{c}.png") << "not inside the old folder";
    EXPECT_EQ(m_table.filePath(unavailable), "/old/res/{d}.png");

    EXPECT_FALSE(m_table.insertRecord(record(inside))) << "a known UUID is not added twice";
}

TEST_F(ResourceManagerTest, ScanFolderFindsFilesNamedByUuid)
{
    const QString folder = path("work/resources");
    const QUuid braced = QUuid::createUuid();
    const QUuid plain = QUuid::createUuid();
    const QUuid known = QUuid::createUuid();
    const QUuid inFolderName = QUuid::createUuid();
    write("work/resources/" + braced.toString(QUuid::WithBraces) + ".tar.gz", "braced");
    write("work/resources/" + plain.toString(QUuid::WithoutBraces), "plain");
    write("work/resources/" + known.toString(QUuid::WithBraces) + ".png", "known");
    write("work/resources/notes.txt", "not a resource");
    write("work/resources/00000000-0000-0000-0000-000000000000.bin", "null uuid");
    write("work/resources/" + braced.toString(QUuid::WithBraces) + "garbage.txt", "hostile: trailing text");
    ASSERT_TRUE(QDir().mkpath(folder + "/" + inFolderName.toString(QUuid::WithBraces)));

    ResourceManager::Resource existing;
    existing.uuid = known;
    existing.sourcePath = "/outside/known.png";
    ASSERT_TRUE(m_table.insertRecord(existing));

    m_table.scanFolder(folder + "/");
    EXPECT_EQ(m_table.records().size(), 3u);
    EXPECT_EQ(m_table.filePath(braced), folder + "/" + braced.toString(QUuid::WithBraces) + ".tar.gz");
    EXPECT_TRUE(record(braced).available);
    EXPECT_EQ(record(braced).contentHash, hashOf("braced"));
    EXPECT_EQ(m_table.filePath(plain), folder + "/" + plain.toString(QUuid::WithoutBraces));
    EXPECT_EQ(record(plain).contentHash, hashOf("plain"));
    EXPECT_EQ(m_table.filePath(known), "/outside/known.png") << "existing records stay as they were";
    EXPECT_FALSE(record(known).available);
    EXPECT_EQ(m_table.find(inFolderName), nullptr) << "folders are not files";
}

TEST_F(ResourceManagerTest, CopyToExportsAvailableRecords)
{
    const QString resources = path("work/resources");
    const QUuid logo = QUuid::createUuid();
    write("work/resources/" + logo.toString(QUuid::WithBraces) + ".png", "logo");
    m_table.scanFolder(resources);
    const QUuid notCopied = m_table.addFile(write("outside.png", "outside"));
    const QString out = path("export");
    ASSERT_TRUE(QDir().mkpath(out));

    EXPECT_TRUE(m_table.copyTo(out, QUuid(), QString()).isEmpty());
    EXPECT_TRUE(m_table.copyTo(out, QUuid::createUuid(), QString()).isEmpty());
    EXPECT_TRUE(m_table.copyTo(out, notCopied, QString()).isEmpty()) << "not available";

    const QString byUuid = out + "/" + logo.toString(QUuid::WithBraces) + ".png";
    EXPECT_EQ(m_table.copyTo(out, logo, QString()), byUuid);
    EXPECT_EQ(readFile(byUuid), QByteArray("logo"));
    ASSERT_TRUE(writeFile(byUuid, "changed since"));
    EXPECT_EQ(m_table.copyTo(out, logo, QString()), byUuid) << "an existing copy is taken as it is";
    EXPECT_EQ(readFile(byUuid), QByteArray("changed since"));

    const struct { const char *name; QString wanted; QString result; } rows[] = {
        {"given name", "Logo.final.png", out + "/Logo.final.png"},
        {"taken name gets a number", "Logo.final.png", out + "/Logo(1).final.png"},
        {"hostile: folders in the name ignored", "../../escape.png", out + "/escape.png"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(m_table.copyTo(out, logo, row.wanted), row.result);
        EXPECT_EQ(readFile(row.result), QByteArray("logo"));
    }
    EXPECT_FALSE(QFileInfo::exists(path("escape.png")));
    EXPECT_TRUE(m_table.copyTo(path("no/such/folder"), logo, "x.png").isEmpty());
}

namespace {

struct ProgressLog
{
    std::vector<std::pair<quint64, quint64>> reports;
    static void record(quint64 value, quint64 maximum, void *self)
    {
        static_cast<ProgressLog *>(self)->reports.emplace_back(value, maximum);
    }
};

class ResourceArchiveTest : public ResourceManagerTest
{
protected:
    // Runs writeToArchive into a new gzip tar file and returns its entry names.
    QStringList writeArchive(const QString &prefix, quint32 mask, const QSet<QUuid> &include,
                             const QSet<QUuid> &nameOnly, ProgressHandler *progress,
                             bool expectClean = true)
    {
        QFile file(m_archivePath);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return {QStringLiteral("<cannot write archive>")};
        FileArchive writer;
        EXPECT_TRUE(writer.open(FileArchive::kWrite, &file, FileArchive::kGzipTar));
        m_table.writeToArchive(writer, prefix, mask, include, nameOnly, progress);
        EXPECT_EQ(writer.close(), expectClean) << "a file that could not be added reaches close()";
        file.close();
        QStringList names;
        EXPECT_TRUE(FileArchive::listEntries(m_archivePath, names));
        return names;
    }
    QString extracted(const QString &entry)
    {
        const QString destination = path("unpacked");
        QFile file(m_archivePath);
        FileArchive reader;
        EXPECT_TRUE(file.open(QIODevice::ReadOnly) && reader.open(FileArchive::kRead, &file, FileArchive::kGzipTar)
                    && reader.extractAll(destination));
        return destination + "/" + entry;
    }

    QString m_archivePath = path("out.tgz");
};

} // namespace

TEST_F(ResourceArchiveTest, WritesSelectedRecordsUnderPrefix)
{
    constexpr quint32 kClip = 4;
    const QUuid clip = usedFile("in/clip.mov", "clip", kClip);
    const QUuid font = usedFile("in/font.ttf", "font", 8);
    (void)m_table.registerFile(kClip, QUuid::createUuid(), write("in/idle.png", "idle"));
    const QUuid included = m_table.addFile(write("in/extra.jpg", "extra"));
    const QUuid nameOnly = usedFile("in/huge.mp4", "huge", kClip);
    const QUuid big = usedFile("in/big.bin", bigContent('y'), kClip);
    const auto name = [](const QUuid &uuid, const char *suffix) {
        return "resources/" + uuid.toString(QUuid::WithBraces) + suffix;
    };

    ProgressLog log;
    ProgressHandler progress(&ProgressLog::record, nullptr, &log);
    const QStringList entries = writeArchive("resources", kClip, {included}, {nameOnly}, &progress);
    // Name-only entries are written while selecting; files after, in table order.
    EXPECT_EQ(entries, (QStringList{name(nameOnly, ".mp4"), name(clip, ".mov"), name(included, ".jpg"),
                                    name(big, ".bin")}));
    EXPECT_EQ(readFile(extracted(name(clip, ".mov"))), QByteArray("clip"));
    EXPECT_EQ(readFile(extracted(name(nameOnly, ".mp4"))), QByteArray());
    EXPECT_EQ(readFile(extracted(name(big, ".bin"))), bigContent('y'));
    EXPECT_EQ(log.reports, (std::vector<std::pair<quint64, quint64>>{{0, 3}, {1, 3}, {2, 3}, {3, 3}}));

    const QStringList slashed = writeArchive("resources/", 8, {}, {}, nullptr);
    EXPECT_EQ(slashed, QStringList{name(font, ".ttf")});
    const QStringList bare = writeArchive(QString(), 8, {}, {}, nullptr);
    EXPECT_EQ(bare, QStringList{font.toString(QUuid::WithBraces) + ".ttf"}) << "never an absolute entry name";
}

TEST_F(ResourceArchiveTest, CancelStopsAfterFirstFile)
{
    const QUuid first = usedFile("in/a.png", "a", 2);
    usedFile("in/b.png", "b", 2);
    usedFile("in/c.png", "c", 2);
    ProgressLog log;
    ProgressHandler progress(&ProgressLog::record, nullptr, &log);
    progress.cancelFlag->store(true);

    EXPECT_EQ(writeArchive("resources", 2, {}, {}, &progress),
              QStringList{"resources/" + first.toString(QUuid::WithBraces) + ".png"});
    ASSERT_FALSE(log.reports.empty());
    EXPECT_EQ(log.reports.back(), (std::pair<quint64, quint64>{3, 3})) << "the range is closed";
    EXPECT_TRUE(progress.ranges.empty());
}

TEST_F(ResourceArchiveTest, MissingFileDoesNotStopTheOthers)
{
    usedFile("in/gone.png", "gone", 2);
    const QUuid kept = usedFile("in/kept.png", "kept", 2);
    ASSERT_TRUE(QFile::remove(path("in/gone.png")));
    EXPECT_EQ(writeArchive("resources", 2, {}, {}, nullptr, /*expectClean=*/false),
              QStringList{"resources/" + kept.toString(QUuid::WithBraces) + ".png"});
}
