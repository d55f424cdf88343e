#include "zephon_core/util/SyncPropertyAnimation.h"

#include <gtest/gtest.h>

#include <QtCore/QPointer>
#include <QtCore/QTimeLine>

#include <memory>

namespace {

class FakeLamp : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int level READ level WRITE setLevel)

public:
    int level() const { return m_level; }
    void setLevel(int level) { m_level = level; }

private:
    int m_level = -1;
};

// An animation of lamp.level from 0 to `periodMs`, so that the level shows
// the animation's current time directly.
std::unique_ptr<SyncPropertyAnimation> makeBlink(FakeLamp &lamp, int periodMs)
{
    auto blink = std::make_unique<SyncPropertyAnimation>(nullptr);
    blink->animation()->setTargetObject(&lamp);
    blink->animation()->setPropertyName("level");
    blink->animation()->setStartValue(0);
    blink->animation()->setEndValue(periodMs);
    blink->setPeriod(periodMs);
    return blink;
}

// Moves the shared time line of `periodMs` to `frame`, as its ticks would.
void driveTo(int periodMs, int frame)
{
    QTimeLine *timeLine = SyncPropertyAnimation::sharedTimeLine(periodMs);
    ASSERT_NE(timeLine, nullptr);
    // Frame f covers the times from f / 511 to (f + 1) / 511 of the duration;
    // aim at its middle.
    const double framePosition = (frame + 0.5) / SyncPropertyAnimation::kLastFrame;
    timeLine->setCurrentTime(int(framePosition * periodMs));
    ASSERT_EQ(timeLine->currentFrame(), frame);
}

} // namespace

TEST(SyncPropertyAnimation, FramesMapToTimeUpAndBack)
{
    const struct
    {
        const char *name;
        int periodMs;
        int frame;
        int expectedMs;
    } cases[] = {
        {"first frame", 1000, 0, 0},
        {"last frame before the turn", 1000, 255, 998},
        {"first frame after the turn, mirrored from 1001", 1000, 256, 999},
        {"last frame is back at 0", 1000, 511, 0},
        {"truncates toward zero", 1000, 1, 3},
        {"long period: no 32-bit overflow", 3000000, 400, 1303327},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FakeLamp lamp;
        auto blink = makeBlink(lamp, c.periodMs);
        blink->setRunning(true);
        blink->frameChanged(c.frame);
        EXPECT_EQ(blink->animation()->currentTime(), c.expectedMs);
        EXPECT_EQ(lamp.level(), c.expectedMs);
    }
}

TEST(SyncPropertyAnimation, AnimationsOfOnePeriodShareOnePhase)
{
    FakeLamp first, second;
    auto a = makeBlink(first, 1000);
    auto b = makeBlink(second, 1000);
    a->setRunning(true);
    EXPECT_TRUE(a->isRunning());
    EXPECT_EQ(a->animation()->state(), QAbstractAnimation::Paused);
    driveTo(1000, 77); // "time passes" before the second starts
    b->setRunning(true);
    EXPECT_EQ(SyncPropertyAnimation::sharedTimeLineUsers(1000), 2);

    driveTo(1000, 300);
    EXPECT_EQ(a->animation()->currentTime(), 2 * 1000 - 2 * 300 * 1000 / 511);
    EXPECT_EQ(second.level(), first.level());
    // Starting again while running changes nothing.
    b->setRunning(true);
    EXPECT_EQ(SyncPropertyAnimation::sharedTimeLineUsers(1000), 2);
}

TEST(SyncPropertyAnimation, LastStopDeletesTheTimeLineAndRestartBeginsAtFrameZero)
{
    FakeLamp lamp;
    auto blink = makeBlink(lamp, 1200);
    blink->setOffValue(-5);
    EXPECT_EQ(lamp.level(), -5); // applied at once while stopped
    blink->setRunning(true);
    QPointer<QTimeLine> first = SyncPropertyAnimation::sharedTimeLine(1200);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->state(), QTimeLine::Running);
    EXPECT_EQ(first->loopCount(), 0);
    EXPECT_EQ(first->duration(), 1200);
    EXPECT_EQ(first->endFrame(), 511);
    driveTo(1200, 100);

    // Changing the off value while running only stores it.
    blink->setOffValue(42);
    EXPECT_NE(lamp.level(), 42);
    blink->setRunning(false);
    EXPECT_FALSE(blink->isRunning());
    EXPECT_EQ(lamp.level(), 42);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(SyncPropertyAnimation::sharedTimeLineUsers(1200), 0);

    // Stopping a stopped animation leaves the property alone.
    lamp.setLevel(7);
    blink->setRunning(false);
    EXPECT_EQ(lamp.level(), 7);

    blink->setRunning(true);
    ASSERT_NE(SyncPropertyAnimation::sharedTimeLine(1200), nullptr);
    EXPECT_EQ(SyncPropertyAnimation::sharedTimeLine(1200)->currentFrame(), 0);
}

TEST(SyncPropertyAnimation, ChangingPeriodJoinsTheOtherPhase)
{
    FakeLamp slowLamp, fastLamp;
    auto slow = makeBlink(slowLamp, 2000);
    auto fast = makeBlink(fastLamp, 1000);
    slow->setRunning(true);
    fast->setRunning(true);

    fast->setPeriod(2000);
    EXPECT_TRUE(fast->isRunning());
    EXPECT_EQ(fast->period(), 2000);
    EXPECT_EQ(SyncPropertyAnimation::sharedTimeLine(1000), nullptr);
    EXPECT_EQ(SyncPropertyAnimation::sharedTimeLineUsers(2000), 2);
    fast->animation()->setEndValue(2000);
    driveTo(2000, 128);
    EXPECT_EQ(fast->animation()->currentTime(), 2 * 128 * 2000 / 511);
    EXPECT_EQ(slow->animation()->currentTime(), fast->animation()->currentTime());
    EXPECT_EQ(slowLamp.level(), fastLamp.level());

    // A stopped animation only takes the new period.
    slow->setRunning(false);
    slow->setPeriod(500);
    EXPECT_FALSE(slow->isRunning());
    EXPECT_EQ(SyncPropertyAnimation::sharedTimeLine(500), nullptr);
    EXPECT_EQ(SyncPropertyAnimation::sharedTimeLineUsers(2000), 1);
}

TEST(SyncPropertyAnimation, DestroyingARunningAnimationReleasesItsTimeLine)
{
    FakeLamp lamp;
    auto a = makeBlink(lamp, 1700);
    auto b = makeBlink(lamp, 1700);
    a->setRunning(true);
    b->setRunning(true);
    QPointer<QTimeLine> timeLine = SyncPropertyAnimation::sharedTimeLine(1700);
    a.reset();
    EXPECT_EQ(SyncPropertyAnimation::sharedTimeLineUsers(1700), 1);
    EXPECT_FALSE(timeLine.isNull());
    b.reset();
    EXPECT_TRUE(timeLine.isNull());
    EXPECT_EQ(SyncPropertyAnimation::sharedTimeLineUsers(1700), 0);

    // Without a target, stopping and off values write nothing and do no harm.
    SyncPropertyAnimation orphan(nullptr);
    orphan.setOffValue(3);
    orphan.setRunning(true);
    orphan.setRunning(false);
    EXPECT_EQ(SyncPropertyAnimation::sharedTimeLine(orphan.period()), nullptr);
}

#include "SyncPropertyAnimationTest.moc"
