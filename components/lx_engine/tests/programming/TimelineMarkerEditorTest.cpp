#include "components/lx_engine/programming/TimelineMarkerEditor.h"

#include <gtest/gtest.h>

namespace {

// A timeline's marker fields and sequence, with an editor over them.
class TimelineMarkerEditorTest : public ::testing::Test
{
protected:
    TimelineMarkerEditor editor(qint32 length = 100000)
    {
        return TimelineMarkerEditor(
            {flags, flagNumbers, flagIds, waypoints, sections, abLoop, sequence, length});
    }

    const Timeline::SequencePoint *point(qint32 time) const
    {
        const auto found = sequence.find(time);
        return found == sequence.end() ? nullptr : &found->second;
    }

    static quint32 key(qint32 time) { return Timeline::timeKey(time); }

    // Every entry mirrored by its point, and no point marked without one.
    void expectMirrored() const
    {
        for (const auto &entry : flags)
            EXPECT_TRUE(point(entry.time) && point(entry.time)->flag == entry.id) << entry.time;
        for (const auto &entry : waypoints)
            EXPECT_TRUE(point(entry.time) && point(entry.time)->waypoint == entry.id) << entry.time;
        for (const auto &[time, p] : sequence) {
            EXPECT_FALSE(p.isEmpty()) << time;
            if (p.flag != -1) {
                EXPECT_EQ(flags.get<Timeline::ById>().find(p.flag)->time, time);
            }
            if (p.waypoint != -1) {
                EXPECT_EQ(waypoints.get<Timeline::ById>().find(p.waypoint)->time, time);
            }
        }
    }

    Timeline::Markers flags;
    NumberPool flagNumbers{quint32(NumberPool::kDefaultSize)};
    std::map<qint32, UserObjectId> flagIds;
    Timeline::Markers waypoints;
    std::map<quint16, WaypointSection> sections;
    AbLoopRegion abLoop;
    Timeline::Sequence sequence;
    Timeline::ChangeSet changes;
};

} // namespace

TEST_F(TimelineMarkerEditorTest, FlagsSnapToTheGridAndReuseIdsAndNumbers)
{
    TimelineMarkerEditor markers = editor();
    EXPECT_EQ(markers.addFlag(1005, -1, changes), 0);
    EXPECT_EQ(markers.flagTime(0), 1000);
    EXPECT_EQ(markers.flagUserNumber(0), 1u);
    EXPECT_EQ(changes, Timeline::ChangeSet{key(1000)});
    EXPECT_EQ(markers.addFlag(1009, -1, changes), -1);
    EXPECT_EQ(markers.addFlag(100010, -1, changes), -1) << "beyond the length";
    EXPECT_EQ(markers.addFlag(100009, -1, changes), 1) << "at the length after snapping";
    EXPECT_EQ(markers.flagUserNumber(1), 2u);

    EXPECT_TRUE(markers.removeFlag(0, changes));
    EXPECT_FALSE(markers.removeFlag(0, changes));
    EXPECT_EQ(point(1000), nullptr);
    EXPECT_FALSE(markers.isFlagUserNumberUsed(1));
    EXPECT_EQ(markers.addFlag(3000, -1, changes), 2) << "highest id + 1";
    EXPECT_TRUE(markers.removeFlag(1, changes));
    EXPECT_TRUE(markers.removeFlag(2, changes));
    EXPECT_EQ(markers.addFlag(4000, -1, changes), 0) << "no flags: id 0 again";
    EXPECT_TRUE(markers.isFlagUserNumberUsed(markers.flagUserNumber(0)));
    EXPECT_EQ(flagIds.size(), 1u);
    expectMirrored();
}

TEST_F(TimelineMarkerEditorTest, FlagQueriesAnswerTheirNoneValues)
{
    TimelineMarkerEditor markers = editor();
    EXPECT_EQ(markers.flagByUserNumber(7), -1);
    EXPECT_EQ(markers.flagUserNumber(3), 0u);
    EXPECT_EQ(markers.flagTime(3), TimelineMarkerEditor::kNoTime);
    EXPECT_EQ(markers.flagName(3), QString());
    EXPECT_EQ(markers.flagAtTime(0), -1);
    EXPECT_TRUE(markers.isFlagUserNumberUsed(0));
    EXPECT_TRUE(markers.isFlagUserNumberUsed(100000));
    EXPECT_FALSE(markers.isFlagUserNumberUsed(99999));

    ASSERT_EQ(markers.addFlag(500, 5, changes, 42), 5);
    markers.setFlagName(5, QStringLiteral("Intro\nline"));
    markers.setFlagName(6, QStringLiteral("nobody"));
    EXPECT_EQ(markers.flagByUserNumber(42), 5);
    EXPECT_EQ(markers.flagAtTime(500), 5);
    EXPECT_FALSE(markers.flagName(5).contains(QLatin1Char('\n')));
    EXPECT_EQ(markers.flagNames().size(), 1u);
    EXPECT_EQ(flagIds.count(6), 0u) << "a name for an unknown flag creates no entry";
    EXPECT_TRUE(markers.isFlagUserNumberUsed(42));
}

TEST_F(TimelineMarkerEditorTest, FlagMovesAndRenumbering)
{
    TimelineMarkerEditor markers = editor();
    ASSERT_EQ(markers.addFlag(1000, -1, changes), 0);
    ASSERT_EQ(markers.addFlag(2000, -1, changes), 1);
    changes.clear();
    EXPECT_FALSE(markers.setFlagTime(0, 2005, changes)) << "occupied";
    EXPECT_FALSE(markers.setFlagTime(0, 1001, changes)) << "its own time";
    EXPECT_FALSE(markers.setFlagTime(9, 3000, changes));
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(markers.setFlagTime(0, 200005, changes)) << "not compared with the length";
    EXPECT_EQ(markers.flagTime(0), 200000);
    EXPECT_EQ(changes, (Timeline::ChangeSet{key(1000), key(200000)}));
    EXPECT_EQ(point(1000), nullptr);

    markers.setFlagUserNumber(0, 2) ; // taken by flag 1: nothing
    EXPECT_EQ(markers.flagUserNumber(0), 1u);
    markers.setFlagUserNumber(0, 77);
    EXPECT_EQ(markers.flagUserNumber(0), 77u);
    EXPECT_FALSE(markers.isFlagUserNumberUsed(1));
    markers.setFlagUserNumber(0, 100000); // outside the pool: nothing
    EXPECT_EQ(markers.flagUserNumber(0), 77u);
    expectMirrored();
}

// A requested id that another flag holds would mark a point with a flag that
// lives elsewhere and overwrite that flag's number: refused whole.
TEST_F(TimelineMarkerEditorTest, AddFlagWithATakenIdChangesNothing)
{
    TimelineMarkerEditor markers = editor();
    ASSERT_EQ(markers.addFlag(1000, 3, changes, 10), 3);
    const Timeline::Sequence before = sequence;
    EXPECT_EQ(markers.addFlag(2000, 3, changes, 11), -1);
    EXPECT_EQ(sequence, before);
    EXPECT_EQ(markers.flagUserNumber(3), 10u);
    EXPECT_FALSE(markers.isFlagUserNumberUsed(11));
}

TEST_F(TimelineMarkerEditorTest, FlagNumbersRunOutToZero)
{
    for (quint32 n = 1; n < 100000; ++n)
        flagNumbers.take(n, false);
    TimelineMarkerEditor markers = editor();
    ASSERT_EQ(markers.addFlag(0, -1, changes), 0);
    EXPECT_EQ(markers.flagUserNumber(0), 0u);
    EXPECT_TRUE(markers.removeFlag(0, changes));
    EXPECT_TRUE(flagIds.empty());
}

TEST_F(TimelineMarkerEditorTest, SectionsAndWaypointsGetTheirIds)
{
    TimelineMarkerEditor markers = editor(86400000);
    ASSERT_EQ(markers.addWaypointSection(0, 86400000, TimelineMarkerEditor::kNextSection, changes), 0);
    EXPECT_EQ(markers.waypointAtTime(0), 0);
    EXPECT_EQ(markers.waypointAtTime(86400000), 0xFFFF);
    EXPECT_EQ(markers.addWaypoint(0, 0, qint32(defaultWaypointTime(0, 0) % 86400000), 0, 0xFFFF, changes), 1);
    EXPECT_EQ(markers.addWaypoint(1, 0, qint32(defaultWaypointTime(1, 0)), 0, 0xFFFF, changes), 2);
    EXPECT_EQ(markers.addWaypoint(2, 5, 1000, 4, 0xFFFF, changes), -1) << "no section 4";
    EXPECT_EQ(markers.waypointType(2), 1);
    EXPECT_EQ(markers.waypointOffset(2), 0);
    EXPECT_EQ(markers.waypointType(0), -1) << "a marker has no type";
    EXPECT_EQ(markers.waypointOffset(7), TimelineMarkerEditor::kNoOffset);
    EXPECT_TRUE(markers.hasWaypoint(1, 0));
    EXPECT_FALSE(markers.hasWaypoint(1, 30));
    markers.setWaypointOffset(2, 30);
    markers.setWaypointType(1, 5);
    EXPECT_TRUE(markers.hasWaypoint(1, 30));
    EXPECT_EQ(markers.waypointType(1), 5);

    EXPECT_EQ(markers.addWaypointSection(90000000, 90001000, TimelineMarkerEditor::kNextSection, changes), 1);
    EXPECT_EQ(markers.sectionAtTime(1000), 0);
    EXPECT_EQ(markers.sectionAtTime(0), TimelineMarkerEditor::kNoSection) << "start is outside";
    EXPECT_EQ(markers.sectionAtTime(90000500), 1);
    // The time of an existing entry is refused and leaves the section as it was.
    EXPECT_EQ(markers.addWaypoint(2, 0, 1005 + qint32(defaultWaypointTime(1, 0)) - 1005, 1, 0xFFFF, changes), -1);
    EXPECT_TRUE(sections.at(1).waypoints().empty());
    expectMirrored();
}

TEST_F(TimelineMarkerEditorTest, RemovedSectionIsRestoredFromItsReport)
{
    TimelineMarkerEditor markers = editor(86400000);
    markers.addWaypointSection(1000, 9000, TimelineMarkerEditor::kNextSection, changes);
    markers.addWaypoint(2, 0, 3000, 0, 0xFFFF, changes);
    markers.addWaypoint(2, 1, 5005, 0, 0xFFFF, changes);
    ASSERT_EQ(markers.addFlag(5000, -1, changes), 0);
    const Timeline::Sequence before = sequence;
    const WaypointSection section = sections.at(0);

    std::map<qint32, qint32> removed;
    EXPECT_FALSE(markers.removeWaypointSection(3, removed, changes));
    EXPECT_TRUE(markers.removeWaypointSection(0, removed, changes));
    EXPECT_EQ(removed, (std::map<qint32, qint32>{{0, 1000}, {1, 3000}, {2, 5000}, {0xFFFF, 9000}}));
    EXPECT_TRUE(waypoints.empty());
    EXPECT_TRUE(sections.empty());
    ASSERT_EQ(sequence.size(), 1u) << "only the flag's point is left";
    EXPECT_EQ(point(5000)->waypoint, -1);

    markers.restoreWaypointSection(0, section, removed, changes);
    EXPECT_EQ(sequence, before);
    EXPECT_EQ(sections.at(0), section);
    expectMirrored();
}

TEST_F(TimelineMarkerEditorTest, MovingMarkersAndWaypoints)
{
    TimelineMarkerEditor markers = editor(20000);
    markers.addWaypointSection(1000, 9000, TimelineMarkerEditor::kNextSection, changes);
    markers.addWaypoint(2, 0, 3000, 0, 0xFFFF, changes);
    markers.addWaypointSection(12000, 15000, TimelineMarkerEditor::kNextSection, changes);
    const qint32 start1 = TimelineMarkerEditor::waypointId(1, 0);

    qint32 from = -1;
    qint32 to = -1;
    ASSERT_TRUE(markers.waypointMoveRange(0, from, to));
    EXPECT_EQ(std::pair(from, to), std::pair(0, 2990));
    ASSERT_TRUE(markers.waypointMoveRange(start1, from, to));
    EXPECT_EQ(std::pair(from, to), std::pair(9010, 14990));
    ASSERT_TRUE(markers.waypointMoveRange(TimelineMarkerEditor::waypointId(1, 0xFFFF), from, to));
    EXPECT_EQ(std::pair(from, to), std::pair(12010, 20000));
    ASSERT_TRUE(markers.waypointMoveRange(1, from, to));
    EXPECT_EQ(std::pair(from, to), std::pair(1010, 8990));
    EXPECT_FALSE(markers.waypointMoveRange(TimelineMarkerEditor::waypointId(5, 3), from, to));
    EXPECT_FALSE(markers.waypointMoveRange(TimelineMarkerEditor::waypointId(5, 0), from, to));
    markers.waypointFreeRange(3000, from, to);
    EXPECT_EQ(std::pair(from, to), std::pair(3010, 8990));
    markers.waypointFreeRange(500, from, to);
    EXPECT_EQ(std::pair(from, to), std::pair(0, 990));
    markers.waypointFreeRange(16000, from, to);
    EXPECT_EQ(std::pair(from, to), std::pair(15010, 20000));

    EXPECT_FALSE(markers.setWaypointTime(1, 9005, changes)) << "onto the end marker";
    EXPECT_TRUE(markers.setWaypointTime(1, 4007, changes));
    EXPECT_EQ(markers.waypointTime(1), 4000);
    EXPECT_EQ(sections.at(0).start(), 1000u) << "an inner waypoint leaves the section";
    EXPECT_TRUE(markers.setWaypointTime(start1, 11000, changes));
    EXPECT_EQ(sections.at(1).start(), 11000u);
    EXPECT_TRUE(markers.setWaypointTime(TimelineMarkerEditor::waypointId(0, 0xFFFF), 9500, changes));
    EXPECT_EQ(sections.at(0).end(), 9500u);
    EXPECT_FALSE(markers.setWaypointTime(77, 100, changes));
    EXPECT_EQ(markers.waypointTime(77), TimelineMarkerEditor::kNoTime);

    EXPECT_TRUE(markers.removeWaypoint(1, changes));
    EXPECT_FALSE(markers.removeWaypoint(1, changes));
    EXPECT_TRUE(sections.at(0).waypoints().empty());
    EXPECT_EQ(point(4000), nullptr);
    expectMirrored();
}

TEST_F(TimelineMarkerEditorTest, ReplaceWaypointsMovesTheMarks)
{
    Timeline::Markers otherEntries;
    std::map<quint16, WaypointSection> otherSections;
    Timeline::Sequence otherSequence;
    AbLoopRegion otherLoop;
    Timeline::Markers otherFlags;
    NumberPool otherNumbers;
    std::map<qint32, UserObjectId> otherIds;
    TimelineMarkerEditor other({otherFlags, otherNumbers, otherIds, otherEntries, otherSections, otherLoop,
                                otherSequence, 50000});
    other.addWaypointSection(0, 40000, TimelineMarkerEditor::kNextSection, changes);
    other.addWaypoint(0, 0, 20000, 0, 0xFFFF, changes);

    TimelineMarkerEditor markers = editor();
    markers.addWaypointSection(1000, 2000, TimelineMarkerEditor::kNextSection, changes);
    markers.addFlag(2000, -1, changes);
    changes.clear();
    markers.replaceWaypoints(otherEntries, otherSections, changes);
    EXPECT_EQ(sections, otherSections);
    EXPECT_EQ(point(1000), nullptr);
    EXPECT_EQ(point(2000)->waypoint, -1);
    EXPECT_EQ(point(20000)->waypoint, 1);
    EXPECT_EQ(changes, (Timeline::ChangeSet{key(0), key(1000), key(2000), key(20000), key(40000)}));

    // Replacing with its own containers keeps them.
    const std::map<quint16, WaypointSection> own = sections;
    markers.replaceWaypoints(waypoints, sections, changes);
    EXPECT_EQ(sections, own);
    expectMirrored();
}

TEST_F(TimelineMarkerEditorTest, AbLoopMarksItsEnd)
{
    TimelineMarkerEditor markers = editor();
    markers.addFlag(6000, -1, changes);
    changes.clear();
    markers.setAbLoopRegion(AbLoopRegion(2005, 5009), changes);
    ASSERT_NE(point(5000), nullptr);
    EXPECT_EQ(point(5000)->loopStart, 2000);
    EXPECT_EQ(changes, Timeline::ChangeSet{key(5000)});

    markers.setAbLoopRegion(AbLoopRegion(2000, 6000), changes);
    EXPECT_EQ(point(5000), nullptr);
    EXPECT_EQ(point(6000)->loopStart, 2000);
    EXPECT_EQ(point(6000)->flag, 0);

    markers.setAbLoopRegion(AbLoopRegion(2000, AbLoopRegion::kUnset), changes);
    EXPECT_EQ(point(6000)->loopStart, Timeline::kNoTime) << "unset end clears the mark";
    markers.setAbLoopRegion(AbLoopRegion(3000, 7000), changes);
    markers.setAbLoopRegion(AbLoopRegion(), changes);
    EXPECT_EQ(point(7000), nullptr);
    EXPECT_EQ(abLoop, AbLoopRegion());
    ASSERT_EQ(sequence.size(), 1u);
}

TEST_F(TimelineMarkerEditorTest, MarkAllRebuildsTheMarks)
{
    TimelineMarkerEditor markers = editor();
    markers.addFlag(1000, -1, changes);
    markers.addWaypointSection(0, 5000, TimelineMarkerEditor::kNextSection, changes);
    markers.addWaypoint(2, 0, 1000, 0, 0xFFFF, changes);
    markers.setAbLoopRegion(AbLoopRegion(0, 5000), changes);
    const Timeline::Sequence built = sequence;
    sequence.clear();
    changes.clear();
    markers.markAll(changes);
    EXPECT_EQ(sequence, built);
    EXPECT_EQ(changes, (Timeline::ChangeSet{key(0), key(1000), key(5000)}));
}

TEST_F(TimelineMarkerEditorTest, MarkingOffTheGridEndsTheProgram)
{
    EXPECT_DEATH(TimelineMarkerEditor::markFlag(sequence, 1005, 0, changes), "Trap: 'time % 10' is TRUE");
    EXPECT_DEATH(TimelineMarkerEditor::markWaypoint(sequence, 7, 0, changes), "Trap: 'time % 10' is TRUE");
    sequence[1005].loopStart = 0; // an existing point is marked wherever it lies
    TimelineMarkerEditor::markFlag(sequence, 1005, 3, changes);
    EXPECT_EQ(sequence.at(1005).flag, 3);
}
