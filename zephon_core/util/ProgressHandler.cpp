#include "zephon_core/util/ProgressHandler.h"

#include <limits>
#include <utility>

ProgressHandler::ProgressHandler(ProgressCallback progress, TextCallback textReport,
                                 void *user)
    : progressCallback(progress),
      textCallback(textReport),
      userData(user),
      cancelFlag(std::make_shared<std::atomic<bool>>(false)),
      clock([] { return std::chrono::steady_clock::now(); })
{
}

ProgressHandler::~ProgressHandler()
{
    // The owner's display must not stay stuck at a partial position when an
    // operation is abandoned with its ranges open.
    if (progressCallback && !ranges.empty())
        progressCallback(1, 1, userData);
}

void ProgressHandler::beginRange(quint64 count, qint64 newDelayMs)
{
    Range range;
    range.count = count;
    range.total = count;
    openRange(std::move(range), newDelayMs);
}

void ProgressHandler::beginWeightedRange(const std::vector<quint64> &weights, qint64 newDelayMs)
{
    Range range;
    range.count = weights.size();
    range.weights = weights;
    range.offsets.reserve(weights.size());
    quint64 sum = 0;
    for (const quint64 weight : weights) {
        range.offsets.push_back(sum);
        sum += weight;
    }
    range.total = sum;
    openRange(std::move(range), newDelayMs);
}

void ProgressHandler::beginBusyRange(qint64 newDelayMs)
{
    Range range;
    range.busyDepth = 1;
    openRange(std::move(range), newDelayMs);
}

void ProgressHandler::openRange(Range range, qint64 newDelayMs)
{
    if (!progressCallback)
        return;
    if (!ranges.empty() && ranges.back().isBusy())
        ++ranges.back().busyDepth;  // a busy range shows no inner progress
    else
        ranges.push_back(std::move(range));

    if (ranges.size() == 1) {
        delayMs = newDelayMs;
        startTime = clock ? clock() : std::chrono::steady_clock::now();
        reportProgress();
        if (textCallback)
            reportTexts();
    }
}

void ProgressHandler::advance(quint64 n)
{
    if (!progressCallback || n == 0 || ranges.empty())
        return;
    Range &range = ranges.back();
    if (range.isBusy()) {
        const quint64 room = std::numeric_limits<quint64>::max() - range.position;
        range.position = n > room ? std::numeric_limits<quint64>::max() : range.position + n;
        reportProgress();
        return;
    }
    // A range without steps has no position to move to.
    if (range.count == 0)
        return;
    const quint64 last = range.count - 1;
    const quint64 position = n > last - range.position ? last : range.position + n;
    if (position == range.position)
        return;
    range.position = position;
    reportProgress();
}

void ProgressHandler::setValue(quint64 value)
{
    if (!progressCallback || value == 0 || ranges.empty())
        return;
    Range &range = ranges.back();
    if (!range.isBusy() && value >= range.count)
        return;
    range.position = value;
    reportProgress();
}

void ProgressHandler::endRange()
{
    if (!progressCallback || ranges.empty())
        return;
    Range &range = ranges.back();
    if (range.isBusy()) {
        if (--range.busyDepth > 0)
            return;
        range.count = range.position;
        range.total = range.position;
    } else {
        range.position = range.count;
    }
    reportProgress();
    ranges.pop_back();
}

void ProgressHandler::setText(const QString &newText)
{
    text = newText;
    if (textCallback)
        reportTexts();
}

void ProgressHandler::setDetail(const QString &newDetail)
{
    detail = newDetail;
    if (textCallback)
        reportTexts();
}

void ProgressHandler::setCancelFlag(std::shared_ptr<std::atomic<bool>> flag)
{
    cancelFlag = flag ? std::move(flag) : std::make_shared<std::atomic<bool>>(false);
}

bool ProgressHandler::withinDelay() const
{
    if (delayMs <= 0)
        return false;
    const auto now = clock ? clock() : std::chrono::steady_clock::now();
    return now - startTime < std::chrono::milliseconds(delayMs);
}

void ProgressHandler::reportProgress()
{
    // Quick operations finish inside the delay and never show a display.
    if (!ranges.empty() && withinDelay())
        return;
    if (textPending)
        reportTexts();

    // Each range contributes its completed share; the ranges inside the current
    // step of a weighted range are scaled by that step's weight.
    quint64 value = 0;
    quint64 maximum = 1;
    quint64 scale = 1;
    for (const Range &range : ranges) {
        if (range.isBusy()) {
            value = range.position;
            maximum = 0;
            break;
        }
        value *= range.total;
        maximum *= range.total;
        if (range.position == range.count) {  // a closed range being reported
            value += range.total * scale;
            break;
        }
        if (range.position > 0)
            value += scale * (range.isWeighted() ? range.offsets[range.position] : range.position);
        if (range.isWeighted())
            scale *= range.weights[range.position];
    }

    // The start or end of a nested range would make the display jump to 0 or
    // to the end; only the outermost range reports those.
    if ((value != 0 && value != maximum) || ranges.size() <= 1)
        progressCallback(value, maximum, userData);
}

void ProgressHandler::reportTexts()
{
    if (textSuppressed || !textCallback)
        return;
    if (withinDelay()) {
        textPending = true;
        return;
    }
    textPending = false;
    textCallback(text, detail, userData);
}

void runTasks(ProgressHandler *handler, const std::vector<std::function<void()>> &tasks)
{
    if (!handler) {
        for (const auto &task : tasks)
            task();
        return;
    }
    handler->beginRange(tasks.size(), 0);
    const ProgressHandler::RangeGuard guard(handler);
    for (const auto &task : tasks) {
        task();
        handler->advance(1);
    }
}
