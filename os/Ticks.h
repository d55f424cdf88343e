#pragma once

// The tick source: a millisecond count since the machine started, the
// milliseconds since this process first asked, and a microsecond counter for
// timing short runs. Any thread; no lock (the first value of
// millisecondsSinceStart is taken once, guarded as a function-local static).

#include "os/OsGlobal.h"

// Milliseconds since the system started, counting time spent suspended
// (CLOCK_BOOTTIME). Does not wrap in practice.
QUELBY_OS_EXPORT quint64 tickCount();

// tickCount() minus the value tickCount() gave on the first call of this
// function in the process: 0 or a small value on that first call, then
// growing with the tick count.
QUELBY_OS_EXPORT quint64 millisecondsSinceStart();

// A monotonic counter in microseconds (CLOCK_MONOTONIC; does not count
// suspend). Only differences between two readings mean anything; 0 when the
// clock cannot be read.
QUELBY_OS_EXPORT quint64 microsecondCounter();
