#include "zephon_core/util/DaliMacro.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QtEndian>

#include <algorithm>
#include <iterator>

namespace {

const Archive::TypeRegistration s_registration{DaliMacro::kRecordTag, "DaliMacro"};

constexpr int kPayload = 6;

// Stream versions at which the archive form grew.
constexpr quint16 kVersionFieldForm = 255;
constexpr quint16 kVersionRgbBytes = 260;
constexpr quint16 kVersionDimmingCurve = 534;
constexpr quint16 kVersionWideXy = 655;
constexpr quint16 kVersionTemperatureMode = 682;
constexpr quint16 kVersionWideInterface = 778;

// The payload bytes [first, end) that a value's kind uses. Copying and
// comparing share this one definition, so a copy always compares equal to
// its source.
struct PayloadRange
{
    int first;
    int end;
};

PayloadRange usedPayload(const std::array<quint8, DaliMacro::kSize> &bytes)
{
    switch (bytes[3]) {
    case 0: case 1: case 2: case 3: case 4: case 5: case 6:
        return {6, 7};
    case 7:
        return {6, 14};
    case 8:
        // Level and mode always; the value only where the mode carries one.
        if (bytes[7] == 0)
            return {6, 9};
        if (bytes[7] == 1)
            return {6, 12};
        return {6, 8};
    case 9:
        return {6, 12};
    default:
        return {6, 6};
    }
}

// n x 255 + 127: the middle of the 16-bit range that an old one-byte
// coordinate stood for.
quint16 widenCoordinate(quint32 n)
{
    return quint16((n & 0xFF) * 255 + 127);
}

} // namespace

DaliMacro &DaliMacro::operator=(const DaliMacro &other)
{
    const PayloadRange used = usedPayload(other.m_bytes);
    std::copy(other.m_bytes.begin(), other.m_bytes.begin() + kPayload, m_bytes.begin());
    std::copy(other.m_bytes.begin() + used.first, other.m_bytes.begin() + used.end,
              m_bytes.begin() + used.first);
    return *this;
}

bool operator==(const DaliMacro &a, const DaliMacro &b)
{
    if (!std::equal(a.m_bytes.begin(), a.m_bytes.begin() + kPayload, b.m_bytes.begin()))
        return false;
    // Bytes 0-5 are equal, so both have the same kind; for kind 8 the range
    // holds the mode byte, so values of different modes differ.
    const PayloadRange used = usedPayload(a.m_bytes);
    return std::equal(a.m_bytes.begin() + used.first, a.m_bytes.begin() + used.end,
                      b.m_bytes.begin() + used.first);
}

quint16 DaliMacro::word(int index) const
{
    return qFromLittleEndian<quint16>(m_bytes.data() + index);
}

void DaliMacro::setWord(int index, quint16 value)
{
    qToLittleEndian<quint16>(value, m_bytes.data() + index);
}

quint16 DaliMacro::interfaceId() const
{
    return word(0);
}

void DaliMacro::setInterfaceId(quint16 id)
{
    setWord(0, id);
}

quint8 DaliMacro::level() const
{
    switch (kind()) {
    case 0:
    case 8:
        return m_bytes[6];
    case 7:
        return m_bytes[10];
    case 9:
        return m_bytes[11];
    default:
        return 0;
    }
}

void DaliMacro::setLevel(quint8 level)
{
    switch (kind()) {
    case 0:
    case 8:
        m_bytes[6] = level;
        break;
    case 7:
        m_bytes[10] = level;
        break;
    case 9:
        m_bytes[11] = level;
        break;
    default:
        break;
    }
}

quint8 DaliMacro::red() const
{
    return kind() == 7 ? m_bytes[11] : kind() == 9 ? m_bytes[6] : 0;
}

quint8 DaliMacro::green() const
{
    return kind() == 7 ? m_bytes[12] : kind() == 9 ? m_bytes[7] : 0;
}

quint8 DaliMacro::blue() const
{
    return kind() == 7 ? m_bytes[13] : kind() == 9 ? m_bytes[8] : 0;
}

quint16 DaliMacro::x() const
{
    return word(6);
}

quint16 DaliMacro::y() const
{
    return word(8);
}

quint32 DaliMacro::temperatureValue() const
{
    if (m_bytes[7] == 0)
        return m_bytes[8];
    if (m_bytes[7] == 1)
        return qFromLittleEndian<quint32>(m_bytes.data() + 8);
    return 0;
}

void DaliMacro::setXy(quint16 x, quint16 y)
{
    if (kind() != 7)
        return;
    setWord(6, x);
    setWord(8, y);
}

void DaliMacro::setXyColour(quint16 x, quint16 y, quint8 level, quint8 red, quint8 green,
                            quint8 blue)
{
    setKind(7);
    setXy(x, y);
    m_bytes[10] = level;
    m_bytes[11] = red;
    m_bytes[12] = green;
    m_bytes[13] = blue;
}

void DaliMacro::setColourTemperature(quint8 level, quint32 value, quint8 mode)
{
    setKind(8);
    m_bytes[6] = level;
    m_bytes[7] = mode;
    if (mode == 0)
        m_bytes[8] = quint8(value);
    else if (mode == 1)
        qToLittleEndian<quint32>(value, m_bytes.data() + 8);
}

void DaliMacro::setRgbwaColour(quint8 red, quint8 green, quint8 blue, quint8 white, quint8 amber,
                               quint8 level)
{
    setKind(9);
    m_bytes[6] = red;
    m_bytes[7] = green;
    m_bytes[8] = blue;
    m_bytes[9] = white;
    m_bytes[10] = amber;
    m_bytes[11] = level;
}

void DaliMacro::write(OutStream &stream) const
{
    stream << interfaceId() << m_bytes[3] << m_bytes[4] << m_bytes[2] << m_bytes[5];
    switch (kind()) {
    case 0: case 1: case 2: case 3: case 4: case 5: case 6:
        stream << m_bytes[6];
        break;
    case 7:
        stream << x() << y() << m_bytes[10] << m_bytes[11] << m_bytes[12] << m_bytes[13];
        break;
    case 8:
        stream << m_bytes[6] << m_bytes[7];
        if (m_bytes[7] == 0)
            stream << m_bytes[8];
        else if (m_bytes[7] == 1)
            stream << temperatureValue();
        break;
    case 9:
        for (int i = 6; i <= 11; ++i)
            stream << m_bytes[i];
        break;
    default:
        break;
    }
}

void DaliMacro::read(InStream &stream)
{
    const quint16 version = stream.version();
    if (version < kVersionFieldForm) {
        quint32 a = 0;
        quint64 b = 0;
        stream >> a >> b;
        DaliMacro legacy;
        legacy.fromPackedLegacy(a, b);
        m_bytes = legacy.m_bytes;
        return;
    }

    if (version >= kVersionWideInterface) {
        quint16 id = 0;
        stream >> id;
        setInterfaceId(id);
    } else {
        quint8 id = 0;
        stream >> id;
        setInterfaceId(id == 0xFF ? kNoInterface : id);
    }
    stream >> m_bytes[3] >> m_bytes[4] >> m_bytes[2];
    if (version >= kVersionDimmingCurve)
        stream >> m_bytes[5];

    switch (kind()) {
    case 0: case 1: case 2: case 3: case 4: case 5: case 6:
        stream >> m_bytes[6];
        break;
    case 7:
        if (version >= kVersionWideXy) {
            quint16 x = 0;
            quint16 y = 0;
            stream >> x >> y;
            setWord(6, x);
            setWord(8, y);
        } else {
            quint8 x = 0;
            quint8 y = 0;
            stream >> x >> y;
            setWord(6, widenCoordinate(x));
            setWord(8, widenCoordinate(y));
        }
        stream >> m_bytes[10];
        if (version >= kVersionRgbBytes)
            stream >> m_bytes[11] >> m_bytes[12] >> m_bytes[13];
        break;
    case 8:
        stream >> m_bytes[6];
        if (version >= kVersionTemperatureMode)
            stream >> m_bytes[7];
        else
            m_bytes[7] = 0;
        if (m_bytes[7] == 0) {
            stream >> m_bytes[8];
        } else if (m_bytes[7] == 1) {
            quint32 value = 0;
            stream >> value;
            qToLittleEndian<quint32>(value, m_bytes.data() + 8);
        }
        break;
    case 9:
        for (int i = 6; i <= 11; ++i)
            stream >> m_bytes[i];
        break;
    default:
        break;
    }
}

void DaliMacro::setHeaderFromPacked(quint32 a)
{
    setInterfaceId(quint16(a & 0xFF));
    setKind(quint8((a >> 8) & 7));
    setFadeTime((a & (1u << 11)) ? quint8((a >> 12) & 0xF) : kKeepFadeTime);
    setAddress(quint8((a >> 16) & 0xFF));
    setDimmingCurve(0);
}

void DaliMacro::fromPackedLegacy(quint32 a, quint64 b)
{
    setHeaderFromPacked(a);
    m_bytes[6] = quint8(b & 0xFF);
    if (kind() != 7)
        return;
    switch (b & 0xF) {
    case 0:
        setWord(6, widenCoordinate(quint32(b >> 20)));
        setWord(8, widenCoordinate(quint32(b >> 12)));
        m_bytes[10] = quint8(b >> 4);
        break;
    case 1:
        setKind(8);
        m_bytes[6] = quint8(b >> 4);
        m_bytes[7] = 0;
        m_bytes[8] = quint8(b >> 12);
        break;
    case 2:
        setKind(9);
        m_bytes[6] = quint8(b >> 44);
        m_bytes[7] = quint8(b >> 36);
        m_bytes[8] = quint8(b >> 28);
        m_bytes[9] = quint8(b >> 20);
        m_bytes[10] = quint8(b >> 12);
        m_bytes[11] = quint8(b >> 4);
        break;
    default:
        break;
    }
}

void DaliMacro::fromPacked32(quint32 a)
{
    setHeaderFromPacked(a);
    m_bytes[6] = quint8(a >> 24);
}

void DaliMacro::fromPacked64(quint64 a)
{
    setHeaderFromPacked(quint32(a));
    m_bytes[6] = quint8(a >> 32);
    if (kind() != 7)
        return;
    switch ((a >> 32) & 0xF) {
    case 0:
        setWord(6, widenCoordinate(quint32(a >> 52)));
        setWord(8, widenCoordinate(quint32(a >> 44)));
        m_bytes[10] = quint8(a >> 36);
        break;
    case 1:
        setKind(8);
        m_bytes[6] = quint8(a >> 36);
        m_bytes[7] = 0;
        m_bytes[8] = quint8(a >> 44);
        break;
    default:
        break;
    }
}

int daliFadeTimeCode(int durationCs)
{
    // Fade time of code X+1 (IEC 62386-102: 0.5 x sqrt(2^(X+1)) s), cut to
    // tenths of a second, in centiseconds, minus one.
    static constexpr int kUpperBounds[] = {
        69, 99, 139, 199, 279, 399, 559, 799, 1129, 1599, 2259, 3199, 4519, 6399, 9049,
    };
    for (int code = 0; code < int(std::size(kUpperBounds)); ++code) {
        if (kUpperBounds[code] >= durationCs)
            return code;
    }
    return 15;
}
