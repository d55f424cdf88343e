#pragma once

// The resource conversion of projects saved before format version 62. Such
// projects kept their resource files (layout background images, media) in
// the working folder's "layouts" and "media_clips" folders and named them by
// number through the key table (ResourceKeys, array 0, object 12); layouts
// and media clips held those numbers, which their loaders parked in the
// legacy load record. Current projects keep each resource in the working
// folder's "resources" folder under its identity (a UUID) and the objects
// hold that identity and the file's path.
//
// Runs on the GUI thread inside the load transaction of the project (which
// the caller has open), as the first step of the load fix-up pass; changes
// objects only through that transaction and never commits.

#include "applications/common/CommonGlobal.h"
#include "zephon_core/archive/ArchiveIds.h"

#include <QtCore/QString>

class LegacyStreamedData;

// Acts only when `storedVersion` is below 62 (and `workingFolder` is not
// empty):
//  1. makes the folders "layouts", "media_clips" and "resources" in
//     `workingFolder`;
//  2. moves every file of "layouts" and then "media_clips" whose relative
//     path ("layouts/<name>") some key of the key table holds into
//     "resources" as "{<new uuid>}.<complete suffix>" (the dot even for an
//     empty suffix); a file that cannot be moved stays, its keys unresolved;
//  3. turns each recorded background resource (legacyLayoutResources) of a
//     layout (key (23, n)) or of the project properties (key (0, 0)) into a
//     new background element (array 51: the resource, fit mode u, scale 10)
//     appended to the layout's background list, or to that of the project's
//     default layout properties;
//  4. gives each recorded media clip (legacyMediaClipResources) its resource
//     and path;
//  5. deletes the key table.
// A key resolves to the moved file's identity and name, or, for an absolute
// path in the key table that was not moved, to an identity shared by all
// keys of that path and the path itself; anything else resolves to nothing,
// and the object keeps no resource. Entries of objects that no longer exist
// and of any other owner are skipped. Archive errors pass on.
QUELBY_COMMON_EXPORT void migrateProjectResources(const QString &workingFolder, Archive::DatabaseId databaseId,
                                                  quint16 storedVersion, const LegacyStreamedData &legacy);
