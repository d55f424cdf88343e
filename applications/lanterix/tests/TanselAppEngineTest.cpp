// The engine builds its services once, runs the project steps in their fixed
// order under one progress range, stops at a failing step, and leaves no
// project content behind after deactivation.

#include "applications/lanterix/TanselAppEngine.h"

#include "applications/common/comms/NodeController.h"

#include "applications/common/appengine/GoboLibrary.h"
#include "applications/common/appengine/IssueTracker.h"
#include "applications/common/comms/CloudConnection.h"
#include "applications/lanterix/ProjectDatabaseFormat.h"
#include "applications/lanterix/commands/Clipboard.h"
#include "applications/lanterix/models/BrowserRowHeight.h"
#include "applications/lanterix/models/ColourTagModel.h"
#include "applications/lanterix/plan/PlanSceneRegistry.h"
#include "applications/lanterix/project/ProjectDefaults.h"
#include "applications/lanterix/widgets/InterfaceManager.h"
#include "applications/lanterix/widgets/LayoutManager.h"
#include "components/lx_engine/programming/BrowserState.h"
#include "components/lx_engine/programming/LayoutManagerState.h"
#include "components/lx_engine/programming/ProjectProperties.h"
#include "zephon_core/archive/DatabaseRegistry.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/Transaction.h"
#include "zephon_core/util/ProgressHandler.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>

#include <functional>
#include <utility>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const std::vector<std::string> kExpectedActivation = {
    "goboLibrary",
    "planFeedback, planSceneRegistry, layoutManager",
    "fixtureLibrary",
    "clipboard",
    "addFixtureTool",
    "interfaceManager",
    "daliEditor",
    "cloudConnection",
    "ioModuleLibrary",
    "outputLiveManager",
    "mediaMetaDataProvider, issueTracker",
    "dmxRecordingStore",
    "triggerActionTypeModel",
    "triggerConditionTypeModel",
    "triggerTypeModel",
    "nonLocalControllerAddressModel",
    "kinetPowerSupplyModel",
    "customPresetModel",
    "daliPortModel",
    "dmxRecordingModel",
    "mediaClipModel",
    "sceneModel",
    "universeModel",
    "outputDriverTypeModel",
    "universeProtocolControllerModel",
    "controllerUniverseData",
    "recentFixtureLibraryModel",
    "fixtureCustomPropertiesModel",
    "layoutCustomPropertiesModel",
    "staticSceneCustomPropertiesModel",
    "timelineCustomPropertiesModel",
    "guiFeaturesManager",
    "browserRowHeight",
    "simulationController",
    "colourTagModel",
};

const std::vector<std::string> kExpectedDeactivation = {
    "colourTagModel",
    "simulationController",
    "browserRowHeight",
    "guiFeaturesManager",
    "fixtureLibrary",
    "clipboard",
    "addFixtureTool",
    "interfaceManager",
    "daliController",
    "daliEditor",
    "outputLiveManager",
    "cloudConnection",
    "issueTracker",
    "dmxRecordingStore",
    "triggerActionTypeModel",
    "triggerConditionTypeModel",
    "triggerTypeModel",
    "nonLocalControllerAddressModel",
    "discoveredKinetPowerSupplies",
    "kinetPowerSupplyModel",
    "controllerUniverseData",
    "customPresetModel",
    "daliPortModel",
    "dmxRecordingModel",
    "mediaClipModel",
    "sceneModel",
    "universeModel",
    "outputDriverTypeModel",
    "universeProtocolControllerModel",
    "mediaMetaDataProvider",
    "layoutManager",
    "planSceneRegistry",
    "planFeedback",
    "recentFixtureLibraryModel",
    "fixtureCustomPropertiesModel",
    "layoutCustomPropertiesModel",
    "staticSceneCustomPropertiesModel",
    "timelineCustomPropertiesModel",
};

void noProgress(quint64, quint64, void *) {}

// Keeps every (value, maximum) report.
void recordProgress(quint64 value, quint64 maximum, void *userData)
{
    static_cast<std::vector<std::pair<quint64, quint64>> *>(userData)->emplace_back(value, maximum);
}

void writeFile(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

// A filled engine over a current project database with its default section
// objects (six colour tags among them), library folders in a temporary folder.
class TanselAppEngineTest : public ::testing::Test
{
protected:
    TanselAppEngineTest()
        : m_db(Archive::createDatabase(
              makeProjectFormatInfo(Archive::FormatInfo::kAutoSaveDisabled, Archive::FormatInfo::kAutoSaveDisabled),
              projectSectionTable()))
    {
        Archive::setCurrentDatabase(m_db);
        edit([this] { ensureProjectDefaults(m_db); });
        TanselAppEngine::LibraryFolders folders;
        folders.system = m_folder.filePath(QStringLiteral("system"));
        folders.user = m_folder.filePath(QStringLiteral("user"));
        folders.downloads = m_folder.filePath(QStringLiteral("downloads"));
        m_engine.fill(nullptr, folders);
        m_engine.setStepObserver([this](const char *step) {
            steps.emplace_back(step);
            if (failAt == step)
                throw std::runtime_error("step failed");
        });
    }
    ~TanselAppEngineTest() override { Archive::closeDatabase(m_db); }

    void edit(const std::function<void()> &change)
    {
        Archive::Transaction transaction(m_db);
        change();
        transaction.commit();
    }

    QString projectPath(const QString &name) const { return m_folder.filePath(name); }

    Archive::DatabaseId m_db;
    QTemporaryDir m_folder;
    TanselAppEngine m_engine;
    std::vector<std::string> steps;
    std::string failAt;
};

TEST_F(TanselAppEngineTest, StepsRunInTheirOrderWithinOneRangeOfTheCallersProgress)
{
    ASSERT_TRUE(m_engine.initialised);
    std::vector<std::pair<quint64, quint64>> reports;
    ProgressHandler progress(&recordProgress, nullptr, &reports);
    progress.beginRange(2);

    m_engine.activateProject(projectPath(QStringLiteral("one")), &progress);
    EXPECT_EQ(steps, kExpectedActivation);
    // One nested range inside the caller's current step, closed at its end:
    // the reports climb to half of the caller's two steps and no further.
    ASSERT_EQ(progress.ranges.size(), 1u);
    ASSERT_GE(reports.size(), kExpectedActivation.size());
    for (std::size_t i = 1; i < reports.size(); ++i)
        EXPECT_LE(double(reports[i - 1].first) / reports[i - 1].second, double(reports[i].first) / reports[i].second);
    EXPECT_DOUBLE_EQ(double(reports.back().first) / reports.back().second, 0.5);
    EXPECT_TRUE(progress.text.isEmpty());

    steps.clear();
    m_engine.deactivateProject(&progress);
    EXPECT_EQ(steps, kExpectedDeactivation);
    ASSERT_EQ(progress.ranges.size(), 1u);
}

TEST_F(TanselAppEngineTest, AFailingStepEndsTheRunAndReachesTheCaller)
{
    ProgressHandler progress(&noProgress);
    progress.beginRange(2);
    failAt = "ioModuleLibrary";

    EXPECT_THROW(m_engine.activateProject(projectPath(QStringLiteral("one")), &progress), std::runtime_error);
    ASSERT_EQ(steps.size(), 9u);
    EXPECT_EQ(steps.back(), "ioModuleLibrary");
    // Range closed; steps before the failure stay done, later ones never ran.
    EXPECT_EQ(progress.ranges.size(), 1u);
    EXPECT_FALSE(m_engine.clipboard->session().isNull());
    EXPECT_EQ(m_engine.colourTagModel->rowCount(), 0);
}

TEST_F(TanselAppEngineTest, ActivationLoadsAndDeactivationLeavesEveryModelEmpty)
{
    edit([] {
        Archive::editObject<LayoutManagerState>(2)->appendTab(7, true);
        Archive::editObject<BrowserState>(1)->setRowHeightScales(9.0, 1.0);
    });
    m_engine.interfaceManager->selectInterface(3);
    m_engine.activateProject(projectPath(QStringLiteral("one")), nullptr);

    EXPECT_EQ(m_engine.colourTagModel->rowCount(), 7);
    EXPECT_EQ(m_engine.colourTagModel->index(0).data().toString(), QStringLiteral("None"));
    EXPECT_EQ(m_engine.layoutManager->currentLayout(), 7);
    EXPECT_EQ(m_engine.browserRowHeight->rowHeight(), 4.0);
    EXPECT_TRUE(QDir(projectPath(QStringLiteral("one/io_modules"))).exists());

    QSignalSpy layoutChanges(m_engine.layoutManager.get(), &LayoutManager::currentChanged);
    m_engine.deactivateProject(nullptr);
    EXPECT_EQ(m_engine.colourTagModel->rowCount(), 0);
    EXPECT_EQ(m_engine.layoutManager->currentLayout(), -1);
    ASSERT_EQ(layoutChanges.count(), 1);
    EXPECT_EQ(m_engine.interfaceManager->currentInterface(), -1);
    EXPECT_TRUE(m_engine.clipboard->session().isNull());
    EXPECT_EQ(m_engine.planSceneRegistry->sceneCount(), 0u);

    // Deactivating again, with nothing active, only clears empty services.
    EXPECT_NO_THROW(m_engine.deactivateProject(nullptr));
}

TEST_F(TanselAppEngineTest, ASecondProjectKeepsNothingOfTheFirst)
{
    writeFile(projectPath(QStringLiteral("one/gobos/star.png")));
    writeFile(m_folder.filePath(QStringLiteral("system/gobos/dots.png")));
    m_engine.activateProject(projectPath(QStringLiteral("one")), nullptr);
    EXPECT_EQ(m_engine.goboLibrary->projectGoboNames(), QStringList{QStringLiteral("star")});
    const QUuid firstSession = m_engine.clipboard->session();
    m_engine.deactivateProject(nullptr);

    // A project without a "gobos" folder adds no project gobos.
    m_engine.activateProject(projectPath(QStringLiteral("two")), nullptr);
    EXPECT_TRUE(m_engine.goboLibrary->projectGoboNames().isEmpty());
    EXPECT_FALSE(m_engine.goboLibrary->contains(QStringLiteral("star")));
    EXPECT_TRUE(m_engine.goboLibrary->contains(QStringLiteral("dots")));
    EXPECT_TRUE(m_engine.goboLibrary->contains(GoboLibrary::openGoboName()));
    EXPECT_NE(m_engine.clipboard->session(), firstSession);
}

TEST_F(TanselAppEngineTest, RemoteSiteSettingsReachTheCloudConnectionOnlyWhenTheyChange)
{
    struct Case
    {
        const char *name;
        QString origin, api, site;
        int originSignals, siteSignals;
    };
    const Case cases[] = {
        {"first link", "portal.example", "api.example", "site-1", 1, 1},
        {"same values again", "portal.example", "api.example", "site-1", 0, 0},
        {"new site only", "portal.example", "api.example", "site-2", 0, 1},
        // The new portal empties the old site first, then the project's own is set.
        {"new portal, same site id", "other.example", "api.example", "site-2", 1, 2},
        {"unlinked", "", "", "", 1, 1},
    };
    CloudConnection &cloud = *m_engine.cloudConnection;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        edit([&] {
            auto properties = Archive::editObject<ProjectProperties>(ProjectProperties::kObjectNumber);
            properties->setCloudPortalHost(c.origin);
            properties->setRemoteSiteApiHost(c.api);
            properties->setRemoteSiteId(c.site);
        });
        QSignalSpy origin(&cloud, &CloudConnection::originDomainChanged);
        QSignalSpy site(&cloud, &CloudConnection::siteChanged);
        m_engine.applyRemoteSiteSettings();
        EXPECT_EQ(cloud.originDomain(), c.origin.toLatin1());
        EXPECT_EQ(cloud.apiDomain(), c.api);
        EXPECT_EQ(cloud.siteId(), c.site);
        EXPECT_EQ(origin.count(), c.originSignals);
        EXPECT_EQ(site.count(), c.siteSignals);
    }
}

// The last fill steps: the node controller knows the features manager, asks
// the application whether a project is open (none here) and is started.
TEST_F(TanselAppEngineTest, TheNodeControllerIsStartedLast)
{
    ASSERT_NE(m_engine.nodeController, nullptr);
    EXPECT_EQ(m_engine.nodeController->guiFeaturesManager(), m_engine.guiFeaturesManager.get());
    EXPECT_TRUE(m_engine.nodeController->isStarted());
    EXPECT_FALSE(m_engine.nodeController->isProjectOpen());
    EXPECT_TRUE(m_engine.initialised);
}

TEST_F(TanselAppEngineTest, FillingAgainReplacesEveryService)
{
    QPointer<CloudConnection> oldCloud = m_engine.cloudConnection.get();
    QPointer<PlanSceneRegistry> oldRegistry = m_engine.planSceneRegistry.get();
    m_engine.fill(nullptr, TanselAppEngine::LibraryFolders{});
    EXPECT_TRUE(oldCloud.isNull());
    EXPECT_TRUE(oldRegistry.isNull());
    EXPECT_NE(m_engine.cloudConnection, nullptr);
    // The library's load had nothing to report.
    EXPECT_TRUE(m_engine.issueTracker->issues().isEmpty());
}

TEST(TanselAppEngineFolders, LibraryFoldersFollowTheApplicationFolder)
{
    QTemporaryDir root;
    const QString top = root.path();
    QDir(top).mkpath(QStringLiteral("beside/app/system_library"));
    QDir(top).mkpath(QStringLiteral("above/system_library"));
    QDir(top).mkpath(QStringLiteral("above/app"));
    QDir(top).mkpath(QStringLiteral("none/app"));

    struct Case
    {
        const char *name;
        QString applicationFolder;
        QString expectedSystem;
    };
    const Case cases[] = {
        {"beside", top + "/beside/app", top + "/beside/app/system_library"},
        {"one above", top + "/above/app", QDir(top + "/above/system_library").canonicalPath()},
        {"missing", top + "/none/app", QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto folders = TanselAppEngine::libraryFolders(c.applicationFolder, QStringLiteral("/u"), QStringLiteral("/d"));
        EXPECT_EQ(folders.system, c.expectedSystem);
        EXPECT_EQ(folders.ioModulesUser, QStringLiteral("/u/IO Modules"));
    }

    const auto folders = TanselAppEngine::libraryFolders(top + "/none/app", QString(), QStringLiteral("/local"));
    EXPECT_TRUE(folders.ioModulesUser.isEmpty()) << "no IO-module folder at the root of the file system";
    EXPECT_EQ(folders.downloads, QStringLiteral("/local/downloads"));
    EXPECT_EQ(folders.ioModulesDownloads, QStringLiteral("/local/downloads/io_modules"));
    EXPECT_TRUE(folders.ioModulesSystem.isEmpty());
}

} // namespace
