#pragma once

// How the project database is made: the arrays of its section table and the
// storage format it is created and opened with. Plain data; any thread.

#include "applications/lanterix/LanterixGlobal.h"
#include "zephon_core/archive/ArrayInfo.h"
#include "zephon_core/archive/FormatInfo.h"

#include <span>

// The autosave delays of the project database, in milliseconds.
inline constexpr qint32 kProjectQuietAutoSaveMs = 5000;
inline constexpr qint32 kProjectMaxAutoSaveMs = 60000;

// The project's arrays, in array order, ended by a record with id
// Archive::kNoArray. Persistent arrays are binary single files; the cue-list
// arrays ("cuelist" and one per controller, "cuelist0" to "cuelist39" with
// ids 100 to 139) and "usage_tracker" are transient. The span stays valid
// for the life of the process.
LANTERIX_EXPORT std::span<const Archive::ArrayInfo> projectSectionTable();

// The project's storage format ("Tansel"; folder layout, binary, "qeva" /
// "qevat", ".tansel_project", the current format version) with the given
// autosave delays in milliseconds; Archive::FormatInfo::kAutoSaveDisabled
// for both makes a database that never autosaves.
LANTERIX_EXPORT Archive::FormatInfo makeProjectFormatInfo(qint32 quietDelayMs, qint32 maxDelayMs);
