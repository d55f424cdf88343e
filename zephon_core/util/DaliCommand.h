#pragma once

// The numbering of DALI commands shared by the command value (DaliMacro), the
// trigger system and the DALI subsystem, with their display names. This is
// the one copy of the name tables: the DALI library uses these functions and
// keeps no table of its own. Any thread; no state.

#include "zephon_core/ZephonCoreGlobal.h"

#include <QtCore/QString>

namespace Dali {

// The kind byte of a DaliMacro (0-9); Timing (10) is used by the DALI
// subsystem's own command lists only.
enum class CommandKind : quint8 {
    DirectLevel = 0,
    RecallScene = 1,
    RelativeLevel = 2,
    LightSensor = 3,
    MotionSensor = 4,
    StartEmergencyTest = 5,
    StopEmergencyTest = 6,
    SetXyColour = 7,
    SetColourTemperature = 8,
    SetRgbwaColour = 9,
    Timing = 10,
};

// The dimming curve byte of a DaliMacro.
enum class DimmingCurve : quint8 {
    Logarithmic = 0, // DALI native
    Linear = 1,
};

// How a colour-temperature command carries its value; other modes carry none.
enum class Temperature : quint8 {
    ByteValue = 0,  // one byte
    Int32Value = 1, // a 32-bit number
};

// Translated name of a command kind (0-10); "Unknown" for any other number.
ZEPHON_CORE_EXPORT QString daliCommandKindName(int kind);

// Name of a DALI command number: the standard commands 0-8, the light-sensor
// commands 112, 117, 118 and the motion-sensor commands 119, 120; "Unknown"
// for any other number.
ZEPHON_CORE_EXPORT QString daliCommandName(int command);

// The fade time of a DALI fade-time code (1-15) in seconds, the standard's
// table rounded to one decimal: 1 0.7, 2 1.0, 3 1.4 ... 15 90.5; 0 for code 0
// and any other code.
ZEPHON_CORE_EXPORT float fadeTimeSeconds(int code);
// The same in whole milliseconds (700 for code 1), free of float rounding.
ZEPHON_CORE_EXPORT qint32 fadeTimeMilliseconds(int code);

} // namespace Dali
