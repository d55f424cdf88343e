#pragma once

// A copied universe with its patch, as the clipboard carries it: the
// universe's controller (only when the universe has patch records), the
// universe's patch records from the patch cache, its 512 per-channel values
// and whether its controller is of type 4 or 5.
//
// Byte form (QDataStream, default settings): controller id (qint32); the
// patch-record count (16 bits); per record two qint32, one qint8 and three
// qint16 (the six fields of PatchRecordContainer::Entry in order); the 512
// channel values (one byte each); the controller flag (one byte).
//
// A plain value; any thread for the stream operators, the GUI thread (the
// patch cache's) for fromUniverse.

#include "applications/lanterix/LanterixGlobal.h"
#include "applications/lanterix/widgets/PatchRecordContainer.h"
#include "zephon_core/archive/ArchiveIds.h"

#include <array>
#include <vector>

class QDataStream;

struct LANTERIX_EXPORT ClipboardUniverseRecord
{
    static constexpr int kChannelCount = 512;
    // The count is 16 bits in the byte form.
    static constexpr quint32 kMaxPatchRecords = 65535;

    qint32 controllerId = -1; // stays -1 for a universe without patch records
    // Only the six copied fields are carried; `universe` is not.
    std::vector<PatchRecordContainer::Entry> patchRecords;
    std::array<quint8, kChannelCount> channelValues{};
    bool controllerFlag = false;

    // Fills the record for universe `universeId` (array 30) of the database:
    // its controller's flag (types 4 and 5), the patch cache's records of the
    // universe in the cache's order, the controller id when there is at least
    // one record, and the universe's stored channel values when its kind is
    // 16 (all 255 otherwise). Returns false, with the record unchanged, when
    // the universe does not exist. Database errors pass on.
    bool fromUniverse(Archive::ObjectId universeId, Archive::DatabaseId databaseId = Archive::kCurrentDatabase);

    friend bool operator==(const ClipboardUniverseRecord &, const ClipboardUniverseRecord &) = default;
};

// Writes the record. More than kMaxPatchRecords records cannot be counted:
// nothing is written and the stream's status becomes WriteFailed.
LANTERIX_EXPORT QDataStream &operator<<(QDataStream &stream, const ClipboardUniverseRecord &record);
// Reads a record into `record` only when the whole record was read without
// error; otherwise `record` is unchanged and the stream's status is not Ok
// (ReadPastEnd for data cut short, ReadCorruptData for a count larger than
// the data left can hold).
LANTERIX_EXPORT QDataStream &operator>>(QDataStream &stream, ClipboardUniverseRecord &record);
