#include "os/Ticks.h"

#include <ctime>

namespace {

bool readClock(clockid_t clock, timespec &now)
{
    return ::clock_gettime(clock, &now) == 0;
}

} // namespace

quint64 tickCount()
{
    timespec now{};
    // CLOCK_BOOTTIME keeps counting through suspend, like the machine's uptime;
    // a kernel without it still gives a steady count from CLOCK_MONOTONIC.
    if (!readClock(CLOCK_BOOTTIME, now) && !readClock(CLOCK_MONOTONIC, now))
        return 0;
    return quint64(now.tv_sec) * 1000u + quint64(now.tv_nsec) / 1000000u;
}

quint64 millisecondsSinceStart()
{
    static const quint64 s_firstTick = tickCount();
    return tickCount() - s_firstTick;
}

quint64 microsecondCounter()
{
    timespec now{};
    if (!readClock(CLOCK_MONOTONIC, now))
        return 0;
    return quint64(now.tv_sec) * 1000000u + quint64(now.tv_nsec) / 1000u;
}
