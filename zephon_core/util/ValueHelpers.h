#pragma once

// Small value helpers shared across subsystems: serial-port parity names, the
// white part of an RGB colour, and the equality of the value a controller
// reports in its message of type 63. Any thread.

#include "zephon_core/ZephonCoreGlobal.h"

#include <QtCore/QString>

#include <array>

// "None", "Odd", "Even" for 0, 1, 2, translated on first use (context
// QObject, disambiguation "Serial port parity"); empty for other indexes.
ZEPHON_CORE_EXPORT QString serialParityName(int index);

// `white` becomes the smallest of the three channels; with `subtract` it is
// also taken off each channel (nothing changes when it is 0).
ZEPHON_CORE_EXPORT void extractWhite(quint8 &red, quint8 &green, quint8 &blue, quint8 &white,
                                     bool subtract);

// The seven-byte value a controller reports in its message of type 63: three
// bytes and two unsigned 16-bit numbers. The controller session announces a
// changed node configuration only when a new report differs.
struct ReportedValue
{
    std::array<quint8, 3> bytes{};
    quint16 first = 0;
    quint16 second = 0;
};

// True when the three bytes and both numbers are equal.
ZEPHON_CORE_EXPORT bool reportedValueEquals(const ReportedValue &a, const ReportedValue &b);
