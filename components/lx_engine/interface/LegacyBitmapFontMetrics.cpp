#include "components/lx_engine/interface/LegacyBitmapFontMetrics.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{LegacyBitmapFontMetrics::kRecordTag, "LegacyBitmapFontMetrics"};
} // namespace

void LegacyBitmapFontMetrics::load(InStream &stream)
{
    stream >> height >> ascent;
    for (Glyph &glyph : glyphs)
        stream >> glyph.column >> glyph.width >> glyph.leftBearing >> glyph.rightBearing >> glyph.advance;
}

void LegacyBitmapFontMetrics::save(OutStream &stream) const
{
    stream << height << ascent;
    for (const Glyph &glyph : glyphs)
        stream << glyph.column << glyph.width << glyph.leftBearing << glyph.rightBearing << glyph.advance;
}
