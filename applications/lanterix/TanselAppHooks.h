#pragma once

// The bodies of the application object's database hooks that need no
// service of the engine: explaining a database that failed to open,
// moving the open database into a new working folder ("Save Project As
// New..."), and creating the database of an archive copy ("Archive
// Project"). TanselApp's overrides call these; tests call them directly.
//
// Thread: GUI (the framework's open and save paths).

#include "applications/lanterix/LanterixGlobal.h"
#include "zephon_core/archive/ArchiveIds.h"
#include "zephon_core/archive/ArrayInfo.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QUuid>

#include <span>

class MessageHandler;

namespace TanselAppHooks {

// The arrays of an archive copy's database, in creation order: "misc" (0,
// 25 objects), "user_interface_state" (35, 16), "project_replication" (42,
// 100), all binary single files, and the transient "usage_tracker" (37,
// 41); ended by id -1 with an empty name and capacity 0. These are the
// arrays an archive's commit changes; the others are written once from the
// open database and never touched. Valid for the life of the process.
[[nodiscard]] LANTERIX_EXPORT std::span<const Archive::ArrayInfo> archiveSectionTable();

// True when the saved-by block `savedByBlock` (as the database keeps it in
// its header) names a build date later than `programBuildDate`; both dates
// are read as "MMM d yyyy" in the en_US locale after white space is
// simplified. An empty, unreadable or unparsable stored date gives false.
[[nodiscard]] LANTERIX_EXPORT bool savedByNewerBuild(const QByteArray &savedByBlock, const QString &programBuildDate);

// The open-failure hook: when savedByNewerBuild, passes the newer-release
// explanation to `handler` and returns true; otherwise false (the framework
// then reports the database error itself).
[[nodiscard]] LANTERIX_EXPORT bool explainOpenFailure(const QByteArray &savedByBlock, const QString &programBuildDate,
                                                      MessageHandler &handler);

// Writes database `databaseId` into "archive.qeva" of `targetFolder` under
// `uuid` with the current format version; the database lives there from
// then on. Database errors (archive_exception) pass on.
LANTERIX_EXPORT void moveDatabase(const QString &targetFolder, const QUuid &uuid, Archive::DatabaseId databaseId);

// The archive hook: writes database `sourceId` into "archive.qeva" of
// `targetFolder` under `uuid`, creates a database with archiveSectionTable,
// opens it from there and gives it a copy of the source's project resource
// manager (array 37, object 27). Returns the new database id; on a database
// error passes its text to `messages`, closes the half-made database and
// returns -1.
[[nodiscard]] LANTERIX_EXPORT Archive::DatabaseId createArchiveDatabase(const QString &targetFolder,
                                                                        const QUuid &uuid, MessageHandler &messages,
                                                                        Archive::DatabaseId sourceId
                                                                        = Archive::kCurrentDatabase);

} // namespace TanselAppHooks
