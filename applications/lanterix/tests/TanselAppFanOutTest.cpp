// The application's fan-out of posted events and change signals: which
// services hear of each, in which order, and that a missing engine or main
// window is skipped rather than dereferenced.

#include "applications/common/appengine/DaliEditor.h"
#include "applications/common/comms/RdmMonitor.h"
#include "applications/lanterix/TanselAppEngine.h"
#include "applications/lanterix/TanselAppFanOut.h"
#include "applications/lanterix/TanselGUI.h"
#include "applications/lanterix/commands/Clipboard.h"
#include "applications/lanterix/commands/ObjectCreatedEvent.h"
#include "applications/lanterix/models/AdjustmentPropertyModel.h"
#include "applications/lanterix/models/BrowserModel.h"
#include "applications/lanterix/models/ContentTargetPropertyModel.h"
#include "applications/lanterix/models/SelectedPixturePropertyModel.h"
#include "applications/lanterix/widgets/InterfaceManager.h"
#include "applications/lanterix/widgets/LayoutManager.h"
#include "applications/lanterix/widgets/PatchCache.h"
#include "components/lx_engine/io_modules/IoM.h"
#include "applications/common/appengine/ObjectEditRequestEvent.h"
#include "zephon_core/util/IdChangeSet.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>

#include <string>
#include <vector>

namespace {

using Receivers = std::vector<std::string>;

class TanselAppFanOutTest : public ::testing::Test
{
protected:
    TanselAppFanOutTest()
    {
        TanselAppEngine::LibraryFolders folders;
        folders.system = m_folder.filePath(QStringLiteral("system"));
        folders.user = m_folder.filePath(QStringLiteral("user"));
        folders.downloads = m_folder.filePath(QStringLiteral("downloads"));
        engine.fill(nullptr, folders);
        ProgressHandler progress;
        TanselGUI::createInstance(&engine, nullptr, progress);
        gui = TanselGUI::instance();
        observer = [this](const char *receiver) { told.emplace_back(receiver); };
    }
    ~TanselAppFanOutTest() override
    {
        TanselGUI::destroyInstance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QTemporaryDir m_folder;
    TanselAppEngine engine;
    TanselGUI *gui = nullptr;
    Receivers told;
    TanselAppFanOut::Observer observer;
};

IdChangeSet fixtureSet(int object)
{
    IdChangeSet set;
    BitVector &bits = set.bitsOf(2);
    bits.resize(size_t(object) + 1);
    bits.set(size_t(object));
    return set;
}

TEST_F(TanselAppFanOutTest, SelectionReachesEveryFollowerInOrderWithTheMainWindowLast)
{
    ASSERT_NE(gui, nullptr);
    const int contentTargetsBefore = ContentTargetPropertyModel::instance()->selectionChangesHeard();
    const int adjustmentsBefore = AdjustmentPropertyModel::instance()->selectionChangesHeard();

    TanselAppFanOut::selectionChanged(&engine, gui, IdChangeSet(), fixtureSet(4), observer);

    EXPECT_EQ(told, (Receivers{"clipboard", "DALI editor", "interface manager", "plan scene registry", "scene editor",
                               "selected fixture property model", "selected pixture property model",
                               "content target property model", "adjustment property model", "output live manager",
                               "main window"}));
    // The calls are real, not just announced.
    EXPECT_EQ(engine.clipboard->selectionChangesHeard(), 1);
    EXPECT_EQ(engine.daliEditor->selectionChangesHeard(), 1);
    EXPECT_EQ(engine.interfaceManager->selectionChangesHeard(), 1);
    EXPECT_EQ(engine.selectedPixturePropertyModel->selectionChangesHeard(), 1);
    EXPECT_EQ(ContentTargetPropertyModel::instance()->selectionChangesHeard(), contentTargetsBefore + 1);
    EXPECT_EQ(AdjustmentPropertyModel::instance()->selectionChangesHeard(), adjustmentsBefore + 1);
}

TEST_F(TanselAppFanOutTest, EachNotificationHasItsReceiversInOrder)
{
    ASSERT_NE(gui, nullptr);
    const ObjectCreatedEvent created(30, 5);
    const ObjectEditRequestEvent editRequest(14, 2);
    struct Case
    {
        const char *name;
        std::function<void()> run;
        Receivers expected;
    };
    const std::vector<Case> cases{
        {"object created", [&] { TanselAppFanOut::objectCreated(&engine, gui, created, observer); },
         {"layout manager", "plan scene registry", "main window"}},
        {"edit request", [&] { TanselAppFanOut::objectEditRequested(&engine, gui, editRequest, observer); },
         {"interface manager", "main window"}},
        {"patch created", [&] { TanselAppFanOut::patchCreated(gui, QEvent(QEvent::User), observer); },
         {"main window"}},
        {"time source", [&] { TanselAppFanOut::timecodeStateChanged(&engine, 100, true, observer); },
         {"simulation controller"}},
        {"pixture container", [&] { TanselAppFanOut::selectedPixtureContainerChanged(&engine, gui, 7, observer); },
         {"plan scene registry", "selected pixture property model", "main window"}},
        {"issues", [&] { TanselAppFanOut::issuesChanged(gui, {"a"}, {}, {"b"}, observer); }, {"main window"}},
        // Before the main window exists, and before the engine is filled.
        {"no main window", [&] { TanselAppFanOut::objectCreated(&engine, nullptr, created, observer); },
         {"layout manager", "plan scene registry"}},
        {"no engine", [&] { TanselAppFanOut::selectionChanged(nullptr, nullptr, {}, fixtureSet(1), observer); },
         {"content target property model", "adjustment property model"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        told.clear();
        c.run();
        EXPECT_EQ(told, c.expected);
    }
    EXPECT_EQ(engine.layoutManager->lastCreatedArray(), 30);
    EXPECT_EQ(engine.interfaceManager->lastEditRequestArray(), 14);
    EXPECT_EQ(engine.selectedPixturePropertyModel->selectedPixtureContainer(), 7);
}

// Counts the refreshes the IO-module facade passes on.
class RefreshCountingRuntime : public IoM::Runtime
{
public:
    void startModules() override {}
    void stopModules() override {}
    void netUp() override {}
    void netDown() override {}
    void refresh() override { ++refreshes; }
    int refreshes = 0;
};

TEST_F(TanselAppFanOutTest, AnEditFinishedFlushesWhatWasCollectedInOrderOnce)
{
    ASSERT_NE(gui, nullptr);
    RefreshCountingRuntime runtime;
    IoM::setRuntime(&runtime);
    PatchCache &patch = PatchCache::instance();
    QSignalSpy patchChanges(&patch, &PatchCache::patchChanged);
    QSignalSpy discoveries(engine.rdmMonitor.get(), &RdmMonitor::discoveryRequested);
    patch.markUniverseChanged(12);
    patch.markFixtureChanged(3);
    engine.rdmMonitor->requestDiscovery(12);

    TanselAppFanOut::archiveEditFinished(&engine, gui, observer);
    IoM::setRuntime(nullptr);

    Receivers expected{"patch cache", "RDM monitor", "controller universe data"};
    // The browser model is process-wide and made by the application's
    // initialisation; without it the step is skipped.
    if (BrowserModel::instance())
        expected.emplace_back("project browser model");
    expected.insert(expected.end(), {"IO-module runtime", "playback engine", "plan scene registry", "main window"});
    EXPECT_EQ(told, expected);
    EXPECT_EQ(runtime.refreshes, 1);
    ASSERT_EQ(patchChanges.size(), 1);
    EXPECT_EQ(patchChanges[0][0].value<QSet<quint32>>(), QSet<quint32>{12});
    EXPECT_EQ(patchChanges[0][1].value<QSet<qint32>>(), QSet<qint32>{3});
    ASSERT_EQ(discoveries.size(), 1);
    EXPECT_EQ(discoveries[0][0].value<Archive::ObjectId>(), Archive::ObjectId(12));

    // What was flushed is gone: the next edit announces nothing.
    TanselAppFanOut::archiveEditFinished(&engine, gui, {});
    EXPECT_EQ(patchChanges.size(), 1);
    EXPECT_EQ(discoveries.size(), 1);
}

} // namespace
