// The change subscriptions of the program and the engine's change fan-out:
// which arrays and section objects are watched, which receivers hear of a
// committed change and in which order, and on which thread.

#include "applications/lanterix/TanselAppEngine.h"
#include "applications/lanterix/TanselChangeSubscriptions.h"
#include "applications/lanterix/ProjectDatabaseFormat.h"
#include "applications/lanterix/project/ProjectDefaults.h"
#include "components/lx_engine/output/Fixture.h"
#include "components/lx_engine/output/Function.h"
#include "components/lx_engine/output/Universe.h"
#include "components/lx_engine/programming/Cuelist.h"
#include "components/lx_engine/programming/DirectConnectAddresses.h"
#include "components/lx_engine/programming/FrameArray.h"
#include "components/lx_engine/programming/PelvarConfigData.h"
#include "components/lx_engine/programming/PixtureContainer.h"
#include "zephon_core/archive/ArrayChangeSignal.h"
#include "zephon_core/archive/ArrayTransponder.h"
#include "zephon_core/archive/DatabaseRegistry.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectChangeSignal.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/ObjectPtr.h"
#include "zephon_core/archive/ObjectTransponder.h"
#include "zephon_core/archive/Transaction.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using Receivers = std::vector<std::string>;

// A filled engine over a current project database with its default section
// objects, the program's subscriptions turned into transponders the way the
// document frame does it, and an observer that keeps every receiver told.
class ChangeFanOutTest : public ::testing::Test
{
protected:
    ChangeFanOutTest()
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
        m_engine.setChangeObserver([this](const char *receiver) { told.emplace_back(receiver); });
        m_subscriptions = TanselChangeSubscriptions::build(&m_context, [this] { return &m_engine; });
        for (const TransponderSubscription &subscription : m_subscriptions) {
            if (subscription.isArraySubscription()) {
                auto transponder = std::make_unique<Archive::ArrayTransponder>(subscription.arrayId, m_db);
                transponder->setCallback(subscription.arrayCallback);
                m_arrayTransponders.push_back(std::move(transponder));
            } else {
                auto transponder =
                    std::make_unique<Archive::ObjectTransponder>(subscription.arrayId, subscription.objectId, m_db);
                transponder->setCallback(subscription.objectCallback);
                m_objectTransponders.push_back(std::move(transponder));
            }
        }
    }
    ~ChangeFanOutTest() override
    {
        m_arrayTransponders.clear();
        m_objectTransponders.clear();
        Archive::closeDatabase(m_db);
    }

    void edit(const std::function<void()> &change)
    {
        Archive::Transaction transaction(m_db);
        change();
        transaction.commit();
    }

    template <class T>
    static void create(Archive::ArrayId array, Archive::DatabaseId db = Archive::kCurrentDatabase)
    {
        Archive::ObjectId id = Archive::kAnyObject;
        Archive::createObject(array, id, Archive::ObjectPtr<T>::make(), db);
    }

    Archive::DatabaseId m_db;
    QTemporaryDir m_folder;
    QObject m_context;
    TanselAppEngine m_engine;
    std::vector<TransponderSubscription> m_subscriptions;
    std::vector<std::unique_ptr<Archive::ArrayTransponder>> m_arrayTransponders;
    std::vector<std::unique_ptr<Archive::ObjectTransponder>> m_objectTransponders;
    Receivers told;
};

} // namespace

TEST_F(ChangeFanOutTest, SubscriptionsWatchTheSectionObjectsThenTheArraysInTheirFixedOrder)
{
    const std::vector<std::pair<Archive::ArrayId, qint32>> expected = {
        {0, 0}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}, {0, 9}, {0, 10}, {0, 11}, {0, 13}, {0, 14},
        {0, 15}, {0, 8}, {0, 21}, {35, 2}, {35, 3}, {35, 11}, {35, 6}, {35, 7}, {35, 8}, {35, 9}, {35, 15},
        {37, 1}, {37, 10}, {37, 22},
        {19, -1}, {20, -1}, {2, -1}, {3, -1}, {4, -1}, {9, -1}, {5, -1}, {6, -1}, {7, -1}, {8, -1},
        {10, -1}, {11, -1}, {12, -1}, {13, -1}, {14, -1}, {16, -1}, {17, -1}, {18, -1}, {23, -1}, {21, -1},
        {22, -1}, {39, -1}, {24, -1}, {25, -1}, {26, -1}, {27, -1}, {28, -1}, {29, -1}, {30, -1}, {15, -1},
        {32, -1}, {31, -1}, {33, -1}, {34, -1}, {36, -1}, {38, -1}, {41, -1}, {40, -1}, {42, -1}, {43, -1},
        {44, -1}, {51, -1}, {54, -1}, {55, -1}, {57, -1}, {58, -1}, {59, -1},
    };
    ASSERT_EQ(m_subscriptions.size(), 73u);
    ASSERT_EQ(expected.size(), 73u);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i + 1);
        const TransponderSubscription &subscription = m_subscriptions[i];
        EXPECT_EQ(subscription.arrayId, expected[i].first);
        EXPECT_EQ(subscription.objectId, expected[i].second);
        EXPECT_EQ(subscription.slotSignature, nullptr);
        EXPECT_EQ(bool(subscription.arrayCallback), subscription.isArraySubscription());
        EXPECT_EQ(bool(subscription.objectCallback), !subscription.isArraySubscription());
    }
    // Every watched array exists in a project database: the fixture built a
    // transponder for each entry.
    EXPECT_EQ(m_arrayTransponders.size(), 47u);
    EXPECT_EQ(m_objectTransponders.size(), 26u);
}

TEST_F(ChangeFanOutTest, ACommitReachesTheReceiversOfItsArrayOrObjectInOrder)
{
    std::vector<Archive::ArrayId> playbackArrays;
    ASSERT_TRUE(m_engine.setChangeHook("playback", {[&](const Archive::ArrayChangeSignal &change) {
                                                        playbackArrays.push_back(change.arrayId());
                                                    },
                                                    {},
                                                    {}}));
    struct Case
    {
        const char *what;
        std::function<void()> change;
        Receivers receivers;
        std::vector<Archive::ArrayId> playbackArrays;
    };
    const Case cases[] = {
        {"fixture created",
         [] { create<Fixture>(2); },
         {"selection", "look editor", "playback", "daliEditor", "browser", "planSceneRegistry",
          "selectedFixturePropertyModel", "issueTracker", "main window"},
         {2}},
        {"universe created: the universe model runs while the controller universe data holds",
         [] { create<Universe>(30); },
         {"playback", "patch cache", "daliController", "rdmMonitor", "kinetPowerSupplyModel",
          "controllerUniverseData (hold)", "universeModel", "controllerUniverseData (resume)",
          "controllerUniverseData", "outputDriverTypeModel", "universeProtocolControllerModel", "outputLiveManager",
          "live mask", "main window", "issueTracker"},
         {30}},
        {"pixture container created: the map is emptied last",
         [] { create<PixtureContainer>(38); },
         {"selection", "playback", "planPixtureGeometryCache", "planSceneRegistry", "browser", "issueTracker",
          "selectedPixturePropertyModel", "main window", "pixtureContainerMap"},
         {38}},
        {"frame array and cue list in one commit: playback once per array",
         [] {
             create<FrameArray>(9);
             create<Cuelist>(15);
         },
         {"playback", "playback"},
         {9, 15}},
        {"direct-connect addresses changed",
         [] { Archive::editObject<DirectConnectAddresses>(13); },
         {"nonLocalControllerAddressModel", "nodeController"},
         {}},
        {"direct-connect addresses deleted: nothing for the node controller",
         [] { Archive::deleteObject(0, Archive::getObject(0, 13)); },
         {"nonLocalControllerAddressModel"},
         {}},
        {"unwatched array", [] { create<Function>(1); }, {}, {}},
        {"unwatched object of a watched section", [] { Archive::editObject<PelvarConfigData>(17); }, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        told.clear();
        playbackArrays.clear();
        edit(c.change);
        // Commits on the GUI thread are delivered inside the commit.
        EXPECT_EQ(told, c.receivers);
        EXPECT_EQ(playbackArrays, c.playbackArrays);
    }
}

TEST_F(ChangeFanOutTest, TheReportsWindowHearsOfChangesOnlyWhileItIsOpen)
{
    const Archive::ArrayChangeSignal fonts(m_db, 11, std::make_shared<Archive::ChangeSet>());
    const Receivers withoutReports = {"font model", "issueTracker", "main window"};

    m_engine.fontsChanged(fonts);
    EXPECT_EQ(told, withoutReports);

    m_engine.showReportsWindow();
    ReportsWidget *window = m_engine.reportsWindow;
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    m_engine.showReportsWindow();
    EXPECT_EQ(m_engine.reportsWindow, window) << "a second request raises the open window";

    told.clear();
    m_engine.fontsChanged(fonts);
    Receivers withReports = withoutReports;
    withReports.push_back("reports");
    EXPECT_EQ(told, withReports);

    window->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(m_engine.reportsWindow, nullptr);
    told.clear();
    m_engine.fontsChanged(fonts);
    EXPECT_EQ(told, withoutReports);
}

TEST_F(ChangeFanOutTest, ThePixtureContainerMapIsEmptiedEvenWhenAReceiverFails)
{
    ASSERT_TRUE(m_engine.setChangeHook("browser", {[](const Archive::ArrayChangeSignal &) {
                                                       throw std::runtime_error("receiver failed");
                                                   },
                                                   {},
                                                   {}}));
    (*m_engine.pixtureContainerMap)[3][0] = 1;
    const Archive::ArrayChangeSignal change(m_db, 38, std::make_shared<Archive::ChangeSet>());
    EXPECT_THROW(m_engine.pixtureContainersChanged(change), std::runtime_error);
    EXPECT_TRUE(m_engine.pixtureContainerMap->empty());
}

TEST_F(ChangeFanOutTest, OnlyReceiversWithoutAnOperationOfTheirOwnTakeHooks)
{
    const struct
    {
        const char *name;
        bool accepted;
    } cases[] = {
        {"main window", true},
        {"playback", true},
        {"issueTracker", true},
        {"planSceneRegistry", false}, // told directly
        {"reports", false},
        {"", false},
        {"Main Window", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(m_engine.setChangeHook(c.name, {}), c.accepted);
    }
}

TEST_F(ChangeFanOutTest, ACommitOnAnotherThreadIsDeliveredOnTheGuiThreadWithTheSameRecord)
{
    // The record as the committing thread saw it.
    const Archive::ChangeSet *committed = nullptr;
    QThread *committingThread = nullptr;
    for (const auto &transponder : m_arrayTransponders) {
        if (transponder->arrayId() == 9)
            QObject::connect(transponder.get(), &Archive::ArrayTransponder::arrayChanged, transponder.get(),
                             [&](const Archive::ArrayChangeSignal &change) {
                                 committed = change.sharedChanges().get();
                                 committingThread = QThread::currentThread();
                             },
                             Qt::DirectConnection);
    }
    const Archive::ChangeSet *delivered = nullptr;
    QThread *deliveryThread = nullptr;
    ASSERT_TRUE(m_engine.setChangeHook("playback", {[&](const Archive::ArrayChangeSignal &change) {
                                                        delivered = change.sharedChanges().get();
                                                        deliveryThread = QThread::currentThread();
                                                    },
                                                    {},
                                                    {}}));

    std::unique_ptr<QThread> worker(QThread::create([this] { edit([this] { create<FrameArray>(9, m_db); }); }));
    worker->start();
    ASSERT_TRUE(worker->wait());

    ASSERT_NE(committed, nullptr);
    EXPECT_EQ(committingThread, worker.get());
    EXPECT_TRUE(told.empty()) << "nothing runs on the committing thread";

    QCoreApplication::sendPostedEvents(&m_context);
    EXPECT_EQ(told, Receivers{"playback"});
    EXPECT_EQ(deliveryThread, QCoreApplication::instance()->thread());
    EXPECT_EQ(delivered, committed);
}
