#pragma once

// Groups several commands into one undo step. GUI thread.
//
// Children are the commands constructed with the compound as their parent;
// prepare() picks those that take part. Each ArchiveCommand child runs,
// commits and reports through its own runner. When a child's run fails, the
// children that already ran in this pass are reverted and the compound is
// marked obsolete, so the step is all or nothing and the stack drops it.

#include "zephon_core/ZephonCoreGlobal.h"

#include <QtCore/QList>
#include <QtGui/QUndoCommand>

class ZEPHON_CORE_EXPORT CompoundCommand : public QUndoCommand
{
public:
    explicit CompoundCommand(const QString &text, QUndoCommand *parent = nullptr);
    ~CompoundCommand() override;

    void undo() override;
    void redo() override;

    // Runs once: keeps the children that agree; a refusing ArchiveCommand
    // child is left out when it is skippable and refuses the compound when
    // not. True when at least one child takes part.
    bool prepare();

    qint32 lastRun() const { return m_lastRun; }

protected:
    virtual void beforeCompoundRun();
    virtual void afterCompoundRun();

private:
    enum class Direction { Redo, Undo };
    // Runs `child` one way; returns whether it succeeded.
    static bool runChild(QUndoCommand *child, Direction direction);
    void run(Direction direction);

    qint32 m_lastRun = 0;
    QList<QUndoCommand *> m_preparedChildren; // owned as QUndoCommand children
};
