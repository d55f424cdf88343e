#include "components/lx_engine/interface/BitmapFontGenerator.h"

#include <QtGui/QFont>
#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

std::vector<std::pair<char32_t, char32_t>> rangesOf(quint8 characterRanges)
{
    std::vector<std::pair<char32_t, char32_t>> ranges{{32, 64}};
    if (characterRanges & 0x01) {
        ranges.push_back({65, 255});
    } else {
        ranges.push_back({91, 96});
        ranges.push_back({123, 126});
        ranges.push_back({161, 191});
    }
    if (characterRanges & 0x02)
        ranges.push_back({256, 383});
    if (characterRanges & 0x04)
        ranges.push_back({880, 1023});
    if (characterRanges & 0x08)
        ranges.push_back({1024, 1279});
    if (characterRanges & 0x10) {
        ranges.push_back({1536, 1791});
        ranges.push_back({65153, 65276});
    }
    return ranges;
}

} // namespace

std::optional<BitmapGlyph> renderBitmapGlyph(const QFont &font, char32_t code)
{
    const QFontMetrics metrics(font);
    if (!metrics.inFontUcs4(uint(code)))
        return std::nullopt;
    const QString text = QString::fromUcs4(&code, 1);
    BitmapGlyph glyph;
    glyph.advance = metrics.horizontalAdvance(text);
    glyph.leftBearing = metrics.leftBearing(text.at(0));
    glyph.rightBearing = metrics.rightBearing(text.at(0));
    glyph.width = std::max(0, glyph.advance - glyph.leftBearing - glyph.rightBearing);
    const int height = metrics.height();
    if (glyph.width == 0 || height <= 0)
        return glyph;

    QImage image(glyph.width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::white);
        painter.drawText(-glyph.leftBearing, metrics.ascent(), text);
    }
    glyph.mask.resize(std::size_t(glyph.width) * std::size_t(height));
    for (int y = 0; y < height; ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < glyph.width; ++x) {
            const int alpha = qAlpha(line[x]);
            if (alpha != 0) {
                glyph.mask.set(std::size_t(y) * std::size_t(glyph.width) + std::size_t(x));
                glyph.pixels.push_back(quint8(alpha));
            }
        }
    }
    return glyph;
}

BitmapFont generateBitmapFont(const QFont &font, quint8 characterRanges)
{
    const QFontMetrics metrics(font);
    BitmapFont table;
    table.firstCharacter = 32;
    table.height = metrics.height();
    table.ascent = metrics.ascent();
    for (const auto &[first, last] : rangesOf(characterRanges)) {
        for (char32_t code = first; code <= last; ++code) {
            if (std::optional<BitmapGlyph> glyph = renderBitmapGlyph(font, code))
                table.glyphs[quint16(code)] = std::move(*glyph);
        }
    }
    return table;
}
