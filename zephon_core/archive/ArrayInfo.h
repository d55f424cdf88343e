#pragma once

// One record of a section table: the arrays a database is made with. A table
// is a sequence of records ended by a record whose id is kNoArray (or by the
// end of the span it is passed in). A plain value; any thread.

#include "zephon_core/archive/ArchiveIds.h"

#include <QtCore/QString>

namespace Archive {

struct ArrayInfo
{
    // Flag bits. Bits 0-29 hold the segment size: 0 stores the array in one
    // file, n > 0 in a folder of files of n ids each; all of them set marks a
    // transient array, which is never loaded or saved with the database,
    // marks no ids for saving and never marks the database modified.
    static constexpr quint32 kBinaryForm = 0x80000000u;
    static constexpr quint32 kTextForm = 0x40000000u;
    static constexpr quint32 kSegmentSizeMask = 0x3FFFFFFFu;
    static constexpr quint32 kTransient = kSegmentSizeMask;
    // The flags the project's table gives a transient array.
    static constexpr quint32 kTransientBinary = kBinaryForm | kTransient;

    ArrayId id = kNoArray;
    quint32 flags = kBinaryForm;
    // The array's file and folder name.
    QString name;
    // Ids 0 to capacity - 1 may be used; 0 places no limit.
    quint32 capacity = 0;

    static constexpr bool isTransient(quint32 flags) { return (flags & kSegmentSizeMask) == kTransient; }
    static constexpr quint32 segmentSize(quint32 flags) { return flags & kSegmentSizeMask; }
};

} // namespace Archive
