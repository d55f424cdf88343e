#pragma once

// A time given relative to an astronomical event of the day: the event's
// number and a signed offset from it in seconds. The default, event 6 with
// offset 0, is also what an extent answers for an astronomical time it does
// not hold.
//
// Thread: a plain value; that of its owner.

#include <QtCore/qglobal.h>

namespace Scheduling {

struct AstronomicalTime
{
    quint8 event = 6;
    qint64 offsetSeconds = 0;

    friend bool operator==(const AstronomicalTime &, const AstronomicalTime &) = default;
};

} // namespace Scheduling
