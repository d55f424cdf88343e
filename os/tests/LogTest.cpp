#include "os/Log.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace {

struct Delivery
{
    quint32 code;
    qint64 timeSecs;
    std::string text;
};

// A sink that keeps what it receives and may then act (log again, remove a
// sink). Relies on the log mutex to serialise deliveries.
struct Recorder
{
    std::vector<Delivery> deliveries;
    std::function<void(const Delivery &)> afterDelivery;
};

void recordSink(quint32 code, qint64 timeSecs, const char *text, void *userData)
{
    auto *recorder = static_cast<Recorder *>(userData);
    recorder->deliveries.push_back({code, timeSecs, text});
    if (recorder->afterDelivery)
        recorder->afterDelivery(recorder->deliveries.back());
}

void logWith(quint32 code, bool appendNewline, const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    logVPrintf(code, appendNewline, format, arguments);
    va_end(arguments);
}

void logPlain(quint32 number, const char *format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    logVPrintfPlain(number, format, arguments);
    va_end(arguments);
}

class LogTest : public testing::Test
{
protected:
    void SetUp() override { addLogSink(recordSink, &m_recorder); }
    void TearDown() override { removeLogSink(recordSink, &m_recorder); }

    std::vector<std::string> texts() const
    {
        std::vector<std::string> result;
        for (const Delivery &d : m_recorder.deliveries)
            result.push_back(d.text);
        return result;
    }

    Recorder m_recorder;
};

} // namespace

TEST_F(LogTest, NewlineIsAppendedOnlyWhereItFits)
{
    const std::string a510(510, 'a');
    const std::string a511(511, 'a');
    const struct
    {
        const char *name;
        std::string message;
        bool appendNewline;
        std::string delivered;
    } cases[] = {
        {"short text gets one", "cue 4 go", true, "cue 4 go\n"},
        {"text ending in a line feed gets no second one", "cue 4 go\n", true, "cue 4 go\n"},
        {"510 characters get one", a510, true, a510 + "\n"},
        {"510 characters ending in a line feed stay", std::string(509, 'a') + "\n", true,
         std::string(509, 'a') + "\n"},
        {"511 characters get none", a511, true, a511},
        {"longer text is cut to 511 and gets none", std::string(100000, 'a'), true, a511},
        {"no newline asked for", "cue 4 go", false, "cue 4 go"},
        {"a lone line feed stays one", "\n", true, "\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        m_recorder.deliveries.clear();
        logWith(200, c.appendNewline, "%s", c.message.c_str());
        ASSERT_EQ(m_recorder.deliveries.size(), 1u);
        EXPECT_EQ(m_recorder.deliveries[0].text, c.delivered);
        EXPECT_EQ(m_recorder.deliveries[0].code, 200u);
    }
}

TEST_F(LogTest, MessagesThatFormatToNothingAreDropped)
{
    logWith(200, true, "%s", "");
    // A surrogate has no multibyte form, so formatting fails.
    const wchar_t broken[] = {wchar_t(0xD800), 0};
    logWith(200, true, "%ls", broken);
    EXPECT_TRUE(m_recorder.deliveries.empty());
}

TEST_F(LogTest, EachEntryPointMakesItsCode)
{
    const qint64 before = qint64(std::time(nullptr));
    logPrintf(6, 2, "category %d level %d", 6, 2);
    logPrintf(0, 0, "%s %s started", "Lanterix", "2.16.5");
    logPrintfCode(114, "autosave failed");
    logPlain(6, "%d%%", 40);
    const qint64 after = qint64(std::time(nullptr));

    ASSERT_EQ(m_recorder.deliveries.size(), 4u);
    const Delivery expected[] = {
        {180, 0, "category 6 level 2\n"},
        {130, 0, "Lanterix 2.16.5 started\n"},
        {114, 0, "autosave failed\n"},
        {110, 0, "40%"},
    };
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].text);
        EXPECT_EQ(m_recorder.deliveries[i].code, expected[i].code);
        EXPECT_EQ(m_recorder.deliveries[i].text, expected[i].text);
        EXPECT_GE(m_recorder.deliveries[i].timeSecs, before);
        EXPECT_LE(m_recorder.deliveries[i].timeSecs, after);
    }
}

TEST_F(LogTest, SinkIsHeldOnceAndRemovedSinksGetNothing)
{
    addLogSink(recordSink, &m_recorder); // already there: kept once
    logPrintf(1, 1, "one");
    EXPECT_EQ(texts(), std::vector<std::string>{"one\n"});

    removeLogSink(recordSink, &m_recorder);
    removeLogSink(recordSink, &m_recorder); // not there: no effect
    logPrintf(1, 1, "nobody listens"); // no sinks at all
    EXPECT_EQ(texts(), std::vector<std::string>{"one\n"});
}

TEST_F(LogTest, SinkMayLogFromInsideItsDelivery)
{
    m_recorder.afterDelivery = [](const Delivery &d) {
        if (d.text == "outer\n")
            logPrintfCode(d.code + 1, "inner");
    };
    logPrintfCode(300, "outer");
    ASSERT_EQ(m_recorder.deliveries.size(), 2u);
    EXPECT_EQ(m_recorder.deliveries[0].text, "outer\n");
    EXPECT_EQ(m_recorder.deliveries[1].text, "inner\n");
    EXPECT_EQ(m_recorder.deliveries[1].code, 301u);
}

TEST_F(LogTest, SinkRemovedDuringADeliveryIsNotCalledAgain)
{
    // Same callback, so the set orders the two by address: first, then second.
    Recorder pair[2];
    pair[0].afterDelivery = [&](const Delivery &) {
        removeLogSink(recordSink, &pair[0]); // itself, while it is being called
        removeLogSink(recordSink, &pair[1]);
    };
    addLogSink(recordSink, &pair[1]);
    addLogSink(recordSink, &pair[0]);

    logPrintf(2, 0, "remove both");
    logPrintf(2, 0, "after");

    EXPECT_EQ(pair[0].deliveries.size(), 1u);
    EXPECT_TRUE(pair[1].deliveries.empty());
    EXPECT_EQ(m_recorder.deliveries.size(), 2u); // the other sinks still served
}

TEST_F(LogTest, ConcurrentCallsDeliverWholeMessagesOneAtATime)
{
    // Counts deliveries that found another one still running.
    struct Overlap
    {
        std::atomic<int> inside{0};
        std::atomic<int> overlaps{0};
    } overlap;
    const LogSinkCallback detectOverlap = [](quint32, qint64, const char *, void *userData) {
        auto *o = static_cast<Overlap *>(userData);
        if (o->inside.fetch_add(1) != 0)
            ++o->overlaps;
        std::this_thread::yield(); // widens the window a missing lock would leave
        o->inside.fetch_sub(1);
    };
    addLogSink(detectOverlap, &overlap);

    constexpr int kThreads = 4;
    constexpr int kMessages = 250;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            for (int m = 0; m < kMessages; ++m)
                logPrintf(3, 1, "thread %d message %d", t, m);
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    removeLogSink(detectOverlap, &overlap);

    EXPECT_EQ(overlap.overlaps.load(), 0);

    ASSERT_EQ(m_recorder.deliveries.size(), size_t(kThreads * kMessages));
    std::vector<int> nextMessage(kThreads, 0);
    for (const Delivery &d : m_recorder.deliveries) {
        int t = -1;
        int m = -1;
        ASSERT_EQ(std::sscanf(d.text.c_str(), "thread %d message %d\n", &t, &m), 2) << d.text;
        ASSERT_TRUE(t >= 0 && t < kThreads);
        EXPECT_EQ(m, nextMessage[t]++); // each thread's messages in its order
        EXPECT_EQ(d.text, "thread " + std::to_string(t) + " message " + std::to_string(m) + "\n");
    }
}
