#include "zephon_core/util/FolderWatcher.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSaveFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>

#include <algorithm>
#include <memory>
#include <ostream>

namespace {

using PathSet = std::set<QString>;

struct Report
{
    PathSet modified;
    PathSet added;
    PathSet removed;

    friend bool operator==(const Report &, const Report &) = default;
};

void printSet(const char *name, const PathSet &paths, std::ostream *os)
{
    *os << name << " {";
    for (const QString &path : paths)
        *os << ' ' << path.toStdString();
    *os << " } ";
}

void PrintTo(const Report &report, std::ostream *os)
{
    printSet("modified", report.modified, os);
    printSet("added", report.added, os);
    printSet("removed", report.removed, os);
}

Report reportAt(const QSignalSpy &spy, qsizetype i)
{
    const QList<QVariant> &arguments = spy.at(i);
    return {qvariant_cast<PathSet>(arguments.at(0)), qvariant_cast<PathSet>(arguments.at(1)),
            qvariant_cast<PathSet>(arguments.at(2))};
}

// Rewrites the file in place (the same inode), making it when missing.
void writeFile(const QString &path, const QByteArray &bytes = "changed")
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// A countdown the test expires by hand.
class FakeReportTimer final : public FolderWatcher::ReportTimer
{
public:
    void start(int delayMs) override
    {
        ++starts;
        lastDelayMs = delayMs;
        active = true;
    }
    bool isActive() const override { return active; }
    void fire()
    {
        active = false;
        expire();
    }

    int starts = 0;
    int lastDelayMs = -1;
    bool active = false;
};

// The platform watcher's own change signals, to know when the kernel's
// notifications have been handled.
class PlatformEvents
{
public:
    explicit PlatformEvents(FolderWatcher &watcher)
        : m_files(&watcher, &QFileSystemWatcher::fileChanged)
        , m_folders(&watcher, &QFileSystemWatcher::directoryChanged)
    {
    }

    // Runs the event loop until every listed file and folder has been
    // reported changed at least once since the last successful wait; false
    // when that takes over 10 s.
    [[nodiscard]] bool waitFor(const PathSet &files, const PathSet &folders = {})
    {
        const QDeadlineTimer deadline(10000);
        while (!(covers(m_files, files) && covers(m_folders, folders))) {
            if (deadline.hasExpired())
                return false;
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
        }
        m_files.clear();
        m_folders.clear();
        return true;
    }

private:
    static bool covers(const QSignalSpy &spy, const PathSet &paths)
    {
        PathSet seen;
        for (const QList<QVariant> &arguments : spy)
            seen.insert(arguments.at(0).toString());
        return std::includes(seen.begin(), seen.end(), paths.begin(), paths.end());
    }

    QSignalSpy m_files;
    QSignalSpy m_folders;
};

class FolderWatcherTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        root = QDir(m_dir.path()).canonicalPath();
        for (const char *name : {"a.txt", "b.txt", "d.txt"})
            writeFile(path(name), "initial");
    }

    QString path(const QString &name) const { return root + QLatin1Char('/') + name; }

    QString root;

private:
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(FolderWatcherTest, WithoutTimerEachChangeIsReportedAtOnce)
{
    FolderWatcher watcher(nullptr);
    watcher.addFolder(root);
    QSignalSpy reports(&watcher, &FolderWatcher::filesChanged);
    EXPECT_EQ(watcher.files().size(), 3);
    // The report's path sets travel as a named meta-type with equality and order.
    const QMetaType pathSetType = QMetaType::fromName("std::set<QString>");
    EXPECT_EQ(pathSetType, QMetaType::fromType<PathSet>());
    EXPECT_TRUE(pathSetType.isEqualityComparable());
    EXPECT_TRUE(pathSetType.isOrdered());

    writeFile(path("a.txt"));
    ASSERT_TRUE(reports.wait(10000));
    // The platform may signal one write more than once; each report is alone.
    for (qsizetype i = 0; i < reports.size(); ++i)
        EXPECT_EQ(reportAt(reports, i), (Report{{path("a.txt")}, {}, {}}));
}

TEST_F(FolderWatcherTest, LockHoldsChangesBackUntilTheLastUnlock)
{
    FolderWatcher watcher(nullptr);
    watcher.addFolder(root);
    PlatformEvents platform(watcher);
    QSignalSpy reports(&watcher, &FolderWatcher::filesChanged);

    watcher.lock();
    watcher.lock();
    writeFile(path("a.txt"));
    writeFile(path("b.txt"));
    writeFile(path("c.txt"));
    ASSERT_TRUE(QFile::remove(path("d.txt")));
    ASSERT_TRUE(QDir(root).mkdir(QStringLiteral("new")));
    writeFile(path("new/e.txt"));
    ASSERT_TRUE(platform.waitFor({path("a.txt"), path("b.txt"), path("d.txt")}, {root}));
    watcher.unlock();
    EXPECT_EQ(reports.size(), 0);

    watcher.unlock();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reportAt(reports, 0),
              (Report{{path("a.txt"), path("b.txt")}, {path("c.txt"), path("new/e.txt")}, {path("d.txt")}}));
    EXPECT_TRUE(watcher.files().contains(path("new/e.txt")));
    EXPECT_FALSE(watcher.files().contains(path("d.txt")));

    // An empty batch reports nothing.
    watcher.lock();
    watcher.unlock();
    EXPECT_EQ(reports.size(), 1);
}

TEST_F(FolderWatcherTest, TimerJoinsChangesIntoOneReport)
{
    for (const bool restart : {false, true}) {
        SCOPED_TRACE(restart ? "restart on every change" : "run from the first change");
        auto ownedTimer = std::make_unique<FakeReportTimer>();
        FakeReportTimer *timer = ownedTimer.get();
        FolderWatcher watcher(100, restart, std::move(ownedTimer), nullptr);
        watcher.addFolder(root);
        PlatformEvents platform(watcher);
        QSignalSpy reports(&watcher, &FolderWatcher::filesChanged);

        writeFile(path("a.txt"));
        ASSERT_TRUE(platform.waitFor({path("a.txt")}));
        const int startsAfterFirst = timer->starts;
        EXPECT_GE(startsAfterFirst, 1);
        EXPECT_EQ(timer->lastDelayMs, 100);

        writeFile(path("b.txt"));
        ASSERT_TRUE(platform.waitFor({path("b.txt")}));
        if (restart)
            EXPECT_GT(timer->starts, startsAfterFirst);
        else
            EXPECT_EQ(timer->starts, 1);
        EXPECT_EQ(reports.size(), 0);

        timer->fire();
        ASSERT_EQ(reports.size(), 1);
        EXPECT_EQ(reportAt(reports, 0), (Report{{path("a.txt"), path("b.txt")}, {}, {}}));

        // The next change starts a new countdown.
        const int startsBefore = timer->starts;
        writeFile(path("a.txt"));
        ASSERT_TRUE(platform.waitFor({path("a.txt")}));
        EXPECT_GT(timer->starts, startsBefore);
    }
}

TEST_F(FolderWatcherTest, QTimerDeliversABurstAsOneReport)
{
    FolderWatcher watcher(100, false, nullptr);
    watcher.addFolder(root);
    QSignalSpy reports(&watcher, &FolderWatcher::filesChanged);

    // Both writes are queued before the event loop runs, so the countdown
    // started by the first one covers the second.
    writeFile(path("a.txt"));
    writeFile(path("b.txt"));
    ASSERT_TRUE(reports.wait(10000));
    EXPECT_EQ(reportAt(reports, 0), (Report{{path("a.txt"), path("b.txt")}, {}, {}}));
}

TEST_F(FolderWatcherTest, WatchesOnlyFilesWhoseCompleteSuffixIsListed)
{
    for (const char *name : {"x.b.txt", "UPPER.TXT", "plain"})
        writeFile(path(name));
    FolderWatcher watcher(nullptr);
    watcher.setSuffixes({QStringLiteral("txt")});
    watcher.addFolder(root);
    const QStringList watched = watcher.files();
    EXPECT_EQ(PathSet(watched.begin(), watched.end()), (PathSet{path("a.txt"), path("b.txt"), path("d.txt")}));

    PlatformEvents platform(watcher);
    QSignalSpy reports(&watcher, &FolderWatcher::filesChanged);
    watcher.lock();
    for (const char *name : {"new.txt", "new.b.txt", "NEW.TXT", "new"})
        writeFile(path(name));
    ASSERT_TRUE(platform.waitFor({}, {root}));
    watcher.unlock();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reportAt(reports, 0), (Report{{}, {path("new.txt")}, {}}));
}

TEST_F(FolderWatcherTest, SubfolderGoneAtTheReportIsForgotten)
{
    ASSERT_TRUE(QDir(root).mkpath(QStringLiteral("sub/deeper")));
    writeFile(path("sub/x.txt"));
    writeFile(path("sub/deeper/y.txt"));
    FolderWatcher watcher(nullptr);
    watcher.addFolder(root);
    EXPECT_EQ(watcher.directories().size(), 3);
    PlatformEvents platform(watcher);
    QSignalSpy reports(&watcher, &FolderWatcher::filesChanged);

    // Moved out of the tree, the subfolder's files see no change, and on
    // Linux neither does the subfolder: only its parent is reported changed.
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    watcher.lock();
    ASSERT_TRUE(QDir().rename(path("sub"), elsewhere.path() + QStringLiteral("/sub")));
    ASSERT_TRUE(platform.waitFor({}, {root}));
    watcher.unlock();

    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reportAt(reports, 0), (Report{{}, {}, {path("sub/x.txt"), path("sub/deeper/y.txt")}}));
    EXPECT_EQ(watcher.directories(), QStringList{root});
    const QStringList files = watcher.files();
    EXPECT_EQ(PathSet(files.begin(), files.end()), (PathSet{path("a.txt"), path("b.txt"), path("d.txt")}));
}

TEST_F(FolderWatcherTest, ExcludedFilesAreReportedOnlyWhenRemoved)
{
    FolderWatcher watcher(nullptr);
    watcher.setExcluded(QStringLiteral(".*/a\\.txt"), true);
    watcher.setExcluded(QStringLiteral("("), true); // invalid: never matches
    watcher.addFolder(root);
    PlatformEvents platform(watcher);
    QSignalSpy reports(&watcher, &FolderWatcher::filesChanged);

    watcher.lock();
    writeFile(path("a.txt"));
    writeFile(path("b.txt"));
    ASSERT_TRUE(platform.waitFor({path("a.txt"), path("b.txt")}));
    watcher.unlock();
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reportAt(reports, 0), (Report{{path("b.txt")}, {}, {}}));

    watcher.lock();
    ASSERT_TRUE(QFile::remove(path("a.txt")));
    ASSERT_TRUE(platform.waitFor({path("a.txt")}, {root}));
    watcher.unlock();
    ASSERT_EQ(reports.size(), 2);
    EXPECT_EQ(reportAt(reports, 1), (Report{{}, {}, {path("a.txt")}}));

    // Once the pattern is off, a new file of that name is reported.
    watcher.setExcluded(QStringLiteral(".*/a\\.txt"), false);
    watcher.lock();
    writeFile(path("a.txt"));
    ASSERT_TRUE(platform.waitFor({}, {root}));
    watcher.unlock();
    ASSERT_EQ(reports.size(), 3);
    EXPECT_EQ(reportAt(reports, 2), (Report{{}, {path("a.txt")}, {}}));
}

TEST_F(FolderWatcherTest, FileReplacedByRenameStaysWatched)
{
    FolderWatcher watcher(nullptr);
    watcher.addFolder(root);
    PlatformEvents platform(watcher);
    QSignalSpy reports(&watcher, &FolderWatcher::filesChanged);

    watcher.lock();
    QSaveFile save(path("a.txt"));
    ASSERT_TRUE(save.open(QIODevice::WriteOnly));
    save.write("replaced");
    ASSERT_TRUE(save.commit());
    ASSERT_TRUE(platform.waitFor({path("a.txt")}, {root}));
    watcher.unlock();
    ASSERT_EQ(reports.size(), 1);
    const Report replaced = reportAt(reports, 0);
    EXPECT_TRUE(replaced.modified.count(path("a.txt")) + replaced.added.count(path("a.txt")) > 0);
    EXPECT_TRUE(replaced.removed.empty());
    EXPECT_TRUE(watcher.files().contains(path("a.txt")));

    // The new file is watched: a later write in place is reported.
    writeFile(path("a.txt"));
    ASSERT_TRUE(reports.wait(10000));
    EXPECT_EQ(reportAt(reports, 1), (Report{{path("a.txt")}, {}, {}}));
}
