#include "zephon_core/util/Timecode.h"

#include <algorithm>

QString timecodeFormatName(unsigned format)
{
    static const char *const kNames[] = {"Film24", "EBU25", "NTSC30", "SMPTE30", "Unknown"};
    return QString::fromLatin1(kNames[std::min(format, 4u)]);
}

int timecodeFormatFrameRate(unsigned format)
{
    switch (format) {
    case 0:
        return 24;
    case 1:
        return 25;
    case 2:
    case 3:
    case 4:
        return 30;
    default:
        return 0;
    }
}

TimecodeValue timecodeFromMilliseconds(int milliseconds, unsigned format)
{
    const unsigned fps = format == 0 ? 24 : format == 1 ? 25 : 30;
    const unsigned t = unsigned(std::max(milliseconds, 0));
    unsigned seconds = t / 1000;
    // Rounded up: the first millisecond of a frame already shows that frame.
    unsigned frames = ((t % 1000) * fps + 999) / 1000;
    if (frames == fps) {
        frames = 0;
        ++seconds;
    }
    TimecodeValue value;
    value.hours = quint8(seconds / 3600);
    value.minutes = quint8((seconds / 60) % 60);
    value.seconds = quint8(seconds % 60);
    value.frames = quint8(frames);
    return value;
}

QString timecodeText(int milliseconds, unsigned format)
{
    return timecodeText(timecodeFromMilliseconds(milliseconds, format));
}

QString timecodeText(const TimecodeValue &value)
{
    return QString::asprintf("%02d:%02d:%02d.%02d", int(value.hours), int(value.minutes),
                             int(value.seconds), int(value.frames & 0x3F));
}

void clearTimecode(TimecodeValue &value)
{
    value = TimecodeValue();
}
