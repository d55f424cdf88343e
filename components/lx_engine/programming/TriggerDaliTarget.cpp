#include "components/lx_engine/programming/TriggerDaliTarget.h"

#include "components/lx_engine/programming/TriggerParameterWord.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"

#include <array>

namespace {
constexpr quint16 kElementVersion = 255;       // the record's own element from here on
constexpr quint16 kLegacyPairVersion = 177;    // int32 and int64 from here on
constexpr quint16 kLegacyWideVersion = 120;    // int64 from here on, int32 before

std::array<quint8, DaliMacro::kSize> bytesOf(const qint32 *words)
{
    std::array<quint8, DaliMacro::kSize> bytes{};
    for (int i = 0; i < DaliMacro::kSize; ++i)
        bytes[std::size_t(i)] = TriggerParameterWord::byte(words[i / 4], i % 4);
    return bytes;
}
} // namespace

namespace TriggerDaliTarget {

DaliMacro defaultRecord()
{
    DaliMacro record;
    record.setInterfaceId(DaliMacro::kNoInterface);
    record.setAddress(255);
    record.setKind(255);
    record.setFadeTime(DaliMacro::kKeepFadeTime);
    record.setDimmingCurve(0);
    record.setCommandByte(255);
    return record;
}

DaliMacro fromWords(const qint32 *words)
{
    const std::array<quint8, DaliMacro::kSize> b = bytesOf(words);
    DaliMacro record;
    // The XY colour form is the one setter that covers every payload byte
    // (6 to 13); the header bytes, the kind among them, are set after it.
    record.setXyColour(quint16(b[6] | (b[7] << 8)), quint16(b[8] | (b[9] << 8)), b[10], b[11], b[12], b[13]);
    record.setInterfaceId(quint16(b[0] | (b[1] << 8)));
    record.setAddress(b[2]);
    record.setKind(b[3]);
    record.setFadeTime(b[4]);
    record.setDimmingCurve(b[5]);
    return record;
}

void toWords(const DaliMacro &record, qint32 *words)
{
    for (int i = 0; i < DaliMacro::kSize; ++i)
        TriggerParameterWord::setByte(words[i / 4], i % 4, record.byte(i));
}

void write(OutStream &stream, const qint32 *words)
{
    stream.beginElement(DaliMacro::kRecordTag, true);
    fromWords(words).write(stream);
    stream.endElement(DaliMacro::kRecordTag);
}

void read(InStream &stream, qint32 *words)
{
    const quint16 version = stream.version();
    DaliMacro record = defaultRecord();
    if (version >= kElementVersion) {
        stream.beginElement(DaliMacro::kRecordTag);
        record.read(stream);
        stream.endElement(DaliMacro::kRecordTag);
    } else if (version >= kLegacyPairVersion) {
        quint32 a = 0;
        quint64 b = 0;
        stream >> a >> b;
        record.fromPackedLegacy(a, b);
    } else if (version >= kLegacyWideVersion) {
        quint64 a = 0;
        stream >> a;
        record.fromPacked64(a);
    } else {
        quint32 a = 0;
        stream >> a;
        record.fromPacked32(a);
    }
    toWords(record, words);
}

} // namespace TriggerDaliTarget
