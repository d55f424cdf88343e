#include "components/lx_engine/programming/OrvelSchedulingEvent.h"
#include "components/lx_engine/programming/SchedulingEvent.h"

#include "components/lx_engine/tests/ArchiveRoundTrip.h"
#include "components/lx_engine/tests/LegacyStreamBuilder.h"
#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/StreamCodes.h"

#include <gtest/gtest.h>

#include <QtCore/QTemporaryDir>

#include <functional>
#include <string>
#include <vector>

using namespace Scheduling;

namespace {

const QDate kJune2(2024, 6, 2);

// An event that sets every field, the per-date and recurrence parts included.
Orvel::SchedulingEvent fullEvent()
{
    Orvel::SchedulingEvent event;
    Extent model;
    model.setDate(kJune2);
    model.setStartTime(QTime(18, 30));
    model.setDuration(3600);
    event.setExtent(model);

    Extent &moved = event.occurrenceExtent(QDate(2024, 6, 9));
    moved.setStartAstronomicalTime({1, -600});
    moved.setEndDate(QDate(2024, 6, 10));
    moved.setEndTime(QTime(1, 0));

    RecurrenceRule rule;
    rule.setWeeklyDays(DayFlag::Sunday);
    event.setRule(rule);
    RecurrenceEnd end;
    end.setCount(5);
    event.setEnd(end);
    event.setDateRanges({DateRange(QDate(2024, 6, 1), QDate(2024, 6, 30))});
    event.setAuxValue(7);
    return event;
}

void expectSameEvent(const Archive::ObjectBase &loaded, const Orvel::SchedulingEvent &expected)
{
    const auto *event = dynamic_cast<const Orvel::SchedulingEvent *>(&loaded);
    ASSERT_NE(event, nullptr);
    EXPECT_TRUE(static_cast<const EventSeries &>(*event) == static_cast<const EventSeries &>(expected));
    EXPECT_EQ(event->auxValue(), expected.auxValue());
    EXPECT_EQ(event->auxValue2(), expected.auxValue2());
}

} // namespace

// The current form, byte by byte: element 516 with the model extent, the map
// of per-date extents, element 652 with the rule, the recurrence end and the
// ranges (the rule is not Once), then both numbers.
TEST(SchedulingEvent, GoldenBytesOfTheCurrentForm)
{
    const QByteArray bytes = ArchiveRoundTrip::store(fullEvent());
    EXPECT_EQ(bytes.toHex(' ').toStdString(),
              "01 fd "                                                           // element 509
              "02 04 00 00 00 00 00 25 8b 30 00 03 f8 3c 40 00 "                 // 516: 2 June, 18:30
              "00 00 00 00 00 00 0e 10 "                                         //   Duration 3600 s
              "00 08 00 00 00 01 00 00 00 00 00 25 8b 37 "                       // map, 1 entry: 9 June
              "02 04 00 00 00 00 00 25 8b 37 01 01 ff ff ff ff ff ff fd a8 "     //   516: sunset - 600 s
              "01 00 00 00 00 00 25 8b 38 00 36 ee 80 "                          //   AtTime 10 June 01:00
              "02 8c 02 00 01 40 "                                               // 652: Weekly, 1, Sunday
              "01 00 00 00 05 "                                                  // Count 5
              "00 09 00 00 00 01 02 06 00 00 00 00 00 25 8b 2f 00 00 00 00 00 25 8b 4c " // set: 1-30 June
              "00 00 00 07 ff ff ff ff");                                        // 7, -1
}

// Every form the saver writes comes back whole through both streams.
TEST(SchedulingEvent, RoundTripsInBothStreams)
{
    struct Row
    {
        const char *name;
        std::function<Orvel::SchedulingEvent()> make;
    };
    const std::vector<Row> rows{
        {"default", [] { return Orvel::SchedulingEvent(); }},
        {"full", [] { return fullEvent(); }},
        {"astronomical end, until date, unknown end type on an occurrence",
         [] {
             Orvel::SchedulingEvent event;
             Extent model;
             model.setDate(QDate(2023, 12, 31));
             model.setStartAstronomicalTime({3, 5400});
             model.setEndDate(QDate(2024, 1, 1));
             model.setEndAstronomicalTime({4, -3600});
             event.setExtent(model);
             RecurrenceRule rule;
             rule.setYearlyOnWeekDaysOfMonths(MonthFlag::March | MonthFlag::October, DayFlag::Sunday, WeekFlag::Last);
             rule.setFrequency(2);
             event.setRule(rule);
             RecurrenceEnd end;
             end.setUntilDate(QDate(2030, 2, 28));
             event.setEnd(end);
             event.setDateRanges({DateRange(QDate(2024, 1, 1), QDate(2024, 1, 1)), DateRange()});
             event.occurrenceExtent(QDate(2024, 2, 29)).setDuration(-1);
             event.setAuxValue(-5);
             event.setAuxValue2(47);
             return event;
         }},
        {"never ending daily", [] {
             Orvel::SchedulingEvent event;
             RecurrenceRule rule;
             rule.setType(RecurrenceType::Daily);
             rule.setFrequency(0);
             event.setRule(rule);
             return event;
         }},
    };
    QTemporaryDir folder;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const Orvel::SchedulingEvent event = row.make();
        expectSameEvent(*ArchiveRoundTrip::restore(ArchiveRoundTrip::store(event)), event);
        const QString path = folder.filePath(QStringLiteral("event.txt"));
        ArchiveRoundTrip::storeText(event, path);
        expectSameEvent(*ArchiveRoundTrip::restoreText(path), event);
    }

    // The plain event is made as itself and keeps its number.
    Event plain;
    plain.setAuxValue(99);
    plain.setExtent(fullEvent().extent());
    const auto loaded = ArchiveRoundTrip::restore(ArchiveRoundTrip::store(plain));
    ASSERT_EQ(loaded->typeId(), Event::kTypeCode);
    EXPECT_EQ(dynamic_cast<const Event &>(*loaded).auxValue(), 99);
    EXPECT_EQ(dynamic_cast<const Event &>(*loaded).extent(), plain.extent());
}

// A Once event stores neither its recurrence end nor its ranges: loading it
// gives the defaults, even over an event that held others.
TEST(SchedulingEvent, OnceStoresNoEndAndNoRanges)
{
    Orvel::SchedulingEvent event = fullEvent();
    event.setRule(RecurrenceRule());
    const QByteArray bytes = ArchiveRoundTrip::store(event);
    EXPECT_EQ(bytes.right(13).toHex(' ').toStdString(), "02 8c 00 00 01 00 00 00 07 ff ff ff ff"); // rule, 7, -1
    const auto loaded = ArchiveRoundTrip::restore(bytes);
    const auto &restored = dynamic_cast<const Orvel::SchedulingEvent &>(*loaded);
    EXPECT_EQ(restored.end().kind(), RecurrenceEndKind::Never);
    EXPECT_TRUE(restored.dateRanges().empty());
    EXPECT_EQ(restored.dateExtents(), event.dateExtents());

    Orvel::SchedulingEvent reused = fullEvent();
    (void)ArchiveRoundTrip::readFailure(bytes, [&](InStream &in) {
        in.beginElement(Orvel::SchedulingEvent::kTypeCode);
        reused.load(in);
    });
    EXPECT_EQ(reused.end(), RecurrenceEnd());
    EXPECT_TRUE(reused.dateRanges().empty());
}

// The older stored forms, at both edges of every gate.
TEST(SchedulingEvent, OlderStoredFormsAtEveryGate)
{
    const QDate may1(2024, 5, 1);
    const QDate may9(2024, 5, 9);
    // The legacy bare extent: a time-of-day start and no end.
    const auto bareExtent = [&](LegacyStreamBuilder &b) { b << may1 << false << QTime(9, 0) << qint8(3); };
    // A weekly rule in the legacy element, and its expected current value.
    const auto legacyWeekly = [](LegacyStreamBuilder &b) {
        b.begin(364) << qint8(1) << qint8(0x41);
        b.end(364);
    };
    RecurrenceRule weekly;
    weekly.setWeeklyDays(DayFlag::Monday | DayFlag::Sunday);
    const auto currentWeekly = [](LegacyStreamBuilder &b) {
        b.begin(652) << qint8(2) << qint8(0x41); // no frequency before 685
        b.end(652);
    };
    const auto singleDates = [&](LegacyStreamBuilder &b) {
        b.begin(9) << quint32(3) << may1 << may1 << may9;
        b.end(9);
    };
    const auto rangeSet = [&](LegacyStreamBuilder &b) {
        b.begin(9) << quint32(1);
        b.begin(518) << may1 << may9;
        b.end(518);
        b.end(9);
    };
    const auto elementExtent = [&](LegacyStreamBuilder &b) {
        b.begin(516) << may1 << false << QTime(9, 0) << qint8(3);
        b.end(516);
        b.begin(8) << quint32(0);
        b.end(8);
    };

    struct Row
    {
        quint16 version;
        const char *name;
        std::function<void(LegacyStreamBuilder &)> build; // after the opening tag
        std::function<void(const Orvel::SchedulingEvent &)> check;
    };
    const std::vector<Row> rows{
        {299, "astronomical start in minutes, duration as 32-bit seconds",
         [&](LegacyStreamBuilder &b) {
             b << may1 << true << qint8(0) << qint32(15) << qint8(0) << quint32(0xFFFFFFF0u);
             legacyWeekly(b);
             b << may9;
             singleDates(b);
             b << qint32(3);
         },
         [&](const Orvel::SchedulingEvent &e) {
             EXPECT_EQ(e.extent().startAstronomicalTime(), (AstronomicalTime{0, 900}));
             EXPECT_EQ(e.extent().getEndType(), EventEndType::Duration);
             EXPECT_EQ(e.extent().duration(), qint64(0xFFFFFFF0u));
             EXPECT_EQ(e.rule(), weekly);
             EXPECT_EQ(e.end().untilDate(), may9);
             EXPECT_EQ(e.dateRanges(), (std::set<DateRange>{{may1, may1}, {may9, may9}}));
             EXPECT_EQ(e.auxValue(), 3);
             EXPECT_EQ(e.auxValue2(), 47);
         }},
        {300, "offsets and durations in 64-bit seconds",
         [&](LegacyStreamBuilder &b) {
             b << may1 << true << qint8(5) << quint64(-900) << qint8(0) << quint64(7200);
             legacyWeekly(b);
             b << may9;
             singleDates(b);
             b << qint32(3);
         },
         [&](const Orvel::SchedulingEvent &e) {
             EXPECT_EQ(e.extent().startAstronomicalTime(), (AstronomicalTime{5, -900}));
             EXPECT_EQ(e.extent().duration(), 7200);
             EXPECT_EQ(e.auxValue2(), 47);
         }},
        {364, "an end of time type: one date-time; the until date alone",
         [&](LegacyStreamBuilder &b) {
             b << may1 << false << QTime(9, 0) << qint8(1) << QDateTime(may9, QTime(23, 15));
             legacyWeekly(b);
             b << may9;
             singleDates(b);
             b << qint32(3);
         },
         [&](const Orvel::SchedulingEvent &e) {
             EXPECT_EQ(e.extent().getEndType(), EventEndType::AtTime);
             EXPECT_EQ(e.extent().endDate(), may9);
             EXPECT_EQ(e.extent().endTime(), QTime(23, 15));
             EXPECT_EQ(e.end().untilDate(), may9);
         }},
        {365, "the recurrence end's kind",
         [&](LegacyStreamBuilder &b) {
             bareExtent(b);
             legacyWeekly(b);
             b << qint8(1) << qint32(12);
             singleDates(b);
             b << qint32(3);
         },
         [&](const Orvel::SchedulingEvent &e) {
             EXPECT_EQ(e.end().kind(), RecurrenceEndKind::Count);
             EXPECT_EQ(e.end().count(), 12);
         }},
        {367, "an astronomical end without a date is dropped",
         [&](LegacyStreamBuilder &b) {
             b << may1 << false << QTime(9, 0) << qint8(2) << qint8(1) << quint64(60);
             legacyWeekly(b);
             b << qint8(2);
             singleDates(b);
             b << qint32(3);
         },
         [&](const Orvel::SchedulingEvent &e) {
             EXPECT_EQ(e.extent().getEndType(), EventEndType::None);
             EXPECT_FALSE(e.extent().endDate().isValid());
             EXPECT_EQ(e.end().kind(), RecurrenceEndKind::Never);
         }},
        {368, "ends with their own date",
         [&](LegacyStreamBuilder &b) {
             b << may1 << false << QTime(9, 0) << qint8(2) << may9 << qint8(1) << quint64(60);
             legacyWeekly(b);
             b << qint8(0) << may9;
             singleDates(b);
             b << qint32(3);
         },
         [&](const Orvel::SchedulingEvent &e) {
             EXPECT_EQ(e.extent().getEndType(), EventEndType::AtAstronomicalTime);
             EXPECT_EQ(e.extent().endDate(), may9);
             EXPECT_EQ(e.extent().endAstronomicalTime(), (AstronomicalTime{1, 60}));
         }},
        {377, "no second number",
         [&](LegacyStreamBuilder &b) {
             bareExtent(b);
             legacyWeekly(b);
             b << qint8(2);
             singleDates(b);
             b << qint32(3);
         },
         [&](const Orvel::SchedulingEvent &e) { EXPECT_EQ(e.auxValue2(), 47); }},
        {378, "the second number",
         [&](LegacyStreamBuilder &b) {
             bareExtent(b);
             legacyWeekly(b);
             b << qint8(2);
             singleDates(b);
             b << qint32(3) << qint32(-1);
         },
         [&](const Orvel::SchedulingEvent &e) { EXPECT_EQ(e.auxValue2(), -1); }},
        {385, "a bare model extent and no per-date extents",
         [&](LegacyStreamBuilder &b) {
             bareExtent(b);
             legacyWeekly(b);
             b << qint8(2);
             singleDates(b);
             b << qint32(3) << qint32(8);
         },
         [&](const Orvel::SchedulingEvent &e) {
             EXPECT_EQ(e.extent().date(), may1);
             EXPECT_EQ(e.extent().startTime(), QTime(9, 0));
             EXPECT_TRUE(e.dateExtents().empty());
         }},
        {386, "extents in elements; of two equal dates the later wins",
         [&](LegacyStreamBuilder &b) {
             b.begin(516) << may1 << false << QTime(9, 0) << qint8(3);
             b.end(516);
             b.begin(8) << quint32(2);
             for (const int hour : {10, 11}) {
                 b << may9;
                 b.begin(516) << may9 << false << QTime(hour, 0) << qint8(3);
                 b.end(516);
             }
             b.end(8);
             legacyWeekly(b);
             b << qint8(2);
             singleDates(b);
             b << qint32(3) << qint32(8);
         },
         [&](const Orvel::SchedulingEvent &e) {
             EXPECT_EQ(e.extent().startTime(), QTime(9, 0));
             ASSERT_EQ(e.dateExtents().size(), 1u);
             EXPECT_EQ(e.dateExtents().at(may9).startTime(), QTime(11, 0));
             EXPECT_EQ(e.dateRanges().size(), 2u);
         }},
        {387, "ranges",
         [&](LegacyStreamBuilder &b) {
             elementExtent(b);
             legacyWeekly(b);
             b << qint8(2);
             rangeSet(b);
             b << qint32(3) << qint32(8);
         },
         [&](const Orvel::SchedulingEvent &e) {
             EXPECT_EQ(e.dateRanges(), (std::set<DateRange>{{may1, may9}}));
         }},
        {583, "the last legacy rule",
         [&](LegacyStreamBuilder &b) {
             elementExtent(b);
             legacyWeekly(b);
             b << qint8(2);
             rangeSet(b);
             b << qint32(3) << qint32(8);
         },
         [&](const Orvel::SchedulingEvent &e) { EXPECT_EQ(e.rule(), weekly); }},
        {584, "the current rule",
         [&](LegacyStreamBuilder &b) {
             elementExtent(b);
             currentWeekly(b);
             b << qint8(2);
             rangeSet(b);
             b << qint32(3) << qint32(8);
         },
         [&](const Orvel::SchedulingEvent &e) {
             EXPECT_EQ(e.rule(), weekly);
             EXPECT_EQ(e.auxValue(), 3);
             EXPECT_EQ(e.auxValue2(), 8);
         }},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(std::to_string(row.version) + ": " + row.name);
        LegacyStreamBuilder old(row.version);
        old.begin(Orvel::SchedulingEvent::kTypeCode);
        row.build(old);
        old.end(Orvel::SchedulingEvent::kTypeCode);
        const auto event = old.loadObjectAs<Orvel::SchedulingEvent>();
        ASSERT_TRUE(event);
        row.check(*event);
    }
}

// Damaged and hostile streams: an unknown recurrence-end kind is read as
// Never (so a save never meets it); counts beyond the limit, wrong tags and
// streams that end early fail the load.
TEST(SchedulingEvent, HostileStreams)
{
    {
        LegacyStreamBuilder old(780);
        old.begin(Event::kTypeCode);
        old.begin(516) << QDate() << false << QTime() << qint8(3);
        old.end(516);
        old.begin(8) << quint32(0);
        old.end(8);
        old.begin(652) << qint8(1) << qint16(4);
        old.end(652);
        old << qint8(9); // no such end kind: no payload follows
        old.begin(9) << quint32(0);
        old.end(9);
        old << qint32(1);
        old.end(Event::kTypeCode);
        const auto event = old.loadObjectAs<Event>();
        ASSERT_TRUE(event);
        EXPECT_EQ(event->end().kind(), RecurrenceEndKind::Never);
        EXPECT_EQ(event->rule().frequency(), 4);
        // Written back as a Never end.
        EXPECT_TRUE(ArchiveRoundTrip::restore(ArchiveRoundTrip::store(*event)) != nullptr);
    }

    const QByteArray good = ArchiveRoundTrip::store(fullEvent());
    const auto load = [](InStream &in) {
        Orvel::SchedulingEvent event;
        in.beginElement(Orvel::SchedulingEvent::kTypeCode);
        event.load(in);
        in.beginElement(StreamCode::Vector); // nothing follows: fails on a cut stream
    };

    // The map's count, bytes 28-31, set beyond the limit.
    QByteArray hugeCount = good;
    hugeCount.replace(28, 4, QByteArray::fromHex("ffffffff"));
    const auto countFailure = ArchiveRoundTrip::readFailure(hugeCount, load);
    ASSERT_TRUE(countFailure);
    EXPECT_NE(countFailure->find("exceeds the limit"), std::string::npos) << *countFailure;

    // The rule element tagged 364 where 652 belongs.
    QByteArray wrongTag = good;
    const qsizetype rule = good.indexOf(QByteArray::fromHex("028c0200"));
    ASSERT_GT(rule, 0);
    wrongTag.replace(rule, 2, QByteArray::fromHex("016c"));
    const auto tagFailure = ArchiveRoundTrip::readFailure(wrongTag, load);
    ASSERT_TRUE(tagFailure);
    EXPECT_EQ(*tagFailure, "Tag mismatch when trying to read opening tag Scheduling");

    for (const qsizetype cut : {qsizetype(5), qsizetype(40), good.size() - 3}) {
        SCOPED_TRACE(cut);
        EXPECT_TRUE(ArchiveRoundTrip::readFailure(good.left(cut), load));
    }
}

// A copy (and a clone) holds every field, both collections included; the
// clone has no object number.
TEST(SchedulingEvent, CloneCopiesEveryField)
{
    Orvel::SchedulingEvent event = fullEvent();
    event.setAuxValue2(123);
    event.setObjectId(4);
    const auto copy = event.clone();
    EXPECT_EQ(copy->objectId(), Archive::kNoObject);
    expectSameEvent(*copy, event);

    Event plain;
    plain.setDateRanges(event.dateRanges());
    plain.occurrenceExtent(kJune2);
    const auto plainCopy = plain.clone();
    const auto &copied = dynamic_cast<const Event &>(*plainCopy);
    EXPECT_EQ(copied.typeId(), Event::kTypeCode);
    EXPECT_EQ(copied.dateRanges(), plain.dateRanges());
    EXPECT_EQ(copied.dateExtents(), plain.dateExtents());
}

TEST(SchedulingEvent, OccurrenceExtentIsMadeFromTheModelOnce)
{
    EventSeries series;
    Extent model;
    model.setDate(QDate(2024, 6, 2));
    model.setStartTime(QTime(20, 0));
    model.setEndDate(QDate(2024, 6, 4));
    series.setExtent(model);

    Extent &occurrence = series.occurrenceExtent(QDate(2024, 6, 10));
    EXPECT_EQ(occurrence.date(), QDate(2024, 6, 10));
    EXPECT_EQ(occurrence.endDate(), QDate(2024, 6, 12));
    EXPECT_EQ(occurrence.startTime(), QTime(20, 0));
    occurrence.setStartTime(QTime(21, 0));
    // Asked again: the same entry, not a new copy of the model.
    EXPECT_EQ(series.occurrenceExtent(QDate(2024, 6, 10)).startTime(), QTime(21, 0));
    EXPECT_EQ(series.dateExtents().size(), 1u);
    EXPECT_EQ(series.extent(), model);
}
