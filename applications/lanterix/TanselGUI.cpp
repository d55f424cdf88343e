#include "applications/lanterix/TanselGUI.h"

#include "applications/common/appengine/IssueTracker.h"
#include "applications/common/comms/RdmMonitor.h"
#include "applications/lanterix/ProductNames.h"
#include "applications/lanterix/TanselApp.h"
#include "applications/lanterix/TanselAppEngine.h"
#include "applications/lanterix/TanselWindow.h"
#include "applications/lanterix/models/BrowserModelProxy.h"
#include "applications/lanterix/models/ControllerUniverseData.h"
#include "applications/lanterix/OutputLiveManager.h"
#include "applications/lanterix/widgets/AudioFeedbackWidget.h"
#include "applications/lanterix/widgets/BrowserButtonBar.h"
#include "applications/lanterix/widgets/BrowserScrollTracker.h"
#include "applications/lanterix/widgets/BrowserView.h"
#include "applications/lanterix/widgets/CloudLoginAction.h"
#include "applications/lanterix/widgets/ControllerLogWidget.h"
#include "applications/lanterix/widgets/DaliViewWidget.h"
#include "applications/lanterix/widgets/InterfaceViewWidget.h"
#include "applications/lanterix/widgets/LayoutManager.h"
#include "applications/lanterix/widgets/LayoutViewWidget.h"
#include "applications/lanterix/widgets/MainToolbar.h"
#include "applications/lanterix/widgets/MappingViewWidget.h"
#include "applications/lanterix/widgets/NetworkViewWidget.h"
#include "applications/lanterix/widgets/OutputLiveMaskWidget.h"
#include "applications/lanterix/widgets/OutputViewerWidget.h"
#include "applications/lanterix/widgets/PatchViewWidget.h"
#include "applications/lanterix/widgets/PlaybackGroupManagementWidget.h"
#include "applications/lanterix/widgets/ProgressOverlayWidget.h"
#include "applications/lanterix/widgets/ProjectViewWidget.h"
#include "applications/lanterix/widgets/RdmDiscoveryWidget.h"
#include "applications/lanterix/widgets/RebuildProgressAction.h"
#include "applications/lanterix/widgets/SaveNotificationAction.h"
#include "applications/lanterix/widgets/SceneViewWidget.h"
#include "applications/lanterix/widgets/SimulateViewWidget.h"
#include "applications/lanterix/widgets/TanselPopoverWidgetDelegate.h"
#include "applications/lanterix/widgets/TanselViewTabBar.h"
#include "applications/lanterix/widgets/TimecodeViewerWidget.h"
#include "applications/lanterix/widgets/TimelineViewWidget.h"
#include "applications/lanterix/widgets/ToolButtonWithoutMenuArrow.h"
#include "applications/lanterix/widgets/TriggerViewWidget.h"
#include "components/lx_engine/appengine/GuiFeatureUsageUpdates.h"
#include "zephon_widgets/PopoverWidgetAction.h"
#include "zephon_widgets/SmoothResizingContainer.h"
#include "components/lx_engine/programming/TriggerKinds.h"
#include "zephon_core/app/ArchiveProject.h"
#include "zephon_core/app/UndoController.h"
#include "zephon_core/app/ZephonApp.h"
#include "zephon_core/util/ScreenScaling.h"
#include "zephon_core/util/VersionedSettings.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>
#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtGui/QFontMetrics>
#include <QtGui/QAction>
#include <QtGui/QCloseEvent>
#include <QtGui/QDesktopServices>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>

#include <algorithm>

namespace {

TanselGUI *s_instance = nullptr;
// The features manager of a controller made without the engine's.
std::unique_ptr<GuiFeaturesManager> s_ownFeatures;
TanselGUI::QuestionHook s_questionHook;
// Keys of windows never made before in this process: "1", "2", ...
int s_nextWindowKey = 1;

const char *const kViewNames[TanselGUI::kViewCount] = {
    QT_TRANSLATE_NOOP("QObject", "Project"),   QT_TRANSLATE_NOOP("QObject", "Layout"),
    QT_TRANSLATE_NOOP("QObject", "Mapping"),   QT_TRANSLATE_NOOP("QObject", "Patch"),
    QT_TRANSLATE_NOOP("QObject", "DALI"),      QT_TRANSLATE_NOOP("QObject", "Scene"),
    QT_TRANSLATE_NOOP("QObject", "Timeline"),  QT_TRANSLATE_NOOP("QObject", "Interface"),
    QT_TRANSLATE_NOOP("QObject", "Trigger"),   QT_TRANSLATE_NOOP("QObject", "Simulate"),
    QT_TRANSLATE_NOOP("QObject", "Network"),
};

const QStringList &viewNames()
{
    static const QStringList names = [] {
        QStringList list;
        for (const char *name : kViewNames)
            list.append(QObject::tr(name));
        return list;
    }();
    return names;
}

bool isView(int view)
{
    return view >= 0 && view < TanselGUI::kViewCount;
}

constexpr int kMinimumWindowWidth = 900;
constexpr int kDefaultWindowWidth = 1024;
constexpr int kDefaultWindowHeight = 768;

// The GUI feature whose use a view counts while it is shown; -1 for none.
qint32 countedFeature(int view)
{
    switch (view) {
    case TanselGUI::DaliView:
        return TanselGUI::kFeatureDali;
    case TanselGUI::SceneView:
        return TanselGUI::kFeatureScene;
    case TanselGUI::InterfaceView:
        return TanselGUI::kFeatureTouchDevices;
    default:
        return -1;
    }
}

int verticalLayoutSpacing(const QWidget *widget)
{
    return qMax(0, widget->style()->pixelMetric(QStyle::PM_LayoutVerticalSpacing, nullptr, widget));
}

// Calls `call` with `widget`, the view widget of `view`, as its own class;
// nothing for a null widget or a number that is no view.
template <class Call>
void visitView(QWidget *widget, int view, Call &&call)
{
    if (!widget)
        return;
    switch (view) {
    case TanselGUI::ProjectView:
        call(static_cast<ProjectViewWidget *>(widget));
        break;
    case TanselGUI::LayoutView:
        call(static_cast<LayoutViewWidget *>(widget));
        break;
    case TanselGUI::MappingView:
        call(static_cast<MappingViewWidget *>(widget));
        break;
    case TanselGUI::PatchView:
        call(static_cast<PatchViewWidget *>(widget));
        break;
    case TanselGUI::DaliView:
        call(static_cast<DaliViewWidget *>(widget));
        break;
    case TanselGUI::SceneView:
        call(static_cast<SceneViewWidget *>(widget));
        break;
    case TanselGUI::TimelineView:
        call(static_cast<TimelineViewWidget *>(widget));
        break;
    case TanselGUI::InterfaceView:
        call(static_cast<InterfaceViewWidget *>(widget));
        break;
    case TanselGUI::TriggerView:
        call(static_cast<TriggerViewWidget *>(widget));
        break;
    case TanselGUI::SimulateView:
        call(static_cast<SimulateViewWidget *>(widget));
        break;
    case TanselGUI::NetworkView:
        call(static_cast<NetworkViewWidget *>(widget));
        break;
    default:
        break;
    }
}

} // namespace

TanselGUI::QuestionHook TanselGUI::setQuestionHook(QuestionHook hook)
{
    QuestionHook previous = std::move(s_questionHook);
    s_questionHook = std::move(hook);
    return previous;
}

TanselGUI *TanselGUI::instance()
{
    return s_instance;
}

void TanselGUI::createInstance(TanselAppEngine *engine, GuiFeaturesManager *features, ProgressHandler &progress)
{
    if (s_instance)
        return;
    if (!features) {
        s_ownFeatures = std::make_unique<GuiFeaturesManager>();
        features = s_ownFeatures.get();
    }
    s_instance = new TanselGUI(engine, *features, progress);
    refreshStyle();
}

void TanselGUI::refreshStyle()
{
    if (!s_instance)
        return;
    if (TanselPopoverWidgetDelegate *painter = TanselPopoverWidgetDelegate::instance())
        painter->reloadThemeImages();
    else
        TanselPopoverWidgetDelegate::install();
    s_instance->m_outputLiveControlAction->setIcon(QIcon(QStringLiteral("qlby:/icons/output_live_mask.svg")));
}

void TanselGUI::destroyInstance()
{
    if (!s_instance)
        return;
    TanselGUI *gui = s_instance;
    gui->m_destroying = true;
    // The primary window goes through the close handling, which stores its
    // geometry (and the geometry of every other window).
    if (QPointer<TanselWindow> primary = gui->m_primaryWindow) {
        primary->close();
        delete primary.data();
    }
    delete gui;
    s_instance = nullptr;
    s_ownFeatures.reset();
}

TanselGUI::TanselGUI(TanselAppEngine *engine, GuiFeaturesManager &features, ProgressHandler &progress)
    : QObject(nullptr)
    , GuiFeatureListener(features)
    , m_engine(engine)
    , m_progress(&TanselGUI::progressFanOut, &TanselGUI::textFanOut, nullptr)
{
    for (int mode = 0; mode < kBrowserProxyCount; ++mode)
        m_browserProxies[mode] = new BrowserModelProxy(mode, features, this);
    m_scrollTracker = new BrowserScrollTracker(this);

    createActions();
    createViews(progress);

    TanselWindow *primary = createWindow(ProjectView);
    m_primaryWindow = primary;
    updateWindowTitles();

    createToolWindows();
    makeConnections();

    if (ZephonApp *app = ZephonApp::instance())
        connect(app, &ZephonApp::projectPathChanged, this, &TanselGUI::updateWindowTitles);

    primary->show();
    for (qint32 feature : {kFeatureDali, kFeatureScene, kFeatureTouchDevices, kFeatureTimecode, kFeatureAudio,
                           kFeatureLayouts})
        setFeatureWatched(feature);
    setEngineChangeHook(true);
}

TanselGUI::~TanselGUI()
{
    setEngineChangeHook(false);
    // The manager keeps the action, which goes with the controller.
    if (m_engine && m_engine->outputLiveManager)
        m_engine->outputLiveManager->setOutputLiveControlAction(nullptr);
    // Views are owned here, not by the windows: take them out before the
    // windows go. Pulled-out windows are children of the primary one.
    m_closingWindows = true;
    std::vector<TanselWindow *> ordered;
    for (const auto &record : m_windows) {
        detachView(*record);
        record->window->removeEventFilter(this);
        if (record->window == m_primaryWindow)
            ordered.push_back(record->window);
        else
            ordered.insert(ordered.begin(), record->window);
    }
    m_windows.clear();
    for (TanselWindow *window : ordered)
        delete window;
    if (s_instance == this)
        s_instance = nullptr;
}

// ---------------------------------------------------------------- construction

void TanselGUI::createActions()
{
    m_audioViewerAction = new QAction(tr("Audio Viewer"), this);
    m_audioViewerAction->setCheckable(true);
    m_audioViewerAction->setVisible(false);

    m_timecodeViewerAction = new QAction(tr("Timecode Viewer"), this);
    m_timecodeViewerAction->setCheckable(true);
    m_timecodeViewerAction->setVisible(false);

    m_outputViewerAction = new QAction(tr("Output Viewer"), this);
    m_outputViewerAction->setCheckable(true);
    m_outputViewerAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));

    m_controllerLogViewerAction = new QAction(tr("Controller Log Viewer"), this);
    m_controllerLogViewerAction->setCheckable(true);

    m_importObjectAction = new QAction(tr("Import Object..."), this);
    m_importObjectAction->setEnabled(false);
    m_exportObjectAction = new QAction(tr("Export Object..."), this);
    m_exportObjectAction->setEnabled(false);

    if (ZephonApp *app = ZephonApp::instance()) {
        QAction *preferences = app->preferencesAction();
        preferences->setShortcut(QKeySequence::Preferences);
        preferences->setMenuRole(QAction::PreferencesRole);
        preferences->setIcon(QIcon(QStringLiteral("qlby:/icons/preferences.svg")));

        QAction *help = app->helpAction();
        help->setIcon(QIcon(QStringLiteral("qlby:/icons/help_questionmark.svg")));
        connect(help, &QAction::triggered, this, [] {
            const QString path = TanselApp::helpFilePath();
            if (!path.isEmpty())
                QDesktopServices::openUrl(QUrl::fromLocalFile(path));
        });
        connect(app->aboutAction(), &QAction::triggered, this, [this] { showView(ProjectView); });
    }

    m_updateSoftwareAction = new QAction(tr("Update Software..."), this);
    m_updateSoftwareAction->setToolTip(tr("There is a newer version of software available"));
    m_updateSoftwareAction->setVisible(false);
    connect(m_updateSoftwareAction, &QAction::triggered, this, [this] { showView(ProjectView); });

    createPopovers();

    // The login dialog it runs belongs to the cloud services, which are not
    // built yet: the action shows the connection state only.
    if (m_engine && m_engine->cloudConnection)
        m_cloudLoginAction = new CloudLoginAction(m_engine->cloudConnection.get(), this);
}

void TanselGUI::createPopovers()
{
    m_outputLivePopover = std::make_unique<SmoothResizingContainer>();
    m_outputLiveMask = new OutputLiveMaskWidget(m_engine ? m_engine->universeModel.get() : nullptr);
    m_outputLivePopover->setWidget(m_outputLiveMask);
    m_outputLiveControlAction = new PopoverWidgetAction(m_outputLivePopover.get(), this);
    m_outputLiveControlAction->setText(tr("Output Live Control..."));
    m_outputLiveControlAction->setIconText(tr("Output Live Control..."));
    // Its icon follows the theme: set by refreshStyle.
    if (m_engine && m_engine->outputLiveManager)
        m_engine->outputLiveManager->setOutputLiveControlAction(m_outputLiveControlAction);

    m_playbackGroupsPopover = std::make_unique<PlaybackGroupManagementWidget>();
    m_managePlaybackGroupsAction = new PopoverWidgetAction(m_playbackGroupsPopover.get(), this);
    m_managePlaybackGroupsAction->setText(tr("Manage Playback Groups..."));
    m_managePlaybackGroupsAction->setIconText(tr("Manage..."));
    m_managePlaybackGroupsAction->setToolTip(tr("Find and edit the playback groups in the project"));
}

void TanselGUI::createToolWindows()
{
    m_audioViewer = std::make_unique<AudioFeedbackWidget>(true);
    m_controllerLog = new ControllerLogWidget(m_engine, m_primaryWindow);
    m_outputViewer = new OutputViewerWidget(m_engine ? m_engine->universeModel.get() : nullptr, m_primaryWindow);
    m_timecodeViewer = std::make_unique<TimecodeViewerWidget>(true);
    m_rdmDiscovery = new RdmDiscoveryWidget(m_engine, m_primaryWindow);
}

// The connections of construction: the tool windows and the objects the
// browser model proxies follow.
void TanselGUI::makeConnections()
{
    // The windows under the primary window go with it; the actions are
    // unchecked when it closes.
    const auto showWith = [this](QAction *action, std::function<QWidget *()> window) {
        connect(action, &QAction::toggled, this, [window = std::move(window)](bool shown) {
            if (QWidget *shownWindow = window())
                shownWindow->setVisible(shown);
        });
    };
    showWith(m_audioViewerAction, [this] { return m_audioViewer.get(); });
    showWith(m_timecodeViewerAction, [this] { return m_timecodeViewer.get(); });
    showWith(m_outputViewerAction, [this] { return m_outputViewer.data(); });
    showWith(m_controllerLogViewerAction, [this] { return m_controllerLog.data(); });
    if (QAction *discovery = RdmDiscoveryWidget::rdmDiscoveryAction()) {
        connect(discovery, &QAction::triggered, this, [this] {
            if (!m_rdmDiscovery)
                return;
            m_rdmDiscovery->show();
            m_rdmDiscovery->raise();
        });
    }
    if (!m_engine)
        return;
    if (m_engine->rdmMonitor) {
        connect(m_engine->rdmMonitor.get(), &RdmMonitor::discoveryRequested, this,
                [this](Archive::ObjectId universeId) {
                    if (!m_rdmDiscovery)
                        return;
                    if (m_rdmDiscovery->selectedUniverse() != universeId)
                        m_rdmDiscovery->selectUniverse(universeId);
                    m_rdmDiscovery->start();
                    m_rdmDiscovery->show();
                    m_rdmDiscovery->raise();
                });
    }
    if (m_engine->layoutManager) {
        connect(m_engine->layoutManager.get(), &LayoutManager::currentChanged, this, [this](qint32 layout) {
            m_browserProxies[0]->setLayout(layout);
            m_browserProxies[2]->setLayout(layout);
        });
    }
    if (ControllerUniverseData *controllers = m_engine->controllerUniverseData.get()) {
        connect(controllers, &ControllerUniverseData::controllerChanged, this,
                [this](Archive::ObjectId controller) { m_browserProxies[3]->setController(qint32(controller)); });
    }
}

ControllerLogWidget *TanselGUI::controllerLog() const
{
    return m_controllerLog;
}

OutputViewerWidget *TanselGUI::outputViewer() const
{
    return m_outputViewer;
}

RdmDiscoveryWidget *TanselGUI::rdmDiscovery() const
{
    return m_rdmDiscovery;
}

void TanselGUI::createViews(ProgressHandler &progress)
{
    progress.beginRange(2);
    m_views[ProjectView] = std::make_unique<ProjectViewWidget>(m_engine);
    m_views[LayoutView] = std::make_unique<LayoutViewWidget>(m_engine);
    m_views[MappingView] = std::make_unique<MappingViewWidget>(m_engine);
    m_views[PatchView] = std::make_unique<PatchViewWidget>(m_engine);
    m_views[DaliView] = std::make_unique<DaliViewWidget>(m_engine);
    m_views[SceneView] = std::make_unique<SceneViewWidget>(m_engine);
    m_views[TimelineView] = std::make_unique<TimelineViewWidget>(m_engine);
    m_views[InterfaceView] = std::make_unique<InterfaceViewWidget>(m_engine);
    m_views[TriggerView] = std::make_unique<TriggerViewWidget>(m_engine);
    m_views[SimulateView] = std::make_unique<SimulateViewWidget>(m_engine);
    m_views[NetworkView] = std::make_unique<NetworkViewWidget>(m_engine);

    auto *mapping = static_cast<MappingViewWidget *>(m_views[MappingView].get());
    auto *dali = static_cast<DaliViewWidget *>(m_views[DaliView].get());
    auto *timeline = static_cast<TimelineViewWidget *>(m_views[TimelineView].get());
    connect(mapping, &MappingViewWidget::modeChanged, this, &TanselGUI::onMappingModeChanged);
    connect(dali, &DaliViewWidget::modeChanged, this, &TanselGUI::onDaliModeChanged);
    timeline->setBrowserModelProxy(m_browserProxies[7]);
    m_scrollTracker->track(timeline->verticalScrollBar());
    progress.advance();

    for (int view : {LayoutView, PatchView, SceneView, TimelineView}) {
        m_ownBrowserHeaders[view] = std::make_unique<QWidget>();
        m_browserHeaders[view] = m_ownBrowserHeaders[view].get();
    }
    m_browserHeaders[MappingView] = mapping->browserHeader();
    m_browserHeaders[DaliView] = dali->browserHeader();

    for (int view = 0; view < kViewCount; ++view)
        visitView(m_views[view].get(), view, [&](auto *widget) { m_viewToolbars[view] = widget->toolbarWidget(); });
    for (QWidget *toolbar : m_viewToolbars)
        toolbar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    buildMainMenu();
    progress.endRange();
}

void TanselGUI::buildMainMenu()
{
    m_mainMenu = std::make_unique<QMenu>();
    m_mainMenu->setObjectName(QStringLiteral("mainMenu"));
    ZephonApp *app = ZephonApp::instance();
    if (app) {
        m_mainMenu->addAction(app->saveProjectAction());
        m_mainMenu->addAction(app->saveProjectAsNewAction());
        m_mainMenu->addAction(app->archiveProjectAction());
    }
    if (QAction *upload = NetworkViewWidget::uploadAction())
        m_mainMenu->addAction(upload);
    m_mainMenu->addSeparator();
    m_mainMenu->addAction(m_audioViewerAction);
    m_mainMenu->addAction(m_timecodeViewerAction);
    m_mainMenu->addAction(m_outputViewerAction);
    m_mainMenu->addAction(m_controllerLogViewerAction);
    m_mainMenu->addSeparator();
    m_mainMenu->addAction(m_importObjectAction);
    m_mainMenu->addAction(m_exportObjectAction);
    if (app)
        m_mainMenu->addAction(app->preferencesAction());
    m_mainMenu->addAction(m_updateSoftwareAction);
    if (app) {
        m_mainMenu->addAction(app->helpAction());
        m_mainMenu->addAction(app->aboutAction());
        m_mainMenu->addSeparator();
        m_mainMenu->addAction(app->quitAction());
    }
}

// ---------------------------------------------------------------- access

QWidget *TanselGUI::activeOrPrimaryWindow() const
{
    if (QWidget *active = QApplication::activeWindow())
        return active;
    return m_primaryWindow;
}

BrowserModelProxy *TanselGUI::browserModelProxy(int mode) const
{
    return mode >= 0 && mode < kBrowserProxyCount ? m_browserProxies[mode] : nullptr;
}

void TanselGUI::centreOnPrimaryWindow(QWidget *widget) const
{
    const QScreen *screen = m_primaryWindow ? m_primaryWindow->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    QRect rect(QPoint(0, 0), widget->size().boundedTo(area.size()));
    rect.moveCenter(area.center());
    widget->resize(rect.size());
    widget->move(rect.topLeft());
}

QToolButton *TanselGUI::toolButtonForAction(QAction *action)
{
    if (!action)
        return nullptr;
    for (QObject *object : action->associatedObjects()) {
        if (auto *button = qobject_cast<QToolButton *>(object))
            return button;
    }
    return nullptr;
}

QWidget *TanselGUI::view(int number) const
{
    return isView(number) ? m_views[number].get() : nullptr;
}

std::vector<TanselWindow *> TanselGUI::windows() const
{
    std::vector<TanselWindow *> list;
    for (const auto &record : m_windows)
        list.push_back(record->window);
    return list;
}

int TanselGUI::windowView(const TanselWindow *window) const
{
    const WindowRecord *found = record(window);
    return found ? found->view : NoView;
}

QString TanselGUI::windowKey(const TanselWindow *window) const
{
    const WindowRecord *found = record(window);
    return found ? found->key : QString();
}

TanselViewTabBar *TanselGUI::tabBar(const TanselWindow *window) const
{
    const WindowRecord *found = record(window);
    return found ? found->tabBar : nullptr;
}

BrowserView *TanselGUI::browser(const TanselWindow *window) const
{
    const WindowRecord *found = record(window);
    return found ? found->browser : nullptr;
}

BrowserButtonBar *TanselGUI::buttonBar(const TanselWindow *window) const
{
    const WindowRecord *found = record(window);
    return found ? found->buttonBar : nullptr;
}

TanselWindow *TanselGUI::windowShowing(int view) const
{
    const WindowRecord *found = recordShowing(view);
    return found ? found->window : nullptr;
}

TanselGUI::WindowRecord *TanselGUI::record(const TanselWindow *window) const
{
    const auto found = std::find_if(m_windows.begin(), m_windows.end(),
                                    [window](const auto &record) { return record->window == window; });
    return found == m_windows.end() ? nullptr : found->get();
}

TanselGUI::WindowRecord *TanselGUI::recordShowing(int view) const
{
    if (!isView(view))
        return nullptr;
    const auto found = std::find_if(m_windows.begin(), m_windows.end(),
                                    [view](const auto &record) { return record->view == view; });
    return found == m_windows.end() ? nullptr : found->get();
}

TanselGUI::WindowRecord *TanselGUI::recordOfTabBar(const QObject *tabBar) const
{
    const auto found = std::find_if(m_windows.begin(), m_windows.end(),
                                    [tabBar](const auto &record) { return record->tabBar == tabBar; });
    return found == m_windows.end() ? nullptr : found->get();
}

// ---------------------------------------------------------------- views

void TanselGUI::showView(int view)
{
    if (const WindowRecord *shown = recordShowing(view)) {
        if (shown->window->isMinimized())
            shown->window->showNormal();
        shown->window->raise();
        shown->window->activateWindow();
        return;
    }
    if (const WindowRecord *active = record(qobject_cast<const TanselWindow *>(QApplication::activeWindow())))
        active->tabBar->setCurrentView(view);
}

int TanselGUI::activeView() const
{
    const WindowRecord *active = record(qobject_cast<const TanselWindow *>(QApplication::activeWindow()));
    return active ? active->view : NoView;
}

BrowserView *TanselGUI::activeBrowserView() const
{
    const WindowRecord *active = record(qobject_cast<const TanselWindow *>(QApplication::activeWindow()));
    if (!active || active->view < LayoutView || active->view > TimelineView)
        return nullptr;
    return active->browser;
}

int TanselGUI::preferencesPageForView(int view)
{
    switch (view) {
    case LayoutView:
        return 2;
    case PatchView:
        return 3;
    case MappingView:
        return 4;
    case TimelineView:
        return 5;
    case SimulateView:
        return 6;
    case NetworkView:
        return 7;
    default:
        return 0;
    }
}

int TanselGUI::preferencesPageForActiveWindow() const
{
    return preferencesPageForView(activeView());
}

void TanselGUI::setProjectFolderText(const QString &path)
{
    if (QLabel *label = static_cast<ProjectViewWidget *>(m_views[ProjectView].get())->folderLabel())
        label->setText(path);
}

void TanselGUI::initialiseView(int view, ProgressHandler *progress)
{
    // Only the project view reports progress while it loads.
    visitView(this->view(view), view,
              [&](auto *widget) { widget->initialise(view == ProjectView ? progress : nullptr); });
}

void TanselGUI::cleanView(int view, ProgressHandler *progress)
{
    // Only the project and network views report progress while they clean.
    const bool reports = view == ProjectView || view == NetworkView;
    visitView(this->view(view), view, [&](auto *widget) { widget->clean(reports ? progress : nullptr); });
}

void TanselGUI::initialiseViews(ProgressHandler *progress)
{
    for (int view = 0; view < kViewCount; ++view) {
        if (view != InterfaceView)
            initialiseView(view, progress);
    }
    m_audioViewer->refresh();
    if (m_outputViewer)
        m_outputViewer->refresh();
    m_timecodeViewer->refresh();
    if (m_controllerLog)
        m_controllerLog->refresh();
    m_outputLiveMask->refresh();
    if (m_rdmDiscovery)
        m_rdmDiscovery->refresh();
    updateViewAvailability();
    updateToolWindowActions();
}

void TanselGUI::cleanViews(ProgressHandler *progress)
{
    for (int view = 0; view < kViewCount; ++view)
        cleanView(view, progress);
    m_playbackGroupsPopover->clearSelection();
    m_audioViewer->clear();
    if (m_outputViewer)
        m_outputViewer->clear();
    m_timecodeViewer->clear();
    if (m_controllerLog)
        m_controllerLog->clear();
    if (m_rdmDiscovery) {
        m_rdmDiscovery->clear();
        m_rdmDiscovery->hide();
    }
    m_audioViewerAction->setVisible(false);
    m_timecodeViewerAction->setVisible(false);
}

// ---------------------------------------------------------------- project

void TanselGUI::fillDefaultTriggerColumnWidths(std::vector<qint32> &widths)
{
    constexpr qint32 kTriggerKindCount = 43;
    constexpr double kNameMargin = 4;
    constexpr double kOtherColumnWidth = 200;
    constexpr size_t kColumnCount = 6;

    const QFontMetrics metrics(QApplication::font("QTreeView"));
    int widestName = 0;
    for (qint32 kind = 0; kind < kTriggerKindCount; ++kind)
        widestName = std::max(widestName, metrics.horizontalAdvance(triggerKindName(kind)));
    // An item view leaves this margin on each side of an item's text.
    const int itemMargin = QApplication::style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1;

    widths.resize(kColumnCount, 0);
    widths[1] = widestName + qRound(dpiScaled(kNameMargin)) + 2 * itemMargin;
    for (size_t column = 2; column < kColumnCount; ++column)
        widths[column] = qRound(dpiScaled(kOtherColumnWidth));
}

void TanselGUI::setCurrentDatabase(Archive::DatabaseId databaseId)
{
    if (m_closingPrimary)
        return;
    const bool wasOpen = m_projectOpen;
    m_projectOpen = databaseId != -1;
    m_importObjectAction->setEnabled(m_projectOpen);
    m_exportObjectAction->setEnabled(m_projectOpen);

    if (m_windows.empty())
        return;
    WindowRecord *primary = record(m_primaryWindow);
    if (m_projectOpen && !wasOpen) {
        if (primary) {
            primary->tabBar->setViewsSelectable(kAllViewsMask, true);
            applyFeatureMask(primary->tabBar);
            primary->tabBar->setCurrentView(LayoutView);
            primary->tabBar->setPopOutEnabled(true);
        }
    } else if (m_projectOpen) {
        showView(LayoutView);
        for (const auto &window : m_windows)
            changeFeatureReference(window->view, true);
    } else {
        m_closingWindows = true;
        for (TanselWindow *window : windows()) {
            if (window != m_primaryWindow)
                window->close();
        }
        if ((primary = record(m_primaryWindow))) {
            primary->tabBar->setCurrentView(ProjectView);
            primary->tabBar->setViewsSelectable(kProjectOnlyViewsMask, false);
            primary->tabBar->setAvailableViews(kNoProjectViewsMask);
            primary->tabBar->setPopOutEnabled(false);
        }
        m_closingWindows = false;
    }
    updateWindowTitles();
}

// ---------------------------------------------------------------- titles

QString TanselGUI::baseWindowTitle() const
{
    const QString name = QLatin1String(kShortProductName);
    const ZephonApp *app = ZephonApp::instance();
    const QString path = app ? app->projectPath() : QString();
    if (!path.isEmpty())
        return QFileInfo(path).fileName() + QStringLiteral("[*] - ") + name;
    if (m_projectOpen)
        return tr("Unsaved") + QStringLiteral("[*] - ") + name;
    return name;
}

void TanselGUI::setWindowTitle(WindowRecord &record, const QString &baseTitle)
{
    QString title = baseTitle;
    if (isView(record.view))
        title = viewNames().at(record.view) + QStringLiteral(" - ") + title;
    if (record.window == m_primaryWindow)
        title += QLatin1Char(' ') + tr("[Primary Window]");
    record.window->setWindowTitle(title);
}

void TanselGUI::updateWindowTitles()
{
    const QString base = baseWindowTitle();
    for (const auto &record : m_windows)
        setWindowTitle(*record, base);
}

void TanselGUI::setWindowsModified(bool modified)
{
    for (const auto &record : m_windows)
        record->window->setWindowModified(modified);
}

// ---------------------------------------------------------------- windows

QString TanselGUI::takeWindowKey()
{
    if (!m_freeWindowKeys.isEmpty())
        return m_freeWindowKeys.takeFirst();
    return QString::number(s_nextWindowKey++);
}

TanselWindow *TanselGUI::createWindow(int view, QWidget *placement)
{
    auto record = std::make_unique<WindowRecord>();
    auto *window = new TanselWindow(m_primaryWindow);
    record->window = window;
    window->setAttribute(Qt::WA_AlwaysShowToolTips);
    window->installEventFilter(this);
    if (const ZephonApp *app = ZephonApp::instance(); app && app->project())
        window->setWindowModified(app->project()->isModified());
    window->setObjectName(QStringLiteral("topLevelWidget"));

    record->tabBar = createViewTabBar(view);

    auto *toolbar = new MainToolbar;
    toolbar->setObjectName(QStringLiteral("duzirireToolBar"));
    toolbar->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    if (const TanselApp *app = TanselApp::instance()) {
        // The status actions: the "Saved" note and the rebuild indicator.
        if (app->saveNotificationAction())
            toolbar->addAction(app->saveNotificationAction());
        if (app->rebuildProgressAction())
            toolbar->addAction(app->rebuildProgressAction());
    }
    if (m_cloudLoginAction)
        toolbar->addAction(m_cloudLoginAction);
    if (m_engine && m_engine->issueTracker && m_engine->issueTracker->showIssuesAction())
        toolbar->addAction(m_engine->issueTracker->showIssuesAction());
    if (ZephonApp *app = ZephonApp::instance())
        toolbar->addAction(app->helpAction());
    toolbar->addSeparator();
    toolbar->addAction(UndoController::instance()->undoAction());
    toolbar->addAction(UndoController::instance()->redoAction());
    auto *menuButton = new ToolButtonWithoutMenuArrow;
    menuButton->setObjectName(QStringLiteral("mainMenuButton"));
    menuButton->setMenu(m_mainMenu.get());
    menuButton->setPopupMode(QToolButton::InstantPopup);
    menuButton->setIcon(QIcon(QStringLiteral("qlby:/icons/menu.svg")));
    menuButton->setText(tr("Menu"));
    menuButton->setToolTip(tr("Menu"));
    toolbar->addWidget(menuButton);

    record->browser = new BrowserView(m_engine);
    record->buttonBar = new BrowserButtonBar(m_engine);

    auto *headerColumnWidget = new QWidget;
    headerColumnWidget->setFixedHeight(static_cast<TimelineViewWidget *>(m_views[TimelineView].get())->headerHeight());
    record->headerColumn = new QVBoxLayout(headerColumnWidget);
    record->headerColumn->setContentsMargins(0, 0, 0, verticalLayoutSpacing(window));
    record->headerColumn->addStretch(1);
    record->headerColumn->addWidget(record->buttonBar);

    record->browserPane = new QWidget;
    record->browserPane->setObjectName(QStringLiteral("browserPane"));
    record->browserPaneLayout = new QVBoxLayout(record->browserPane);
    record->browserPaneLayout->setContentsMargins(0, 0, 0, 0);
    record->browserPaneLayout->setSpacing(0);
    record->browserPaneLayout->addWidget(headerColumnWidget);
    record->browserPaneLayout->addWidget(record->browser, 1);

    auto *viewAreaWidget = new QWidget;
    viewAreaWidget->setObjectName(QStringLiteral("viewArea"));
    record->viewArea = new QGridLayout(viewAreaWidget);
    record->viewArea->setContentsMargins(0, 0, 0, 0);

    auto *splitter = new QSplitter(Qt::Horizontal);
    splitter->setChildrenCollapsible(false);
    splitter->setOpaqueResize(true);
    splitter->addWidget(record->browserPane);
    splitter->addWidget(viewAreaWidget);
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);

    record->topRow = new QHBoxLayout;
    record->topRow->setSpacing(0);
    record->topRow->addWidget(toolbar, 0, Qt::AlignRight);

    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(verticalLayoutSpacing(window));
    column->addLayout(record->topRow);
    column->addWidget(splitter, 1);

    auto *windowLayout = new QHBoxLayout(window);
    windowLayout->setContentsMargins(0, 0, 0, 0);
    windowLayout->addWidget(record->tabBar);
    windowLayout->addLayout(column, 1);

    record->key = takeWindowKey();
    QRect defaultRect;
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QSize available = screen->availableSize();
        const int width = qMin(kDefaultWindowWidth, available.width());
        const int height = qMin(kDefaultWindowHeight, available.height());
        defaultRect = QRect((available.width() - width) / 2, (available.height() - height) / 2, width, height);
    }
    VersionedSettings::instance().restoreGeometry(window, record->key, defaultRect, placement);

    m_windows.push_back(std::move(record));
    setWindowView(view, window);

    int minimumWidth = qRound(dpiScaled(kMinimumWindowWidth));
    for (const auto &each : m_views)
        minimumWidth = qMax(minimumWidth, each->minimumSizeHint().width());
    window->setMinimumWidth(minimumWidth);
    return window;
}

TanselViewTabBar *TanselGUI::createViewTabBar(int view)
{
    auto *tabBar = new TanselViewTabBar;
    for (const auto &record : m_windows) {
        if (isView(record->view))
            tabBar->setViewSelectable(record->view, false);
    }
    if (m_projectOpen) {
        tabBar->setPopOutEnabled(true);
        applyFeatureMask(tabBar);
    } else {
        tabBar->setPopOutEnabled(false);
        tabBar->setViewsSelectable(kProjectOnlyViewsMask, false);
        tabBar->setAvailableViews(kNoProjectViewsMask);
    }
    tabBar->setCurrentView(view);

    connect(tabBar, &TanselViewTabBar::activated, this, [this, tabBar](int shown) {
        if (const WindowRecord *owner = recordOfTabBar(tabBar))
            setWindowView(shown, owner->window);
    });
    connect(tabBar, &TanselViewTabBar::activateRequested, this, [this](int shown) {
        if (const WindowRecord *owner = recordShowing(shown)) {
            owner->window->showNormal();
            owner->window->raise();
            owner->window->activateWindow();
        }
    });
    connect(tabBar, &TanselViewTabBar::popOutRequested, this, [this, tabBar](int shown) {
        if (recordShowing(shown))
            return;
        createWindow(shown, tabBar)->show();
    });
    return tabBar;
}

void TanselGUI::setWindowView(int view, TanselWindow *window)
{
    if (!isView(view) || recordShowing(view))
        return;
    WindowRecord *target = record(window);
    if (!target)
        return;
    detachView(*target);
    target->view = view;
    target->viewWidget = m_views[view].get();
    attachView(view, *target);
}

void TanselGUI::setViewShownElsewhere(int view, bool selectable, const TanselWindow *except)
{
    for (const auto &record : m_windows) {
        if (record->window != except)
            record->tabBar->setViewSelectable(view, selectable);
    }
}

void TanselGUI::detachView(WindowRecord &record)
{
    const int shown = record.view;
    if (!isView(shown))
        return;
    setViewShownElsewhere(shown, true, nullptr);

    if (record.viewWidget) {
        record.viewArea->removeWidget(record.viewWidget);
        record.viewWidget->setParent(nullptr);
        record.viewWidget->hide();
    }
    if (QWidget *toolbar = m_viewToolbars[shown]) {
        record.topRow->removeWidget(toolbar);
        toolbar->setParent(nullptr);
        toolbar->hide();
    }
    if (QWidget *header = m_browserHeaders[shown]) {
        record.headerColumn->removeWidget(header);
        header->setParent(nullptr);
        header->hide();
    }
    if (record.browser->mode() == 7)
        m_scrollTracker->untrack(record.browser->verticalScrollBar());
    if (!m_closingPrimary && !m_closingWindows)
        changeFeatureReference(shown, false);

    record.view = NoView;
    record.viewWidget = nullptr;
}

void TanselGUI::setBrowserMode(WindowRecord &record, int mode)
{
    if (mode >= 0 && mode < kBrowserProxyCount) {
        record.browser->setMode(mode, m_browserProxies[mode]);
        record.buttonBar->setMode(mode);
    } else {
        record.browser->setMode(kNoBrowserMode, nullptr);
        record.buttonBar->setMode(kNoBrowserMode);
    }
}

void TanselGUI::attachView(int view, WindowRecord &record)
{
    if (QWidget *toolbar = m_viewToolbars[view]) {
        record.topRow->insertWidget(0, toolbar);
        toolbar->show();
    }
    record.viewArea->addWidget(record.viewWidget, 0, 0);
    record.viewWidget->show();
    if (QWidget *header = m_browserHeaders[view]) {
        record.headerColumn->insertWidget(0, header);
        header->show();
    }

    switch (view) {
    case LayoutView:
        setBrowserMode(record, 0);
        break;
    case MappingView: {
        const int mode = static_cast<MappingViewWidget *>(m_views[MappingView].get())->mode();
        if (mode == 1 || mode == 2)
            setBrowserMode(record, mode);
        break;
    }
    case PatchView:
        setBrowserMode(record, 3);
        break;
    case DaliView: {
        const int mode = static_cast<DaliViewWidget *>(m_views[DaliView].get())->mode();
        if (mode == 0)
            setBrowserMode(record, 5);
        else if (mode == 1)
            setBrowserMode(record, 4);
        break;
    }
    case SceneView:
        setBrowserMode(record, 6);
        break;
    case TimelineView:
        setBrowserMode(record, 7);
        m_scrollTracker->track(record.browser->verticalScrollBar());
        break;
    default:
        setBrowserMode(record, kNoBrowserMode);
        break;
    }

    const bool hasBrowser = view >= LayoutView && view <= TimelineView;
    record.browserPane->setVisible(hasBrowser);
    const int bottomMargin = view == TimelineView
        ? record.window->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, record.window)
        : 0;
    record.browserPaneLayout->setContentsMargins(0, 0, 0, bottomMargin);

    setViewShownElsewhere(view, false, record.window);
    changeFeatureReference(view, true);
    setWindowTitle(record, baseWindowTitle());
}

void TanselGUI::changeFeatureReference(int view, bool add)
{
    const qint32 feature = countedFeature(view);
    if (feature < 0)
        return;
    if (add)
        UsageTracker::addGuiFeatureReference(feature);
    else
        UsageTracker::removeGuiFeatureReference(feature);
}

void TanselGUI::onMappingModeChanged(int mode)
{
    WindowRecord *shown = recordShowing(MappingView);
    if (shown && (mode == 1 || mode == 2))
        setBrowserMode(*shown, mode);
}

void TanselGUI::onDaliModeChanged(int mode)
{
    WindowRecord *shown = recordShowing(DaliView);
    if (!shown)
        return;
    if (mode == 0)
        setBrowserMode(*shown, 5);
    else if (mode == 1)
        setBrowserMode(*shown, 4);
}

// ---------------------------------------------------------------- features

void TanselGUI::applyFeatureMask(TanselViewTabBar *tabBar) const
{
    quint32 mask = kAllButDaliMask;
    for (int view : {DaliView, SceneView, InterfaceView}) {
        const quint32 bit = 1u << view;
        mask = isViewUnavailable(view) ? (mask & ~bit) : (mask | bit);
    }
    tabBar->setAvailableViews(mask);
}

bool TanselGUI::isViewUnavailable(int view) const
{
    switch (view) {
    case DaliView:
        return !isFeatureEnabled(kFeatureDali);
    case SceneView:
        return !isFeatureEnabled(kFeatureScene)
            && (isFeatureDisabled(kFeatureScene) || !isFeatureEnabled(kFeatureLayouts));
    case InterfaceView:
        return !isFeatureEnabled(kFeatureTouchDevices);
    default:
        return false;
    }
}

void TanselGUI::updateViewAvailability()
{
    for (TanselWindow *window : windows()) {
        WindowRecord *current = record(window);
        if (!current)
            continue; // closed by an earlier step of the walk
        if (isViewUnavailable(current->view)) {
            if (m_windows.size() > 1) {
                const bool wasPrimary = window == m_primaryWindow;
                window->close();
                if (!record(window)) {
                    if (wasPrimary)
                        return;
                    continue;
                }
            } else {
                current->tabBar->setCurrentView(ProjectView);
            }
        }
        for (int view : {DaliView, SceneView, InterfaceView})
            current->tabBar->setViewAvailable(view, !isViewUnavailable(view));
    }
}

void TanselGUI::updateToolWindowActions()
{
    m_audioViewerAction->setVisible(isFeatureEnabled(kFeatureAudio));
    if (!m_audioViewerAction->isVisible())
        m_audioViewerAction->setChecked(false);
    m_timecodeViewerAction->setVisible(isFeatureEnabled(kFeatureTimecode));
    if (!m_timecodeViewerAction->isVisible())
        m_timecodeViewerAction->setChecked(false);
}

void TanselGUI::featureStateChanged(const GuiFeatureSet &)
{
    updateToolWindowActions();
    // Windows are never closed from inside the manager's notification.
    QTimer::singleShot(0, this, &TanselGUI::updateViewAvailability);
}

// ---------------------------------------------------------------- closing

bool TanselGUI::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Close) {
        if (auto *window = qobject_cast<TanselWindow *>(watched); window && record(window))
            return handleWindowClose(window, static_cast<QCloseEvent *>(event));
    }
    return QObject::eventFilter(watched, event);
}

bool TanselGUI::askExitQuestion()
{
    QMessageBox box(m_primaryWindow);
    box.setWindowTitle(tr("Exit Lanterix"));
    box.setText(tr("Closing the primary window will exit the application."));
    box.setInformativeText(tr("Do you want to continue?"));
    QPushButton *exitButton = box.addButton(tr("Exit"), QMessageBox::AcceptRole);
    box.addButton(QMessageBox::Cancel);
    QAbstractButton *clicked = nullptr;
    if (s_questionHook) {
        clicked = s_questionHook(box);
    } else {
        box.exec();
        clicked = box.clickedButton();
    }
    return clicked == exitButton;
}

bool TanselGUI::handleWindowClose(TanselWindow *window, QCloseEvent *event)
{
    WindowRecord *closing = record(window);
    if (!closing)
        return false;
    if (window == m_primaryWindow) {
        // After the event loop has ended the program is going whatever the
        // answer, so the exit question is not asked then.
        if (m_windows.size() > 1 && !m_destroying && !askExitQuestion()) {
            event->ignore();
            return true;
        }
        m_closingPrimary = true;
        ZephonApp *app = ZephonApp::instance();
        if (app && !app->closeProject()) {
            event->ignore();
            m_closingPrimary = false;
            return true;
        }
        for (QAction *action : {m_audioViewerAction, m_timecodeViewerAction, m_outputViewerAction,
                                m_controllerLogViewerAction})
            action->setChecked(false);
        closeOtherWindows(window);
        m_primaryWindow = nullptr;
        closing = record(window);
    }

    detachView(*closing);
    VersionedSettings::instance().saveGeometry(window, closing->key);
    m_freeWindowKeys.append(closing->key);
    removeWindow(*closing, false);
    m_closingPrimary = false;
    // Handled: the toolkit hides the window (the last one ends the event
    // loop) and the controller deletes it.
    return true;
}

void TanselGUI::closeOtherWindows(TanselWindow *primary)
{
    for (TanselWindow *window : windows()) {
        if (window == primary)
            continue;
        WindowRecord *other = record(window);
        detachView(*other);
        VersionedSettings::instance().saveGeometry(window, other->key);
        removeWindow(*other, true);
    }
}

void TanselGUI::removeWindow(WindowRecord &record, bool deleteNow)
{
    TanselWindow *window = record.window;
    window->removeEventFilter(this);
    m_windows.erase(std::find_if(m_windows.begin(), m_windows.end(),
                                 [window](const auto &each) { return each->window == window; }));
    if (deleteNow)
        delete window;
    else
        window->deleteLater();
}

// ---------------------------------------------------------------- progress

void TanselGUI::progressFanOut(quint64 value, quint64 maximum, void *)
{
    if (!s_instance)
        return;
    for (const auto &record : s_instance->m_windows)
        record->window->progressOverlay()->setProgress(value, maximum);
}

void TanselGUI::textFanOut(const QString &title, const QString &message, void *)
{
    if (!s_instance)
        return;
    for (const auto &record : s_instance->m_windows)
        record->window->progressOverlay()->setText(title, message);
}
