#include "zephon_core/util/LiveDaliQueue.h"

#include "zephon_core/util/DaliMacro.h"

#include <tuple>

bool liveDaliQueueKeyLess(const LiveDaliQueueKey &a, const LiveDaliQueueKey &b)
{
    return std::tie(a.number, a.first, a.second) < std::tie(b.number, b.first, b.second);
}

int liveDaliCommandDelay(const DaliMacro &command)
{
    switch (command.kind()) {
    case 7:
        return 320;
    case 8:
        return 220;
    case 9:
        return 360;
    default:
        return 30;
    }
}
