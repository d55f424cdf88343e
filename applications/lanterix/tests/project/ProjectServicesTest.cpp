// Bringing the services onto an opened project and off it again: the order
// in which the services are told, what each holds in between, the progress
// a close reports, the IO modules' certificate, a failing initialisation and
// the first programming build of a migrated project. Also the hooks around
// saving under a new name and saving a copy.

#include "applications/lanterix/project/ProjectServices.h"

#include "applications/common/appengine/BuiltInFixtureFunctions.h"
#include "applications/common/appengine/FixtureLibrary.h"
#include "applications/common/appengine/IoModuleLibrary.h"
#include "applications/common/appengine/IssueTracker.h"
#include "applications/common/comms/LiveStateCache.h"
#include "applications/common/comms/NodeController.h"
#include "applications/lanterix/ProjectDatabaseFormat.h"
#include "applications/lanterix/TanselAppEngine.h"
#include "applications/lanterix/models/GroupPropertyModel.h"
#include "applications/lanterix/models/ProjectObjectModel.h"
#include "applications/lanterix/project/ProjectDefaults.h"
#include "applications/lanterix/project/ProjectResourceUpdate.h"
#include "applications/lanterix/project/TanselLanterixProject.h"
#include "applications/lanterix/widgets/MediaMetaDataProvider.h"
#include "components/lx_engine/appengine/FunctionUsageOperations.h"
#include "components/lx_engine/editor/Editor.h"
#include "components/lx_engine/io/LuaController.h"
#include "components/lx_engine/io/TriggerManager.h"
#include "components/lx_engine/io_modules/IoM.h"
#include "components/lx_engine/playback/DmxRecordingStore.h"
#include "components/lx_engine/playback/OutputLiveMask.h"
#include "components/lx_engine/playback/PlaybackAPI.h"
#include "components/lx_engine/programming/DirectConnectAddresses.h"
#include "components/lx_engine/programming/ProjectProperties.h"
#include "components/lx_engine/programming/presets/TimelineBuilder.h"
#include "zephon_core/archive/ArchiveException.h"
#include "zephon_core/archive/DatabaseRegistry.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/Transaction.h"
#include "zephon_core/util/ProgressHandler.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// The playback engine and the IO-module runtime as the services see them.
class RecordingEngine : public PlaybackAPI::Engine
{
public:
    explicit RecordingEngine(Log &log) : m_log(log) {}
    void pauseEngine() override {}
    void unpauseEngine() override {}
    qint64 engineTime() override { return 0; }
    bool isTimelineRunning(qint32) override { return false; }
    bool isTimelineOnstage(qint32) override { return false; }
    bool isTimelineReleased(qint32) override { return false; }
    qint64 timelinePosition(qint32) override { return 0; }
    void waitForEngine() override {}
    void toggleStartPause() override {}
    void setClockPaused(bool) override {}
    void resetSimulation(bool) override {}
    void skipTime(qint32, qint32) override {}
    void setRate(qint32) override {}
    void setTimeMode(qint32) override {}
    void setAudioEnabled(bool) override {}
    void setSkipClampToTimeline(bool) override {}
    void startTimelineAndWait(qint32) override {}
    void loadProject(Archive::DatabaseId, const QString &folder) override
    {
        m_log.push_back("load " + folder.toStdString());
    }
    void startEngine() override { m_log.emplace_back("start engine"); }
    void stopEngine() override { m_log.emplace_back("stop engine"); }
    void unloadProject() override { m_log.emplace_back("unload"); }
    void setProjectFolder(const QString &folder) override { m_log.push_back("engine folder " + folder.toStdString()); }

private:
    Log &m_log;
};

class RecordingRuntime : public IoM::Runtime
{
public:
    explicit RecordingRuntime(Log &log) : m_log(log) {}
    void startModules() override {}
    void stopModules() override {}
    void netUp() override {}
    void netDown() override {}
    void init(const QString &folder, const QString &certificate, const QString &key) override
    {
        m_log.push_back("init " + folder.toStdString() + " " + certificate.toStdString() + " " + key.toStdString());
    }
    void setFolder(const QString &folder) override { m_log.push_back("modules folder " + folder.toStdString()); }
    void shutdown() override { m_log.emplace_back("shutdown"); }

private:
    Log &m_log;
};

// A filled engine over a current project database with its defaults and
// the built-in functions, one of which the fixture library knows; a stored
// direct-connect address and controller API version 14; a project object
// without a database.
// Declines every resource update; this project has none to offer.
class RejectingResourcePrompt : public ChangedResourcesPrompt
{
public:
    Answer ask(const Request &) override
    {
        ++asked;
        return {};
    }
    int asked = 0;
};

class ProjectServicesTest : public ::testing::Test
{
protected:
    static constexpr quint16 kLibraryIndex = 77;

    ProjectServicesTest()
        : m_db(Archive::createDatabase(
              makeProjectFormatInfo(Archive::FormatInfo::kAutoSaveDisabled, Archive::FormatInfo::kAutoSaveDisabled),
              projectSectionTable())),
          m_engineRecorder(log), m_runtime(log), m_project(false)
    {
        Archive::setCurrentDatabase(m_db);
        Archive::Transaction transaction(m_db);
        ensureProjectDefaults(m_db);
        createDefaultFunctions(m_db);
        Archive::editObject<ProjectProperties>(ProjectProperties::kObjectNumber, m_db)->setControllerApiVersion(14);
        Archive::editObject<DirectConnectAddresses>(DirectConnectAddresses::kObjectNumber, m_db)
            ->add(QStringLiteral("10.0.0.5"));
        transaction.commit();

        TanselAppEngine::LibraryFolders folders;
        folders.system = m_folder.filePath(QStringLiteral("system"));
        m_engine.fill(nullptr, folders);
        m_engine.fixtureLibrary->setFunctionIndex(function().name, kLibraryIndex);

        PlaybackAPI::setEngine(&m_engineRecorder);
        IoM::setRuntime(&m_runtime);
        TimelineBuilder::resetForTests();
        workingFolder = m_folder.filePath(QStringLiteral("work"));
        QDir().mkpath(workingFolder);
    }
    ~ProjectServicesTest() override
    {
        PlaybackAPI::setEngine(nullptr);
        IoM::setRuntime(nullptr);
        TimelineBuilder::resetForTests();
        Archive::setCurrentDatabase(Archive::kNoDatabase);
        Archive::closeDatabase(m_db);
    }

    static const BuiltInFixtureFunction &function() { return builtInFixtureFunctions()[3]; }

    ProjectServiceTargets targets()
    {
        ProjectServiceTargets t;
        t.engine = &m_engine;
        t.project = &m_project;
        t.startTick = [this] { log.emplace_back("tick started"); };
        t.stopTick = [this] { log.emplace_back("tick stopped"); };
        t.forgetProjectIdentity = [this] { log.emplace_back("identity cleared"); };
        t.resourcePrompt = &m_resourcePrompt;
        t.stepObserver = [this](const char *step) {
            log.emplace_back(step);
            if (!failAt.empty() && failAt == step) {
                failAt.clear(); // once: the clean-up passes the same step
                throw Archive::archive_exception(1);
            }
        };
        return t;
    }

    bool initialise(ProgressHandler *progress = nullptr)
    {
        return initialiseProjectServices(targets(), m_db, workingFolder, progress);
    }

    Archive::DatabaseId m_db;
    QTemporaryDir m_folder;
    Log log;
    std::string failAt;
    QString workingFolder;
    RejectingResourcePrompt m_resourcePrompt;
    RecordingEngine m_engineRecorder;
    RecordingRuntime m_runtime;
    TanselLanterixProject m_project;
    TanselAppEngine m_engine;
};

std::vector<std::string> withModels(std::vector<std::string> before, const std::vector<std::string> &after)
{
    for (const auto &[name, model] : projectListModels())
        before.emplace_back(name);
    before.insert(before.end(), after.begin(), after.end());
    return before;
}

} // namespace

TEST_F(ProjectServicesTest, InitialisationAndCloseTellTheServicesInOrder)
{
    const std::string folder = workingFolder.toStdString();
    const std::string certificate = ioModuleCertificateFile(workingFolder).toStdString();
    EXPECT_FALSE(initialise());
    const std::vector<std::string> opened = withModels(
        {"usageTracker", "resources", "commit", "kinetPowerSupplyLibrary", "colourData", "triggerManager", "liveStateCache",
         "timelineBuilder", "playbackEngine", "load " + folder, "start engine", "controllerApiVersion",
         "luaController", "ioModules", "init " + folder + "/io_modules " + certificate + " " + certificate,
         "lookEditor", "patchCache", "engine", "groupPropertyModel"},
        {"outputLiveMask", "nodeController", "tick", "tick started", "frameFiles"});
    EXPECT_EQ(log, opened);
    EXPECT_EQ(m_resourcePrompt.asked, 0) << "no resource differs from its source";

    // What each service holds while the project is open.
    EXPECT_TRUE(TriggerManager::instance().hasProjectTriggers());
    EXPECT_NE(liveStateCache(), nullptr);
    EXPECT_TRUE(LuaController::instance().isOpen());
    EXPECT_TRUE(Editor::instance()->hasProjectCaches());
    EXPECT_TRUE(OutputLiveMask::instance()->isBuilt());
    EXPECT_TRUE(GroupPropertyModel::exists());
    EXPECT_EQ(ProjectObjectModel::controllerApiVersion(), 14);
    EXPECT_EQ(TimelineBuilder::folder(), workingFolder + QStringLiteral("/framearrays/"));
    EXPECT_EQ(m_engine.nodeController->directConnectAddresses(), std::set<QString>{QStringLiteral("10.0.0.5")});
    for (const auto &[name, model] : projectListModels())
        EXPECT_TRUE(model->isPopulated()) << name;
    const auto functions = UsageTracker::functionIndex();
    ASSERT_TRUE(functions.isFound());
    EXPECT_EQ(functions->at(kLibraryIndex), qint32(function().objectNumber)) << "the library's index, by name";
    EXPECT_NE(m_project.colourSwatch(), nullptr);

    log.clear();
    const int releases = frameArrayCacheClearCount();
    closeProjectServices(targets(), nullptr);
    const std::vector<std::string> closed = withModels(
        {"timelineBuilder", "tick", "tick stopped", "nodeController", "outputLiveMask"},
        {"groupPropertyModel", "patchCache", "planGeometryCaches", "engine", "undoStack", "lookEditor",
         "luaController", "controllerApiVersion", "playbackEngine", "stop engine", "unload", "liveStateCache",
         "triggerManager", "ioModules", "shutdown", "frameFiles", "kinetPowerSupplyLibrary", "colourData",
         "projectIdentity", "identity cleared", "selection"});
    EXPECT_EQ(log, closed);

    EXPECT_FALSE(TriggerManager::instance().hasProjectTriggers());
    EXPECT_EQ(liveStateCache(), nullptr);
    EXPECT_FALSE(LuaController::instance().isOpen());
    EXPECT_FALSE(Editor::instance()->hasProjectCaches());
    EXPECT_FALSE(OutputLiveMask::instance()->isBuilt());
    EXPECT_EQ(ProjectObjectModel::controllerApiVersion(), ProjectObjectModel::kDefaultControllerApiVersion);
    EXPECT_TRUE(m_engine.nodeController->directConnectAddresses().empty());
    EXPECT_EQ(TimelineBuilder::record().cancelCount, 1);
    EXPECT_EQ(frameArrayCacheClearCount(), releases + 1);
    EXPECT_EQ(m_project.colourSwatch(), nullptr);
    for (const auto &[name, model] : projectListModels())
        EXPECT_FALSE(model->isPopulated()) << name;
}

TEST_F(ProjectServicesTest, AQuickCloseReportsNothingAndASlowOneReportsItsSteps)
{
    struct Case
    {
        const char *name;
        qint64 msPerStep;
        QStringList expected;
    };
    const std::vector<Case> cases{
        {"within one second", 0, {}},
        // The held-back texts come out at the first report after the delay.
        {"slow", 400,
         {QStringLiteral("Closing Project | Resetting models"),
          QStringLiteral("Closing Project | Resetting application environment"),
          QStringLiteral("Closing Project | Cleaning undo stack"),
          QStringLiteral("Closing Project | Shutting down playback engine")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        initialise();
        struct Reports
        {
            QStringList texts;
            qint64 now = 0;
        } reports;
        ProgressHandler progress(
            [](quint64, quint64, void *) {},
            [](const QString &text, const QString &detail, void *data) {
                auto *r = static_cast<Reports *>(data);
                const QString line = text + QStringLiteral(" | ") + detail;
                if (r->texts.isEmpty() || r->texts.last() != line)
                    r->texts.append(line);
            },
            &reports);
        progress.clock = [&reports] {
            return std::chrono::steady_clock::time_point(std::chrono::milliseconds(reports.now));
        };
        ProjectServiceTargets t = targets();
        t.stepObserver = [&](const char *) { reports.now += c.msPerStep; };
        closeProjectServices(t, &progress);
        EXPECT_TRUE(progress.ranges.empty());
        EXPECT_EQ(reports.texts, c.expected);
    }
}

TEST_F(ProjectServicesTest, TheIoModulesUseTheProjectsOwnCertificateOnlyWhenItIsAPlainFile)
{
    const QString custom = workingFolder + QStringLiteral("/custom_certificate/certificate.pem");
    const QString installed = m_folder.filePath(QStringLiteral("default.pem"));
    const QString elsewhere = m_folder.filePath(QStringLiteral("elsewhere.pem"));
    QFile(elsewhere).open(QIODevice::WriteOnly);
    struct Case
    {
        const char *name;
        std::function<void()> prepare;
        QString setting;
        QString expected;
    };
    const std::vector<Case> cases{
        {"custom file", [&] { QFile(custom).open(QIODevice::WriteOnly); }, installed, custom},
        {"no custom file", [] {}, installed, installed},
        {"no custom file, no installation default", [] {}, QString(), QString()},
        {"a folder in its place", [&] { QDir().mkpath(custom); }, installed, installed},
        {"a link in its place", [&] { QFile::link(elsewhere, custom); }, installed, installed},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QDir(workingFolder + QStringLiteral("/custom_certificate")).removeRecursively();
        QDir().mkpath(workingFolder + QStringLiteral("/custom_certificate"));
        c.prepare();
        QSettings().setValue(QLatin1String(kIoModuleCertificateSettingKey), c.setting);
        EXPECT_EQ(ioModuleCertificateFile(workingFolder), c.expected);
    }
    QSettings().remove(QLatin1String(kIoModuleCertificateSettingKey));
}

TEST_F(ProjectServicesTest, AFailureReachesTheCallerAndLeavesNoServiceOnTheProject)
{
    struct Case
    {
        const char *failAt;
        bool usageCommitted;
        bool servicesClosed; // the services that had started were taken off again
    };
    const std::vector<Case> cases{
        {"commit", false, false},
        {"engine", true, true},
        {"frameFiles", true, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.failAt);
        Archive::DatabaseId db = Archive::createDatabase(
            makeProjectFormatInfo(Archive::FormatInfo::kAutoSaveDisabled, Archive::FormatInfo::kAutoSaveDisabled),
            projectSectionTable());
        Archive::setCurrentDatabase(db);
        {
            Archive::Transaction transaction(db);
            ensureProjectDefaults(db);
            transaction.commit();
        }
        log.clear();
        failAt = c.failAt;
        ProgressHandler progress([](quint64, quint64, void *) {});
        EXPECT_THROW(initialiseProjectServices(targets(), db, workingFolder, &progress), Archive::archive_exception);
        EXPECT_FALSE(Archive::inTransaction(db)) << "no transaction is left open";
        EXPECT_TRUE(progress.ranges.empty());
        EXPECT_EQ(UsageTracker::functionIndex().isFound(), c.usageCommitted);
        const bool closed = std::find(log.begin(), log.end(), "selection") != log.end();
        EXPECT_EQ(closed, c.servicesClosed);
        EXPECT_EQ(std::find(log.begin(), log.end(), "stop engine") != log.end(), c.servicesClosed);
        EXPECT_FALSE(TriggerManager::instance().hasProjectTriggers());
        EXPECT_FALSE(LuaController::instance().isOpen());
        EXPECT_EQ(liveStateCache(), nullptr);
        EXPECT_FALSE(OutputLiveMask::instance()->isBuilt());
        for (const auto &[name, model] : projectListModels())
            EXPECT_FALSE(model->isPopulated()) << name;
        Archive::setCurrentDatabase(m_db);
        Archive::closeDatabase(db);
    }
}

TEST_F(ProjectServicesTest, AMigrationReportReachesTheBuildQueueOnTheNextPassOfTheEventLoop)
{
    // No report (a new project): nothing is handed on, now or later.
    initialise();
    QCoreApplication::processEvents();
    EXPECT_EQ(std::count(log.begin(), log.end(), "migrationReport"), 0);
    EXPECT_TRUE(m_engine.issueTracker->migrationReport().empty());
    EXPECT_EQ(TimelineBuilder::record().generation, 0u);
    closeProjectServices(targets(), nullptr);

    auto report = std::make_unique<TanselEditorProject::InitialisationData>();
    report->timelineChanges[3] = {7, 9};
    m_project.setInitialisationData(std::move(report));
    initialise();
    const IssueTracker::MigrationReport expected{{3, {7, 9}}};
    EXPECT_EQ(m_engine.issueTracker->migrationReport(), expected) << "the tracker's copy, at once";
    EXPECT_TRUE(TimelineBuilder::record().changes.empty()) << "not before the event loop ran";
    EXPECT_EQ(m_project.takeInitialisationData(), nullptr) << "the project gave it up";
    QCoreApplication::processEvents();
    ASSERT_EQ(TimelineBuilder::record().changes.size(), 1u);
    EXPECT_EQ(TimelineBuilder::record().changes[0].first, 3u);
    EXPECT_EQ(TimelineBuilder::record().changes[0].second, (Timeline::ChangeSet{7, 9}));
    closeProjectServices(targets(), nullptr);

    // A project closed before the event loop ran takes its report with it.
    report = std::make_unique<TanselEditorProject::InitialisationData>();
    report->timelineChanges[4] = {1};
    m_project.setInitialisationData(std::move(report));
    initialise();
    closeProjectServices(targets(), nullptr);
    QCoreApplication::processEvents();
    EXPECT_EQ(TimelineBuilder::record().changes.size(), 1u);
}

TEST_F(ProjectServicesTest, SavingElsewhereHoldsBackBuildsThenMovesEveryFolderUser)
{
    initialise();
    ProgressHandler progress([](quint64, quint64, void *) {});
    waitForBackgroundWork(&progress);
    EXPECT_EQ(progress.text, QStringLiteral("Waiting for background tasks to finish..."));
    EXPECT_TRUE(TimelineBuilder::record().parked);

    // A failed save moves nothing but lets the held-back jobs run again.
    log.clear();
    projectFolderMoved(targets(), false, QStringLiteral("/nowhere"));
    EXPECT_EQ(log, (Log{"frameFiles"}));
    EXPECT_FALSE(TimelineBuilder::record().parked);

    waitForBackgroundWork(nullptr);
    log.clear();
    const QString moved = m_folder.filePath(QStringLiteral("moved"));
    const std::string to = moved.toStdString();
    projectFolderMoved(targets(), true, moved);
    EXPECT_EQ(log, (Log{"ioModuleLibrary", "ioModules", "modules folder " + to + "/io_modules", "playbackEngine",
                        "engine folder " + to, "outputLiveManager", "timelineBuilder", "mediaMetaDataProvider",
                        "dmxRecordingStore", "frameFiles"}));
    EXPECT_EQ(m_engine.ioModuleLibrary->projectModulesFolder(), moved + QStringLiteral("/io_modules"));
    EXPECT_EQ(TimelineBuilder::folder(), moved + QStringLiteral("/framearrays/"));
    EXPECT_EQ(DmxRecordingStore::instance().dmxRecordingFolder(), moved);
    EXPECT_FALSE(TimelineBuilder::record().parked);

    // Saving a copy: held back before, released after, whatever the result.
    waitForBackgroundWork(nullptr);
    const int sweeps = TimelineBuilder::record().sweepCount;
    projectCopySaved();
    EXPECT_EQ(TimelineBuilder::record().sweepCount, sweeps + 1);
    EXPECT_FALSE(TimelineBuilder::record().parked);
    closeProjectServices(targets(), nullptr);
}
