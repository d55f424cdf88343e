// The touch-panel load fix-ups on small projects in their older form: the
// version gates at both edges, the missing-font question (asked once with
// "replace all", twice without), the removal of the old default font, and
// the conversion of theme colours and of images parked by the older theme
// loader into resource files.

#include "components/lx_engine/interface/ColourSkinProperty.h"
#include "components/lx_engine/interface/FontData.h"
#include "components/lx_engine/interface/InterfaceConfiguration.h"
#include "components/lx_engine/interface/InterfaceFont.h"
#include "components/lx_engine/interface/InterfacePageSwitcher.h"
#include "components/lx_engine/interface/InterfaceSkin.h"
#include "components/lx_engine/interface/InterfaceSkinSet.h"
#include "components/lx_engine/interface/InterfaceTheme.h"
#include "components/lx_engine/interface/StringSkinProperty.h"
#include "components/lx_engine/programming/InterfaceFixups.h"
#include "components/lx_engine/programming/LegacyStreamedData.h"
#include "components/lx_engine/programming/LoadFixupPrompts.h"
#include "components/lx_engine/tests/LegacyStreamBuilder.h"
#include "components/lx_engine/tests/programming/FixupTestDatabase.h"

#include <QtCore/QBuffer>
#include <QtCore/QCryptographicHash>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtGui/QColor>
#include <QtGui/QImage>

#include <deque>
#include <vector>

namespace {

class RecordingPrompts : public LoadFixupPrompts
{
public:
    struct Question
    {
        QString displayName;
        QString family;
    };

    void showCritical(const QString &title, const QString &text) override { criticals.push_back(title + text); }
    std::optional<FontChoice> chooseMissingFont(const QString &displayName, const QString &family) override
    {
        questions.push_back({displayName, family});
        if (answers.empty())
            return std::nullopt;
        const std::optional<FontChoice> answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::deque<std::optional<FontChoice>> answers;
    std::vector<Question> questions;
    std::vector<QString> criticals;
};

const QString kMissingFamily = QStringLiteral("No Such Family 7f3a");
const QString kInstalledFamily = QStringLiteral("DejaVu Sans");

// A glyph table a rebuild would never give: one made-up glyph and the
// replacement glyph.
BitmapFont storedTable(bool withReplacement = true)
{
    BitmapFont table;
    table.height = 1;
    BitmapGlyph glyph;
    glyph.advance = 99;
    table.glyphs[40] = glyph;
    if (withReplacement)
        table.glyphs[0xFFFD] = BitmapGlyph();
    return table;
}

FontData font(const QString &family, quint8 ranges = 0x01, const QString &name = QString(), bool withReplacement = true)
{
    FontData data;
    data.setIdentity(UserObjectId(1, name));
    data.setFamily(family);
    data.setCharacterRanges(ranges);
    data.setBitmapFont(storedTable(withReplacement));
    return data;
}

// A configuration as a stream of the current form leaves it, with the slot
// assignments exactly as given (an assignment of -1 included, which the
// editing operations never make).
InterfaceConfiguration configurationWithFonts(const std::vector<std::pair<quint8, quint32>> &fonts,
                                              const std::set<quint32> &switchers = {})
{
    LegacyStreamBuilder stream(Archive::kCurrentFormatVersion);
    stream.begin(InterfaceConfiguration::kTypeCode).begin(135) << QStringLiteral("Panel") << quint8(1) << quint16(480)
                                                               << quint16(272) << quint8(fonts.size());
    for (const auto &[slot, id] : fonts)
        stream << slot << id;
    stream.end(135) << quint32(1) << quint32(0xFFFFFFFFu);
    stream.with([&](OutStream &out) {
        Archive::writeValue(out, std::vector<quint32>{});
        Archive::writeValue(out, switchers);
    });
    stream << quint32(0xFFFFFFFFu) << QString() << quint8(3) << qint32(0) << false;
    stream.end(InterfaceConfiguration::kTypeCode);
    const auto loaded = stream.loadObjectAs<InterfaceConfiguration>();
    return loaded ? *loaded : InterfaceConfiguration();
}

InterfacePageSwitcher switcher(quint32 configuration, quint32 number)
{
    InterfacePageSwitcher s;
    s.setConfigurationId(configuration);
    s.setIdentity(UserObjectId(number, QString()));
    return s;
}

QByteArray png(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray md5(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Md5);
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

InterfaceTheme themeWithColour(const QVariant &colour)
{
    auto skin = std::make_unique<InterfaceSkin>();
    skin->name = QStringLiteral("Plain");
    skin->itemType = 1;
    skin->properties[QStringLiteral("textColour")] =
        std::make_unique<ColourSkinProperty>(QStringLiteral("textColour"), QStringLiteral("Text colour"), colour, true);
    skin->properties[QStringLiteral("font")] = std::make_unique<StringSkinProperty>(
        QStringLiteral("font"), QStringLiteral("Font"), QStringLiteral("DejaVu Sans"), false);
    auto set = std::make_unique<InterfaceSkinSet>();
    set->itemType = 1;
    set->skins[skin->name] = std::move(skin);
    InterfaceTheme theme;
    theme.setSkinSet(std::move(set));
    return theme;
}

QVariant skinValue(const InterfaceTheme &theme, const char *key)
{
    const InterfaceSkin *skin = theme.skin(1, QStringLiteral("Plain"));
    return skin ? skin->properties.at(QString::fromLatin1(key))->value() : QVariant();
}

// One project database per table row.
class Project : public FixupTestDatabase
{
public:
    using FixupTestDatabase::add;
    using FixupTestDatabase::get;
    using FixupTestDatabase::inTransaction;
    using FixupTestDatabase::m_db;
    void TestBody() override {}
};

} // namespace

class InterfaceFixups : public FixupTestDatabase
{
};

TEST_F(InterfaceFixups, PageSwitchersOfOtherInterfacesAreDroppedAndOldOnesNumbered)
{
    const struct
    {
        quint16 version;
        bool dropsStrangers;
        bool numbers;
    } rows[] = {{13, true, true},   {14, true, false},  {53, true, false},  {54, false, false}, {59, false, false},
                {60, true, false},  {62, true, false},  {63, false, false}, {780, false, false}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.version);
        Project project;
        // Interface 0 lists 3 (of interface 5), 4 (missing), 7 and 9 (its own).
        project.add(configurationWithFonts({}, {3, 4, 7, 9}), 0);
        project.add(switcher(5, 20), 3);
        project.add(switcher(0, 30), 7);
        project.add(switcher(0, 40), 9);
        project.inTransaction([&] { fixupPageSwitchers(row.version, project.m_db); });
        const std::set<quint32> expected = row.dropsStrangers ? std::set<quint32>{7, 9} : std::set<quint32>{3, 4, 7, 9};
        EXPECT_EQ(project.get<InterfaceConfiguration>(0)->pageSwitcherIds(), expected);
        EXPECT_EQ(project.get<InterfacePageSwitcher>(7)->identity().number(), row.numbers ? 1u : 30u);
        EXPECT_EQ(project.get<InterfacePageSwitcher>(9)->identity().number(), row.numbers ? 2u : 40u);
        EXPECT_EQ(project.get<InterfacePageSwitcher>(3)->identity().number(), 20u); // another interface's
    }
}

TEST_F(InterfaceFixups, OldDefaultFontAndEmptySlotsAreRemoved)
{
    const struct
    {
        quint16 version;
        QString family;
        bool fontGoes;
        bool emptySlotGoes;
    } rows[] = {
        {120, QStringLiteral("Default"), true, true},  {121, QStringLiteral("Default"), false, true},
        {120, QStringLiteral("default"), false, true}, {127, QStringLiteral("Default"), false, true},
        {128, QStringLiteral("Default"), false, false}, {780, QStringLiteral("Default"), false, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << row.version << " " << row.family.toStdString());
        Project project;
        InterfaceFont defaultFont;
        defaultFont.setFamily(row.family);
        project.add(defaultFont, 4);
        // Two interfaces share the font; one also has an empty slot 2.
        project.add(configurationWithFonts({{0, 4}, {2, 0xFFFFFFFFu}}), 0);
        project.add(configurationWithFonts({{0, 4}, {1, 6}}), 1);
        const InterfaceConfiguration *untouched = project.get<InterfaceConfiguration>(1).get();
        project.inTransaction([&] { fixupInterfaceFonts(row.version, project.m_db); });

        EXPECT_EQ(bool(project.get<InterfaceFont>(4)), !row.fontGoes);
        std::map<int, quint32> first{{0, 4}, {2, 0xFFFFFFFFu}};
        std::map<int, quint32> second{{0, 4}, {1, 6}};
        if (row.fontGoes)
            first.erase(0), second.erase(0);
        if (row.emptySlotGoes)
            first.erase(2);
        EXPECT_EQ(project.get<InterfaceConfiguration>(0)->header().fonts, first);
        EXPECT_EQ(project.get<InterfaceConfiguration>(1)->header().fonts, second);
        if (!row.fontGoes)
            EXPECT_EQ(project.get<InterfaceConfiguration>(1).get(), untouched); // not edited
    }
}

TEST_F(InterfaceFixups, InstalledFontsOfACurrentProjectAreLeftAlone)
{
    add(font(kInstalledFamily), 0);
    add(font(kInstalledFamily, 0x10), 1);
    const FontData *before = get<FontData>(1).get();
    RecordingPrompts prompts;
    inTransaction([&] { fixupFontData(780, m_db, prompts); });
    EXPECT_TRUE(prompts.questions.empty());
    EXPECT_EQ(get<FontData>(1).get(), before);
    EXPECT_EQ(get<FontData>(0)->bitmapFont(), storedTable());
}

TEST_F(InterfaceFixups, MissingFamilyIsAskedOnceWhenReplacedEverywhere)
{
    add(font(kMissingFamily, 0x01, QStringLiteral("Signs")), 0);
    add(font(kMissingFamily), 1);
    add(font(kMissingFamily), 2);
    RecordingPrompts prompts;
    prompts.answers.push_back(LoadFixupPrompts::FontChoice{kInstalledFamily, true});
    inTransaction([&] { fixupFontData(780, m_db, prompts); });
    ASSERT_EQ(prompts.questions.size(), 1u);
    EXPECT_EQ(prompts.questions[0].displayName, QStringLiteral("Signs"));
    EXPECT_EQ(prompts.questions[0].family, kMissingFamily);
    for (quint32 id = 0; id < 3; ++id) {
        SCOPED_TRACE(id);
        EXPECT_EQ(get<FontData>(id)->family(), kInstalledFamily);
        EXPECT_TRUE(get<FontData>(id)->bitmapFont().glyphs.count('0')); // rendered anew
    }
}

TEST_F(InterfaceFixups, MissingFamilyIsAskedPerFontWithoutReplaceAll)
{
    add(font(kMissingFamily), 0);
    add(font(kMissingFamily), 1);
    RecordingPrompts prompts;
    prompts.answers.push_back(LoadFixupPrompts::FontChoice{kInstalledFamily, false});
    prompts.answers.push_back(std::nullopt); // keep the current font
    inTransaction([&] { fixupFontData(780, m_db, prompts); });
    ASSERT_EQ(prompts.questions.size(), 2u);
    EXPECT_EQ(prompts.questions[1].displayName, QStringLiteral("Font 1"));
    EXPECT_EQ(get<FontData>(0)->family(), kInstalledFamily);
    EXPECT_EQ(get<FontData>(1)->family(), kMissingFamily);
    EXPECT_EQ(get<FontData>(1)->bitmapFont(), storedTable()); // kept, and the load goes on
}

TEST_F(InterfaceFixups, GlyphTablesOfOldVersions)
{
    const struct
    {
        quint16 version;
        quint8 ranges;
        bool replacementStored;
        bool rebuilt;
        bool gainsReplacement;
    } rows[] = {
        {144, 0x01, true, false, false}, {144, 0x11, true, true, false},  {144, 0x00, true, true, false},
        {145, 0x11, true, false, false}, {151, 0x01, false, false, true}, {152, 0x01, false, false, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << row.version << " ranges " << int(row.ranges));
        Project project;
        project.add(font(kInstalledFamily, row.ranges, QString(), row.replacementStored), 0);
        const FontData *before = project.get<FontData>(0).get();
        RecordingPrompts prompts;
        project.inTransaction([&] { fixupFontData(row.version, project.m_db, prompts); });
        const auto after = project.get<FontData>(0);
        EXPECT_EQ(after->bitmapFont().glyphs.count(40) && after->bitmapFont().glyphs.at(40).advance == 99, !row.rebuilt);
        EXPECT_EQ(after->bitmapFont().glyphs.count(0xFFFD) == 1, row.replacementStored || row.gainsReplacement);
        if (!row.rebuilt && !row.gainsReplacement)
            EXPECT_EQ(after.get(), before);
    }
}

TEST_F(InterfaceFixups, ThemeColoursBecomeTextInTheirVersions)
{
    const struct
    {
        quint16 version;
        bool converts;
    } rows[] = {{111, true}, {112, false}, {119, false}, {120, true}, {122, true}, {124, true}, {125, false}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.version);
        Project project;
        project.add(themeWithColour(QColor(255, 0, 0)), 2);
        const auto before = project.get<InterfaceTheme>(2);
        const LegacyStreamedData legacy;
        project.inTransaction([&] { fixupInterfaceThemes(row.version, project.m_db, QString(), legacy); });
        const auto after = project.get<InterfaceTheme>(2);
        if (row.converts)
            EXPECT_EQ(skinValue(*after, "textColour"), QVariant(QStringLiteral("#ff0000")));
        else
            EXPECT_EQ(after.get(), before.get());
        EXPECT_EQ(skinValue(*after, "font"), QVariant(QStringLiteral("DejaVu Sans")));
        // The object that was committed before keeps its own skins.
        EXPECT_EQ(skinValue(*before, "textColour").typeId(), QMetaType::QColor);
    }
}

TEST_F(InterfaceFixups, ParkedThemeImagesBecomeResourceFiles)
{
    QTemporaryDir working;
    const QByteArray large = png(800, 480);
    const QByteArray small = png(400, 200);
    const QByteArray splash("splash bytes");
    LegacyStreamedData legacy;
    LegacyStreamedData::LegacyTheme parked;
    parked.slotOneImage = splash;
    parked.imageMap = {{0, {large, 1}}, {1, {small, 2}}, {2, {QByteArray(), 1}}};
    parked.mapB = {{5, {splash, 2}}, {6, {splash, 0}}};
    parked.mapD = {{-1, {QByteArray("skin"), 0}}};
    legacy.legacyThemes[2] = parked;

    for (const quint16 version : {quint16(266), quint16(267)}) {
        SCOPED_TRACE(version);
        Project project;
        project.add(InterfaceTheme(), 2);
        project.add(InterfaceTheme(), 3); // nothing parked for it
        const InterfaceTheme *other = project.get<InterfaceTheme>(3).get();
        project.inTransaction([&] { fixupInterfaceThemes(version, project.m_db, working.path(), legacy); });
        const auto theme = project.get<InterfaceTheme>(2);
        EXPECT_EQ(project.get<InterfaceTheme>(3).get(), other);

        EXPECT_EQ(theme->portraitSplashImage(), ThemeImageSourceLookup{}); // empty blob
        const ThemeImageSourceLookup &landscape = theme->landscapeSplashImage();
        EXPECT_FALSE(landscape.resourceId.isNull());
        EXPECT_EQ(landscape.orientation, 1);
        EXPECT_EQ(QFileInfo(landscape.sourcePath).dir().dirName(), QStringLiteral("resources"));
        EXPECT_EQ(fileBytes(landscape.sourcePath), splash);
        EXPECT_EQ(landscape.contentHash, md5(splash));

        const auto &backgrounds = theme->pageBackgroundImages();
        ASSERT_EQ(backgrounds.size(), 3u);
        const QImage first = QImage::fromData(fileBytes(backgrounds.at(0).sourcePath));
        EXPECT_EQ(first.size(), version < 267 ? QSize(453, 272) : QSize(800, 480));
        EXPECT_EQ(backgrounds.at(1).orientation, 2);
        EXPECT_EQ(QImage::fromData(fileBytes(backgrounds.at(1).sourcePath)).size(), QSize(400, 200));
        if (version >= 267)
            EXPECT_EQ(fileBytes(backgrounds.at(0).sourcePath), large);
        EXPECT_EQ(backgrounds.at(2), ThemeImageSourceLookup{});

        // Identical bytes are stored once within the theme.
        ASSERT_EQ(theme->icons().size(), 2u);
        EXPECT_EQ(theme->icons().at(5).resourceId, landscape.resourceId);
        EXPECT_EQ(theme->icons().at(6).resourceId, landscape.resourceId);
        EXPECT_EQ(theme->icons().at(6).orientation, 0);
        EXPECT_TRUE(theme->controlImages().empty());
        ASSERT_EQ(theme->skinImages().size(), 1u);
        EXPECT_EQ(theme->skinImages().begin()->first, 0xFFFFFFFFu);
    }
}

TEST_F(InterfaceFixups, UnwritableResourceFolderGivesNullIds)
{
    QTemporaryDir folder;
    const QString notAFolder = folder.filePath(QStringLiteral("file"));
    QFile file(notAFolder);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    LegacyStreamedData legacy;
    legacy.legacyThemes[0].slotTwoImage = QByteArray("portrait");
    add(InterfaceTheme(), 0);
    inTransaction([&] { fixupInterfaceThemes(780, m_db, notAFolder, legacy); });
    const ThemeImageSourceLookup &portrait = get<InterfaceTheme>(0)->portraitSplashImage();
    EXPECT_TRUE(portrait.resourceId.isNull());
    EXPECT_TRUE(portrait.sourcePath.isEmpty());
    EXPECT_EQ(portrait.orientation, 2);
    EXPECT_TRUE(portrait.contentHash.isEmpty());
}
