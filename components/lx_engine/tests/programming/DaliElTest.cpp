#include "components/lx_engine/programming/DaliEl.h"
#include "components/lx_engine/programming/DaliElEntry.h"
#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/LegacyStreamBuilder.h"
#include "zephon_core/archive/ArchiveFormat.h"
#include "zephon_core/archive/StreamCodes.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

DaliEl filledElement()
{
    DaliEl element;
    element.setLevel(0, 200);
    element.setLevel(4, 0x80);
    element.setLevel(6, 255);
    element.setFirstByte(7);
    element.setFlag(false); // stored as is from 195 on, even with key 6 present
    return element;
}

} // namespace

TEST(DaliEl, DefaultsAndCurrentFormGoldenBytes)
{
    const DaliEl empty;
    EXPECT_TRUE(empty.levels().empty());
    EXPECT_EQ(empty.firstByte(), 255);
    EXPECT_FALSE(empty.flag());

    LegacyStreamBuilder current(Archive::kCurrentFormatVersion);
    current.with([](OutStream &out) { filledElement().save(out); });
    const QByteArray expected = "0008" "00000003"   // map of three entries
                                "00c8" "0480" "06ff" // key, value
                                "07"                 // first byte
                                "00";                // flag
    EXPECT_EQ(current.content().toHex(), expected);
}

TEST(DaliEl, RoundTripsInBinaryAndText)
{
    for (const DaliEl &element : {DaliEl(), filledElement()}) {
        LegacyStreamBuilder binary(Archive::kCurrentFormatVersion);
        binary.begin(DaliEl::kRecordTag).with([&](OutStream &out) { element.save(out); }).end(DaliEl::kRecordTag);
        EXPECT_EQ(binary.loadRecord<DaliEl>(), element);
        EXPECT_EQ(ArchiveRoundTrip::textRoundTripValue(element), element);
    }
    DaliEl flagged = filledElement();
    flagged.setFlag(true);
    EXPECT_EQ(ArchiveRoundTrip::textRoundTripValue(flagged), flagged);
}

// Every stored form at both edges of its version range. Each row builds the
// content inside the element and names the levels, first byte and flag it
// must load as.
TEST(DaliEl, ReadsEveryOlderForm)
{
    using Levels = std::map<quint8, quint8>;
    using Build = std::function<void(LegacyStreamBuilder &)>;
    const auto levelMap = [](std::vector<std::pair<quint8, quint8>> entries) {
        return [entries](LegacyStreamBuilder &old) {
            old.begin(StreamCode::Map) << quint32(entries.size());
            for (const auto &[key, value] : entries)
                old << qint8(key) << qint8(value);
            old.end(StreamCode::Map);
        };
    };
    const Build entryMap = [](LegacyStreamBuilder &old) {
        // Key 5 twice: the first entry stays. The entry's own flag is dropped.
        old.begin(StreamCode::Map) << quint32(3);
        old << qint8(5);
        old.begin(DaliElEntry::kRecordTag) << qint8(11) << true;
        old.end(DaliElEntry::kRecordTag);
        old << qint8(1);
        old.begin(DaliElEntry::kRecordTag) << qint8(-1) << false;
        old.end(DaliElEntry::kRecordTag);
        old << qint8(5);
        old.begin(DaliElEntry::kRecordTag) << qint8(22) << false;
        old.end(DaliElEntry::kRecordTag);
        old.end(StreamCode::Map);
    };
    const auto mode = [](qint8 kind, std::vector<quint8> values) {
        return [kind, values](LegacyStreamBuilder &old) {
            old << kind;
            for (quint8 value : values)
                old << qint8(value);
        };
    };

    struct Row
    {
        quint16 version;
        const char *what;
        Build build;
        bool storesFlag;
        Levels levels;
        bool flag;
    };
    const std::vector<Row> rows = {
        {1, "oldest: one level for key 0", [](LegacyStreamBuilder &old) { old << qint8(70); }, false, {{0, 70}}, false},
        {119, "one level for key 0", [](LegacyStreamBuilder &old) { old << qint8(90); }, false, {{0, 90}}, false},
        {120, "mode 0", mode(0, {33}), false, {{0, 33}}, false},
        {120, "mode 1", mode(1, {1, 2, 3}), false, {{1, 1}, {2, 2}, {3, 3}}, false},
        {172, "mode 2", mode(2, {40, 41}), false, {{0, 40}, {4, 41}}, false},
        {172, "unknown mode holds nothing", mode(9, {}), false, {}, false},
        {172, "negative mode holds nothing", mode(-3, {}), false, {}, false},
        {173, "map, no key 5 or 6", levelMap({{0, 1}, {3, 250}}), false, {{0, 1}, {3, 250}}, false},
        {193, "map with key 6 sets the flag", levelMap({{6, 9}}), false, {{6, 9}}, true},
        {193, "repeated key keeps the later value", levelMap({{2, 1}, {2, 8}}), false, {{2, 8}}, false},
        {194, "entry elements, first of a key kept", entryMap, false, {{1, 255}, {5, 11}}, true},
        {195, "map and stored flag", levelMap({{5, 3}}), true, {{5, 3}}, false},
        {Archive::kCurrentFormatVersion, "current form", levelMap({}), true, {}, true},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::to_string(row.version) + ": " + row.what);
        LegacyStreamBuilder old(row.version);
        old.begin(DaliEl::kRecordTag);
        row.build(old);
        old << qint8(0x42);
        if (row.storesFlag)
            old << row.flag;
        old.end(DaliEl::kRecordTag);

        DaliEl loaded = filledElement(); // load replaces what was there
        loaded = old.loadRecord<DaliEl>();
        EXPECT_EQ(loaded.levels(), row.levels);
        EXPECT_EQ(loaded.firstByte(), 0x42);
        EXPECT_EQ(loaded.flag(), row.flag);
    }
}

TEST(DaliEl, HostileCountsFailTheLoad)
{
    for (const quint16 version : {quint16(173), quint16(194), Archive::kCurrentFormatVersion}) {
        SCOPED_TRACE(version);
        LegacyStreamBuilder old(version);
        old.begin(StreamCode::Map) << quint32(0xFFFFFFFFu);
        old.end(StreamCode::Map);
        // The count fails before anything is read or allocated for it.
        old.read([](InStream &in) {
            DaliEl element;
            EXPECT_THROW(element.load(in), std::runtime_error);
        });
    }
}

TEST(DaliElEntry, StoresValueAndFlag)
{
    LegacyStreamBuilder out(Archive::kCurrentFormatVersion);
    out.with([](OutStream &stream) { DaliElEntry(0xF0, true).save(stream); });
    EXPECT_EQ(out.content().toHex(), QByteArray("f001"));

    LegacyStreamBuilder old(194);
    old.begin(DaliElEntry::kRecordTag) << qint8(-16) << true;
    old.end(DaliElEntry::kRecordTag);
    EXPECT_EQ(old.loadRecord<DaliElEntry>(), DaliElEntry(0xF0, true));
}

// Levels of absent kinds read as the kind's default; the output level never
// sends 255.
TEST(DaliLevels, LevelDefaultsAndOutputLevels)
{
    const DaliLevels empty;
    const struct
    {
        quint8 kind;
        quint8 level;
        quint8 output;
        quint8 inverted;
    } defaults[] = {
        {DaliLevels::kLevelKind, 255, 254, 0},
        {DaliLevels::kBlueKind, 255, 254, 0},
        {DaliLevels::kColourTemperatureKind, 128, 128, 127},
        {DaliLevels::kWhiteKind, 0, 0, 254},
        {DaliLevels::kAmberKind, 0, 0, 254},
        {DaliLevels::kDerivedChannelBKind, 0, 0, 254},
        {200, 0, 0, 254},
    };
    for (const auto &row : defaults) {
        SCOPED_TRACE(int(row.kind));
        EXPECT_FALSE(empty.contains(row.kind));
        EXPECT_EQ(empty.level(row.kind), row.level);
        EXPECT_EQ(empty.outputLevel(row.kind, false), row.output);
        EXPECT_EQ(empty.outputLevel(row.kind, true), row.inverted);
    }

    DaliLevels stored;
    stored.setLevel(DaliLevels::kRedKind, 0);
    stored.setLevel(DaliLevels::kColourTemperatureKind, 254);
    EXPECT_TRUE(stored.contains(DaliLevels::kRedKind));
    EXPECT_EQ(stored.level(DaliLevels::kRedKind), 0); // a stored 0 is not the default 255
    EXPECT_EQ(stored.outputLevel(DaliLevels::kRedKind, false), 0);
    EXPECT_EQ(stored.outputLevel(DaliLevels::kRedKind, true), 254); // 255 - 0 is sent as 254
    EXPECT_EQ(stored.outputLevel(DaliLevels::kColourTemperatureKind, true), 1);

    // Indexing an absent kind inserts it at 0.
    DaliLevels indexed;
    EXPECT_EQ(indexed[DaliLevels::kGreenKind], 0);
    EXPECT_TRUE(indexed.contains(DaliLevels::kGreenKind));
    EXPECT_EQ(indexed.level(DaliLevels::kGreenKind), 0);
}

TEST(DaliLevels, LevelOnlyAndAssign)
{
    const auto levels = [](std::map<quint8, quint8> map) {
        DaliLevels record;
        record.setLevels(std::move(map));
        return record;
    };
    const struct
    {
        const char *what;
        std::map<quint8, quint8> map;
        bool levelOnly;
    } rows[] = {
        {"empty", {}, false},
        {"level alone", {{0, 10}}, true},
        {"colour temperature alone", {{4, 10}}, false},
        {"level and red", {{0, 10}, {1, 20}}, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_EQ(levels(row.map).isLevelOnly(), row.levelOnly);
    }

    DaliLevels target = levels({{0, 1}, {2, 2}});
    target.setFirstByte(7);
    target.setFlag(true);
    target.assign(levels({{2, 20}, {5, 50}}));
    EXPECT_EQ(target.levels(), (std::map<quint8, quint8>{{0, 1}, {2, 20}, {5, 50}}));
    EXPECT_EQ(target.firstByte(), 7);
    EXPECT_TRUE(target.flag());
}
