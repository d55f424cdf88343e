#pragma once

// The colour gradient of the effect presets (value record 185): colour stops
// on a 16-bit position axis (0 to 65535), sampled by the effect renderers,
// the playback engine and the gradient editors. A gradient without stops is
// the unset gradient (the common value of a multi-selection).
//
// Stored form, inside the owner's element 185: quint16 stop count; per stop
// in position order quint16 position, quint16 id, the colour's six quint8,
// quint16 stop value. A gradient with a stop at all 65536 positions does not
// fit the stored count: saving it throws std::runtime_error. Loading rebuilds the position-by-id map from the stops
// and empties the sample cache.
//
// Thread: a plain value; that of its owner. stopCache() fills a cache inside
// a const object, so one gradient must not be read from two threads at once.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/RGBData.h"

#include <QtCore/qglobal.h>

#include <map>
#include <utility>
#include <vector>

class InStream;
class OutStream;

class LX_ENGINE_EXPORT ColourGradient
{
public:
    static constexpr int kRecordTag = 185;
    // The stop value of a stop added by setStop; kept, compared and copied,
    // not used by sampling.
    static constexpr quint16 kDefaultStopValue = 32768;

    struct Stop
    {
        quint32 id = 0;
        RGBData colour;
        quint16 stopValue = kDefaultStopValue;

        friend bool operator==(const Stop &, const Stop &) = default;
    };

    // The colour of a sample of an empty gradient: 00 00 00 FF 80 18.
    static constexpr RGBData kUnsetColour{0, 0, 0, 255, 128, 0x18};
    // The colour of the first stop added with a colour that is not fully set.
    static constexpr RGBData kWhite{255, 255, 255, 255, 128, RGBData::kAllChannels};

    ColourGradient() = default;
    // Each pair (position 0.0 to 1.0, clamped; colour) goes to setStop at
    // position x 65535, truncated, in list order.
    explicit ColourGradient(const std::vector<std::pair<double, RGBData>> &stops);

    // Adds a stop at `position` or recolours the one there; returns its id.
    // A colour without all five mask bits does not recolour an existing stop,
    // and a new stop then takes the colour of the nearest stop above (the
    // last stop when none is above, white for the first stop).
    quint32 setStop(quint16 position, const RGBData &colour);
    void clear();
    bool isSet() const { return !m_stops.empty(); }

    const std::map<quint16, Stop> &stops() const { return m_stops; }
    const std::map<quint32, quint16> &stopPositions() const { return m_stopPositions; }
    // One entry per stop in position order: (position / 65535.0, colour).
    const std::vector<std::pair<double, RGBData>> &stopCache() const;

    // The colour at `position`: a stop's own colour at or outside the ends
    // and exactly at a stop, else the two neighbours interpolated (fourth
    // component 255, mask 31). With `normalise` every colour used is first
    // brought to full brightness and `intensity` (when given) receives the
    // brightness, 0 to 65536, of the colour the sample came from.
    RGBData sample(quint16 position, bool normalise = false, quint32 *intensity = nullptr) const;

    // Brings red, green and blue to full brightness; returns the brightness
    // m = floor((max(r, g, b) x 65536 + 128) / 255) the colour had.
    static quint32 normaliseColour(RGBData &colour);

    // Stops (positions, ids, colours, stop values) and the position map.
    friend bool operator==(const ColourGradient &a, const ColourGradient &b)
    {
        return a.m_stops == b.m_stops && a.m_stopPositions == b.m_stopPositions;
    }

    void load(InStream &stream);
    void save(OutStream &stream) const;

private:
    std::map<quint16, Stop> m_stops;
    std::map<quint32, quint16> m_stopPositions;
    mutable std::vector<std::pair<double, RGBData>> m_stopCache;
};
