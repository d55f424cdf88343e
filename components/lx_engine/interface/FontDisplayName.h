#pragma once

// The display name of a project font (FontData, array 11): its name, or when
// it has none the translated "Font %1" (context QObject) with its number.
//
// Thread: any; reads the committed database.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ArchiveIds.h"

#include <QtCore/QString>

// Empty for -1 or a number that names no font, `defaulted` then untouched;
// otherwise `defaulted` (when given) tells whether the name was empty.
[[nodiscard]] LX_ENGINE_EXPORT QString fontDisplayName(quint32 number, bool *defaulted = nullptr,
                                                       Archive::DatabaseId databaseId = Archive::kCurrentDatabase);
