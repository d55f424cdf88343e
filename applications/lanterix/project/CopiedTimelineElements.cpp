#include "applications/lanterix/project/CopiedTimelineElements.h"

#include "applications/lanterix/project/ClipboardRecordInput.h"

#include <QtCore/QDataStream>

#include <algorithm>
#include <limits>
#include <tuple>

namespace {

// Element id, offset count, data length, four times, label length.
constexpr quint64 kMinEntryBytes = 4 + 2 + 4 + 4 * 4 + 4;
constexpr quint64 kOffsetBytes = 4;

std::tuple<qint32, qint32> sortKey(const CopiedTimelineElements::Entry &entry)
{
    const qint32 top = entry.rowOffsets.empty() ? std::numeric_limits<qint32>::max() : *entry.rowOffsets.begin();
    return {top, entry.start};
}

} // namespace

void CopiedTimelineElements::addEntry(Entry entry)
{
    const auto key = sortKey(entry);
    auto position = std::find_if(entries.begin(), entries.end(),
                                 [&](const Entry &other) { return !(sortKey(other) < key); });
    entries.insert(position, std::move(entry));
}

QDataStream &operator<<(QDataStream &stream, const CopiedTimelineElements &record)
{
    const bool countable =
        record.entries.size() <= CopiedTimelineElements::kMaxCount &&
        std::all_of(record.entries.begin(), record.entries.end(), [](const CopiedTimelineElements::Entry &entry) {
            return entry.rowOffsets.size() <= CopiedTimelineElements::kMaxCount;
        });
    if (!countable) {
        stream.setStatus(QDataStream::WriteFailed);
        return stream;
    }
    stream << record.firstRow << record.timelineId << quint16(record.entries.size());
    for (const CopiedTimelineElements::Entry &entry : record.entries) {
        stream << entry.elementId << quint16(entry.rowOffsets.size());
        for (qint32 offset : entry.rowOffsets)
            stream << offset;
        stream << entry.elementData << entry.start << entry.end << entry.fadeIn << entry.fadeOut << entry.label;
    }
    return stream;
}

QDataStream &operator>>(QDataStream &stream, CopiedTimelineElements &record)
{
    using namespace ClipboardRecordInput;
    CopiedTimelineElements read;
    quint16 count = 0;
    stream >> read.firstRow >> read.timelineId >> count;
    if (!countFits(stream, count, kMinEntryBytes))
        return stream;
    read.entries.reserve(count);
    for (quint16 i = 0; i < count; ++i) {
        CopiedTimelineElements::Entry entry;
        quint16 offsets = 0;
        stream >> entry.elementId >> offsets;
        if (!countFits(stream, offsets, kOffsetBytes))
            return stream;
        for (quint16 k = 0; k < offsets; ++k) {
            qint32 offset = 0;
            stream >> offset;
            entry.rowOffsets.insert(offset);
        }
        stream >> entry.elementData >> entry.start >> entry.end >> entry.fadeIn >> entry.fadeOut >> entry.label;
        if (!ok(stream))
            return stream;
        read.entries.push_back(std::move(entry));
    }
    record = std::move(read);
    return stream;
}
