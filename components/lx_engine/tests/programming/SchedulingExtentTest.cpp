#include "components/lx_engine/programming/SchedulingExtent.h"
#include "components/lx_engine/programming/SchedulingRecurrenceEnd.h"

#include "components/lx_engine/tests/ArchiveRoundTrip.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace Scheduling;

namespace {

Extent timed(const QDate &date, const QTime &start)
{
    Extent extent;
    extent.setDate(date);
    extent.setStartTime(start);
    return extent;
}

} // namespace

TEST(SchedulingExtent, StartAccessorsAnswerByKind)
{
    Extent extent = timed(QDate(2024, 6, 2), QTime(8, 0));
    EXPECT_EQ(extent.startAstronomicalTime(), (AstronomicalTime{6, 0}));
    extent.setStartAstronomicalTime({0, -300});
    EXPECT_TRUE(extent.startIsAstronomical());
    EXPECT_FALSE(extent.startTime().isValid());
    EXPECT_EQ(extent.startAstronomicalTime(), (AstronomicalTime{0, -300}));
    extent.setStartTime(QTime(8, 0));
    // Back to the same meaning: equal to one built that way.
    EXPECT_EQ(extent, timed(QDate(2024, 6, 2), QTime(8, 0)));
}

TEST(SchedulingExtent, EndAccessorsAndSetters)
{
    // setEndDate on an extent without an end: AtTime at midnight.
    Extent extent = timed(QDate(2024, 6, 2), QTime(20, 0));
    extent.setEndDate(QDate(2024, 6, 4));
    EXPECT_EQ(extent.getEndType(), EventEndType::AtTime);
    EXPECT_EQ(extent.endTime(), QTime(0, 0));
    EXPECT_EQ(extent.endDate(), QDate(2024, 6, 4));
    EXPECT_EQ(extent.duration(), 0);
    EXPECT_EQ(extent.endAstronomicalTime(), (AstronomicalTime{6, 0}));

    // The astronomical end keeps the date; setEndDate then keeps the kind.
    extent.setEndAstronomicalTime({1, 120});
    EXPECT_EQ(extent.getEndType(), EventEndType::AtAstronomicalTime);
    EXPECT_EQ(extent.endDate(), QDate(2024, 6, 4));
    EXPECT_FALSE(extent.endTime().isValid());
    extent.setEndDate(QDate(2024, 6, 5));
    EXPECT_EQ(extent.getEndType(), EventEndType::AtAstronomicalTime);
    EXPECT_EQ(extent.endAstronomicalTime(), (AstronomicalTime{1, 120}));

    extent.setEndTime(QTime(23, 59));
    EXPECT_EQ(extent.getEndType(), EventEndType::AtTime);
    EXPECT_EQ(extent.endDate(), QDate(2024, 6, 5));

    // A duration end answers its end from the start.
    extent.setDuration(5 * 3600);
    EXPECT_EQ(extent.endDate(), QDate(2024, 6, 3));
    EXPECT_EQ(extent.endTime(), QTime(1, 0));

    // An astronomical start counts as midnight for a duration.
    Extent astronomical;
    astronomical.setDate(QDate(2024, 2, 28));
    astronomical.setStartAstronomicalTime({0, 0});
    astronomical.setDuration(36 * 3600);
    EXPECT_EQ(astronomical.endDateTime(), QDateTime(QDate(2024, 2, 29), QTime(12, 0)));

    // No date: no end.
    Extent undated;
    undated.setDuration(60);
    EXPECT_FALSE(undated.endDateTime().isValid());
    EXPECT_FALSE(undated.endDate().isValid());
}

// A duration is elapsed time: across the clock changes of Europe/London (the
// test time zone) the wall-clock end moves by the hour gained or lost.
TEST(SchedulingExtent, DurationEndsAcrossDaylightSavingChanges)
{
    ASSERT_EQ(qgetenv("TZ"), QByteArray("Europe/London"));
    struct Row
    {
        const char *name;
        QDate date;
        QTime start;
        qint64 seconds;
        QDate endDate;
        QTime endTime;
    };
    const Row rows[] = {
        // 31 March 2024: 01:00 GMT becomes 02:00 BST.
        {"spring forward", QDate(2024, 3, 30), QTime(23, 30), 7200, QDate(2024, 3, 31), QTime(2, 30)},
        {"one day over the spring gap", QDate(2024, 3, 30), QTime(12, 0), 86400, QDate(2024, 3, 31), QTime(13, 0)},
        // 27 October 2024: 02:00 BST becomes 01:00 GMT; 01:30 happens twice.
        {"first 01:30 of the autumn", QDate(2024, 10, 27), QTime(0, 30), 3600, QDate(2024, 10, 27), QTime(1, 30)},
        {"second 01:30 of the autumn", QDate(2024, 10, 27), QTime(0, 30), 7200, QDate(2024, 10, 27), QTime(1, 30)},
        {"one day over the autumn change", QDate(2024, 10, 26), QTime(12, 0), 86400, QDate(2024, 10, 27),
         QTime(11, 0)},
        {"leap day", QDate(2024, 2, 28), QTime(23, 0), 7200, QDate(2024, 2, 29), QTime(1, 0)},
        {"no leap day in 2100", QDate(2100, 2, 28), QTime(23, 0), 7200, QDate(2100, 3, 1), QTime(1, 0)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Extent extent = timed(row.date, row.start);
        extent.setDuration(row.seconds);
        EXPECT_EQ(extent.endDate(), row.endDate);
        EXPECT_EQ(extent.endTime(), row.endTime);
    }
}

TEST(SchedulingExtent, MoveToKeepsTheEndDistance)
{
    Extent atTime = timed(QDate(2024, 6, 2), QTime(20, 0));
    atTime.setEndDate(QDate(2024, 6, 4));
    atTime.moveTo(QDate(2024, 6, 10));
    EXPECT_EQ(atTime.date(), QDate(2024, 6, 10));
    EXPECT_EQ(atTime.endDate(), QDate(2024, 6, 12));

    // Over a month end and a leap day.
    Extent astronomical = timed(QDate(2024, 1, 30), QTime(20, 0));
    astronomical.setEndDate(QDate(2024, 2, 1));
    astronomical.setEndAstronomicalTime({0, 0});
    astronomical.moveTo(QDate(2024, 2, 28));
    EXPECT_EQ(astronomical.endDate(), QDate(2024, 3, 1));

    Extent duration = timed(QDate(2024, 6, 2), QTime(20, 0));
    duration.setDuration(3600);
    duration.moveTo(QDate(2024, 6, 10));
    EXPECT_EQ(duration.date(), QDate(2024, 6, 10));
    EXPECT_EQ(duration.duration(), 3600);
    EXPECT_EQ(duration.endDate(), QDate(2024, 6, 10));

    // A model without a start date cannot give a distance: the end stays.
    Extent undated;
    undated.setEndDate(QDate(2024, 6, 4));
    undated.moveTo(QDate(2024, 6, 10));
    EXPECT_EQ(undated.date(), QDate(2024, 6, 10));
    EXPECT_EQ(undated.endDate(), QDate(2024, 6, 4));
}

TEST(SchedulingExtentDeathTest, EndDateTimeNeedsADurationEnd)
{
    Extent extent = timed(QDate(2024, 6, 2), QTime(20, 0));
    extent.setEndTime(QTime(22, 0));
    EXPECT_DEATH((void)extent.endDateTime(), "Assert: 'getEndType.. == EventEndType::Duration' is FALSE");
}

// The element form of every end kind, an unknown end type among them, in
// both streams.
TEST(SchedulingExtent, ElementFormRoundTrips)
{
    std::vector<Extent> extents;
    extents.emplace_back();
    extents.push_back(timed(QDate(2024, 6, 2), QTime(20, 0, 1, 5)));
    extents.back().setDuration(-1);
    extents.push_back(timed(QDate(2024, 6, 2), QTime(20, 0)));
    extents.back().setEndDate(QDate(2025, 1, 1));
    extents.back().setEndTime(QTime(6, 0));
    extents.emplace_back();
    extents.back().setStartAstronomicalTime({255, std::numeric_limits<qint64>::min()});
    extents.back().setEndDate(QDate(2025, 1, 1));
    extents.back().setEndAstronomicalTime({5, std::numeric_limits<qint64>::max()});
    for (const Extent &extent : extents) {
        EXPECT_EQ(ArchiveRoundTrip::textRoundTripValue(extent), extent);
    }
}

TEST(SchedulingRecurrenceEnd, KindChangesAndPayloads)
{
    RecurrenceEnd end;
    EXPECT_EQ(end.kind(), RecurrenceEndKind::Never);
    EXPECT_EQ(end.count(), -1);
    EXPECT_FALSE(end.untilDate().isValid());

    end.setCount(10);
    end.setKind(RecurrenceEndKind::Count); // same kind: kept
    EXPECT_EQ(end.count(), 10);
    end.setKind(RecurrenceEndKind::UntilDate);
    EXPECT_FALSE(end.untilDate().isValid());
    EXPECT_EQ(end.count(), -1);
    end.setUntilDate(QDate(2024, 12, 31));
    end.setKind(RecurrenceEndKind::Never);
    EXPECT_FALSE(end.untilDate().isValid());
    end.setKind(RecurrenceEndKind::Count);
    EXPECT_EQ(end.count(), -1);
}
