#pragma once

// The design program's application object: names the application for the
// settings store, reads the command line, installs the GPU kernel manager,
// prepares resources, fonts, style and splash screen, and posts the events
// that start the program once its event loop runs. One instance, made and
// destroyed by main on the GUI thread; it derives from the document frame,
// which runs the project life cycle through the hooks overridden here.
//
// Ownership: the splash screen deletes itself once hidden (held here as a
// QPointer); the log file, the change subscriptions and the actions are
// owned here.

#include "applications/lanterix/LanterixGlobal.h"
#include "applications/lanterix/project/ControllerProjectSave.h"
#include "applications/lanterix/util/EventSteering.h"
#include "applications/lanterix/util/TimeTick.h"
#include "zephon_core/app/SplashScreen.h"
#include "zephon_core/app/ZephonApp.h"

#include <QtCore/QDateTime>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QFont>

#include <cstdarg>
#include <functional>
#include <memory>
#include <vector>

struct ComputeDeviceInfo;
class ComputeDeviceModel;
class IdChangeSet;
class KernelManager;
class LiveVideoIn;
class LogFile;
class MessageHandler;
class NodeKey;
class Preferences;
class QAction;
class QMessageBox;
class QWidget;
class RebuildProgressAction;
class SaveNotificationAction;
class TanselAppEngine;
struct ProjectServiceTargets;
struct TanselProjectHeader;

class LANTERIX_EXPORT TanselApp : public ZephonApp
{
    Q_OBJECT

public:
    // The switches of the playback engine's test runs, from the command line.
    struct PlaybackTestOptions
    {
        bool dumpToFile = false;
        quint32 dumpLengthCs = 0;
        bool singleStep = false;
        bool noWaits = false;
    };

    // Reads the command line: a bad one, or a request for help, ends the
    // process with the parser's message before any window exists.
    TanselApp(int &argc, char **argv);
    // Takes down the kernel manager and the process-wide handlers; the frame
    // then closes the open project.
    ~TanselApp() override;

    // The application object; null before it is constructed.
    static TanselApp *instance();

    // The root of the developer theme resource file ("/theme/<base name>"),
    // empty when none was registered.
    const QString &developerThemePath() const { return m_developerThemePath; }
    // Null when no splash screen shows.
    SplashScreen *splashScreen() const { return m_splashScreen; }
    // The GPU plug-in was skipped because loading it crashed the previous run.
    bool gpuLoadFailed() const { return m_gpuLoadFailed; }
    const PlaybackTestOptions &playbackTestOptions() const { return m_playbackTest; }
    // The timer of the open project; 0 when none is open.
    int tickTimerId() const { return m_tickTimerId; }
    // The program's services; null before the application initialisation.
    TanselAppEngine *engine() const { return m_engine.get(); }
    // The application's "Reports" action; null before the application
    // initialisation.
    QAction *reportsAction() const { return m_reportsAction; }
    // "Send Feedback": opens the feedback dialog. The "Saved" note and the
    // rebuild indicator of the main tool bar. All null before the application
    // initialisation; owned by the application object.
    QAction *sendFeedbackAction() const { return m_sendFeedbackAction; }
    SaveNotificationAction *saveNotificationAction() const { return m_saveNotificationAction; }
    RebuildProgressAction *rebuildProgressAction() const { return m_rebuildProgressAction; }
    // Settings key of the address that receives feedback (a setting of the
    // installation; empty when none was supplied).
    static constexpr char kFeedbackRecipientSettingKey[] = "Feedback/Recipient";

    // Developer mode: registers the theme resource file at `path` under the
    // root "/theme" and makes its base name the developer theme. A file that
    // cannot be registered is reported on the debug output and changes nothing.
    void registerThemeResource(const QString &path);
    // Sets the search paths of the resource prefixes "qlby" and "zephon"
    // from the developer theme and the theme preference.
    void applySearchPaths();
    // Installs a new TanselStyle with its palette and the application font.
    void applyStyle();
    // Shows the splash screen; nothing when one exists already.
    void showSplashScreen();
    // Pre-release builds only: starts a new log file in the log folder.
    void openLogFile();

    // The command line's project path as the file-opened event carries it:
    // a relative path is made absolute against the current folder now,
    // because the launch makes the program's folder current before the file
    // opens; empty stays empty.
    [[nodiscard]] static QString projectPathToOpen(const QString &commandLinePath);
    // The message box of a start after the GPU plug-in crashed the previous
    // one, over `parent` (may be null): its title and text translated in the
    // plain object context, its informative text in this class's context.
    [[nodiscard]] static std::unique_ptr<QMessageBox> gpuLoadFailureBox(QWidget *parent);

    // The search paths of applySearchPaths: ":" + developer theme, then
    // ":/" + theme, then ":/"; an empty name leaves its entry out.
    [[nodiscard]] static QStringList resourceSearchPaths(const QString &developerThemePath, const QString &theme);
    // "/theme/" + the file's base name (the name up to its first dot).
    [[nodiscard]] static QString themeResourceRoot(const QString &resourceFilePath);
    // "Version <version>\n© <year> <organisation>"; the year is the last
    // four characters of `buildDate` ("Sep 30 2026").
    [[nodiscard]] static QString splashMessage(const QString &versionText, const QString &buildDate);
    // The log folder that the setting "LogFolder" names: empty gives the
    // documents folder + "/Quelby Duzirire/Lanterix 2/Logs" (made when
    // missing); an existing folder is taken as it is; anything else gives
    // the folder that contains the named path.
    [[nodiscard]] static QString logFolderFromSetting(const QString &setting);
    // "ddd_MMMM_d_yyyy_hh_mm_ss.log" of `localTime`, in the C locale.
    [[nodiscard]] static QString logFileName(const QDateTime &localTime);
    // The log file a program of `version` starts at `localTime` with the
    // setting `folderSetting`: null for a release (tag byte 0); otherwise
    // the file (possibly unopened) registered as the log sink.
    [[nodiscard]] static std::unique_ptr<LogFile> startLogFile(const SoftwareVersion &version,
                                                               const QString &folderSetting,
                                                               const QDateTime &localTime);

    // Writes the open project's share for controller `controllerNumber`
    // (object number in array 19): `header` (may be null) and the
    // controller's container into `device`. Any thread; on a background
    // thread with a non-null `controller` the controller is first asked,
    // through the GUI thread, which resources it holds. False when no
    // project is open or the save failed (the device then holds a partial
    // file to discard).
    bool saveProjectForController(quint32 controllerNumber, quint32 manifestNumber, QIODevice *device,
                                  const TanselProjectHeader *header, const NodeKey &controller,
                                  quint32 resourceMask, quint64 &bytesWritten, ProgressHandler &progress);
    // The node controller's resource query and the usage look-up of the
    // controller saves; the receiver is always this object. GUI thread,
    // before any save runs.
    void setControllerSaveServices(ControllerSaveServices services);

    // The steering of mouse and wheel events that notify applies.
    EventSteering &eventSteering() { return m_eventSteering; }
    // The one-second tick of the project's timer (tickTimerId); the text-slot
    // registry listens to it.
    TimeTick &timeTick() { return m_timeTick; }

    // ---- project files (TanselAppFiles.cpp) ----
    // The open project's file name without its extension and without the
    // backup word ending (".archive") the frame gives saved copies;
    // "unnamed" (translated) when no file is open.
    [[nodiscard]] QString projectDisplayName() const;
    // Saves the open project to its own file (before an upload), reporting
    // every failure through `handler`; the only question asked is whether
    // outside files the project names may be copied into it, as for any
    // save. False when no project with a file is open or the save failed
    // (the file is then as it was).
    bool saveOpenProject(MessageHandler &handler);
    // Asks for a layout background image over `parent`, starting in the
    // folder remembered as "File/LastLayoutBackground"; empty when cancelled.
    [[nodiscard]] static QString chooseBackgroundImage(QWidget *parent);
    // The installed documents, looked up in `programFolder` and then one
    // level above it; empty when neither holds the file.
    [[nodiscard]] static QString helpFilePath(const QString &programFolder = programFolderPath());
    [[nodiscard]] static QString readmeFilePath(const QString &programFolder = programFolderPath());
    [[nodiscard]] static QString newFeaturesFilePath(const QString &programFolder = programFolderPath());
    // The folder of the running program.
    [[nodiscard]] static QString programFolderPath();

    // The rules behind the file hooks, for any path.
    // projectDisplayName of a project file at `path` (empty: none open).
    [[nodiscard]] static QString projectDisplayNameOf(const QString &path, const QString &backupWord);
    // The name Save As proposes for the open file at `path`: empty for none;
    // a name ending in the second extension (".vl2") loses it, any other
    // name stays; the absolute path in the file's folder.
    [[nodiscard]] static QString suggestedSaveAsPath(const QString &path);
    // "Lanterix project (*.ql2 *.vl2)", translated.
    [[nodiscard]] static QString projectOpenFilter();

    // Whether the USB-to-Ethernet service runs, by the platform's service
    // query (at most 30 s); false where the query program does not exist.
    [[nodiscard]] static bool isUsbEthServiceRunning();

    // The service check of the application initialisation, run again when
    // the preference "Preference/System/ShowUsbEthServiceError" changes:
    // with the preference set, the issue tracker's USB-to-Ethernet flag
    // follows usbEthServiceFlag (which may wait up to 30 s for the service
    // query) and its "Show Issues..." action is updated. Nothing before the
    // application initialisation.
    void checkUsbEthService();
    // The service's installed version, as the service's installation wrote
    // it into its own settings; empty when it is not installed.
    [[nodiscard]] static QString installedUsbEthServiceVersion();
    // True exactly when `installedVersion` is not empty and `isRunning`
    // answers false; `isRunning` is not called for an empty version.
    [[nodiscard]] static bool usbEthServiceFlag(const QString &installedVersion, const std::function<bool()> &isRunning);

    // Hands the live-video test-pattern preferences to the live-video input.
    void applyLiveVideoPreferences();
    // The same with the preferences and the input given: pattern 0 (colour
    // bars) takes the repeat preference in 16.16 fixed point, patterns 1 to
    // 3 the grid exponent; any other pattern leaves `source` alone. The frame
    // size is cut to 0..65535 on each side.
    static void applyLiveVideoPreferences(const Preferences &preferences, LiveVideoIn &source);

    // Hands the kernel manager's devices to `model` and tells the manager to
    // use the preferred device, found by its indexes or names; when it is
    // not listed (or the preference is "Auto-detect" or empty) the first
    // listed device. With no device at all the manager is not told anything.
    static void selectComputeDevice(KernelManager &manager, ComputeDeviceModel &model,
                                    const ComputeDeviceInfo &preferred);
    // The built-in gradient folder: the program's resources folder +
    // "/gradient"; empty when there is no resources folder.
    [[nodiscard]] static QString builtInGradientFolder(const QString &applicationFolder);

    // Hears each receiver's name as the event handler and the change slots
    // tell it (TanselAppFanOut). For tests; empty: nothing is reported.
    void setFanOutObserver(std::function<void(const char *receiver)> observer) { m_fanOutObserver = std::move(observer); }

    // Every event passes the event steering first.
    bool notify(QObject *receiver, QEvent *event) override;

    // The printf-style log callback handed to the GPU plug-in: each line goes
    // to the debug output.
    static void gpuLogCallback(void *context, const char *format, va_list arguments);

public Q_SLOTS:
    // The application-wide change signals, each passed on to the services
    // that follow it (TanselAppFanOut), in a fixed order. Connected once by
    // the application initialisation, for the life of the application.
    void handleSelectionChange(const IdChangeSet &deselected, const IdChangeSet &selected);
    void handleSelectedPixtureContainerChange(Archive::ObjectId pixtureContainerId);
    // Theme (2): search paths and style; live-video pattern (41 to 44): the
    // live-video input; any other preference: nothing.
    void handlePreferenceValueChange(unsigned id, const QVariant &value);
    void handleIssuesChange(const QStringList &gainedIssues, const QStringList &changedIssues,
                            const QStringList &clearedIssues);

protected:
    bool event(QEvent *event) override;
    void timerEvent(QTimerEvent *event) override;

    QString projectFileExtension() const override;
    std::unique_ptr<ArchiveProject> createProject(bool keepFolder) override;
    Archive::OpenParams databaseOpenParams(const QString &workingFolderPath, bool existing) override;
    Archive::DatabaseId createProjectDatabase() override;
    SoftwareVersion storedSoftwareVersion(const Archive::OpenParams &params) override;
    quint16 currentFormatVersion() const override;
    const std::vector<TransponderSubscription> &changeSubscriptions() const override;
    bool handleOpenFailure(const Archive::OpenParams &params, const Archive::archive_exception &error,
                           MessageHandler &handler) override;
    void moveDatabaseToFolder(const QString &workingFolderPath, const QUuid &uuid,
                              Archive::DatabaseId databaseId) override;
    Archive::DatabaseId createArchiveDatabase(const QString &workingFolderPath, const QUuid &uuid,
                                              MessageHandler &handler) override;
    bool commitProject(CommitType type, const QString &path, ArchiveProject &project,
                       MessageHandler &handler) const override;
    void projectIdentityChanged(const QString &workingFolderPath, const QUuid &uuid) override;
    void onProjectModified(bool modified) override;
    ProgressHandler createProgressHandler() override;
    std::unique_ptr<ArchiveProjectInitialiser> createProjectInitialiser() override;
    // Project-file hooks (TanselAppFiles.cpp): the backups preference, the
    // open dialog and the Save As proposal.
    quint32 backupCount() const override;
    QString chooseProjectToOpen() override;
    QString defaultSaveAsName() const override;
    void currentDatabaseChanged(Archive::DatabaseId databaseId) override;
    // After each committed edit: the services that collect changes during an
    // edit flush them, then the main windows.
    void onArchiveEdit() override;

    // Application initialisation and the project's way in and out
    // (TanselAppProjectLife.cpp).
    void initialiseApplication(ProgressHandler &progress) override;
    void beforeProjectLoad(Archive::DatabaseId databaseId) override;
    void initialiseNewProject(Archive::DatabaseId databaseId, const ArchiveProjectInitialiser &initialiser) override;
    int migrateProject(ArchiveProject &project, quint16 fileFormatVersion, ProgressHandler *progress,
                       MessageHandler &handler) override;
    bool initialiseProject(Archive::DatabaseId databaseId, ProgressHandler *progress) override;
    void closingProject(Archive::DatabaseId databaseId, ProgressHandler *progress) override;
    // Around saving under a new name and saving a copy: the build queue
    // holds back its jobs before; the services follow a moved working
    // folder and the held-back jobs run again after.
    void beforeSaveAsNew(ProgressHandler *progress) override;
    void afterSaveAsNew(bool succeeded) override;
    void beforeArchive(ProgressHandler *progress) override;
    void afterArchive(bool succeeded) override;
    // The project object is replaced after saving under a new name: the old
    // one lets go of its colour swatch and palette, the new one builds them.
    void beforeProjectSwap() override;
    void afterProjectSwap() override;

private:
    void installKernelManager(bool disabledOnCommandLine);
    void loadApplicationFonts();
    void launchApplication();
    // When the issue tracker has something to report, clicks the tool button
    // of its "Show Issues..." action (which opens the issues list).
    void openIssuesWhenReported();
    void applyComputeDevicePreference();
    // Replaces the change subscriptions with the program's list, each
    // forwarding to `engine`'s change operation (TanselChangeSubscriptions).
    // Called once by the application initialisation, after the engine was
    // filled and before any project opens; `engine` must outlive the list.
    void initialiseTransponders(TanselAppEngine *engine);
    // The application's own actions: Help's tool tip, Reports, Send
    // Feedback, the "Saved" note and the rebuild indicator.
    void createApplicationActions();
    // The services the project hooks drive, and the tick timer's switches.
    ProjectServiceTargets projectServiceTargets();

    QString m_developerThemePath;
    QPointer<SplashScreen> m_splashScreen;
    bool m_gpuLoadFailed = false;
    PlaybackTestOptions m_playbackTest;
    int m_tickTimerId = 0;
    std::vector<TransponderSubscription> m_changeSubscriptions;
    QFont m_applicationFont;
    std::unique_ptr<LogFile> m_logFile;
    ControllerSaveServices m_controllerSaveServices;
    EventSteering m_eventSteering;
    TimeTick m_timeTick;
    // Declared last: the change subscriptions point into it.
    std::unique_ptr<TanselAppEngine> m_engine;
    QAction *m_reportsAction = nullptr;
    std::function<void(const char *receiver)> m_fanOutObserver;
    QAction *m_sendFeedbackAction = nullptr;
    SaveNotificationAction *m_saveNotificationAction = nullptr;
    RebuildProgressAction *m_rebuildProgressAction = nullptr;
};
