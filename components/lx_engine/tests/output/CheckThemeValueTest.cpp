#include "components/lx_engine/interface/InterfaceTheme.h"
#include "components/lx_engine/output/CheckThemeValue.h"

#include <gtest/gtest.h>

namespace {
constexpr int kButton = 1;
constexpr int kSlider = 2;
} // namespace

TEST(InterfaceTheme, DefaultItemPropertyByKindAndExactName)
{
    InterfaceTheme theme;
    EXPECT_FALSE(theme.defaultItemProperty(kButton, QStringLiteral("fontSize")).isValid());

    theme.setDefaultItemProperty(kButton, QStringLiteral("fontSize"), 20);
    theme.setDefaultItemProperty(kButton, QStringLiteral("fontSize"), 22); // replaces
    EXPECT_EQ(theme.defaultItemProperty(kButton, QStringLiteral("fontSize")), QVariant(22));
    EXPECT_FALSE(theme.defaultItemProperty(kButton, QStringLiteral("FontSize")).isValid());
    EXPECT_FALSE(theme.defaultItemProperty(kSlider, QStringLiteral("fontSize")).isValid());
    EXPECT_FALSE(theme.defaultItemProperty(kButton, QString()).isValid());

    const auto copy = theme.clone();
    theme.setDefaultItemProperty(kButton, QStringLiteral("fontSize"), 30);
    EXPECT_EQ(static_cast<const InterfaceTheme &>(*copy).defaultItemProperty(kButton, QStringLiteral("fontSize")),
              QVariant(22));
}

TEST(CheckThemeValue, TakesTheNewDefaultOnlyWhileTheValueFollowsThePreviousTheme)
{
    InterfaceTheme empty;
    InterfaceTheme next;
    next.setDefaultItemProperty(kButton, QStringLiteral("fontSize"), 20);
    next.setDefaultItemProperty(kButton, QStringLiteral("spacing"), QStringLiteral("24"));
    next.setDefaultItemProperty(kButton, QStringLiteral("wordWrap"), QStringLiteral("abc"));
    next.setDefaultItemProperty(kButton, QStringLiteral("captionFontSize"), QVariant());
    InterfaceTheme previous;
    previous.setDefaultItemProperty(kButton, QStringLiteral("fontSize"), 16);
    previous.setDefaultItemProperty(kButton, QStringLiteral("spacing"), 6u);
    previous.setDefaultItemProperty(kSlider, QStringLiteral("fontSize"), 11);
    InterfaceTheme previousAsText;
    previousAsText.setDefaultItemProperty(kButton, QStringLiteral("fontSize"), QStringLiteral("16"));

    constexpr quint32 kUntouched = 777;
    const struct
    {
        const char *name;
        const InterfaceTheme *theme;
        const InterfaceTheme *previous;
        int itemType;
        const char *property;
        quint32 reference;
        bool expected;
        quint32 expectedValue;
    } cases[] = {
        {"no theme", nullptr, nullptr, kButton, "fontSize", 0, false, kUntouched},
        {"theme holds nothing", &empty, nullptr, kButton, "fontSize", 0, false, kUntouched},
        {"other item kind", &next, nullptr, kSlider, "fontSize", 0, false, kUntouched},
        {"name differs in case", &next, nullptr, kButton, "FontSize", 0, false, kUntouched},
        {"stored invalid value", &next, nullptr, kButton, "captionFontSize", 0, false, kUntouched},
        {"no previous theme takes the default", &next, nullptr, kButton, "fontSize", 99, true, 20},
        {"value still the previous default", &next, &previous, kButton, "fontSize", 16, true, 20},
        {"value changed by the user stays", &next, &previous, kButton, "fontSize", 18, false, kUntouched},
        {"previous theme holds nothing for it", &next, &empty, kButton, "fontSize", 16, false, kUntouched},
        {"previous default held as another kind's", &next, &previous, kSlider, "fontSize", 11, false, kUntouched},
        {"text default converts to the property type", &next, nullptr, kButton, "spacing", 0, true, 24},
        {"previous default compared in the property type", &next, &previousAsText, kButton, "fontSize", 16, true, 20},
        {"unsigned previous against unsigned reference", &next, &previous, kButton, "spacing", 6, true, 24},
        {"same theme as previous", &next, &next, kButton, "fontSize", 20, true, 20},
        // Hostile: a theme file's text that is no number must not become 0.
        {"text that is no number", &next, nullptr, kButton, "wordWrap", 0, false, kUntouched},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        quint32 value = kUntouched;
        EXPECT_EQ(checkThemeValue(value, c.theme, c.itemType, QString::fromLatin1(c.property), c.previous,
                                  c.reference),
                  c.expected);
        EXPECT_EQ(value, c.expectedValue);
    }
}

TEST(CheckThemeValue, TextAndUntypedProperties)
{
    InterfaceTheme next;
    next.setDefaultItemProperty(5, QStringLiteral("dateFormat"), QStringLiteral("yyyy-MM-dd"));
    next.setDefaultItemProperty(5, QStringLiteral("showTime"), true);
    InterfaceTheme previous;
    previous.setDefaultItemProperty(5, QStringLiteral("dateFormat"), QStringLiteral("d/M/yyyy"));
    previous.setDefaultItemProperty(5, QStringLiteral("showTime"), false);

    QString format = QStringLiteral("d/M/yyyy");
    EXPECT_TRUE(checkThemeValue(format, &next, 5, QStringLiteral("dateFormat"), &previous, format));
    EXPECT_EQ(format, QStringLiteral("yyyy-MM-dd"));
    QString ownFormat = QStringLiteral("dd.MM.yy");
    EXPECT_FALSE(checkThemeValue(ownFormat, &next, 5, QStringLiteral("dateFormat"), &previous, ownFormat));
    EXPECT_EQ(ownFormat, QStringLiteral("dd.MM.yy"));

    bool showTime = false;
    EXPECT_TRUE(checkThemeValue(showTime, &next, 5, QStringLiteral("showTime"), &previous, false));
    EXPECT_TRUE(showTime);

    // Without a type the values are handed out and compared as held.
    QVariant value;
    EXPECT_TRUE(checkThemeValue(value, QMetaType(), &next, 5, QStringLiteral("showTime"), &previous, QVariant(false)));
    EXPECT_EQ(value, QVariant(true));
    value = QVariant();
    EXPECT_FALSE(checkThemeValue(value, QMetaType(), &next, 5, QStringLiteral("showTime"), &previous, QVariant()));
    EXPECT_FALSE(value.isValid());
}
