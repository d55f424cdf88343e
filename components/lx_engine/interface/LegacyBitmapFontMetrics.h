#pragma once

// The metrics of the fixed 224-glyph strip in which older projects stored a
// font's glyphs (value code 205): line height and ascent, and per character
// code 32 to 255 its column in the strip, width, bearings and advance, all in
// pixels. The glyph-table load of streams before format version 137 reads it
// and converts it; nothing writes it but tests.
//
// Stored form (element 205): qint32 height; qint32 ascent; 224 times qint32
// column, width, left bearing, right bearing, advance.
//
// Thread: a plain value; that of its owner.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/qglobal.h>

#include <array>

class InStream;
class OutStream;

struct LX_ENGINE_EXPORT LegacyBitmapFontMetrics
{
    static constexpr int kRecordTag = 205;
    static constexpr int kGlyphCount = 224; // character codes 32 to 255

    struct Glyph
    {
        qint32 column = 0;
        qint32 width = 0;
        qint32 leftBearing = 0;
        qint32 rightBearing = 0;
        qint32 advance = 0;

        friend bool operator==(const Glyph &, const Glyph &) = default;
    };

    qint32 height = 0;
    qint32 ascent = 0;
    std::array<Glyph, kGlyphCount> glyphs{};

    void load(InStream &stream);
    void save(OutStream &stream) const;

    friend bool operator==(const LegacyBitmapFontMetrics &, const LegacyBitmapFontMetrics &) = default;
};
