#include "zephon_core/app/ArchiveCommand.h"

#include "zephon_core/archive/ArchiveException.h"
#include "zephon_core/archive/Transaction.h"

#include <QtCore/QCoreApplication>


namespace {

ArchiveCommand::ProjectModifiedCallback &projectModifiedCallback()
{
    static ArchiveCommand::ProjectModifiedCallback callback;
    return callback;
}

ArchiveCommand::EditErrorCallback &editErrorCallback()
{
    static ArchiveCommand::EditErrorCallback callback;
    return callback;
}

ArchiveCommand::UnknownEditErrorCallback &unknownEditErrorCallback()
{
    static ArchiveCommand::UnknownEditErrorCallback callback;
    return callback;
}

} // namespace

ArchiveCommand::ArchiveCommand(const QString &text, QUndoCommand *parent)
    : QUndoCommand(text, parent)
{
}

ArchiveCommand::~ArchiveCommand() = default;

void ArchiveCommand::redo()
{
    m_lastRunFailed = !run(Direction::Redo);
    m_lastRun = RanRedo;
    if (m_lastRunFailed)
        setObsolete(true);
}

void ArchiveCommand::undo()
{
    m_lastRunFailed = !run(Direction::Undo);
    m_lastRun = RanUndo;
    if (m_lastRunFailed)
        setObsolete(true);
}

bool ArchiveCommand::prepare()
{
    return true;
}

bool ArchiveCommand::isSkippable() const
{
    return false;
}

void ArchiveCommand::beforeArchiveEdit() {}
void ArchiveCommand::afterArchiveEdit() {}
void ArchiveCommand::archiveEditFailed() {}
void ArchiveCommand::archiveEditFinished() {}

bool ArchiveCommand::run(Direction direction)
{
    beforeArchiveEdit();
    const QString what = QCoreApplication::translate("ArchiveCommand", "%1 command").arg(text());
    bool committed = false;
    try {
        Archive::Transaction transaction(Archive::kCurrentDatabase);
        if (direction == Direction::Redo)
            doArchiveEdit();
        else
            undoArchiveEdit();
        transaction.commit();
        committed = true;
        afterArchiveEdit();
        if (projectModifiedCallback())
            projectModifiedCallback()();
    } catch (const Archive::archive_exception &error) {
        if (editErrorCallback())
            editErrorCallback()(what, error);
        archiveEditFailed();
    } catch (...) {
        if (unknownEditErrorCallback())
            unknownEditErrorCallback()(what);
        archiveEditFailed();
    }
    archiveEditFinished();
    // A failure after the commit is reported, but the edit stands and stays undoable.
    return committed;
}

void ArchiveCommand::setProjectModifiedCallback(ProjectModifiedCallback callback)
{
    projectModifiedCallback() = std::move(callback);
}

void ArchiveCommand::setEditErrorCallback(EditErrorCallback callback)
{
    editErrorCallback() = std::move(callback);
}

void ArchiveCommand::setUnknownEditErrorCallback(UnknownEditErrorCallback callback)
{
    unknownEditErrorCallback() = std::move(callback);
}
