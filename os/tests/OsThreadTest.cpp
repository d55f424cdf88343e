#include "os/OsThread.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <stdexcept>
#include <string>

namespace {

// What the entry function saw of its own thread.
struct Probe
{
    std::atomic<quint32> threadId{0};
    std::atomic<bool> ran{false};
    void *userData = nullptr;
    char platformName[16] = {};
    int nice = 0;
    int policy = -1;
};

void recordSelf(void *userData)
{
    auto *probe = static_cast<Probe *>(userData);
    probe->userData = userData;
    ::pthread_getname_np(::pthread_self(), probe->platformName, sizeof probe->platformName);
    errno = 0;
    probe->nice = ::getpriority(PRIO_PROCESS, 0);
    probe->policy = ::sched_getscheduler(0);
    probe->threadId = currentThreadId();
    probe->ran = true;
}

} // namespace

TEST(OsThread, RunsEntryThenJoinForgetsTheThread)
{
    OsThread thread;
    EXPECT_EQ(thread.threadId(), 0u);
    EXPECT_FALSE(thread.isStarted());

    Probe probe;
    ASSERT_TRUE(thread.start(recordSelf, &probe, "dmx-output-universe-7", OsThread::kNormalPriority));
    EXPECT_TRUE(thread.isStarted());
    const quint32 startedId = thread.threadId();
    EXPECT_NE(startedId, 0u);
    EXPECT_NE(startedId, currentThreadId());

    thread.join();
    EXPECT_TRUE(probe.ran);
    EXPECT_EQ(probe.userData, &probe);
    EXPECT_EQ(probe.threadId.load(), startedId);
    EXPECT_STREQ(probe.platformName, "dmx-output-univ"); // the platform keeps 15 bytes
    EXPECT_EQ(thread.name(), "dmx-output-universe-7");
    EXPECT_EQ(thread.threadId(), 0u);
    EXPECT_FALSE(thread.isStarted());

    thread.join(); // a second join does nothing
    EXPECT_EQ(thread.threadId(), 0u);

    // The object can start a new thread once joined.
    Probe again;
    ASSERT_TRUE(thread.start(recordSelf, &again, "again", OsThread::kNormalPriority));
    thread.join();
    EXPECT_TRUE(again.ran);
}

TEST(OsThread, JoinOfThreadNeverStartedDoesNothing)
{
    OsThread thread;
    thread.join();
    EXPECT_EQ(thread.threadId(), 0u);
    EXPECT_FALSE(thread.isStarted());
}

TEST(OsThread, UncaughtExceptionEndsOnlyTheThread)
{
    const struct
    {
        const char *name;
        OsThread::EntryFunction entry;
    } cases[] = {
        {"std exception", [](void *) { throw std::runtime_error("lamp gone"); }},
        {"not a std exception", [](void *) { throw 7; }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        OsThread thread;
        testing::internal::CaptureStderr();
        ASSERT_TRUE(thread.start(c.entry, nullptr, "lamp-scan", OsThread::kNormalPriority));
        thread.join();
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "Thread lamp-scan exited due to uncaught exception\n");
        EXPECT_EQ(thread.threadId(), 0u);
    }
}

TEST(OsThread, DestroyingAStartedThreadWaitsForIt)
{
    struct Shared
    {
        std::atomic<bool> go{false};
        std::atomic<bool> done{false};
    } shared;
    {
        OsThread thread;
        ASSERT_TRUE(thread.start(
            [](void *userData) {
                auto *s = static_cast<Shared *>(userData);
                while (!s->go)
                    yieldThread();
                sleepMilliseconds(20); // gives a missing join the chance to show
                s->done = true;
            },
            &shared, "waiter", OsThread::kNormalPriority));
        shared.go = true;
    }
    EXPECT_TRUE(shared.done);
}

TEST(OsThread, PriorityIndexIsAppliedBeforeTheEntryRuns)
{
    errno = 0;
    const int base = ::getpriority(PRIO_PROCESS, 0);
    ASSERT_EQ(errno, 0);

    const struct
    {
        const char *name;
        int index;
        int policy;
        int nice;
        bool mayNeedPrivilege;
    } cases[] = {
        {"normal keeps the starter's nice value", 3, SCHED_OTHER, base, false},
        {"lowest", 1, SCHED_OTHER, 19, false},
        {"below normal", 2, SCHED_OTHER, std::min(base + 10, 19), false},
        {"above normal", 4, SCHED_OTHER, std::max(base - 5, -20), true},
        {"highest", 5, SCHED_OTHER, std::max(base - 10, -20), true},
        {"beyond highest counts as highest", 9, SCHED_OTHER, std::max(base - 10, -20), true},
        {"below lowest is idle-only", 0, SCHED_IDLE, base, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Probe probe;
        OsThread thread;
        testing::internal::CaptureStderr();
        ASSERT_TRUE(thread.start(recordSelf, &probe, "priority", c.index));
        thread.join();
        const std::string printed = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(probe.ran);
        if (c.mayNeedPrivilege && !printed.empty()) {
            // Without the privilege to raise priority: reported, run at normal.
            EXPECT_EQ(printed, "Couldn't set thread priority, error 13\n");
            EXPECT_EQ(probe.nice, base);
        } else {
            EXPECT_EQ(printed, "");
            EXPECT_EQ(probe.nice, c.nice);
        }
        EXPECT_EQ(probe.policy, c.policy);
    }
}
