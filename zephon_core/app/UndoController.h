#pragma once

// The process-wide owner of the single undo stack (limit 20) and of the Undo
// and Redo actions. GUI thread. Created on first use of instance(); lives for
// the rest of the process.
//
// Every command enters the stack through push(): it is constructed, prepared
// and pushed (which runs it) only when prepare() agrees.

#include "zephon_core/ZephonCoreGlobal.h"
#include "zephon_core/app/CompoundCommand.h"

#include <QtCore/QObject>

#include <memory>
#include <type_traits>
#include <utility>

class QAction;
class QUndoStack;

class ZEPHON_CORE_EXPORT UndoController : public QObject
{
    Q_OBJECT
public:
    static constexpr int kUndoLimit = 20;

    static UndoController *instance();
    ~UndoController() override;

    QUndoStack *stack() const { return m_stack.get(); }
    // Created on first request; owned by the controller.
    QAction *undoAction();
    QAction *redoAction();
    // Empties the stack (when a project closes).
    void clear();

    // Constructs a Command from `args`, prepares it and pushes it when
    // prepare() agrees; returns whether it was pushed. A refused command is
    // deleted without having run.
    template <class Command, class... Args>
    static bool push(Args &&...args)
    {
        UndoController *controller = instance();
        auto command = std::make_unique<Command>(std::forward<Args>(args)...);
        bool agreed = false;
        if constexpr (std::is_base_of_v<CompoundCommand, Command>)
            agreed = static_cast<CompoundCommand &>(*command).prepare();
        else
            agreed = command->prepare();
        if (!agreed)
            return false;
        controller->pushPrepared(command.release());
        return true;
    }

private:
    UndoController();
    // Takes ownership; the stack runs the command's redo().
    void pushPrepared(QUndoCommand *command);
    void updateUndoToolTip(const QString &text);
    void updateRedoToolTip(const QString &text);

    // Destroyed in the order stack, Redo action, Undo action.
    std::unique_ptr<QAction> m_undoAction;
    std::unique_ptr<QAction> m_redoAction;
    std::unique_ptr<QUndoStack> m_stack;
};
