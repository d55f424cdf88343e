#pragma once

// Debug output, fatal errors and the consistency checks every subsystem ends
// in. Any thread; no state. Each printer formats at most 511 characters into
// one buffer and writes it to the platform's debug output (on Linux: one
// write(2) to standard error), so concurrent lines never interleave.

#include "os/OsGlobal.h"

#include <cstdarg>

// printf-style line to the debug output; output beyond 511 characters is cut.
QUELBY_OS_EXPORT void debugPrintf(const char *format, ...) Q_ATTRIBUTE_FORMAT_PRINTF(1, 2);
QUELBY_OS_EXPORT void debugVPrintf(const char *format, va_list arguments);

// Prints "Error %s at line %d in file %s\n" and ends the process at once
// (abnormal termination: no destructors, no message box).
[[noreturn]] QUELBY_OS_EXPORT void fatalError(const char *message, int line, const char *sourcePath);

// The same print, and returns: for a failed check after which work goes on.
QUELBY_OS_EXPORT void printAssertion(const char *message, int line, const char *sourcePath);

// Consistency checks. The message names the failed expression:
//   QB_ASSERT(cond)       "Assert: 'cond' is FALSE"      when cond does not hold
//   QB_TRAP(cond)         "Trap: 'cond' is TRUE"         when cond holds
//   QB_LOGIC_TRUE(cond)   "Logic error: 'cond' is TRUE"  when cond holds
//   QB_LOGIC_FALSE(cond)  "Logic error: 'cond' is FALSE" when cond does not hold
// All end in fatalError; the QB_SOFT_ forms print through printAssertion and
// carry on. The path is the source file's path within the tree.
#define QB_CHECK_FAIL_(report, text) report(text, __LINE__, QUELBY_SOURCE_PATH_)
#define QB_ASSERT(cond) \
    do { if (!(cond)) QB_CHECK_FAIL_(fatalError, "Assert: '" #cond "' is FALSE"); } while (false)
#define QB_TRAP(cond) \
    do { if (cond) QB_CHECK_FAIL_(fatalError, "Trap: '" #cond "' is TRUE"); } while (false)
#define QB_LOGIC_TRUE(cond) \
    do { if (cond) QB_CHECK_FAIL_(fatalError, "Logic error: '" #cond "' is TRUE"); } while (false)
#define QB_LOGIC_FALSE(cond) \
    do { if (!(cond)) QB_CHECK_FAIL_(fatalError, "Logic error: '" #cond "' is FALSE"); } while (false)
#define QB_SOFT_ASSERT(cond) \
    do { if (!(cond)) QB_CHECK_FAIL_(printAssertion, "Assert: '" #cond "' is FALSE"); } while (false)
#define QB_SOFT_TRAP(cond) \
    do { if (cond) QB_CHECK_FAIL_(printAssertion, "Trap: '" #cond "' is TRUE"); } while (false)

// __FILE__ relative to the source tree: the build passes the tree's root
// length so that messages do not carry the build machine's folders.
#if defined(QUELBY_SOURCE_ROOT_LENGTH)
#define QUELBY_SOURCE_PATH_ (__FILE__ + QUELBY_SOURCE_ROOT_LENGTH)
#else
#define QUELBY_SOURCE_PATH_ __FILE__
#endif
