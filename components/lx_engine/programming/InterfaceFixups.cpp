#include "components/lx_engine/programming/InterfaceFixups.h"

#include "components/lx_engine/interface/FontFamilyAvailability.h"
#include "components/lx_engine/interface/FontData.h"
#include "components/lx_engine/interface/FontDisplayName.h"
#include "components/lx_engine/interface/InterfaceConfiguration.h"
#include "components/lx_engine/interface/InterfaceFont.h"
#include "components/lx_engine/interface/InterfacePageSwitcher.h"
#include "components/lx_engine/interface/InterfaceSkin.h"
#include "components/lx_engine/interface/InterfaceTheme.h"
#include "components/lx_engine/output/DeviceTypeCatalogue.h"
#include "components/lx_engine/programming/LegacyStreamedData.h"
#include "components/lx_engine/programming/LoadFixupPrompts.h"
#include "zephon_core/archive/ArrayEditor.h"
#include "zephon_core/archive/ArrayIterator.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/io/ResourceManager.h"

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtGui/QColor>
#include <QtGui/QFontDatabase>
#include <QtGui/QImage>

#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace {

constexpr quint16 kPageSwitcherNumbersVersion = 14;
constexpr quint16 kPageSwitcherOwnersVersion = 54;
constexpr quint16 kThemeColourTextVersion = 112;
constexpr quint16 kThemeColourAgainFirst = 120;
constexpr quint16 kThemeColourAgainLast = 124;
constexpr quint16 kThemeImageScalingVersion = 267;
constexpr quint16 kDefaultFontNameVersion = 121;
constexpr quint16 kFontSlotsVersion = 128;
constexpr quint16 kGlyphRangesVersion = 145;
constexpr quint16 kReplacementGlyphVersion = 152;

constexpr int kLandscape = 1;
constexpr int kPortrait = 2;
// The touch-screen controller whose screen older page backgrounds must fit.
constexpr int kSmallestTouchScreenType = 3;

const QString kResourcesFolder = QStringLiteral("resources");

bool switcherOwnersNeedCheck(quint16 version)
{
    return version < kPageSwitcherOwnersVersion || (version >= 60 && version <= 62);
}

// The images of one theme, stored once each in the working folder's
// "resources" folder for as long as the theme is converted.
class ThemeResourceWriter
{
public:
    explicit ThemeResourceWriter(const QString &workingFolderPath) : m_workingFolder(workingFolderPath) {}

    ThemeImageSourceLookup resource(const QByteArray &bytes, int kind)
    {
        if (bytes.isEmpty())
            return ThemeImageSourceLookup{};
        QDir(m_workingFolder).mkpath(kResourcesFolder);
        const QUuid id = m_store.addData(QDir(m_workingFolder).filePath(kResourcesFolder), bytes);
        return ThemeImageSourceLookup(id, m_store.filePath(id), kind);
    }

private:
    QString m_workingFolder;
    ResourceManager m_store;
};

// Older page backgrounds were drawn on the smallest panel only: a larger
// image is shrunk to fit it, and every image is stored as PNG. Bytes that do
// not read as an image are kept as they are rather than lost.
QByteArray fitPageBackground(const QByteArray &bytes)
{
    QImage image = QImage::fromData(bytes, "PNG");
    if (image.isNull())
        return bytes;
    const QSize screen = touchScreenSize(kSmallestTouchScreenType);
    if (!QRect(QPoint(0, 0), screen).contains(image.rect()))
        image = image.scaled(screen, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return bytes;
    return png;
}

InterfaceTheme::ImageTable imageTable(ThemeResourceWriter &writer,
                                      const std::map<qint32, LegacyStreamedData::LegacyThemeBlob> &blobs,
                                      bool fitToScreen)
{
    InterfaceTheme::ImageTable table;
    for (const auto &[key, blob] : blobs) {
        const QByteArray bytes = fitToScreen && !blob.data.isEmpty() ? fitPageBackground(blob.data) : blob.data;
        table[quint32(key)] = writer.resource(bytes, blob.kind);
    }
    return table;
}

void convertLegacyImages(quint16 version, InterfaceTheme &theme, const LegacyStreamedData::LegacyTheme &legacy,
                         const QString &workingFolderPath)
{
    ThemeResourceWriter writer(workingFolderPath);
    theme.setSplashImage(kPortrait, writer.resource(legacy.slotTwoImage, kPortrait));
    theme.setSplashImage(kLandscape, writer.resource(legacy.slotOneImage, kLandscape));
    theme.setPageBackgroundImages(imageTable(writer, legacy.imageMap, version < kThemeImageScalingVersion));
    theme.setIcons(imageTable(writer, legacy.mapB, false));
    theme.setControlImages(imageTable(writer, legacy.mapC, false));
    theme.setSkinImages(imageTable(writer, legacy.mapD, false));
}

} // namespace

void fixupPageSwitchers(quint16 storedVersion, Archive::DatabaseId databaseId)
{
    const bool checkOwners = switcherOwnersNeedCheck(storedVersion);
    const bool numberSwitchers = storedVersion < kPageSwitcherNumbersVersion;
    if (!checkOwners && !numberSwitchers)
        return;
    Archive::ArrayIterator<InterfaceConfiguration> configurations =
        Archive::arrayIterator(InterfaceConfiguration::kArrayId, databaseId);
    while (configurations.next()) {
        const Archive::ObjectId configurationId = configurations->objectId();
        quint32 nextNumber = 1;
        for (const quint32 switcherId : configurations->pageSwitcherIds()) {
            if (checkOwners) {
                const auto switcher = Archive::getObject<InterfacePageSwitcher>(switcherId, databaseId);
                if (!switcher || switcher->configurationId() != configurationId) {
                    Archive::editObject<InterfaceConfiguration>(configurationId, databaseId)->removePageSwitcher(switcherId);
                    continue;
                }
            }
            if (numberSwitchers) {
                if (auto switcher = Archive::editObject<InterfacePageSwitcher>(switcherId, databaseId)) {
                    UserObjectId identity = switcher->identity();
                    identity.setNumber(nextNumber++);
                    switcher->setIdentity(identity);
                }
            }
        }
    }
}

void fixupInterfaceThemes(quint16 storedVersion, Archive::DatabaseId databaseId, const QString &workingFolderPath,
                          const LegacyStreamedData &legacy)
{
    const bool colourToText = storedVersion < kThemeColourTextVersion
                              || (storedVersion >= kThemeColourAgainFirst && storedVersion <= kThemeColourAgainLast);
    Archive::ArrayEditor<InterfaceTheme> themes = Archive::arrayEditor(InterfaceTheme::kArrayId, databaseId);
    while (themes.next()) {
        if (colourToText) {
            // (item type, skin, property key, text) of every colour value.
            std::vector<std::tuple<int, QString, QString, QString>> colours;
            for (const auto &[itemType, set] : themes->skinSets()) {
                for (const auto &[skinName, skin] : set->skins) {
                    for (const auto &[key, property] : skin->properties) {
                        if (property->value().typeId() == QMetaType::QColor)
                            colours.emplace_back(itemType, skinName, key,
                                                 property->value().value<QColor>().name(QColor::HexRgb));
                    }
                }
            }
            if (!colours.empty()) {
                auto theme = themes.edit();
                for (const auto &[itemType, skinName, key, text] : colours)
                    theme->setSkinPropertyValue(itemType, skinName, key, text);
            }
        }
        const auto parked = legacy.legacyThemes.find(themes->objectId());
        if (parked != legacy.legacyThemes.end()) {
            auto theme = themes.edit();
            convertLegacyImages(storedVersion, *theme, parked->second, workingFolderPath);
        }
    }
}

void fixupInterfaceFonts(quint16 storedVersion, Archive::DatabaseId databaseId)
{
    if (storedVersion >= kFontSlotsVersion)
        return;
    Archive::ArrayIterator<InterfaceConfiguration> configurations =
        Archive::arrayIterator(InterfaceConfiguration::kArrayId, databaseId);
    while (configurations.next()) {
        const Archive::ObjectId configurationId = configurations->objectId();
        if (storedVersion < kDefaultFontNameVersion) {
            const auto font = Archive::getObject<InterfaceFont>(configurations->font(0), databaseId);
            if (font && font->family() == QLatin1String("Default")) {
                // Two interfaces may share the font: it goes once.
                if (Archive::getObjectInContext<InterfaceFont>(font->objectId(), databaseId))
                    Archive::deleteObject(InterfaceFont::kArrayId, font, databaseId);
                Archive::editObject<InterfaceConfiguration>(configurationId, databaseId)
                    ->setFont(font->slot(), InterfaceConfiguration::kNone);
            }
        }
        for (const auto &[slot, fontId] : configurations->header().fonts) {
            if (fontId == InterfaceConfiguration::kNone)
                Archive::editObject<InterfaceConfiguration>(configurationId, databaseId)
                    ->setFont(slot, InterfaceConfiguration::kNone);
        }
    }
}

void fixupFontData(quint16 storedVersion, Archive::DatabaseId databaseId, LoadFixupPrompts &prompts)
{
    const QStringList installed = QFontDatabase::families();
    std::map<QString, QString> replaceAll; // missing family -> chosen family
    Archive::ArrayIterator<FontData> fonts = Archive::arrayIterator(FontData::kArrayId, databaseId);
    while (fonts.next()) {
        const Archive::ObjectId fontId = fonts->objectId();
        const QString family = fonts->family();
        std::optional<QString> replacement;
        if (!isFontFamilyAvailable(family, installed)) {
            const auto remembered = replaceAll.find(family);
            if (remembered != replaceAll.end()) {
                replacement = remembered->second;
            } else if (std::optional<LoadFixupPrompts::FontChoice> choice =
                           prompts.chooseMissingFont(fontDisplayName(fontId, nullptr, databaseId), family)) {
                replacement = choice->family;
                if (choice->replaceAll)
                    replaceAll[family] = choice->family;
            }
        }
        const quint8 ranges = fonts->characterRanges();
        const bool oldRanges = storedVersion < kGlyphRangesVersion && ((ranges & 0x10) || !(ranges & 0x01));
        if (replacement || oldRanges) {
            auto font = Archive::editObject<FontData>(fontId, databaseId);
            if (replacement)
                font->setFamily(*replacement);
            font->rebuildGlyphs();
        } else if (storedVersion < kReplacementGlyphVersion
                   && !fonts->bitmapFont().glyphs.count(fonts->bitmapFont().replacementCharacter)) {
            Archive::editObject<FontData>(fontId, databaseId)->ensureReplacementGlyph();
        }
    }
}
