#include "zephon_core/util/MidiMessage.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/StreamCodes.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

namespace {

const Archive::TypeRegistration s_registration{MidiMessage::kTypeCode, "MidiMessage"};

constexpr quint8 kUniversalRealTime = 0x7F;
constexpr quint8 kMscSubId = 0x02;
constexpr quint8 kPlaceholderBit = 0x80;
// Sizes the first reservation of a stored message; larger data grows as read.
constexpr quint32 kReserveStep = 4096;

bool carriesCueFields(quint8 command)
{
    return command == Msc::kGo || command == Msc::kStop || command == Msc::kResume
           || command == Msc::kGoOff;
}

void appendCue(std::vector<quint8> &bytes, const MscCue &cue)
{
    if (cue.value == MscCue::kVariable) {
        bytes.push_back(quint8(kPlaceholderBit | (cue.type & 0x60) | (cue.variable & 0x07)));
        return;
    }
    char text[32];
    const int length = formatCueNumber(text, text + sizeof text, cue.value);
    bytes.insert(bytes.end(), text, text + std::min<int>(length, sizeof text));
}

// Reads one field starting at `pos` (not a 0x00 byte) into `cue` (null for a
// field that is ignored) and moves past it. A number field sets only the value.
void readField(const std::vector<quint8> &data, std::size_t &pos, MscCue *cue)
{
    const quint8 first = data[pos];
    if (first & kPlaceholderBit) {
        if (cue) {
            cue->value = MscCue::kVariable;
            cue->type = first & 0x60;
            cue->width = quint8(((first >> 3) & 3) + 1);
            cue->variable = first & 0x07;
        }
        ++pos;
        return;
    }
    // Unsigned, so that a long run of digits wraps instead of overflowing.
    quint32 integer = 0;
    quint32 fraction = 0;
    int fractionDigits = 0;
    bool seenDot = false;
    for (; pos < data.size(); ++pos) {
        const quint8 byte = data[pos];
        if (byte == 0x00 || (byte & kPlaceholderBit))
            break;
        if (byte == '.') {
            if (seenDot)
                break;
            seenDot = true;
            continue;
        }
        if (byte < '0' || byte > '9')
            continue;
        const quint32 digit = byte - '0';
        if (!seenDot) {
            integer = integer * 10 + digit;
        } else if (fractionDigits < 4) {
            fraction = fraction * 10 + digit;
            ++fractionDigits;
        }
    }
    static constexpr quint32 kScale[] = {1, 1000, 100, 10, 1};
    quint32 value = integer << 16;
    if (fraction != 0)
        value |= fraction * kScale[fractionDigits];
    if (cue)
        cue->value = qint32(value);
}

} // namespace

void MidiMessage::setData(std::size_t length, const quint8 *bytes)
{
    if (length == 0)
        m_data.clear();
    else
        m_data.assign(bytes, bytes + length);
}

bool MidiMessage::hasPlaceholders() const
{
    return std::any_of(m_data.begin(), m_data.end(),
                       [](quint8 byte) { return (byte & kPlaceholderBit) != 0; });
}

bool operator==(const MidiMessage &a, const MidiMessage &b)
{
    if (a.m_kind != b.m_kind)
        return false;
    if (a.m_kind == MidiMessage::kSystemKind) {
        if (a.m_channel != b.m_channel)
            return false;
    } else if (a.m_channel != MidiMessage::kAnyChannel && b.m_channel != MidiMessage::kAnyChannel
               && a.m_channel != b.m_channel) {
        return false;
    }
    return a.m_data == b.m_data;
}

void MidiMessage::write(OutStream &stream) const
{
    stream << m_kind << m_channel;
    stream.beginElement(StreamCode::Vector, true);
    stream << quint32(m_data.size());
    for (quint8 byte : m_data)
        stream << byte;
    stream.endElement(StreamCode::Vector);
}

void MidiMessage::read(InStream &stream)
{
    m_data.clear();
    stream >> m_kind >> m_channel;
    stream.beginElement(StreamCode::Vector);
    quint32 count = 0;
    stream >> count;
    if (count > kMaxStoredDataLength)
        throw std::runtime_error("MIDI message data too long");
    m_data.reserve(std::min(count, kReserveStep));
    for (quint32 i = 0; i < count; ++i) {
        quint8 byte = 0;
        stream >> byte;
        m_data.push_back(byte);
    }
    stream.endElement(StreamCode::Vector);
}

void buildMscCommand(MidiMessage &message, quint8 deviceId, quint8 commandFormat,
                     quint8 command, const MscCue &cue, const MscCue &cueList)
{
    std::vector<quint8> bytes{kUniversalRealTime, deviceId, kMscSubId, commandFormat, command};
    appendCue(bytes, cue);
    if (command == Msc::kGo) {
        bytes.push_back(0x00);
        appendCue(bytes, cueList);
    }
    message.setKind(MidiMessage::kSystemKind);
    message.setChannel(0);
    message.setData(bytes.size(), bytes.data());
}

bool parseMscCommand(const MidiMessage &message, quint8 &deviceId, quint8 &commandFormat,
                     quint8 &command, MscCue &cue, MscCue &cueList)
{
    const std::vector<quint8> &data = message.data();
    if (data.size() < 5 || data[0] != kUniversalRealTime || data[2] != kMscSubId)
        return false;
    deviceId = data[1];
    commandFormat = data[3];
    command = data[4];
    if (!carriesCueFields(command))
        return false;

    std::size_t pos = 5;
    int field = 0;
    while (pos < data.size()) {
        readField(data, pos, field == 0 ? &cue : field == 1 ? &cueList : nullptr);
        ++field;
        while (pos < data.size() && data[pos] == 0x00)
            ++pos;
    }
    return true;
}

int formatCueNumber(char *buffer, char *bufferEnd, qint32 value)
{
    const quint32 bits = quint32(value);
    const unsigned integer = bits >> 16;
    unsigned fraction = bits & 0xFFFF;
    char text[24];
    int length = std::snprintf(text, sizeof text, "%u", integer);
    if (fraction != 0) {
        int digits = 4;
        while (fraction % 10 == 0) {
            fraction /= 10;
            --digits;
        }
        length += std::snprintf(text + length, sizeof text - size_t(length), ".%0*u", digits,
                                fraction);
    }
    const std::ptrdiff_t room = std::max<std::ptrdiff_t>(bufferEnd - buffer, 0);
    std::copy(text, text + std::min<std::ptrdiff_t>(length, room), buffer);
    return length;
}
