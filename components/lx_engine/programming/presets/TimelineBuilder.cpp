#include "components/lx_engine/programming/presets/TimelineBuilder.h"

#include <QtCore/QDir>

namespace {

constexpr quint32 kTimelineLimit = 1000; // timeline numbers from here on queue nothing

TimelineBuilder::Record &state()
{
    static TimelineBuilder::Record s_record;
    return s_record;
}

QString &frameFolder()
{
    static QString s_folder;
    return s_folder;
}

int &cacheClearCount()
{
    static int s_count = 0;
    return s_count;
}

} // namespace

TimelineBuilder::QueueEvent::QueueEvent(bool busy)
    : QEvent(eventType())
    , m_busy(busy ? 1 : 0)
{
}

QEvent::Type TimelineBuilder::QueueEvent::eventType()
{
    static const auto s_type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return s_type;
}

void TimelineBuilder::start(const QString &workingFolder)
{
    Record &record = state();
    record.started = true;
    ++record.startCount;
    frameFolder() = workingFolder + QStringLiteral("/framearrays/");
    QDir(workingFolder).mkpath(QStringLiteral("framearrays"));
}

void TimelineBuilder::stop()
{
    Record &record = state();
    record.started = false;
    record.parked = false;
}

void TimelineBuilder::enqueueChanges(quint32 timeline, Timeline::ChangeSet &changes)
{
    if (timeline < kTimelineLimit) {
        Record &record = state();
        if (!changes.empty())
            record.changes.emplace_back(timeline, changes);
        ++record.generation; // once per call below the limit, also for an empty set
    }
    changes.clear();
}

void TimelineBuilder::enqueueBuilds(ChangeMap &builds)
{
    for (auto &[timeline, changes] : builds)
        enqueueChanges(timeline, changes);
}

void TimelineBuilder::enqueueChangeMap(const ChangeMap &builds)
{
    ChangeMap copy = builds;
    enqueueBuilds(copy);
}

int TimelineBuilder::pendingCount()
{
    return 0; // no job is ever queued yet
}

QString TimelineBuilder::folder()
{
    return frameFolder();
}

void TimelineBuilder::waitUntilIdle(const std::atomic<bool> *abort)
{
    Q_UNUSED(abort);
    ++state().waitCount; // the job map is always empty: nothing to wait for
}

void TimelineBuilder::cancelOrPark(bool park, ProgressHandler *progress)
{
    // No job is queued or running, so there is nothing to wait for, no
    // progress range to open and no held-back job to announce as idle.
    Q_UNUSED(progress);
    Record &record = state();
    if (park) {
        ++record.parkCount;
        record.parked = true;
    } else {
        ++record.cancelCount;
    }
}

void TimelineBuilder::sweep()
{
    Record &record = state();
    ++record.sweepCount;
    record.parked = false;
}

const TimelineBuilder::Record &TimelineBuilder::record()
{
    return state();
}

void TimelineBuilder::resetForTests()
{
    state() = Record();
    frameFolder().clear();
    cacheClearCount() = 0;
}

void clearFrameArrayCache()
{
    ++cacheClearCount();
}

int frameArrayCacheClearCount()
{
    return cacheClearCount();
}
