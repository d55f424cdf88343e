#pragma once

// Renders the glyph table of a project font from a Qt font: the font's line
// height and ascent, and one glyph per character of the selected ranges that
// the font has (characters it lacks are skipped). Character ranges (bits of
// FontData's characterRanges): always 32 to 64; bit 0 (Latin) 65 to 255,
// without it only 91 to 96, 123 to 126 and 161 to 191; bit 1 256 to 383;
// bit 2 880 to 1023; bit 3 1024 to 1279; bit 4 1536 to 1791 and 65153 to
// 65276.
//
// Thread: the GUI thread (Qt's font engines need the GUI application).

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/interface/BitmapFont.h"

#include <optional>

class QFont;

// The table for `font` and `characterRanges`; firstCharacter 32.
[[nodiscard]] LX_ENGINE_EXPORT BitmapFont generateBitmapFont(const QFont &font, quint8 characterRanges);

// The glyph of `code` in `font` drawn on a line of the font's height with its
// ascent; none when the font lacks the character.
[[nodiscard]] LX_ENGINE_EXPORT std::optional<BitmapGlyph> renderBitmapGlyph(const QFont &font, char32_t code);
