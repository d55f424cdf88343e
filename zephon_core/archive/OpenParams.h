#pragma once

// The parameters of opening a database's storage (Archive::openDatabase in
// DatabaseFiles.h), some of them filled in by the open. A plain value; any
// thread. The progress handler is borrowed for the open only.

#include "zephon_core/archive/ArchiveFormat.h"
#include "zephon_core/archive/DatabaseCallbacks.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QVariant>

#include <optional>

class ProgressHandler;

namespace Archive {

struct OpenParams
{
    // The database folder, or the single file (ending in the binary or the
    // text extension).
    QString path;
    // The highest format version the caller accepts; loaded objects of
    // another version are marked to be rewritten at the next save.
    quint16 version = kCurrentFormatVersion;
    // True opens existing storage; false starts new storage at the path,
    // which must not exist yet.
    bool mustExist = true;
    // Stream context value 2 for the loaders while the storage is read.
    QVariant contextValue;
    // Copied into the database when given.
    std::optional<DatabaseCallbacks> callbacks;
    // One step per array while loading; may be null.
    ProgressHandler *progress = nullptr;
    // Out: the single file's version, or the highest version among the
    // array files of a folder; 0 for new storage.
    quint16 loadedVersion = 0;
    // In: the blob the database writes into its storage's header from now
    // on. Out: the blob found in the storage's header (also when the open
    // fails after reading it).
    QByteArray headerBlob;
};

} // namespace Archive
