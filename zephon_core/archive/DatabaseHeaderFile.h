#pragma once

// The header file of a database folder (FormatInfo::headerFileName, such as
// ".tansel_project"), written with QDataStream in its default settings, so
// big-endian:
//   header blob      32-bit length (0xFFFFFFFF for a null blob), the bytes
//   identifier       QUuid, 16 bytes in RFC 4122 order
//   revision         QUuid, 16 bytes; missing in older files
//
// Thread: any; no state.

#include "zephon_core/archive/ArchiveIds.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QUuid>

namespace Archive::Internal {

struct DatabaseHeader
{
    QByteArray blob;
    QUuid uuid;
    QUuid revisionUuid;
};

class DatabaseHeaderFile
{
public:
    // Creates or truncates the file and writes it unbuffered. Throws code 7
    // (with `databaseId`) when it cannot be opened or written completely.
    static void write(const QString &path, const DatabaseHeader &header, DatabaseId databaseId);
    // Throws code 5 (with `databaseId`) when the path is not a readable
    // file, the blob is cut short or longer than the stream's header limit,
    // or the identifier is null or cut short. A file that ends after the
    // identifier, or holds fewer than 16 bytes more, gives a null revision.
    static DatabaseHeader read(const QString &path, DatabaseId databaseId);
};

} // namespace Archive::Internal
