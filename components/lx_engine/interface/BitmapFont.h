#pragma once

// The glyph table of a project font (value code 204): the first character,
// the line height and ascent in pixels, the character drawn for characters
// without a glyph (U+FFFD, not stored) and the glyphs by character code.
//
// Placeholder: constructs with its factory defaults; the touch-panel
// interface model completes it. Until then its stored form is refused (load
// and save throw, see UnbuiltStoredForm.h).
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/interface/BitmapGlyph.h"

#include <map>

class InStream;
class OutStream;

struct LX_ENGINE_EXPORT BitmapFont
{
    static constexpr int kRecordTag = 204;

    qint32 firstCharacter = 0;
    qint32 height = 0; // pixels
    qint32 ascent = 0; // pixels
    quint16 replacementCharacter = 0xFFFD;
    std::map<quint16, BitmapGlyph> glyphs;

    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const BitmapFont &, const BitmapFont &) = default;
};
