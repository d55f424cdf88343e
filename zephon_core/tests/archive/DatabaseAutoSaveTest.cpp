#include "DatabaseFilesTestSupport.h"
#include "FakeAutoSaveTimers.h"
#include "WorkerThread.h"

#include "zephon_core/archive/DatabaseFiles.h"
#include "os/Log.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Archive;
using namespace FilesTest;

namespace {

FormatInfo autoSavingFormat(qint32 quietMs, qint32 maxMs)
{
    FormatInfo format;
    format.quietAutoSaveDelayMs = quietMs;
    format.maxAutoSaveDelayMs = maxMs;
    return format;
}

// A database with new storage at `path`, timed by `timers` (installed before
// the open, whose autosave request counts as one at time 0), whose saves
// record the fake clock's time.
struct AutoSavingDatabase
{
    AutoSavingDatabase(const FormatInfo &format, const QString &path)
        : db(format), timers(db.database())
    {
        db.database().autoSaveScheduler().setTimerSource(&timers);
        recorder.onSave = [this](bool begins) {
            if (begins)
                saveTimesMs.push_back(timers.nowMs());
        };
        OpenParams params;
        params.path = path;
        params.version = kCurrentFormatVersion;
        params.mustExist = false;
        params.callbacks = recorder.callbacks();
        openDatabase(params, db.id());
    }
    ~AutoSavingDatabase() { db.database().autoSaveScheduler().setTimerSource(nullptr); }

    StorageTestDatabase db;
    FakeAutoSaveTimers timers;
    SaveRecorder recorder;
    std::vector<qint64> saveTimesMs;
};

struct LogCapture
{
    LogCapture() { addLogSink(&LogCapture::sink, this); }
    ~LogCapture() { removeLogSink(&LogCapture::sink, this); }
    static void sink(quint32 code, qint64, const char *text, void *self)
    {
        static_cast<LogCapture *>(self)->lines.push_back(std::to_string(code) + " " + text);
    }
    std::vector<std::string> lines;
};

} // namespace

TEST(DatabaseAutoSave, SavesAfterTheQuietDelayOrAtTheLatestAfterTheMaximumDelay)
{
    const struct
    {
        const char *name;
        std::vector<qint64> commitTimesMs;
        std::vector<qint64> saveTimesMs;
    } rows[] = {
        {"a burst is saved once, 5 s after its last commit", {0, 3000, 6000, 9000}, {14000}},
        {"commits every 4 s are saved 60 s after the first", {0, 4000, 8000, 12000, 16000, 20000, 24000, 28000,
                                                              32000, 36000, 40000, 44000, 48000, 52000, 56000},
         {60000}},
        {"a commit after a save starts a new burst", {0, 20000}, {5000, 25000}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QTemporaryDir dir;
        AutoSavingDatabase autoSaving(autoSavingFormat(5000, 60000), dir.filePath(QStringLiteral("db")));
        for (const qint64 timeMs : row.commitTimesMs) {
            autoSaving.timers.advanceTo(timeMs);
            addFixture(autoSaving.db.id(), kFixtures, QStringLiteral("F"), qint32(timeMs));
        }
        autoSaving.timers.advanceTo(200000);
        EXPECT_EQ(autoSaving.saveTimesMs, row.saveTimesMs);
        EXPECT_EQ(autoSaving.timers.runningCount(), 0u);
        EXPECT_FALSE(autoSaving.db.database().isModified());
        EXPECT_EQ(objectCount(kFixtures, autoSaving.db.id()), quint32(row.commitTimesMs.size()));
        EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("db/fixtures.qeva"))).isFile());
    }
}

TEST(DatabaseAutoSave, DisabledQuietDelayNeverStartsATimer)
{
    QTemporaryDir dir;
    AutoSavingDatabase autoSaving(autoSavingFormat(FormatInfo::kAutoSaveDisabled, FormatInfo::kAutoSaveDisabled),
                                  dir.filePath(QStringLiteral("db")));
    addFixture(autoSaving.db.id(), kFixtures, QStringLiteral("F"), 1);
    setDatabaseUuid(QUuid::createUuid(), autoSaving.db.id());
    autoSaving.timers.advanceTo(10'000'000);
    EXPECT_EQ(autoSaving.timers.startedCount(), 0);
    EXPECT_TRUE(autoSaving.saveTimesMs.empty());
    EXPECT_TRUE(autoSaving.db.database().isModified());
}

TEST(DatabaseAutoSave, FailureIsLoggedAndRetriedAtTheNextRequest)
{
    QTemporaryDir dir;
    const QString parent = dir.filePath(QStringLiteral("later"));
    AutoSavingDatabase autoSaving(autoSavingFormat(5000, 60000), parent + QStringLiteral("/db"));
    LogCapture log;
    addFixture(autoSaving.db.id(), kFixtures, QStringLiteral("F"), 1);
    autoSaving.timers.advanceTo(5000);
    EXPECT_EQ(log.lines, std::vector<std::string>({"114 Error autosaving database\n"}));
    EXPECT_TRUE(autoSaving.db.database().isModified());
    EXPECT_EQ(autoSaving.timers.runningCount(), 0u);
    EXPECT_EQ(autoSaving.db.database().autoSaveScheduler().quietTimerId(), 0);

    ASSERT_TRUE(QDir().mkpath(parent));
    addFixture(autoSaving.db.id(), kFixtures, QStringLiteral("G"), 2);
    autoSaving.timers.advanceTo(20000);
    EXPECT_EQ(autoSaving.saveTimesMs, std::vector<qint64>({5000, 10000}));
    EXPECT_FALSE(autoSaving.db.database().isModified());
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(DatabaseAutoSave, CommitOnAnotherThreadStartsTheTimersOnTheDatabaseThread)
{
    QTemporaryDir dir;
    AutoSavingDatabase autoSaving(autoSavingFormat(5000, 60000), dir.filePath(QStringLiteral("db")));
    autoSaving.timers.advanceTo(6000); // the open's own request is answered
    const int started = autoSaving.timers.startedCount();

    WorkerThread worker;
    worker.run([&] { addFixture(autoSaving.db.id(), kFixtures, QStringLiteral("F"), 1); });
    EXPECT_EQ(autoSaving.timers.startedCount(), started); // queued, not started on the worker
    QCoreApplication::processEvents();
    EXPECT_EQ(autoSaving.timers.startedCount(), started + 2);
    autoSaving.timers.advanceTo(11000);
    EXPECT_EQ(autoSaving.saveTimesMs, std::vector<qint64>({5000, 11000}));
}
