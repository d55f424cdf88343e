#pragma once

// The 8-byte key through which groups, scenes and cues name a fixture, a
// fixture element, a group or another target: byte 0 (the least significant
// byte of the 64-bit value) is the kind, bytes 1 and 2 the 16-bit object
// number, high byte first; the other bytes are 0 for the kinds made here.
// Kinds: 1 fixture, 2 fixture element, 3 group, 4 pixel matrix, 7 fixture in
// its second form. Keys order by their 64-bit value. Stored as an int64
// inside an element of kTypeCode. A plain value; any thread.
//
// Stand-in: kind and number only; the programming model completes it with
// the element and mode bytes of kinds 2 and 7.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/qglobal.h>

#include <compare>

class LX_ENGINE_EXPORT FixOrGroupKey
{
public:
    static constexpr int kTypeCode = 127;
    static constexpr quint8 kFixture = 1;
    static constexpr quint8 kFixtureElement = 2;
    static constexpr quint8 kGroup = 3;
    static constexpr quint8 kPixelMatrix = 4;

    constexpr FixOrGroupKey() = default;
    constexpr FixOrGroupKey(quint8 kind, quint16 number)
        : m_value(quint64(kind) | quint64(number >> 8) << 8 | quint64(number & 0xFF) << 16)
    {
    }
    static constexpr FixOrGroupKey fromValue(quint64 value)
    {
        FixOrGroupKey key;
        key.m_value = value;
        return key;
    }

    constexpr quint8 kind() const { return quint8(m_value); }
    constexpr quint16 number() const { return quint16(((m_value >> 8) & 0xFF) << 8 | ((m_value >> 16) & 0xFF)); }
    constexpr quint64 value() const { return m_value; }

    friend constexpr auto operator<=>(const FixOrGroupKey &, const FixOrGroupKey &) = default;

private:
    quint64 m_value = 0;
};
