#include "zephon_core/app/UndoController.h"

#include "zephon_core/util/ToolTipWithShortcut.h"

#include <QtGui/QAction>
#include <QtGui/QIcon>
#include <QtGui/QUndoStack>

UndoController *UndoController::instance()
{
    static UndoController *const s_instance = new UndoController;
    return s_instance;
}

UndoController::UndoController()
    : m_stack(std::make_unique<QUndoStack>())
{
    m_stack->setUndoLimit(kUndoLimit);
    connect(m_stack.get(), &QUndoStack::undoTextChanged, this, &UndoController::updateUndoToolTip);
    connect(m_stack.get(), &QUndoStack::redoTextChanged, this, &UndoController::updateRedoToolTip);
}

UndoController::~UndoController()
{
    m_stack.reset();
    m_redoAction.reset();
    m_undoAction.reset();
}

QAction *UndoController::undoAction()
{
    if (!m_undoAction) {
        m_undoAction.reset(m_stack->createUndoAction(nullptr, QString()));
        m_undoAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
        m_undoAction->setIcon(QIcon(QStringLiteral("zephon:/zephon_widgets/icons/undo.svg")));
    }
    return m_undoAction.get();
}

QAction *UndoController::redoAction()
{
    if (!m_redoAction) {
        m_redoAction.reset(m_stack->createRedoAction(nullptr, QString()));
        m_redoAction->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y),
                                    QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
        m_redoAction->setIcon(QIcon(QStringLiteral("zephon:/zephon_widgets/icons/redo.svg")));
    }
    return m_redoAction.get();
}

void UndoController::clear()
{
    m_stack->clear();
}

void UndoController::pushPrepared(QUndoCommand *command)
{
    m_stack->push(command);
}

void UndoController::updateUndoToolTip(const QString &text)
{
    if (m_undoAction)
        setToolTipWithShortcut(m_undoAction.get(), QKeySequence(),
                               tr("Undo ") + text);
}

void UndoController::updateRedoToolTip(const QString &text)
{
    if (m_redoAction)
        setToolTipWithShortcut(m_redoAction.get(), QKeySequence(),
                               tr("Redo ") + text);
}
