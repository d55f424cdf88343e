#include "components/lx_engine/appengine/TimelineReferenceUpdates.h"

#include "components/lx_engine/appengine/GuiFeatureUsage.h"
#include "components/lx_engine/appengine/GuiFeatureUsageUpdates.h"
#include "components/lx_engine/appengine/PixelMatrixUsage.h"
#include "components/lx_engine/appengine/TextSlotUsage.h"
#include "components/lx_engine/appengine/TimelineUsage.h"
#include "components/lx_engine/programming/TimelineEl.h"
#include "components/lx_engine/tests/appengine/UsageUpdatesTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

using namespace UsageUpdatesTestSupport;

namespace {

namespace Feature = UsageTracker::GuiFeatureNumber;

// A target key of `type` numbering `number`, with `index` in its fourth byte.
FixOrGroupKey target(quint8 type, quint16 number, quint8 index = 0)
{
    return FixOrGroupKey::fromValue(FixOrGroupKey(type, number).value() | quint64(index) << 24);
}

TimelineEl mediaElement(quint32 clip, std::set<FixOrGroupKey> targets, qint32 composition = -1)
{
    TimelineEl content;
    content.preset.setType(PresetVariant::Media);
    content.preset.parametersAs<MediaPayload>()->clip = clip;
    content.linkedRows = std::move(targets);
    content.reference = composition;
    return content;
}

TimelineEl textElement(qint32 font, const QString &text)
{
    TimelineEl content;
    content.preset.setType(PresetVariant::Text);
    auto *payload = content.preset.parametersAs<TextPayload>();
    payload->properties.fontId = font;
    payload->text.setText(text);
    return content;
}

TimelineEl daliSceneElement(quint8 scene)
{
    TimelineEl content;
    content.preset.setType(PresetVariant::RecallScene);
    content.preset.parametersAs<DaliLevelPayload>()->level = scene;
    return content;
}

qint32 userCount(qint32 feature)
{
    return stateOf<GuiFeatureUsage>().featureUsers.count(feature);
}

class TimelineReferenceUpdatesTest : public ::testing::Test
{
protected:
    UpdateTestDatabase m_database;
    Archive::Transaction m_transaction;
};

} // namespace

TEST_F(TimelineReferenceUpdatesTest, CreateThenDeleteRestoresEveryRecord)
{
    const TimelineUsage timelines = stateOf<TimelineUsage>();
    const GuiFeatureUsage features = stateOf<GuiFeatureUsage>();
    const TextSlotUsage slots = stateOf<TextSlotUsage>();
    const PixelMatrixUsage matrices = stateOf<PixelMatrixUsage>();

    TimelineEl liveVideo;
    liveVideo.preset.setType(PresetVariant::LiveVideo);
    liveVideo.linkedRows = {target(TimelineEl::kPixelMatrixTarget, 9), target(TimelineEl::kAudioOutputTarget, 1)};
    const std::vector<TimelineEl> contents{
        mediaElement(3, {target(10, 2), target(13, 1, 5), target(19, 4)}, 8),
        textElement(2, QStringLiteral("Now <Menu> and <Price>")),
        daliSceneElement(9),
        liveVideo,
    };
    for (std::size_t i = 0; i < contents.size(); ++i) {
        SCOPED_TRACE(i);
        UsageTracker::replaceTimelineReference(4, 1, nullptr, &contents[i]);
        EXPECT_FALSE(stateOf<GuiFeatureUsage>() == features && stateOf<TimelineUsage>() == timelines
                     && stateOf<TextSlotUsage>() == slots && stateOf<PixelMatrixUsage>() == matrices)
            << "the create changed nothing";
        UsageTracker::replaceTimelineReference(4, 1, &contents[i], nullptr);
        EXPECT_TRUE(stateOf<GuiFeatureUsage>() == features);
        EXPECT_TRUE(stateOf<TextSlotUsage>() == slots);
        EXPECT_TRUE(stateOf<PixelMatrixUsage>() == matrices);
        // The referenced keys stay with empty entries; nothing else is left.
        TimelineUsage after = stateOf<TimelineUsage>();
        for (auto *map : {&after.elementsByLink, &after.mediaClipElements, &after.fontElements,
                          &after.daliSceneElements}) {
            for (const auto &[key, entry] : *map)
                EXPECT_TRUE(entry.empty()) << key;
        }
        EXPECT_TRUE(after.mediaClipOutputCounts.empty());
    }
}

TEST_F(TimelineReferenceUpdatesTest, MediaClipElementsAndOutputCounts)
{
    const TimelineEl first = mediaElement(3, {target(10, 2), target(13, 1, 0), target(19, 4), target(3, 7)});
    UsageTracker::replaceTimelineReference(4, 1, nullptr, &first);
    TimelineUsage timelines = stateOf<TimelineUsage>();
    EXPECT_EQ(timelines.mediaClipElements.at(3), (UsageTracker::ElementsByTimeline{{4, {1}}}));
    const std::map<quint32, TimelineUsage::OutputCounts> expected{{2, {1, 0}}, {1, {1, 0}}, {4, {0, 1}}};
    EXPECT_EQ(timelines.mediaClipOutputCounts.at(3), expected);

    // Same clip, another parameter: the maps and counts stay.
    TimelineEl sameClip = first;
    sameClip.preset.parametersAs<MediaPayload>()->period = 5;
    UsageTracker::replaceTimelineReference(4, 1, &first, &sameClip);
    EXPECT_TRUE(stateOf<TimelineUsage>() == timelines);

    // Same clip, other targets: the output counts follow the targets.
    const TimelineEl moved = mediaElement(3, {target(14, 6)});
    UsageTracker::replaceTimelineReference(4, 1, &sameClip, &moved);
    timelines = stateOf<TimelineUsage>();
    EXPECT_EQ(timelines.mediaClipOutputCounts.at(3),
              (std::map<quint32, TimelineUsage::OutputCounts>{{6, {1, 0}}}));
    EXPECT_EQ(timelines.mediaClipElements.at(3), (UsageTracker::ElementsByTimeline{{4, {1}}}));
}

TEST_F(TimelineReferenceUpdatesTest, TextFontsSlotsAndDaliScenes)
{
    const TimelineEl noFont = textElement(-1, QStringLiteral("<Menu>"));
    const TimelineEl withFont = textElement(2, QStringLiteral("<Menu> <Menu> <Price>"));
    UsageTracker::replaceTimelineReference(4, 1, nullptr, &noFont);
    EXPECT_TRUE(stateOf<TimelineUsage>().fontElements.empty());
    UsageTracker::replaceTimelineReference(4, 1, &noFont, &withFont);
    EXPECT_EQ(stateOf<TimelineUsage>().fontElements,
              (std::map<qint32, UsageTracker::ElementsByTimeline>{{2, {{4, {1}}}}}));
    const TextSlotUsage slots = stateOf<TextSlotUsage>();
    EXPECT_EQ(slots.textSlotCounts.count(QStringLiteral("Menu")), 2);
    EXPECT_EQ(slots.textSlotCounts.count(QStringLiteral("Price")), 1);
    EXPECT_EQ(slots.textSlotCounts.count(QStringLiteral("menu")), 0);

    // The last element of timeline 4 using DALI scene 9 goes: scene 9 keeps
    // an entry without timelines.
    const TimelineEl dali = daliSceneElement(9);
    UsageTracker::replaceTimelineReference(4, 2, nullptr, &dali);
    UsageTracker::replaceTimelineReference(4, 2, &dali, nullptr);
    const TimelineUsage timelines = stateOf<TimelineUsage>();
    ASSERT_TRUE(timelines.daliSceneElements.contains(9));
    EXPECT_TRUE(timelines.daliSceneElements.at(9).empty());
}

TEST_F(TimelineReferenceUpdatesTest, ContentTargetFeaturesByIndex)
{
    struct Row
    {
        quint8 index;
        qint32 feature35, feature25, feature26;
    };
    for (const Row &row : std::vector<Row>{{0, 0, 1, 0}, {1, 0, 1, 1}, {5, 1, 1, 1}, {8, 0, 1, 0}}) {
        SCOPED_TRACE(row.index);
        TimelineEl content;
        content.linkedRows = {target(TimelineEl::kContentTargetTarget, 1, row.index)};
        UsageTracker::updateElementTargetFeatures(content, true);
        EXPECT_EQ(userCount(Feature::kAdditionalTargets), row.feature35);
        EXPECT_EQ(userCount(Feature::kControllerType4), row.feature25);
        EXPECT_EQ(userCount(Feature::kControllerType5), row.feature26);
        UsageTracker::updateElementTargetFeatures(content, false);
        EXPECT_TRUE(stateOf<GuiFeatureUsage>().featureUsers.empty());
    }
    // A pixel-matrix target counts only for a live-video element.
    TimelineEl effect;
    effect.preset.setType(PresetVariant::Gradient2D);
    effect.linkedRows = {target(TimelineEl::kPixelMatrixTarget, 3)};
    UsageTracker::updateElementTargetFeatures(effect, true);
    EXPECT_TRUE(stateOf<PixelMatrixUsage>().pixelMatrixReferences.empty());
}

TEST_F(TimelineReferenceUpdatesTest, TargetsCompositionsAndTimeSources)
{
    const quint64 kind5 = target(5, 0x0102).value();
    UsageTracker::updateTimelineTarget(kind5, 4, 1, true);
    UsageTracker::updateTimelineTarget(kind5, 4, 2, true);
    TimelineUsage timelines = stateOf<TimelineUsage>();
    EXPECT_EQ(timelines.elementsByTarget.at(kind5), (UsageTracker::ElementsByTimeline{{4, {1, 2}}}));
    EXPECT_EQ(timelines.kind5TargetCounts.at(4).count(0x0102), 2);
    UsageTracker::updateTimelineTarget(kind5, 4, 1, false);
    UsageTracker::updateTimelineTarget(kind5, 4, 2, false);
    UsageTracker::updateTimelineTarget(kind5, 4, 2, false); // absent
    timelines = stateOf<TimelineUsage>();
    EXPECT_TRUE(timelines.elementsByTarget.empty());
    EXPECT_TRUE(timelines.kind5TargetCounts.empty());

    UsageTracker::updateTimelineComposition(8, 4, 1, true);
    UsageTracker::updateTimelineComposition(8, 4, 1, false);
    EXPECT_TRUE(stateOf<TimelineUsage>().elementsByLink.at(8).empty());

    UsageTracker::updateTimelineTimeSource(3, 12, true);
    UsageTracker::updateTimelineTimeSource(3, 12, true);
    UsageTracker::updateTimelineTimeSource(3, 5000, true); // beyond the first 1,000 bits
    timelines = stateOf<TimelineUsage>();
    EXPECT_EQ(timelines.timelinesByTimeSource.at(3).count(), 2u);
    EXPECT_TRUE(timelines.timelinesByTimeSource.at(3).test(12));
    UsageTracker::updateTimelineTimeSource(3, 12, false);
    UsageTracker::updateTimelineTimeSource(3, 99999, false); // beyond the bitset
    UsageTracker::updateTimelineTimeSource(7, 12, false);    // absent source
    timelines = stateOf<TimelineUsage>();
    EXPECT_EQ(timelines.timelinesByTimeSource.size(), 1u);
    EXPECT_EQ(timelines.timelinesByTimeSource.at(3).count(), 1u);
}

TEST_F(TimelineReferenceUpdatesTest, NeedsATransaction)
{
    m_transaction.commit();
    const TimelineEl content = daliSceneElement(1);
    EXPECT_EQ(archiveErrorOf([&] { UsageTracker::replaceTimelineReference(1, 1, nullptr, &content); }), 14);
}
