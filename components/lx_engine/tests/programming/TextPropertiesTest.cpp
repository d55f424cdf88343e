// Text properties: defaults, the stored form with its narrowed values, and
// the multi-selection rules (common value with mixed markers, applying the
// values that are not mixed).

#include "components/lx_engine/programming/TextProperties.h"
#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/LegacyStreamBuilder.h"

#include <gtest/gtest.h>

namespace {

TextProperties sample()
{
    TextProperties p;
    p.fontId = 12;
    p.scroll = 4;
    p.seamless = 1;
    p.alignment = 2;
    p.orientation = 1;
    p.flip = 1;
    p.mirror = 0;
    p.offset = quint32(-100);
    p.textChange = 2;
    p.blend = 10;
    return p;
}

TextProperties allMixed()
{
    TextProperties p;
    p.fontId = TextProperties::kFontIdMixed;
    p.scroll = TextProperties::kScrollMixed;
    p.seamless = TextProperties::kSeamlessMixed;
    p.alignment = TextProperties::kAlignmentMixed;
    p.orientation = TextProperties::kOrientationMixed;
    p.flip = TextProperties::kFlipMixed;
    p.mirror = TextProperties::kMirrorMixed;
    p.offset = TextProperties::kOffsetMixed;
    p.textChange = TextProperties::kTextChangeMixed;
    p.blend = TextProperties::kBlendMixed;
    return p;
}

} // namespace

TEST(TextProperties, Defaults)
{
    const TextProperties p;
    EXPECT_EQ(p.fontId, -1);
    EXPECT_EQ(p.blend, 4);
    EXPECT_EQ(p.scroll, 0);
    EXPECT_EQ(p.offset, 0u);
    EXPECT_EQ(p, TextProperties());
    EXPECT_NE(p, sample());
}

TEST(TextProperties, StoredForm)
{
    // The ten values with their stored widths, built by hand.
    LegacyStreamBuilder built(780);
    built.begin(TextProperties::kRecordTag) << qint32(12) << qint8(4) << qint8(1) << qint8(2) << qint8(1) << qint8(1)
                                            << qint8(0) << quint32(-100) << qint8(2) << qint16(10);
    built.end(TextProperties::kRecordTag);
    LegacyStreamBuilder written(780);
    written.with([](OutStream &out) { Archive::writeValue(out, sample()); });
    EXPECT_EQ(written.content(), built.content());

    LegacyStreamBuilder again(780);
    again.with([](OutStream &out) { Archive::writeValue(out, sample()); });
    EXPECT_EQ(again.loadRecord<TextProperties>(), sample());

    // The markers survive both streams, the byte-wide ones included.
    for (const TextProperties &value : {sample(), allMixed(), TextProperties()}) {
        EXPECT_EQ(ArchiveRoundTrip::textRoundTripValue(value), value);
        LegacyStreamBuilder binary(780);
        binary.with([&](OutStream &out) { Archive::writeValue(out, value); });
        EXPECT_EQ(binary.loadRecord<TextProperties>(), value);
    }

    // A stored byte of -1 in a value held wider reads as -1.
    LegacyStreamBuilder negative(780);
    negative.begin(TextProperties::kRecordTag) << qint32(-1) << qint8(-1) << qint8(-1) << qint8(0) << qint8(0)
                                               << qint8(0) << qint8(0) << quint32(0) << qint8(-1) << qint16(4);
    negative.end(TextProperties::kRecordTag);
    const TextProperties loaded = negative.loadRecord<TextProperties>();
    EXPECT_EQ(loaded.scroll, -1);
    EXPECT_EQ(loaded.seamless, 255);
    EXPECT_EQ(loaded.textChange, -1);
}

TEST(TextProperties, CommonValueAndApply)
{
    const TextProperties a = sample();

    // With itself: nothing mixed.
    TextProperties same = a;
    same.mergeFrom(a);
    EXPECT_EQ(same, a);

    // With a record differing in every value: every value mixed.
    TextProperties other;
    other.fontId = 3;
    other.scroll = 1;
    other.seamless = 0;
    other.alignment = 1;
    other.orientation = 0;
    other.flip = 0;
    other.mirror = 1;
    other.offset = 7;
    other.textChange = 1;
    other.blend = 20;
    TextProperties mixed = a;
    mixed.mergeFrom(other);
    EXPECT_EQ(mixed, allMixed());

    // Applying an all-mixed record changes nothing.
    TextProperties target = other;
    target.applyFrom(mixed);
    EXPECT_EQ(target, other);

    // Differing only in scroll and offset: those two mixed; applying copies
    // the rest and keeps the target's scroll and offset.
    TextProperties b = a;
    b.scroll = 0;
    b.offset = 5;
    TextProperties common = a;
    common.mergeFrom(b);
    EXPECT_EQ(common.scroll, TextProperties::kScrollMixed);
    EXPECT_EQ(common.offset, TextProperties::kOffsetMixed);
    EXPECT_EQ(common.fontId, 12);
    target = other;
    target.applyFrom(common);
    TextProperties expected = a;
    expected.scroll = other.scroll;
    expected.offset = other.offset;
    EXPECT_EQ(target, expected);

    // A mixed value stays mixed in later pairwise steps.
    common.mergeFrom(a);
    EXPECT_EQ(common.scroll, TextProperties::kScrollMixed);
}
