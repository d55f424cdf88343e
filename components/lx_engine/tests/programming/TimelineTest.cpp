// Timelines: defaults, element editing and its limits, text slots, scene
// rows, the sequence, the stored form at every version gate and the load
// repair.

#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/LegacyStreamBuilder.h"

#include "components/lx_engine/programming/Cue.h"
#include "components/lx_engine/programming/Cuelist.h"
#include "components/lx_engine/programming/MediaClip.h"
#include "components/lx_engine/programming/PresetPayloads.h"
#include "components/lx_engine/programming/Timeline.h"
#include "components/lx_engine/programming/TimelineElementTiming.h"
#include "components/lx_engine/programming/TimelineOptions.h"

#include "zephon_core/archive/ArchiveFormat.h"
#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/BinaryInStream.h"
#include "zephon_core/archive/BinaryOutStream.h"
#include "zephon_core/archive/ArrayInfo.h"
#include "zephon_core/archive/Database.h"
#include "zephon_core/archive/DatabaseRegistry.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/ObjectPtr.h"
#include "zephon_core/archive/StreamCodes.h"
#include "zephon_core/archive/Transaction.h"

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

#include <array>
#include <functional>
#include <stdexcept>
#include <string>

namespace {

using ChangeSet = Timeline::ChangeSet;

TimelineEl contentOf(qint32 presetType, std::initializer_list<FixOrGroupKey> targets = {})
{
    TimelineEl content;
    if (presetType != -1)
        content.setPresetType(presetType);
    for (const FixOrGroupKey &key : targets)
        content.linkedRows.insert(key);
    return content;
}

Timeline timelineOfLength(qint32 length)
{
    Timeline timeline;
    timeline.setLength(length);
    return timeline;
}

std::string runtimeErrorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const std::runtime_error &error) {
        return error.what();
    }
    return {};
}

quint16 textSlotOf(const Timeline &timeline, qint32 id)
{
    const auto *text = timeline.element(id).preset.parametersAs<TextPayload>();
    return text ? text->slot : 0xFFFF;
}

} // namespace

// ---- Model --------------------------------------------------------------------

TEST(Timeline, NewTimelineHasItsDefaults)
{
    const Timeline timeline;
    EXPECT_TRUE(timeline.elements().empty());
    EXPECT_EQ(timeline.elements().slotCount(), 256u);
    EXPECT_TRUE(timeline.sceneRows().empty());
    EXPECT_EQ(timeline.freeTextSlots().size(), 100u);
    EXPECT_TRUE(timeline.freeTextSlots().all());
    EXPECT_EQ(timeline.abLoop().start(), 0x7FFFFFFFu);
    EXPECT_EQ(timeline.abLoop().end(), 0x7FFFFFFFu);
    EXPECT_EQ(timeline.options().tempo(), 120);
    EXPECT_EQ(timeline.options().beatsPerBar(), 4);
    EXPECT_EQ(timeline.options().beatUnit(), 4);
    EXPECT_EQ(timeline.options().timeSource(), 0);
    EXPECT_EQ(timeline.options().priority(), 0);
    EXPECT_EQ(timeline.options().audioChannel(), 2);
    EXPECT_EQ(timeline.properties().timecodeFormat, 4);
    EXPECT_EQ(timeline.properties().backgroundColour, 0xFFFFFFFFu);
    EXPECT_EQ(timeline.playbackGroup(), -1);
    EXPECT_EQ(timeline.look().fadeTime(), 0);
    EXPECT_EQ(timeline.contentEnd(), 0);
    EXPECT_EQ(timeline.contentEndOrDefault(), 1000);
}

TEST(Timeline, SetLengthSnapsAndBounds)
{
    const std::array<std::pair<qint32, qint32>, 6> cases{{
        {5, 100}, {99, 100}, {100, 100}, {12345, 12340}, {86400005, 86400000}, {0x7FFFFFFF, 86400000},
    }};
    for (const auto &[value, expected] : cases) {
        SCOPED_TRACE(value);
        Timeline timeline;
        timeline.setLength(value);
        EXPECT_EQ(timeline.getLength(), expected);
    }
}

TEST(Timeline, TimecodeFrameRateFollowsSourceAndFormat)
{
    struct Case
    {
        quint8 source;
        quint16 format;
        qint32 rate;
    };
    const std::array<Case, 8> cases{{
        {0, 0, 0}, {1, 1, 0}, {100, 0, 24}, {111, 1, 25}, {100, 2, 30}, {105, 3, 30}, {100, 4, 30}, {112, 0, 0},
    }};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.source) << "/" << c.format);
        Timeline timeline;
        timeline.options().setTimeSource(c.source);
        timeline.properties().timecodeFormat = c.format;
        EXPECT_EQ(timeline.timecodeFrameRate(), c.rate);
    }
}

TEST(Timeline, OptionSettersTouchOnlyTheirBit)
{
    Timeline timeline;
    timeline.options().setOptionFlags(0x100);
    timeline.setHoldingAtEnd(true);
    timeline.setLooping(true);
    timeline.setAutoReleaseAtEnd(true);
    EXPECT_EQ(timeline.options().optionFlags(), 0x10E);
    timeline.setLooping(false);
    EXPECT_EQ(timeline.options().optionFlags(), 0x10A);
}

// The timing operations reach the timeline's own elements, sequence and
// length.
TEST(Timeline, ElementTimingWorksOnTheTimeline)
{
    Timeline timeline = timelineOfLength(10000);
    ChangeSet changes;
    const qint32 a = timeline.addElement(contentOf(-1, {FixOrGroupKey(1, 7)}), 1000, 2000, 0, 0, -1, -1, changes);
    qint32 end = 12000;
    EXPECT_EQ(timeline.elementTiming().setElementEnd(a, end, changes), TimelineElementTiming::kChanged);
    EXPECT_EQ(timeline.elementStartEnd(a), std::make_pair(1000, 12000));
    EXPECT_EQ(timeline.properties().length, 12000);
    EXPECT_EQ(timeline.sequence().count(2000), 0u);
    EXPECT_EQ(timeline.sequence().at(12000).ends, std::vector<qint32>{a});
}

TEST(Timeline, AddAndRemoveElementKeepTheSequence)
{
    Timeline timeline = timelineOfLength(10000);
    ChangeSet changes;
    const FixOrGroupKey row(1, 7);
    const qint32 a = timeline.addElement(contentOf(-1, {row}), 0, 1000, 0, 0, -1, -1, changes);
    const qint32 b = timeline.addElement(contentOf(-1, {row}), 1000, 2000, 0, 0, -1, -1, changes);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_TRUE(changes.count(Timeline::timeKey(0)));
    EXPECT_TRUE(changes.count(Timeline::timeKey(2000)));
    ASSERT_EQ(timeline.sequence().size(), 3u);
    EXPECT_EQ(timeline.sequence().at(1000).starts, std::vector<qint32>{b});
    EXPECT_EQ(timeline.sequence().at(1000).ends, std::vector<qint32>{a});
    EXPECT_EQ(timeline.contentEnd(), 2000);

    std::map<qint32, std::pair<qint32, qint32>> times;
    timeline.rowKeyTimes(row, times);
    EXPECT_EQ(times.at(0), std::make_pair(a, -1));
    EXPECT_EQ(times.at(1000), std::make_pair(b, a));
    EXPECT_EQ(times.at(2000), std::make_pair(-1, b));

    std::vector<qint32> order;
    timeline.forEachElement([&](qint32 id) { order.push_back(id); });
    EXPECT_EQ(order, (std::vector<qint32>{a, b}));

    // The point at 2000 goes with its only element, but a flag keeps it.
    timeline.markFlag(2000, 3, changes);
    timeline.removeElement(b, changes);
    ASSERT_TRUE(timeline.sequence().count(2000));
    EXPECT_EQ(timeline.sequence().at(2000).flag, 3);
    timeline.removeElement(a, changes);
    EXPECT_EQ(timeline.sequence().size(), 1u);
    timeline.clearFlag(2000, changes);
    EXPECT_TRUE(timeline.sequence().empty());
}

TEST(Timeline, UnknownElementIdThrows)
{
    Timeline timeline = timelineOfLength(1000);
    ChangeSet changes;
    const std::vector<std::function<void()>> actions{
        [&] { timeline.removeElement(4, changes); },
        [&] { timeline.element(4); },
        [&] { timeline.elementStartEnd(-1); },
        [&] { timeline.setElementLabel(4, QStringLiteral("x")); },
        [&] { timeline.linkElementRow(70000, FixOrGroupKey(1, 1), changes); },
    };
    for (std::size_t i = 0; i < actions.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(runtimeErrorOf(actions[i]), "element doesn't exist");
    }
    EXPECT_FALSE(timeline.hasElement(4));
    EXPECT_EQ(timeline.findElement(4), nullptr);
    EXPECT_TRUE(timeline.elementLabel(4).isEmpty());
    EXPECT_TRUE(changes.empty());
}

TEST(Timeline, ElementLimitLeavesTimelineUnchanged)
{
    Timeline timeline = timelineOfLength(1000);
    ChangeSet changes;
    for (int i = 0; i < 16384; ++i)
        timeline.addElement(contentOf(-1), 0, 10, 0, 0, -1, -1, changes);
    EXPECT_EQ(timeline.elements().size(), 16384);
    EXPECT_EQ(runtimeErrorOf([&] { timeline.addElement(contentOf(-1), 0, 10, 0, 0, -1, -1, changes); }),
              "Unable to create any more elements on timeline");
    EXPECT_EQ(timeline.elements().size(), 16384);
    EXPECT_EQ(timeline.sequence().at(0).starts.size(), 16384u);
}

TEST(Timeline, TextSlotsAreTakenLowestFirstAndFreedWithTheElement)
{
    Timeline timeline = timelineOfLength(1000);
    ChangeSet changes;
    for (int i = 0; i < 100; ++i) {
        const qint32 id = timeline.addElement(contentOf(208), 0, 10, 0, 0, -1, -1, changes);
        EXPECT_EQ(textSlotOf(timeline, id), quint16(i));
        EXPECT_EQ(timeline.elementOfTextSlot(quint16(i)), id);
    }
    EXPECT_EQ(runtimeErrorOf([&] { timeline.addElement(contentOf(208), 0, 10, 0, 0, -1, -1, changes); }),
              "Unable to create any more dynamic text elements on timeline");
    EXPECT_EQ(timeline.elements().size(), 100);

    changes.clear();
    timeline.removeElement(40, changes);
    timeline.removeElement(7, changes);
    EXPECT_TRUE(changes.count(Timeline::slotKey(40)));
    EXPECT_EQ(timeline.elementOfTextSlot(7), -1);
    const qint32 next = timeline.addElement(contentOf(208), 0, 10, 0, 0, -1, -1, changes);
    EXPECT_EQ(textSlotOf(timeline, next), 7);

    // Changing a text element to another type frees its slot; back again
    // takes the lowest free one.
    timeline.setElementContent(0, contentOf(-1), -1, changes);
    EXPECT_EQ(timeline.elementOfTextSlot(0), -1);
    timeline.setElementContent(0, contentOf(208), -1, changes);
    EXPECT_EQ(textSlotOf(timeline, 0), 0);
}

TEST(Timeline, SceneRowsStopAt1023)
{
    Timeline timeline;
    for (int i = 0; i < 1023; ++i)
        ASSERT_EQ(timeline.addSceneRow(), i);
    EXPECT_EQ(timeline.addSceneRow(), 1023);
    EXPECT_EQ(timeline.addSceneRow(), -1);
    EXPECT_EQ(timeline.addSceneRow(), -1);
    EXPECT_EQ(timeline.sceneRows().size(), 1024u);
    EXPECT_EQ(timeline.lastSceneRow(), 1023);

    Timeline small;
    small.addSceneRow();
    small.addSceneRow();
    small.insertSceneRow(9);
    EXPECT_EQ(small.sceneRows(), (std::vector<qint32>{0, 9, 1}));
    small.removeSceneRow(9);
    small.removeSceneRow(42);
    EXPECT_EQ(small.sceneRows(), (std::vector<qint32>{0, 1}));
}

TEST(Timeline, DaliElementsReportTheirFadeCode)
{
    Timeline timeline = timelineOfLength(1000);
    ChangeSet changes;
    TimelineEl level = contentOf(300);
    level.preset.parametersAs<DaliLevelPayload>()->fadeTime = 2;
    const qint32 dali = timeline.addElement(level, 0, 10, 5000, 300, -1, -1, changes);
    TimelineEl colour = contentOf(302);
    colour.preset.parametersAs<DaliColourPayload>()->fadeTime = 1;
    const qint32 daliColour = timeline.addElement(colour, 0, 10, 5000, 300, -1, -1, changes);
    const qint32 plain = timeline.addElement(contentOf(-1), 0, 10, 5000, 300, -1, -1, changes);
    EXPECT_EQ(timeline.elementFadeTimes(dali), std::make_pair(1000, 0));
    EXPECT_EQ(timeline.elementFadeTimes(daliColour), std::make_pair(700, 0));
    EXPECT_EQ(timeline.elementFadeTimes(plain), std::make_pair(5000, 300));
}

TEST(Timeline, EndTrackingAddsTheKeysOfTheContentEnd)
{
    Timeline timeline = timelineOfLength(10000);
    timeline.options().setOptionFlags(Timeline::kEndTracking);
    ChangeSet changes;
    timeline.addElement(contentOf(-1), 1000, 3000, 0, 0, -1, -1, changes);
    EXPECT_TRUE(changes.count(Timeline::timeKey(0))); // the end moved from 0 to 3000
    changes.clear();
    timeline.addElement(contentOf(-1), 0, 5000, 0, 0, -1, -1, changes);
    EXPECT_TRUE(changes.count(Timeline::timeKey(3000)));
    EXPECT_TRUE(changes.count(Timeline::timeKey(5000)));
}

TEST(Timeline, RemapControllerReferencesUsesTheFirstTarget)
{
    Timeline timeline = timelineOfLength(1000);
    ChangeSet changes;
    const qint32 controller = timeline.addElement(contentOf(-1, {FixOrGroupKey(10, 3)}), 0, 10, 0, 0, -1, -1, changes);
    const qint32 other = timeline.addElement(contentOf(-1, {FixOrGroupKey(1, 3)}), 0, 10, 0, 0, -1, -1, changes);
    timeline.remapControllerReferences({{3, 77}});
    EXPECT_EQ(timeline.element(controller).reference, 77);
    EXPECT_EQ(timeline.element(other).reference, -1);
}

TEST(Timeline, CloneIsDeep)
{
    Timeline timeline = timelineOfLength(1000);
    ChangeSet changes;
    timeline.addElement(contentOf(-1, {FixOrGroupKey(1, 1)}), 0, 500, 0, 0, 3, -1, changes);
    std::unique_ptr<Archive::ObjectBase> copy = timeline.clone();
    auto &cloned = dynamic_cast<Timeline &>(*copy);
    timeline.removeElement(3, changes);
    ASSERT_TRUE(cloned.hasElement(3));
    EXPECT_EQ(cloned.elementStartEnd(3), std::make_pair(0, 500));
    EXPECT_EQ(cloned.sequence().size(), 2u);
}

// ---- Stored form ----------------------------------------------------------------

namespace {

// A timeline with elements 0, 2 and 5 (only 5 named), flags and rows.
Timeline sampleTimeline()
{
    Timeline timeline = timelineOfLength(60000);
    timeline.setName(QStringLiteral("Show"));
    timeline.setNumber(12);
    timeline.setPlaybackGroup(3);
    timeline.setEditsLocked(true);
    timeline.properties().backgroundColour = 0x80102030;
    timeline.properties().timecodeFormat = 1;
    timeline.options().setOptionFlags(0x246);
    timeline.options().setPriority(-5);
    timeline.options().setTempo(96);
    timeline.options().setBeatsPerBar(3);
    timeline.options().setTimeSource(105);
    timeline.options().setTimeOffset(12);
    timeline.look().setCompactFadeTime(150);
    ChangeSet changes;
    timeline.addElement(contentOf(-1, {FixOrGroupKey(1, 1)}), 0, 1000, 10, 20, 0, -1, changes);
    timeline.addElement(contentOf(208, {FixOrGroupKey(1, 2)}), 1000, 2000, 0, 0, 2, -1, changes);
    timeline.addElement(contentOf(-1, {FixOrGroupKey(1, 3)}), 500, 4000, 0, 0, 5, 9, changes);
    timeline.setElementLabel(5, QStringLiteral("Last"));
    timeline.addSceneRow();
    timeline.addSceneRow();
    return timeline;
}

} // namespace

TEST(TimelineStorage, RoundTripsRenumberingElementsWithTheirNames)
{
    const Timeline original = sampleTimeline();
    const QByteArray bytes = ArchiveRoundTrip::store(original);
    std::unique_ptr<Archive::ObjectBase> object = ArchiveRoundTrip::restore(bytes);
    auto &loaded = dynamic_cast<Timeline &>(*object);

    EXPECT_TRUE(loaded.hasElement(0) && loaded.hasElement(1) && loaded.hasElement(2));
    EXPECT_FALSE(loaded.hasElement(5));
    EXPECT_EQ(loaded.elementStartEnd(2), std::make_pair(500, 4000));
    EXPECT_EQ(loaded.elementLabel(2), QStringLiteral("Last"));
    EXPECT_EQ(loaded.elementLabels().size(), 1u);
    EXPECT_EQ(loaded.elementOfTextSlot(0), 1);
    EXPECT_FALSE(loaded.freeTextSlots().test(0));
    EXPECT_TRUE(loaded.sequence().empty()); // rebuilt by the load repair
    EXPECT_EQ(loaded.options(), original.options());
    EXPECT_EQ(loaded.properties(), original.properties());
    EXPECT_EQ(loaded.look(), original.look());
    EXPECT_EQ(loaded.identity(), original.identity());
    EXPECT_EQ(loaded.sceneRows(), original.sceneRows());
    EXPECT_TRUE(loaded.editsLocked());
    EXPECT_EQ(ArchiveRoundTrip::store(loaded), bytes);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("timeline.txt"));
    ArchiveRoundTrip::storeText(original, path);
    std::unique_ptr<Archive::ObjectBase> fromText = ArchiveRoundTrip::restoreText(path);
    EXPECT_EQ(ArchiveRoundTrip::store(*fromText), bytes);
}

TEST(TimelineStorage, MarkersRoundTripAndTheRepairMarksThemAgain)
{
    Timeline original = timelineOfLength(86400000);
    original.addSceneRow();
    ChangeSet changes;
    original.addElement(contentOf(-1, {FixOrGroupKey(1, 1)}), 0, 4000, 0, 0, -1, -1, changes);
    original.addFlag(5000, -1, changes);
    original.addFlag(1000, -1, changes);
    original.setFlagName(1, QStringLiteral("Intro"));
    const quint16 section = original.addWaypointSection(0, 86400000, 0xFFFF, changes);
    original.addWaypoint(0, 15, 21600000, section, 0xFFFF, changes);
    original.setAbLoopRegion(AbLoopRegion(1000, 3005), changes);

    const QByteArray bytes = ArchiveRoundTrip::store(original);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("markers.txt"));
    ArchiveRoundTrip::storeText(original, path);
    std::vector<std::unique_ptr<Archive::ObjectBase>> restored;
    restored.push_back(ArchiveRoundTrip::restore(bytes));
    restored.push_back(ArchiveRoundTrip::restoreText(path));
    for (const std::unique_ptr<Archive::ObjectBase> &object : restored) {
        auto &loaded = dynamic_cast<Timeline &>(*object);
        EXPECT_EQ(ArchiveRoundTrip::store(loaded), bytes);
        EXPECT_EQ(loaded.flagName(1), QStringLiteral("Intro"));
        EXPECT_EQ(loaded.flagUserNumber(0), original.flagUserNumber(0));
        EXPECT_TRUE(loaded.isFlagUserNumberUsed(original.flagUserNumber(1)));
        EXPECT_EQ(loaded.waypointSections(), original.waypointSections());
        EXPECT_EQ(loaded.abLoop(), original.abLoop());

        ChangeSet rebuilt;
        Timeline::ElementReport report;
        loaded.rebuildSequence(Archive::kNoDatabase, rebuilt, report);
        EXPECT_TRUE(report.empty());
        EXPECT_EQ(loaded.sequence(), original.sequence());
        EXPECT_EQ(loaded.sequence().at(3000).loopStart, 1000);
    }
}

TEST(TimelineStorage, OptionsKeepEveryBitAndTheTimeSourceByte)
{
    TimelineOptions options;
    options.setOptionFlags(qint32(0x80000001));
    options.setPriority(-10);
    options.setOptionWord(0xDEADBEEF);
    options.setAudioBand(3);
    options.setAudioChannel(0);
    options.setAudioPeak(true);
    options.setTempo(200);
    options.setBeatsPerBar(7);
    options.setBeatUnit(8);
    options.setTimeSource(203);
    options.setTimeOffset(99);
    Timeline timeline;
    timeline.options() = options;
    std::unique_ptr<Archive::ObjectBase> object = ArchiveRoundTrip::restore(ArchiveRoundTrip::store(timeline));
    EXPECT_EQ(dynamic_cast<Timeline &>(*object).options(), options);
}

namespace {

// The parts of an older stored form a case varies.
struct OldTimeline
{
    quint16 version = 780;
    std::function<void(OutStream &)> elements;          // count and elements
    std::vector<std::pair<quint32, qint32>> flags;      // time, id
    std::vector<std::pair<qint32, QString>> flagNames;  // id, name
    std::vector<qint32> sceneRows;
};

void begin(OutStream &out, int tag)
{
    out.beginElement(tag, true);
}

// Writes a timeline in the stored form of `old.version`.
void writeOld(OutStream &out, const OldTimeline &old)
{
    const quint16 v = old.version;
    begin(out, Timeline::kTypeCode);
    if (v >= 300) {
        begin(out, UserObjectId::kRecordTag);
        out << quint32(4) << QStringLiteral("Old");
        out.endElement(UserObjectId::kRecordTag);
    } else {
        out << QStringLiteral("Old\nname") << qint16(4);
    }
    if (v >= 11)
        out << qint32(6);
    begin(out, TimelineProperties::kRecordTag);
    out << quint32(0xFF000000) << qint32(30000) << quint16(9);
    if (v >= 586)
        out << true;
    out.endElement(TimelineProperties::kRecordTag);
    begin(out, TimelineOptions::kRecordTag);
    out << qint32(0x04) << quint16(0xFFFB) << quint32(200) << qint16(1) << qint16(1) << false;
    if (v >= 529) {
        out << qint16(90) << qint8(6) << qint8(8);
        if (v < 536)
            out << true;
    }
    out << qint32(0x164) << quint32(5);
    out.endElement(TimelineOptions::kRecordTag);
    out << false;
    if (v >= 688) {
        begin(out, Look::kTypeCode);
        Look().save(out);
        out.endElement(Look::kTypeCode);
    }
    if (old.elements)
        old.elements(out);
    else
        out << qint32(0);
    if (v >= 607) {
        begin(out, StreamCode::Map);
        out << qint32(0);
        out.endElement(StreamCode::Map);
    }
    out << qint32(old.flags.size());
    for (const auto &[time, id] : old.flags)
        out << time << id;
    out << qint32(old.flagNames.size());
    for (const auto &[id, name] : old.flagNames) {
        out << id;
        if (v >= 758) {
            begin(out, UserObjectId::kRecordTag);
            out << quint32(id + 10) << name;
            out.endElement(UserObjectId::kRecordTag);
        } else {
            out << name;
        }
    }
    if (v >= 120) {
        out << qint32(0);
        begin(out, StreamCode::Map);
        out << qint32(0);
        out.endElement(StreamCode::Map);
    }
    if (v >= 538) {
        begin(out, AbLoopRegion::kRecordTag);
        out << quint32(1000) << quint32(2000);
        out.endElement(AbLoopRegion::kRecordTag);
    }
    if (v < 39) {
        begin(out, StreamCode::Map);
        out << qint32(1) << qint16(3) << qint32(4);
        out.endElement(StreamCode::Map);
    }
    if (v >= 27) {
        begin(out, StreamCode::Vector);
        out << qint32(old.sceneRows.size());
        for (const qint32 row : old.sceneRows)
            out << row;
        out.endElement(StreamCode::Vector);
    }
    out.endElement(Timeline::kTypeCode);
}

// One element with no preset in the form of versions 439 and later.
std::function<void(OutStream &)> oneElement(quint32 fade)
{
    return [fade](OutStream &out) {
        out << qint32(1);
        begin(out, TimelineFragment::kRecordTag);
        out << quint32(0) << quint32(1000) << fade << quint32(0);
        begin(out, TimelineEl::kRecordTag);
        TimelineEl().save(out);
        out.endElement(TimelineEl::kRecordTag);
        out << qint32(-1) << qint32(30);
        out.endElement(TimelineFragment::kRecordTag);
    };
}

// Scene elements on the given rows in the form of version 26.
std::function<void(OutStream &)> sceneElements(std::vector<quint16> rows)
{
    return [rows](OutStream &out) {
        out << qint32(rows.size());
        for (const quint16 row : rows) {
            begin(out, TimelineFragment::kRecordTag);
            out << quint32(0) << quint32(1000) << quint32(0) << quint32(0);
            begin(out, TimelineEl::kRecordTag);
            out << qint32(100);
            Archive::writeValue(out, std::set<FixOrGroupKey>{FixOrGroupKey(5, row)});
            out << qint32(0) << qint32(0) << qint32(0) << qint32(1) << qint32(1);
            Archive::writeValue(out, std::vector<RGBData>());
            out.endElement(TimelineEl::kRecordTag);
            out << qint32(-1) << qint32(30);
            out.endElement(TimelineFragment::kRecordTag);
        }
    };
}

// Writes `old` to a file of its version and loads it; the text of the
// runtime error the load threw, empty when it succeeded.
std::string loadFailure(const OldTimeline &old)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.db"));
    {
        BinaryOutStream out(old.version);
        out.open(path);
        writeOld(out, old);
        out.close();
    }
    BinaryInStream in;
    in.open(path, Archive::kCurrentFormatVersion);
    const std::string error = runtimeErrorOf([&] {
        in.beginElement(Timeline::kTypeCode);
        Timeline timeline;
        timeline.load(in);
    });
    in.close();
    return error;
}

} // namespace

TEST(TimelineStorage, ReadsEveryOlderForm)
{
    struct Case
    {
        const char *what;
        OldTimeline old;
        std::function<void(const Timeline &)> check;
    };
    const std::vector<Case> cases{
        {"v10: no playback group, name before number", {10, {}, {}, {}, {}},
         [](const Timeline &t) {
             EXPECT_EQ(t.playbackGroup(), -1);
             EXPECT_EQ(t.name(), QStringLiteral("Old name"));
             EXPECT_EQ(t.number(), 4u);
         }},
        {"v299: name before number", {299, {}, {}, {}, {}},
         [](const Timeline &t) {
             EXPECT_EQ(t.playbackGroup(), 6);
             EXPECT_EQ(t.name(), QStringLiteral("Old name"));
         }},
        {"v300: identity element", {300, {}, {}, {}, {0, 1}},
         [](const Timeline &t) {
             EXPECT_EQ(t.name(), QStringLiteral("Old"));
             EXPECT_EQ(t.sceneRows(), (std::vector<qint32>{0, 1}));
             EXPECT_EQ(t.properties().timecodeFormat, 4); // 9 is no format
             EXPECT_FALSE(t.properties().flagPolesVisible);
         }},
        {"v528: no time signature", {528, {}, {}, {}, {}},
         [](const Timeline &t) {
             EXPECT_EQ(t.options().tempo(), 120);
             EXPECT_EQ(t.options().beatUnit(), 4);
             EXPECT_EQ(t.options().priority(), -5);
             EXPECT_EQ(t.options().timeSource(), 0x64);
             EXPECT_EQ(t.abLoop().start(), 0x7FFFFFFFu);
         }},
        {"v529: time signature and the extra bool", {529, {}, {}, {}, {}},
         [](const Timeline &t) { EXPECT_EQ(t.options().tempo(), 90); }},
        {"v535: extra bool", {535, {}, {}, {}, {}},
         [](const Timeline &t) { EXPECT_EQ(t.options().beatsPerBar(), 6); }},
        {"v536: no extra bool", {536, {}, {}, {}, {}},
         [](const Timeline &t) { EXPECT_EQ(t.options().beatUnit(), 8); }},
        {"v538: loop region", {538, {}, {}, {}, {}},
         [](const Timeline &t) { EXPECT_EQ(t.abLoop().end(), 2000u); }},
        {"v586: flag poles", {586, {}, {}, {}, {}},
         [](const Timeline &t) { EXPECT_TRUE(t.properties().flagPolesVisible); }},
        {"v687: one element gives the look its fade", {687, oneElement(2000), {}, {}, {}},
         [](const Timeline &t) { EXPECT_EQ(t.look().fadeTimeValue(), 200); }},
        {"v688: the look is stored", {688, oneElement(2000), {}, {}, {}},
         [](const Timeline &t) { EXPECT_EQ(t.look(), Look()); }},
        {"v757: flags numbered in time order",
         {757, {}, {{5000, 0}, {1000, 1}, {3000, 2}}, {{0, QStringLiteral("A\nB")}, {2, QStringLiteral("C")}}, {}},
         [](const Timeline &t) {
             EXPECT_EQ(t.flagIds().at(0).number(), 3u);
             EXPECT_EQ(t.flagIds().at(1).number(), 1u);
             EXPECT_EQ(t.flagIds().at(2).number(), 2u);
             EXPECT_EQ(t.flagIds().at(0).name(), QStringLiteral("A B"));
             EXPECT_TRUE(t.flagIds().at(1).name().isEmpty());
             EXPECT_FALSE(t.flagNumbers().isFree(3));
         }},
        {"v758: stored flag numbers", {758, {}, {{5000, 0}, {1000, 1}}, {{0, QStringLiteral("A")}, {1, QString()}}, {}},
         [](const Timeline &t) {
             EXPECT_EQ(t.flagIds().at(0).number(), 10u);
             EXPECT_EQ(t.flagIds().at(1).number(), 11u);
             EXPECT_FALSE(t.flagNumbers().isFree(11));
         }},
        {"v26: scene rows from the elements", {26, sceneElements({4, 2}), {}, {}, {}},
         [](const Timeline &t) { EXPECT_EQ(t.sceneRows(), (std::vector<qint32>{2, 4, 5})); }},
        {"v26: no scene elements", {26, {}, {}, {}, {}},
         [](const Timeline &t) { EXPECT_EQ(t.sceneRows(), std::vector<qint32>{0}); }},
        {"v27: empty stored rows get row 0", {27, {}, {}, {}, {}},
         [](const Timeline &t) { EXPECT_EQ(t.sceneRows(), std::vector<qint32>{0}); }},
        {"v39: no dropped map", {39, {}, {}, {}, {3}},
         [](const Timeline &t) { EXPECT_EQ(t.sceneRows(), std::vector<qint32>{3}); }},
        {"v11: playback group", {11, {}, {}, {}, {}}, [](const Timeline &t) { EXPECT_EQ(t.playbackGroup(), 6); }},
        {"v38: dropped map before the rows", {38, {}, {}, {}, {2}},
         [](const Timeline &t) { EXPECT_EQ(t.sceneRows(), std::vector<qint32>{2}); }},
        {"v119: no waypoints", {119, {}, {}, {}, {1}},
         [](const Timeline &t) { EXPECT_TRUE(t.waypoints().empty()); }},
        {"v120: waypoints", {120, {}, {}, {}, {1}},
         [](const Timeline &t) { EXPECT_TRUE(t.waypointSections().empty()); }},
        {"v537: no loop region", {537, {}, {}, {}, {}},
         [](const Timeline &t) { EXPECT_FALSE(t.abLoop().isSet()); }},
        {"v585: no flag poles", {585, {}, {}, {}, {}},
         [](const Timeline &t) { EXPECT_FALSE(t.properties().flagPolesVisible); }},
        {"v606: no element names", {606, oneElement(0), {}, {}, {}},
         [](const Timeline &t) { EXPECT_TRUE(t.elementLabels().empty()); }},
        {"v607: element names", {607, oneElement(0), {}, {}, {}},
         [](const Timeline &t) { EXPECT_TRUE(t.hasElement(0)); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        LegacyStreamBuilder builder(c.old.version);
        writeOld(builder.out(), c.old);
        std::unique_ptr<Timeline> timeline = builder.loadObjectAs<Timeline>();
        if (timeline)
            c.check(*timeline);
    }
}

TEST(TimelineStorage, CurrentFormStartsWithItsGoldenBytes)
{
    Timeline timeline;
    timeline.setNumber(2);
    timeline.setPlaybackGroup(1);
    timeline.properties().length = 0x100;
    timeline.options().setPriority(-5);
    timeline.options().setTempo(96);
    timeline.options().setTimeSource(105);
    timeline.options().setTimeOffset(7);
    timeline.setEditsLocked(true);
    const QByteArray expected = QByteArray::fromHex(
        "006E"                                         // Timeline
        "01B9" "00000002" "FFFFFFFF"                   // UserObjectId: number, null name
        "00000001"                                     // playback group
        "0066" "FFFFFFFF" "00000100" "0004" "00"       // properties: colour, length, format, poles
        "00AF" "00000000" "FFFB" "000000C8" "0000" "0002" "00" // options: flags .. audio peak
        "0060" "04" "04" "00000069" "00000007"         // tempo, signature, time source, offset
        "01"                                           // edits locked
        "00AD");                                       // the look follows
    EXPECT_EQ(ArchiveRoundTrip::store(timeline).left(expected.size()).toHex(), expected.toHex());
}

TEST(TimelineStorage, StoredTextSlotsOutsideTheSetOrTakenTwiceGetAFreeSlot)
{
    const auto textElement = [](quint16 slot) {
        TimelineEl content = contentOf(208);
        content.preset.parametersAs<TextPayload>()->slot = slot;
        return TimelineFragment(content, -1, 0, 10, 0, 0);
    };
    OldTimeline old;
    old.elements = [&](OutStream &out) {
        out << qint32(4);
        for (const quint16 slot : {quint16(3), quint16(150), quint16(3), quint16(0)}) {
            begin(out, TimelineFragment::kRecordTag);
            textElement(slot).save(out);
            out.endElement(TimelineFragment::kRecordTag);
        }
    };
    LegacyStreamBuilder builder(old.version);
    writeOld(builder.out(), old);
    std::unique_ptr<Timeline> timeline = builder.loadObjectAs<Timeline>();
    ASSERT_TRUE(timeline);
    EXPECT_EQ(textSlotOf(*timeline, 0), 3);
    EXPECT_EQ(textSlotOf(*timeline, 1), 0);
    EXPECT_EQ(textSlotOf(*timeline, 2), 1);
    EXPECT_EQ(textSlotOf(*timeline, 3), 2); // 0 was taken by then
    EXPECT_EQ(timeline->textSlots(), (std::map<quint16, qint32>{{0, 1}, {1, 2}, {2, 3}, {3, 0}}));
    EXPECT_EQ(timeline->freeTextSlots().count(), 96u);
}

TEST(TimelineStorage, TooManyOldFlagsRefuseTheProject)
{
    OldTimeline old{757, {}, {}, {}, {}};
    for (quint32 i = 0; i < 99999; ++i)
        old.flags.emplace_back(i * 10, qint32(i));
    EXPECT_EQ(loadFailure(old), "");
    old.flags.emplace_back(99999 * 10, 99999);
    EXPECT_EQ(loadFailure(old), "Cannot open the project: a timeline exceeds the maximum allowed number of flags. "
                                "Please contact support if you need to continue using this project.");
}

TEST(TimelineStorage, HostileCountsFailTheRead)
{
    const std::array<qint32, 3> counts{-1, 0x7FFFFFFF, 1000};
    for (const qint32 count : counts) {
        SCOPED_TRACE(count);
        OldTimeline old;
        old.elements = [count](OutStream &out) { out << count; };
        EXPECT_NE(loadFailure(old), "");
    }
}

// ---- Load repair ----------------------------------------------------------------

TEST(TimelineRepair, OverlapsOnSharedTargetsAreResolved)
{
    const FixOrGroupKey row(1, 1);
    struct Case
    {
        const char *what;
        std::pair<qint32, qint32> first;
        std::pair<qint32, qint32> second;
        std::optional<std::pair<qint32, qint32>> secondAfter; // none: removed
        qint32 code;
    };
    const std::array<Case, 4> cases{{
        {"start moves to the earlier end", {0, 2000}, {1000, 3000}, std::make_pair(2000, 3000), 0},
        {"contained element loses the target", {0, 3000}, {1000, 2000}, std::nullopt, 2},
        {"end moves to the later start", {1000, 3000}, {0, 2000}, std::make_pair(0, 1000), 1},
        {"same start, longer: start moves", {0, 1000}, {0, 2000}, std::make_pair(1000, 2000), 0},
    }};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Timeline timeline = timelineOfLength(10000);
        ChangeSet changes;
        timeline.addElement(contentOf(-1, {row}), c.first.first, c.first.second, 0, 0, -1, -1, changes);
        timeline.addElement(contentOf(-1, {row}), c.second.first, c.second.second, 0, 0, -1, -1, changes);
        Timeline::ElementReport report;
        changes.clear();
        timeline.rebuildSequence(Archive::kNoDatabase, changes, report);
        ASSERT_EQ(report.size(), 1u);
        ASSERT_EQ(report.at(1).size(), 1u);
        const Timeline::RepairReportEntry entry = report.at(1).front();
        EXPECT_EQ(entry.code, c.code);
        EXPECT_EQ(entry.targetKey, qint64(row.value()));
        EXPECT_EQ(std::make_pair(entry.start, entry.end), c.second);
        if (c.secondAfter) {
            EXPECT_EQ(timeline.elementStartEnd(1), *c.secondAfter);
            EXPECT_EQ(timeline.sequence().at(c.secondAfter->first).starts.back(), 1);
        } else {
            EXPECT_FALSE(timeline.hasElement(1));
        }
        EXPECT_EQ(timeline.elementStartEnd(0), c.first);
    }
}

TEST(TimelineRepair, MarksFlagsAndKeepsElementsOnOtherTargets)
{
    Timeline timeline = timelineOfLength(10000);
    ChangeSet changes;
    timeline.addElement(contentOf(-1, {FixOrGroupKey(1, 1)}), 0, 3000, 0, 0, -1, -1, changes);
    timeline.addElement(contentOf(-1, {FixOrGroupKey(1, 1), FixOrGroupKey(1, 2)}), 1000, 2000, 0, 0, -1, -1,
                        changes);
    Timeline::ElementReport report;
    timeline.rebuildSequence(Archive::kNoDatabase, changes, report);
    ASSERT_TRUE(timeline.hasElement(1));
    EXPECT_EQ(timeline.element(1).linkedRows, (std::set<FixOrGroupKey>{FixOrGroupKey(1, 2)}));
    EXPECT_EQ(report.at(1).front().code, 2);
    EXPECT_EQ(timeline.sequence().size(), 4u);
}

namespace {

class TimelineRepairDatabase : public ::testing::Test
{
protected:
    TimelineRepairDatabase()
    {
        using Archive::ArrayInfo;
        static const std::array<ArrayInfo, 4> table{{
            {MediaClip::kArrayId, ArrayInfo::kBinaryForm, QStringLiteral("mediaclip"), 0},
            {Timeline::kArrayId, ArrayInfo::kBinaryForm, QStringLiteral("timeline"), 0},
            {Cuelist::kArrayId, ArrayInfo::kBinaryForm, QStringLiteral("cuelist"), 0},
            {Archive::kNoArray, 0, QString(), 0},
        }};
        m_db = Archive::createDatabase(Archive::FormatInfo(), table);
    }
    ~TimelineRepairDatabase() override { Archive::closeDatabase(m_db); }

    Archive::DatabaseId m_db = Archive::kNoDatabase;
};

} // namespace

TEST_F(TimelineRepairDatabase, RemovesElementsOfMissingClipsAndEmptiesCueLists)
{
    {
        Archive::Transaction transaction(m_db);
        Archive::ObjectId clipId = 2;
        Archive::createObject(MediaClip::kArrayId, clipId, Archive::ObjectPtr<MediaClip>::make(), m_db);

        auto timeline = Archive::ObjectPtr<Timeline>::make();
        timeline->setLength(10000);
        ChangeSet changes;
        TimelineEl present = contentOf(200, {FixOrGroupKey(1, 1)});
        present.preset.parametersAs<MediaPayload>()->clip = 2;
        TimelineEl missing = contentOf(200, {FixOrGroupKey(1, 2), FixOrGroupKey(1, 3)});
        missing.preset.parametersAs<MediaPayload>()->clip = 5;
        timeline->addElement(present, 0, 1000, 0, 0, -1, -1, changes);
        timeline->addElement(missing, 0, 1000, 0, 0, -1, -1, changes);
        Archive::ObjectId timelineId = 4;
        Archive::createObject(Timeline::kArrayId, timelineId, timeline, m_db);

        auto cuelist = Archive::ObjectPtr<Cuelist>::make();
        cuelist->cues().emplace_back(1);
        Archive::createObject(Cuelist::kArrayId, timelineId, cuelist, m_db);
        transaction.commit();
    }

    std::map<quint32, Timeline::ChangeSet> changes;
    std::map<quint32, Timeline::ElementReport> reports;
    {
        Archive::Transaction transaction(m_db);
        repairTimelines(m_db, changes, reports);
        transaction.commit();
    }
    const auto timeline = Archive::getObject<Timeline>(4, m_db);
    ASSERT_TRUE(timeline);
    EXPECT_TRUE(timeline->hasElement(0));
    EXPECT_FALSE(timeline->hasElement(1));
    ASSERT_EQ(reports.at(4).at(1).size(), 2u);
    EXPECT_EQ(reports.at(4).at(1)[0].code, 3);
    EXPECT_EQ(reports.at(4).at(1)[1].targetKey, qint64(FixOrGroupKey(1, 3).value()));
    EXPECT_TRUE(changes.at(4).count(Timeline::timeKey(1000)));
    EXPECT_TRUE(Archive::getObject<Cuelist>(4, m_db)->cues().empty());
}
