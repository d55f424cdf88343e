#include "os/TerminationRequests.h"

#include <gtest/gtest.h>

#include <QtTest/QSignalSpy>

#include <csignal>
#include <memory>

namespace {

struct sigaction currentAction(int signalNumber)
{
    struct sigaction action {};
    sigaction(signalNumber, nullptr, &action);
    return action;
}

} // namespace

TEST(TerminationRequests, SignalsRaisedBeforeWatchingArriveInOrderOnTheEventLoop)
{
    auto requests = std::make_unique<TerminationRequests>();
    QSignalSpy spy(requests.get(), &TerminationRequests::terminationRequested);

    // Both arrive before anything reads them: the process must survive them.
    ASSERT_EQ(raise(SIGTERM), 0);
    ASSERT_EQ(raise(SIGINT), 0);
    requests->startWatching();
    ASSERT_TRUE(spy.wait(5000));
    if (spy.count() < 2) {
        ASSERT_TRUE(spy.wait(5000));
    }
    ASSERT_EQ(spy.count(), 2);
    EXPECT_EQ(spy.at(0).at(0).toInt(), SIGTERM);
    EXPECT_EQ(spy.at(1).at(0).toInt(), SIGINT);

    // Later signals come too.
    ASSERT_EQ(raise(SIGTERM), 0);
    ASSERT_TRUE(spy.wait(5000));
    EXPECT_EQ(spy.count(), 3);
}

TEST(TerminationRequests, RestoresEarlierActionsWhenDestroyed)
{
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction saved {};
    ASSERT_EQ(sigaction(SIGTERM, &ignore, &saved), 0);
    const auto interruptBefore = currentAction(SIGINT).sa_handler;

    {
        TerminationRequests requests;
        EXPECT_NE(currentAction(SIGTERM).sa_handler, SIG_IGN);
    }
    EXPECT_EQ(currentAction(SIGTERM).sa_handler, SIG_IGN);
    EXPECT_EQ(currentAction(SIGINT).sa_handler, interruptBefore);
    sigaction(SIGTERM, &saved, nullptr);
}
