#include "components/lx_engine/interface/DefaultSkinProperties.h"

#include "components/lx_engine/interface/BoolSkinProperty.h"
#include "components/lx_engine/interface/ColourSkinProperty.h"
#include "components/lx_engine/interface/DoubleSkinProperty.h"
#include "components/lx_engine/interface/ImageSkinProperty.h"
#include "components/lx_engine/interface/IntSkinProperty.h"
#include "components/lx_engine/interface/StringSkinProperty.h"
#include "os/DebugOutput.h"

#include <QtCore/QObject>

#include <limits>
#include <utility>

namespace {

const QString kDefaultFontFamily = QStringLiteral("DejaVu Sans");

// Builds one set from its table; the helpers translate the display names.
class SetBuilder
{
public:
    explicit SetBuilder(DefaultSkinProperties &set) : m_set(set) {}

    SetBuilder &colour(const char *key, const char *name, const char *value)
    {
        m_set.add(makeColourSkinProperty(QString::fromLatin1(key), QObject::tr(name), QString::fromLatin1(value)));
        return *this;
    }
    SetBuilder &real(const char *key, const char *name, double value)
    {
        m_set.add(std::make_unique<DoubleSkinProperty>(QString::fromLatin1(key), QObject::tr(name), QVariant(value),
                                                       QString(), 0.0, 1.0, 0.1, true));
        return *this;
    }
    SetBuilder &flag(const char *key, const char *name)
    {
        m_set.add(std::make_unique<BoolSkinProperty>(QString::fromLatin1(key), QObject::tr(name), QVariant(false), true));
        return *this;
    }
    // Font families are not listed by the theme editor.
    SetBuilder &family(const char *key, const char *name)
    {
        m_set.add(std::make_unique<StringSkinProperty>(QString::fromLatin1(key), QObject::tr(name),
                                                       QVariant(kDefaultFontFamily), false));
        return *this;
    }
    SetBuilder &pixels(const char *key, const char *name, int value)
    {
        m_set.add(makeIntSkinProperty(QString::fromLatin1(key), QObject::tr(name), value, QObject::tr("px")));
        return *this;
    }
    SetBuilder &image(const char *key, const char *name, const char *value = nullptr)
    {
        const QVariant address = value ? QVariant(QString::fromLatin1(value)) : QVariant();
        m_set.add(std::make_unique<ImageSkinProperty>(QString::fromLatin1(key), QObject::tr(name), address, true));
        return *this;
    }
    SetBuilder &period(const char *key, const char *name, int value)
    {
        m_set.add(std::make_unique<IntSkinProperty>(QString::fromLatin1(key), QObject::tr(name), QVariant(value),
                                                    QObject::tr("msecs"), 0, std::numeric_limits<qint32>::max(),
                                                    QString(), true));
        return *this;
    }

private:
    DefaultSkinProperties &m_set;
};

void buildButton(SetBuilder &&b)
{
    b.colour("gradientTopColour", "Gradient top colour", "lightsteelblue")
        .real("gradientTopPosition", "Gradient top position", 0.0)
        .colour("gradientBottomColour", "Gradient bottom colour", "steelblue")
        .real("gradientBottomPosition", "Gradient bottom position", 1.0)
        .colour("borderColour", "Border colour", "steelblue")
        .pixels("borderWidth", "Border width", 1)
        .pixels("radius", "Corner radius", 5)
        .flag("fontBold", "Bold text")
        .flag("fontItalic", "Italic text")
        .family("fontFamily", "Font family")
        .colour("textColour", "Text colour", "white")
        .image("backgroundImage", "Background image")
        .real("opacity", "Opacity", 1.0)
        .real("opacityStart", "Opacity start value", 1.0)
        .real("opacityStop", "Opacity stop value", 0.5)
        .flag("opacityAnimated", "Opacity animated")
        .period("opacityAnimationPeriod", "Opacity animation period", 1000)
        .colour("gradientTopColour_pressed", "Gradient top colour (pressed)", "steelblue")
        .colour("gradientBottomColour_pressed", "Gradient bottom colour (pressed)", "lightsteelblue")
        .colour("borderColour_pressed", "Border colour (pressed)", "white")
        .colour("textColour_pressed", "Text colour (pressed)", "black")
        .image("backgroundImage_pressed", "Background image (pressed)");
}

void buildClock(SetBuilder &&b)
{
    b.colour("gradientTopColour", "Gradient top colour", "white")
        .real("gradientTopPosition", "Gradient top position", 0.0)
        .colour("gradientBottomColour", "Gradient bottom colour", "white")
        .real("gradientBottomPosition", "Gradient bottom position", 1.0)
        .colour("borderColour", "Border colour", "black")
        .pixels("borderWidth", "Border width", 1)
        .flag("captionFontBold", "Caption bold text")
        .flag("captionFontItalic", "Caption italic text")
        .family("captionFontFamily", "Caption font family")
        .colour("captionTextColour", "Caption text colour", "white")
        .flag("textShadow", "Text shadow")
        .colour("textShadowColour", "Text shadow colour", "black")
        .image("faceImage", "Face image", "qrc:/default_clock_face.svg")
        .image("hourHandImage", "Hour hand image", "qrc:/default_clock_hour_hand.svg")
        .image("minuteHandImage", "Minute hand image", "qrc:/default_clock_minute_hand.svg");
}

void buildColourPicker(SetBuilder &&b)
{
    b.flag("captionFontBold", "Caption bold text")
        .flag("captionFontItalic", "Caption italic text")
        .family("captionFontFamily", "Caption font family")
        .colour("captionTextColour", "Caption text colour", "white")
        .flag("textShadow", "Text shadow")
        .colour("textShadowColour", "Text shadow colour", "black");
}

void buildKeypad(SetBuilder &&b)
{
    b.pixels("backgroundRadius", "Background radius", 12)
        .colour("backgroundColour", "Background colour", "#000000")
        .real("backgroundOpacity", "Background opacity", 0.0)
        .pixels("displayRadius", "Display radius", 8)
        .pixels("displayBorderWidth", "Display border width", 1)
        .colour("displayBorderColour", "Display border colour", "#000000")
        .colour("displayGradientTopColour", "Display gradient top colour", "#808080")
        .real("displayGradientTopPosition", "Display gradient top position", 0.0)
        .colour("displayGradientBottomColour", "Display gradient bottom colour", "#FFFFFF")
        .real("displayGradientBottomPosition", "Display gradient bottom position", 1.0)
        .real("displayOpacity", "Display opacity", 0.75)
        .colour("displayTextColour", "Display text colour", "#000000")
        .colour("displayTextStyleColour", "Display text style colour", "#404040")
        .flag("displayFontBold", "Display bold text")
        .flag("displayFontItalic", "Display italic text")
        .family("displayFontFamily", "Display font family")
        .pixels("buttonRadius", "Button radius", 8)
        .pixels("buttonBorderWidth", "Button border width", 1)
        .colour("buttonBorderColour", "Button border colour", "#000000")
        .colour("buttonGradientTopColour", "Button gradient top colour", "#FFFFFF")
        .real("buttonGradientTopPosition", "Button gradient top position", 0.0)
        .colour("buttonGradientBottomColour", "Button gradient bottom colour", "#808080")
        .real("buttonGradientBottomPosition", "Button gradient bottom position", 1.0)
        .real("buttonOpacity", "Button opacity", 0.75)
        .colour("buttonTextColour", "Button text colour", "#000000")
        .colour("buttonTextStyleColour", "Button text style colour", "#404040")
        .flag("buttonFontBold", "Button bold text")
        .flag("buttonFontItalic", "Button italic text")
        .family("buttonFontFamily", "Button font family")
        .colour("buttonGradientTopColour_pressed", "Button gradient top colour (pressed)", "#808080")
        .colour("buttonGradientBottomColour_pressed", "Button gradient bottom colour (pressed)", "#FFFFFF");
}

void buildLabel(SetBuilder &&b)
{
    b.colour("gradientTopColour", "Gradient top colour", "#000000")
        .real("gradientTopPosition", "Gradient top position", 0.0)
        .colour("gradientBottomColour", "Gradient bottom colour", "#000000")
        .real("gradientBottomPosition", "Gradient bottom position", 1.0)
        .colour("borderColour", "Border colour", "#000000")
        .pixels("borderWidth", "Border width", 0)
        .pixels("radius", "Corner radius", 5)
        .flag("fontBold", "Bold text")
        .flag("fontItalic", "Italic text")
        .family("fontFamily", "Font family")
        .colour("textColour", "Text colour", "white")
        .flag("textShadow", "Text shadow")
        .colour("textShadowColour", "Text shadow colour", "black")
        .real("backgroundOpacity", "Background Opacity", 0.0);
}

void buildSlider(SetBuilder &&b)
{
    b.colour("trackGradientTopColour", "Track gradient top colour", "#343434")
        .colour("trackGradientBottomColour", "Track gradient bottom colour", "black")
        .real("trackOpacity", "Track opacity", 0.5)
        .colour("trackBorderColour", "Track border colour", "transparent")
        .pixels("trackBorderWidth", "Track border width", 2)
        .colour("handleGradientTopColour", "Handle gradient top colour", "lightgray")
        .real("handleGradientTopPosition", "Handle gradient top position", 0.0)
        .colour("handleGradientBottomColour", "Handle gradient bottom colour", "gray")
        .real("handleGradientBottomPosition", "Handle gradient bottom position", 1.0)
        .real("handleOpacity", "Handle opacity", 0.75)
        .colour("handleBorderColour", "Handle border colour", "black")
        .pixels("handleBorderWidth", "Handle border width", 0)
        .pixels("radius", "Track radius", 12)
        .pixels("handleRadius", "Handle radius", 12)
        .flag("captionFontBold", "Caption bold text")
        .flag("captionFontItalic", "Caption italic text")
        .family("captionFontFamily", "Caption font family")
        .colour("captionTextColour", "Caption text colour", "white")
        .flag("valueFontBold", "Value bold text")
        .flag("valueFontItalic", "Value italic text")
        .family("valueFontFamily", "Value font family")
        .colour("valueTextColour", "Value text colour", "white")
        .colour("textBackgroundColour", "Text background colour", "black")
        .real("textBackgroundOpacity", "Text background opacity", 0.0)
        .pixels("textBackgroundRadius", "Text background radius", 3)
        .flag("textShadow", "Text shadow")
        .colour("textShadowColour", "Text shadow colour", "black")
        .colour("handleGradientTopColour_pressed", "Handle gradient top colour (pressed)", "gray")
        .colour("handleGradientBottomColour_pressed", "Handle gradient bottom colour (pressed)", "lightgray")
        .colour("handleBorderColour_pressed", "Handle border colour (pressed)", "white");
}

// The six sets and the lookup over them, built once.
class BuiltInSets
{
public:
    BuiltInSets()
    {
        buildButton(SetBuilder(make(1)));
        buildClock(SetBuilder(make(7)));
        buildColourPicker(SetBuilder(make(3)));
        buildKeypad(SetBuilder(make(4)));
        buildLabel(SetBuilder(make(6)));
        buildSlider(SetBuilder(make(2)));
    }

    const DefaultSkinProperties *find(int itemType) const
    {
        const auto found = m_lookup.find(itemType);
        return found == m_lookup.end() ? nullptr : found->second.get();
    }

private:
    // A second set for one kind is a programming error.
    DefaultSkinProperties &make(int itemType)
    {
        const auto &lookup = m_lookup;
        const auto iElements = lookup.find(itemType);
        QB_ASSERT(iElements == lookup.end());
        auto set = std::make_unique<DefaultSkinProperties>(itemType);
        DefaultSkinProperties &result = *set;
        m_lookup.emplace(itemType, std::move(set));
        return result;
    }

    std::map<int, std::unique_ptr<DefaultSkinProperties>> m_lookup;
};

} // namespace

DefaultSkinProperties::~DefaultSkinProperties() = default;

const SkinProperty *DefaultSkinProperties::property(const QString &key) const
{
    const auto found = m_properties.find(key);
    return found == m_properties.end() ? nullptr : found->second.get();
}

void DefaultSkinProperties::add(std::unique_ptr<SkinProperty> property)
{
    const QString key = property->key();
    m_properties.try_emplace(key, std::move(property));
}

const DefaultSkinProperties *defaultSkinProperties(int itemType)
{
    static const BuiltInSets s_sets;
    return s_sets.find(itemType);
}

std::unique_ptr<SkinProperty> makeColourSkinProperty(const QString &key, const QString &name, const QString &colour)
{
    return std::make_unique<ColourSkinProperty>(key, name, QVariant(colour), true);
}

std::unique_ptr<SkinProperty> makeIntSkinProperty(const QString &key, const QString &name, int value,
                                                  const QString &suffix)
{
    return std::make_unique<IntSkinProperty>(key, name, QVariant(value), suffix, 0, 99, QString(), true);
}
