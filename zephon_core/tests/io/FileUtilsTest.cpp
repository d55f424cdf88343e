#include "zephon_core/io/FileUtils.h"

#include "IoTestSupport.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QObject>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>

#include <functional>

using IoTest::readFile;
using IoTest::treeOf;
using IoTest::writeFile;

namespace {

class FileUtilsTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_temp.isValid()); }
    QString path(const QString &relative) const { return m_temp.filePath(relative); }

    QTemporaryDir m_temp;
};

} // namespace

TEST(FileUtils, ErrorTextsCoverEveryFileErrorAndNothingElse)
{
    const struct { int code; const char *text; } rows[] = {
        {0, "No error occurred"},
        {5, "The file could not be opened"},
        {13, "The file could not be accessed"},
        {14, "The file could not be copied"},
        {15, "Unknown error"},
        {-1, "Unknown error"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.code);
        EXPECT_EQ(FileUtils::errorText(row.code), QString::fromLatin1(row.text));
    }
}

TEST(FileUtils, SanitizeReplacesForbiddenCharactersAndOneLeadingDot)
{
    const struct { const char *name; QString in; QString out; } rows[] = {
        {"leading dot dropped after replacing", QStringLiteral(".a:b"), QStringLiteral("a_b")},
        {"only one dot dropped", QStringLiteral("..x"), QStringLiteral(".x")},
        {"all ten forbidden characters", QStringLiteral("\\/?|*^<>:\"x"), QStringLiteral("__________x")},
        {"plain name kept", QStringLiteral("Show 1.ql2"), QStringLiteral("Show 1.ql2")},
        {"hostile: a path becomes one name", QStringLiteral("../../etc/passwd"),
         QStringLiteral("._.._etc_passwd")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const QString sanitized = FileUtils::sanitizeFileName(row.in, QLatin1Char('_'));
        EXPECT_EQ(sanitized, row.out);
        EXPECT_FALSE(sanitized.contains(QLatin1Char('/')));
    }
}

TEST(FileUtils, ValidNamesHoldNoForbiddenCharacterAndNameAFile)
{
    const struct { const char *name; QString in; bool valid; } rows[] = {
        {"caret", QStringLiteral("a^b"), false},
        {"dotted name", QStringLiteral("a.b"), true},
        {"hidden file", QStringLiteral(".config"), true},
        {"colon", QStringLiteral("a:b"), false},
        {"quote", QStringLiteral("a\"b"), false},
        {"non-ASCII", QStringLiteral("Bühne"), true},
        {"empty", QString(), false},
        {"the folder itself", QStringLiteral("."), false},
        {"hostile: the parent folder", QStringLiteral(".."), false},
        {"hostile: climbs out", QStringLiteral("../x"), false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FileUtils::isValidFileName(row.in), row.valid);
    }
}

TEST(FileUtils, DisallowedRunsBecomeOneReplacementEach)
{
    const struct { const char *name; QString in; QString out; } rows[] = {
        {"spaces and brackets", QStringLiteral("My Project (2)"), QStringLiteral("My_Project_2_")},
        {"non-ASCII run", QStringLiteral("Größe"), QStringLiteral("Gr_e")},
        {"allowed punctuation kept", QStringLiteral("a.b_c-d"), QStringLiteral("a.b_c-d")},
        {"hostile: separators go", QStringLiteral("../..//etc"), QStringLiteral(".._.._etc")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QString text = row.in;
        FileUtils::replaceDisallowedRuns(text, QStringLiteral("_"));
        EXPECT_EQ(text, row.out);
    }
}

TEST_F(FileUtilsTest, UniqueFileNameSkipsEveryTakenName)
{
    ASSERT_TRUE(writeFile(path("report.csv"), "1"));
    ASSERT_TRUE(writeFile(path("both.csv"), "1"));
    ASSERT_TRUE(writeFile(path("both(1).csv"), "1"));
    ASSERT_TRUE(writeFile(path("notes"), "1"));
    ASSERT_TRUE(QDir().mkpath(path("data.csv")));
    ASSERT_TRUE(QFile::link(path("nowhere/at/all"), path("dangling.csv")));

    const struct { const char *name; QString base; QString extension; QString folder; QString out; } rows[] = {
        {"free name", QStringLiteral("fresh"), QStringLiteral("csv"), m_temp.path(), QStringLiteral("fresh.csv")},
        {"first taken", QStringLiteral("report"), QStringLiteral("csv"), m_temp.path(), QStringLiteral("report(1).csv")},
        {"second taken", QStringLiteral("both"), QStringLiteral("csv"), m_temp.path(), QStringLiteral("both(2).csv")},
        {"extension with dot", QStringLiteral("report"), QStringLiteral(".csv"), m_temp.path(),
         QStringLiteral("report(1).csv")},
        {"no extension", QStringLiteral("notes"), QString(), m_temp.path(), QStringLiteral("notes(1)")},
        {"a folder takes the name", QStringLiteral("data"), QStringLiteral("csv"), m_temp.path(),
         QStringLiteral("data(1).csv")},
        {"missing folder: unchecked", QStringLiteral("report"), QStringLiteral("csv"), path("missing"),
         QStringLiteral("report.csv")},
        // Writing to a dangling link would create its target, wherever that is.
        {"hostile: a dangling link takes the name", QStringLiteral("dangling"), QStringLiteral("csv"),
         m_temp.path(), QStringLiteral("dangling(1).csv")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FileUtils::uniqueFileName(row.base, row.extension, row.folder), row.out);
    }
}

TEST_F(FileUtilsTest, CopyRecursivelyCopiesTreesHiddenEntriesAndLinksAsLinks)
{
    ASSERT_TRUE(writeFile(path("src/a.txt"), "alpha"));
    ASSERT_TRUE(writeFile(path("src/.hidden"), "secret"));
    ASSERT_TRUE(writeFile(path("src/sub/deep/b.bin"), QByteArray("\0\1\2", 3)));
    ASSERT_TRUE(QDir().mkpath(path("src/empty")));
    ASSERT_TRUE(writeFile(path("outside/big.txt"), "outside"));
    ASSERT_TRUE(QFile::link(path("outside"), path("src/escape")));

    ASSERT_TRUE(FileUtils::copyRecursively(path("src"), path("dst/copy"), true));

    EXPECT_EQ(treeOf(path("dst/copy")), treeOf(path("src")));
    EXPECT_EQ(readFile(path("dst/copy/.hidden")), "secret");
    EXPECT_EQ(readFile(path("dst/copy/sub/deep/b.bin")), QByteArray("\0\1\2", 3));
    // The link is recreated, not followed: the outside tree is not copied.
    const QFileInfo link(path("dst/copy/escape"));
    EXPECT_TRUE(link.isSymLink());
    EXPECT_EQ(link.symLinkTarget(), path("outside"));
    EXPECT_EQ(treeOf(path("dst/copy")).filter(QStringLiteral("big.txt")), QStringList());
}

TEST_F(FileUtilsTest, CopyRecursivelyNeverOverwritesAndStopsOnlyWhenAsked)
{
    ASSERT_TRUE(writeFile(path("src/clash/x.txt"), "new"));
    ASSERT_TRUE(writeFile(path("src/clash/y.txt"), "new"));
    ASSERT_TRUE(writeFile(path("src/top.txt"), "new"));
    ASSERT_TRUE(writeFile(path("src/other/z.txt"), "new"));

    for (const bool stop : {true, false}) {
        SCOPED_TRACE(stop ? "stop on failure" : "go on");
        const QString target = path(stop ? "stop" : "go");
        ASSERT_TRUE(writeFile(target + "/clash/x.txt", "old"));
        ASSERT_TRUE(writeFile(target + "/clash/y.txt", "old"));

        // The clashing folder fails in any case; only the top level may go on.
        EXPECT_EQ(FileUtils::copyRecursively(path("src"), target, stop), !stop);
        EXPECT_EQ(readFile(target + "/clash/x.txt"), "old");
        EXPECT_EQ(readFile(target + "/clash/y.txt"), "old");
        if (!stop) {
            EXPECT_EQ(readFile(target + "/top.txt"), "new");
            EXPECT_EQ(readFile(target + "/other/z.txt"), "new");
        }
    }
}

TEST_F(FileUtilsTest, CopyRecursivelyRefusesWhatCannotWork)
{
    ASSERT_TRUE(writeFile(path("src/a.txt"), "alpha"));
    ASSERT_TRUE(writeFile(path("existing.txt"), "old"));
    ASSERT_TRUE(QFile::link(path("src"), path("alias")));

    const struct { const char *name; QString source; QString target; } rows[] = {
        {"missing source", path("nothing"), path("out")},
        {"file onto an existing file", path("src/a.txt"), path("existing.txt")},
        {"hostile: target inside the source", path("src"), path("src/inner/copy")},
        {"hostile: target inside the source through a link", path("src"), path("alias/inner")},
        {"hostile: target is the source", path("src"), path("src/.")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(FileUtils::copyRecursively(row.source, row.target, true));
    }
    EXPECT_EQ(treeOf(path("src")), QStringList{QStringLiteral("a.txt")});
    EXPECT_EQ(readFile(path("existing.txt")), "old");
}

TEST_F(FileUtilsTest, RemoveRecursivelyDeletesTreesWithReadOnlyAndHiddenEntries)
{
    ASSERT_TRUE(writeFile(path("tree/a.txt"), "a"));
    ASSERT_TRUE(writeFile(path("tree/.hidden/b.txt"), "b"));
    ASSERT_TRUE(writeFile(path("tree/sub/ro.txt"), "ro"));
    ASSERT_TRUE(QFile::setPermissions(path("tree/sub/ro.txt"), QFileDevice::ReadOwner));
    ASSERT_TRUE(QFile::link(path("gone"), path("tree/dangling")));

    EXPECT_TRUE(FileUtils::removeRecursively(path("tree"), false));
    EXPECT_FALSE(QFileInfo::exists(path("tree")));

    ASSERT_TRUE(writeFile(path("kept/a.txt"), "a"));
    ASSERT_TRUE(writeFile(path("kept/sub/b.txt"), "b"));
    EXPECT_TRUE(FileUtils::removeRecursively(path("kept"), true));
    EXPECT_TRUE(QFileInfo(path("kept")).isDir());
    EXPECT_EQ(treeOf(path("kept")), QStringList());

    ASSERT_TRUE(writeFile(path("single.txt"), "s"));
    EXPECT_TRUE(FileUtils::removeRecursively(path("single.txt"), false));
    EXPECT_FALSE(QFileInfo::exists(path("single.txt")));

    EXPECT_FALSE(FileUtils::removeRecursively(path("never-there"), false));
}

TEST_F(FileUtilsTest, RemoveRecursivelyRemovesLinksNotWhatTheyPointAt)
{
    ASSERT_TRUE(writeFile(path("precious/data.txt"), "keep me"));
    const auto makeTree = [&] {
        return writeFile(path("tree/own.txt"), "mine")
            && QFile::link(path("precious"), path("tree/folder-link"))
            && QFile::link(path("precious/data.txt"), path("tree/file-link"));
    };
    const auto makeTopLink = [&] { return QFile::link(path("precious"), path("top-link")); };

    const struct { const char *name; std::function<bool()> setUp; QString path; bool keepTop; } rows[] = {
        {"hostile: links inside a tree", makeTree, path("tree"), false},
        {"hostile: the path itself is a link", makeTopLink, path("top-link"), false},
        {"hostile: a link with keep top folder", makeTopLink, path("top-link"), true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(row.setUp());
        EXPECT_TRUE(FileUtils::removeRecursively(row.path, row.keepTop));
        EXPECT_FALSE(QFileInfo(row.path).isSymLink());
        EXPECT_FALSE(QFileInfo::exists(row.path));
        EXPECT_EQ(treeOf(path("precious")), QStringList{QStringLiteral("data.txt")});
        EXPECT_EQ(readFile(path("precious/data.txt")), "keep me");
    }
}

TEST_F(FileUtilsTest, RemoveRecursivelyRefusesRelativePaths)
{
    ASSERT_TRUE(writeFile(path("cwd/victim/file.txt"), "keep me"));
    const QString previous = QDir::currentPath();
    const auto restore = qScopeGuard([&] { QDir::setCurrent(previous); });
    ASSERT_TRUE(QDir::setCurrent(path("cwd")));

    for (const QString &relative : {QStringLiteral("victim"), QStringLiteral("./victim/file.txt"),
                                    QString(), QStringLiteral(".")}) {
        SCOPED_TRACE(relative.toStdString());
        EXPECT_FALSE(FileUtils::removeRecursively(relative, false));
    }
    EXPECT_EQ(readFile(path("cwd/victim/file.txt")), "keep me");
}

namespace {

class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public Q_SLOTS:
    void open(const QUrl &url) { urls.append(url); }
};

} // namespace

TEST_F(FileUtilsTest, RevealOpensTheContainingFolder)
{
    UrlRecorder recorder;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "open");
    const auto unset = qScopeGuard([] { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); });
    ASSERT_TRUE(writeFile(path("shows/show.ql2"), "x"));

    FileUtils::revealInExplorer(path("shows/show.ql2"));
    FileUtils::revealInExplorer(path("shows"));

    EXPECT_EQ(recorder.urls, (QList<QUrl>{QUrl::fromLocalFile(path("shows")), QUrl::fromLocalFile(m_temp.path())}));
}

#include "FileUtilsTest.moc"
