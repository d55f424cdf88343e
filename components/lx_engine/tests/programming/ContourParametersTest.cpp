// Contour parameters: the stored form of each layout (bytes, round trips, the
// depth limit of old streams), the selection rules of every layout, and the
// display names.

#include "components/lx_engine/programming/ContourParameters.h"
#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/LegacyStreamBuilder.h"

#include "zephon_core/archive/ArchiveFormat.h"

#include <gtest/gtest.h>

namespace {

using CP = ContourParameters;

CP angular(quint16 type, qint16 angle, quint16 extra, qint32 repeatCount, qint16 repeatStyle)
{
    CP c;
    c.setContourType(type);
    c.setAngle(angle);
    c.setExtra(extra);
    c.setRepeatCount(repeatCount);
    c.setRepeatStyle(repeatStyle);
    return c;
}

CP noise(quint16 type, qint16 xScale, qint16 yScale, qint16 depth, qint16 seed)
{
    CP c;
    c.setContourType(type);
    c.setXScale(xScale);
    c.setYScale(yScale);
    c.setDepth(depth);
    c.setSeed(seed);
    return c;
}

CP typeSeven(qint32 value)
{
    CP c;
    c.setContourType(7);
    c.setValue7(value);
    return c;
}

CP typeOnly(quint16 type)
{
    CP c = angular(0, 11, 22, 33, 1);
    c.setContourType(type);
    return c;
}

// Every field of the record, whatever its type.
void expectSameRecord(const CP &actual, const CP &expected)
{
    EXPECT_EQ(actual.contourType(), expected.contourType());
    EXPECT_EQ(actual.xScale(), expected.xScale());
    EXPECT_EQ(actual.yScale(), expected.yScale());
    EXPECT_EQ(actual.depth(), expected.depth());
    EXPECT_EQ(actual.seed(), expected.seed());
    EXPECT_EQ(actual.repeatStyle(), expected.repeatStyle());
    EXPECT_EQ(actual.radialFit(), expected.radialFit());
}

// What a store keeps: the type, and the fields of its layout.
void expectSameStored(const CP &actual, const CP &expected)
{
    EXPECT_EQ(actual.contourType(), expected.contourType());
    if (expected.contourType() <= CP::kLastType)
        EXPECT_TRUE(actual.equals(expected));
}

} // namespace

TEST(ContourParameters, GoldenBytesAndRoundTripsOfEveryLayout)
{
    const struct
    {
        const char *name;
        CP record;
        const char *hex; // inside element 194 (00c2)
    } rows[] = {
        {"linear", angular(CP::kLinear, 45, 0x1234, 0x00018000, CP::kRepeatTriangle),
         "0000" "002d" "1234" "00018000" "0002"},
        {"conical, negative angle", angular(CP::kConical, -30, 0xFFFF, -1, CP::kRepeatSawtooth),
         "0002" "ffe2" "ffff" "ffffffff" "0001"},
        {"type 8 uses the angle layout", angular(8, 1, 2, 3, 0), "0008" "0001" "0002" "00000003" "0000"},
        {"noise", noise(CP::kNoise, 100, 200, 8, 7), "0004" "0064" "00c8" "0008" "0007"},
        {"perlin noise", noise(CP::kPerlinNoise, 3, 4, 12, -2), "0005" "0003" "0004" "000c" "fffe"},
        {"type 7", typeSeven(0x00012345), "0007" "00012345"},
        {"mixed: the type alone", typeOnly(CP::kMixedType), "0009"},
        {"invalid type 11: the type alone", typeOnly(11), "000b"},
        {"type 65535: the type alone", typeOnly(0xFFFF), "ffff"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        LegacyStreamBuilder current(Archive::kCurrentFormatVersion);
        current.with([&](OutStream &out) { Archive::writeValue(out, row.record); });
        EXPECT_EQ(current.content().toHex(), QByteArray("00c2") + row.hex);

        LegacyStreamBuilder binary(Archive::kCurrentFormatVersion);
        binary.with([&](OutStream &out) { Archive::writeValue(out, row.record); });
        expectSameStored(binary.loadRecord<CP>(), row.record);
        expectSameStored(ArchiveRoundTrip::textRoundTripValue(row.record), row.record);
    }
}

// Noise depths above 8 read from streams older than 84 become 8; nothing
// else is limited, and the angle layout's repeat count (which shares the
// depth's bytes) never is.
TEST(ContourParameters, OldStreamsLimitTheNoiseDepth)
{
    const struct
    {
        quint16 version;
        CP stored;
        CP expected;
    } rows[] = {
        {83, noise(CP::kPerlinNoise, 1, 2, 12, 3), noise(CP::kPerlinNoise, 1, 2, 8, 3)},
        {84, noise(CP::kPerlinNoise, 1, 2, 12, 3), noise(CP::kPerlinNoise, 1, 2, 12, 3)},
        {83, noise(CP::kNoise, 1, 2, 9, 3), noise(CP::kNoise, 1, 2, 8, 3)},
        {83, noise(CP::kNoise, 1, 2, 8, 3), noise(CP::kNoise, 1, 2, 8, 3)},
        {1, noise(CP::kNoise, 40, 40, 32767, -1), noise(CP::kNoise, 40, 40, 8, -1)},
        {83, noise(CP::kNoise, 1, 2, -3, 3), noise(CP::kNoise, 1, 2, -3, 3)},
        {83, angular(CP::kLinear, 10, 0, 0x000C0000, 0), angular(CP::kLinear, 10, 0, 0x000C0000, 0)},
        {83, angular(CP::kSquare, 12, 9, 0x00090000, 2), angular(CP::kSquare, 12, 9, 0x00090000, 2)},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(testing::Message() << "version " << row.version << ", type " << row.stored.contourType());
        LegacyStreamBuilder old(row.version);
        old.with([&](OutStream &out) { Archive::writeValue(out, row.stored); });
        const CP loaded = old.loadRecord<CP>();
        EXPECT_TRUE(loaded.equals(row.expected));
        EXPECT_EQ(loaded.depth(), row.expected.depth());
    }
}

TEST(ContourParameters, EqualsComparesTheFieldsOfTheTypesLayout)
{
    const struct
    {
        const char *name;
        CP a;
        CP b;
        bool equal;
    } rows[] = {
        {"same linear", angular(0, 1, 2, 3, 1), angular(0, 1, 2, 3, 1), true},
        {"repeat style differs", angular(0, 1, 2, 3, 1), angular(0, 1, 2, 3, 2), false},
        {"extra differs", angular(2, 1, 2, 3, 1), angular(2, 1, 5, 3, 1), false},
        {"type differs, same area", angular(0, 1, 2, 3, 1), angular(1, 1, 2, 3, 1), false},
        {"noise ignores the repeat style", [] { CP c = noise(4, 1, 2, 3, 4); c.setRepeatStyle(2); return c; }(),
         noise(4, 1, 2, 3, 4), true},
        {"noise seed differs", noise(5, 1, 2, 3, 4), noise(5, 1, 2, 3, 5), false},
        {"type 7 compares value7 only", [] { CP c = typeSeven(5); c.setRepeatStyle(2); c.setSeed(9); return c; }(),
         typeSeven(5), true},
        {"type 8 holds angle fields", angular(8, 1, 2, 3, 0), angular(8, 1, 2, 3, 0), true},
        {"trailing value takes no part", [] { CP c = angular(1, 1, 2, 3, 0); c.setRadialFit(1); return c; }(),
         angular(1, 1, 2, 3, 0), true},
        {"two mixed records", typeOnly(9), typeOnly(9), false},
        {"two invalid records", typeOnly(11), typeOnly(11), false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.a.equals(row.b), row.equal);
        EXPECT_EQ(row.b.equals(row.a), row.equal);
    }
}

TEST(ContourParameters, IntersectMarksEachDifferingFieldOfTheLayout)
{
    const struct
    {
        const char *name;
        CP mine;
        CP other;
        CP expected;
    } rows[] = {
        {"angle layout, every field differs", angular(0, 10, 1, 0x10000, 1), angular(0, 20, 2, 0x20000, 2),
         angular(0, -1, 0x7FFF, 0, 3)},
        {"angle layout, only the angle differs", angular(6, 10, 1, 0x10000, 1), angular(6, 20, 1, 0x10000, 1),
         angular(6, -1, 1, 0x10000, 1)},
        {"noise, x and depth differ", noise(5, 1, 2, 3, 4), noise(5, 9, 2, 8, 4), noise(5, -1, 2, -1, 4)},
        {"type 7", typeSeven(5), typeSeven(6), typeSeven(0x20000)},
        {"types differ: only the type changes", angular(0, 10, 1, 0x10000, 1), noise(4, 1, 2, 3, 4),
         [] { CP c = angular(0, 10, 1, 0x10000, 1); c.setContourType(9); return c; }()},
        {"invalid types: nothing changes", typeOnly(11), [] { CP c = typeOnly(11); c.setAngle(99); return c; }(),
         typeOnly(11)},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        CP common = row.mine;
        common.intersect(row.other);
        expectSameRecord(common, row.expected);
    }
}

TEST(ContourParameters, ApplyPartialCopiesOnlyFieldsThatAreNotMixed)
{
    const CP target = angular(0, 77, 5, 0x30000, 2);
    const struct
    {
        const char *name;
        CP edit;
        CP expected;
    } rows[] = {
        {"every angle field mixed: only the type", angular(3, -1, 0x7FFF, 0, 3), angular(3, 77, 5, 0x30000, 2)},
        {"a zero repeat count is never copied", angular(0, 10, 6, 0, 1), angular(0, 10, 6, 0x30000, 1)},
        {"every angle field set", angular(2, 10, 6, 0x8000, 0), angular(2, 10, 6, 0x8000, 0)},
        {"mixed type: nothing", typeOnly(9), target},
        {"noise: the scales read the angle's bytes", noise(4, -1, 3, -1, 8),
         [&] { CP c = target; c.setContourType(4); c.setYScale(3); c.setSeed(8); return c; }()},
        {"type 7 mixed value", typeSeven(0x20000), [&] { CP c = target; c.setContourType(7); return c; }()},
        {"invalid type: the type alone", typeOnly(12), [&] { CP c = target; c.setContourType(12); return c; }()},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        CP applied = target;
        applied.applyPartial(row.edit);
        expectSameRecord(applied, row.expected);
    }

    // A selection of Linear records with angles 10 and 20: the common record
    // keeps the shared repeat, and applying it to a third record keeps that
    // record's angle.
    CP common = angular(0, 10, 0, 0x10000, 1);
    common.intersect(angular(0, 20, 0, 0x10000, 1));
    CP third = angular(0, 45, 9, 0x50000, 2);
    third.applyPartial(common);
    expectSameRecord(third, angular(0, 45, 0, 0x10000, 1));
}

TEST(ContourParameters, NamesAndValidity)
{
    const char *const types[] = {"Linear", "Radial", "Conical", "Square", "Noise", "Perlin Noise", "Bilinear"};
    for (int type = 0; type < 7; ++type)
        EXPECT_EQ(CP::typeName(type), QString::fromLatin1(types[type]));
    for (int type : {7, 8, 9, 10, -1, 65535})
        EXPECT_TRUE(CP::typeName(type).isEmpty()) << type;
    EXPECT_EQ(CP::repeatStyleName(0), QStringLiteral("None"));
    EXPECT_EQ(CP::repeatStyleName(1), QStringLiteral("Sawtooth"));
    EXPECT_EQ(CP::repeatStyleName(2), QStringLiteral("Triangle"));
    for (int style : {3, -1})
        EXPECT_TRUE(CP::repeatStyleName(style).isEmpty()) << style;

    EXPECT_TRUE(typeOnly(8).isValid());
    EXPECT_FALSE(typeOnly(8).isMixed());
    EXPECT_TRUE(typeOnly(9).isValid());
    EXPECT_TRUE(typeOnly(9).isMixed());
    EXPECT_FALSE(typeOnly(10).isValid());
    EXPECT_EQ(CP().radialFit(), 0);
}
