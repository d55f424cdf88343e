// The legacy load record: found through a load's context, filled member by
// member the way the loaders of older streams fill it, and read back; empty
// for a project that nothing older was loaded into.

#include "components/lx_engine/programming/LegacyStreamedData.h"
#include "components/lx_engine/tests/LegacyStreamBuilder.h"

#include <gtest/gtest.h>

#include <QtCore/QVariant>

#include <functional>
#include <memory>
#include <stdexcept>

namespace {

struct Member
{
    const char *name;
    std::function<void(LegacyStreamedData &)> fill;
};

// One way to put something into each member, as its loader would.
const std::vector<Member> &members()
{
    static const std::vector<Member> table{
        {"touchStations", [](LegacyStreamedData &d) { d.touchStations[3].stationValue = 1; }},
        {"passThroughBuses", [](LegacyStreamedData &d) { d.passThroughBuses[3][1] = EdmxPassThroughBus(); }},
        {"videoOutputs", [](LegacyStreamedData &d) { d.videoOutputs[{3, 1}].roundness = 2; }},
        {"daliPatches", [](LegacyStreamedData &d) { d.daliPatches[3].push_back({5, 1}); }},
        {"kinetPowerSupplyModels", [](LegacyStreamedData &d) { d.kinetPowerSupplyModels[3] = 9; }},
        {"elementHueData", [](LegacyStreamedData &d) { d.elementHueData[3] = {1, 2}; }},
        {"daliFixtures", [](LegacyStreamedData &d) { d.markDaliFixture(0); }},
        {"fixtureModelSpecs", [](LegacyStreamedData &d) { d.fixtureModelSpecs[3]; }},
        {"fixtureFunctionNames", [](LegacyStreamedData &d) { d.fixtureFunctionNames[3][1] = QStringLiteral("Dim"); }},
        {"elementModelElements", [](LegacyStreamedData &d) { d.elementModelElements[3]; }},
        {"elementPatches", [](LegacyStreamedData &d) { d.elementPatches[3].push_back(LegacyPatchRecord{}); }},
        {"legacyBackgrounds", [](LegacyStreamedData &d) { d.legacyBackgrounds[{23, 3}]; }},
        {"legacyLayoutResources", [](LegacyStreamedData &d) { d.legacyLayoutResources[{23, 3}] = {4, 1}; }},
        {"legacyPixtures", [](LegacyStreamedData &d) { d.legacyPixtures[3]; }},
        {"webUserAccounts", [](LegacyStreamedData &d) { d.webUserAccounts = true; }},
        {"pageReferences", [](LegacyStreamedData &d) { d.pageReferences[3] = 2; }},
        {"compositionReferences", [](LegacyStreamedData &d) { d.compositionReferences[3] = 2; }},
        {"legacyTriggerReferences", [](LegacyStreamedData &d) { d.legacyTriggerReferences[3] = 2; }},
        {"sceneDaliElements", [](LegacyStreamedData &d) { d.sceneDaliElements[3][4]; }},
        {"adjustmentsToRemask", [](LegacyStreamedData &d) { d.markAdjustmentToRemask(0); }},
        {"legacyThemes", [](LegacyStreamedData &d) { d.legacyThemes[3]; }},
        {"legacyMediaClipResources", [](LegacyStreamedData &d) { d.legacyMediaClipResources[3] = 8; }},
    };
    return table;
}

} // namespace

TEST(LegacyStreamedData, EveryMemberStartsEmptyAndCounts)
{
    EXPECT_TRUE(LegacyStreamedData().isEmpty());
    for (const Member &member : members()) {
        SCOPED_TRACE(member.name);
        LegacyStreamedData record;
        member.fill(record);
        EXPECT_FALSE(record.isEmpty());
    }
}

TEST(LegacyStreamedData, LoadersFillItThroughTheContextAndThePassReadsItBack)
{
    const auto record = std::make_shared<LegacyStreamedData>();
    LegacyStreamBuilder old(300);
    old << qint32(12);
    old.setContext(17, QVariant::fromValue(record));
    old.read([](InStream &in) {
        qint32 stored = 0;
        in >> stored;
        LegacyStreamedData *legacy = LegacyStreamedData::fromStream(in);
        ASSERT_NE(legacy, nullptr);
        const quint32 number = LegacyStreamedData::loadingObjectNumber(in);
        legacy->webUserAccounts = true;
        legacy->pageReferences[number] = stored;
        legacy->compositionReferences[number] = stored + 1;
        legacy->legacyTriggerReferences[number] = quint16(stored + 2);
        legacy->sceneDaliElements[number][4] = DaliEl();
        legacy->markAdjustmentToRemask(number);
        LegacyStreamedData::LegacyTheme theme;
        theme.slotOneImage = QByteArray("one");
        theme.mapC[-2] = {QByteArray("blob"), 7};
        legacy->legacyThemes[number] = theme;
        legacy->legacyMediaClipResources[number] = stored;
    });

    EXPECT_TRUE(record->webUserAccounts);
    EXPECT_EQ(record->pageReferences, (std::map<quint32, qint32>{{17, 12}}));
    EXPECT_EQ(record->compositionReferences, (std::map<quint32, qint32>{{17, 13}}));
    EXPECT_EQ(record->legacyTriggerReferences, (std::map<quint32, quint16>{{17, 14}}));
    ASSERT_EQ(record->sceneDaliElements.count(17), 1u);
    EXPECT_EQ(record->sceneDaliElements.at(17).size(), 1u);
    EXPECT_TRUE(record->needsRemask(17));
    EXPECT_FALSE(record->needsRemask(16));
    EXPECT_FALSE(record->needsRemask(18)); // beyond the set
    ASSERT_EQ(record->legacyThemes.count(17), 1u);
    const LegacyStreamedData::LegacyTheme &theme = record->legacyThemes.at(17);
    EXPECT_EQ(theme.slotOneImage, QByteArray("one"));
    EXPECT_TRUE(theme.slotTwoImage.isEmpty());
    EXPECT_EQ(theme.mapC.at(-2).kind, 7);
    EXPECT_TRUE(theme.imageMap.empty());
    EXPECT_EQ(record->legacyMediaClipResources, (std::map<quint32, qint32>{{17, 12}}));
}

TEST(LegacyStreamedData, ALoadWithoutARecordFindsNone)
{
    struct Case
    {
        const char *what;
        QVariant value;
    };
    const Case cases[] = {
        {"no context value", QVariant()},
        {"an empty pointer", QVariant::fromValue(std::shared_ptr<LegacyStreamedData>())},
        {"a value of another type", QVariant(42)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        LegacyStreamBuilder old(300);
        old.setContext(1, c.value);
        old.read([](InStream &in) { EXPECT_EQ(LegacyStreamedData::fromStream(in), nullptr); });
    }
}

TEST(LegacyStreamedData, RemaskSetIsBounded)
{
    LegacyStreamedData record;
    record.markAdjustmentToRemask(LegacyStreamedData::kAdjustmentNumberLimit - 1);
    EXPECT_TRUE(record.needsRemask(LegacyStreamedData::kAdjustmentNumberLimit - 1));
    EXPECT_THROW(record.markAdjustmentToRemask(LegacyStreamedData::kAdjustmentNumberLimit), std::runtime_error);
    EXPECT_THROW(record.markAdjustmentToRemask(0xFFFFFFFFu), std::runtime_error);
}

TEST(LegacyStreamedData, EachOpeningStartsFromAnEmptyRecord)
{
    auto first = std::make_shared<LegacyStreamedData>();
    first->pageReferences[1] = 2;
    first->webUserAccounts = true;
    const auto second = std::make_shared<LegacyStreamedData>();
    EXPECT_TRUE(second->isEmpty());
    first.reset();
    EXPECT_TRUE(second->isEmpty());
}
