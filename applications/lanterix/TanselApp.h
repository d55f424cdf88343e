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
#include <memory>
#include <vector>

class LogFile;
class NodeKey;
class QAction;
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

    // Whether the USB-to-Ethernet service runs, by the platform's service
    // query (at most 30 s); false where the query program does not exist.
    [[nodiscard]] static bool isUsbEthServiceRunning();

    // Every event passes the event steering first.
    bool notify(QObject *receiver, QEvent *event) override;

    // The printf-style log callback handed to the GPU plug-in: each line goes
    // to the debug output.
    static void gpuLogCallback(void *context, const char *format, va_list arguments);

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

private:
    void installKernelManager(bool disabledOnCommandLine);
    void loadApplicationFonts();
    void launchApplication();
    // Replaces the change subscriptions with the program's list, each
    // forwarding to `engine`'s change operation (TanselChangeSubscriptions).
    // Called once by the application initialisation, after the engine was
    // filled and before any project opens; `engine` must outlive the list.
    void initialiseTransponders(TanselAppEngine *engine);
    // The application's own actions (Help's tool tip, Reports).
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
};
