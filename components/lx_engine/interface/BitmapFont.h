#pragma once

// The glyph table of a project font (value code 204): the first character,
// the line height and ascent in pixels, the character drawn for characters
// without a glyph (U+FFFD, not stored) and the glyphs by character code.
//
// Stored form (element 204): map (8) of quint16 code -> glyph (element 335);
// qint32 ascent; qint32 height; qint32 first character. Streams before
// format version 137 hold the fixed strip instead: element 205 (the strip's
// metrics), vector (6) of quint8 strip bytes, two dropped qint32 values,
// qint32 first character; each of the 224 glyphs (codes 32 to 255) is then
// cut from the strip (its run starts at byte height x column and is height x
// width bytes long; a non-zero byte sets the mask bit and adds its alpha).
// A strip whose metrics point outside it fails the load (std::runtime_error).
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/interface/BitmapGlyph.h"

#include <map>

class InStream;
class OutStream;
struct LegacyBitmapFontMetrics;

struct LX_ENGINE_EXPORT BitmapFont
{
    static constexpr int kRecordTag = 204;
    static constexpr quint16 kReplacementCharacter = 0xFFFD;

    qint32 firstCharacter = 0;
    qint32 height = 0; // pixels
    qint32 ascent = 0; // pixels
    quint16 replacementCharacter = kReplacementCharacter;
    std::map<quint16, BitmapGlyph> glyphs;

    void load(InStream &stream);
    void save(OutStream &stream) const;

    // Converts the fixed strip of older streams into glyphs 32 to 255 (see
    // the header); throws std::runtime_error for a run outside `strip`.
    void takeLegacyStrip(const LegacyBitmapFontMetrics &metrics, const std::vector<quint8> &strip);

    friend bool operator==(const BitmapFont &, const BitmapFont &) = default;
};
