#include "zephon_core/util/GatedEditor.h"

#include <gtest/gtest.h>

#include <QtCore/QElapsedTimer>
#include <QtTest/QTest>

#include <algorithm>
#include <memory>
#include <vector>

using Zephon::Deprecated::GatedEditor;

namespace {

// Test time: timers made through factory() run out when advanceTo() passes
// their due time, earliest first.
class FakeTimerClock
{
public:
    class FakeSingleShotTimer final : public SingleShotTimer
    {
    public:
        explicit FakeSingleShotTimer(FakeTimerClock &clock) : m_clock(clock) {}
        void start(int intervalMs) override
        {
            m_dueMs = m_clock.m_nowMs + std::max(intervalMs, 0);
            m_active = true;
        }
        void stop() override { m_active = false; }
        bool isActive() const override { return m_active; }

    private:
        friend class FakeTimerClock;
        FakeTimerClock &m_clock;
        qint64 m_dueMs = 0;
        bool m_active = false;
    };

    SingleShotTimer::Factory factory()
    {
        return [this] {
            auto timer = std::make_unique<FakeSingleShotTimer>(*this);
            m_timers.push_back(timer.get());
            return timer;
        };
    }

    void advanceTo(qint64 nowMs)
    {
        for (;;) {
            FakeSingleShotTimer *next = nullptr;
            for (auto *timer : m_timers) {
                if (timer->m_active && timer->m_dueMs <= nowMs && (!next || timer->m_dueMs < next->m_dueMs))
                    next = timer;
            }
            if (!next)
                break;
            m_nowMs = next->m_dueMs;
            next->m_active = false;
            next->expire();
        }
        m_nowMs = nowMs;
    }

    qint64 now() const { return m_nowMs; }
    // The gate timer is made first, the merge timer second.
    FakeSingleShotTimer *timer(size_t i) const { return m_timers.at(i); }

private:
    qint64 m_nowMs = 0;
    // Borrowed: owned by the editor, which the tests destroy before the clock.
    std::vector<FakeSingleShotTimer *> m_timers;
};

struct Commit
{
    qint64 atMs;
    int property;
    int generation;
    bool operator==(const Commit &) const = default;
};

void PrintTo(const Commit &c, std::ostream *os)
{
    *os << "{at " << c.atMs << " ms, property " << c.property << ", generation " << c.generation << "}";
}

class FakeGatedEditor : public GatedEditor
{
public:
    FakeGatedEditor(FakeTimerClock *clock, std::vector<Commit> *log)
        : GatedEditor(nullptr, clock ? clock->factory() : SingleShotTimer::Factory()),
          m_clock(clock), m_log(log)
    {
    }
    ~FakeGatedEditor() override { commitPending(); }

    bool result = true;

protected:
    bool commit(int property, int generation) override
    {
        m_log->push_back({m_clock ? m_clock->now() : -1, property, generation});
        return result;
    }

private:
    FakeTimerClock *m_clock;
    std::vector<Commit> *m_log;
};

class GatedEditorTest : public testing::Test
{
protected:
    FakeTimerClock clock;
    std::vector<Commit> commits;
    std::unique_ptr<FakeGatedEditor> editor = std::make_unique<FakeGatedEditor>(&clock, &commits);
};

} // namespace

TEST_F(GatedEditorTest, GatesRequestsAndKeepsGenerationWithinMergeWindow)
{
    editor->setProperty(7);
    const int g = editor->generation();
    EXPECT_EQ(g, 1);

    // Two requests inside one gate: one commit, when the first request's gate ends.
    editor->requestCommit(250);
    clock.advanceTo(100);
    editor->requestCommit(250);
    EXPECT_TRUE(editor->isCommitPending());
    clock.advanceTo(1000);
    editor->requestCommit(250);
    clock.advanceTo(6249);
    // The merge window opens again after each commit and closes at 6250.
    EXPECT_EQ(editor->generation(), g);
    clock.advanceTo(6250);
    EXPECT_EQ(editor->generation(), g + 1);
    editor->requestCommit(250);
    clock.advanceTo(7000);

    EXPECT_EQ(commits, (std::vector<Commit>{{250, 7, g}, {1250, 7, g}, {6500, 7, g + 1}}));
    EXPECT_FALSE(editor->isCommitPending());
}

TEST_F(GatedEditorTest, ChangingPropertyCommitsThePendingEditFirst)
{
    editor->setProperty(3);
    editor->requestCommit(250);
    clock.advanceTo(100);
    editor->setProperty(4);
    EXPECT_FALSE(editor->isCommitPending());
    ASSERT_EQ(commits.size(), 1u);
    EXPECT_EQ(commits[0], (Commit{100, 3, 1}));
    EXPECT_EQ(editor->generation(), 2);

    // The same property changes nothing.
    editor->setProperty(4);
    EXPECT_EQ(editor->generation(), 2);
    editor->requestCommit(250);
    clock.advanceTo(400);
    EXPECT_EQ(commits.back(), (Commit{350, 4, 2}));

    // Without a pending edit a property change only moves the generation on.
    editor->setProperty(0);
    EXPECT_EQ(commits.size(), 2u);
    EXPECT_EQ(editor->generation(), 3);
}

TEST_F(GatedEditorTest, CommitNowCommitsEvenWithoutRequest)
{
    editor->setProperty(5);
    editor->result = false;
    EXPECT_FALSE(editor->commitNow());
    editor->result = true;
    EXPECT_TRUE(editor->commitNow());
    EXPECT_EQ(commits.size(), 2u);

    // A pending request is taken by commitNow and does not fire again.
    editor->requestCommit(250);
    EXPECT_TRUE(editor->commitNow());
    clock.advanceTo(10000);
    EXPECT_EQ(commits.size(), 3u);
    // The merge window ran out after the last commit.
    EXPECT_EQ(editor->generation(), 2);

    // commitPending does nothing without a pending edit.
    EXPECT_TRUE(editor->commitPending());
    EXPECT_EQ(commits.size(), 3u);
}

TEST_F(GatedEditorTest, DestroyingCommitsThePendingEdit)
{
    editor->setProperty(9);
    editor->requestCommit(250);
    clock.advanceTo(50);
    editor.reset();
    EXPECT_EQ(commits, (std::vector<Commit>{{50, 9, 1}}));

    // An idle editor commits nothing on destruction.
    auto idle = std::make_unique<FakeGatedEditor>(&clock, &commits);
    idle.reset();
    EXPECT_EQ(commits.size(), 1u);
}

// The editor's own timers: one real gate, waited for with the event loop.
// Only the count of commits is checked, never how long they took.
TEST(GatedEditor, RealTimersCommitOnceAfterTheGate)
{
    std::vector<Commit> commits;
    FakeGatedEditor editor(nullptr, &commits);
    editor.setProperty(1);
    editor.requestCommit(0);
    editor.requestCommit(0);
    EXPECT_TRUE(editor.isCommitPending());
    QElapsedTimer waited;
    waited.start();
    while (commits.empty() && waited.elapsed() < 5000)
        QTest::qWait(1);
    ASSERT_EQ(commits.size(), 1u);
    EXPECT_EQ(commits[0].property, 1);
    EXPECT_FALSE(editor.isCommitPending());
}
