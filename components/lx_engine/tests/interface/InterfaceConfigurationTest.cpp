// The interface configuration and its header: the current stored form in
// both streams and as bytes, every older form at both edges of its version
// gates, and the page, page-switcher and font operations.

#include "components/lx_engine/interface/AbstractInterfaceRenderer.h"
#include "components/lx_engine/interface/InterfaceConfiguration.h"
#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/LegacyStreamBuilder.h"

#include <QtCore/QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

InterfaceConfiguration sampleConfiguration()
{
    InterfaceConfiguration configuration;
    configuration.setName(QStringLiteral("Lobby"));
    configuration.setOrientation(2);
    configuration.setResolution(272, 480);
    configuration.setFont(0, 7);
    configuration.setFont(3, 9);
    configuration.setNumber(4);
    configuration.setThemeId(2);
    configuration.insertPage(11, -1);
    configuration.insertPage(10, 0);
    configuration.addPageSwitcher(5);
    configuration.addPageSwitcher(1);
    configuration.setDefaultPageId(10);
    configuration.setUnlockCode(QStringLiteral("1234"));
    configuration.setUnlockFunction(7);
    configuration.setLockTimeout(30);
    configuration.setOrientationFlipped(true);
    return configuration;
}

void expectSameStoredFields(const InterfaceConfiguration &a, const InterfaceConfiguration &b)
{
    EXPECT_EQ(a.header(), b.header());
    EXPECT_EQ(a.number(), b.number());
    EXPECT_EQ(a.themeId(), b.themeId());
    EXPECT_EQ(a.pageIds(), b.pageIds());
    EXPECT_EQ(a.pageSwitcherIds(), b.pageSwitcherIds());
    EXPECT_EQ(a.defaultPageId(), b.defaultPageId());
    EXPECT_EQ(a.unlockCode(), b.unlockCode());
    EXPECT_EQ(a.unlockFunction(), b.unlockFunction());
    EXPECT_EQ(a.lockTimeout(), b.lockTimeout());
    EXPECT_EQ(a.orientationFlipped(), b.orientationFlipped());
}

} // namespace

TEST(InterfaceConfiguration, RoundTripsInBothStreams)
{
    const InterfaceConfiguration original = sampleConfiguration();
    // Portrait, given the sides in either order: long 480, short 272, 272 x 480.
    EXPECT_EQ(original.header().longSide, 480);
    EXPECT_EQ(original.header().shortSide, 272);
    EXPECT_EQ(original.header().size, QSize(272, 480));

    const auto binary = ArchiveRoundTrip::restore(ArchiveRoundTrip::store(original));
    ASSERT_TRUE(dynamic_cast<InterfaceConfiguration *>(binary.get()));
    expectSameStoredFields(static_cast<InterfaceConfiguration &>(*binary), original);
    // A loaded object is constructed new: a serial of its own.
    EXPECT_NE(static_cast<InterfaceConfiguration &>(*binary).instanceSerial(), original.instanceSerial());

    QTemporaryDir folder;
    ArchiveRoundTrip::storeText(original, folder.filePath(QStringLiteral("c.txt")));
    const auto text = ArchiveRoundTrip::restoreText(folder.filePath(QStringLiteral("c.txt")));
    expectSameStoredFields(static_cast<InterfaceConfiguration &>(*text), original);
}

TEST(InterfaceConfiguration, CurrentFormGoldenBytes)
{
    InterfaceConfiguration configuration;
    configuration.setName(QStringLiteral("A"));
    configuration.setFont(1, 7);
    configuration.insertPage(3, -1);
    configuration.addPageSwitcher(2);
    LegacyStreamBuilder current(Archive::kCurrentFormatVersion);
    current.with([&](OutStream &out) { configuration.save(out); });
    EXPECT_EQ(current.content().toHex().toStdString(),
              std::string("0087" "00000002" "0041" "01" "01e0" "0110" "01" "01" "00000007" // header
                         "00000000" "ffffffff"                                             // number, theme
                         "0006" "00000001" "00000003"                                      // pages
                         "0009" "00000001" "00000002"                                      // switchers
                         "ffffffff" "ffffffff" "03" "00000000" "00")); // default page, null unlock code, ...
}

TEST(InterfaceConfiguration, OlderStoredForms)
{
    struct Row
    {
        const char *name;
        quint16 version;
        std::function<void(LegacyStreamBuilder &)> fonts; // the header's font part
        std::function<void(LegacyStreamBuilder &)> afterDefaultPage;
        std::function<void(const InterfaceConfiguration &)> check;
    };
    const auto slotPairs = [](LegacyStreamBuilder &b) { b << quint8(2) << quint8(0) << quint32(5) << quint8(0) << quint32(6); };
    const auto nothing = [](LegacyStreamBuilder &) {};
    const std::vector<Row> rows = {
        {"v101 drops a font text", 101, [](LegacyStreamBuilder &b) { b << QStringLiteral("Sans"); }, nothing,
         [](const InterfaceConfiguration &c) { EXPECT_TRUE(c.header().fonts.empty()); }},
        {"v102 one font id for slot 0", 102, [](LegacyStreamBuilder &b) { b << quint32(5); }, nothing,
         [](const InterfaceConfiguration &c) { EXPECT_EQ(c.header().fonts, (std::map<int, quint32>{{0, 5}})); }},
        {"v110 font -1 is no font", 110, [](LegacyStreamBuilder &b) { b << quint32(0xFFFFFFFFu); }, nothing,
         [](const InterfaceConfiguration &c) { EXPECT_TRUE(c.header().fonts.empty()); }},
        {"v119 still one id", 119, [](LegacyStreamBuilder &b) { b << quint32(8); }, nothing,
         [](const InterfaceConfiguration &c) { EXPECT_EQ(c.font(0), 8u); }},
        {"v120 slot pairs, first of a slot wins", 120, slotPairs, nothing,
         [](const InterfaceConfiguration &c) { EXPECT_EQ(c.header().fonts, (std::map<int, quint32>{{0, 5}})); }},
        {"v23 drops the triples", 23, [](LegacyStreamBuilder &b) { b << QString(); },
         [](LegacyStreamBuilder &b) { b << quint16(2) << quint8(1) << quint32(2) << quint8(3) << quint8(4) << quint32(5) << quint8(6); },
         [](const InterfaceConfiguration &c) { EXPECT_EQ(c.unlockCode(), QStringLiteral("9")); }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        LegacyStreamBuilder old(row.version);
        old.begin(InterfaceConfiguration::kTypeCode).begin(135) << QStringLiteral("Old") << quint8(1);
        row.fonts(old);
        old.end(135) << quint32(3) << quint32(0xFFFFFFFFu);
        old.with([](OutStream &out) {
            Archive::writeValue(out, std::vector<quint32>{4, 2, 4});
            Archive::writeValue(out, std::set<quint32>{6});
        });
        old << quint32(4);
        row.afterDefaultPage(old);
        old << QStringLiteral("9") << quint8(7) << qint32(12);
        if (row.version >= 30)
            old << false;
        old.end(InterfaceConfiguration::kTypeCode);
        const auto loaded = old.loadObjectAs<InterfaceConfiguration>();
        ASSERT_TRUE(loaded);
        // Before 373 the constructor's sides stay, and the size follows them.
        EXPECT_EQ(loaded->header().size, QSize(480, 272));
        EXPECT_EQ(loaded->pageIds(), (std::vector<quint32>{4, 2, 4}));
        EXPECT_FALSE(loaded->orientationFlipped());
        EXPECT_EQ(loaded->unlockFunction(), 7);
        row.check(*loaded);
    }
}

TEST(InterfaceConfiguration, SidesAndFlagGatesAtTheirEdges)
{
    // A portrait panel stored with 800 x 480 sides where the version holds them.
    for (const quint16 version : {quint16(29), quint16(30), quint16(372), quint16(373)}) {
        SCOPED_TRACE(version);
        LegacyStreamBuilder old(version);
        old.begin(InterfaceConfiguration::kTypeCode).begin(135) << QString() << quint8(2);
        if (version >= 373)
            old << quint16(800) << quint16(480);
        if (version < 102)
            old << QString();
        else
            old << quint8(0); // from 120: no font pairs
        old.end(135) << quint32(0) << quint32(0);
        old.with([](OutStream &out) {
            Archive::writeValue(out, std::vector<quint32>{});
            Archive::writeValue(out, std::set<quint32>{});
        });
        old << quint32(0) << QString() << quint8(3) << qint32(0);
        if (version >= 30)
            old << true;
        old.end(InterfaceConfiguration::kTypeCode);
        const auto loaded = old.loadObjectAs<InterfaceConfiguration>();
        ASSERT_TRUE(loaded);
        EXPECT_EQ(loaded->orientationFlipped(), version >= 30);
        EXPECT_EQ(loaded->header().size, version >= 373 ? QSize(480, 800) : QSize(272, 480));
    }
}

TEST(InterfaceConfiguration, PageSwitcherAndFontOperations)
{
    InterfaceConfiguration c;
    EXPECT_EQ(c.insertPage(1, -1), 0);
    EXPECT_EQ(c.insertPage(2, 1), 1); // an index equal to the count appends
    EXPECT_EQ(c.insertPage(3, 0), 0);
    EXPECT_EQ(c.pageIds(), (std::vector<quint32>{3, 1, 2}));
    EXPECT_EQ(c.removePage(9), -1);
    EXPECT_EQ(c.pageIds().size(), 3u);
    EXPECT_EQ(c.removePage(1), 1);
    c.swapPages(0, 1);
    EXPECT_EQ(c.pageIds(), (std::vector<quint32>{2, 3}));

    c.addPageSwitcher(4);
    c.addPageSwitcher(4);
    c.removePageSwitcher(8);
    EXPECT_EQ(c.pageSwitcherIds(), (std::set<quint32>{4}));

    c.setFont(0, 5);
    c.setFont(0, 7); // an existing assignment stays
    EXPECT_EQ(c.font(0), 5u);
    c.setFont(0, InterfaceConfiguration::kNone);
    EXPECT_EQ(c.font(0), InterfaceConfiguration::kNone);
    c.setFont(0, 7);
    EXPECT_EQ(c.font(0), 7u);
    c.setFont(256, 3); // cannot be stored as one byte
    EXPECT_EQ(c.font(256), InterfaceConfiguration::kNone);

    InterfaceConfiguration landscape;
    landscape.setResolution(480, 800);
    EXPECT_EQ(landscape.header().size, QSize(800, 480));

    const int serial = landscape.instanceSerial();
    landscape.renewInstanceSerial();
    EXPECT_NE(landscape.instanceSerial(), serial);
}

TEST(InterfaceConfiguration, RefusesToStoreAFontCountThatDoesNotFitItsByte)
{
    InterfaceConfigurationHeader header;
    for (int slot = 0; slot <= 255; ++slot)
        header.fonts[slot] = quint32(slot);
    const auto failure = ArchiveRoundTrip::readFailure(QByteArray(), [&](InStream &) {
        LegacyStreamBuilder out(Archive::kCurrentFormatVersion);
        header.save(out.out());
    });
    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find("255"), std::string::npos);
}

TEST(InterfaceConfiguration, RendersThroughTheInterfaceOperationUnflipped)
{
    struct Recorder : AbstractInterfaceRenderer
    {
        int interfaces = 0;
        bool flipped = true;
        void renderInterface(const InterfaceConfiguration &, bool f) override { ++interfaces, flipped = f; }
        void renderPage(const InterfacePage &) override {}
        void renderButton(const InterfaceButton &) override {}
        void renderSlider(const InterfaceSlider &) override {}
        void renderColourPicker(const InterfaceColourPicker &) override {}
        void renderKeypad(const InterfaceKeypad &) override {}
        void renderLabel(const InterfaceLabel &) override {}
        void renderClock(const InterfaceClock &) override {}
        void renderPageSwitcher(const InterfacePageSwitcher &) override {}
    } recorder;
    InterfaceConfiguration configuration;
    configuration.setOrientationFlipped(true);
    configuration.render(recorder);
    EXPECT_EQ(recorder.interfaces, 1);
    EXPECT_FALSE(recorder.flipped);
}
