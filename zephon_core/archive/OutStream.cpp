#include "zephon_core/archive/OutStream.h"

#include "zephon_core/archive/StreamCodes.h"
#include "zephon_core/util/DateTime.h"

#include <vector>

OutStream::~OutStream() = default;

OutStream &OutStream::operator<<(long value)
{
    return *this << qint64(value);
}

OutStream &OutStream::operator<<(unsigned long value)
{
    return *this << qint64(value);
}

OutStream &OutStream::operator<<(const DateTime &value)
{
    beginElement(StreamCode::DateTimeRecord, true);
    *this << value.seconds << value.minutes << value.hours << quint8(value.weekday)
          << value.day << value.month << value.year;
    endElement(StreamCode::DateTimeRecord);
    return *this;
}

OutStream &OutStream::operator<<(const BitVector &value)
{
    beginElement(StreamCode::BitVector, true);
    const quint32 bitCount = quint32(value.size());
    *this << bitCount;
    const quint32 byteCount = (bitCount + 7) / 8;
    if (byteCount > 0) {
        std::vector<quint32> blocks;
        blocks.reserve(value.num_blocks());
        boost::to_block_range(value, std::back_inserter(blocks));
        // Each block lowest byte first, whatever the host's byte order.
        std::vector<quint8> bytes(blocks.size() * 4);
        for (size_t i = 0; i < blocks.size(); ++i) {
            for (int b = 0; b < 4; ++b)
                bytes[i * 4 + b] = quint8(blocks[i] >> (8 * b));
        }
        writeRaw(bytes.data(), byteCount);
    }
    endElement(StreamCode::BitVector);
    return *this;
}
