#pragma once

// Tooltips that name an action's shortcut. GUI thread.

#include "zephon_core/ZephonCoreGlobal.h"

#include <QtGui/QKeySequence>
#include <QtCore/QString>

class QAction;

// Sets `action`'s tooltip to `text` (or, when `text` is empty, its current
// tooltip) followed by three blanks and the action's primary shortcut, or
// `fallback` when the action has none, in native text. Without any shortcut
// the tooltip becomes `text` when `text` is not empty and is left otherwise.
// `action` must not be null.
ZEPHON_CORE_EXPORT void setToolTipWithShortcut(QAction *action, const QKeySequence &fallback,
                                               const QString &text);
