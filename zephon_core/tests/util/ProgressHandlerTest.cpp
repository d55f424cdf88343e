#include "zephon_core/util/ProgressHandler.h"

#include <gtest/gtest.h>

#include <QtCore/QStringList>

#include <stdexcept>
#include <utility>

namespace {

using namespace std::chrono_literals;

// Records every report in order: "p value/maximum" and "t text|detail".
struct Recorder
{
    QStringList events;

    static void onProgress(quint64 value, quint64 maximum, void *userData)
    {
        static_cast<Recorder *>(userData)->events.append(
            QStringLiteral("p %1/%2").arg(value).arg(maximum));
    }
    static void onText(const QString &text, const QString &detail, void *userData)
    {
        static_cast<Recorder *>(userData)->events.append(QStringLiteral("t %1|%2").arg(text, detail));
    }

    QStringList take() { return std::exchange(events, {}); }
};

class ProgressHandlerTest : public testing::Test
{
protected:
    ProgressHandlerTest()
        : handler(&Recorder::onProgress, &Recorder::onText, &recorder)
    {
        handler.clock = [this] { return now; };
    }

    Recorder recorder;  // declared first: outlives the handler's destructor report
    std::chrono::steady_clock::time_point now{1000s};
    ProgressHandler handler;
};

TEST_F(ProgressHandlerTest, EvenRangeReportsEachStepAndTheEnd)
{
    handler.beginRange(4, 0);
    for (int i = 0; i < 3; ++i)
        handler.advance(1);
    handler.endRange();
    EXPECT_EQ(recorder.take(),
              QStringList({"p 0/4", "t |", "p 1/4", "p 2/4", "p 3/4", "p 4/4"}));
    EXPECT_TRUE(handler.ranges.empty());
}

TEST_F(ProgressHandlerTest, AdvanceStopsAtTheLastStepAndOnlyEndRangeCompletes)
{
    handler.beginRange(4, 0);
    recorder.take();

    handler.advance(10);
    EXPECT_EQ(handler.ranges.back().position, 3u);
    handler.advance(1);                                        // no change, no report
    handler.advance(std::numeric_limits<quint64>::max());      // no wrap-around
    handler.setValue(4);                                       // not below the count: ignored
    handler.advance(0);
    handler.setValue(0);
    EXPECT_EQ(recorder.take(), QStringList({"p 3/4"}));

    handler.setValue(1);
    handler.setValue(1);  // setValue reports even without a change
    EXPECT_EQ(recorder.take(), QStringList({"p 1/4", "p 1/4"}));

    handler.endRange();
    handler.endRange();  // nothing left to close
    handler.advance(1);
    handler.setValue(1);
    EXPECT_EQ(recorder.take(), QStringList({"p 4/4"}));
}

TEST_F(ProgressHandlerTest, WeightedRangeScalesTheNestedRangeByItsStep)
{
    handler.beginWeightedRange({1, 10, 1, 1}, 0);
    handler.advance(1);
    handler.beginRange(2, 0);
    handler.advance(1);
    handler.endRange();
    handler.advance(1);
    handler.endRange();
    EXPECT_EQ(recorder.take(), QStringList({"p 0/13", "t |", "p 1/13",
                                            "p 12/26",   // (1 x 2) + 10 x 1
                                            "p 22/26",   // inner closed: step 1 complete
                                            "p 11/13", "p 13/13"}));
}

TEST_F(ProgressHandlerTest, NestedRangesDoNotJumpToTheStartOrTheEnd)
{
    handler.beginRange(2, 0);
    recorder.take();
    handler.beginRange(3, 0);
    handler.endRange();  // a position inside the range is shown
    handler.beginBusyRange(0);
    handler.endRange();  // closed with no steps: overall value 0, not shown
    handler.advance(1);
    handler.beginRange(3, 0);
    handler.endRange();  // overall value = maximum, not shown
    handler.endRange();  // the outermost range shows its end
    EXPECT_EQ(recorder.take(), QStringList({"p 3/6", "p 1/2", "p 2/2"}));
}

TEST_F(ProgressHandlerTest, BusyRangeAbsorbsInnerRanges)
{
    handler.beginBusyRange(0);
    handler.advance(2);
    handler.beginRange(5, 0);  // absorbed; the outermost range restarts its report
    EXPECT_EQ(handler.ranges.size(), 1u);
    EXPECT_EQ(handler.ranges.back().busyDepth, 2u);
    handler.advance(1);    // counts on the busy range
    handler.setValue(7);   // a busy range takes any value
    handler.endRange();    // only undoes the absorption
    EXPECT_EQ(handler.ranges.size(), 1u);
    handler.endRange();
    EXPECT_TRUE(handler.ranges.empty());
    EXPECT_EQ(recorder.take(), QStringList({"p 0/0", "t |", "p 2/0", "p 2/0", "t |", "p 3/0",
                                            "p 7/0", "p 7/7"}));
}

TEST_F(ProgressHandlerTest, BusyRangeInsideDeterminateRangeReportsItsCount)
{
    handler.beginRange(4, 0);
    handler.advance(1);
    handler.beginBusyRange(0);
    handler.advance(3);
    handler.endRange();
    EXPECT_EQ(recorder.take(), QStringList({"p 0/4", "t |", "p 1/4", "p 3/0",
                                            "p 6/12"}));  // busy closed at 3 of 3: step 1 complete
}

TEST_F(ProgressHandlerTest, DelayHoldsBackReportsAndDeliversPendingTextOnce)
{
    handler.beginRange(4, 500);
    handler.setText(QStringLiteral("Saving project"));
    now += 100ms;
    handler.setDetail(QStringLiteral("Saving archive..."));
    handler.advance(1);
    now += 399ms;  // 499 ms after the start
    handler.advance(1);
    EXPECT_EQ(recorder.take(), QStringList());
    EXPECT_TRUE(handler.textPending);

    now += 1ms;  // the delay has passed
    handler.advance(1);
    handler.endRange();
    EXPECT_EQ(recorder.take(), QStringList({"t Saving project|Saving archive...", "p 3/4",
                                            "p 4/4"}));
    EXPECT_FALSE(handler.textPending);

    // A new outermost range restarts the clock.
    now += 10s;
    handler.beginRange(2, 500);
    handler.setText(QStringLiteral("Closing"));
    handler.advance(1);
    EXPECT_EQ(recorder.take(), QStringList());
    now += 500ms;
    handler.endRange();
    EXPECT_EQ(recorder.take(), QStringList({"t Closing|Saving archive...", "p 2/2"}));
}

TEST_F(ProgressHandlerTest, TextsWithoutProgressCallbackAndSuppression)
{
    handler.progressCallback = nullptr;
    handler.beginRange(3, 0);  // range operations need a progress callback
    EXPECT_TRUE(handler.ranges.empty());
    handler.setText(QStringLiteral("Opening"));
    handler.setDetail(QStringLiteral("Expanding file..."));
    EXPECT_EQ(recorder.take(), QStringList({"t Opening|", "t Opening|Expanding file..."}));

    handler.textSuppressed = true;
    handler.setText(QStringLiteral("Hidden"));
    EXPECT_EQ(recorder.take(), QStringList());
    EXPECT_EQ(handler.text, QStringLiteral("Hidden"));
}

TEST_F(ProgressHandlerTest, DestructionWithOpenRangesReportsTheEndOnce)
{
    {
        ProgressHandler local(&Recorder::onProgress, nullptr, &recorder);
        local.beginRange(3, 0);
        local.beginRange(2, 0);
        local.advance(1);
        recorder.take();
    }
    EXPECT_EQ(recorder.take(), QStringList({"p 1/1"}));

    {
        ProgressHandler idle(&Recorder::onProgress, nullptr, &recorder);
        idle.beginRange(3, 0);
        idle.endRange();
        recorder.take();
    }
    EXPECT_EQ(recorder.take(), QStringList());
}

TEST_F(ProgressHandlerTest, RangesWithoutStepsStayPut)
{
    handler.beginRange(0, 0);
    handler.advance(5);
    handler.setValue(1);
    EXPECT_EQ(handler.ranges.back().position, 0u);
    handler.endRange();

    handler.beginWeightedRange({}, 0);
    handler.advance(5);
    handler.beginRange(2, 0);
    handler.advance(1);
    handler.endRange();
    handler.endRange();
    EXPECT_TRUE(handler.ranges.empty());
}

TEST_F(ProgressHandlerTest, RunTasksClosesItsRangeAlsoWhenATaskThrows)
{
    int ran = 0;
    runTasks(&handler, {[&] { ++ran; }, [&] { ++ran; }, [&] { ++ran; }});
    EXPECT_EQ(ran, 3);
    EXPECT_EQ(recorder.take(), QStringList({"p 0/3", "t |", "p 1/3", "p 2/3", "p 3/3"}));

    handler.beginRange(2, 0);
    recorder.take();
    EXPECT_THROW(runTasks(&handler, {[&] { ++ran; }, [] { throw std::runtime_error("task"); },
                                     [&] { ++ran; }}),
                 std::runtime_error);
    EXPECT_EQ(ran, 4);
    EXPECT_EQ(handler.ranges.size(), 1u);  // only the caller's range is left

    runTasks(nullptr, {[&] { ++ran; }, [&] { ++ran; }});
    EXPECT_EQ(ran, 6);
}

TEST_F(ProgressHandlerTest, RangeGuardEndsTheRangeOnce)
{
    handler.beginRange(2, 0);
    {
        handler.beginRange(3, 0);
        ProgressHandler::RangeGuard guard(&handler);
        ProgressHandler::RangeGuard moved(std::move(guard));
        ProgressHandler::RangeGuard none(nullptr);
    }
    EXPECT_EQ(handler.ranges.size(), 1u);
}

TEST_F(ProgressHandlerTest, CancelFlagIsSharedAndNeverNull)
{
    ASSERT_TRUE(handler.cancelFlag);
    EXPECT_FALSE(handler.cancelFlag->load());

    auto shared = std::make_shared<std::atomic<bool>>(false);
    handler.setCancelFlag(shared);
    shared->store(true);
    EXPECT_TRUE(handler.cancelFlag->load());

    handler.setCancelFlag(nullptr);
    ASSERT_TRUE(handler.cancelFlag);
    EXPECT_FALSE(handler.cancelFlag->load());
}

} // namespace
