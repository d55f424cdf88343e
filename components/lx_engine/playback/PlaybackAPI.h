#pragma once

// The command and query interface of the playback engine as the rest of the
// program calls it: commands queued to the engine thread (some waiting for
// the engine to run two more frames) and queries of its state.
//
// Stand-in: the engine thread does not exist yet. Every call goes to the
// installed PlaybackAPI::Engine; with none installed, commands are dropped
// and queries answer "nothing runs" (time 0, no playback). The project
// loading, engine start and stop, test options and the change entry points
// are not here yet.
//
// Thread: the calls are made on the GUI thread; the installed engine must
// outlive its installation.

#include "components/lx_engine/LxEngineGlobal.h"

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

} // namespace PlaybackAPI
