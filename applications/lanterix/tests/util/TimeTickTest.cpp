// The clock tick: "time" on every tick, "date" on the first tick and when
// the date turns (also backwards, as after a clock correction).

#include "applications/lanterix/util/TimeTick.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>

TEST(TimeTick, TimeEveryTickDateWhenItTurns)
{
    TimeTick tick;
    QStringList changed;
    tick.setSlotChanged([&](const QString &slot) { changed.append(slot); });
    const QDate day(2026, 3, 29);
    struct Step
    {
        QDateTime at;
        QStringList expected;
    };
    const Step steps[] = {
        {QDateTime(day, QTime(23, 59, 58)), {QStringLiteral("time"), QStringLiteral("date")}},
        {QDateTime(day, QTime(23, 59, 59)), {QStringLiteral("time")}},
        {QDateTime(day.addDays(1), QTime(0, 0, 0)), {QStringLiteral("time"), QStringLiteral("date")}},
        {QDateTime(day, QTime(12, 0, 0)), {QStringLiteral("time"), QStringLiteral("date")}},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.at.toString(Qt::ISODate).toStdString());
        changed.clear();
        tick.tick(step.at);
        EXPECT_EQ(changed, step.expected);
        EXPECT_EQ(tick.lastTick(), step.at);
    }

    TimeTick silent;
    silent.tick(QDateTime(day, QTime(1, 0)));
    EXPECT_EQ(silent.lastTick(), QDateTime(day, QTime(1, 0))) << "no listener: the tick is still remembered";
}
