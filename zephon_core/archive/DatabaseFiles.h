#pragma once

// A database's storage: opening it from disk, saving it (incrementally in
// the folder layout), writing copies and single arrays. Database id 0 is the
// current database; a missing database throws archive_exception code 3.
//
// Layouts (names from the database's FormatInfo):
//   folder P:      P/<header file> (DatabaseHeaderFile.h), and per
//                  persistent array P/NAME.SUFFIX, or for segment size n the
//                  folder P/NAME of files FIRST-LAST.SUFFIX (ArrayFiles.h);
//                  array files carry a null header blob.
//   single file P: one stream file (P ends in the binary or text extension)
//                  whose stream header carries the database's header blob:
//                    element 56 "ArchiveDatabase"
//                      QUuid identifier, QUuid revision identifier
//                      per array in array order: quint32 array id, then its
//                      array element (none for a transient array)
//                      quint32 0xFFFFFFFF
//                    end of 56
//                  An older form opens with element 50 and holds only the
//                  identifier; it is closed as 56 as well.
// Transient arrays have no file. Every file carries the format version.
//
// Thread: any. Opening holds all four of the database's locks and marks the
// calling thread as delivering; the others hold its save lock, so a save
// never sees half a commit and commits wait for a running save.

#include "zephon_core/ZephonCoreGlobal.h"
#include "zephon_core/archive/ArchiveIds.h"
#include "zephon_core/archive/OpenParams.h"

#include <QtCore/QString>
#include <QtCore/QUuid>

namespace Archive {

class Database;

// Flags of saveDatabase.
enum SaveFlag : quint32 {
    // Writes every array and every segment, also when unchanged.
    kSaveFull = 0x1,
    // Makes a new revision identifier before writing.
    kSaveNewRevision = 0x2,
};

// The storage form and layout of a copy; Keep takes the database's own.
enum class StorageForm : int { Keep = 0, Binary = 1, Text = 2 };
enum class StorageLayout : int { Keep = 0, SingleFile = 1, Folder = 2 };

// Loads existing storage into the database's empty arrays (mustExist), or
// starts new storage: a new identifier, the modified flag set and an
// autosave requested, so that the first save creates the storage. Fills
// params.loadedVersion and params.headerBlob (see OpenParams) and copies the
// callbacks when given.
// Throws code 4 before the arrays exist; code 5 for missing storage, a
// single file with another suffix, a folder without a header file or with a
// null identifier in it, or new storage at a path that exists; code 6 for an
// array id a single file names that the database lacks; code 9 for an entry
// an array cannot hold (ArrayBase::loadSlot). Stream errors
// (std::runtime_error, version_exception) pass on unchanged.
// After any failure the database holds nothing of the storage: arrays
// empty, no path, null identifiers, modified flag clear, callbacks not
// copied; so no later save can write over the storage (a save that is not
// full does nothing, a full one fails with code 7). Only params'
// headerBlob and loadedVersion keep what was read. The caller closes it.
ZEPHON_CORE_EXPORT void openDatabase(OpenParams &params, DatabaseId databaseId = kCurrentDatabase);
ZEPHON_CORE_EXPORT void openDatabase(OpenParams &params, Database &database);

// Writes the database to its storage (flags: SaveFlag). Without kSaveFull
// and with the modified flag clear, does nothing (no callback). Calls
// callback [1] with true first and false at the end, also after a failure;
// clears the modified flag only on success.
// Throws code 4 before the arrays exist; code 7 for a folder that cannot be
// made (its parent must exist; an empty path counts as one), a header file
// that cannot be written, or any stream error while writing. A failed save
// may leave files partly written.
ZEPHON_CORE_EXPORT void saveDatabase(DatabaseId databaseId = kCurrentDatabase, quint32 flags = 0);
ZEPHON_CORE_EXPORT void saveDatabase(Database &database, quint32 flags);

// Writes a complete copy to `path` with format version `version`, changing
// nothing in the database; returns the identifier written (`uuid`, or the
// database's when `uuid` is null). Folder copies write every array in the
// chosen form. Throws code 7 when a single file's suffix is not the chosen
// form's extension, when the folder exists and holds any entry (before
// anything is written), and as saveDatabase does.
ZEPHON_CORE_EXPORT QUuid saveDatabaseCopy(const QString &path, quint16 version, StorageForm form,
                                          StorageLayout layout, const QUuid &uuid = QUuid(),
                                          DatabaseId databaseId = kCurrentDatabase);
// saveDatabaseCopy, then adopts the copy: the identifier written, a new
// revision identifier, the new path, the form (the database's and every
// array's) and layout when not Keep, `version` as the format version; the
// modified flag is cleared. Callback [1] is called with true before and
// false after (also after a failure, which changes nothing).
ZEPHON_CORE_EXPORT void saveDatabaseAs(const QString &path, quint16 version, StorageForm form,
                                       StorageLayout layout, const QUuid &uuid = QUuid(),
                                       DatabaseId databaseId = kCurrentDatabase);

// Writes one array, complete, as the single file FOLDER/NAME.SUFFIX whatever
// its segment size, transient arrays included; returns true. Code 8 for an
// array the database lacks, code 7 for a stream error.
ZEPHON_CORE_EXPORT bool exportArray(ArrayId arrayId, const QString &folder,
                                    DatabaseId databaseId = kCurrentDatabase);

// The modification time, in seconds since 1970-01-01 UTC, of the single
// file, or of the header file of a folder; 0 when it does not exist.
ZEPHON_CORE_EXPORT qint64 databaseFileTime(DatabaseId databaseId = kCurrentDatabase);

// Sets the identifier and the modified flag under the save lock, then asks
// for an autosave.
ZEPHON_CORE_EXPORT void setDatabaseUuid(const QUuid &uuid, DatabaseId databaseId = kCurrentDatabase);

} // namespace Archive
