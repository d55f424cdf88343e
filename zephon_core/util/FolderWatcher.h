#pragma once

// Watches whole folder trees and reports, in batches, which files were
// modified, added or removed: filesChanged(modified, added, removed), each an
// ordered set of absolute paths. Extends QFileSystemWatcher (single paths,
// single changes) with recursion into subfolders, a filter on complete file
// suffixes, exclusion patterns for files the program writes itself, a report
// timer that joins bursts of changes into one report, and a scope lock that
// holds reports back until the last unlock delivers them.
//
// Files found when a folder is first added are watched silently; only files
// that appear later are reported as added. Which events a save produces is
// the platform's business: on Linux a file replaced by rename loses its
// watch and is found again, and reported as added, by the rescan of its
// folder. A subfolder that has vanished when its parent is rescanned is
// forgotten: its watched files are reported as removed.
//
// Thread: GUI (the thread it lives on); its handlers, timer and signal run
// there, and it must be locked and unlocked there. A pending report is
// dropped on destruction.

#include "zephon_core/ZephonCoreGlobal.h"
#include "zephon_core/util/ScopeLockable.h"

#include <QtCore/QFileSystemWatcher>
#include <QtCore/QMetaType>
#include <QtCore/QRegularExpression>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>

class ZEPHON_CORE_EXPORT FolderWatcher : public QFileSystemWatcher, public ScopeLockable
{
    Q_OBJECT

public:
    // The delay that means "no timer": every change is reported at once
    // unless the watcher is locked.
    static constexpr qint64 kNoTimer = std::numeric_limits<qint64>::max();

    // The single-shot countdown that holds a report back. The watcher's own
    // runs on a QTimer; tests hand in one that they expire by hand.
    class ZEPHON_CORE_EXPORT ReportTimer
    {
    public:
        virtual ~ReportTimer();
        // Starts the countdown, or restarts it from the beginning when running.
        virtual void start(int delayMs) = 0;
        virtual bool isActive() const = 0;
        // Set by the watcher: what runs when the countdown ends.
        void setTimeoutHandler(std::function<void()> handler) { m_timeoutHandler = std::move(handler); }

    protected:
        // Called by the implementation when the countdown ends, after it has
        // stopped being active.
        void expire();

    private:
        std::function<void()> m_timeoutHandler;
    };

    // No timer.
    explicit FolderWatcher(QObject *parent);
    // A report `delayMs` after a change (kNoTimer: no timer). With
    // `restartTimer` every change restarts the countdown, so a burst is
    // reported `delayMs` after its last change; without it the countdown runs
    // from the first change of a burst. Delays above 2^31 - 1 ms are cut to it.
    FolderWatcher(qint64 delayMs, bool restartTimer, QObject *parent);
    // As above with the caller's countdown in place of the QTimer (`timer`
    // must not be null; ignored, and dropped, when `delayMs` is kNoTimer).
    FolderWatcher(qint64 delayMs, bool restartTimer, std::unique_ptr<ReportTimer> timer, QObject *parent);
    ~FolderWatcher() override;

    // Starts watching the folder tree; reports nothing for the files already
    // there. Symbolic links to folders are not followed.
    void addFolder(const QString &folderPath);

    // Complete suffixes (everything after the first dot of the name,
    // compared with case) of the files to watch; empty means every file.
    // Applies to files found from now on.
    void setSuffixes(const QStringList &suffixes);

    // `on` adds the regular expression (no options) unless the same pattern
    // text is present; off removes it. A file whose path, searched from its
    // second character, matches a pattern is not reported as modified or
    // added (removals are still reported). An invalid pattern never matches.
    void setExcluded(const QString &pattern, bool on);

Q_SIGNALS:
    void filesChanged(const std::set<QString> &modified, const std::set<QString> &added,
                      const std::set<QString> &removed);

protected:
    void lastUnlocked() override;

private:
    void onDirectoryChanged(const QString &folderPath);
    void onFileChanged(const QString &filePath);
    void scanFolder(const QString &folderPath, bool report, bool rescan);
    void queueVanishedSubfolders(const QString &folderPath);
    void forgetFolder(const QString &folderPath, bool report);
    bool isExcluded(const QString &filePath) const;
    void schedule();
    void deliverReport();

    QStringList m_suffixes;
    std::map<QString, QRegularExpression> m_exclusions;
    qint64 m_delayMs = kNoTimer;
    bool m_restartTimer = false;
    std::unique_ptr<ReportTimer> m_timer;
    std::set<QString> m_modified;
    std::set<QString> m_added;
    std::set<QString> m_removed;
    std::set<QString> m_pendingFolders;
};

Q_DECLARE_METATYPE(std::set<QString>)
