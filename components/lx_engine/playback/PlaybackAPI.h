#pragma once

// The command and query interface of the playback engine as the rest of the
// program calls it: commands queued to the engine thread (some waiting for
// the engine to run two more frames) and queries of its state.
//
// Stand-in: the engine thread does not exist yet. Every call goes to the
// installed PlaybackAPI::Engine; with none installed, commands are dropped
// and queries answer "nothing runs" (time 0, no playback). The project
// loading and the engine's start and stop reach the installed engine only:
// no thread runs here. Of the change entry points only the end of an edit
// is here.
//
// Thread: the calls are made on the GUI thread; the installed engine must
// outlive its installation.

#include "components/lx_engine/LxEngineGlobal.h"

#include "zephon_core/archive/ArchiveIds.h"

#include <QtCore/QString>
#include <QtCore/qglobal.h>

namespace PlaybackAPI {

// What the engine does for each call; the functions below forward to it.
class LX_ENGINE_EXPORT Engine
{
public:
    virtual ~Engine();

    virtual void pauseEngine() = 0;
    virtual void unpauseEngine() = 0;
    virtual qint64 engineTime() = 0;
    virtual bool isTimelineRunning(qint32 timeline) = 0;
    virtual bool isTimelineOnstage(qint32 timeline) = 0;
    virtual bool isTimelineReleased(qint32 timeline) = 0;
    virtual qint64 timelinePosition(qint32 timeline) = 0;
    virtual void waitForEngine() = 0;
    virtual void toggleStartPause() = 0;
    virtual void setClockPaused(bool paused) = 0;
    virtual void resetSimulation(bool wait) = 0;
    virtual void skipTime(qint32 timeline, qint32 centiseconds) = 0;
    virtual void setRate(qint32 rate) = 0;
    virtual void setTimeMode(qint32 timeSource) = 0;
    virtual void setAudioEnabled(bool muted) = 0;
    virtual void setSkipClampToTimeline(bool clamp) = 0;
    virtual void startTimelineAndWait(qint32 timeline) = 0;
    // The project's way in and out of the engine; an engine that keeps no
    // project ignores them.
    virtual void loadProject(Archive::DatabaseId databaseId, const QString &workingFolder);
    virtual void startEngine();
    virtual void stopEngine();
    virtual void unloadProject();
    virtual void setProjectFolder(const QString &folder);
    // An edit was committed: the engine clears its edit-in-progress mark
    // under its change lock.
    virtual void editFinished();
};

// Installs `engine` (nullptr: none); not owned.
LX_ENGINE_EXPORT void setEngine(Engine *engine);
LX_ENGINE_EXPORT Engine *engine();

// Set and clear the engine-side pause flag (frames stop or advance again).
LX_ENGINE_EXPORT void pauseEngine();
LX_ENGINE_EXPORT void unpauseEngine();
// The simulation time in centiseconds.
LX_ENGINE_EXPORT qint64 engineTime();
// False without a playback of the timeline.
LX_ENGINE_EXPORT bool isTimelineRunning(qint32 timeline);
LX_ENGINE_EXPORT bool isTimelineOnstage(qint32 timeline);
LX_ENGINE_EXPORT bool isTimelineReleased(qint32 timeline);
// The playback's position in milliseconds; 0 without a playback.
LX_ENGINE_EXPORT qint64 timelinePosition(qint32 timeline);
// A barrier: returns once the engine has run two more frames.
LX_ENGINE_EXPORT void waitForEngine();
// Resets every playback and resumes the simulation clock; waits.
LX_ENGINE_EXPORT void toggleStartPause();
// Stops (true) or resumes the simulation clock.
LX_ENGINE_EXPORT void setClockPaused(bool paused);
// Resets every playback, waiting only when `wait`.
LX_ENGINE_EXPORT void resetSimulation(bool wait);
// Moves the simulation time by `centiseconds`, never below 0; with the skip
// clamp set a backward skip stops at the start of `timeline`'s playback.
// Waits.
LX_ENGINE_EXPORT void skipTime(qint32 timeline, qint32 centiseconds);
// The rate in 16.16 fixed point.
LX_ENGINE_EXPORT void setRate(qint32 rate);
// 0 Default, 1 Timeline setting.
LX_ENGINE_EXPORT void setTimeMode(qint32 timeSource);
// A set flag mutes every audio output; a clear flag restores their volume.
LX_ENGINE_EXPORT void setAudioEnabled(bool muted);
LX_ENGINE_EXPORT void setSkipClampToTimeline(bool clamp);
// Starts `timeline` and waits.
LX_ENGINE_EXPORT void startTimelineAndWait(qint32 timeline);

// The open project: loadProject reads database `databaseId` (the current
// one) with its working folder; startEngine starts the engine thread,
// stopEngine stops it and waits; unloadProject drops the project (the engine
// must be stopped); setProjectFolder follows a moved working folder.
LX_ENGINE_EXPORT void loadProject(Archive::DatabaseId databaseId, const QString &workingFolder);
LX_ENGINE_EXPORT void startEngine();
LX_ENGINE_EXPORT void stopEngine();
LX_ENGINE_EXPORT void unloadProject();
LX_ENGINE_EXPORT void setProjectFolder(const QString &folder);
// An edit was committed (GUI thread, after the commit's notifications).
LX_ENGINE_EXPORT void editFinished();

// The switches of the engine's test runs: dump each frame's output to a file
// for the first `dumpLengthCs` centiseconds, advance one frame at a time,
// never wait for the frame clock. Kept here until the engine thread reads
// them when it starts; any thread.
struct TestOptions
{
    bool dumpToFile = false;
    bool singleStep = false;
    bool noWaits = false;
    quint32 dumpLengthCs = 0;

    friend bool operator==(const TestOptions &, const TestOptions &) = default;
};
LX_ENGINE_EXPORT void setTestOptions(bool dumpToFile, bool singleStep, bool noWaits, quint32 dumpLengthCs);
LX_ENGINE_EXPORT TestOptions testOptions();

} // namespace PlaybackAPI
