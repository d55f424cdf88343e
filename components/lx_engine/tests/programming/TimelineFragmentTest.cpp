// Timeline fragments: their operations, the step-fade fit of a shortened
// element, staleness of built frames, the stored form and the signed-start
// gate, and a timeline-shaped table of fragments.

#include "components/lx_engine/programming/TimelineFragment.h"
#include "components/lx_engine/tests/LegacyStreamBuilder.h"
#include "components/lx_engine/tests/programming/RecordFormRoundTrip.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/BinaryOutStream.h"
#include "zephon_core/archive/StreamCodes.h"

#include <gtest/gtest.h>

#include <QtCore/QBuffer>

namespace {

constexpr FixOrGroupKey kFixture1{FixOrGroupKey::kFixture, 1};
constexpr FixOrGroupKey kFixture2{FixOrGroupKey::kFixture, 2};
constexpr FixOrGroupKey kFixture3{FixOrGroupKey::kFixture, 3};

TimelineEl contentOf(qint32 type, std::initializer_list<FixOrGroupKey> keys = {})
{
    TimelineEl content;
    content.linkedRows = keys;
    content.setPresetType(type);
    return content;
}

TimelineFragment sampleFragment()
{
    TimelineEl content = contentOf(PresetVariant::Media, {kFixture1});
    content.reference = 4;
    content.preset.parametersAs<MediaPayload>()->clip = 12;
    return TimelineFragment(content, 21, 1000, 5000, 300, 400);
}

void writeFragment(OutStream &out, const TimelineFragment &fragment)
{
    Archive::writeValue(out, fragment);
}
void readFragment(InStream &in, TimelineFragment &fragment)
{
    Archive::readValue(in, fragment);
}

} // namespace

TEST(TimelineFragment, DefaultsAndTimes)
{
    const TimelineFragment empty;
    EXPECT_EQ(empty.startTime(), 0x7FFFFFFF);
    EXPECT_EQ(empty.endTime(), 0x7FFFFFFF);
    EXPECT_EQ(empty.fadeTime(), 0x7FFFFFFF);
    EXPECT_EQ(empty.releaseTime(), 0x7FFFFFFF);
    EXPECT_EQ(empty.frameArray(), -1);
    EXPECT_EQ(empty.buildValue(), 30);
    EXPECT_EQ(empty.getTimelineEl(), TimelineEl());

    TimelineFragment fragment = sampleFragment();
    EXPECT_EQ(fragment.buildValue(), 30);
    fragment.moveTo(2500);
    EXPECT_EQ(fragment.startTime(), 2500);
    EXPECT_EQ(fragment.endTime(), 6500);
    fragment.moveTo(0);
    EXPECT_EQ(fragment.endTime(), 4000);
    fragment.setStart(100);
    fragment.setFadeTime(7);
    fragment.setReleaseTime(8);
    EXPECT_EQ(fragment.startTime(), 100);
    EXPECT_EQ(fragment.endTime(), 4000);
    EXPECT_EQ(fragment.fadeTime(), 7);
    EXPECT_EQ(fragment.releaseTime(), 8);
    fragment.setContentReference(9);
    EXPECT_EQ(fragment.getTimelineEl().reference, 9);

    const auto clone = fragment.clone();
    const auto *copy = dynamic_cast<const TimelineFragment *>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(*copy, fragment);
    EXPECT_EQ(copy->getId(), fragment.getId());
}

TEST(TimelineFragment, SetEndFitsStepFades)
{
    struct Case
    {
        const char *name;
        qint32 type;
        int colours;
        quint8 direction;
        quint16 steps;
        qint32 fade;
        qint32 end;
        qint32 expectedFade;
    };
    const Case cases[] = {
        {"random fits", PresetVariant::Random, 0, 0, 4, 250, 1000, 250},
        {"random shortened", PresetVariant::Random, 0, 0, 4, 250, 999, 249},
        {"random without steps", PresetVariant::Random, 0, 0, 0, 250, 10, 250},
        {"chase shortened", PresetVariant::Chase, 3, 0, 0, 500, 900, 300},
        {"chase bounce counts 2n - 2", PresetVariant::Chase, 3, 2, 0, 500, 1000, 250},
        {"chase bounce of one colour", PresetVariant::Chase, 1, 2, 0, 500, 200, 200},
        {"chase without colours", PresetVariant::Chase, 0, 0, 0, 500, 100, 500},
        {"2D chase shortened", PresetVariant::Chase2D, 4, 1, 0, 100, 200, 50},
        {"end before start", PresetVariant::Chase2D, 2, 0, 0, 100, -50, 0},
        {"other presets untouched", PresetVariant::Media, 0, 0, 0, 0, 10, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TimelineEl content = contentOf(c.type);
        if (auto *random = content.preset.parametersAs<RandomPayload>()) {
            random->steps = c.steps;
            random->fade = c.fade;
        } else if (auto *chase = content.preset.parametersAs<ChasePayload>()) {
            chase->colours.resize(std::size_t(c.colours));
            chase->direction = c.direction;
            chase->fade = c.fade;
        } else if (auto *chase2D = content.preset.parametersAs<Chase2DPayload>()) {
            chase2D->colours.resize(std::size_t(c.colours));
            chase2D->direction = c.direction;
            chase2D->fade = c.fade;
        }
        TimelineFragment fragment(content, -1, 0, 100000, 0, 0);
        fragment.setEnd(c.end);
        EXPECT_EQ(fragment.endTime(), c.end);
        const PresetVariant &preset = fragment.getTimelineEl().preset;
        if (const auto *random = preset.parametersAs<RandomPayload>())
            EXPECT_EQ(random->fade, c.expectedFade);
        else if (const auto *chase = preset.parametersAs<ChasePayload>())
            EXPECT_EQ(chase->fade, c.expectedFade);
        else if (const auto *chase2D = preset.parametersAs<Chase2DPayload>())
            EXPECT_EQ(chase2D->fade, c.expectedFade);
    }
}

TEST(TimelineFragment, SetContentReportsStaleFrames)
{
    TimelineEl media = contentOf(PresetVariant::Media, {kFixture1});
    TimelineEl changedForBuild = media;
    changedForBuild.preset.parametersAs<MediaPayload>()->clip = 5;
    TimelineEl changedForPlay = media;
    changedForPlay.preset.parametersAs<MediaPayload>()->direction = 1;

    struct Case
    {
        const char *name;
        qint32 frameArray;
        TimelineEl newContent;
        qint32 givenFrameArray;
        bool stale;
        qint32 frameArrayAfter;
    };
    const Case cases[] = {
        {"same type, built field changed", 7, changedForBuild, 99, true, 7},
        {"same type, played field changed", 7, changedForPlay, 99, false, 7},
        {"same type, no frames yet", -1, changedForBuild, 99, false, -1},
        {"new type with frames", 7, contentOf(PresetVariant::Starfield), 8, true, 8},
        {"new type without frames", 7, contentOf(PresetVariant::Starfield), -1, false, -1},
        {"no preset", 7, TimelineEl(), 8, false, 7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TimelineFragment fragment(media, c.frameArray, 0, 1000, 0, 0);
        EXPECT_EQ(fragment.setContent(c.newContent, c.givenFrameArray), c.stale);
        EXPECT_EQ(fragment.frameArray(), c.frameArrayAfter);
        EXPECT_EQ(fragment.getTimelineEl(), c.newContent);
    }
}

TEST(TimelineFragment, Targets)
{
    TimelineFragment a(contentOf(PresetVariant::Random, {kFixture1, kFixture3}), -1, 0, 100, 0, 0);
    TimelineFragment b(contentOf(PresetVariant::Random, {kFixture2}), -1, 0, 100, 0, 0);
    EXPECT_FALSE(a.sharesTargets(b));
    EXPECT_FALSE(a.sharesTargets(TimelineFragment()));
    b.addTarget(kFixture3);
    b.addTarget(kFixture3);
    EXPECT_EQ(b.getTimelineEl().linkedRows.size(), 2u);
    EXPECT_TRUE(a.sharesTargets(b));
    EXPECT_TRUE(b.sharesTargets(a));
    EXPECT_TRUE(a.hasTarget(kFixture1));
    a.removeTarget(kFixture3);
    EXPECT_FALSE(a.hasTarget(kFixture3));
    EXPECT_FALSE(a.sharesTargets(b));
}

TEST(TimelineFragment, StoredFormGoldenBytesAndRoundTrips)
{
    TimelineFragment fragment(contentOf(PresetVariant::Scene), 3, 10, 20, -1, 0x7FFFFFFF);
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        BinaryOutStream out(780);
        out.setDevice(&buffer);
        fragment.save(out);
        out.setDevice(nullptr);
    }
    EXPECT_EQ(bytes.toHex(), QByteArray("0000000a" "00000014" "ffffffff" "7fffffff" // times
                                        "00c1"                                      // TimelineEl
                                        "0009" "00000000"                           // no targets
                                        "00000000" "00000000" "00000000" "00000001" "00000001" "ffffffff"
                                        "00000064" "ffff"                           // Scene, no auxiliary
                                        "00000003" "0000001e"));                    // frame array, build value

    for (const TimelineFragment &f : {fragment, sampleFragment(), TimelineFragment()}) {
        EXPECT_EQ(RecordFormRoundTrip::binary<TimelineFragment>(f, writeFragment, readFragment), f);
        EXPECT_EQ(RecordFormRoundTrip::text<TimelineFragment>(f, writeFragment, readFragment), f);
    }
}

TEST(TimelineFragment, NegativeStartsOfOldStreamsReadAsZero)
{
    const struct
    {
        quint16 version;
        qint32 start;
    } cases[] = {{200, 0}, {201, -10}, {780, -10}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.version);
        LegacyStreamBuilder old(c.version);
        old.begin(TimelineFragment::kRecordTag) << quint32(0xFFFFFFF6) << quint32(0xFFFFFFF0) << quint32(5)
                                                << quint32(6);
        old.begin(TimelineEl::kRecordTag).begin(StreamCode::Set) << quint32(0);
        old.end(StreamCode::Set) << qint32(0) << qint32(0) << qint32(90) << qint32(1) << qint32(1) << qint32(-1)
                                 << qint32(PresetVariant::Scene);
        if (c.version >= 352) {
            old << qint16(-1);
        } else {
            old.begin(StreamCode::Vector) << quint32(0); // the preset's legacy colour list
            old.end(StreamCode::Vector);
        }
        old.end(TimelineEl::kRecordTag) << qint32(-1) << qint32(30);
        old.end(TimelineFragment::kRecordTag);

        const TimelineFragment fragment = old.loadRecord<TimelineFragment>();
        EXPECT_EQ(fragment.startTime(), c.start);
        EXPECT_EQ(fragment.endTime(), -16) << "only the start is mended";
        EXPECT_EQ(fragment.fadeTime(), 5);
        EXPECT_EQ(fragment.getTimelineEl().preset.type(), PresetVariant::Scene);
    }
}

TEST(TimelineFragment, TimelineShapedTable)
{
    sortvector<TimelineFragment> elements(16384, 256, 256);
    ASSERT_EQ(elements.insert(std::make_unique<TimelineFragment>(sampleFragment()), 9), 9);
    ASSERT_EQ(elements.insert(std::make_unique<TimelineFragment>(
                  contentOf(PresetVariant::Random, {kFixture2}), -1, 0, 100, 0, 0)),
              0);
    const sortvector<TimelineFragment> copy(elements);
    ASSERT_TRUE(copy.exists(9));
    EXPECT_EQ(copy.at(9), sampleFragment());
    EXPECT_EQ(copy.at(9).getId(), 9);
    EXPECT_EQ(copy.at(0).getTimelineEl().preset.type(), PresetVariant::Random);
    std::vector<int> ids;
    for (const TimelineFragment &fragment : copy)
        ids.push_back(fragment.getId());
    EXPECT_EQ(ids, (std::vector<int>{0, 9}));
}
