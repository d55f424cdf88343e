#include "components/lx_engine/programming/GuiFeatures.h"
#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/LegacyStreamBuilder.h"
#include "zephon_core/archive/ArchiveFormat.h"

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

TEST(GuiFeatures, DefaultsAndAutoRule)
{
    const GuiFeatures features;
    ASSERT_EQ(features.states().size(), 52u);
    EXPECT_EQ(features.states().begin()->first, 0);
    EXPECT_EQ(features.states().rbegin()->first, 51);

    const std::vector<qint32> enabled{14, 15, 19, 24, 27, 49};
    const std::vector<qint32> disabled{18, 20, 23, 28, 30, 31, 34, 35, 40, 41, 42, 43, 44, 45, 46, 50};
    for (qint32 feature = 0; feature < 52; ++feature) {
        SCOPED_TRACE(feature);
        GuiFeatures::State expected = GuiFeatures::Auto;
        if (std::find(enabled.begin(), enabled.end(), feature) != enabled.end())
            expected = GuiFeatures::Enabled;
        else if (std::find(disabled.begin(), disabled.end(), feature) != disabled.end())
            expected = GuiFeatures::Disabled;
        EXPECT_EQ(features.state(feature), expected);
        EXPECT_EQ(GuiFeatures::offersAuto(feature), expected == GuiFeatures::Auto);
    }
    EXPECT_FALSE(GuiFeatures::offersAuto(52));
    EXPECT_FALSE(GuiFeatures::offersAuto(-1));
}

TEST(GuiFeatures, SetStateOnlyChangesKnownFeatures)
{
    GuiFeatures features;
    features.setState(60, GuiFeatures::Enabled);
    EXPECT_EQ(features.state(60), GuiFeatures::Disabled);
    EXPECT_EQ(features.states(), GuiFeatures().states()) << "no entry is added";
    EXPECT_EQ(features.states().size(), 52u);

    features.setState(5, GuiFeatures::Disabled);
    EXPECT_EQ(features.state(5), GuiFeatures::Disabled);
    const auto copy = features.clone();
    features.setState(5, GuiFeatures::Enabled);
    EXPECT_EQ(static_cast<GuiFeatures &>(*copy).state(5), GuiFeatures::Disabled) << "the clone is independent";
    EXPECT_EQ(copy->objectId(), Archive::kNoObject);
}

TEST(GuiFeatures, CurrentFormGoldenBytesAndRoundTrip)
{
    GuiFeatures features;
    features.setState(0, GuiFeatures::Enabled);
    features.setState(23, GuiFeatures::Enabled);

    LegacyStreamBuilder current(Archive::kCurrentFormatVersion);
    current.with([&](OutStream &out) { features.save(out); });
    const QByteArray bytes = current.content();
    ASSERT_EQ(bytes.size(), 1 + 52 * 2);
    EXPECT_EQ(bytes.left(9).toHex(), QByteArray("34" "0002" "0101" "0201" "0301"));
    EXPECT_EQ(bytes.mid(1 + 23 * 2, 2).toHex(), QByteArray("1702"));
    EXPECT_EQ(bytes.right(2).toHex(), QByteArray("3301"));

    const auto loaded = ArchiveRoundTrip::restore(ArchiveRoundTrip::store(features));
    ASSERT_NE(dynamic_cast<GuiFeatures *>(loaded.get()), nullptr);
    EXPECT_EQ(static_cast<GuiFeatures &>(*loaded).states(), features.states());

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("features.txt"));
    ArchiveRoundTrip::storeText(features, path);
    const auto fromText = ArchiveRoundTrip::restoreText(path);
    ASSERT_NE(dynamic_cast<GuiFeatures *>(fromText.get()), nullptr);
    EXPECT_EQ(static_cast<GuiFeatures &>(*fromText).states(), features.states());
}

// The form has no version gate: the same rows load alike from the oldest and
// the current stream.
TEST(GuiFeatures, LoadKeepsDefaultsDemotesImpossibleAutoAndKeepsUnknownFeatures)
{
    struct Row
    {
        const char *what;
        std::vector<std::pair<quint8, quint8>> stored;
        std::vector<std::pair<qint32, qint32>> expected; // checked entries
        std::size_t size;
    };
    const std::vector<Row> rows = {
        {"nothing stored keeps the defaults", {}, {{0, 1}, {14, 2}, {51, 1}}, 52},
        {"Auto kept where offered", {{22, 1}, {5, 1}, {51, 1}}, {{22, 1}, {5, 1}, {51, 1}}, 52},
        {"Auto demoted where not offered", {{23, 1}, {14, 1}, {50, 1}}, {{23, 0}, {14, 0}, {50, 0}}, 52},
        {"other states stored as they are", {{3, 0}, {18, 2}}, {{3, 0}, {18, 2}}, 52},
        {"unknown features added, Auto kept", {{60, 1}, {255, 2}}, {{60, 1}, {255, 2}}, 54},
        {"a repeated feature keeps the last", {{7, 0}, {7, 2}}, {{7, 2}}, 52},
    };
    for (const quint16 version : {quint16(1), Archive::kCurrentFormatVersion}) {
        for (const Row &row : rows) {
            SCOPED_TRACE(std::to_string(version) + ": " + row.what);
            LegacyStreamBuilder old(version);
            old.begin(GuiFeatures::kTypeCode) << quint8(row.stored.size());
            for (const auto &[feature, state] : row.stored)
                old << feature << state;
            old.end(GuiFeatures::kTypeCode);
            const auto loaded = old.loadObjectAs<GuiFeatures>();
            ASSERT_TRUE(loaded);
            EXPECT_EQ(loaded->states().size(), row.size);
            for (const auto &[feature, state] : row.expected)
                EXPECT_EQ(loaded->state(feature), state) << feature;
        }
    }
}

// Every byte-sized identifier stored: the map may not outgrow the one-byte
// count, or the next save would write a count that does not match its
// entries.
TEST(GuiFeatures, LoadNeverHoldsMoreEntriesThanTheCountCanSay)
{
    LegacyStreamBuilder old(Archive::kCurrentFormatVersion);
    old.begin(GuiFeatures::kTypeCode) << quint8(255);
    for (int feature = 1; feature <= 255; ++feature)
        old << quint8(feature) << quint8(2);
    old.end(GuiFeatures::kTypeCode);
    const auto loaded = old.loadObjectAs<GuiFeatures>();
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->states().size(), 255u);
    EXPECT_EQ(loaded->state(254), GuiFeatures::Enabled);
    EXPECT_EQ(loaded->state(255), GuiFeatures::Disabled) << "dropped: no room left";

    const auto again = ArchiveRoundTrip::restore(ArchiveRoundTrip::store(*loaded));
    ASSERT_NE(dynamic_cast<GuiFeatures *>(again.get()), nullptr);
    EXPECT_EQ(static_cast<GuiFeatures &>(*again).states(), loaded->states());
}

// setState does not validate: a state that does not fit its byte must not be
// written as another state.
TEST(GuiFeatures, SaveRefusesStatesItsBytesCannotHold)
{
    for (const qint32 state : {256, -1, 0x102}) {
        SCOPED_TRACE(state);
        GuiFeatures features;
        features.setState(7, GuiFeatures::State(state));
        try {
            ArchiveRoundTrip::store(features);
            ADD_FAILURE() << "saved";
        } catch (const std::runtime_error &error) {
            EXPECT_NE(std::string(error.what()).find("GUI feature 7 has state"), std::string::npos) << error.what();
        }
    }
    GuiFeatures features;
    features.setState(7, GuiFeatures::State(255));
    EXPECT_NO_THROW(ArchiveRoundTrip::store(features)) << "the largest byte is fine";
}
