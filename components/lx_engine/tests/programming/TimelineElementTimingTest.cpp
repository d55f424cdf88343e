#include "components/lx_engine/programming/TimelineElementTiming.h"

#include "components/lx_engine/programming/PresetPayloads.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

const FixOrGroupKey kRowA(1, 1);
const FixOrGroupKey kRowB(1, 2);
const FixOrGroupKey kRowC(1, 3);

// A timeline's element table, sequence and length with a plain sequence
// move, and the timing over them.
class TimelineElementTimingTest : public ::testing::Test
{
protected:
    qint32 add(qint32 start, qint32 end, std::initializer_list<FixOrGroupKey> rows, qint32 frameArray = -1)
    {
        TimelineEl content;
        content.linkedRows = rows;
        const qint32 id = elements.insert(std::make_unique<TimelineFragment>(content, frameArray, start, end, 0, 0));
        sequence[start].starts.push_back(id);
        sequence[end].ends.push_back(id);
        return id;
    }

    void move(bool isStart, qint32 id, qint32 oldTime, qint32 newTime, Timeline::ChangeSet &keys)
    {
        auto old = sequence.find(oldTime);
        ASSERT_NE(old, sequence.end());
        auto &list = isStart ? old->second.starts : old->second.ends;
        list.erase(std::find(list.begin(), list.end(), id));
        if (old->second.isEmpty())
            sequence.erase(old);
        (isStart ? sequence[newTime].starts : sequence[newTime].ends).push_back(id);
        keys.insert(Timeline::timeKey(oldTime));
        keys.insert(Timeline::timeKey(newTime));
    }

    TimelineElementTiming timing()
    {
        return TimelineElementTiming(
            {elements, sequence, length,
             [this](bool isStart, qint32 id, qint32 oldTime, qint32 newTime, Timeline::ChangeSet &keys) {
                 move(isStart, id, oldTime, newTime, keys);
             },
             [this](qint32 id, qint32 frameArray, Timeline::ChangeSet &keys) {
                 invalidated.push_back(id);
                 keys.insert(Timeline::frameKey(frameArray, id));
             }});
    }

    std::pair<qint32, qint32> times(qint32 id) const
    {
        return {elements.at(id).startTime(), elements.at(id).endTime()};
    }

    // Every element listed once at its start and once at its end.
    void expectIndexed() const
    {
        for (const TimelineFragment &element : elements) {
            const auto &starts = sequence.at(element.startTime()).starts;
            const auto &ends = sequence.at(element.endTime()).ends;
            EXPECT_EQ(std::count(starts.begin(), starts.end(), element.getId()), 1);
            EXPECT_EQ(std::count(ends.begin(), ends.end(), element.getId()), 1);
        }
    }

    sortvector<TimelineFragment> elements{16384, 256, 256};
    Timeline::Sequence sequence;
    qint32 length = 60000;
    Timeline::ChangeSet changes;
    std::vector<qint32> invalidated;
};

} // namespace

TEST_F(TimelineElementTimingTest, MovesStopAtSharingElementsOnly)
{
    const qint32 a = add(1000, 2000, {kRowA});
    const qint32 b = add(5000, 6000, {kRowA, kRowB});
    const qint32 c = add(2500, 3000, {kRowC});
    TimelineElementTiming timeline = timing();

    qint32 start = 4500;
    EXPECT_EQ(timeline.moveElement(a, start, changes), TimelineElementTiming::kChanged);
    EXPECT_EQ(start, 1000) << "the old start is written back";
    EXPECT_EQ(times(a), std::pair(4000, 5000)) << "stopped at b's start, across c";
    EXPECT_EQ(sequence.count(1000), 0u);

    start = 4800;
    EXPECT_EQ(timeline.moveElement(a, start, changes), 0) << "already touching";
    EXPECT_EQ(start, 4800) << "not overwritten";
    EXPECT_EQ(times(a), std::pair(4000, 5000));

    start = 7005;
    EXPECT_EQ(timeline.moveElement(c, start, changes), TimelineElementTiming::kChanged);
    EXPECT_EQ(times(c), std::pair(7000, 7500)) << "other rows do not block";

    start = 2000;
    EXPECT_EQ(timeline.moveElement(b, start, changes), 0) << "a ends where b starts";
    EXPECT_EQ(times(b), std::pair(5000, 6000));
    expectIndexed();
}

TEST_F(TimelineElementTimingTest, MovingEarlierStopsAtASharingEnd)
{
    const qint32 a = add(1000, 2000, {kRowA});
    const qint32 b = add(5000, 6000, {kRowA});
    qint32 blocker = -1;
    qint32 start = 500;
    EXPECT_TRUE(timing().limitNewStart(elements.at(b), start, &blocker));
    EXPECT_EQ(start, 2000);
    EXPECT_EQ(blocker, a);
    start = 0;
    EXPECT_TRUE(timing().limitNewStart(elements.at(a), start)) << "first point";
    EXPECT_EQ(start, 0);
}

TEST_F(TimelineElementTimingTest, ResizeKeepsTheMinimumAndGrowsTheTimeline)
{
    const qint32 a = add(1000, 2000, {kRowA}, 4);
    TimelineElementTiming timeline = timing();

    qint32 end = 1050;
    EXPECT_EQ(timeline.setElementEnd(a, end, changes), TimelineElementTiming::kChanged);
    EXPECT_EQ(end, 2000);
    EXPECT_EQ(times(a), std::pair(1000, 1100));
    end = 900;
    EXPECT_EQ(timeline.setElementEnd(a, end, changes), 0) << "already 100 ms";
    EXPECT_EQ(invalidated, (std::vector<qint32>{a, a})) << "frames go stale in every case";

    end = 70005;
    EXPECT_EQ(timeline.setElementEnd(a, end, changes), TimelineElementTiming::kChanged);
    EXPECT_EQ(times(a).second, 70000);
    EXPECT_EQ(length, 70000);
    end = 90000000;
    timeline.setElementEnd(a, end, changes);
    EXPECT_EQ(length, 86400000);
    EXPECT_EQ(times(a).second, 86400000);

    qint32 start = 86400000;
    EXPECT_EQ(timeline.setElementStart(a, start, changes), TimelineElementTiming::kChanged);
    EXPECT_EQ(times(a).first, 86400000 - 100);
    EXPECT_TRUE(changes.count(Timeline::timeKey(1000)));
    expectIndexed();
}

TEST_F(TimelineElementTimingTest, TouchingEndsBlockOnSharedRowsOnly)
{
    const qint32 a = add(1000, 2000, {kRowA, kRowB});
    add(2000, 3000, {kRowB});
    const qint32 c = add(4000, 5000, {kRowC});
    add(5000, 6000, {kRowA});
    TimelineElementTiming timeline = timing();
    qint32 end = 2500;
    EXPECT_EQ(timeline.setElementEnd(a, end, changes), 0);
    EXPECT_EQ(times(a).second, 2000);
    end = 5500;
    EXPECT_EQ(timeline.setElementEnd(c, end, changes), TimelineElementTiming::kChanged);
    EXPECT_EQ(times(c).second, 5500);
}

TEST_F(TimelineElementTimingTest, ChaseFadesFitAShortenedElement)
{
    TimelineEl content;
    content.linkedRows = {kRowA};
    content.preset.setType(6);
    auto *chase = content.preset.parametersAs<ChasePayload>();
    ASSERT_NE(chase, nullptr);
    chase->colours.resize(4);
    chase->direction = 2;
    chase->fade = 500;
    const qint32 id = elements.insert(std::make_unique<TimelineFragment>(content, -1, 0, 5000, 0, 0));
    sequence[0].starts.push_back(id);
    sequence[5000].ends.push_back(id);
    qint32 end = 2000;
    EXPECT_EQ(timing().setElementEnd(id, end, changes),
              TimelineElementTiming::kChanged | TimelineElementTiming::kStepPreset);
    EXPECT_EQ(elements.at(id).getTimelineEl().preset.parametersAs<ChasePayload>()->fade, 333);
}

TEST_F(TimelineElementTimingTest, ReleaseIsCutAtTheNextSharingElementOrTheEnd)
{
    const qint32 a = add(1000, 2000, {kRowA});
    add(2500, 3000, {kRowC});
    const qint32 b = add(4000, 5000, {kRowA});
    TimelineElementTiming timeline = timing();
    const struct
    {
        qint32 id;
        qint32 asked;
        qint32 expected;
        bool changed;
    } rows[] = {
        {a, 1000, 1000, true},      {a, 1000, 1000, false},  {a, 5000, 2000, true},
        {b, 90000, 55000, true},    {b, 86400001, 0, true}, {b, -5, 0, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.asked);
        qint32 release = row.asked;
        EXPECT_EQ(timeline.setElementReleaseTime(row.id, release, changes), row.changed);
        EXPECT_EQ(release, row.expected);
        EXPECT_EQ(elements.at(row.id).releaseTime(), row.expected);
    }
    EXPECT_FALSE(timeline.setElementFadeTime(a, 86400001, changes)) << "becomes 0, the current value";
    EXPECT_TRUE(timeline.setElementFadeTime(a, 300, changes));
    EXPECT_FALSE(timeline.setElementFadeTime(a, 300, changes));
}

TEST_F(TimelineElementTimingTest, ContinuedWhenTheNextElementsCoverEveryTarget)
{
    const qint32 a = add(1000, 2000, {kRowA, kRowB});
    const qint32 b = add(2000, 3000, {kRowA});
    TimelineElementTiming timeline = timing();
    EXPECT_FALSE(timeline.isElementContinued(a));
    add(2000, 2500, {kRowB, kRowC});
    EXPECT_TRUE(timeline.isElementContinued(a));
    EXPECT_FALSE(timeline.isElementContinued(b)) << "nothing starts at its end";
}

TEST_F(TimelineElementTimingTest, UnknownElementsThrowAndChangeNothing)
{
    add(1000, 2000, {kRowA});
    const Timeline::Sequence before = sequence;
    TimelineElementTiming timeline = timing();
    qint32 time = 500;
    const auto expectThrow = [](auto call) {
        try {
            call();
            ADD_FAILURE() << "no throw";
        } catch (const std::runtime_error &error) {
            EXPECT_STREQ(error.what(), "element doesn't exist");
        }
    };
    expectThrow([&] { timeline.moveElement(7, time, changes); });
    expectThrow([&] { timeline.setElementEnd(-1, time, changes); });
    expectThrow([&] { timeline.setElementReleaseTime(300, time, changes); });
    expectThrow([&] { (void)timeline.isElementContinued(7); });
    std::map<qint32, qint32> requests{{0, 3000}, {9, 100}};
    std::map<qint32, int> results;
    qint32 earliest = 0;
    qint32 latest = 0;
    expectThrow([&] { timeline.moveElements(requests, results, earliest, latest, changes); });
    EXPECT_EQ(sequence, before) << "no request moved";
    EXPECT_EQ(times(0), std::pair(1000, 2000));
}

TEST_F(TimelineElementTimingTest, MoveElementsHandlesBlockersFirst)
{
    // A selection moved right by 1000: a would hit b unless b moves first.
    const qint32 a = add(1000, 2000, {kRowA});
    const qint32 b = add(2000, 3000, {kRowA});
    const qint32 c = add(8000, 9000, {kRowB});
    std::map<qint32, qint32> requests{{a, 2000}, {b, 3000}, {c, 8000}};
    std::map<qint32, int> results;
    qint32 earliest = 0;
    qint32 latest = 0;
    timing().moveElements(requests, results, earliest, latest, changes);
    EXPECT_EQ(times(a), std::pair(2000, 3000));
    EXPECT_EQ(times(b), std::pair(3000, 4000));
    EXPECT_EQ(requests, (std::map<qint32, qint32>{{a, 1000}, {b, 2000}})) << "c did not move";
    EXPECT_EQ(results, (std::map<qint32, int>{{a, 1}, {b, 1}}));
    EXPECT_EQ(earliest, 2000);
    EXPECT_EQ(latest, 9000);
    expectIndexed();

    // Two elements moved into each other form a cycle: handled in id order
    // without hanging.
    requests = {{a, 3000}, {b, 2000}};
    timing().moveElements(requests, results, earliest, latest, changes);
    expectIndexed();
}

TEST_F(TimelineElementTimingTest, StartChangeOfADaliInterfaceElementEndsTheProgram)
{
    const qint32 id = add(1000, 2000, {FixOrGroupKey(6, 1)});
    qint32 start = 500;
    EXPECT_DEATH(timing().setElementStart(id, start, changes),
                 "Trap: '..fragment.getTimelineEl...linkedRows.begin....isDaliInterface..' is TRUE");
}
