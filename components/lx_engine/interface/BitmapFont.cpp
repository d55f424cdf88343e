#include "components/lx_engine/interface/BitmapFont.h"

#include "components/lx_engine/interface/LegacyBitmapFontMetrics.h"
#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <stdexcept>
#include <string>

namespace {
const Archive::TypeRegistration s_registration{BitmapFont::kRecordTag, "BitmapFont"};

constexpr quint16 kGlyphMapVersion = 137;
constexpr int kFirstStripCharacter = 32;
} // namespace

void BitmapFont::load(InStream &stream)
{
    if (stream.version() >= kGlyphMapVersion) {
        Archive::readValue(stream, glyphs);
        stream >> ascent >> height >> firstCharacter;
        return;
    }
    LegacyBitmapFontMetrics metrics;
    std::vector<quint8> strip;
    qint32 dropped = 0;
    Archive::readValue(stream, metrics);
    Archive::readValue(stream, strip);
    stream >> dropped >> dropped >> firstCharacter;
    takeLegacyStrip(metrics, strip);
}

void BitmapFont::save(OutStream &stream) const
{
    Archive::writeValue(stream, glyphs);
    stream << ascent << height << firstCharacter;
}

void BitmapFont::takeLegacyStrip(const LegacyBitmapFontMetrics &metrics, const std::vector<quint8> &strip)
{
    height = metrics.height;
    ascent = metrics.ascent;
    for (int index = 0; index < LegacyBitmapFontMetrics::kGlyphCount; ++index) {
        const LegacyBitmapFontMetrics::Glyph &stored = metrics.glyphs[std::size_t(index)];
        // 64-bit arithmetic: damaged metrics must not wrap into the strip.
        const qint64 start = qint64(metrics.height) * stored.column;
        const qint64 length = qint64(metrics.height) * stored.width;
        if (metrics.height < 0 || stored.column < 0 || stored.width < 0 || start + length > qint64(strip.size()))
            throw std::runtime_error("Glyph " + std::to_string(kFirstStripCharacter + index)
                                     + " of a stored font lies outside its pixel strip");
        BitmapGlyph glyph;
        glyph.width = stored.width;
        glyph.leftBearing = stored.leftBearing;
        glyph.rightBearing = stored.rightBearing;
        glyph.advance = stored.advance;
        glyph.mask.resize(std::size_t(length));
        for (qint64 j = 0; j < length; ++j) {
            const quint8 alpha = strip[std::size_t(start + j)];
            if (alpha != 0) {
                glyph.mask.set(std::size_t(j));
                glyph.pixels.push_back(alpha);
            }
        }
        glyphs[quint16(kFirstStripCharacter + index)] = std::move(glyph);
    }
}
