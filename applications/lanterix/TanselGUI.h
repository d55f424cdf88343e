#pragma once

// The process-wide controller of the design program's user interface. It is
// not a widget: it owns the eleven views, the main menu and the interface's
// own actions, the browser model proxies, the scroll tracker that keeps the
// project browser and the timeline in step, and the set of top-level windows
// (TanselWindow) in which the views are shown. Each view is shown in at
// most one window at a time; the primary window exists from launch to exit,
// further windows are made when a view is pulled out of a tab bar.
//
// Views are numbered 0 Project, 1 Layout, 2 Mapping, 3 Patch, 4 DALI,
// 5 Scene, 6 Timeline, 7 Interface, 8 Trigger, 9 Simulate, 10 Network;
// 11 means none. Sets of views are 11-bit masks, bit n for view n.
//
// Window geometry is kept in the settings store under each window's key
// ("1" for the primary window; a closed window's key is reused first in,
// first out); which views were pulled out is not kept.
//
// Thread: GUI only. Ownership: one instance, made by createInstance and
// deleted by destroyInstance; it owns the views (whichever window shows
// them), the windows, the two popovers' contents, the audio and time-code
// viewers and the actions (Qt children); the output viewer, the controller
// log and the RDM discovery window are children of the primary window. The engine and the GUI
// features manager are not owned and must outlive the instance.

#include "applications/lanterix/GuiFeatureListener.h"
#include "applications/lanterix/LanterixGlobal.h"
#include "zephon_core/archive/ArchiveIds.h"
#include "zephon_core/util/ProgressHandler.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QStringList>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class ArchiveObjectEvent;
class AudioFeedbackWidget;
class BrowserButtonBar;
class BrowserModelProxy;
class BrowserScrollTracker;
class BrowserView;
class ControllerLogWidget;
class OutputLiveMaskWidget;
class OutputViewerWidget;
class PlaybackGroupManagementWidget;
class PopoverWidgetAction;
class QAbstractButton;
class QAction;
class QCloseEvent;
class QEvent;
class QGridLayout;
class QHBoxLayout;
class QMenu;
class QMessageBox;
class QToolButton;
class QVBoxLayout;
class RdmDiscoveryWidget;
class SmoothResizingContainer;
class TanselAppEngine;
class TanselViewTabBar;
class TimecodeViewerWidget;
class TanselWindow;
class FontEditorWidget;
class IdChangeSet;

namespace Archive {
class ArrayChangeSignal;
class ObjectChangeSignal;
} // namespace Archive

class LANTERIX_EXPORT TanselGUI : public QObject, public GuiFeatureListener
{
    Q_OBJECT

public:
    enum View : int {
        ProjectView = 0,
        LayoutView = 1,
        MappingView = 2,
        PatchView = 3,
        DaliView = 4,
        SceneView = 5,
        TimelineView = 6,
        InterfaceView = 7,
        TriggerView = 8,
        SimulateView = 9,
        NetworkView = 10,
        NoView = 11,
    };
    static constexpr int kViewCount = 11;
    static constexpr int kBrowserProxyCount = 8;
    // Browser mode of views without a browser.
    static constexpr int kNoBrowserMode = 8;
    static constexpr quint32 kAllViewsMask = 2047;
    static constexpr quint32 kNoProjectViewsMask = 1025; // Project and Network
    static constexpr quint32 kProjectOnlyViewsMask = 1022; // views 1 to 9
    static constexpr quint32 kAllButDaliMask = 2031;

    // The GUI features the controller listens to.
    static constexpr qint32 kFeatureDali = 5;
    static constexpr qint32 kFeatureScene = 6;
    static constexpr qint32 kFeatureTouchDevices = 8;
    static constexpr qint32 kFeatureTimecode = 12;
    static constexpr qint32 kFeatureAudio = 13;
    static constexpr qint32 kFeatureLayouts = 33;

    // Receives the question asked before the primary window closes while
    // other windows are open, and returns the button to act on (null reads
    // as Cancel). An empty hook shows the real box. Returns the hook it
    // replaces. For tests and scripted runs.
    using QuestionHook = std::function<QAbstractButton *(QMessageBox &box)>;
    static QuestionHook setQuestionHook(QuestionHook hook);

    // The controller; null before createInstance and after destroyInstance.
    static TanselGUI *instance();
    // Builds the controller, its views and the primary window (showing the
    // Project view) and shows it; nothing when an instance exists. `engine`
    // may be null while the engine is not filled; `features` is the engine's
    // GUI features manager (null: the controller keeps an empty one of its
    // own, so every optional feature reads as off). `progress` gets a range
    // of two steps for the views.
    static void createInstance(TanselAppEngine *engine, GuiFeaturesManager *features, ProgressHandler &progress);
    // After the style and palette changed: the popover frame painter is made
    // and installed, or reloads its theme images when it exists, and the
    // "Output Live Control..." icon is set anew. Nothing without an instance.
    static void refreshStyle();
    // Stores the windows' geometry (closing the primary window through the
    // close handling) and deletes the controller. Called once the event loop
    // has ended.
    static void destroyInstance();

    ~TanselGUI() override;

    TanselWindow *primaryWindow() const { return m_primaryWindow; }
    // The application's active window, else the primary window.
    QWidget *activeOrPrimaryWindow() const;
    // Reports reach the progress overlay of every window.
    ProgressHandler &progressHandler() { return m_progress; }
    BrowserScrollTracker *browserScrollTracker() const { return m_scrollTracker; }
    // Null for a mode outside 0 to 7.
    BrowserModelProxy *browserModelProxy(int mode) const;
    // Resizes `widget` to its size cut to the primary window's screen and
    // centres it there.
    void centreOnPrimaryWindow(QWidget *widget) const;
    // The first tool button among the widgets that show `action`; null when none.
    static QToolButton *toolButtonForAction(QAction *action);

    // Raises the window that shows `view`; otherwise makes it current in the
    // active window when that is one of the controller's; otherwise nothing.
    void showView(int view);
    // The view of the active window; NoView when the active window is not
    // one of the controller's.
    int activeView() const;
    // The browser of the active window while it shows Layout to Timeline.
    BrowserView *activeBrowserView() const;
    void updateWindowTitles();
    void setWindowsModified(bool modified);
    void setProjectFolderText(const QString &path);

    // Project life.
    void initialiseViews(ProgressHandler *progress);
    void cleanViews(ProgressHandler *progress);
    // -1: no database is current.
    void setCurrentDatabase(Archive::DatabaseId databaseId);
    bool isProjectOpen() const { return m_projectOpen; }
    // The trigger view's default column widths, in pixels: makes `widths`
    // six entries long (new entries 0) and sets entry 1 to the widest
    // trigger-kind name in the tree's font plus 4 DPI-scaled pixels and the
    // tree's item margin on both sides, entries 2 to 5 to 200 DPI-scaled
    // pixels; entry 0 keeps its value. Needs no instance (new projects and
    // load migrations use it before any view exists); GUI thread.
    static void fillDefaultTriggerColumnWidths(std::vector<qint32> &widths);

    // The page of the preferences dialog that belongs to the active window:
    // Layout 2, Patch 3, Mapping 4, Timeline 5, Simulate 6, Network 7, else 0.
    int preferencesPageForActiveWindow() const;
    [[nodiscard]] static int preferencesPageForView(int view);

    // ---- windows ----
    // Builds a window, registers it and shows `view` in it unless another
    // window shows it; the caller shows the window. `placement` decides the
    // screen of a window without stored geometry.
    TanselWindow *createWindow(int view, QWidget *placement = nullptr);
    void setWindowView(int view, TanselWindow *window);
    // Closes every window but `primary` at once, storing their geometry.
    void closeOtherWindows(TanselWindow *primary);
    // Closes or switches windows whose view became unavailable and updates
    // the available views of every tab bar.
    void updateViewAvailability();
    // The title part common to all windows.
    QString baseWindowTitle() const;

    // ---- inspection ----
    QWidget *view(int view) const;
    QMenu *mainMenu() const { return m_mainMenu.get(); }
    std::vector<TanselWindow *> windows() const;
    // NoView for a window that is not the controller's.
    int windowView(const TanselWindow *window) const;
    QString windowKey(const TanselWindow *window) const;
    TanselViewTabBar *tabBar(const TanselWindow *window) const;
    BrowserView *browser(const TanselWindow *window) const;
    BrowserButtonBar *buttonBar(const TanselWindow *window) const;
    TanselWindow *windowShowing(int view) const;
    const QStringList &freeWindowKeys() const { return m_freeWindowKeys; }

    QAction *audioViewerAction() const { return m_audioViewerAction; }
    QAction *timecodeViewerAction() const { return m_timecodeViewerAction; }
    QAction *outputViewerAction() const { return m_outputViewerAction; }
    QAction *controllerLogViewerAction() const { return m_controllerLogViewerAction; }
    QAction *importObjectAction() const { return m_importObjectAction; }
    QAction *exportObjectAction() const { return m_exportObjectAction; }
    QAction *updateSoftwareAction() const { return m_updateSoftwareAction; }
    // Null when the engine has no cloud connection.
    QAction *cloudLoginAction() const { return m_cloudLoginAction; }
    // Open their popovers under the tool button that triggered them.
    PopoverWidgetAction *outputLiveControlAction() const { return m_outputLiveControlAction; }
    PopoverWidgetAction *managePlaybackGroupsAction() const { return m_managePlaybackGroupsAction; }

    // The popovers' contents and the tool windows. The output viewer, the
    // controller log and the RDM discovery window are children of the
    // primary window: null once it is gone.
    PlaybackGroupManagementWidget *playbackGroupsPopover() const { return m_playbackGroupsPopover.get(); }
    OutputLiveMaskWidget *outputLiveMask() const { return m_outputLiveMask; }
    SmoothResizingContainer *outputLivePopover() const { return m_outputLivePopover.get(); }
    AudioFeedbackWidget *audioViewer() const { return m_audioViewer.get(); }
    ControllerLogWidget *controllerLog() const;
    OutputViewerWidget *outputViewer() const;
    RdmDiscoveryWidget *rdmDiscovery() const;
    TimecodeViewerWidget *timecodeViewer() const { return m_timecodeViewer.get(); }

    // ---- notifications (TanselGUINotifications.cpp) ----
    // The single entry through which the rest of the program tells the user
    // interface what happened. Each notification reaches its views, tool
    // windows and popovers in a fixed order; views that are not shown in any
    // window are told as well, and only the notifications listed as such
    // bring a view to the front. GUI thread only.

    // Hears, for every receiver just before it is told, the receiver's name
    // ("timeline view", "patch view (refresh)", "project browser 2", ...) and
    // the operation. Empty: nothing is reported.
    using NotificationObserver = std::function<void(const QString &receiver, const char *operation)>;
    void setNotificationObserver(NotificationObserver observer) { m_notificationObserver = std::move(observer); }
    // Reads the flags word of universe `objectNumber` of the current project
    // (bit 0x40: show the patch when the universe is created). Returns the
    // reader it replaces; an empty reader reads 0.
    using UniverseFlagsReader = std::function<quint32(Archive::ObjectId objectNumber)>;
    static UniverseFlagsReader setUniverseFlagsReader(UniverseFlagsReader reader);
    // One change subscription's operation and receivers (defined with the
    // notifications).
    struct ChangeRoute;

    // Events of the application's event handling.
    void objectCreated(const ArchiveObjectEvent &event);
    // Font requests open a modal dialog and return when it is closed.
    void objectEditRequested(const ArchiveObjectEvent &event);
    void patchCreated(const QEvent &event);
    // Signal relays.
    void issuesChanged(const QStringList &gained, const QStringList &changed, const QStringList &cleared);
    void selectedPixtureContainerChanged(qint32 id);
    void selectionChanged(const IdChangeSet &deselected, const IdChangeSet &selected);
    // After the framework finished an edit.
    void archiveEditFinished();
    // Change operations of the change fan-out, routed by the subscription's
    // array (and object number for section objects); a change of anything
    // the controller does not watch is ignored. `changeRefreshed` serves the
    // subscriptions that carry no record (object number -1 for an array).
    void arrayChanged(const Archive::ArrayChangeSignal &change);
    void objectChanged(const Archive::ObjectChangeSignal &change);
    void changeRefreshed(qint32 arrayId, qint32 objectNumber);
    // The open "Font Editor" dialog's editor; null while none is open.
    FontEditorWidget *fontEditor() const { return m_fontEditor; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void featureStateChanged(const GuiFeatureSet &changed) override;

private:
    struct WindowRecord
    {
        QString key;
        TanselWindow *window = nullptr;
        TanselViewTabBar *tabBar = nullptr;
        QWidget *browserPane = nullptr;
        BrowserView *browser = nullptr;
        BrowserButtonBar *buttonBar = nullptr;
        QVBoxLayout *headerColumn = nullptr;
        QVBoxLayout *browserPaneLayout = nullptr;
        qint32 view = NoView;
        QHBoxLayout *topRow = nullptr;
        QGridLayout *viewArea = nullptr;
        QWidget *viewWidget = nullptr;
    };

    TanselGUI(TanselAppEngine *engine, GuiFeaturesManager &features, ProgressHandler &progress);

    void createActions();
    void createPopovers();
    void createViews(ProgressHandler &progress);
    void createToolWindows();
    void makeConnections();
    void buildMainMenu();

    WindowRecord *record(const TanselWindow *window) const;
    WindowRecord *recordShowing(int view) const;
    WindowRecord *recordOfTabBar(const QObject *tabBar) const;
    QString takeWindowKey();
    TanselViewTabBar *createViewTabBar(int view);
    void detachView(WindowRecord &record);
    void attachView(int view, WindowRecord &record);
    void setBrowserMode(WindowRecord &record, int mode);
    void setViewShownElsewhere(int view, bool selectable, const TanselWindow *except);
    void applyFeatureMask(TanselViewTabBar *tabBar) const;
    bool isViewUnavailable(int view) const;
    void setWindowTitle(WindowRecord &record, const QString &baseTitle);
    // True when the close went ahead (the window is gone or going).
    bool handleWindowClose(TanselWindow *window, QCloseEvent *event);
    bool askExitQuestion();
    void removeWindow(WindowRecord &record, bool deleteNow);
    void updateToolWindowActions();
    void changeFeatureReference(int view, bool add);
    void onMappingModeChanged(int mode);
    void onDaliModeChanged(int mode);
    void initialiseView(int view, ProgressHandler *progress);
    void cleanView(int view, ProgressHandler *progress);

    static void progressFanOut(quint64 value, quint64 maximum, void *userData);
    static void textFanOut(const QString &title, const QString &message, void *userData);

    TanselAppEngine *m_engine;
    ProgressHandler m_progress;
    std::unique_ptr<PlaybackGroupManagementWidget> m_playbackGroupsPopover;
    // Held by m_outputLivePopover.
    OutputLiveMaskWidget *m_outputLiveMask = nullptr;
    std::unique_ptr<SmoothResizingContainer> m_outputLivePopover;
    std::array<std::unique_ptr<QWidget>, kViewCount> m_views;
    std::array<QWidget *, kViewCount> m_browserHeaders{};
    std::array<std::unique_ptr<QWidget>, kViewCount> m_ownBrowserHeaders;
    std::array<QWidget *, kViewCount> m_viewToolbars{};
    std::array<BrowserModelProxy *, kBrowserProxyCount> m_browserProxies{};
    BrowserScrollTracker *m_scrollTracker = nullptr;
    std::unique_ptr<QMenu> m_mainMenu;
    std::unique_ptr<AudioFeedbackWidget> m_audioViewer;
    QPointer<ControllerLogWidget> m_controllerLog;
    QPointer<OutputViewerWidget> m_outputViewer;
    QPointer<RdmDiscoveryWidget> m_rdmDiscovery;
    std::unique_ptr<TimecodeViewerWidget> m_timecodeViewer;
    std::vector<std::unique_ptr<WindowRecord>> m_windows;
    QStringList m_freeWindowKeys;
    TanselWindow *m_primaryWindow = nullptr;
    bool m_projectOpen = false;
    bool m_closingWindows = false;
    bool m_closingPrimary = false;
    // Set by destroyInstance: the program is ending, nothing is asked.
    bool m_destroying = false;

    // Registers (or removes) the controller as the engine's "main window"
    // receiver of the change fan-out; nothing without an engine.
    void setEngineChangeHook(bool install);
    // `array` or `object` is the change that reached the controller; both
    // null for a subscription that carries no record.
    void routeChange(qint32 arrayId, qint32 objectNumber, const Archive::ArrayChangeSignal *array,
                     const Archive::ObjectChangeSignal *object);
    void deliver(const ChangeRoute &route, const Archive::ArrayChangeSignal *array,
                 const Archive::ObjectChangeSignal *object);
    void tellToolWindow(const char *name, const char *operation, bool refreshOnly,
                        const Archive::ArrayChangeSignal *array, const Archive::ObjectChangeSignal *object);
    void tell(const QString &receiver, const char *operation) const;
    void tellView(int view, const char *operation, bool refreshOnly = false) const;
    void tellBrowsers(const char *operation) const;
    void tellActiveBrowser(const char *operation) const;
    void editFont(Archive::ObjectId fontNumber);

    NotificationObserver m_notificationObserver;
    FontEditorWidget *m_fontEditor = nullptr;

    QAction *m_cloudLoginAction = nullptr;
    QAction *m_audioViewerAction = nullptr;
    QAction *m_timecodeViewerAction = nullptr;
    QAction *m_outputViewerAction = nullptr;
    QAction *m_controllerLogViewerAction = nullptr;
    QAction *m_importObjectAction = nullptr;
    QAction *m_exportObjectAction = nullptr;
    QAction *m_updateSoftwareAction = nullptr;
    PopoverWidgetAction *m_outputLiveControlAction = nullptr;
    PopoverWidgetAction *m_managePlaybackGroupsAction = nullptr;
};
