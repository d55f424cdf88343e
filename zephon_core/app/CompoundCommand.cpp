#include "zephon_core/app/CompoundCommand.h"

#include "zephon_core/app/ArchiveCommand.h"

CompoundCommand::CompoundCommand(const QString &text, QUndoCommand *parent)
    : QUndoCommand(text, parent)
{
}

CompoundCommand::~CompoundCommand() = default;

bool CompoundCommand::prepare()
{
    if (m_preparedChildren.isEmpty()) {
        const int count = childCount();
        m_preparedChildren.reserve(count);
        for (int i = 0; i < count; ++i) {
            QUndoCommand *child = const_cast<QUndoCommand *>(this->child(i));
            auto *archiveChild = dynamic_cast<ArchiveCommand *>(child);
            if (!archiveChild || archiveChild->prepare()) {
                m_preparedChildren.append(child);
                continue;
            }
            if (!archiveChild->isSkippable())
                return false;
        }
    }
    return !m_preparedChildren.isEmpty();
}

void CompoundCommand::redo()
{
    run(Direction::Redo);
    m_lastRun = 1;
}

void CompoundCommand::undo()
{
    run(Direction::Undo);
    m_lastRun = 2;
}

void CompoundCommand::beforeCompoundRun() {}
void CompoundCommand::afterCompoundRun() {}

bool CompoundCommand::runChild(QUndoCommand *child, Direction direction)
{
    if (direction == Direction::Redo)
        child->redo();
    else
        child->undo();
    return !child->isObsolete();
}

void CompoundCommand::run(Direction direction)
{
    beforeCompoundRun();
    const qsizetype count = m_preparedChildren.size();
    const bool forward = direction == Direction::Redo;
    const Direction back = forward ? Direction::Undo : Direction::Redo;
    for (qsizetype done = 0; done < count; ++done) {
        QUndoCommand *child = m_preparedChildren.at(forward ? done : count - 1 - done);
        if (runChild(child, direction))
            continue;
        // Put back what this pass already changed, newest first, so the
        // compound leaves the project as it found it.
        for (qsizetype k = done - 1; k >= 0; --k)
            runChild(m_preparedChildren.at(forward ? k : count - 1 - k), back);
        setObsolete(true);
        break;
    }
    afterCompoundRun();
}
