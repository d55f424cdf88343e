#include "components/lx_engine/playback/PlaybackAPI.h"

#include <atomic>
#include <mutex>

namespace PlaybackAPI {

namespace {
std::atomic<Engine *> s_engine{nullptr};
}

Engine::~Engine() = default;
void Engine::loadProject(Archive::DatabaseId, const QString &) {}
void Engine::startEngine() {}
void Engine::stopEngine() {}
void Engine::unloadProject() {}
void Engine::setProjectFolder(const QString &) {}
void Engine::editFinished() {}

void setEngine(Engine *engine)
{
    s_engine.store(engine);
}

Engine *engine()
{
    return s_engine.load();
}

void pauseEngine()
{
    if (Engine *current = s_engine.load())
        current->pauseEngine();
}

void unpauseEngine()
{
    if (Engine *current = s_engine.load())
        current->unpauseEngine();
}

qint64 engineTime()
{
    Engine *current = s_engine.load();
    return current ? current->engineTime() : 0;
}

bool isTimelineRunning(qint32 timeline)
{
    Engine *current = s_engine.load();
    return current ? current->isTimelineRunning(timeline) : false;
}

bool isTimelineOnstage(qint32 timeline)
{
    Engine *current = s_engine.load();
    return current ? current->isTimelineOnstage(timeline) : false;
}

bool isTimelineReleased(qint32 timeline)
{
    Engine *current = s_engine.load();
    return current ? current->isTimelineReleased(timeline) : false;
}

qint64 timelinePosition(qint32 timeline)
{
    Engine *current = s_engine.load();
    return current ? current->timelinePosition(timeline) : 0;
}

void waitForEngine()
{
    if (Engine *current = s_engine.load())
        current->waitForEngine();
}

void toggleStartPause()
{
    if (Engine *current = s_engine.load())
        current->toggleStartPause();
}

void setClockPaused(bool paused)
{
    if (Engine *current = s_engine.load())
        current->setClockPaused(paused);
}

void resetSimulation(bool wait)
{
    if (Engine *current = s_engine.load())
        current->resetSimulation(wait);
}

void skipTime(qint32 timeline, qint32 centiseconds)
{
    if (Engine *current = s_engine.load())
        current->skipTime(timeline, centiseconds);
}

void setRate(qint32 rate)
{
    if (Engine *current = s_engine.load())
        current->setRate(rate);
}

void setTimeMode(qint32 timeSource)
{
    if (Engine *current = s_engine.load())
        current->setTimeMode(timeSource);
}

void setAudioEnabled(bool muted)
{
    if (Engine *current = s_engine.load())
        current->setAudioEnabled(muted);
}

void setSkipClampToTimeline(bool clamp)
{
    if (Engine *current = s_engine.load())
        current->setSkipClampToTimeline(clamp);
}

void startTimelineAndWait(qint32 timeline)
{
    if (Engine *current = s_engine.load())
        current->startTimelineAndWait(timeline);
}

void loadProject(Archive::DatabaseId databaseId, const QString &workingFolder)
{
    if (Engine *current = s_engine.load())
        current->loadProject(databaseId, workingFolder);
}

void startEngine()
{
    if (Engine *current = s_engine.load())
        current->startEngine();
}

void stopEngine()
{
    if (Engine *current = s_engine.load())
        current->stopEngine();
}

void unloadProject()
{
    if (Engine *current = s_engine.load())
        current->unloadProject();
}

void setProjectFolder(const QString &folder)
{
    if (Engine *current = s_engine.load())
        current->setProjectFolder(folder);
}

void editFinished()
{
    if (Engine *current = s_engine.load())
        current->editFinished();
}

namespace {
std::mutex s_testOptionsMutex;
TestOptions s_testOptions; // guarded by s_testOptionsMutex
} // namespace

void setTestOptions(bool dumpToFile, bool singleStep, bool noWaits, quint32 dumpLengthCs)
{
    const std::lock_guard<std::mutex> lock(s_testOptionsMutex);
    s_testOptions = TestOptions{dumpToFile, singleStep, noWaits, dumpLengthCs};
}

TestOptions testOptions()
{
    const std::lock_guard<std::mutex> lock(s_testOptionsMutex);
    return s_testOptions;
}

} // namespace PlaybackAPI
