// The placeholders of the touch-panel interface model: every code is
// registered under its name, the archive classes are made by the registry as
// their own class and clone as their own class with no object id, the
// abstract bases are refused by the registry, every stored form is refused
// rather than read or written wrongly, and the unusual defaults hold.

#include "components/lx_engine/tests/ArchiveRoundTrip.h"

#include "components/lx_engine/interface/BitmapFont.h"
#include "components/lx_engine/interface/BitmapGlyph.h"
#include "components/lx_engine/interface/BoolSkinProperty.h"
#include "components/lx_engine/interface/ColourSkinProperty.h"
#include "components/lx_engine/interface/DoubleSkinProperty.h"
#include "components/lx_engine/interface/FontData.h"
#include "components/lx_engine/interface/ImageData.h"
#include "components/lx_engine/interface/ImageSkinProperty.h"
#include "components/lx_engine/interface/IntSkinProperty.h"
#include "components/lx_engine/interface/InterfaceButton.h"
#include "components/lx_engine/interface/InterfaceClock.h"
#include "components/lx_engine/interface/InterfaceColourPicker.h"
#include "components/lx_engine/interface/InterfaceConfiguration.h"
#include "components/lx_engine/interface/InterfaceConfigurationHeader.h"
#include "components/lx_engine/interface/InterfaceFont.h"
#include "components/lx_engine/interface/InterfaceKeypad.h"
#include "components/lx_engine/interface/InterfaceLabel.h"
#include "components/lx_engine/interface/InterfacePage.h"
#include "components/lx_engine/interface/InterfacePageSwitcher.h"
#include "components/lx_engine/interface/InterfaceSkin.h"
#include "components/lx_engine/interface/InterfaceSkinSet.h"
#include "components/lx_engine/interface/InterfaceSlider.h"
#include "components/lx_engine/interface/InterfaceTheme.h"
#include "components/lx_engine/interface/LegacyBitmapFontMetrics.h"
#include "components/lx_engine/interface/NavigationButtonData.h"
#include "components/lx_engine/interface/NavigationButtons.h"
#include "components/lx_engine/interface/NewInterfacePageData.h"
#include "components/lx_engine/interface/PageIdentifier.h"
#include "components/lx_engine/interface/PageSet.h"
#include "components/lx_engine/interface/PhysicalStation.h"
#include "components/lx_engine/interface/SharedImageData.h"
#include "components/lx_engine/interface/SkinPropertyKey.h"
#include "components/lx_engine/interface/SkinTransition.h"
#include "components/lx_engine/interface/StationModel.h"
#include "components/lx_engine/interface/StationModelClass.h"
#include "components/lx_engine/interface/StringSkinProperty.h"
#include "components/lx_engine/interface/Theme.h"
#include "components/lx_engine/interface/ThemeImageSourceLookup.h"
#include "components/lx_engine/interface/TouchStation.h"
#include "components/lx_engine/interface/TouchStationIdentifiedEntry.h"
#include "components/lx_engine/interface/WelcomePageSettings.h"
#include "components/lx_engine/interface/WelcomePageZoneSettings.h"

#include <QtCore/QBuffer>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using SaveCall = std::function<void(OutStream &)>;
using LoadCall = std::function<void(InStream &)>;

std::optional<std::string> saveFailure(const SaveCall &save)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    BinaryOutStream stream(ArchiveRoundTrip::kMemoryVersion);
    stream.setDevice(&buffer);
    std::optional<std::string> failure;
    try {
        save(stream);
    } catch (const std::runtime_error &error) {
        failure = error.what();
    }
    stream.setDevice(nullptr);
    return failure;
}

std::string refusal(const char *name, int code)
{
    return std::string("Objects of type ") + name + " (" + std::to_string(code)
           + ") cannot be read or written by this version";
}

// Each stored form is refused with its own name and code: a placeholder
// wired to another code's refusal, or one that reads or writes anything,
// fails here. The load is given a stream with bytes in it, so that a load
// that reads instead of refusing does not fail for lack of data.
void expectRefused(const char *name, int code, const SaveCall &save, const LoadCall &load)
{
    EXPECT_EQ(saveFailure(save), refusal(name, code));
    EXPECT_EQ(ArchiveRoundTrip::readFailure(QByteArray(64, '\0'), load), refusal(name, code));
}

template <class T>
void expectRecordRefused(const char *name, int code = T::kRecordTag)
{
    T record;
    expectRefused(
        name, code, [&](OutStream &s) { record.save(s); }, [&](InStream &s) { record.load(s); });
}

std::string makeFailure(int code)
{
    try {
        Archive::makeObject(code);
    } catch (const std::runtime_error &error) {
        return error.what();
    }
    return "made";
}

} // namespace

TEST(InterfacePlaceholders, ArchiveClassesAreMadeClonedAndRefusedAsTheirOwnClass)
{
    const struct
    {
        int code;
        const char *name;
    } rows[] = {
        {138, "InterfaceButton"}, {139, "InterfaceSlider"}, {140, "InterfaceColourPicker"},
        {141, "InterfaceKeypad"}, {142, "InterfaceLabel"},  {143, "InterfaceClock"},
        {451, "Station"},         {454, "TouchStation"},    {455, "PhysicalStation"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Archive::typeNameOf(row.code), QString::fromLatin1(row.name));
        std::unique_ptr<Archive::ObjectBase> object = Archive::makeObject(row.code);
        ASSERT_TRUE(object);
        EXPECT_EQ(object->typeId(), row.code);
        EXPECT_EQ(object->objectId(), Archive::kNoObject);

        object->setObjectId(12);
        const std::unique_ptr<Archive::ObjectBase> copy = object->clone();
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->typeId(), row.code); // a derived class that forgot clone gives its base
        EXPECT_EQ(copy->objectId(), Archive::kNoObject);
        EXPECT_EQ(object->objectId(), 12);

        expectRefused(
            row.name, row.code, [&](OutStream &s) { object->save(s); }, [&](InStream &s) { object->load(s); });
    }
}

TEST(InterfacePlaceholders, AbstractBasesAreKnownButNotMade)
{
    for (const auto &[code, name] : {std::pair{137, "InterfaceControl"}, std::pair{151, "SkinProperty"}}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(Archive::typeNameOf(code), QString::fromLatin1(name));
        EXPECT_EQ(makeFailure(code), "Trying to make an abstract object, id " + std::to_string(code));
    }
}

TEST(InterfacePlaceholders, SkinPropertiesAreMadeAndCloneAsTheirOwnClass)
{
    // Made through the registry, as an owner makes them from a stored code.
    std::vector<std::unique_ptr<SkinProperty>> properties;
    for (int code = IntSkinProperty::kTypeCode; code <= ImageSkinProperty::kTypeCode; ++code)
        properties.push_back(std::unique_ptr<SkinProperty>(dynamic_cast<SkinProperty *>(Archive::makeObject(code).release())));
    const char *names[] = {"IntSkinProperty",    "DoubleSkinProperty", "BoolSkinProperty",
                           "StringSkinProperty", "ColourSkinProperty", "ImageSkinProperty"};
    for (size_t i = 0; i < properties.size(); ++i) {
        ASSERT_NE(properties[i], nullptr);
        const SkinProperty &property = *properties[i];
        const int code = 152 + int(i);
        SCOPED_TRACE(names[i]);
        EXPECT_EQ(property.typeId(), code);
        EXPECT_EQ(Archive::typeNameOf(code), QString::fromLatin1(names[i]));
        EXPECT_TRUE(property.name().isEmpty());
        EXPECT_TRUE(property.key().isEmpty());
        EXPECT_FALSE(property.value().isValid());
        EXPECT_TRUE(property.editable());
        EXPECT_EQ(property.clone()->typeId(), code);
    }

    const IntSkinProperty integer;
    EXPECT_EQ(integer.minimum(), 0);
    EXPECT_EQ(integer.maximum(), 99);
    const DoubleSkinProperty real;
    EXPECT_EQ(real.minimum(), 0.0);
    EXPECT_EQ(real.maximum(), 99.0);
    EXPECT_EQ(real.singleStep(), 1.0);
}

TEST(InterfacePlaceholders, ValueRecordsAreRegisteredAndRefuseTheirStoredForm)
{
    const struct
    {
        int code;
        const char *name;
        std::function<void()> check;
    } rows[] = {
        {271, "NewInterfacePageData", [] { expectRecordRefused<NewInterfacePageData>("NewInterfacePageData"); }},
        {272, "NavigationButtonData", [] { expectRecordRefused<NavigationButtonData>("NavigationButtonData"); }},
        {449, "StationModelClass", [] { expectRecordRefused<StationModelClass>("StationModelClass"); }},
        {450, "StationModel", [] { expectRecordRefused<StationModel>("StationModel"); }},
        {452, "PageTemplateType", [] { EXPECT_EQ(StationModelClass::kPageTemplateTypeTag, 452); }},
        {453, "PageSet", [] { expectRecordRefused<PageSet>("PageSet"); }},
        {550, "PageIdentifier", [] { expectRecordRefused<PageIdentifier>("PageIdentifier"); }},
        {554, "WelcomePageSettings", [] { expectRecordRefused<WelcomePageSettings>("WelcomePageSettings"); }},
        {555, "WelcomePageZoneSettings", [] { expectRecordRefused<WelcomePageZoneSettings>("WelcomePageZoneSettings"); }},
        {571, "TouchStation", [] { expectRecordRefused<TouchStationIdentifiedEntry>("TouchStation"); }},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Archive::typeNameOf(row.code), QString::fromLatin1(row.name));
        // A value record has no archive object to make.
        EXPECT_EQ(makeFailure(row.code), "Trying to make an abstract object, id " + std::to_string(row.code));
        row.check();
    }
    // A bare name stands for its lowest code: a text stream names the glyph
    // table 204, not the glyph 335, and the station 454, not its entry 571.
    EXPECT_EQ(Archive::typeCodeOf(QStringLiteral("BitmapFont")), 204);
    EXPECT_EQ(Archive::typeCodeOf(QStringLiteral("TouchStation")), 454);
}

TEST(InterfacePlaceholders, StationDefaults)
{
    const TouchStation touch;
    EXPECT_EQ(touch.typeId(), TouchStation::kTypeCode);
    EXPECT_EQ(touch.model().deviceType, 0xFF);
    EXPECT_FALSE(touch.model().resolution.isValid()); // -1 x -1, not the null size
    EXPECT_FALSE(touch.model().resolution.isNull());
    EXPECT_EQ(touch.location().spaceId(), SpaceLocation::kNoSpace);
    EXPECT_EQ(touch.linkId(), 0xFFFFFFFFu);
    EXPECT_EQ(touch.selectorA(), 0xFF);
    EXPECT_EQ(touch.numberA(), 0xFFFFFFFFu);
    EXPECT_EQ(touch.levelA(), 127);
    EXPECT_EQ(touch.valueB(), 4);
    EXPECT_TRUE(touch.themeRef().first.isNull());
    EXPECT_EQ(touch.themeRef().second, 0xFFFFFFFFu);
    EXPECT_TRUE(touch.flagD() && touch.flagF() && touch.flagG());
    EXPECT_FALSE(touch.flagA() || touch.flagB() || touch.flagC());
    EXPECT_EQ(touch.modeE(), 0);

    const PhysicalStation physical;
    EXPECT_EQ(physical.settingA(), 0xFFFFFFFFu);
    EXPECT_EQ(physical.settingB(), 500);
    EXPECT_EQ(physical.settingD(), 0xFFFFFFFFu);

    // A page set's own constructor orders one item {203, 0} and welcomes in
    // its first zone; the zone records alone default to kind 0, no value.
    const PageSet pages;
    ASSERT_EQ(pages.pageOrder.size(), 1u);
    EXPECT_EQ(pages.pageOrder[0].kind, 203);
    EXPECT_EQ(pages.pageOrder[0].itemId, 0u);
    EXPECT_FALSE(pages.startPage.page.has_value());
    EXPECT_EQ(pages.startPage.startSelector, 0xFF);
    EXPECT_EQ(pages.welcomeZones.firstZone.zoneKind, 2);
    EXPECT_EQ(pages.welcomeZones.firstZone.value, QVariant(QStringLiteral("Welcome")));
    EXPECT_EQ(pages.welcomeZones.secondZone, WelcomePageZoneSettings{});
    EXPECT_EQ(WelcomePageSettings{}.firstZone, WelcomePageZoneSettings{});
    EXPECT_FALSE(WelcomePageZoneSettings{}.value.isValid());
}

TEST(InterfacePlaceholders, InterfaceObjectDefaults)
{
    const InterfaceConfiguration configuration;
    EXPECT_EQ(configuration.header().orientation, 1);
    EXPECT_EQ(configuration.header().longSide, 480);
    EXPECT_EQ(configuration.header().shortSide, 272);
    EXPECT_TRUE(configuration.header().size.isNull());
    EXPECT_EQ(configuration.themeId(), 0xFFFFFFFFu);
    EXPECT_EQ(configuration.defaultPageId(), 0xFFFFFFFFu);
    EXPECT_EQ(configuration.unlockFunction(), 3);
    // Each construction takes a fresh serial; a copy keeps its source's.
    const InterfaceConfiguration other;
    EXPECT_NE(other.instanceSerial(), configuration.instanceSerial());
    const auto copy = configuration.clone();
    EXPECT_EQ(static_cast<const InterfaceConfiguration &>(*copy).instanceSerial(), configuration.instanceSerial());

    const InterfaceButton button;
    EXPECT_EQ(button.pageId(), 0xFFFFFFFFu);
    EXPECT_TRUE(button.geometry().isNull());
    EXPECT_EQ(button.controlImage(), 0xFFFFFFFFu);
    EXPECT_EQ(button.heldTimeout(), 500u);
    EXPECT_EQ(button.repeatInterval(), 200u);
    EXPECT_EQ(button.irSlot(), 0xFF);
    EXPECT_EQ(button.fontSize(), 16u);
    EXPECT_EQ(button.captionTextHorizontalAlignment(), 4);
    EXPECT_EQ(button.captionTextVerticalAlignment(), 128);

    const InterfaceSlider slider;
    EXPECT_EQ(slider.unit(), 2);
    EXPECT_EQ(slider.valueSuffix(), QStringLiteral("%"));
    EXPECT_EQ(slider.maximum(), 100);
    EXPECT_EQ(slider.startupValue(), 0xFF);
    EXPECT_EQ(slider.irSlotPart2(), 0xFF);
    EXPECT_EQ(slider.irSlotPart3(), 0xFF);
    EXPECT_EQ(slider.handleSize(), 0.2);
    EXPECT_EQ(slider.spacing(), 6u);
    EXPECT_EQ(slider.valueTextVerticalAlignment(), 128);

    EXPECT_EQ(InterfaceColourPicker().startupColour(), QStringLiteral("#ffffff"));
    EXPECT_TRUE(InterfaceKeypad().hideCharacters());
    EXPECT_EQ(InterfaceKeypad().maxWidth(), 4);
    EXPECT_EQ(InterfaceLabel().fontSize(), 16u);
    EXPECT_EQ(InterfaceClock().captionFontSize(), 11u);

    const InterfacePage page;
    EXPECT_EQ(page.icon(), 0xFFFFFFFFu);
    EXPECT_EQ(page.backgroundImage(), 0xFFFFFFFFu);
    EXPECT_EQ(page.imageScaling(), 3);
    EXPECT_EQ(page.configurationId(), 0xFFFFFFFFu);
    EXPECT_EQ(page.navigationButtons(), NavigationButtons{});

    const InterfacePageSwitcher switcher;
    EXPECT_EQ(switcher.position(), 0);
    EXPECT_EQ(switcher.buttonAlignment(), 3);
    EXPECT_EQ(switcher.buttonFontFamily(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(switcher.buttonHighlight(), QStringLiteral("#4682B4"));
    EXPECT_EQ(switcher.dateFormat(), QStringLiteral("d/M/yyyy"));
    EXPECT_TRUE(switcher.showPageNames());
    EXPECT_TRUE(switcher.dateTimeAtEnd());

    const NewInterfacePageData newPage;
    EXPECT_EQ(newPage.icon, 0xFFFFFFFFu);
    EXPECT_EQ(newPage.number, 0xFFFFFFFFu);
    EXPECT_EQ(newPage.imageScaling, 3);
    EXPECT_EQ(newPage.pageSwitcherId, 0xFFFFFFFFu);
}

TEST(InterfacePlaceholders, FontAndImageDefaults)
{
    const FontData font;
    EXPECT_EQ(font.size(), 16u);
    EXPECT_EQ(font.styleFlags(), 0);
    EXPECT_EQ(font.characterRanges(), 1);
    EXPECT_EQ(font.bitmapFont().replacementCharacter, 0xFFFD);
    EXPECT_TRUE(font.bitmapFont().glyphs.empty());

    const SkinTransition transition;
    EXPECT_EQ(transition.duration, 300);
    EXPECT_EQ(transition.easing, 3);

    // A new handle refers to a new empty image; copies share it.
    const SharedImageData first;
    const SharedImageData second;
    ASSERT_TRUE(first.data());
    EXPECT_NE(first.data(), second.data());
    const SharedImageData copy = first;
    EXPECT_EQ(copy.data(), first.data());
    EXPECT_EQ(*first.data(), ImageData{});

    // Keys order by item kind first, then case-sensitively by key.
    EXPECT_LT((SkinPropertyKey{1, QStringLiteral("z")}), (SkinPropertyKey{2, QStringLiteral("a")}));
    EXPECT_LT((SkinPropertyKey{1, QStringLiteral("Z")}), (SkinPropertyKey{1, QStringLiteral("a")}));

    const InterfaceTheme theme;
    EXPECT_TRUE(theme.name().isEmpty());
    EXPECT_EQ(theme.landscapeSplashImage(), ThemeImageSourceLookup{});
    EXPECT_TRUE(theme.skinSets().empty());
    EXPECT_TRUE(theme.defaultItemProperties().empty());
}
