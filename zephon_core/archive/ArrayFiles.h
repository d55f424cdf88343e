#pragma once

// The stored form of one array: its array element, and the files of the
// folder layout that hold it (one file, or a folder of segment files).
//
// Array element (element and value encodings: InStream.h, OutStream.h):
//   element 51 "ArchiveArray"
//     quint32  number of slots that follow
//     per slot, in increasing id:
//       element 52 "ObjectBase"
//         quint32  object id
//         quint32  sequence number
//         quint32  modification stamp
//         the empty element 18 "NULL" for an empty slot, or the object's
//         element (its typeId) holding what its save() writes
//       end of 52
//   end of 51
// Empty slots are written too, so sequence numbers survive for later
// restores and adds.
//
// Thread: the caller's, holding the locks ArrayBase::load and save name.

#include "zephon_core/archive/ArchiveIds.h"
#include "zephon_core/archive/DatabaseCallbacks.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

class InStream;
class OutStream;

namespace Archive {

class ArrayBase;

namespace Internal {

class ArrayFiles
{
public:
    // See ArrayBase::load and ArrayBase::save.
    static void load(ArrayBase &array, InStream *stream, const QString &folder, quint16 version,
                     const QVariant &context, quint16 *loadedVersion);
    static void save(ArrayBase &array, OutStream *stream, quint16 version, const QString &folder, bool full,
                     const DatabaseCallbacks *callbacks);

    // Reads one array element into the array. `version` is compared with
    // the stream's to mark objects for saving.
    static void readElement(ArrayBase &array, InStream &stream, quint16 version);
    // Writes the slots [first, end) as one array element.
    static void writeElement(const ArrayBase &array, OutStream &stream, quint64 first, quint64 end,
                             const DatabaseCallbacks *callbacks);

    // FIRST-LAST.SUFFIX, or FIRST.SUFFIX for segment size 1.
    static QString segmentFileName(quint64 first, quint32 segmentSize, const QString &suffix);
    // The segment size a segment file name gives (LAST - FIRST + 1, or 1
    // without "-"); 0 when the name gives none a folder could hold.
    static quint32 segmentSizeOf(const QString &fileName);

private:
    static void readFile(ArrayBase &array, const QString &path, bool binary, quint16 version,
                         const QVariant &context, quint16 *loadedVersion);
    static void writeFile(const ArrayBase &array, const QString &path, quint16 version, quint64 first,
                          quint64 end, const DatabaseCallbacks *callbacks);
};

} // namespace Internal
} // namespace Archive
