#include "components/lx_engine/programming/presets/TimelineBuilder.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>

#include <memory>

namespace {

// Counts the queue events that reach the application object.
class QueueEventCounter : public QObject
{
public:
    int busy = 0;
    int idle = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == TimelineBuilder::QueueEvent::eventType())
            ++(static_cast<TimelineBuilder::QueueEvent *>(event)->isBusy() ? busy : idle);
        return QObject::eventFilter(watched, event);
    }
};

class TimelineBuilderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        TimelineBuilder::resetForTests();
        QCoreApplication::instance()->installEventFilter(&m_events);
    }
    void TearDown() override
    {
        QCoreApplication::instance()->removeEventFilter(&m_events);
        TimelineBuilder::resetForTests();
    }

    QueueEventCounter m_events;
};

} // namespace

TEST_F(TimelineBuilderTest, QueueEventTypeIsRegisteredOnceAndCarriesTheBusyFlag)
{
    const QEvent::Type type = TimelineBuilder::QueueEvent::eventType();
    EXPECT_GE(int(type), int(QEvent::User));
    EXPECT_EQ(TimelineBuilder::QueueEvent::eventType(), type);
    EXPECT_TRUE(TimelineBuilder::QueueEvent(true).isBusy());
    EXPECT_FALSE(TimelineBuilder::QueueEvent(false).isBusy());
    EXPECT_EQ(TimelineBuilder::QueueEvent(false).type(), type);
}

TEST_F(TimelineBuilderTest, FrameFolderFollowsTheWorkingFolder)
{
    EXPECT_TRUE(TimelineBuilder::folder().isEmpty()) << "never started";
    QTemporaryDir first;
    QTemporaryDir second;
    TimelineBuilder::start(first.path());
    EXPECT_EQ(TimelineBuilder::folder(), first.path() + "/framearrays/");
    EXPECT_TRUE(QDir(first.path() + "/framearrays").exists());

    // Saved under a new path: the queue starts again with the new folder.
    TimelineBuilder::start(second.path());
    EXPECT_EQ(TimelineBuilder::folder(), second.path() + "/framearrays/");
    EXPECT_TRUE(QDir(second.path() + "/framearrays").exists());
    EXPECT_EQ(TimelineBuilder::record().startCount, 2);
    EXPECT_TRUE(TimelineBuilder::record().started);
}

TEST_F(TimelineBuilderTest, ParkHoldsBackUntilTheSweepAndCancelDoesNot)
{
    QTemporaryDir working;
    TimelineBuilder::start(working.path());

    // Before a save: hold back; the wait returns at once, nothing is running.
    TimelineBuilder::cancelOrPark(true, nullptr);
    EXPECT_TRUE(TimelineBuilder::record().parked);
    EXPECT_EQ(TimelineBuilder::pendingCount(), 0);
    // After the save: the clean-up releases the held-back queue.
    TimelineBuilder::sweep();
    EXPECT_FALSE(TimelineBuilder::record().parked);

    // Closing cancels; nothing is held back.
    TimelineBuilder::cancelOrPark(false, nullptr);
    EXPECT_FALSE(TimelineBuilder::record().parked);
    EXPECT_EQ(TimelineBuilder::record().parkCount, 1);
    EXPECT_EQ(TimelineBuilder::record().cancelCount, 1);
    EXPECT_EQ(TimelineBuilder::record().sweepCount, 1);

    // With no job ever held back or woken, no busy or idle is announced.
    QCoreApplication::processEvents();
    EXPECT_EQ(m_events.busy, 0);
    EXPECT_EQ(m_events.idle, 0);
}

TEST_F(TimelineBuilderTest, SweepDeletesNoFrameFileItCannotJudge)
{
    QTemporaryDir working;
    TimelineBuilder::start(working.path());
    QFile file(TimelineBuilder::folder() + "{00000000-0000-0000-0000-000000000001}.fa");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    TimelineBuilder::sweep();
    EXPECT_TRUE(file.exists());
}

TEST_F(TimelineBuilderTest, BuildsAreHandedOverInTimelineOrderAndTheSetsEmptied)
{
    struct Case
    {
        const char *name;
        TimelineBuilder::ChangeMap builds;
        std::vector<std::pair<quint32, Timeline::ChangeSet>> expected;
        quint32 generations; // one per timeline below 1000, with codes or without
    };
    const std::vector<Case> cases{
        {"two timelines, key order", {{7, {0x20000064u}}, {2, {0x30000001u, 0x20000000u}}},
         {{2, {0x20000000u, 0x30000001u}}, {7, {0x20000064u}}}, 2},
        {"empty sets queue nothing", {{3, {}}}, {}, 1},
        {"timeline numbers from 1000 on queue nothing", {{999, {0x20000001u}}, {1000, {0x20000001u}},
                                                         {0xFFFFFFFFu, {0xFFFFFFFFu}}},
         {{999, {0x20000001u}}}, 1},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        TimelineBuilder::resetForTests();
        TimelineBuilder::ChangeMap builds = test.builds;
        TimelineBuilder::enqueueBuilds(builds);
        EXPECT_EQ(TimelineBuilder::record().changes, test.expected);
        EXPECT_EQ(TimelineBuilder::record().generation, test.generations);
        for (const auto &[timeline, changes] : builds)
            EXPECT_TRUE(changes.empty()) << "timeline " << timeline;

        // The map form works on a copy.
        TimelineBuilder::resetForTests();
        const TimelineBuilder::ChangeMap kept = test.builds;
        TimelineBuilder::enqueueChangeMap(kept);
        EXPECT_EQ(TimelineBuilder::record().changes, test.expected);
        EXPECT_EQ(kept, test.builds);
    }
}
