#include "applications/lanterix/project/ClipboardUniverseRecord.h"

#include "applications/lanterix/project/ClipboardRecordInput.h"
#include "applications/lanterix/widgets/PatchCache.h"
#include "components/lx_engine/output/Controller.h"
#include "components/lx_engine/output/Universe.h"
#include "zephon_core/archive/ObjectAccess.h"

#include <QtCore/QDataStream>

namespace {

constexpr quint16 kPerChannelKind = 16;
// Two qint32, one qint8, three qint16.
constexpr quint64 kPatchRecordBytes = 4 + 4 + 1 + 3 * 2;
// The channel values and the controller flag follow the records.
constexpr quint64 kTailBytes = ClipboardUniverseRecord::kChannelCount + 1;

// The fields the clipboard form carries; the rest keep their defaults, so a
// copied record equals its pasted form.
PatchRecordContainer::Entry copiedFields(const PatchRecordContainer::Entry &entry)
{
    PatchRecordContainer::Entry copy;
    copy.number = entry.number;
    copy.part = entry.part;
    copy.byteValue = entry.byteValue;
    copy.wordValues = entry.wordValues;
    return copy;
}

} // namespace

bool ClipboardUniverseRecord::fromUniverse(Archive::ObjectId universeId, Archive::DatabaseId databaseId)
{
    const auto universe = Archive::getObject<Universe>(universeId, databaseId);
    if (!universe)
        return false;
    ClipboardUniverseRecord built;
    if (universe->controllerId() >= 0) {
        if (const auto controller =
                Archive::getObject<Controller>(Archive::ObjectId(universe->controllerId()), databaseId)) {
            const quint8 type = controller->controllerType();
            built.controllerFlag = type == 4 || type == 5;
        }
    }
    for (const PatchRecordContainer::Entry &entry : PatchCache::instance().findPatchByUniverse(universeId))
        built.patchRecords.push_back(copiedFields(entry));
    if (!built.patchRecords.empty())
        built.controllerId = universe->controllerId();
    if (universe->kind() == kPerChannelKind)
        built.channelValues = universe->channelPriorities();
    else
        built.channelValues.fill(255);
    *this = std::move(built);
    return true;
}

QDataStream &operator<<(QDataStream &stream, const ClipboardUniverseRecord &record)
{
    if (record.patchRecords.size() > ClipboardUniverseRecord::kMaxPatchRecords) {
        stream.setStatus(QDataStream::WriteFailed);
        return stream;
    }
    stream << record.controllerId << quint16(record.patchRecords.size());
    for (const PatchRecordContainer::Entry &entry : record.patchRecords) {
        stream << entry.number << entry.part << qint8(entry.byteValue);
        for (quint16 value : entry.wordValues)
            stream << qint16(value);
    }
    for (quint8 value : record.channelValues)
        stream << qint8(value);
    stream << record.controllerFlag;
    return stream;
}

QDataStream &operator>>(QDataStream &stream, ClipboardUniverseRecord &record)
{
    using namespace ClipboardRecordInput;
    ClipboardUniverseRecord read;
    quint16 count = 0;
    stream >> read.controllerId >> count;
    if (!countFits(stream, quint64(count) * kPatchRecordBytes + kTailBytes, 1))
        return stream;
    read.patchRecords.reserve(count);
    for (quint16 i = 0; i < count; ++i) {
        PatchRecordContainer::Entry entry;
        qint8 byteValue = 0;
        stream >> entry.number >> entry.part >> byteValue;
        entry.byteValue = quint8(byteValue);
        for (quint16 &value : entry.wordValues) {
            qint16 word = 0;
            stream >> word;
            value = quint16(word);
        }
        if (!ok(stream))
            return stream;
        read.patchRecords.push_back(entry);
    }
    for (quint8 &value : read.channelValues) {
        qint8 byte = 0;
        stream >> byte;
        value = quint8(byte);
    }
    stream >> read.controllerFlag;
    if (!ok(stream))
        return stream;
    record = std::move(read);
    return stream;
}
