#pragma once

// The universes and channels one Advatek port occupies: from its start
// universe and 0-based start channel to its end universe and end channel,
// both ends included. The end is counted from the first channel of the start
// universe (the port's start channel does not move it), and only whole pixels
// fill a universe. Patch checks compare universe numbers with the start and
// end universe; a port that sends no pixel has no span at all (see
// Advatek::DeviceConfig::portSpan).
//
// Thread: a plain value.

#include <QtCore/qglobal.h>

#include <optional>

namespace Advatek {

struct PortSpan
{
    quint16 startUniverse = 0;
    quint16 startChannel = 0;
    quint16 endUniverse = 0;
    quint16 endChannel = 0;

    bool containsUniverse(quint16 universe) const { return universe >= startUniverse && universe <= endUniverse; }
    // True when the two spans have a universe in common.
    bool sharesUniverseWith(const PortSpan &other) const
    {
        return startUniverse <= other.endUniverse && other.startUniverse <= endUniverse;
    }

    friend bool operator==(const PortSpan &, const PortSpan &) = default;
};

// The clash rule of the patch checks: two ports clash when both occupy
// universes and have one in common. A port without a span clashes with
// nothing.
inline bool spansClash(const std::optional<PortSpan> &a, const std::optional<PortSpan> &b)
{
    return a && b && a->sharesUniverseWith(*b);
}

} // namespace Advatek
