#include "components/lx_engine/programming/ColourGradient.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {
// A value record: stored inside its owner, never made from a stream alone.
const Archive::TypeRegistration s_registration{ColourGradient::kRecordTag, "ColourGradient"};

bool fullySet(const RGBData &colour)
{
    return (colour.mask & RGBData::kAllChannels) == RGBData::kAllChannels;
}

quint8 interpolate(quint8 a, quint8 b, float x)
{
    const int value = int(a) + int(std::trunc(float(int(b) - int(a)) * x));
    return quint8(std::clamp(value, 0, 255));
}

} // namespace

ColourGradient::ColourGradient(const std::vector<std::pair<double, RGBData>> &stops)
{
    for (const auto &[position, colour] : stops)
        setStop(quint16(std::clamp(position, 0.0, 1.0) * 65535.0), colour);
}

quint32 ColourGradient::setStop(quint16 position, const RGBData &colour)
{
    auto found = m_stops.find(position);
    if (found == m_stops.end()) {
        Stop stop;
        stop.id = m_stopPositions.empty() ? 0 : m_stopPositions.rbegin()->first + 1;
        if (fullySet(colour)) {
            stop.colour = colour;
        } else if (m_stops.empty()) {
            stop.colour = kWhite;
        } else {
            const auto above = m_stops.upper_bound(position);
            stop.colour = above != m_stops.end() ? above->second.colour : m_stops.rbegin()->second.colour;
        }
        found = m_stops.emplace(position, stop).first;
    } else if (fullySet(colour)) {
        found->second.colour = colour;
    }
    m_stopPositions[found->second.id] = position;
    m_stopCache.clear();
    return found->second.id;
}

void ColourGradient::clear()
{
    m_stops.clear();
    m_stopPositions.clear();
    m_stopCache.clear();
}

const std::vector<std::pair<double, RGBData>> &ColourGradient::stopCache() const
{
    if (m_stopCache.empty() && !m_stops.empty()) {
        m_stopCache.reserve(m_stops.size());
        for (const auto &[position, stop] : m_stops)
            m_stopCache.emplace_back(position / 65535.0, stop.colour);
    }
    return m_stopCache;
}

quint32 ColourGradient::normaliseColour(RGBData &colour)
{
    const quint32 brightest = std::max({colour.red, colour.green, colour.blue});
    const quint32 m = (brightest * 65536u + 128u) / 255u;
    if (m == 0)
        return 0;
    for (quint8 *channel : {&colour.red, &colour.green, &colour.blue})
        *channel = quint8(std::min<quint32>((quint32(*channel) * 65536u + (m + 1u) / 2u) / m, 255u));
    return m;
}

RGBData ColourGradient::sample(quint16 position, bool normalise, quint32 *intensity) const
{
    if (m_stops.empty()) {
        if (intensity)
            *intensity = 0;
        return kUnsetColour;
    }
    const auto single = [&](RGBData colour) {
        const quint32 m = normalise ? normaliseColour(colour) : 0;
        if (intensity)
            *intensity = m;
        return colour;
    };
    const auto first = m_stops.begin();
    if (m_stops.size() == 1 || position <= first->first)
        return single(first->second.colour);
    const auto upper = m_stops.lower_bound(position);
    if (upper == m_stops.end())
        return single(m_stops.rbegin()->second.colour);
    if (upper->first == position)
        return single(upper->second.colour);
    const auto lower = std::prev(upper);

    RGBData a = lower->second.colour;
    RGBData b = upper->second.colour;
    const float x = float(position - lower->first) / float(upper->first - lower->first);
    quint32 mA = 0;
    quint32 mB = 0;
    if (normalise) {
        mA = normaliseColour(a);
        mB = normaliseColour(b);
    }
    if (intensity)
        *intensity = quint32(qint64(mA) + qint64(std::trunc(float(qint64(mB) - qint64(mA)) * x)));
    return RGBData{interpolate(a.red, b.red, x),
                   interpolate(a.green, b.green, x),
                   interpolate(a.blue, b.blue, x),
                   255,
                   interpolate(a.temperature, b.temperature, x),
                   RGBData::kAllChannels};
}

void ColourGradient::load(InStream &stream)
{
    clear();
    quint16 count = 0;
    stream >> count;
    for (quint16 i = 0; i < count; ++i) {
        quint16 position = 0;
        quint16 id = 0;
        Stop stop;
        stream >> position >> id;
        stream >> stop.colour.red >> stop.colour.green >> stop.colour.blue >> stop.colour.alpha
            >> stop.colour.temperature >> stop.colour.mask;
        stream >> stop.stopValue;
        stop.id = id;
        m_stops[position] = stop;
    }
    for (const auto &[position, stop] : m_stops)
        m_stopPositions[stop.id] = position;
}

void ColourGradient::save(OutStream &stream) const
{
    // Every position can hold a stop, one more than the stored count holds:
    // refuse rather than write a count that does not match the stops.
    if (m_stops.size() > 0xFFFFu)
        throw std::runtime_error("A colour gradient with a stop at every position cannot be stored");
    stream << quint16(m_stops.size());
    for (const auto &[position, stop] : m_stops) {
        stream << position << quint16(stop.id);
        stream << stop.colour.red << stop.colour.green << stop.colour.blue << stop.colour.alpha
               << stop.colour.temperature << stop.colour.mask;
        stream << stop.stopValue;
    }
}
