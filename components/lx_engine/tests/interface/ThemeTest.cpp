// The station family's theme reference: its round trips and the older data
// that streams before 372 carry after the number, at both edges of each gate.

#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/LegacyStreamBuilder.h"

#include "components/lx_engine/interface/LegacyThemeItem.h"
#include "components/lx_engine/interface/Theme.h"
#include "zephon_core/archive/ArchiveFormat.h"

#include <QtCore/QStringList>
#include <QtCore/QTemporaryDir>

#include <functional>

TEST(Theme, RoundTripsInBothStreams)
{
    Theme theme;
    theme.setThemeId(QUuid::createUuid());
    theme.setThemeNumber(12);
    const auto binary = ArchiveRoundTrip::restore(ArchiveRoundTrip::store(theme));
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("theme.txt"));
    ArchiveRoundTrip::storeText(theme, path);
    const auto text = ArchiveRoundTrip::restoreText(path);
    for (const auto *loaded : {&binary, &text}) {
        const auto &restored = dynamic_cast<const Theme &>(**loaded);
        EXPECT_EQ(restored.themeId(), theme.themeId());
        EXPECT_EQ(restored.themeNumber(), 12u);
    }
    const LegacyThemeItem item{4, QStringLiteral("old")};
    EXPECT_EQ(ArchiveRoundTrip::textRoundTripValue(item), item);
}

TEST(Theme, GoldenBytes)
{
    Theme theme;
    theme.setThemeId(QUuid(QStringLiteral("{00112233-4455-6677-8899-aabbccddeeff}")));
    theme.setThemeNumber(0x0102);
    LegacyStreamBuilder current(Archive::kCurrentFormatVersion);
    current.with([&](OutStream &out) { theme.save(out); });
    EXPECT_EQ(current.content().toHex().toStdString(), std::string("00112233445566778899aabbccddeeff" // theme id
                                                                   "00000102"));                       // number
    LegacyStreamBuilder stream(Archive::kCurrentFormatVersion);
    stream.begin(Theme::kTypeCode).raw(current.content()).end(Theme::kTypeCode);
    const auto loaded = stream.loadObjectAs<Theme>();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->themeId(), theme.themeId());
    EXPECT_EQ(loaded->themeNumber(), 0x0102u);

    LegacyThemeItem item{7, QStringLiteral("a")};
    LegacyStreamBuilder itemBytes(371);
    itemBytes.with([&](OutStream &out) { item.save(out); });
    EXPECT_EQ(itemBytes.content().toHex().toStdString(), std::string("00000002" "0061" // text "a"
                                                                     "07"));           // byte
}

TEST(Theme, OlderFormsDropTheirTrailingData)
{
    const auto before355 = [](LegacyStreamBuilder &b) {
        b << QStringLiteral("name") << QStringList{QStringLiteral("a"), QStringLiteral("b")} << QStringLiteral("c");
    };
    // Built by hand: each item is its text, then its byte.
    const auto from355 = [](LegacyStreamBuilder &b) {
        b << QStringLiteral("name");
        b.begin(6) << quint32(2);
        for (const char *text : {"x", "y"}) {
            b.begin(LegacyThemeItem::kRecordTag) << QString::fromLatin1(text) << quint8(1);
            b.end(LegacyThemeItem::kRecordTag);
        }
        b.end(6) << quint8(9);
    };
    const auto nothing = [](LegacyStreamBuilder &) {};
    const struct
    {
        quint16 version;
        std::function<void(LegacyStreamBuilder &)> trailing;
    } rows[] = {{354, before355}, {355, from355}, {371, from355}, {372, nothing}, {780, nothing}};
    const QUuid id = QUuid::createUuid();
    for (const auto &row : rows) {
        SCOPED_TRACE(row.version);
        LegacyStreamBuilder stream(row.version);
        stream.begin(Theme::kTypeCode) << id << quint32(3);
        row.trailing(stream);
        stream.end(Theme::kTypeCode);
        const auto theme = stream.loadObjectAs<Theme>(); // the builder checks every byte was read
        ASSERT_NE(theme, nullptr);
        EXPECT_EQ(theme->themeId(), id);
        EXPECT_EQ(theme->themeNumber(), 3u);
    }
}
