#pragma once

// Turns the nested progress of a long operation into one overall position and
// two texts. An operation opens a range of steps, advances through it and
// closes it; any step may open a sub-range inside itself, to any depth, and the
// handler maps the innermost position onto one (value, maximum) pair.
//
// Reports go through two plain callbacks to the owner (splash screen, progress
// overlay). A handler is used by one thread at a time and is not locked; only
// the shared cancel flag may be read from another thread. Copyable: a copy
// carries the same callbacks, state and cancel flag.
//
// The members are public so that an owner may set the callbacks after
// construction; the range stack and the delay state are meant to be changed
// through the methods only.

#include "zephon_core/ZephonCoreGlobal.h"

#include <QtCore/QString>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

class ZEPHON_CORE_EXPORT ProgressHandler
{
public:
    // `maximum` 0: busy with no known end, `value` counts the steps taken;
    // otherwise the overall position is value / maximum.
    using ProgressCallback = void (*)(quint64 value, quint64 maximum, void *userData);
    // `text` is the heading of the current operation, `detail` its sub-step;
    // both only valid during the call.
    using TextCallback = void (*)(const QString &text, const QString &detail, void *userData);
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    struct Range
    {
        quint64 position = 0;        // current step; in a busy range the steps taken
        quint64 count = 0;           // number of steps
        std::vector<quint64> weights;  // empty for an evenly weighted range
        std::vector<quint64> offsets;  // offsets[i] = sum of weights[0..i-1]
        quint64 total = 0;           // count, or the sum of the weights
        quint32 busyDepth = 0;       // 0 determinate; a busy range counts 1 + absorbed ranges

        bool isWeighted() const { return !weights.empty(); }
        bool isBusy() const { return busyDepth > 0; }
    };

    // Closes the handler's current range when it goes out of scope, so that
    // every path out of a step closes the range the step opened. A null handler
    // makes it do nothing. The handler must outlive the guard.
    class ZEPHON_CORE_EXPORT RangeGuard
    {
    public:
        explicit RangeGuard(ProgressHandler *handler) : m_handler(handler) {}
        RangeGuard(RangeGuard &&other) noexcept : m_handler(other.m_handler)
        {
            other.m_handler = nullptr;
        }
        RangeGuard(const RangeGuard &) = delete;
        RangeGuard &operator=(const RangeGuard &) = delete;
        RangeGuard &operator=(RangeGuard &&) = delete;
        ~RangeGuard()
        {
            if (m_handler)
                m_handler->endRange();
        }

    private:
        ProgressHandler *m_handler;
    };

    // Any of the arguments may be null.
    explicit ProgressHandler(ProgressCallback progress = nullptr, TextCallback text = nullptr,
                             void *userData = nullptr);
    ProgressHandler(const ProgressHandler &) = default;
    ProgressHandler &operator=(const ProgressHandler &) = default;
    // With a progress callback and ranges still open, reports (1, 1) once.
    ~ProgressHandler();

    // Range operations do nothing while no progress callback is set.
    // `delayMs` applies when the range is the outermost one: for that long after
    // it opens nothing is reported and texts are held back; 0 or below: none.
    // Inside a busy range a new range is absorbed: it opens nothing and its
    // endRange only undoes the absorption.
    void beginRange(quint64 count, qint64 delayMs = 0);
    void beginWeightedRange(const std::vector<quint64> &weights, qint64 delayMs = 0);
    void beginBusyRange(qint64 delayMs = 0);

    // Moves the current range on by `n` steps. A determinate range stops at its
    // last step (only endRange completes it); a busy range counts without limit.
    void advance(quint64 n = 1);
    // Sets the current range's position; 0, and a value not below the count of
    // a determinate range, are ignored.
    void setValue(quint64 value);
    // Completes and closes the current range; nothing when none is open.
    void endRange();

    // Store the heading / sub-step text and report both texts through the text
    // callback when one is set (held back during an outermost range's delay).
    void setText(const QString &newText);
    void setDetail(const QString &newDetail);

    // Replaces the shared cancel flag; a null flag is replaced by a new false
    // one, so that readers of the member can always dereference it. The handler
    // never reads the flag itself.
    void setCancelFlag(std::shared_ptr<std::atomic<bool>> flag);

    ProgressCallback progressCallback = nullptr;
    TextCallback textCallback = nullptr;
    void *userData = nullptr;

    std::vector<Range> ranges;  // outermost first; the last is the current range
    QString text;
    QString detail;
    bool textSuppressed = false;  // while set, no text is reported

    // Delay state of the outermost range; kept after it closes, restarted when
    // the next outermost range opens.
    std::chrono::steady_clock::time_point startTime{};
    qint64 delayMs = 0;
    bool textPending = false;  // texts were held back by the delay

    std::shared_ptr<std::atomic<bool>> cancelFlag;

    // The time source of the delay; the steady clock unless replaced (tests).
    Clock clock;

private:
    void openRange(Range range, qint64 newDelayMs);
    bool withinDelay() const;
    void reportProgress();
    void reportTexts();
};

// Runs `tasks` in order inside one evenly weighted range of one step per task
// (delay 0), advancing by one after each; the range is closed also when a task
// throws, and the exception propagates. A null `handler` runs the tasks
// without progress. An empty task function throws std::bad_function_call.
ZEPHON_CORE_EXPORT void runTasks(ProgressHandler *handler,
                                 const std::vector<std::function<void()>> &tasks);
