// FileArchive against the outside tools: archives it writes are read by GNU
// tar, python3's zipfile and bsdtar, and archives those tools write are read
// by it.

#include "zephon_core/io/FileArchive.h"

#include "IoTestSupport.h"

#include <gtest/gtest.h>

#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>

using IoTest::readFile;
using IoTest::runTool;
using IoTest::treeOf;
using IoTest::writeFile;

namespace {

class FileArchiveToolsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_temp.isValid());
        for (const char *tool : {"tar", "python3", "bsdtar"}) {
            if (!IoTest::hasTool(QString::fromLatin1(tool)))
                GTEST_SKIP() << tool << " is not installed";
        }
        ASSERT_TRUE(writeFile(path("src/show/a.txt"), "alpha"));
        ASSERT_TRUE(writeFile(path("src/show/.hidden"), "secret"));
        ASSERT_TRUE(writeFile(path("src/show/sub/big.bin"), QByteArray(30000, 'b') + "end"));
        ASSERT_TRUE(writeFile(path("src/show/sub/Bühne.txt"), "stage"));
        // Longer than the 100 bytes of a plain tar name field.
        ASSERT_TRUE(writeFile(path("src/show/") + QString(120, QLatin1Char('l')) + ".txt", "long"));
        ASSERT_TRUE(QDir().mkpath(path("src/show/empty")));
    }

    QString path(const QString &relative) const { return m_temp.filePath(relative); }

    void expectSameShow(const QString &extractedRoot)
    {
        EXPECT_EQ(treeOf(extractedRoot + "/show"), treeOf(path("src/show")));
        for (const QString &file : treeOf(path("src/show"))) {
            if (!file.endsWith('/')) {
                EXPECT_EQ(readFile(extractedRoot + "/show/" + file), readFile(path("src/show/" + file)))
                    << file.toStdString();
            }
        }
    }

    QTemporaryDir m_temp;
};

QStringList lines(const QByteArray &output)
{
    QStringList result;
    for (const QByteArray &line : output.split('\n')) {
        if (!line.isEmpty())
            result << QString::fromUtf8(line);
    }
    return result;
}

} // namespace

TEST_F(FileArchiveToolsTest, OutsideToolsReadWhatWeWrite)
{
    const struct { const char *name; int format; int compression; QString list; QStringList listArgs;
                   QString extract; QStringList extractArgs; } rows[] = {
        {"gzip tar", FileArchive::kGzipTar, 0, "tar", {"-tzf"}, "tar", {"-xzf"}},
        {"gzip tar, stored", FileArchive::kGzipTar, FileArchive::kNoCompression, "tar", {"-tzf"}, "tar", {"-xzf"}},
        {"tar", FileArchive::kTar, 0, "tar", {"-tf"}, "tar", {"-xf"}},
        {"zip", FileArchive::kZip, 0, "python3", {"-m", "zipfile", "-t"}, "python3", {"-m", "zipfile", "-e"}},
        {"7-Zip", FileArchive::kSevenZip, 0, "bsdtar", {"-tf"}, "bsdtar", {"-xf"}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QString archivePath = path(QStringLiteral("ours-%1-%2").arg(row.format).arg(row.compression));
        {
            QFile file(archivePath);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            FileArchive archive;
            ASSERT_TRUE(archive.open(FileArchive::kWrite, &file, row.format, row.compression));
            EXPECT_TRUE(archive.add(path("src/show")));
            EXPECT_TRUE(archive.addData("read me", "notes/readme.txt"));
            EXPECT_TRUE(archive.addEmptyFile("marker"));
            ASSERT_TRUE(archive.close());
        }

        const IoTest::ToolResult listed = runTool(row.list, row.listArgs + QStringList{archivePath});
        EXPECT_EQ(listed.exitCode, 0) << listed.err.constData();
        if (row.list != QLatin1String("python3")) {
            const QStringList names = lines(listed.out);
            EXPECT_TRUE(names.contains("show/sub/big.bin"));
            EXPECT_TRUE(names.contains("show/sub/Bühne.txt"));
            EXPECT_TRUE(names.contains("notes/readme.txt"));
            EXPECT_TRUE(names.contains("marker"));
        }

        const QString out = archivePath + "-out";
        ASSERT_TRUE(QDir().mkpath(out));
        QStringList target{archivePath};
        if (row.extract != QLatin1String("python3"))
            target << QStringLiteral("-C");
        target << out;
        const IoTest::ToolResult extracted = runTool(row.extract, row.extractArgs + target);
        ASSERT_EQ(extracted.exitCode, 0) << extracted.err.constData();
        expectSameShow(out);
        EXPECT_EQ(readFile(out + "/notes/readme.txt"), "read me");
        EXPECT_EQ(readFile(out + "/marker"), QByteArray(""));
    }
}

TEST_F(FileArchiveToolsTest, WeReadWhatOutsideToolsWrite)
{
    const struct { const char *name; int format; QString program; QStringList args; } rows[] = {
        {"GNU tar, gzip", FileArchive::kGzipTar, "tar", {"--format=gnu", "-czf", "@", "show"}},
        {"POSIX tar, gzip", FileArchive::kGzipTar, "tar", {"--format=posix", "-czf", "@", "show"}},
        {"GNU tar", FileArchive::kTar, "tar", {"--format=gnu", "-cf", "@", "show"}},
        {"zip", FileArchive::kZip, "python3", {"-m", "zipfile", "-c", "@", "show"}},
        {"7-Zip", FileArchive::kSevenZip, "bsdtar", {"--format", "7zip", "-cf", "@", "show"}},
    };
    int index = 0;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QString archivePath = path(QStringLiteral("theirs-%1").arg(index++));
        QStringList args = row.args;
        args.replaceInStrings(QStringLiteral("@"), archivePath);
        const IoTest::ToolResult made = runTool(row.program, args, path("src"));
        ASSERT_EQ(made.exitCode, 0) << made.err.constData();

        QFile file(archivePath);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        FileArchive archive;
        ASSERT_TRUE(archive.open(FileArchive::kRead, &file, row.format));
        const QString out = archivePath + "-out";
        ASSERT_TRUE(archive.extractAll(out)) << FileArchive::lastError();
        EXPECT_TRUE(archive.close());
        expectSameShow(out);
    }
}

TEST_F(FileArchiveToolsTest, ContainerBehindAPythonWrittenHeaderOpensAtItsOffset)
{
    const IoTest::ToolResult made = runTool("tar", {"--format=gnu", "-czf", path("container.tgz"), "show"}, path("src"));
    ASSERT_EQ(made.exitCode, 0) << made.err.constData();
    const IoTest::ToolResult joined = IoTest::runPython(
        "import sys\n"
        "data = open(sys.argv[1], 'rb').read()\n"
        "open(sys.argv[2], 'wb').write(b'Qeva' + bytes(25) + data)\n",
        {path("container.tgz"), path("show.ql2")});
    ASSERT_EQ(joined.exitCode, 0) << joined.err.constData();

    QFile file(path("show.ql2"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ASSERT_TRUE(file.seek(29));
    FileArchive archive;
    ASSERT_TRUE(archive.open(FileArchive::kRead, &file, FileArchive::kGzipTar));
    ASSERT_TRUE(archive.extractAll(path("expanded"))) << FileArchive::lastError();
    expectSameShow(path("expanded"));
}

TEST_F(FileArchiveToolsTest, EntryMetadataAsPythonTarfileSeesIt)
{
    ASSERT_TRUE(QDir().mkpath(path("meta/folder")));
    ASSERT_TRUE(writeFile(path("meta/folder/disk.txt"), "disk"));
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    {
        QFile file(path("meta.tgz"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        FileArchive archive;
        ASSERT_TRUE(archive.open(FileArchive::kWrite, &file, FileArchive::kGzipTar));
        EXPECT_TRUE(archive.add(path("meta/folder")));
        EXPECT_TRUE(archive.addData("bytes", "data.txt"));
        EXPECT_TRUE(archive.addEmptyFile("empty.txt"));
        ASSERT_TRUE(archive.close());
    }
    const qint64 after = QDateTime::currentSecsSinceEpoch();

    const IoTest::ToolResult dumped = IoTest::runPython(
        "import gzip, json, sys, tarfile\n"
        "raw = gzip.open(sys.argv[1]).read()\n"
        "with tarfile.open(sys.argv[1], 'r:gz') as t:\n"
        "    rows = [[m.name, m.type.decode(), m.mode, m.size, int(m.mtime)] for m in t.getmembers()]\n"
        "print(json.dumps({'magic': raw[257:265].decode('latin-1'), 'members': rows}))\n",
        {path("meta.tgz")});
    ASSERT_EQ(dumped.exitCode, 0) << dumped.err.constData();
    const QJsonObject dump = QJsonDocument::fromJson(dumped.out).object();
    EXPECT_EQ(dump.value("magic").toString(), QStringLiteral("ustar  ") + QChar(0));  // GNU tar

    const QJsonArray members = dump.value("members").toArray();
    ASSERT_EQ(members.size(), 4);
    const auto expectMember = [&](int index, const char *name, const char *type, int mode, int size) {
        SCOPED_TRACE(name);
        const QJsonArray m = members.at(index).toArray();
        EXPECT_EQ(m.at(0).toString(), QString::fromUtf8(name));
        EXPECT_EQ(m.at(1).toString(), QString::fromLatin1(type));
        EXPECT_EQ(m.at(2).toInt(), mode);
        EXPECT_EQ(m.at(3).toInt(), size);
    };
    expectMember(0, "folder", "5", 0755, 0);  // python drops the trailing "/"
    expectMember(1, "folder/disk.txt", "0", 0644, 4);
    expectMember(2, "data.txt", "0", 0644, 5);
    expectMember(3, "empty.txt", "0", 0644, 0);
    // Folders and disk files carry no time; byte arrays carry the time of writing.
    EXPECT_EQ(members.at(0).toArray().at(4).toInteger(), 0);
    EXPECT_EQ(members.at(1).toArray().at(4).toInteger(), 0);
    const qint64 stamped = members.at(2).toArray().at(4).toInteger();
    EXPECT_GE(stamped, before);
    EXPECT_LE(stamped, after);
    EXPECT_EQ(members.at(3).toArray().at(4).toInteger(), 0);
}
