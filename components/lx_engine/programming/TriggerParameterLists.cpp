#include "components/lx_engine/programming/TriggerParameterLists.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/StreamCodes.h"

#include <algorithm>

namespace TriggerParameterLists {

void write(OutStream &stream, const QByteArray &bytes, const std::vector<TriggerWildcard> &wildcards)
{
    stream.beginElement(StreamCode::Vector, true);
    stream << quint32(bytes.size());
    for (const char byte : bytes)
        stream << quint8(byte);
    stream.endElement(StreamCode::Vector);
    Archive::writeValue(stream, wildcards);
}

void read(InStream &stream, QByteArray &bytes, std::vector<TriggerWildcard> &wildcards)
{
    stream.beginElement(StreamCode::Vector);
    const quint32 count = Archive::Internal::readCount(stream, StreamCode::Vector);
    bytes.clear();
    bytes.reserve(qsizetype(std::min(count, Archive::kReserveStep)));
    for (quint32 i = 0; i < count; ++i) {
        quint8 byte = 0;
        stream >> byte;
        bytes.append(char(byte));
    }
    stream.endElement(StreamCode::Vector);
    Archive::readValue(stream, wildcards);
}

} // namespace TriggerParameterLists
