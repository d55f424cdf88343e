// The main-window controller without the application object: the window
// set, pop-out and key reuse, the no-project state, closing the primary
// window with others open, the scroll tracker, the popovers and the tool
// windows.

#include "applications/common/comms/RdmMonitor.h"
#include "applications/lanterix/GuiFeaturesManager.h"
#include "applications/lanterix/TanselAppEngine.h"
#include "applications/lanterix/TanselGUI.h"
#include "applications/lanterix/TanselWindow.h"
#include "applications/lanterix/models/BrowserModelProxy.h"
#include "applications/lanterix/models/ControllerUniverseData.h"
#include "applications/lanterix/widgets/BrowserScrollTracker.h"
#include "applications/lanterix/widgets/BrowserView.h"
#include "applications/lanterix/widgets/ControllerLogWidget.h"
#include "applications/lanterix/widgets/LayoutManager.h"
#include "applications/lanterix/widgets/OutputLiveMaskWidget.h"
#include "applications/lanterix/widgets/OutputViewerWidget.h"
#include "applications/lanterix/widgets/PlaybackGroupManagementWidget.h"
#include "applications/lanterix/widgets/RdmDiscoveryWidget.h"
#include "applications/lanterix/widgets/TanselPopoverWidgetDelegate.h"
#include "applications/lanterix/widgets/TanselViewTabBar.h"
#include "zephon_core/util/ArchiveObjectEvent.h"
#include "zephon_core/util/VersionedSettings.h"
#include "zephon_widgets/PopoverWidgetAction.h"
#include "zephon_widgets/SmoothResizingContainer.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QScopeGuard>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtGui/QAction>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>

namespace {

class TanselGUITest : public testing::Test
{
protected:
    void SetUp() override
    {
        QCoreApplication::setOrganizationName(QStringLiteral("Quelby Duzirire"));
        QCoreApplication::setApplicationName(QStringLiteral("Lanterix 2"));
        ProgressHandler progress;
        TanselGUI::createInstance(nullptr, nullptr, progress);
        gui = TanselGUI::instance();
        ASSERT_NE(gui, nullptr);
        primary = gui->primaryWindow();
        ASSERT_NE(primary, nullptr);
    }

    void TearDown() override
    {
        TanselGUI::setQuestionHook({});
        TanselGUI::destroyInstance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A project becomes current: the primary window switches to Layout.
    void openProject() { gui->setCurrentDatabase(0); }

    TanselWindow *popOut(TanselWindow *from, int view)
    {
        const size_t before = gui->windows().size();
        gui->tabBar(from)->requestPopOut(view);
        if (gui->windows().size() != before + 1)
            return nullptr;
        return gui->windowShowing(view);
    }

    TanselGUI *gui = nullptr;
    TanselWindow *primary = nullptr;
};

} // namespace

TEST_F(TanselGUITest, WithoutProjectOnlyProjectAndNetworkAreOffered)
{
    TanselViewTabBar *tabs = gui->tabBar(primary);
    EXPECT_EQ(gui->windowView(primary), TanselGUI::ProjectView);
    EXPECT_EQ(tabs->availableViews(), TanselGUI::kNoProjectViewsMask);
    EXPECT_FALSE(tabs->isPopOutEnabled());
    EXPECT_FALSE(gui->importObjectAction()->isEnabled());
    EXPECT_FALSE(gui->exportObjectAction()->isEnabled());
    EXPECT_EQ(gui->browser(primary)->mode(), TanselGUI::kNoBrowserMode);

    tabs->setCurrentView(TanselGUI::NetworkView);
    EXPECT_EQ(gui->windowView(primary), TanselGUI::NetworkView);
    EXPECT_EQ(primary->windowTitle(), QStringLiteral("Network - Lanterix [Primary Window]"));
    tabs->setCurrentView(TanselGUI::LayoutView);
    EXPECT_EQ(gui->windowView(primary), TanselGUI::NetworkView) << "Layout is not offered without a project";
}

TEST_F(TanselGUITest, OpeningAProjectSelectsLayoutAndClosingItLeavesOnlyThePrimaryWindow)
{
    openProject();
    TanselViewTabBar *tabs = gui->tabBar(primary);
    EXPECT_EQ(gui->windowView(primary), TanselGUI::LayoutView);
    EXPECT_TRUE(tabs->isPopOutEnabled());
    EXPECT_TRUE(gui->importObjectAction()->isEnabled());
    EXPECT_EQ(primary->windowTitle(), QStringLiteral("Layout - Unsaved[*] - Lanterix [Primary Window]"));
    // Features off: no DALI, Scene or Interface.
    EXPECT_EQ(tabs->availableViews(), 2047u & ~(1u << 4) & ~(1u << 5) & ~(1u << 7));
    EXPECT_EQ(gui->browser(primary)->mode(), 0);

    ASSERT_NE(popOut(primary, TanselGUI::TimelineView), nullptr);
    ASSERT_NE(popOut(primary, TanselGUI::PatchView), nullptr);
    ASSERT_EQ(gui->windows().size(), 3u);

    gui->setCurrentDatabase(-1);
    ASSERT_EQ(gui->windows().size(), 1u);
    EXPECT_EQ(gui->windows().front(), primary);
    EXPECT_EQ(gui->windowView(primary), TanselGUI::ProjectView);
    EXPECT_EQ(tabs->availableViews(), TanselGUI::kNoProjectViewsMask);
    EXPECT_FALSE(tabs->isPopOutEnabled());
    EXPECT_FALSE(gui->importObjectAction()->isEnabled());
    EXPECT_EQ(primary->windowTitle(), QStringLiteral("Project - Lanterix [Primary Window]"));
}

TEST_F(TanselGUITest, PulledOutViewIsShownOnceAndItsKeyIsReused)
{
    openProject();
    const int primaryKey = gui->windowKey(primary).toInt();
    TanselWindow *second = popOut(primary, TanselGUI::TimelineView);
    ASSERT_NE(second, nullptr);
    second->show();
    EXPECT_EQ(gui->windowKey(second), QString::number(primaryKey + 1));
    EXPECT_TRUE(second->windowTitle().startsWith(QStringLiteral("Timeline - ")));
    EXPECT_FALSE(second->windowTitle().contains(QStringLiteral("[Primary Window]")));
    EXPECT_EQ(gui->browser(second)->mode(), 7);
    EXPECT_GE(second->minimumWidth(), 900);

    // In the primary window the Timeline tab now only raises the other window.
    TanselViewTabBar *tabs = gui->tabBar(primary);
    EXPECT_FALSE(tabs->isViewSelectable(TanselGUI::TimelineView));
    EXPECT_FALSE(tabs->canPopOut(TanselGUI::TimelineView));
    QSignalSpy raised(tabs, &TanselViewTabBar::activateRequested);
    tabs->setCurrentView(TanselGUI::TimelineView);
    EXPECT_EQ(raised.count(), 1);
    EXPECT_EQ(gui->windowView(primary), TanselGUI::LayoutView);
    EXPECT_EQ(gui->windowShowing(TanselGUI::TimelineView), second);
    // Nor can the second window take a view the primary one shows.
    gui->setWindowView(TanselGUI::LayoutView, second);
    EXPECT_EQ(gui->windowView(second), TanselGUI::TimelineView);

    const QString key = gui->windowKey(second);
    second->close();
    EXPECT_EQ(gui->windows().size(), 1u);
    EXPECT_EQ(gui->freeWindowKeys(), QStringList{key});
    EXPECT_TRUE(tabs->isViewSelectable(TanselGUI::TimelineView));
    EXPECT_TRUE(VersionedSettings::instance().value(QStringLiteral("Geometry/") + key + QStringLiteral("/Size"),
                                                    QVariant(), false).isValid());

    TanselWindow *third = popOut(primary, TanselGUI::TriggerView);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(gui->windowKey(third), key) << "a closed window's key is taken first";
    EXPECT_TRUE(gui->freeWindowKeys().isEmpty());
}

TEST_F(TanselGUITest, ClosingThePrimaryWindowAsksOnlyWhileOthersAreOpen)
{
    openProject();
    ASSERT_NE(popOut(primary, TanselGUI::TimelineView), nullptr);
    ASSERT_NE(popOut(primary, TanselGUI::PatchView), nullptr);

    int asked = 0;
    QString title;
    bool answerExit = false;
    TanselGUI::setQuestionHook([&](QMessageBox &box) -> QAbstractButton * {
        ++asked;
        title = box.windowTitle();
        for (QAbstractButton *button : box.buttons()) {
            if (answerExit ? box.buttonRole(button) == QMessageBox::AcceptRole
                           : box.buttonRole(button) == QMessageBox::RejectRole)
                return button;
        }
        return nullptr;
    });

    EXPECT_FALSE(primary->close());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(title, QStringLiteral("Exit Lanterix"));
    EXPECT_EQ(gui->windows().size(), 3u) << "Cancel leaves every window";
    EXPECT_EQ(gui->primaryWindow(), primary);

    answerExit = true;
    const QString primaryKey = gui->windowKey(primary);
    primary->close();
    EXPECT_EQ(asked, 2);
    EXPECT_TRUE(gui->windows().empty());
    EXPECT_EQ(gui->primaryWindow(), nullptr);
    EXPECT_TRUE(VersionedSettings::instance().value(QStringLiteral("Geometry/") + primaryKey
                                                        + QStringLiteral("/Size"), QVariant(), false).isValid());
}

TEST_F(TanselGUITest, ClosingTheOnlyWindowAsksNothing)
{
    int asked = 0;
    TanselGUI::setQuestionHook([&](QMessageBox &) -> QAbstractButton * {
        ++asked;
        return nullptr;
    });
    primary->close();
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(gui->windows().empty());
}

TEST_F(TanselGUITest, PreferencesPageFollowsTheView)
{
    const int pages[TanselGUI::kViewCount + 2][2] = {
        {TanselGUI::ProjectView, 0},  {TanselGUI::LayoutView, 2},   {TanselGUI::MappingView, 4},
        {TanselGUI::PatchView, 3},    {TanselGUI::DaliView, 0},     {TanselGUI::SceneView, 0},
        {TanselGUI::TimelineView, 5}, {TanselGUI::InterfaceView, 0}, {TanselGUI::TriggerView, 0},
        {TanselGUI::SimulateView, 6}, {TanselGUI::NetworkView, 7},  {TanselGUI::NoView, 0},
        {-1, 0},
    };
    for (const auto &row : pages) {
        SCOPED_TRACE(row[0]);
        EXPECT_EQ(TanselGUI::preferencesPageForView(row[0]), row[1]);
    }
}

TEST(BrowserScrollTracker, KeepsTrackedSlidersInStepWithoutEcho)
{
    QObject owner;
    auto *tracker = new BrowserScrollTracker(&owner);
    QScrollBar browser(Qt::Vertical);
    auto timeline = std::make_unique<QScrollBar>(Qt::Vertical);
    browser.setRange(0, 100);
    timeline->setRange(0, 100);
    browser.setValue(40);
    tracker->track(&browser);
    tracker->track(timeline.get());
    EXPECT_EQ(browser.value(), 0) << "a tracked slider takes the tracker's value";

    QSignalSpy changed(tracker, &BrowserScrollTracker::valueChanged);
    timeline->setValue(30);
    EXPECT_EQ(tracker->value(), 30);
    EXPECT_EQ(browser.value(), 30);
    EXPECT_EQ(changed.count(), 1) << "the echo from the other slider emits nothing";
    browser.setValue(30);
    EXPECT_EQ(changed.count(), 1);

    tracker->setRange(0, 20);
    EXPECT_EQ(browser.maximum(), 20);
    EXPECT_EQ(tracker->value(), 20) << "a slider clamped by the new range moves the tracker";

    tracker->untrack(&browser);
    timeline->setValue(5);
    EXPECT_EQ(browser.value(), 20) << "an untracked slider is left alone";

    timeline.reset();
    EXPECT_FALSE(tracker->isTracked(nullptr));
    tracker->setPageStep(7);
    EXPECT_NE(browser.pageStep(), 7) << "only tracked sliders, and none that was destroyed";
}

TEST_F(TanselGUITest, EndingTheProgramWithPulledOutWindowsAsksNothingAndStoresEveryGeometry)
{
    openProject();
    TanselWindow *second = popOut(primary, TanselGUI::TimelineView);
    ASSERT_NE(second, nullptr);
    const QString secondKey = gui->windowKey(second);
    int asked = 0;
    TanselGUI::setQuestionHook([&](QMessageBox &) -> QAbstractButton * {
        ++asked;
        return nullptr;
    });
    VersionedSettings::instance().remove(QStringLiteral("Geometry"), true);
    TanselGUI::destroyInstance();
    EXPECT_EQ(TanselGUI::instance(), nullptr);
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(VersionedSettings::instance().value(QStringLiteral("Geometry/") + secondKey + QStringLiteral("/Size"),
                                                    QVariant(), false).isValid());
}

TEST_F(TanselGUITest, PopoverActionsCarryTheirTextsAndContents)
{
    PopoverWidgetAction *outputLive = gui->outputLiveControlAction();
    ASSERT_NE(outputLive, nullptr);
    EXPECT_EQ(outputLive->text(), QStringLiteral("Output Live Control..."));
    EXPECT_EQ(outputLive->iconText(), QStringLiteral("Output Live Control..."));
    EXPECT_EQ(outputLive->content(), gui->outputLivePopover());
    EXPECT_EQ(gui->outputLivePopover()->widget(), gui->outputLiveMask());

    PopoverWidgetAction *groups = gui->managePlaybackGroupsAction();
    ASSERT_NE(groups, nullptr);
    EXPECT_EQ(groups->text(), QStringLiteral("Manage Playback Groups..."));
    EXPECT_EQ(groups->iconText(), QStringLiteral("Manage..."));
    EXPECT_EQ(groups->toolTip(), QStringLiteral("Find and edit the playback groups in the project"));
    EXPECT_EQ(groups->content(), gui->playbackGroupsPopover());
}

TEST_F(TanselGUITest, ViewerActionsShowAndHideTheirToolWindows)
{
    QWidget *viewer = gui->outputViewer();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isWindow()) << "a tool window, not a part of the primary window";
    EXPECT_EQ(viewer->windowTitle(), QStringLiteral("Output Viewer"));
    EXPECT_FALSE(viewer->isVisible());
    gui->outputViewerAction()->toggle();
    EXPECT_TRUE(viewer->isVisible());
    gui->outputViewerAction()->toggle();
    EXPECT_FALSE(viewer->isVisible());

    gui->controllerLogViewerAction()->setChecked(true);
    EXPECT_TRUE(gui->controllerLog()->isVisible());
    // Closing the primary window unchecks the actions; its tool windows go with it.
    QPointer<QWidget> log = gui->controllerLog();
    primary->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(log.isNull());
    EXPECT_EQ(gui->controllerLog(), nullptr);
    gui->controllerLogViewerAction()->setChecked(true); // nothing to show, and no crash
}

TEST_F(TanselGUITest, RdmDiscoveryOpensFromItsActionAndCleaningViewsHidesIt)
{
    openProject();
    RdmDiscoveryWidget *discovery = gui->rdmDiscovery();
    ASSERT_NE(discovery, nullptr);
    ASSERT_NE(RdmDiscoveryWidget::rdmDiscoveryAction(), nullptr);
    RdmDiscoveryWidget::rdmDiscoveryAction()->trigger();
    EXPECT_TRUE(discovery->isVisible());
    discovery->selectUniverse(4);
    discovery->start();

    // A created playback group becomes the popover's selection.
    BitVector created(8);
    created.set(3);
    gui->objectCreated(ArchiveObjectEvent(QEvent::User, 54, created));
    EXPECT_EQ(gui->playbackGroupsPopover()->selection(), QList<Archive::ObjectId>{3});

    ProgressHandler progress;
    gui->cleanViews(&progress);
    EXPECT_FALSE(discovery->isVisible());
    EXPECT_EQ(discovery->selectedUniverse(), Archive::kNoObject);
    EXPECT_FALSE(discovery->isStarted());
    EXPECT_TRUE(gui->playbackGroupsPopover()->selection().isEmpty());
}

TEST_F(TanselGUITest, RefreshStyleMakesThePopoverPainterCurrentAndSetsTheOutputLiveIcon)
{
    QTemporaryDir theme;
    ASSERT_TRUE(theme.isValid());
    ASSERT_TRUE(QDir(theme.path()).mkpath(QStringLiteral("popover")));
    ASSERT_TRUE(QDir(theme.path()).mkpath(QStringLiteral("icons")));
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(theme.filePath(QStringLiteral("popover/up_arrow.png"))));
    QFile icon(theme.filePath(QStringLiteral("icons/output_live_mask.svg")));
    ASSERT_TRUE(icon.open(QIODevice::WriteOnly));
    icon.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\">"
               "<rect width=\"16\" height=\"16\" fill=\"red\"/></svg>");
    icon.close();
    const QStringList previous = QDir::searchPaths(QStringLiteral("qlby"));
    const auto restore = qScopeGuard([&] { QDir::setSearchPaths(QStringLiteral("qlby"), previous); });

    // Without an instance nothing is made.
    TanselGUI::destroyInstance();
    delete TanselPopoverWidgetDelegate::instance();
    TanselGUI::refreshStyle();
    EXPECT_EQ(TanselPopoverWidgetDelegate::instance(), nullptr);

    QDir::setSearchPaths(QStringLiteral("qlby"), {theme.path()});
    ProgressHandler progress;
    TanselGUI::createInstance(nullptr, nullptr, progress);
    gui = TanselGUI::instance();
    TanselPopoverWidgetDelegate *painter = TanselPopoverWidgetDelegate::instance();
    ASSERT_NE(painter, nullptr) << "made and installed with the controller";
    EXPECT_FALSE(painter->arrowImage(Qt::UpArrow).isNull());
    EXPECT_TRUE(painter->arrowImage(Qt::DownArrow).isNull()) << "a missing file gives a null image";
    EXPECT_FALSE(gui->outputLiveControlAction()->icon().pixmap(16).isNull());

    // A style change reloads the same painter's images and sets the icon again.
    ASSERT_TRUE(image.save(theme.filePath(QStringLiteral("popover/down_arrow.png"))));
    gui->outputLiveControlAction()->setIcon(QIcon());
    TanselGUI::refreshStyle();
    EXPECT_EQ(TanselPopoverWidgetDelegate::instance(), painter);
    EXPECT_FALSE(painter->arrowImage(Qt::DownArrow).isNull());
    EXPECT_FALSE(gui->outputLiveControlAction()->icon().pixmap(16).isNull());
}

TEST(TanselGUIWithEngine, BrowserProxiesFollowTheCurrentLayoutAndController)
{
    QTemporaryDir folder;
    TanselAppEngine engine;
    TanselAppEngine::LibraryFolders folders;
    folders.system = folder.filePath(QStringLiteral("system"));
    folders.user = folder.filePath(QStringLiteral("user"));
    folders.downloads = folder.filePath(QStringLiteral("downloads"));
    engine.fill(nullptr, folders);
    ProgressHandler progress;
    TanselGUI::createInstance(&engine, nullptr, progress);
    const auto cleanup = qScopeGuard([] {
        TanselGUI::destroyInstance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    TanselGUI *gui = TanselGUI::instance();
    ASSERT_NE(gui, nullptr);
    EXPECT_EQ(gui->outputLiveMask()->universeModel(), engine.universeModel.get());
    EXPECT_EQ(gui->outputViewer()->universeModel(), engine.universeModel.get());

    engine.layoutManager->selectLayout(5);
    EXPECT_EQ(gui->browserModelProxy(0)->layoutId(), 5);
    EXPECT_EQ(gui->browserModelProxy(2)->layoutId(), 5);
    EXPECT_EQ(gui->browserModelProxy(1)->layoutId(), -1) << "only modes 0 and 2 follow the layout";

    engine.controllerUniverseData->setCurrentController(7);
    EXPECT_EQ(gui->browserModelProxy(3)->controllerId(), 7);
    engine.controllerUniverseData->setCurrentController(Archive::kNoObject);
    EXPECT_EQ(gui->browserModelProxy(3)->controllerId(), -1);
}

TEST(TanselGUIWithEngine, ARequestedRdmDiscoveryOpensTheWindowOnThatUniverse)
{
    QTemporaryDir folder;
    TanselAppEngine engine;
    TanselAppEngine::LibraryFolders folders;
    folders.system = folder.filePath(QStringLiteral("system"));
    engine.fill(nullptr, folders);
    ProgressHandler progress;
    TanselGUI::createInstance(&engine, nullptr, progress);
    const auto cleanup = qScopeGuard([] {
        TanselGUI::destroyInstance();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    RdmDiscoveryWidget *discovery = TanselGUI::instance()->rdmDiscovery();
    ASSERT_NE(discovery, nullptr);

    engine.rdmMonitor->requestDiscovery(9);
    EXPECT_FALSE(discovery->isVisible()) << "the request waits for the end of the edit";
    engine.rdmMonitor->flushDiscoveryRequest();

    EXPECT_EQ(discovery->selectedUniverse(), 9);
    EXPECT_TRUE(discovery->isStarted());
    EXPECT_TRUE(discovery->isVisible());
}
