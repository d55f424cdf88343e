#pragma once

// The display and timing settings of a timeline (value code 102): its
// background colour, whether it shows its flag poles, its length and the
// timecode format it follows. A Timeline holds one and frames it with
// element 102 inside its own stored form in every version.
//
// Stored form (the fields inside element 102; the stored order is not the
// field order): quint32 backgroundColour, qint32 length, quint16
// timecodeFormat, bool flagPolesVisible (version 586 on; older streams leave
// the value the record held). A stored timecode format of 5 or more loads as
// 4 (none), so a loaded record always holds 0 to 4.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/qglobal.h>

class InStream;
class OutStream;

struct LX_ENGINE_EXPORT TimelineProperties
{
    static constexpr int kRecordTag = 102;
    // From this version on the flag-pole setting is stored.
    static constexpr quint16 kFlagPolesVersion = 586;

    // Timecode formats 0 to 3 are those of timecodeFormatName (Timecode.h);
    // 4 is no format ("Unknown"). Editors of several timelines use 5 for
    // "the selected timelines differ"; it is never loaded.
    static constexpr quint16 kNoTimecodeFormat = 4;
    static constexpr quint16 kMixedTimecodeFormats = 5;

    // 0xAARRGGBB.
    quint32 backgroundColour = 0xFFFFFFFF;
    bool flagPolesVisible = false;
    // Milliseconds; a negative stored length loads unchanged.
    qint32 length = 0;
    quint16 timecodeFormat = kNoTimecodeFormat;

    // The fields inside element 102; the stream's errors pass on.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const TimelineProperties &, const TimelineProperties &) = default;
};

// The timeline's reader and writer of the record's fields, inside the element
// 102 that the timeline opens and closes.
LX_ENGINE_EXPORT void readTimelineProperties(InStream &stream, TimelineProperties &properties);
LX_ENGINE_EXPORT void writeTimelineProperties(OutStream &stream, const TimelineProperties &properties);
