#pragma once

// One look element: the compiled programming of one fixture element in a
// look, a fixed 20-byte record of four packed 32-bit words and two 16-bit
// compact times (CompactTime.h), so that playback walks a look's elements
// linearly.
//
//   word 0  bits 0-15 element (0xFFFF none), 16-27 value12, 28-31 nibble28
//   word 1  bits 0-7 lowByte, 8-11 type, 12-15 nibble12, 16-31 value16
//           (the entry index for the reference types)
//   word 2  bits 0-4 flags5, 5-7 mode3, 8-12 curve5, 13-15 exponent (a
//           decimal exponent, 0-7), 16-19 nibble16, 20-31 mantissa
//   word 3  by type: 4, 9, 10 aux16a (bits 0-15) and aux16b (bits 16-31);
//           6 four bytes; 12 one int32; every other type aux8 (bits 0-7),
//           second12 (8-19) and first12 (20-31)
//
// The raw field accessors read and write the bits whatever the type; the
// typed accessors (frameIndex, level, primaryTime, ...) read the fields the
// way the element's type lays them out. The index accessors end the program
// (fatalError) when called on an element of another type: callers check
// type() first.
//
// Stored inside an element tagged kRecordTag that its owner (the look) opens;
// load() reads every format version back to the oldest.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/QtGlobal>

#include <array>

class InStream;
class OutStream;

class LX_ENGINE_EXPORT Lkel
{
public:
    static constexpr int kRecordTag = 171;

    // The types with names; the others (0, 1, 4, 6, 8-12) are numbers only.
    enum Type : quint8 {
        LKEL_REFERENCE = 2,
        LKEL_FRAME_REF = 3,
        LKEL_SEQUENCE_REF = 5,
        LKEL_FLICKER_COLOUR = 7,
    };
    static constexpr quint16 kNoElement = 0xFFFF;

    // The zero element: all five words zero.
    Lkel() = default;

    quint32 word0() const { return m_words[0]; }
    quint32 word1() const { return m_words[1]; }
    quint32 word2() const { return m_words[2]; }
    quint32 word3() const { return m_words[3]; }
    void setWord3(quint32 value) { m_words[3] = value; }

    // Raw fields (values wider than a field are cut to its bits).
    quint16 element() const { return quint16(field(0, 0, 16)); }
    void setElement(quint16 value) { setField(0, 0, 16, value); }
    quint16 value12() const { return quint16(field(0, 16, 12)); }
    void setValue12(quint16 value) { setField(0, 16, 12, value); }
    quint8 nibble28() const { return quint8(field(0, 28, 4)); }
    void setNibble28(quint8 value) { setField(0, 28, 4, value); }
    quint8 lowByte() const { return quint8(field(1, 0, 8)); }
    void setLowByte(quint8 value) { setField(1, 0, 8, value); }
    quint8 type() const { return quint8(field(1, 8, 4)); }
    void setType(quint8 value) { setField(1, 8, 4, value); }
    quint8 nibble12() const { return quint8(field(1, 12, 4)); }
    void setNibble12(quint8 value) { setField(1, 12, 4, value); }
    quint16 value16() const { return quint16(field(1, 16, 16)); }
    void setValue16(quint16 value) { setField(1, 16, 16, value); }
    quint8 flags5() const { return quint8(field(2, 0, 5)); }
    void setFlags5(quint8 value) { setField(2, 0, 5, value); }
    quint8 mode3() const { return quint8(field(2, 5, 3)); }
    void setMode3(quint8 value) { setField(2, 5, 3, value); }
    quint8 curve5() const { return quint8(field(2, 8, 5)); }
    void setCurve5(quint8 value) { setField(2, 8, 5, value); }
    quint8 exponent() const { return quint8(field(2, 13, 3)); }
    void setExponent(quint8 value) { setField(2, 13, 3, value); }
    quint8 nibble16() const { return quint8(field(2, 16, 4)); }
    void setNibble16(quint8 value) { setField(2, 16, 4, value); }
    quint16 mantissa() const { return quint16(field(2, 20, 12)); }
    void setMantissa(quint16 value) { setField(2, 20, 12, value); }
    // Word 3 of types 4, 9 and 10.
    qint16 aux16a() const { return qint16(field(3, 0, 16)); }
    void setAux16a(qint16 value) { setField(3, 0, 16, quint16(value)); }
    qint16 aux16b() const { return qint16(field(3, 16, 16)); }
    void setAux16b(qint16 value) { setField(3, 16, 16, quint16(value)); }
    // Word 3 of type 6: byte `index` (0-3, 0 the lowest).
    quint8 word3Byte(int index) const { return quint8(field(3, 8 * index, 8)); }
    void setWord3Byte(int index, quint8 value) { setField(3, 8 * index, 8, value); }
    // Word 3 of the other types.
    quint8 aux8() const { return quint8(field(3, 0, 8)); }
    void setAux8(quint8 value) { setField(3, 0, 8, value); }
    quint16 second12() const { return quint16(field(3, 8, 12)); }
    void setSecond12(quint16 value) { setField(3, 8, 12, value); }
    quint16 first12() const { return quint16(field(3, 20, 12)); }
    void setFirst12(quint16 value) { setField(3, 20, 12, value); }

    // The stored compact codes of the spread times.
    quint16 spreadFade() const { return m_spreadFade; }
    quint16 spreadDelay() const { return m_spreadDelay; }
    void setSpreadFadeCode(quint16 code) { m_spreadFade = code; }
    void setSpreadDelayCode(quint16 code) { m_spreadDelay = code; }
    // Store the compact code of `time` (10 ms units).
    void setSpreadFade(qint32 time);
    void setSpreadDelay(qint32 time);

    // value16 of an LKEL_FRAME_REF element; fatal for any other type.
    quint16 frameIndex() const;
    // value16 of an LKEL_REFERENCE element; fatal for any other type.
    quint16 referenceIndex() const;
    // value16 of an LKEL_SEQUENCE_REF or LKEL_FLICKER_COLOUR element; fatal
    // for any other type.
    quint16 sequenceIndex() const;
    // value16 of every type but the four reference types, for which it is
    // fatal.
    quint16 level() const;

    // mantissa x 10^exponent.
    qint64 scaledMantissa() const;
    // Types 6, 9, 10: mantissa x 10^exponent; type 5: first12 unscaled;
    // other types first12 x 10^exponent.
    qint64 primaryTime() const;
    // 0 for types 6, 9, 10; otherwise second12 x 10^exponent.
    qint64 secondaryTime() const;
    // mode3; 0 for types 6, 9, 10.
    quint8 mode() const;
    // nibble12; 0 for types 6, 9, 10.
    quint8 variant() const;
    // curve5; 0 for types 9, 10.
    quint8 curve() const;
    // Types 9, 10: nibble12 x 16 + nibble16; other types aux8.
    quint8 combinedByte() const;
    // The inverse of combinedByte().
    void setCombinedByte(quint8 value);

    // Packs times into the 12-bit fields with the shared decimal exponent
    // (restarted at 0), dividing by 10 until the scaled values fit; which
    // fields take a, b and c depends on the type (see the definition).
    // Negative times count as 0; the unscaled time c of type 5 is limited to
    // 4095.
    void setTimes(qint32 a, qint32 b, qint32 c);

    // The fields inside the owner's element, at the stream's version. Stream
    // errors pass on.
    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const Lkel &, const Lkel &) = default;

private:
    quint32 field(int word, int shift, int width) const
    {
        return (m_words[size_t(word)] >> shift) & ((quint64(1) << width) - 1);
    }
    void setField(int word, int shift, int width, quint32 value)
    {
        const quint32 mask = quint32(((quint64(1) << width) - 1) << shift);
        m_words[size_t(word)] = (m_words[size_t(word)] & ~mask) | ((value << shift) & mask);
    }
    // Types 6, 9 and 10 keep their primary time in the mantissa.
    bool keepsTimeInMantissa() const;

    std::array<quint32, 4> m_words{};
    quint16 m_spreadFade = 0;
    quint16 m_spreadDelay = 0;
};
