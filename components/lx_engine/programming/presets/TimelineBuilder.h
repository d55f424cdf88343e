#pragma once

// The programming build queue: turns the change codes that edits of
// programming hand over into build jobs, run by background workers that
// compile cue lists and write the mapped frame files of the frame arrays into
// the "framearrays" folder of the project's working folder. While jobs are
// pending it posts TimelineBuilder::QueueEvent (busy) to the application, and
// TimelineBuilder::QueueEvent (idle) when the queue empties or its remaining
// jobs are parked.
//
// Stand-in: the queue has no workers and no build jobs yet, so nothing is
// ever queued or running: pendingCount is always 0, waits return at once and
// no busy event is ever posted. It keeps what it is told (the frame folder,
// the change sets handed over, whether the queue is parked, how often each
// operation ran) so that callers and their tests can see the calls and their
// order. The sweep deletes no frame file (it cannot yet tell which files the
// project still references); it only releases a park. The build subsystem
// (presets and programming build) completes it.
//
// Thread: every operation on the GUI thread. The queue state is process-wide
// (static): created by the first start, dropped by stop.

#include "components/lx_engine/LxEngineGlobal.h"
#include "components/lx_engine/programming/Timeline.h"

#include <QtCore/QEvent>
#include <QtCore/QString>

#include <atomic>
#include <map>
#include <utility>
#include <vector>

class ProgressHandler;

class LX_ENGINE_EXPORT TimelineBuilder
{
public:
    // Timeline number -> change codes (kind in the top 4 bits, payload in
    // the low 28 bits).
    using ChangeMap = std::map<quint32, Timeline::ChangeSet>;

    // Posted to the application object when the queue turns busy or idle.
    // Its type is registered once, at the first call of eventType().
    class LX_ENGINE_EXPORT QueueEvent : public QEvent
    {
    public:
        explicit QueueEvent(bool busy);
        static QEvent::Type eventType();
        bool isBusy() const { return m_busy != 0; }

    private:
        quint8 m_busy;
    };

    TimelineBuilder() = delete;

    // Creates the queue state at the first call; every call makes
    // `workingFolder` + "/framearrays/" the frame folder and creates that
    // folder. Called while a project is initialised and again, with the new
    // folder, after the project was saved under a new path.
    static void start(const QString &workingFolder);
    // At program exit: drops the queue state with all pending jobs.
    static void stop();

    // Queues the jobs for `timeline`'s change codes; timeline numbers of
    // 1000 and above queue nothing. Always empties `changes`.
    static void enqueueChanges(quint32 timeline, Timeline::ChangeSet &changes);
    // enqueueChanges for every pair of `builds` in key order (each set is
    // emptied).
    static void enqueueBuilds(ChangeMap &builds);
    // The same on a copy: the caller's map stays unchanged.
    static void enqueueChangeMap(const ChangeMap &builds);

    // Keys with jobs (queued, taken or parked).
    static int pendingCount();
    // The frame folder ("<working folder>/framearrays/"); empty before the
    // first start.
    static QString folder();

    // Returns when no job is pending or `abort` (when given) is set; keeps
    // the event loop running meanwhile, checking every 10 ms.
    static void waitUntilIdle(const std::atomic<bool> *abort = nullptr);
    // park false: drops the queued jobs and cancels the running ones;
    // park true: holds the queued jobs back (no worker starts them) until the
    // next sweep. Either way waits, processing events every 10 ms, until the
    // running jobs have finished, reporting them on `progress` (may be null).
    // Posts QueueEvent idle when jobs were held back.
    static void cancelOrPark(bool park, ProgressHandler *progress = nullptr);
    // Deletes the frame files no frame array of the project refers to, then
    // releases held-back jobs (posting QueueEvent busy when any are pending).
    static void sweep();

    // What the stand-in was told, for tests of its callers.
    struct Record
    {
        bool started = false;
        bool parked = false;        // held back by cancelOrPark(true) until the next sweep
        int startCount = 0;
        int cancelCount = 0;        // cancelOrPark(false)
        int parkCount = 0;          // cancelOrPark(true)
        int sweepCount = 0;
        int waitCount = 0;
        quint32 generation = 0;     // one per enqueueChanges call below timeline 1000
        // Every (timeline, codes) pair handed over, in the order received.
        std::vector<std::pair<quint32, Timeline::ChangeSet>> changes;
    };
    static const Record &record();
    // Forgets the queue state (folder included), as at process start.
    static void resetForTests();
};

// Releases every mapped frame-file handle the frame-file cache holds, so the
// files of a closing project can be removed. Stand-in: there is no cache yet;
// it counts its calls (frameArrayCacheClearCount) for tests of its callers.
LX_ENGINE_EXPORT void clearFrameArrayCache();
LX_ENGINE_EXPORT int frameArrayCacheClearCount();
