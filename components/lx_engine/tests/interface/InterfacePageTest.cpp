// Interface pages and page switchers: both streams, older forms at the
// edges of their version gates, the background and list operations, the
// bar metrics and re-theming of a switcher.

#include "components/lx_engine/interface/InterfacePage.h"
#include "components/lx_engine/interface/InterfacePageSwitcher.h"
#include "components/lx_engine/interface/InterfaceTheme.h"
#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/LegacyStreamBuilder.h"
#include "components/lx_engine/tests/programming/FixupTestDatabase.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

Gradient twoStops()
{
    Gradient gradient;
    RGBData red;
    red.red = 255;
    red.mask = RGBData::kAllChannels;
    gradient.addStop(0.0, red);
    gradient.addStop(1.0, RGBData{0, 0, 255, 255, 128, RGBData::kAllChannels});
    return gradient;
}

template <class T>
std::unique_ptr<T> binaryCopy(const T &object)
{
    auto restored = ArchiveRoundTrip::restore(ArchiveRoundTrip::store(object));
    return std::unique_ptr<T>(dynamic_cast<T *>(restored.release()));
}

template <class T>
std::unique_ptr<T> textCopy(const T &object)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("o.txt"));
    ArchiveRoundTrip::storeText(object, path);
    auto restored = ArchiveRoundTrip::restoreText(path);
    return std::unique_ptr<T>(dynamic_cast<T *>(restored.release()));
}

void expectSamePage(const InterfacePage &a, const InterfacePage &b)
{
    EXPECT_EQ(a.identity(), b.identity());
    EXPECT_EQ(a.icon(), b.icon());
    EXPECT_EQ(a.backgroundColour(), b.backgroundColour());
    EXPECT_EQ(a.backgroundGradient(), b.backgroundGradient());
    EXPECT_EQ(a.gradientRotation(), b.gradientRotation());
    EXPECT_EQ(a.backgroundImage(), b.backgroundImage());
    EXPECT_EQ(a.imageScaling(), b.imageScaling());
    EXPECT_EQ(a.controlIds(), b.controlIds());
    EXPECT_EQ(a.pageSwitcherId(), b.pageSwitcherId());
    EXPECT_EQ(a.configurationId(), b.configurationId());
    EXPECT_EQ(a.layoutName(), b.layoutName());
    EXPECT_EQ(a.navigationButtons(), b.navigationButtons());
}

void expectSameSwitcher(const InterfacePageSwitcher &a, const InterfacePageSwitcher &b)
{
    EXPECT_EQ(a.identity(), b.identity());
    EXPECT_EQ(a.position(), b.position());
    EXPECT_EQ(a.buttonAlignment(), b.buttonAlignment());
    EXPECT_EQ(a.pageIds(), b.pageIds());
    EXPECT_EQ(a.configurationId(), b.configurationId());
    EXPECT_EQ(a.backgroundGradient(), b.backgroundGradient());
    EXPECT_EQ(a.backgroundOpacity(), b.backgroundOpacity());
    EXPECT_EQ(a.buttonFontSize(), b.buttonFontSize());
    EXPECT_EQ(a.buttonFontFamily(), b.buttonFontFamily());
    EXPECT_EQ(a.buttonTextColour(), b.buttonTextColour());
    EXPECT_EQ(a.buttonHighlight(), b.buttonHighlight());
    EXPECT_EQ(a.buttonHighlightOpacity(), b.buttonHighlightOpacity());
    EXPECT_EQ(a.showPageNames(), b.showPageNames());
    EXPECT_EQ(a.showTime(), b.showTime());
    EXPECT_EQ(a.showDate(), b.showDate());
    EXPECT_EQ(a.timeFormat(), b.timeFormat());
    EXPECT_EQ(a.dateFormat(), b.dateFormat());
    EXPECT_EQ(a.dateTimeAtEnd(), b.dateTimeAtEnd());
    EXPECT_EQ(a.dateTimeFontSize(), b.dateTimeFontSize());
}

// The tail of a switcher after its page vector, in the current layout
// except for the font family (from 76) and the dropped word (before 4).
void writeSwitcherTail(LegacyStreamBuilder &b)
{
    b << quint32(9);
    b.with([](OutStream &out) { Gradient().save(out); });
    b << 0.25 << quint32(14);
    if (b.version() >= 76)
        b << QStringLiteral("Liberation Sans");
    b << QStringLiteral("#010203") << QStringLiteral("#040506") << 0.75 << false << true << true
      << QStringLiteral("HH") << QStringLiteral("yy") << false << quint32(12);
}

} // namespace

TEST(InterfacePage, RoundTripsInBothStreams)
{
    InterfacePage page;
    page.setIdentity(UserObjectId(3, QStringLiteral("Main")));
    page.setIcon(2);
    page.setBackgroundGradient(twoStops());
    page.setGradientRotation(90);
    page.setBackgroundImage(5);
    page.setImageScaling(6);
    page.addControl(8);
    page.addControl(4);
    page.addControl(8);
    page.setPageSwitcherId(1);
    page.setConfigurationId(0);
    page.setLayoutName(QStringLiteral("Grid"));
    page.setNavigationButtons(NavigationButtons{3, 2, {1, 7}});
    EXPECT_EQ(page.controlIds(), (std::vector<quint32>{8, 4}));
    expectSamePage(*binaryCopy(page), page);
    expectSamePage(*textCopy(page), page);
}

TEST(InterfacePage, OlderStoredForms)
{
    struct Row
    {
        quint16 version;
        UserObjectId identity;
        std::vector<quint32> controls;
    };
    const std::vector<Row> rows = {
        {2, UserObjectId(0, QStringLiteral("A B")), {3, 9}},
        {3, UserObjectId(6, QStringLiteral("A B")), {3, 9}},
        {40, UserObjectId(6, QStringLiteral("A B")), {3, 9}},
        {41, UserObjectId(6, QStringLiteral("A B")), {3, 9}},
        {299, UserObjectId(6, QStringLiteral("A B")), {3, 9}},
        {300, UserObjectId(6, QStringLiteral("A B")), {3, 9}},
        {439, UserObjectId(6, QStringLiteral("A B")), {3, 9}},
        {440, UserObjectId(6, QStringLiteral("A B")), {9, 3, 3}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.version);
        LegacyStreamBuilder old(row.version);
        old.begin(InterfacePage::kTypeCode);
        if (row.version >= 300) {
            old.with([](OutStream &out) { Archive::writeValue(out, UserObjectId(6, QStringLiteral("A B"))); });
        } else {
            old << QStringLiteral("A\nB");
            if (row.version >= 3)
                old << quint32(6);
        }
        if (row.version < 41)
            old << qint32(-5);
        old << quint32(1) << QStringLiteral("#ffffff");
        old.with([](OutStream &out) { Gradient().save(out); });
        old << quint32(0xFFFFFFFFu) << quint32(2) << quint8(4);
        // Ids {9, 3, 3}: a set before 440 (collapsed, ascending), a vector from 440.
        old.with([&](OutStream &out) {
            if (row.version >= 440)
                Archive::writeValue(out, std::vector<quint32>{9, 3, 3});
            else
                Archive::writeValue(out, std::set<quint32>{9, 3});
        });
        old << quint32(7) << quint32(1) << QString();
        old.with([](OutStream &out) { Archive::writeValue(out, NavigationButtons{1, 3, {5}}); });
        old.end(InterfacePage::kTypeCode);
        const auto page = old.loadObjectAs<InterfacePage>();
        ASSERT_TRUE(page);
        EXPECT_EQ(page->identity(), row.identity);
        EXPECT_EQ(page->controlIds(), row.controls);
        EXPECT_EQ(page->gradientRotation(), -1);
        EXPECT_EQ(page->imageScaling(), 4);
        EXPECT_EQ(page->pageSwitcherId(), 7u);
        EXPECT_EQ(page->navigationButtons(), (NavigationButtons{1, 3, {5}}));
    }
}

TEST(InterfacePage, BackgroundColourAndGradientReplaceEachOther)
{
    InterfacePage page;
    page.setBackgroundGradient(twoStops());
    EXPECT_EQ(page.gradientRotation(), 0);
    EXPECT_TRUE(page.backgroundColour().isEmpty());
    page.setGradientRotation(45);
    page.setBackgroundGradient(twoStops());
    EXPECT_EQ(page.gradientRotation(), 45); // a set rotation stays
    page.setBackgroundGradient(Gradient());
    EXPECT_EQ(page.backgroundColour(), QStringLiteral("#ffffff"));
    page.setBackgroundColour(QStringLiteral("#102030"));
    EXPECT_TRUE(page.backgroundGradient().isNull());
    EXPECT_EQ(page.gradientRotation(), -1);

    page.addControl(1);
    page.removeControl(5);
    page.removeControl(1);
    EXPECT_TRUE(page.controlIds().empty());
}

TEST(InterfacePageSwitcher, RoundTripsInBothStreamsWithItsDefaultGradient)
{
    InterfacePageSwitcher switcher;
    EXPECT_EQ(switcher.backgroundGradient().stops().size(), 3u);
    // The default gradient survives a round trip unchanged (alpha 0 stops).
    expectSameSwitcher(*binaryCopy(switcher), switcher);

    switcher.setIdentity(UserObjectId(2, QStringLiteral("Bar")));
    switcher.setPosition(4);
    switcher.setButtonAlignment(1);
    switcher.insertPage(5, 0);
    switcher.insertPage(6, 7);
    switcher.insertPage(4, 0);
    switcher.setConfigurationId(3);
    switcher.setBackgroundGradient(twoStops());
    switcher.setButtonFontFamily(QStringLiteral("Liberation Sans"));
    switcher.setShowTime(true);
    switcher.setDateFormat(QStringLiteral("yyyy"));
    switcher.setDateTimeFontSize(20);
    EXPECT_EQ(switcher.pageIds(), (std::vector<quint32>{4, 5, 6}));
    EXPECT_TRUE(switcher.containsPage(6));
    EXPECT_EQ(switcher.removePage(9), -1);
    expectSameSwitcher(*binaryCopy(switcher), switcher);
    expectSameSwitcher(*textCopy(switcher), switcher);
}

TEST(InterfacePageSwitcher, OlderStoredForms)
{
    struct Row
    {
        quint16 version;
        UserObjectId identity;
        QString family;
    };
    const std::vector<Row> rows = {
        {3, UserObjectId(), QStringLiteral("DejaVu Sans")},
        {4, UserObjectId(), QStringLiteral("DejaVu Sans")},
        {13, UserObjectId(), QStringLiteral("DejaVu Sans")},
        {14, UserObjectId(5, QStringLiteral("Top bar")), QStringLiteral("DejaVu Sans")},
        {75, UserObjectId(5, QStringLiteral("Top bar")), QStringLiteral("DejaVu Sans")},
        {76, UserObjectId(5, QStringLiteral("Top bar")), QStringLiteral("Liberation Sans")},
        {299, UserObjectId(5, QStringLiteral("Top bar")), QStringLiteral("Liberation Sans")},
        {300, UserObjectId(5, QStringLiteral("Top bar")), QStringLiteral("Liberation Sans")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.version);
        LegacyStreamBuilder old(row.version);
        old.begin(InterfacePageSwitcher::kTypeCode);
        if (row.version >= 300)
            old.with([](OutStream &out) { Archive::writeValue(out, UserObjectId(5, QStringLiteral("Top bar"))); });
        else if (row.version >= 14)
            old << QStringLiteral("Top\nbar") << quint32(5);
        old << quint8(1) << quint8(2);
        old.with([](OutStream &out) { Archive::writeValue(out, std::vector<quint32>{8}); });
        if (row.version < 4)
            old << quint32(77);
        writeSwitcherTail(old);
        old.end(InterfacePageSwitcher::kTypeCode);
        const auto switcher = old.loadObjectAs<InterfacePageSwitcher>();
        ASSERT_TRUE(switcher);
        EXPECT_EQ(switcher->identity(), row.identity);
        EXPECT_EQ(switcher->buttonFontFamily(), row.family);
        EXPECT_EQ(switcher->configurationId(), 9u);
        EXPECT_EQ(switcher->dateFormat(), QStringLiteral("yy"));
        EXPECT_EQ(switcher->dateTimeFontSize(), 12u);
    }
}

TEST(InterfacePageSwitcher, MaxButtons)
{
    const struct
    {
        int position;
        int orientation;
        QSize screen;
        int expected;
    } rows[] = {
        {1, 1, {800, 480}, 8}, {1, 2, {480, 800}, 6}, {3, 1, {480, 272}, 10}, {1, 2, {272, 480}, 6},
        {2, 1, {800, 480}, 6}, {4, 2, {768, 1024}, 13}, {2, 1, {1024, 768}, 11}, {0, 1, {800, 480}, 0},
        {5, 1, {800, 480}, 0}, {1, 0, {800, 480}, 0},   {1, 1, {640, 480}, 10},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << row.position << "/" << row.orientation << " " << row.screen.width());
        EXPECT_EQ(InterfacePageSwitcher::maxButtons(row.position, row.orientation, row.screen), row.expected);
    }
    EXPECT_EQ(InterfacePageSwitcher::barShortSize(117), 78);
    EXPECT_EQ(InterfacePageSwitcher::barLongSize(118), 77);
    EXPECT_EQ(InterfacePageSwitcher::barLongSize(0), 48);
}

TEST(InterfacePageSwitcher, ThemeDefaultsReplaceOnlyUnchangedValues)
{
    InterfaceTheme oldTheme;
    oldTheme.setDefaultItemProperty(5, QStringLiteral("dateFormat"), QStringLiteral("d/M/yyyy"));
    oldTheme.setDefaultItemProperty(5, QStringLiteral("timeFormat"), QStringLiteral("hh:mm"));
    oldTheme.setDefaultItemProperty(5, QStringLiteral("buttonFontSize"), 11);
    InterfaceTheme newTheme;
    newTheme.setDefaultItemProperty(5, QStringLiteral("dateFormat"), QStringLiteral("yyyy-MM-dd"));
    newTheme.setDefaultItemProperty(5, QStringLiteral("timeFormat"), QStringLiteral("HH:mm:ss"));
    newTheme.setDefaultItemProperty(5, QStringLiteral("buttonFontSize"), QStringLiteral("15")); // converted
    newTheme.setDefaultItemProperty(2, QStringLiteral("showTime"), true); // another kind's

    InterfacePageSwitcher switcher;
    switcher.setTimeFormat(QStringLiteral("h:mm ap")); // the user's own
    switcher.applyThemeDefaults(&newTheme, &oldTheme);
    EXPECT_EQ(switcher.dateFormat(), QStringLiteral("yyyy-MM-dd"));
    EXPECT_EQ(switcher.timeFormat(), QStringLiteral("h:mm ap"));
    EXPECT_EQ(switcher.buttonFontSize(), 15u);
    EXPECT_FALSE(switcher.showTime());

    // A new object takes every default of the theme; a null theme changes nothing.
    InterfacePageSwitcher fresh;
    fresh.setTimeFormat(QStringLiteral("h:mm ap"));
    fresh.applyThemeDefaults(nullptr, &oldTheme);
    EXPECT_EQ(fresh.timeFormat(), QStringLiteral("h:mm ap"));
    fresh.applyThemeDefaults(&newTheme, nullptr);
    EXPECT_EQ(fresh.timeFormat(), QStringLiteral("HH:mm:ss"));

    // A default that does not convert to the property's type is no default;
    // a value the old theme had no default for did not follow that theme.
    InterfaceTheme broken;
    broken.setDefaultItemProperty(5, QStringLiteral("dateTimeFontSize"), QStringLiteral("large"));
    broken.setDefaultItemProperty(5, QStringLiteral("showDate"), true);
    InterfacePageSwitcher kept;
    kept.applyThemeDefaults(&broken, &oldTheme);
    EXPECT_FALSE(kept.showDate());
    kept.applyThemeDefaults(&broken, nullptr);
    EXPECT_EQ(kept.dateTimeFontSize(), 11u);
}

class PageDisplayName : public FixupTestDatabase
{
};

TEST_F(PageDisplayName, NameOrNumberedFallback)
{
    InterfacePage named;
    named.setIdentity(UserObjectId(2, QStringLiteral("Lobby")));
    add(named, 3);
    InterfacePage unnamed;
    unnamed.setIdentity(UserObjectId(7, QString()));
    add(unnamed, 4);

    bool defaulted = true;
    EXPECT_EQ(pageDisplayName(3, &defaulted, m_db), QStringLiteral("Lobby"));
    EXPECT_FALSE(defaulted);
    EXPECT_EQ(pageDisplayName(4, &defaulted, m_db), QStringLiteral("Page 7"));
    EXPECT_TRUE(defaulted);
    defaulted = false;
    EXPECT_TRUE(pageDisplayName(9, &defaulted, m_db).isEmpty());
    EXPECT_TRUE(pageDisplayName(0xFFFFFFFFu, &defaulted, m_db).isEmpty());
    EXPECT_FALSE(defaulted); // untouched
}
