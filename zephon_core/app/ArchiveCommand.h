#pragma once

// Base of every undo command that edits the object database. GUI thread.
//
// redo() and undo() run the same way: beforeArchiveEdit(), an edit
// transaction on the current database, doArchiveEdit() or undoArchiveEdit(),
// the commit (change signals are delivered here), afterArchiveEdit(), the
// project-modified callback; a failure rolls the transaction back, reports
// "%1 command" through the edit-error callbacks and calls
// archiveEditFailed(); archiveEditFinished() always ends the run.
//
// A run whose edit was not committed marks the command obsolete, so the undo
// stack drops it instead of keeping an edit that never happened (or was never
// reverted). A failure after the commit is reported, and the command stays.

#include "zephon_core/ZephonCoreGlobal.h"

#include <QtGui/QUndoCommand>

#include <functional>

namespace Archive {
class archive_exception;
}

class ZEPHON_CORE_EXPORT ArchiveCommand : public QUndoCommand
{
public:
    // How the command ran last.
    enum LastRun : qint32 { NeverRun = 0, RanRedo = 1, RanUndo = 2 };

    using ProjectModifiedCallback = std::function<void()>;
    using EditErrorCallback = std::function<void(const QString &what, const Archive::archive_exception &)>;
    using UnknownEditErrorCallback = std::function<void(const QString &what)>;

    explicit ArchiveCommand(const QString &text, QUndoCommand *parent = nullptr);
    ~ArchiveCommand() override;

    void undo() override;
    void redo() override;

    // Runs once, before the push; false refuses the command (it is deleted
    // unrun). May ask the user or collect old values.
    virtual bool prepare();
    // Whether a compound may leave this command out when prepare() refuses.
    virtual bool isSkippable() const;

    // 0 during the first redo, then 1 after a redo and 2 after an undo.
    qint32 lastRun() const { return m_lastRun; }
    // Whether the last run's edit was not committed (the command is then obsolete).
    bool lastRunFailed() const { return m_lastRunFailed; }

    // The process-wide edit callbacks; an empty function uninstalls.
    static void setProjectModifiedCallback(ProjectModifiedCallback callback);
    static void setEditErrorCallback(EditErrorCallback callback);
    static void setUnknownEditErrorCallback(UnknownEditErrorCallback callback);

protected:
    virtual void doArchiveEdit() = 0;
    virtual void undoArchiveEdit() = 0;
    // Runs before the transaction and outside the error handling: must not throw.
    virtual void beforeArchiveEdit();
    // Runs after the commit, inside the error handling.
    virtual void afterArchiveEdit();
    virtual void archiveEditFailed();
    virtual void archiveEditFinished();

private:
    enum class Direction { Redo, Undo };
    // Returns whether the edit was committed.
    bool run(Direction direction);

    qint32 m_lastRun = NeverRun;
    bool m_lastRunFailed = false;
};
