#pragma once

// The 8-byte key through which groups, scenes and cues name a fixture, a
// fixture element, a group or another target. Byte n is bits 8n to 8n + 7 of
// the 64-bit value:
//   byte 0     the kind: 1 fixture, 2 fixture element, 3 group, 4 pixel
//              matrix, 7 fixture in its second form; other kinds name other
//              targets (5 scene row, 6 DALI interface, 10 controller, ...)
//   bytes 1-2  the 16-bit object number, high byte first
//   bytes 3-4  kind 2: the fixture-element number, high byte first
//   byte 3     kind 7: the fixture's extra byte
// Keys compare and order by their 64-bit value.
//
// Stored form (element kRecordTag, written by the owner or by
// Archive::writeValue): one int64, the value.
//
// A plain value; any thread.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/qglobal.h>

#include <compare>

class InStream;
class OutStream;

class LX_ENGINE_EXPORT FixOrGroupKey
{
public:
    static constexpr int kTypeCode = 127;
    static constexpr int kRecordTag = kTypeCode;

    static constexpr quint8 kFixture = 1;
    static constexpr quint8 kFixtureElement = 2;
    static constexpr quint8 kGroup = 3;
    static constexpr quint8 kPixelMatrix = 4;
    static constexpr quint8 kFixtureSecondForm = 7;

    constexpr FixOrGroupKey() = default;
    // A key of `kind` naming object `number`; the other bytes are 0.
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
    // Kind 2: element `element` of fixture `fixture`.
    static constexpr FixOrGroupKey fixtureElement(quint16 fixture, quint16 element)
    {
        return fromValue(FixOrGroupKey(kFixtureElement, fixture).m_value | quint64(element >> 8) << 24
                         | quint64(element & 0xFF) << 32);
    }
    // Kind 7: fixture `fixture` with its extra byte.
    static constexpr FixOrGroupKey fixtureSecondForm(quint16 fixture, quint8 extra)
    {
        return fromValue(FixOrGroupKey(kFixtureSecondForm, fixture).m_value | quint64(extra) << 24);
    }

    // Byte `index` (0-7) of the key.
    constexpr quint8 byte(int index) const { return quint8(m_value >> (8 * index)); }
    constexpr quint8 kind() const { return byte(0); }
    constexpr quint16 number() const { return quint16(byte(1) << 8 | byte(2)); }
    // Bytes 3-4, high byte first: the element number of a kind-2 key.
    constexpr quint16 elementNumber() const { return quint16(byte(3) << 8 | byte(4)); }
    // Byte 3: the extra byte of a kind-7 key.
    constexpr quint8 extraByte() const { return byte(3); }
    constexpr quint64 value() const { return m_value; }

    // The int64 inside the element.
    void save(OutStream &stream) const;
    // Stream errors pass on; any 64-bit value is a key.
    void load(InStream &stream);

    friend constexpr auto operator<=>(const FixOrGroupKey &, const FixOrGroupKey &) = default;

private:
    quint64 m_value = 0;
};
