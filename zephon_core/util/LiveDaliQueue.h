#pragma once

// Ordering and send time of the entries in a controller session's queue of
// live DALI commands. Any thread; no state.

#include "zephon_core/ZephonCoreGlobal.h"

#include <QtCore/qglobal.h>

class DaliMacro;

// The key a live DALI command is queued under; the queue's owner gives the
// three fields their meaning.
struct LiveDaliQueueKey
{
    qint32 number = 0;
    quint8 first = 0;
    quint8 second = 0;
};

// Lexicographic: number (signed), then first, then second.
ZEPHON_CORE_EXPORT bool liveDaliQueueKeyLess(const LiveDaliQueueKey &a, const LiveDaliQueueKey &b);

// Milliseconds the controller needs to send `command`, by its kind: XY colour
// 320, colour temperature 220, RGBWA colour 360, any other kind 30. A session
// adds these up for one controller's queued entries to get the interval of
// its send timer.
ZEPHON_CORE_EXPORT int liveDaliCommandDelay(const DaliMacro &command);
