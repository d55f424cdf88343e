#include "zephon_core/archive/InStream.h"

#include "zephon_core/archive/StreamCodes.h"
#include "zephon_core/util/DateTime.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

// Bytes of a bit vector read per step: memory follows the data actually
// present, so a damaged count cannot make the reader reserve gigabytes.
constexpr quint32 kBitVectorChunk = 64 * 1024;

} // namespace

InStream::~InStream() = default;

InStream &InStream::operator>>(long &value)
{
    qint64 wide = 0;
    *this >> wide;
    value = long(wide);
    return *this;
}

InStream &InStream::operator>>(unsigned long &value)
{
    qint64 wide = 0;
    *this >> wide;
    value = static_cast<unsigned long>(wide);
    return *this;
}

InStream &InStream::operator>>(DateTime &value)
{
    beginElement(StreamCode::DateTimeRecord);
    quint8 weekday = 0;
    *this >> value.seconds >> value.minutes >> value.hours >> weekday >> value.day >> value.month
          >> value.year;
    value.weekday = Weekday(weekday);
    endElement(StreamCode::DateTimeRecord);
    return *this;
}

InStream &InStream::operator>>(BitVector &value)
{
    beginElement(StreamCode::BitVector);
    quint32 bitCount = 0;
    *this >> bitCount;
    const quint64 byteCount = (quint64(bitCount) + 7) / 8;

    std::vector<quint8> bytes;
    for (quint64 done = 0; done < byteCount;) {
        const quint32 step = quint32(std::min<quint64>(kBitVectorChunk, byteCount - done));
        bytes.resize(size_t(done + step));
        if (readRaw(bytes.data() + done, step) != step)
            throw std::runtime_error("Bit vector cut short");
        done += step;
    }
    bytes.resize((bytes.size() + 3) / 4 * 4, 0);

    std::vector<quint32> blocks(bytes.size() / 4);
    for (size_t i = 0; i < blocks.size(); ++i) {
        blocks[i] = quint32(bytes[i * 4]) | quint32(bytes[i * 4 + 1]) << 8
                    | quint32(bytes[i * 4 + 2]) << 16 | quint32(bytes[i * 4 + 3]) << 24;
    }
    value.clear();
    value.append(blocks.begin(), blocks.end());
    value.resize(bitCount); // drops the bits of the last block above N
    endElement(StreamCode::BitVector);
    return *this;
}

QVariant InStream::contextValue(qsizetype index) const
{
    return index >= 0 && index < m_context.size() ? m_context.at(index) : QVariant();
}

void InStream::setContextValue(qsizetype index, const QVariant &value)
{
    if (index < 0)
        return;
    if (index >= m_context.size())
        m_context.resize(index + 1);
    m_context[index] = value;
}
