#pragma once

// Load fix-ups of the touch-panel side of a project saved by an older
// program version. Each runs on the GUI thread inside the load transaction
// that the caller holds open on `databaseId`, changes objects only through
// the edit functions of the object database, edits an object only when a
// change applies and never commits. `storedVersion` is the format version
// the project was read from.

#include "components/lx_engine/LxEngineGlobal.h"
#include "zephon_core/archive/ArchiveIds.h"

#include <QtCore/QString>

class LegacyStreamedData;
class LoadFixupPrompts;

// Every load. Per interface configuration, walking its page switchers in
// ascending number: before version 54 and in 60 to 62, a switcher that does
// not exist or belongs to another configuration is dropped from the
// configuration; before 14 the switchers that exist are numbered 1, 2, ...
LX_ENGINE_EXPORT void fixupPageSwitchers(quint16 storedVersion, Archive::DatabaseId databaseId);

// Before version 112 and in 120 to 124, colour values of theme skins held as
// QColor become their "#rrggbb" text. Every load, themes with images parked
// by their older loader (`legacy.legacyThemes`) get those images stored as
// files under "resources" in `workingFolderPath`, identical bytes once per
// theme, and refer to them; page backgrounds of versions before 267 are
// first shrunk to fit 480 x 272. A file that cannot be written gives an
// image with a null id; nothing is reported.
LX_ENGINE_EXPORT void fixupInterfaceThemes(quint16 storedVersion, Archive::DatabaseId databaseId,
                                           const QString &workingFolderPath, const LegacyStreamedData &legacy);

// Before version 128. Before 121, an interface whose normal font (slot 0) is
// the interface font named exactly "Default" loses that font and its slot;
// and every slot assigned no font (-1) is removed.
LX_ENGINE_EXPORT void fixupInterfaceFonts(quint16 storedVersion, Archive::DatabaseId databaseId);

// Every load. Each project font whose family is not installed here is given
// the family the user chooses through `prompts` (a choice for all fonts of
// that family is asked once per call); fonts of versions before 145 that
// cover Arabic or lack Latin, and every font given a new family, get their
// glyphs rendered anew; otherwise fonts of versions before 152 get the glyph
// of their replacement character when they lack it. Keeping a missing font
// is not an error.
LX_ENGINE_EXPORT void fixupFontData(quint16 storedVersion, Archive::DatabaseId databaseId, LoadFixupPrompts &prompts);
