#pragma once

// The process-wide registry of databases, keyed by database id, and the
// current database. Every function taking a database id reads 0 as the
// current database. Lookups of an id that is not registered throw
// archive_exception code 3 carrying the id looked up (-1 when 0 was asked
// with no current database).
//
// Thread: any. The registry's map is locked briefly per call; closing a
// database while other threads still use it is the caller's fault (they hold
// references to it).

#include "zephon_core/ZephonCoreGlobal.h"
#include "zephon_core/archive/ArchiveIds.h"
#include "zephon_core/archive/ArrayInfo.h"
#include "zephon_core/archive/FormatInfo.h"

#include <QtCore/QUuid>

#include <span>

namespace Archive {

class Database;

// Makes, registers and returns a database with the arrays of `sectionTable`
// (up to a record with id kNoArray), making it current when none is. Id -1
// picks the lowest unused id from 1 up. Throws code 2 for an id in use (0,
// the current database's name, counts as in use) and code 6 for an array id
// the database cannot hold.
ZEPHON_CORE_EXPORT DatabaseId createDatabase(const FormatInfo &format, std::span<const ArrayInfo> sectionTable,
                                             DatabaseId id = kNoDatabase);
// Removes the arrays, unregisters and destroys the database; the current id
// becomes -1 when it was current. Transponders of it must be gone first.
ZEPHON_CORE_EXPORT void closeDatabase(DatabaseId id);
// -1 clears the current database; any other unregistered id throws code 3.
ZEPHON_CORE_EXPORT void setCurrentDatabase(DatabaseId id);
ZEPHON_CORE_EXPORT DatabaseId currentDatabaseId();
ZEPHON_CORE_EXPORT Database &database(DatabaseId id = kCurrentDatabase);
ZEPHON_CORE_EXPORT bool databaseExists(DatabaseId id = kCurrentDatabase);
ZEPHON_CORE_EXPORT QUuid databaseUuid(DatabaseId id = kCurrentDatabase);
// Empties the database before closing: every array, the path, the
// identifier and the modified flag (Database::clear).
ZEPHON_CORE_EXPORT void clearDatabase(DatabaseId id = kCurrentDatabase);

} // namespace Archive
