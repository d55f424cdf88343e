#pragma once

// Timecode values, their arithmetic from milliseconds and their text, shared by
// the timeline ruler, trigger descriptions, the Set Timecode action and the
// script API. Any thread; no state.

#include "zephon_core/ZephonCoreGlobal.h"

#include <QtCore/QString>

// Stored as a small integer; functions take the number, so stored values of
// unknown formats reach them unchanged.
enum TimecodeFormat : quint8 {
    Film24 = 0,
    EBU25 = 1,
    NTSC30 = 2,
    SMPTE30 = 3,
};

// Four bytes in this order. Only the low six bits of `frames` are the frame
// number in the text form. All zero is midnight, frame 0.
struct TimecodeValue
{
    quint8 hours = 0;
    quint8 minutes = 0;
    quint8 seconds = 0;
    quint8 frames = 0;

    friend bool operator==(const TimecodeValue &, const TimecodeValue &) = default;
};

// "Film24", "EBU25", "NTSC30", "SMPTE30"; "Unknown" for 4 and above. Not translated.
ZEPHON_CORE_EXPORT QString timecodeFormatName(unsigned format);

// 24, 25, 30 for formats 0-3 (and 30 for 4); 0 for any other number.
ZEPHON_CORE_EXPORT int timecodeFormatFrameRate(unsigned format);

// The timecode of `milliseconds`: a started frame counts (frames round up),
// and a count that reaches the frame rate carries into the seconds. Formats
// other than 0 and 1 count 30 frames per second. Hours wrap at 256. Negative
// times are taken as 0.
ZEPHON_CORE_EXPORT TimecodeValue timecodeFromMilliseconds(int milliseconds, unsigned format);

// "hh:mm:ss.ff" of timecodeFromMilliseconds.
ZEPHON_CORE_EXPORT QString timecodeText(int milliseconds, unsigned format);
// "hh:mm:ss.ff" with the low six bits of the frames byte.
ZEPHON_CORE_EXPORT QString timecodeText(const TimecodeValue &value);

ZEPHON_CORE_EXPORT void clearTimecode(TimecodeValue &value);
