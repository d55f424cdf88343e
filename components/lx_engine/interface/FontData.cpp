#include "components/lx_engine/interface/FontData.h"

#include "components/lx_engine/interface/BitmapFontGenerator.h"
#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <QtGui/QFont>

namespace {
const Archive::TypeRegistration s_registration{FontData::kTypeCode, "FontData", &Archive::factoryOf<FontData>};

constexpr quint16 kCharacterRangesVersion = 137;
constexpr quint16 kIdentityRecordVersion = 300;
} // namespace

QFont FontData::qtFont() const
{
    QFont font(m_family);
    font.setPointSizeF(double(m_size) * 72.0 / 96.0);
    font.setWeight((m_styleFlags & kBold) ? QFont::Bold : QFont::Normal);
    font.setItalic((m_styleFlags & kItalic) != 0);
    if (!(m_styleFlags & kAntialiased))
        font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

void FontData::rebuildGlyphs()
{
    m_bitmapFont = generateBitmapFont(qtFont(), m_characterRanges);
    // The ranges never include the replacement character; a table without
    // it would draw nothing for characters it lacks.
    ensureReplacementGlyph();
}

void FontData::ensureReplacementGlyph()
{
    const quint16 code = m_bitmapFont.replacementCharacter;
    if (m_bitmapFont.glyphs.count(code))
        return;
    std::optional<BitmapGlyph> glyph = renderBitmapGlyph(qtFont(), code);
    m_bitmapFont.glyphs[code] = glyph ? std::move(*glyph) : BitmapGlyph();
}

void FontData::load(InStream &stream)
{
    const quint16 version = stream.version();
    if (version >= kIdentityRecordVersion) {
        Archive::readValue(stream, m_identity);
    } else {
        QString name;
        quint32 number = 0;
        stream >> name >> number;
        m_identity = UserObjectId(number, name);
    }
    stream >> m_family >> m_size >> m_styleFlags;
    m_characterRanges = 1;
    if (version >= kCharacterRangesVersion)
        stream >> m_characterRanges;
    Archive::readValue(stream, m_bitmapFont);
}

void FontData::save(OutStream &stream) const
{
    Archive::writeValue(stream, m_identity);
    stream << m_family << m_size << m_styleFlags << m_characterRanges;
    Archive::writeValue(stream, m_bitmapFont);
}

int FontData::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> FontData::clone() const
{
    auto copy = std::make_unique<FontData>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
