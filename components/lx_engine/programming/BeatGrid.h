#pragma once

// The beat layout of a timeline's time signature, which the timeline canvas
// draws as bars and beats, and the text of a time position as bar and beat.
// A signature is numerator * 256 + denominator (0x0304 is 3/4); positions are
// milliseconds, the tempo beats per minute. The grid's unit is the half beat
// (30000 / tempo milliseconds). Pure functions; any thread.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/QString>

namespace BeatGrid {

struct BeatLayout
{
    quint8 beatsPerBar = 4;
    // 1 when the bar divides into beatsPerBar equal beats the grid may show.
    quint8 beatSteps = 1;
    quint8 halfBeatsPerBar = 8;

    friend bool operator==(const BeatLayout &, const BeatLayout &) = default;
};

// 3/4, 5/4, 6/8 and 7/8 have their own layouts; any other signature up to
// 5/4 is laid out as 4/4, above it as 12/8.
LX_ENGINE_EXPORT BeatLayout beatLayout(quint16 signature);

// "bar | beat" with bars and beats counted from 0 (the bar with up to six
// significant digits, the beat with two decimals), "0.00" for a signature
// with numerator 0.
LX_ENGINE_EXPORT QString beatText(qint64 position, quint16 tempo, quint16 signature);
// The same counted from 1.
LX_ENGINE_EXPORT QString beatTextFromOne(qint64 position, quint16 tempo, quint16 signature);

} // namespace BeatGrid
