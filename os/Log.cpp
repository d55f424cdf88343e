#include "os/Log.h"

#include <cstdio>
#include <ctime>
#include <functional>
#include <mutex>
#include <set>
#include <utility>

namespace {

constexpr int kBufferSize = 512;
constexpr quint32 kLogPrintfBase = 130;
constexpr quint32 kPlainBase = 104;

using Sink = std::pair<LogSinkCallback, void *>;

// Function pointers and data pointers get a total order only through std::less.
struct SinkOrder
{
    bool operator()(const Sink &a, const Sink &b) const
    {
        if (a.first != b.first)
            return std::less<LogSinkCallback>()(a.first, b.first);
        return std::less<void *>()(a.second, b.second);
    }
};

struct LogState
{
    std::recursive_mutex mutex;
    std::set<Sink, SinkOrder> sinks; // guarded by mutex
};

LogState &logState()
{
    // Never destroyed: code running in static destructors or in threads that
    // outlive main may still log.
    static LogState *const s_state = new LogState;
    return *s_state;
}

} // namespace

void addLogSink(LogSinkCallback callback, void *userData)
{
    LogState &state = logState();
    std::lock_guard lock(state.mutex);
    state.sinks.insert({callback, userData});
}

void removeLogSink(LogSinkCallback callback, void *userData)
{
    LogState &state = logState();
    std::lock_guard lock(state.mutex);
    state.sinks.erase({callback, userData});
}

void logVPrintf(quint32 code, bool appendNewline, const char *format, va_list arguments)
{
    char text[kBufferSize];
    int length = std::vsnprintf(text, sizeof text, format, arguments);
    if (length <= 0)
        return;
    if (length >= kBufferSize)
        length = kBufferSize - 1;
    if (appendNewline && length <= kBufferSize - 2 && text[length - 1] != '\n') {
        text[length] = '\n';
        text[length + 1] = '\0';
    }

    const qint64 timeSecs = qint64(std::time(nullptr));

    LogState &state = logState();
    std::lock_guard lock(state.mutex);
    // A sink may add or remove sinks (on this thread, through the recursive
    // mutex) while it runs. Each step looks up the next pair after the one
    // just called in the live set, so no iterator is held across a call and a
    // removed pair is never called.
    auto next = state.sinks.begin();
    while (next != state.sinks.end()) {
        const Sink sink = *next;
        sink.first(code, timeSecs, text, sink.second);
        next = state.sinks.upper_bound(sink);
    }
}

void logPrintf(int category, int level, const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    logVPrintf(quint32(category * 8 + level) + kLogPrintfBase, true, format, arguments);
    va_end(arguments);
}

void logPrintfCode(quint32 code, const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    logVPrintf(code, true, format, arguments);
    va_end(arguments);
}

void logVPrintfPlain(quint32 number, const char *format, va_list arguments)
{
    logVPrintf(number + kPlainBase, false, format, arguments);
}
