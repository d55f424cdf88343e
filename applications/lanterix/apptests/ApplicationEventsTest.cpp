// The launched application object: its event handler's dispatch, the change
// signals its initialisation connected, an online-library error opening the
// issues list, and a start whose project path cannot be opened.

#include "applications/common/appengine/IssueTracker.h"
#include "applications/common/appengine/ObjectEditRequestEvent.h"
#include "applications/common/appengine/OnlineFixtureLibrary.h"
#include "applications/common/comms/TimecodeStateChangeEvent.h"
#include "applications/lanterix/TanselApp.h"
#include "applications/lanterix/TanselAppEngine.h"
#include "applications/lanterix/TanselGUI.h"
#include "applications/lanterix/TanselPreferences.h"
#include "applications/lanterix/TanselWindow.h"
#include "applications/lanterix/apptests/EnsureLaunched.h"
#include "applications/lanterix/commands/ObjectCreatedEvent.h"
#include "applications/lanterix/commands/PatchCreatedEvent.h"
#include "applications/lanterix/widgets/RebuildProgressAction.h"
#include "components/lx_engine/editor/TanselSelectionManager.h"
#include "components/lx_engine/playback/LiveVideoIn.h"
#include "components/lx_engine/playback/TextSlotRegistry.h"
#include "components/lx_engine/programming/presets/TimelineBuilder.h"
#include "zephon_core/app/FileOpenedEvent.h"
#include "zephon_core/app/MessageBoxMessageHandler.h"
#include "zephon_core/app/RunOnMainEvent.h"

#include <gtest/gtest.h>

#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtWidgets/QMessageBox>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QToolBar>

#include <memory>
#include <string>
#include <vector>

namespace {

using Receivers = std::vector<std::string>;

// The launched application with an observer on its fan-out, removed again
// at the end of each test.
class ApplicationEventsTest : public ::testing::Test
{
protected:
    ApplicationEventsTest() : app(TanselApp::instance())
    {
        if (app)
            ensureLaunched(*app);
    }
    void SetUp() override
    {
        ASSERT_NE(app, nullptr);
        ASSERT_TRUE(app->isLaunched());
        ASSERT_NE(app->engine(), nullptr);
        ASSERT_NE(TanselGUI::instance(), nullptr);
        app->setFanOutObserver([this](const char *receiver) { told.emplace_back(receiver); });
    }
    ~ApplicationEventsTest() override
    {
        if (app)
            app->setFanOutObserver({});
    }

    TanselApp *app;
    Receivers told;
};

TEST_F(ApplicationEventsTest, EachEventReachesItsServicesThenTheFramework)
{
    bool ranOnMain = false;
    struct Case
    {
        const char *name;
        std::function<std::unique_ptr<QEvent>()> make;
        Receivers expected;
    };
    const std::vector<Case> cases{
        {"build queue busy", [] { return std::make_unique<TimelineBuilder::QueueEvent>(true); },
         {"rebuild progress action"}},
        {"build queue idle", [] { return std::make_unique<TimelineBuilder::QueueEvent>(false); },
         {"rebuild progress action"}},
        {"object created", [] { return std::make_unique<ObjectCreatedEvent>(30, BitVector()); },
         {"layout manager", "plan scene registry", "main window"}},
        {"edit request", [] { return std::make_unique<ObjectEditRequestEvent>(14, BitVector()); },
         {"interface manager", "main window"}},
        {"patch created", [] { return std::make_unique<PatchCreatedEvent>(PatchRecordContainer()); },
         {"main window"}},
        {"time source", [] { return std::make_unique<TimecodeStateChangeEvent>(101, true); },
         {"simulation controller"}},
        // The framework's own events pass no service of the application.
        {"run on main", [&] { return std::make_unique<RunOnMainEvent>([&] { ranOnMain = true; }); }, {}},
        {"file opened without a path", [] { return std::make_unique<FileOpenedEvent>(QString()); }, {}},
        {"unknown", [] { return std::make_unique<QEvent>(QEvent::Type(QEvent::registerEventType())); }, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        told.clear();
        std::unique_ptr<QEvent> event = c.make();
        QCoreApplication::sendEvent(app, event.get());
        EXPECT_EQ(told, c.expected);
    }
    EXPECT_TRUE(ranOnMain);

    // The busy flag reaches the rebuild indicator.
    RebuildProgressAction *rebuild = app->rebuildProgressAction();
    ASSERT_NE(rebuild, nullptr);
    TimelineBuilder::QueueEvent busy(true);
    QCoreApplication::sendEvent(app, &busy);
    EXPECT_TRUE(rebuild->showTimer()->isActive());
    TimelineBuilder::QueueEvent idle(false);
    QCoreApplication::sendEvent(app, &idle);
    EXPECT_FALSE(rebuild->showTimer()->isActive());
    EXPECT_FALSE(app->isProjectOpen());
}

TEST_F(ApplicationEventsTest, ChangeSignalsReachTheirHandlers)
{
    TanselSelectionManager *selection = TanselSelectionManager::instance();
    selection->select(TanselSelectionManager::kFixtureKind, 0, SelectionManager::Clear | SelectionManager::Select);
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.front(), "clipboard");
    EXPECT_EQ(told.back(), "main window");
    told.clear();
    selection->clearSelection(SelectionManager::kAllKinds);
    EXPECT_FALSE(told.empty());

    told.clear();
    Q_EMIT app->engine()->issueTracker->issuesChanged({QStringLiteral("gained")}, {}, {});
    EXPECT_EQ(told, Receivers{"main window"});

    // A live-video preference reconfigures the input at once.
    TanselPreferences &preferences = TanselPreferences::instance();
    const QVariant pattern = preferences.value(TanselPreferences::kSimulateTestPattern);
    const QVariant exponent = preferences.value(TanselPreferences::kSimulateTestPatternGridExponent);
    preferences.setValue(TanselPreferences::kSimulateTestPattern, 2);
    preferences.setValue(TanselPreferences::kSimulateTestPatternGridExponent, 6);
    const std::optional<LiveVideoIn::TestPattern> configured = LiveVideoIn::instance().testPattern();
    ASSERT_TRUE(configured.has_value());
    EXPECT_EQ(configured->kind, 2u);
    EXPECT_EQ(configured->parameter, 6);
    preferences.setValue(TanselPreferences::kSimulateTestPattern, pattern);
    preferences.setValue(TanselPreferences::kSimulateTestPatternGridExponent, exponent);
}

TEST_F(ApplicationEventsTest, AnOnlineLibraryErrorOpensTheIssuesList)
{
    IssueTracker *tracker = app->engine()->issueTracker.get();
    ASSERT_NE(tracker, nullptr);
    EXPECT_EQ(tracker->onlineLibraryError(), IssueTracker::kNoOnlineLibraryError);
    // The issues list opens from the action's tool button, as on the main window's tool bar.
    auto toolBar = std::make_unique<QToolBar>(TanselGUI::instance()->primaryWindow());
    toolBar->addAction(tracker->showIssuesAction());
    int opened = 0;
    const QMetaObject::Connection counting =
        QObject::connect(tracker->showIssuesAction(), &QAction::triggered, [&opened] { ++opened; });

    Q_EMIT app->engine()->onlineFixtureLibrary->onlineFixtureLibraryError(3);

    EXPECT_EQ(tracker->onlineLibraryError(), 3);
    EXPECT_TRUE(tracker->hasSomethingToReport());
    EXPECT_TRUE(tracker->showIssuesAction()->isVisible());
    EXPECT_EQ(opened, 1);

    QObject::disconnect(counting);
    tracker->setOnlineLibraryError(IssueTracker::kNoOnlineLibraryError);
    tracker->updateShowIssuesVisibility();
}

TEST_F(ApplicationEventsTest, AProjectPathThatCannotBeOpenedLeavesTheProgramRunningWithoutAProject)
{
    TanselGUI *gui = TanselGUI::instance();
    ASSERT_NE(gui, nullptr);
    // Run alone, the launch has shown the primary window; an earlier test of
    // the same run may have closed it. The failed open must not close it.
    const QPointer<QWidget> window = gui->primaryWindow();
    if (window)
        window->show();
    QStringList boxes;
    const MessageBoxMessageHandler::BoxHook previous =
        MessageBoxMessageHandler::setBoxHook([&boxes](QMessageBox &box) { boxes.append(box.text()); });
    QTemporaryDir folder;
    FileOpenedEvent open(folder.filePath(QStringLiteral("missing.ql2")));

    EXPECT_TRUE(QCoreApplication::sendEvent(app, &open));

    MessageBoxMessageHandler::setBoxHook(previous);
    EXPECT_EQ(boxes.size(), 1) << "the failure is reported";
    EXPECT_FALSE(app->isProjectOpen());
    EXPECT_FALSE(app->saveProjectAction()->isEnabled());
    EXPECT_FALSE(app->closeProjectAction()->isEnabled());
    EXPECT_FALSE(gui->isProjectOpen());
    if (window)
        EXPECT_TRUE(window->isVisible());
}

TEST_F(ApplicationEventsTest, TheTimeTickReachesTheTextSlots)
{
    QSignalSpy changed(&TextSlotRegistry::instance(), &TextSlotRegistry::slotChanged);
    const QDateTime evening(QDate(2026, 3, 1), QTime(23, 59, 59));

    app->timeTick().tick(evening);
    app->timeTick().tick(evening.addSecs(1));
    app->timeTick().tick(evening.addSecs(2));

    QStringList slots;
    for (const QList<QVariant> &arguments : changed)
        slots.append(arguments.at(0).toString());
    // Every tick tells the time; the date follows on the first tick of
    // another day (the first of these differs from any earlier tick's day).
    EXPECT_EQ(slots, (QStringList{"time", "date", "time", "date", "time"}));
}

} // namespace
