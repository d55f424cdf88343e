#pragma once

// How the project database and the controller-override database are made:
// the arrays of their section tables and the storage format the project
// database is created and opened with. Plain data, built once; any thread.
//
// The array ids are the numbers every other part of the program addresses
// objects with; a table only ever gains rows. The database folder is named
// TanselBaseProject::kDatabaseFolderName ("archive.qeva") in a working
// folder and in the project container.

#include "applications/lanterix/LanterixGlobal.h"
#include "zephon_core/archive/ArrayInfo.h"
#include "zephon_core/archive/FormatInfo.h"

#include <span>

// The autosave delays of the project database, in milliseconds.
inline constexpr qint32 kProjectQuietAutoSaveMs = 5000;
inline constexpr qint32 kProjectMaxAutoSaveMs = 60000;

// The project's 99 arrays in creation order, ended by a record with id
// Archive::kNoArray, flags 0, no name and capacity 0. Persistent arrays are
// binary single files; the cue-list arrays ("cuelist" and one per
// controller, "cuelist0" to "cuelist39" with ids 100 to 139) and
// "usage_tracker" are transient (never written). Array id 56 is not used.
// "fixture_sampler" has capacity 0, which places no limit on its ids (its
// samplers share the numbers of their pixel matrices). The span stays valid
// for the life of the process.
LANTERIX_EXPORT std::span<const Archive::ArrayInfo> projectSectionTable();

// The arrays of the controller-override database: "schedule" (52, 1000
// objects) and "misc" (0, 1 object), both binary single files, then the end
// record. Valid for the life of the process.
LANTERIX_EXPORT std::span<const Archive::ArrayInfo> overrideArrayDefinitions();

// The project's storage format ("Tansel"; folder layout, binary, "qeva" /
// "qevat", ".tansel_project", the current format version) with the given
// autosave delays in milliseconds; Archive::FormatInfo::kAutoSaveDisabled
// for both makes a database that never autosaves.
LANTERIX_EXPORT Archive::FormatInfo makeProjectFormatInfo(qint32 quietDelayMs, qint32 maxDelayMs);
