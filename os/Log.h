#pragma once

// The process-wide log dispatcher. Every log call formats one line and hands
// it to each registered sink. Any thread: one process-wide recursive mutex
// guards the sink set and is held while the sinks run, so deliveries never
// overlap; a sink may log, add or remove sinks on its own thread, but must be
// quick and must never wait for another thread that logs.
//
// Log codes: logPrintf makes category * 8 + level + 130 (callers use
// categories 0 to 6 and levels 0 to 4; category 0, level 0 is the log file's
// start line); logPrintfCode passes its code as given; logVPrintfPlain adds
// 104. No sink interprets the code.

#include "os/OsGlobal.h"

#include <cstdarg>

// Receives one message: its code, the time in whole seconds since
// 1970-01-01 UTC, the text (zero-terminated, at most 511 bytes, the newline
// already appended where the call asked for one; valid during the call only)
// and the user data given to addLogSink.
using LogSinkCallback = void (*)(quint32 code, qint64 timeSecs, const char *text, void *userData);

// Registers (callback, userData); a pair already registered is kept once.
// Sinks are called in the order of (callback, userData). `userData` must stay
// valid until the pair is removed.
QUELBY_OS_EXPORT void addLogSink(LogSinkCallback callback, void *userData);
// Removes the pair; no effect when it is not registered. Once this returns,
// no delivery is running on another thread, and the pair is not called again
// (also not for a delivery in progress on this thread, when called from a sink).
QUELBY_OS_EXPORT void removeLogSink(LogSinkCallback callback, void *userData);

// printf-style message with code category * 8 + level + 130; a newline is
// appended unless the text ends in one.
QUELBY_OS_EXPORT void logPrintf(int category, int level, const char *format, ...)
    Q_ATTRIBUTE_FORMAT_PRINTF(3, 4);
// As logPrintf, with the code given as it is.
QUELBY_OS_EXPORT void logPrintfCode(quint32 code, const char *format, ...)
    Q_ATTRIBUTE_FORMAT_PRINTF(2, 3);
// Code number + 104, and no newline appended.
QUELBY_OS_EXPORT void logVPrintfPlain(quint32 number, const char *format, va_list arguments);

// The common step. Formats into 512 bytes (at most 511 characters; longer
// output is cut). A message that formats to nothing, or fails to format, is
// dropped. With `appendNewline`, a message of at most 510 characters that does
// not end in a line feed gets one; a message of 511 characters or more (cut to
// 511) is delivered as it is. Then every sink receives it with the current time.
QUELBY_OS_EXPORT void logVPrintf(quint32 code, bool appendNewline, const char *format,
                                 va_list arguments);
