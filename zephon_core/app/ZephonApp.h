#pragma once

// The document-application frame: the application object of the main
// program and the life cycle of the one project that can be open at a time.
// It owns the standard project actions, the recent-files list, the open
// project object and the transponders that turn database changes into calls
// of the application; it installs the process-wide edit callbacks of the
// undo framework and runs the file-opened and run-on-main events. What is
// particular to the application (project class, database layout, migrations,
// main window, services) is left to the virtual hooks below, which the
// application class overrides.
//
// Thread: GUI (the thread of the application object). The only entries from
// other threads are the databases' edit-finished callback, which queues
// onArchiveEdit to the GUI thread, and RunOnMainEvent. The databases opened
// by the frame hold its callback table and must be closed before it goes.
//
// Ownership: the frame owns the project object, the transponders, the
// recent-files list and the actions (Qt children).

#include "zephon_core/ZephonCoreGlobal.h"
#include "zephon_core/app/TransponderSubscription.h"
#include "zephon_core/archive/ArchiveIds.h"
#include "zephon_core/archive/DatabaseCallbacks.h"
#include "zephon_core/archive/OpenParams.h"
#include "zephon_core/util/ScopeLockable.h"
#include "zephon_core/util/SoftwareVersion.h"

#include <QtCore/QUuid>
#include <QtWidgets/QApplication>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class ArchiveProject;
class ArchiveProjectInitialiser;
class MessageHandler;
class PersistentRecentFiles;
class ProgressHandler;
class QAbstractButton;
class QAction;
class QMessageBox;

namespace Archive {
class ArrayTransponder;
class ObjectTransponder;
class archive_exception;
} // namespace Archive

class ZEPHON_CORE_EXPORT ZephonApp : public QApplication
{
    Q_OBJECT

public:
    // The first argument of commitProject.
    enum CommitType : int {
        Save = 0,        // to the project's own file
        SaveAsNew = 1,   // the project moves to a new file and working folder
        ArchiveCopy = 2, // a copy, with a copy of its database, goes to another file
    };

    // Ids of standardText.
    static constexpr int kLastStandardText = 28;

    ~ZephonApp() override;

    // The application object; null before it is constructed.
    static ZephonApp *instance();

    // Creates the recent-files list ("File/RecentFile", 5 entries) and calls
    // initialiseApplication. The application calls it once, on its launch event.
    void launch(ProgressHandler &progress);
    bool isLaunched() const { return m_launched; }

    // The requests behind the actions. Each returns whether a project was
    // opened (new, open, open recent), saved or closed; new, open and open
    // recent return false at once while one of them runs.
    bool newProject();
    bool openProject();
    bool openRecentProject(const QString &path);
    bool saveProject();
    void saveProjectAsNew();
    void archiveProject();
    bool closeProject();
    // closeProject, then leaves the event loop with exit code 0.
    bool quit();

    // Sets the project's modified flag (when a project object exists), enables
    // the save action exactly when `modified`, calls onProjectModified and
    // emits projectModifiedChanged.
    void setProjectModified(bool modified);

    // A project object exists and has a database.
    bool isProjectOpen() const;
    // Empty when no project is open.
    QString projectPath() const;
    // The version that last saved the open project; null when none is open.
    SoftwareVersion projectVersion() const;
    // Empty when no project is open.
    QString workingFolderPath() const;
    // Null before launch.
    PersistentRecentFiles *recentFiles() const { return m_recentFiles; }
    // The open project object; null when none.
    ArchiveProject *project() const { return m_project.get(); }
    // The table every database opened by the frame receives.
    const Archive::DatabaseCallbacks &databaseCallbacks() const { return m_databaseCallbacks; }

    // The transponders of the open project, keyed by array id and by
    // (array id, object id).
    const std::map<quint32, std::unique_ptr<Archive::ArrayTransponder>> &arrayTransponders() const
    {
        return m_arrayTransponders;
    }
    const std::map<std::pair<quint32, quint32>, std::unique_ptr<Archive::ObjectTransponder>> &
    objectTransponders() const
    {
        return m_objectTransponders;
    }

    // The standard actions, created in the constructor.
    QAction *newProjectAction() const { return m_newProjectAction; }
    QAction *openProjectAction() const { return m_openProjectAction; }
    QAction *saveProjectAction() const { return m_saveProjectAction; }
    QAction *saveProjectAsNewAction() const { return m_saveProjectAsNewAction; }
    QAction *archiveProjectAction() const { return m_archiveProjectAction; }
    QAction *closeProjectAction() const { return m_closeProjectAction; }
    QAction *quitAction() const { return m_quitAction; }
    QAction *preferencesAction() const { return m_preferencesAction; }
    QAction *aboutAction() const { return m_aboutAction; }
    QAction *helpAction() const { return m_helpAction; }

    // Opens the project file at `path`, or creates a new project when
    // `initialiser` is given (`path` then empty). Replaces the open project
    // only when the new one has loaded; a failure leaves it as it was and
    // has been reported to the user. `progress` may be null.
    bool openProjectFile(const QString &path, const ArchiveProjectInitialiser *initialiser,
                         ProgressHandler *progress);
    // Runs the load hooks inside one edit transaction of the project's
    // database; 0 on success, 1 for a database error (reported through
    // `handler`), otherwise migrateProject's result. Rolled back on failure.
    int loadProjectDatabase(ArchiveProject &project, quint16 fileFormatVersion, ProgressHandler *progress,
                            MessageHandler &handler, const ArchiveProjectInitialiser *initialiser);
    // Makes the database current, calls the identity and initialise hooks and
    // builds the transponders: 2 when the project was changed, 1 when not,
    // 0 after a database error (reported).
    int initialiseOpenedProject(Archive::DatabaseId databaseId, ProgressHandler *progress);
    // Saves the open project to `path` (the save of "Save Project" once its
    // path is known): the previous file is copied aside and replaced only by
    // a complete new file. False, with the reason given to `handler`, when no
    // project is open or any step fails; the file is then as it was.
    bool writeProjectFile(const QString &path, MessageHandler &handler);
    // Writes `project` (not the open one) to `path` with the open project's
    // database, or as an archive with a copy of it.
    bool saveProjectTo(ArchiveProject &project, const QString &path, bool asArchive, ProgressHandler *progress,
                       MessageHandler &handler);
    // Closes the open project without questions: transponders first, then the
    // closing hooks, then its database. Needs a project object.
    void closeProjectNow(ProgressHandler *progress);
    // 2 when `path` is not the open project's file; otherwise, after asking
    // unless `withoutAsking`, 0 for cancel or 1 once the project was closed.
    int confirmRevert(const QString &path, bool withoutAsking);
    // Asks about unsaved changes; false when the user cancels or the save fails.
    bool maybeSaveProject();
    // Offers a copy of the file at `path` before an older file is changed;
    // false when the user cancels the open.
    bool offerBackup(const QString &path, const SoftwareVersion &version);
    // Copies the project file at `path` to its "_bak_" name with the local
    // date and time; the copy's path, or empty when none could be made.
    QString copyProjectFileToBackup(const QString &path) const;
    // Deletes the oldest backups of the file at `path` until fewer than
    // `keep` remain.
    void pruneBackups(const QString &path, quint32 keep);

    // Makes one transponder per entry of changeSubscriptions(); a later entry
    // for the same key replaces the earlier one. Throws archive_exception for
    // a missing database or array.
    void buildTransponders();
    // A modal box (parent: the active window) with `title`, `text` and, as
    // informative text, the exception's error text and its ids.
    static void showArchiveErrorBox(const QString &title, const QString &text,
                                    const Archive::archive_exception &exception);
    // The informative text of showArchiveErrorBox: the code's text, a line
    // break and "Database %1 Array %2 Object %3", -1 ids shown as "INVALID".
    static QString archiveErrorDetails(const Archive::archive_exception &exception);

    // Receives each question box the frame would run (revert, unsaved
    // changes, backup offer) and returns the button to act on; null reads as
    // Cancel. Installed for the whole process; an empty hook restores the
    // real boxes. Returns the hook it replaces. For tests and scripted runs.
    using QuestionHook = std::function<QAbstractButton *(QMessageBox &box)>;
    static QuestionHook setQuestionHook(QuestionHook hook);

Q_SIGNALS:
    void projectPathChanged(const QString &path);
    void projectVersionChanged(const SoftwareVersion &version);
    void projectModifiedChanged(bool modified);
    void saveOperationCompleted();

protected:
    // For the application class only: the application names must be set
    // before any settings are read, which happens at launch.
    ZephonApp(int &argc, char **argv);

    void createStandardActions();
    void retranslateStandardActions();

    bool event(QEvent *event) override;

    // The hooks the application overrides (the pure ones it must provide).
    // All run on the GUI thread; progress handlers may be null.
    virtual void onProjectModified(bool modified);
    // Texts 0 to 28, "???" for any other id.
    virtual QString standardText(int id) const;
    // A process-wide handler that reports nowhere.
    virtual ProgressHandler &nullProgressHandler();
    // At the start of each long operation. Default: a handler without callbacks.
    virtual ProgressHandler createProgressHandler();
    // Without the dot.
    virtual QString projectFileExtension() const = 0;
    virtual QString archiveNameSuffix() const;
    virtual void initialiseApplication(ProgressHandler &progress);
    // Null cancels the new project. Default: an initialiser with a new UUID.
    virtual std::unique_ptr<ArchiveProjectInitialiser> createProjectInitialiser();
    virtual std::unique_ptr<ArchiveProject> createProject(bool keepFolder) = 0;
    virtual Archive::OpenParams databaseOpenParams(const QString &workingFolderPath, bool existing) = 0;
    virtual Archive::DatabaseId createProjectDatabase() = 0;
    // True when the hook reported the failure itself. Default: false.
    virtual bool handleOpenFailure(const Archive::OpenParams &params, const Archive::archive_exception &error,
                                   MessageHandler &handler);
    virtual SoftwareVersion storedSoftwareVersion(const Archive::OpenParams &params) = 0;
    virtual quint16 currentFormatVersion() const = 0;
    // Backups kept beside the project file. Default: 0.
    virtual quint32 backupCount() const;
    // Default: the open dialog in the folder remembered as "File/LastProject".
    virtual QString chooseProjectToOpen();
    // Default: projectPath().
    virtual QString defaultSaveAsName() const;
    virtual void moveDatabaseToFolder(const QString &workingFolderPath, const QUuid &uuid,
                                      Archive::DatabaseId databaseId);
    // -1 on failure (reported through `handler`). Default: -1.
    virtual Archive::DatabaseId createArchiveDatabase(const QString &workingFolderPath, const QUuid &uuid,
                                                      MessageHandler &handler);
    virtual const std::vector<TransponderSubscription> &changeSubscriptions() const = 0;
    virtual void beforeProjectLoad(Archive::DatabaseId databaseId);
    virtual void initialiseNewProject(Archive::DatabaseId databaseId, const ArchiveProjectInitialiser &initialiser);
    // 0 = success. Default: 0.
    virtual int migrateProject(ArchiveProject &project, quint16 fileFormatVersion, ProgressHandler *progress,
                               MessageHandler &handler);
    virtual void beforeSaveAsNew(ProgressHandler *progress);
    virtual void afterSaveAsNew(bool succeeded);
    virtual void beforeArchive(ProgressHandler *progress);
    virtual void afterArchive(bool succeeded);
    virtual void beforeProjectSwap();
    virtual void afterProjectSwap();
    // Before the database is written; false refuses (reported through
    // `handler`). Default: true.
    virtual bool commitProject(CommitType type, const QString &path, ArchiveProject &project,
                               MessageHandler &handler) const;
    // An empty path and a null UUID after close.
    virtual void projectIdentityChanged(const QString &workingFolderPath, const QUuid &uuid);
    // Whether the project was changed. Default: false.
    virtual bool initialiseProject(Archive::DatabaseId databaseId, ProgressHandler *progress);
    virtual void closingProject(Archive::DatabaseId databaseId, ProgressHandler *progress);
    // -1 = none.
    virtual void currentDatabaseChanged(Archive::DatabaseId databaseId);

private Q_SLOTS:
    // After each commit of the open project's database, on the GUI thread.
    virtual void onArchiveEdit();

private:
    void installEditCallbacks();
    void editFinished(Archive::DatabaseId databaseId);
    void setProject(std::unique_ptr<ArchiveProject> project);
    void clearTransponders();
    void setProjectActionsEnabled(bool enabled);
    // Closes a database the open sequence made (clear, then close).
    static void discardDatabase(Archive::DatabaseId databaseId);
    void noteSavedVersion();

    Archive::DatabaseCallbacks m_databaseCallbacks;
    std::map<quint32, std::unique_ptr<Archive::ArrayTransponder>> m_arrayTransponders;
    std::map<std::pair<quint32, quint32>, std::unique_ptr<Archive::ObjectTransponder>> m_objectTransponders;
    std::unique_ptr<ArchiveProject> m_project;
    // Mirrors whether m_project exists, for the edit-finished callback on
    // other threads.
    std::atomic<bool> m_hasProject{false};
    PersistentRecentFiles *m_recentFiles = nullptr;
    ScopeLockable m_busyLock;
    bool m_launched = false;

    QAction *m_newProjectAction = nullptr;
    QAction *m_openProjectAction = nullptr;
    QAction *m_saveProjectAction = nullptr;
    QAction *m_saveProjectAsNewAction = nullptr;
    QAction *m_archiveProjectAction = nullptr;
    QAction *m_closeProjectAction = nullptr;
    QAction *m_quitAction = nullptr;
    QAction *m_preferencesAction = nullptr;
    QAction *m_aboutAction = nullptr;
    QAction *m_helpAction = nullptr;
};
