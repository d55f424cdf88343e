// Project fonts, their glyph tables and interface fonts: both streams, the
// older forms at the edges of their gates (the fixed glyph strip of streams
// before 137 included, with damaged strip metrics), and the glyph rendering
// from a font's settings.

#include "components/lx_engine/interface/FontData.h"
#include "components/lx_engine/interface/FontDisplayName.h"
#include "components/lx_engine/interface/InterfaceFont.h"
#include "components/lx_engine/interface/LegacyBitmapFontMetrics.h"
#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/LegacyStreamBuilder.h"
#include "components/lx_engine/tests/programming/FixupTestDatabase.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

namespace {

template <class T>
std::unique_ptr<T> textCopy(const T &object)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("o.txt"));
    ArchiveRoundTrip::storeText(object, path);
    auto restored = ArchiveRoundTrip::restoreText(path);
    return std::unique_ptr<T>(dynamic_cast<T *>(restored.release()));
}

template <class T>
std::unique_ptr<T> binaryCopy(const T &object)
{
    auto restored = ArchiveRoundTrip::restore(ArchiveRoundTrip::store(object));
    return std::unique_ptr<T>(dynamic_cast<T *>(restored.release()));
}

FontData sampleFont()
{
    FontData font;
    font.setIdentity(UserObjectId(4, QStringLiteral("Signs")));
    font.setFamily(QStringLiteral("DejaVu Sans"));
    font.setSize(20);
    font.setStyleFlags(FontData::kBold | FontData::kAntialiased);
    font.setCharacterRanges(0x05);
    BitmapFont table;
    table.firstCharacter = 32;
    table.height = 2;
    table.ascent = 1;
    BitmapGlyph glyph;
    glyph.width = 2;
    glyph.leftBearing = -1;
    glyph.rightBearing = 1;
    glyph.advance = 3;
    glyph.mask.resize(4);
    glyph.mask.set(1).set(2);
    glyph.pixels = {10, 255};
    table.glyphs[65] = glyph;
    table.glyphs[0xFFFD] = BitmapGlyph();
    font.setBitmapFont(table);
    return font;
}

void expectSameFont(const FontData &a, const FontData &b)
{
    EXPECT_EQ(a.identity(), b.identity());
    EXPECT_EQ(a.family(), b.family());
    EXPECT_EQ(a.size(), b.size());
    EXPECT_EQ(a.styleFlags(), b.styleFlags());
    EXPECT_EQ(a.characterRanges(), b.characterRanges());
    EXPECT_EQ(a.bitmapFont(), b.bitmapFont());
}

// A font of stream `version` whose table is the fixed strip: glyph i of the
// 224 sits in column i, one pixel wide, two high, with strip bytes (i, 0).
void writeStripFont(LegacyStreamBuilder &old, const std::function<void(LegacyBitmapFontMetrics &)> &damage = {})
{
    old.begin(FontData::kTypeCode) << QStringLiteral("Old\nname") << quint32(3) << QStringLiteral("DejaVu Sans")
                                   << quint32(12) << quint8(0);
    LegacyBitmapFontMetrics metrics;
    metrics.height = 2;
    metrics.ascent = 1;
    std::vector<quint8> strip;
    for (int i = 0; i < LegacyBitmapFontMetrics::kGlyphCount; ++i) {
        metrics.glyphs[std::size_t(i)] = {i, 1, 0, 0, 2};
        strip.push_back(quint8(i));
        strip.push_back(0);
    }
    if (damage)
        damage(metrics);
    old.begin(BitmapFont::kRecordTag);
    old.with([&](OutStream &out) {
        Archive::writeValue(out, metrics);
        Archive::writeValue(out, strip);
    });
    old << qint32(1) << qint32(2) << qint32(32);
    old.end(BitmapFont::kRecordTag).end(FontData::kTypeCode);
}

} // namespace

TEST(FontData, RoundTripsInBothStreams)
{
    const FontData font = sampleFont();
    expectSameFont(*binaryCopy(font), font);
    expectSameFont(*textCopy(font), font);
}

TEST(FontData, FixedStripOfOlderStreamsBecomesGlyphs)
{
    LegacyStreamBuilder old(136);
    writeStripFont(old);
    const auto font = old.loadObjectAs<FontData>();
    ASSERT_TRUE(font);
    EXPECT_EQ(font->identity(), UserObjectId(3, QStringLiteral("Old name")));
    EXPECT_EQ(font->characterRanges(), 1);
    const BitmapFont &table = font->bitmapFont();
    EXPECT_EQ(table.height, 2);
    EXPECT_EQ(table.ascent, 1);
    ASSERT_EQ(table.glyphs.size(), 224u);
    EXPECT_EQ(table.glyphs.begin()->first, 32);
    EXPECT_EQ(table.glyphs.rbegin()->first, 255);
    // Glyph 32 is all zero bytes: nothing set. Glyph 33 has byte 1 on top.
    EXPECT_TRUE(table.glyphs.at(32).mask.none());
    EXPECT_TRUE(table.glyphs.at(32).pixels.empty());
    const BitmapGlyph &exclamation = table.glyphs.at(33);
    ASSERT_EQ(exclamation.mask.size(), 2u);
    EXPECT_TRUE(exclamation.mask.test(0));
    EXPECT_FALSE(exclamation.mask.test(1));
    EXPECT_EQ(exclamation.pixels, std::vector<quint8>{1});
    EXPECT_EQ(exclamation.advance, 2);
}

TEST(FontData, DamagedStripMetricsFailTheLoad)
{
    const std::vector<std::pair<const char *, std::function<void(LegacyBitmapFontMetrics &)>>> rows = {
        {"column past the strip", [](LegacyBitmapFontMetrics &m) { m.glyphs[5].column = 224; }},
        {"negative width", [](LegacyBitmapFontMetrics &m) { m.glyphs[5].width = -1; }},
        {"negative column", [](LegacyBitmapFontMetrics &m) { m.glyphs[0].column = -3; }},
        {"wrapping size", [](LegacyBitmapFontMetrics &m) { m.height = 0x40000000; }},
    };
    for (const auto &[name, damage] : rows) {
        SCOPED_TRACE(name);
        LegacyStreamBuilder old(100);
        writeStripFont(old, damage);
        EXPECT_THROW(old.loadObject(), std::runtime_error);
    }
}

TEST(FontData, IdentityAndRangeGates)
{
    for (const quint16 version : {quint16(137), quint16(299), quint16(300)}) {
        SCOPED_TRACE(version);
        LegacyStreamBuilder old(version);
        old.begin(FontData::kTypeCode);
        if (version >= 300)
            old.with([](OutStream &out) { Archive::writeValue(out, UserObjectId(8, QStringLiteral("F"))); });
        else
            old << QStringLiteral("F") << quint32(8);
        old << QStringLiteral("Sans") << quint32(10) << quint8(2) << quint8(0x11);
        old.with([](OutStream &out) { Archive::writeValue(out, sampleFont().bitmapFont()); });
        old.end(FontData::kTypeCode);
        const auto font = old.loadObjectAs<FontData>();
        ASSERT_TRUE(font);
        EXPECT_EQ(font->identity(), UserObjectId(8, QStringLiteral("F")));
        EXPECT_EQ(font->characterRanges(), 0x11);
        EXPECT_EQ(font->bitmapFont(), sampleFont().bitmapFont());
    }
}

TEST(FontData, RenderedTablesCoverTheSelectedRanges)
{
    FontData font;
    font.setFamily(QStringLiteral("DejaVu Sans"));
    font.setCharacterRanges(0x00);
    font.rebuildGlyphs();
    const auto &glyphs = font.bitmapFont().glyphs;
    EXPECT_TRUE(glyphs.count(48));   // digits always
    EXPECT_TRUE(glyphs.count(95));   // 91 to 96
    EXPECT_FALSE(glyphs.count(65));  // no Latin letters without bit 0
    EXPECT_FALSE(glyphs.count(913)); // no Greek
    EXPECT_GT(font.bitmapFont().height, 0);
    EXPECT_EQ(font.bitmapFont().firstCharacter, 32);
    // Every glyph's mask covers width x height and holds one alpha per set bit.
    for (const auto &[code, glyph] : glyphs) {
        ASSERT_EQ(glyph.mask.size(), std::size_t(glyph.width) * std::size_t(font.bitmapFont().height)) << code;
        ASSERT_EQ(glyph.pixels.size(), glyph.mask.count()) << code;
    }

    font.setCharacterRanges(0x05);
    font.rebuildGlyphs();
    EXPECT_TRUE(font.bitmapFont().glyphs.count(65));
    EXPECT_TRUE(font.bitmapFont().glyphs.count(913));
}

TEST(FontData, ReplacementGlyphIsAddedOnlyWhenMissing)
{
    FontData font = sampleFont();
    const BitmapFont before = font.bitmapFont();
    font.ensureReplacementGlyph();
    EXPECT_EQ(font.bitmapFont(), before);

    FontData missing;
    missing.setFamily(QStringLiteral("DejaVu Sans"));
    missing.ensureReplacementGlyph();
    EXPECT_EQ(missing.bitmapFont().glyphs.count(0xFFFD), 1u);
}

TEST(InterfaceFont, RoundTripsAndReadsItsSlotFrom120)
{
    InterfaceFont font;
    font.setFamily(QStringLiteral("Signage"));
    font.setSerial(9);
    font.setSlot(3);
    font.setResourceId(QUuid::createUuid());
    font.setFilePath(QStringLiteral("/fonts/signage.ttf"));
    for (const auto &copy : {binaryCopy(font), textCopy(font)}) {
        EXPECT_EQ(copy->family(), font.family());
        EXPECT_EQ(copy->serial(), 9u);
        EXPECT_EQ(copy->slot(), 3);
        EXPECT_EQ(copy->resourceId(), font.resourceId());
        EXPECT_EQ(copy->filePath(), font.filePath());
    }

    const QUuid id = QUuid::createUuid();
    for (const quint16 version : {quint16(119), quint16(120)}) {
        SCOPED_TRACE(version);
        LegacyStreamBuilder old(version);
        old.begin(InterfaceFont::kTypeCode) << QStringLiteral("F") << quint32(2);
        if (version >= 120)
            old << quint8(4);
        old << id << QStringLiteral("p");
        old.end(InterfaceFont::kTypeCode);
        const auto loaded = old.loadObjectAs<InterfaceFont>();
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->slot(), version >= 120 ? 4 : 0);
        EXPECT_EQ(loaded->resourceId(), id);
    }

    LegacyStreamBuilder current(Archive::kCurrentFormatVersion);
    InterfaceFont small;
    small.setFamily(QStringLiteral("A"));
    small.setSlot(1);
    current.with([&](OutStream &out) { small.save(out); });
    EXPECT_EQ(current.content().toHex().toStdString(),
              "00000002" "0041" "00000000" "01" + QUuid().toRfc4122().toHex().toStdString() + "ffffffff");
}

class FontDisplayName : public FixupTestDatabase
{
};

TEST_F(FontDisplayName, NameOrNumberedFallback)
{
    FontData named;
    named.setIdentity(UserObjectId(1, QStringLiteral("Signs")));
    add(named, 2);
    add(FontData(), 5);
    bool defaulted = true;
    EXPECT_EQ(fontDisplayName(2, &defaulted, m_db), QStringLiteral("Signs"));
    EXPECT_FALSE(defaulted);
    EXPECT_EQ(fontDisplayName(5, &defaulted, m_db), QStringLiteral("Font 5"));
    EXPECT_TRUE(defaulted);
    defaulted = false;
    EXPECT_TRUE(fontDisplayName(6, &defaulted, m_db).isEmpty());
    EXPECT_TRUE(fontDisplayName(0xFFFFFFFFu, &defaulted, m_db).isEmpty());
    EXPECT_FALSE(defaulted);
}
