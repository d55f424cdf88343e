#include "components/lx_engine/programming/Lkel.h"

#include "components/lx_engine/programming/CompactTime.h"
#include "os/DebugOutput.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <algorithm>

namespace {
// A value record: stored inside its owner, never made from a stream alone.
const Archive::TypeRegistration s_registration{Lkel::kRecordTag, "Lkel"};

// Streams up to this version (and 62) pack a type-6 element's nibble12,
// mode3, curve5 and nibble16 into value16 and store no nibble16.
constexpr quint16 kPackedTypeSixLast = 56;
constexpr quint16 kPackedTypeSixAlso = 62;
// Streams before this version (and 150) hold a type-11 element's aux8 and
// spread delay swapped.
constexpr quint16 kTypeElevenSwapEnd = 146;
constexpr quint16 kTypeElevenSwapAlso = 150;
// Streams up to this version (and 400 to 403) hold a type-9 or type-10
// element's variant split over exponent and mode3.
constexpr quint16 kSplitVariantLast = 388;
constexpr quint16 kSplitVariantAlsoFirst = 400;
constexpr quint16 kSplitVariantAlsoLast = 403;

constexpr quint32 kMaxField12 = 4095;

qint64 scaled(quint32 value, quint8 exponent)
{
    qint64 result = value;
    for (quint8 i = 0; i < exponent; ++i)
        result *= 10;
    return result;
}

bool isDmxColourType(quint8 type)
{
    return type == 9 || type == 10;
}
} // namespace

bool Lkel::keepsTimeInMantissa() const
{
    const quint8 t = type();
    return t == 6 || t == 9 || t == 10;
}

void Lkel::setSpreadFade(qint32 time)
{
    m_spreadFade = encodeCompactTime(time);
}

void Lkel::setSpreadDelay(qint32 time)
{
    m_spreadDelay = encodeCompactTime(time);
}

quint16 Lkel::frameIndex() const
{
    if (type() != LKEL_FRAME_REF)
        fatalError("Assert: 'getType() == LKEL_FRAME_REF' is FALSE", __LINE__, QUELBY_SOURCE_PATH_);
    return value16();
}

quint16 Lkel::referenceIndex() const
{
    if (type() != LKEL_REFERENCE)
        fatalError("Assert: 'getType() == LKEL_REFERENCE' is FALSE", __LINE__, QUELBY_SOURCE_PATH_);
    return value16();
}

quint16 Lkel::sequenceIndex() const
{
    if (type() != LKEL_SEQUENCE_REF && type() != LKEL_FLICKER_COLOUR)
        fatalError("Assert: 'getType() == LKEL_SEQUENCE_REF || getType() == LKEL_FLICKER_COLOUR' is FALSE", __LINE__,
                   QUELBY_SOURCE_PATH_);
    return value16();
}

quint16 Lkel::level() const
{
    const quint8 t = type();
    if (t == LKEL_REFERENCE || t == LKEL_FRAME_REF || t == LKEL_SEQUENCE_REF || t == LKEL_FLICKER_COLOUR)
        fatalError("Trap: 'getType() == LKEL_REFERENCE || getType() == LKEL_FRAME_REF || getType() == "
                   "LKEL_SEQUENCE_REF || getType() == LKEL_FLICKER_COLOUR' is TRUE",
                   __LINE__, QUELBY_SOURCE_PATH_);
    return value16();
}

qint64 Lkel::scaledMantissa() const
{
    return scaled(mantissa(), exponent());
}

qint64 Lkel::primaryTime() const
{
    if (keepsTimeInMantissa())
        return scaledMantissa();
    if (type() == LKEL_SEQUENCE_REF)
        return first12();
    return scaled(first12(), exponent());
}

qint64 Lkel::secondaryTime() const
{
    return keepsTimeInMantissa() ? 0 : scaled(second12(), exponent());
}

quint8 Lkel::mode() const
{
    return keepsTimeInMantissa() ? 0 : mode3();
}

quint8 Lkel::variant() const
{
    return keepsTimeInMantissa() ? 0 : nibble12();
}

quint8 Lkel::curve() const
{
    return isDmxColourType(type()) ? 0 : curve5();
}

quint8 Lkel::combinedByte() const
{
    if (isDmxColourType(type()))
        return quint8(nibble12() * 16 + nibble16());
    return aux8();
}

void Lkel::setCombinedByte(quint8 value)
{
    if (isDmxColourType(type())) {
        setNibble16(value & 0x0F);
        setNibble12(value >> 4);
    } else {
        setAux8(value);
    }
}

void Lkel::setTimes(qint32 a, qint32 b, qint32 c)
{
    // A negative time has no meaning here; cut into 12 bits it would turn
    // into a large one.
    quint32 ua = quint32(std::max(a, 0));
    quint32 ub = quint32(std::max(b, 0));
    quint32 uc = quint32(std::max(c, 0));
    quint8 exp = 0;
    const quint8 t = type();
    if (t == LKEL_SEQUENCE_REF) {
        while (std::max(ua, ub) > kMaxField12) {
            ua /= 10;
            ub /= 10;
            ++exp;
        }
        setMantissa(quint16(ua));
        setSecond12(quint16(ub));
        setFirst12(quint16(std::min(uc, kMaxField12)));
    } else if (t == 6 || t == 9 || t == 10 || t == 11 || t == 12) {
        while (ua > kMaxField12) {
            ua /= 10;
            ++exp;
        }
        setMantissa(quint16(ua));
    } else {
        while (std::max({ua, ub, uc}) > kMaxField12) {
            ua /= 10;
            ub /= 10;
            uc /= 10;
            ++exp;
        }
        setMantissa(quint16(ua));
        setSecond12(quint16(ub));
        setFirst12(quint16(uc));
    }
    setExponent(exp);
}

void Lkel::load(InStream &stream)
{
    const quint16 v = stream.version();
    *this = Lkel();

    quint16 element = 0, value12 = 0, value16 = 0;
    quint8 lowByte = 0, type = 0, nibble28 = 0, flags5 = 0, curve5 = 0;
    stream >> element >> lowByte >> value12 >> type >> value16 >> nibble28 >> flags5 >> curve5;
    setElement(element);
    setLowByte(lowByte);
    setValue12(value12);
    setType(type);
    setValue16(value16);
    setNibble28(nibble28);
    setFlags5(flags5);
    setCurve5(curve5);

    quint16 mantissa = 0;
    switch (this->type()) {
    case 4:
    case 9:
    case 10: {
        qint16 a = 0, b = 0;
        stream >> mantissa >> a >> b;
        setAux16a(a);
        setAux16b(b);
        break;
    }
    case 6: {
        stream >> mantissa;
        for (int i = 0; i < 4; ++i) {
            quint8 byte = 0;
            stream >> byte;
            setWord3Byte(i, byte);
        }
        break;
    }
    case 12: {
        quint32 word = 0;
        stream >> mantissa >> word;
        setWord3(word);
        break;
    }
    default: {
        quint8 aux8 = 0;
        quint16 second12 = 0, first12 = 0;
        stream >> aux8 >> mantissa >> second12 >> first12;
        setAux8(aux8);
        setSecond12(second12);
        setFirst12(first12);
        break;
    }
    }
    setMantissa(mantissa);

    quint8 exponent = 0, mode3 = 0, nibble12 = 0;
    stream >> exponent >> mode3 >> nibble12;
    setExponent(exponent);
    setMode3(mode3);
    setNibble12(nibble12);

    const bool packedTypeSix = v <= kPackedTypeSixLast || v == kPackedTypeSixAlso;
    if (!packedTypeSix) {
        quint8 nibble16 = 0;
        stream >> nibble16;
        setNibble16(nibble16);
    }
    stream >> m_spreadFade >> m_spreadDelay;

    if (packedTypeSix && this->type() == 6) {
        const quint16 packed = this->value16();
        setNibble12(packed & 0x0F);
        setMode3((packed >> 4) & 0x07);
        setCurve5((packed >> 7) & 0x1F);
        setNibble16((packed >> 12) & 0x0F);
        setValue16(255);
    }
    if ((v < kTypeElevenSwapEnd || v == kTypeElevenSwapAlso) && this->type() == 11) {
        const quint16 storedDelay = m_spreadDelay;
        m_spreadDelay = aux8();
        setAux8(quint8(std::min<quint16>(storedDelay, 255)));
    }
    if ((v <= kSplitVariantLast || (v >= kSplitVariantAlsoFirst && v <= kSplitVariantAlsoLast))
        && isDmxColourType(this->type())) {
        const quint8 oldVariant = this->nibble12();
        setNibble12(quint8((this->exponent() % 2) * 8 + this->mode3()));
        setMode3(oldVariant & 0x07);
        setExponent(0);
    }
}

void Lkel::save(OutStream &stream) const
{
    stream << element() << lowByte() << value12() << type() << value16() << nibble28() << flags5() << curve5();
    switch (type()) {
    case 4:
    case 9:
    case 10:
        stream << mantissa() << aux16a() << aux16b();
        break;
    case 6:
        stream << mantissa();
        for (int i = 0; i < 4; ++i)
            stream << word3Byte(i);
        break;
    case 12:
        stream << mantissa() << word3();
        break;
    default:
        stream << aux8() << mantissa() << second12() << first12();
        break;
    }
    stream << exponent() << mode3() << nibble12() << nibble16() << m_spreadFade << m_spreadDelay;
}
