#include "os/DebugOutput.h"

#include <cerrno>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

constexpr int kBufferSize = 512;

void writeToDebugOutput(const char *text, size_t length)
{
    // One write per line keeps lines of concurrent threads whole.
    while (length > 0) {
        const ssize_t written = ::write(STDERR_FILENO, text, length);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        text += written;
        length -= size_t(written);
    }
}

} // namespace

void debugVPrintf(const char *format, va_list arguments)
{
    char buffer[kBufferSize];
    const int length = std::vsnprintf(buffer, sizeof buffer, format, arguments);
    if (length <= 0)
        return;
    writeToDebugOutput(buffer, std::min<size_t>(size_t(length), kBufferSize - 1));
}

void debugPrintf(const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    debugVPrintf(format, arguments);
    va_end(arguments);
}

void printAssertion(const char *message, int line, const char *sourcePath)
{
    debugPrintf("Error %s at line %d in file %s\n", message, line, sourcePath);
}

void fatalError(const char *message, int line, const char *sourcePath)
{
    printAssertion(message, line, sourcePath);
    std::abort();
}
