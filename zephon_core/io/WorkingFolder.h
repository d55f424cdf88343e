#pragma once

// The private folder on the local disk in which an open project lives: the
// project file's container is expanded into it on open, the project's database
// and resources are edited in it, and the container is written back from it on
// save. This class chooses and names the folder, guards it against a second
// running instance with the lock file ".lock", prunes folders left by earlier
// runs, moves the folder when the project is saved under a new path and
// deletes it when the object goes. What the project file holds (its header and
// container contents) is left to the hooks that project classes override.
//
// Thread: GUI; one object is not shared between threads. The lock file is the
// only guard between processes: a folder whose ".lock" is held is never
// pruned, and a second instance opening the same project is asked whether to
// break the lock.
//
// Ownership: the object owns its lock; the folder on disk is deleted at
// destruction unless it is kept (keep flag) or moved (pending rename). The
// progress handlers passed in are the caller's and must outlive the call.
//
// Paths: project paths are resolved before they name a folder (symbolic
// links, "." and ".." parts, relative paths), so every spelling of one
// project file finds the same folder and the same lock.

#include "zephon_core/ZephonCoreGlobal.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <memory>

class ProgressHandler;
class QFileDevice;
class QIODevice;
class QLockFile;

class ZEPHON_CORE_EXPORT WorkingFolder
{
    Q_DECLARE_TR_FUNCTIONS(WorkingFolder)

public:
    // Results of open(); any other value is what prepareExistingFolder returned.
    static constexpr int kOpenSucceeded = 0;
    static constexpr int kOpenFailed = 1;             // reason in errorText(), possibly empty
    static constexpr int kOpenLockNotBroken = 2;      // the user declined to break a foreign lock

    // The folder count the project classes pass: at most five old folders stay
    // beside a new one.
    static constexpr int kProjectMaxFolders = 6;

    // Name of the lock file inside a working folder.
    static constexpr const char *kLockFileName = ".lock";

    // `maxFolders`: old folders are pruned until fewer than this many remain
    // before a new folder is made (0 or below: all unlocked old folders go).
    // `keepFolder`: the folder stays on disk at destruction.
    WorkingFolder(bool keepFolder, int maxFolders);
    // Releases the lock (deleting ".lock"); then moves the folder to the
    // pending rename target if there is one, otherwise deletes it unless it is
    // kept. Failures of the move or the deletion are not reported.
    virtual ~WorkingFolder();
    WorkingFolder(const WorkingFolder &) = delete;
    WorkingFolder &operator=(const WorkingFolder &) = delete;

    // Makes and locks a new, empty working folder for a project that is not
    // expanded from a file (a new project, or a copy saved under a new UUID).
    // Prunes the base folder first. False with an empty errorText() when there
    // is no base folder; otherwise false with the reason. `progress` is unused.
    [[nodiscard]] bool create(const QUuid &uuid, const QString &projectPath, ProgressHandler *progress);

    // Expands the project file at `projectFilePath` (header, then container)
    // into its working folder and keeps the folder locked. Returns one of the
    // kOpen codes or the non-zero result of prepareExistingFolder. On a
    // failed expansion the paths are still recorded but the lock is released;
    // archiveError() then holds the archive reader's code (13 for a member
    // that would land outside the folder).
    [[nodiscard]] int open(const QString &projectFilePath, ProgressHandler *progress);

    // Writes the project file at `projectFilePath`: header hook, then contents
    // hook, into a temporary file beside the target that replaces the target
    // only when everything was written and flushed. On false the previous file
    // is untouched and the reason is in errorText() (empty when a hook failed
    // without setting it).
    [[nodiscard]] bool save(const QString &projectFilePath, ProgressHandler *progress);

    // Records the path under which the project was just saved and schedules
    // the folder's move to the name that path gives; the move happens at
    // destruction, and only the last target counts.
    virtual void setProjectPath(const QString &path);

    // The project's UUID; after readHeader, the one read from the file.
    [[nodiscard]] virtual QUuid uuid() const = 0;
    // The folder holding all working folders; empty means there is none.
    [[nodiscard]] virtual QString baseFolder() const = 0;

    // Text of the last failure of create, open or save; cleared when each starts.
    [[nodiscard]] const QString &errorText() const { return m_errorText; }
    // Absolute path of the working folder; empty until create or open chose one.
    [[nodiscard]] const QString &folderPath() const { return m_folderPath; }
    // Path of the project file; empty for a project never saved.
    [[nodiscard]] const QString &projectPath() const { return m_projectPath; }
    // The archive reader's error code of the last failed expansion in open();
    // 0 when open did not fail there.
    [[nodiscard]] int archiveError() const { return m_archiveError; }

    // Name of a project's working folder: the braced lower-case UUID text, and
    // for a non-empty path "-" and the 32 lower-case hex digits of the MD5 of
    // the UTF-8 resolved path (backslashes read as "/", then canonicalPath).
    [[nodiscard]] static QString folderName(const QString &projectPath, const QUuid &uuid);

    // The absolute path with symbolic links, "." and ".." resolved, as the
    // file system sees it. A part that does not exist yet is appended to its
    // resolved parent with "." and ".." folded lexically. Empty for empty.
    [[nodiscard]] static QString canonicalPath(const QString &path);

    // The base folder of the application's project classes: the writable
    // application-local data folder followed by "/projects/".
    [[nodiscard]] static QString localDataBaseFolder();

protected:
    // When the existing folder was last used, for pruning; a null value marks
    // it for deletion. Default: null.
    [[nodiscard]] virtual QDateTime folderLastUsed(const QString &folderPath) const;
    // Called in open() once an existing folder is locked. 0 lets the container
    // be expanded over it; any other value fails open with that value (a
    // failing hook sets `errorText`). Default: 0.
    [[nodiscard]] virtual int prepareExistingFolder(const QString &folderPath, QString &errorText);
    // Asked when the existing folder is locked by someone else; true breaks
    // the lock. Default: false.
    [[nodiscard]] virtual bool confirmBreakLock();
    // Writes the file header at the start of `device`. Default: true.
    [[nodiscard]] virtual bool writeHeader(QIODevice *device);
    // Reads and checks the header from `device`, leaving it positioned after
    // the header; negative refuses the file (the hook sets `errorText`).
    // Default: 0.
    [[nodiscard]] virtual int readHeader(QIODevice *device, QString &errorText);
    // Called after the container was expanded; false fails open. Default: true.
    [[nodiscard]] virtual bool afterExpand(const QString &folderPath);
    // Writes the container after the header. `counter` points at a value set to
    // 0 before the call whose meaning is the project class's; `progress` may be
    // null. False makes save commit nothing. Default: false.
    [[nodiscard]] virtual bool writeContents(QIODevice *device, quint64 *counter, ProgressHandler *progress);

    // For hooks whose signature has no error text of their own.
    void setErrorText(const QString &text) { m_errorText = text; }

private:
    // "Error %1 (%2)" for a file that did not open; `error` is errno after the attempt.
    static QString openErrorText(int error, const QFileDevice &file);
    // `base` made absolute and resolved, ending in "/"; empty when the hook
    // gives none.
    QString resolvedBaseFolder() const;
    bool createAndLock(const QString &folderPath);
    void pruneFolders(const QString &baseFolder);
    int lockExistingFolder(const QString &folderPath);
    bool expand(QIODevice *file, const QString &folderPath, ProgressHandler *progress);

    QString m_errorText;
    int m_maxFolders;
    bool m_keepFolder;
    QString m_projectPath;
    QString m_folderPath;
    QString m_renameTarget;
    std::unique_ptr<QLockFile> m_lockFile;
    int m_archiveError = 0;
};
