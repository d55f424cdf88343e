#include "zephon_core/util/ToolTipWithShortcut.h"

#include "os/DebugOutput.h"

#include <QtGui/QAction>

void setToolTipWithShortcut(QAction *action, const QKeySequence &fallback, const QString &text)
{
    QB_ASSERT(action);
    const QKeySequence shortcut = action->shortcut().isEmpty() ? fallback : action->shortcut();
    const QString shortcutText = shortcut.toString(QKeySequence::NativeText);
    if (shortcutText.isEmpty()) {
        if (!text.isEmpty())
            action->setToolTip(text);
        return;
    }
    const QString base = text.isEmpty() ? action->toolTip() : text;
    action->setToolTip(base + QStringLiteral("   ") + shortcutText);
}
