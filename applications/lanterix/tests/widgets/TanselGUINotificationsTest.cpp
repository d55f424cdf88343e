// What the main-window controller does with each notification: which
// receivers hear it in which order, and which notifications switch or raise
// windows (and which must not).

#include "applications/lanterix/GuiFeaturesManager.h"
#include "applications/lanterix/ProjectDatabaseFormat.h"
#include "applications/lanterix/TanselAppEngine.h"
#include "applications/lanterix/TanselGUI.h"
#include "applications/lanterix/TanselWindow.h"
#include "applications/lanterix/widgets/DaliViewWidget.h"
#include "applications/lanterix/widgets/FontEditorWidget.h"
#include "applications/lanterix/widgets/TanselViewTabBar.h"
#include "components/lx_engine/appengine/GuiFeatureUsage.h"
#include "components/lx_engine/programming/GuiFeatures.h"
#include "zephon_core/archive/DatabaseRegistry.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/ObjectPtr.h"
#include "zephon_core/archive/Transaction.h"
#include "zephon_core/archive/ArrayChangeSignal.h"
#include "zephon_core/util/ArchiveObjectEvent.h"
#include "zephon_core/util/IdChangeSet.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QApplication>
#include <QtWidgets/QDialog>

namespace {

const QEvent::Type kEventType = QEvent::User;

ArchiveObjectEvent eventFor(qint32 arrayId, std::initializer_list<int> objects)
{
    BitVector bits(64);
    for (int object : objects)
        bits.set(size_t(object));
    return ArchiveObjectEvent(kEventType, arrayId, bits);
}

class TanselGUINotificationsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Quelby Duzirire"));
        QCoreApplication::setApplicationName(QStringLiteral("Lanterix 2"));
        // A project whose Interface and DALI views are available.
        m_db = Archive::createDatabase(
            makeProjectFormatInfo(Archive::FormatInfo::kAutoSaveDisabled, Archive::FormatInfo::kAutoSaveDisabled),
            projectSectionTable());
        Archive::setCurrentDatabase(m_db);
        {
            Archive::Transaction transaction(m_db);
            Archive::ObjectId usage = GuiFeatureUsage::kKind;
            Archive::createObject(GuiFeatureUsage::kArrayId, usage, Archive::ObjectPtr<GuiFeatureUsage>::make());
            transaction.commit();
        }
        GuiFeatures states;
        states.setState(TanselGUI::kFeatureTouchDevices, GuiFeatures::Enabled);
        states.setState(TanselGUI::kFeatureDali, GuiFeatures::Enabled);
        m_features.updateStates(states);
        ProgressHandler progress;
        TanselGUI::createInstance(nullptr, &m_features, progress);
        gui = TanselGUI::instance();
        ASSERT_NE(gui, nullptr);
        primary = gui->primaryWindow();
        gui->setCurrentDatabase(m_db); // the primary window now shows Layout
        gui->setNotificationObserver([this](const QString &receiver, const char *operation) {
            heard.append(receiver + QLatin1Char(':') + QLatin1String(operation));
        });
        activate(primary);
    }

    void TearDown() override
    {
        TanselGUI::setUniverseFlagsReader({});
        TanselGUI::destroyInstance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Archive::closeDatabase(m_db);
    }

    static void activate(QWidget *window)
    {
        window->show();
        QApplication::setActiveWindow(window);
    }

    TanselWindow *popOut(int view)
    {
        gui->tabBar(primary)->requestPopOut(view);
        TanselWindow *window = gui->windowShowing(view);
        EXPECT_NE(window, primary);
        return window;
    }

    // The view each window shows, in window order.
    std::vector<int> shownViews() const
    {
        std::vector<int> views;
        for (TanselWindow *window : gui->windows())
            views.push_back(gui->windowView(window));
        return views;
    }

    Archive::DatabaseId m_db = -1;
    GuiFeaturesManager m_features;
    TanselGUI *gui = nullptr;
    TanselWindow *primary = nullptr;
    QStringList heard;
};

TEST_F(TanselGUINotificationsTest, ChangesReachTheirReceiversInOrder)
{
    struct Row
    {
        qint32 arrayId;
        qint32 objectNumber;
        QStringList expected;
    };
    const Row rows[] = {
        {2, -1,
         {"RDM discovery window (refresh):fixturesChanged", "patch view (refresh):fixturesChanged",
          "timeline view:fixturesChanged"}},
        {30, -1,
         {"outputViewer (refresh):universesChanged", "RDM discovery window:universesChanged",
          "network view:universesChanged", "patch view:universesChanged",
          "timeline view (refresh):universesChanged"}},
        {19, -1,
         {"mapping view:controllersChanged", "patch view:controllersChanged", "DALI view (refresh):controllersChanged",
          "trigger view:controllersChanged", "network view:controllersChanged"}},
        {54, -1, {"trigger view:playbackGroupsChanged", "playbackGroupsPopover:playbackGroupsChanged"}},
        {0, 4,
         {"audioViewer:audioBusesChanged", "timeline view:audioBusesChanged", "network view:audioBusesChanged"}},
        {0, 7, {"trigger view (refresh):projectObject7Changed", "simulate view:projectObject7Changed"}},
        {35, 8, {"timeline view:timelineViewStateChanged", "simulate view:timelineViewStateChanged"}},
        {35, 15, {"layout view:fixtureToolTipOptionsChanged"}},
        // Parts a view makes on demand: the stand-in views make none.
        {3, -1, {}},
        {0, 15, {}},
        // Nothing watched: a whole section, an unwatched object, an unknown array.
        {0, -1, {}},
        {35, 99, {}},
        {0, 2, {}},
        {99, -1, {}},
        {-5, 3, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << "array " << row.arrayId << " object " << row.objectNumber);
        heard.clear();
        gui->changeRefreshed(row.arrayId, row.objectNumber);
        EXPECT_EQ(heard, row.expected);
    }
    // A change record routes like its subscription.
    heard.clear();
    gui->arrayChanged(Archive::ArrayChangeSignal(0, 36, nullptr));
    EXPECT_EQ(heard, QStringList{"mapping view:compositionsChanged"});
    // No notification moves a view.
    EXPECT_EQ(shownViews(), std::vector<int>{TanselGUI::LayoutView});
}

TEST_F(TanselGUINotificationsTest, BrowsersOfEveryWindowComeFirst)
{
    TanselWindow *second = popOut(TanselGUI::TimelineView);
    ASSERT_NE(second, nullptr);
    const QString key1 = gui->windowKey(primary);
    const QString key2 = gui->windowKey(second);

    gui->changeRefreshed(4, -1);
    EXPECT_EQ(heard, (QStringList{"project browser " + key1 + ":fixtureInstancesChanged",
                                  "project browser " + key2 + ":fixtureInstancesChanged",
                                  "layout view:fixtureInstancesChanged"}));

    heard.clear();
    gui->selectionChanged(IdChangeSet(), IdChangeSet());
    const QStringList expected = {"project browser " + key1, "project browser " + key2, "layout view",
                                  "mapping view",  "patch view", "DALI view", "scene view", "interface view",
                                  "trigger view",  "network view"};
    QStringList withOperation;
    for (const QString &name : expected)
        withOperation.append(name + ":selectionChanged");
    EXPECT_EQ(heard, withOperation);

    // A created group goes to the browser of the active window only.
    activate(second);
    heard.clear();
    gui->objectCreated(eventFor(5, {0}));
    EXPECT_EQ(heard, QStringList{"project browser " + key2 + ":objectCreated"});
}

TEST_F(TanselGUINotificationsTest, CreatedObjectsUpdateViewsWithoutShowingThem)
{
    TanselWindow *triggers = popOut(TanselGUI::TriggerView);
    ASSERT_NE(triggers, nullptr);
    activate(primary);
    const std::vector<int> before = shownViews();

    struct Row
    {
        qint32 arrayId;
        QStringList expected;
    };
    const Row rows[] = {
        {14, {"timeline view:objectCreated"}},
        {16, {"trigger view:objectCreated"}},
        {6, {"scene view:objectCreated", "timeline view:objectCreated"}},
        {19, {"patch view:objectCreated", "network view:objectCreated"}},
        {28, {"mapping view:objectCreated", "scene view:objectCreated", "timeline view:objectCreated"}},
        {54, {"playbackGroupsPopover:objectCreated"}},
        // Shown in the primary window: the timeline view is not active there.
        {8, {"mapping view:objectCreated", "project browser " + gui->windowKey(primary) + ":objectCreated"}},
        {2, {}},
        {-1, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.arrayId);
        heard.clear();
        gui->objectCreated(eventFor(row.arrayId, {1}));
        EXPECT_EQ(heard, row.expected);
        EXPECT_EQ(shownViews(), before);
        EXPECT_EQ(QApplication::activeWindow(), primary);
    }
}

TEST_F(TanselGUINotificationsTest, CreatedInterfaceConfigurationBringsInterfaceViewToFront)
{
    gui->objectCreated(eventFor(22, {0}));
    EXPECT_EQ(gui->windowView(primary), TanselGUI::InterfaceView);

    // When another window shows it, that window is raised and nothing switches.
    gui->tabBar(primary)->setCurrentView(TanselGUI::LayoutView);
    TanselWindow *interface = popOut(TanselGUI::InterfaceView);
    ASSERT_NE(interface, nullptr);
    activate(primary);
    gui->objectCreated(eventFor(22, {0}));
    EXPECT_EQ(gui->windowView(primary), TanselGUI::LayoutView);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), interface);
}

TEST_F(TanselGUINotificationsTest, CreatedUniverseShowsPatchOnlyWhenItsFlagAsks)
{
    std::vector<Archive::ObjectId> read;
    TanselGUI::setUniverseFlagsReader([&read](Archive::ObjectId object) -> quint32 {
        read.push_back(object);
        return object == 3 ? 0x40 : 0xBF;
    });

    gui->objectCreated(eventFor(30, {5, 7}));
    EXPECT_EQ(gui->windowView(primary), TanselGUI::LayoutView);
    EXPECT_EQ(heard, QStringList{"patch view:objectCreated"});

    // The lowest-numbered new universe decides.
    heard.clear();
    gui->objectCreated(eventFor(30, {9, 3}));
    EXPECT_EQ(gui->windowView(primary), TanselGUI::PatchView);
    EXPECT_EQ(heard, QStringList{"patch view:objectCreated"});
    EXPECT_EQ(read, (std::vector<Archive::ObjectId>{5, 3}));

    // An event naming no universe reads nothing and still reaches the view.
    heard.clear();
    gui->objectCreated(ArchiveObjectEvent(kEventType, 30, BitVector()));
    EXPECT_EQ(read.size(), 2u);
    EXPECT_EQ(heard, QStringList{"patch view:objectCreated"});
}

TEST_F(TanselGUINotificationsTest, EditRequestsShowTheirView)
{
    struct Row
    {
        qint32 arrayId;
        int object;
        int shownView; // in the primary window afterwards
        QStringList expected;
    };
    const Row rows[] = {
        {14, 2, TanselGUI::TimelineView, {"timeline view:editObject"}},
        {7, 0, TanselGUI::MappingView, {"mapping view:editObject"}},
        {29, 4, TanselGUI::TriggerView, {"trigger view:editObject"}},
        {20, 1, TanselGUI::NetworkView, {"network view:editObject"}},
        {21, 0, TanselGUI::PatchView, {"patch view:editObject"}},
        {22, 0, TanselGUI::InterfaceView, {}},
        {0, 0, TanselGUI::ProjectView, {"project view:editObject"}},
        // Only the project properties of the project section are edited.
        {0, 1, TanselGUI::LayoutView, {}},
        {0, 9, TanselGUI::LayoutView, {}},
        {2, 0, TanselGUI::LayoutView, {}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(testing::Message() << "array " << row.arrayId << " object " << row.object);
        gui->tabBar(primary)->setCurrentView(TanselGUI::LayoutView);
        heard.clear();
        gui->objectEditRequested(eventFor(row.arrayId, {row.object}));
        EXPECT_EQ(gui->windowView(primary), row.shownView);
        EXPECT_EQ(heard, row.expected);
    }

    // An edit request naming no object does nothing.
    gui->tabBar(primary)->setCurrentView(TanselGUI::LayoutView);
    gui->objectEditRequested(ArchiveObjectEvent(kEventType, 14, BitVector()));
    EXPECT_EQ(gui->windowView(primary), TanselGUI::LayoutView);

    // The window that already shows the timeline is raised; the active one keeps its view.
    TanselWindow *timeline = popOut(TanselGUI::TimelineView);
    ASSERT_NE(timeline, nullptr);
    activate(primary);
    gui->objectEditRequested(eventFor(14, {2}));
    EXPECT_EQ(gui->windowView(primary), TanselGUI::LayoutView);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), timeline);
}

TEST_F(TanselGUINotificationsTest, DaliInterfaceEditSwitchesModeThenShowsView)
{
    auto *dali = static_cast<DaliViewWidget *>(gui->view(TanselGUI::DaliView));
    dali->setMode(1);
    QSignalSpy modes(dali, &DaliViewWidget::modeChanged);
    gui->objectEditRequested(eventFor(12, {0}));
    ASSERT_EQ(modes.count(), 1);
    EXPECT_EQ(modes.at(0).at(0).toInt(), 0);
    EXPECT_EQ(gui->windowView(primary), TanselGUI::DaliView);
}

TEST_F(TanselGUINotificationsTest, FontEditRequestOpensDialogThatFollowsFontChanges)
{
    ASSERT_EQ(gui->windowShowing(TanselGUI::TimelineView), nullptr);
    QString title;
    QWidget *parent = nullptr;
    int refreshes = -1;
    Archive::ObjectId font = Archive::kNoObject;
    QTimer::singleShot(0, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        title = modal->windowTitle();
        parent = modal->parentWidget();
        FontEditorWidget *editor = gui->fontEditor();
        ASSERT_NE(editor, nullptr);
        font = editor->fontNumber();
        QSignalSpy refreshed(editor, &FontEditorWidget::refreshed);
        gui->changeRefreshed(11, -1);   // any font changed
        gui->changeRefreshed(14, -1);   // not a font
        refreshes = int(refreshed.count());
        static_cast<QDialog *>(modal)->reject();
    });
    gui->objectEditRequested(eventFor(11, {6}));

    EXPECT_EQ(title, QStringLiteral("Font Editor"));
    EXPECT_EQ(parent, primary);
    EXPECT_EQ(font, 6u);
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(heard.contains(QStringLiteral("font editor:fontsChanged")));
    EXPECT_EQ(gui->fontEditor(), nullptr);
    // Closed: font changes reach the timeline view only.
    heard.clear();
    gui->changeRefreshed(11, -1);
    EXPECT_EQ(heard, QStringList{"timeline view:fontsChanged"});
    EXPECT_EQ(gui->windowView(primary), TanselGUI::LayoutView);
}

TEST_F(TanselGUINotificationsTest, RelaysAndFrameworkEdits)
{
    gui->patchCreated(QEvent(kEventType));
    gui->selectedPixtureContainerChanged(4);
    gui->issuesChanged({}, {}, {});
    gui->archiveEditFinished();
    EXPECT_EQ(heard, (QStringList{"patch view patch sheet:patchCreated",
                                  "patch view patch sheet:selectedPixtureContainerChanged",
                                  "trigger view:issuesChanged",
                                  "RDM discovery window (refresh):archiveEditFinished",
                                  "patch view (refresh):archiveEditFinished",
                                  "trigger view (refresh):archiveEditFinished",
                                  "simulate view (refresh):archiveEditFinished"}));
    EXPECT_EQ(gui->windowView(primary), TanselGUI::LayoutView);
}

// The controller made with an engine is the engine's "main window" receiver
// from creation to destruction.
TEST(TanselGUIEngineHookTest, FanOutReachesControllerWhileItLives)
{
    TanselAppEngine engine;
    ProgressHandler progress;
    TanselGUI::createInstance(&engine, nullptr, progress);
    TanselGUI *gui = TanselGUI::instance();
    ASSERT_NE(gui, nullptr);
    QStringList heard;
    gui->setNotificationObserver([&heard](const QString &receiver, const char *operation) {
        heard.append(receiver + QLatin1Char(':') + QLatin1String(operation));
    });
    engine.compositionsChanged(Archive::ArrayChangeSignal(0, 36, nullptr));
    EXPECT_EQ(heard, QStringList{"mapping view:compositionsChanged"});

    TanselGUI::destroyInstance();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList told;
    engine.setChangeObserver([&told](const char *receiver) { told.append(QLatin1String(receiver)); });
    engine.compositionsChanged(Archive::ArrayChangeSignal(0, 36, nullptr)); // must not reach the deleted controller
    EXPECT_TRUE(told.contains(QStringLiteral("main window")));
}

} // namespace
