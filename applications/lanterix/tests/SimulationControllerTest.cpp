// The simulation controller against a recording engine and IO-module
// runtime: start, pause, stop and skip in both modes, rate, holds, the end
// of a simulated timeline with its release watch, and the metronome.

#include "applications/lanterix/SimulationController.h"

#include "applications/lanterix/GuiFeaturesManager.h"
#include "applications/lanterix/ProjectDatabaseFormat.h"
#include "components/lx_engine/io_modules/IoM.h"
#include "components/lx_engine/playback/Metronome.h"
#include "components/lx_engine/playback/PlaybackAPI.h"
#include "components/lx_engine/programming/Timeline.h"
#include "zephon_core/archive/DatabaseRegistry.h"
#include "zephon_core/archive/ObjectEdit.h"
#include "zephon_core/archive/ObjectPtr.h"
#include "zephon_core/archive/Transaction.h"
#include "zephon_core/util/Preferences.h"

#include <gtest/gtest.h>

#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtTest/QSignalSpy>

#include <string>
#include <vector>

namespace {

using Calls = std::vector<std::string>;

// Records every command; queries answer from its fields. Skips follow the
// engine's rules: never below 0, and with the clamp never before the start
// of the timeline's playback.
class RecordingEngine : public PlaybackAPI::Engine, public IoM::Runtime
{
public:
    RecordingEngine()
    {
        PlaybackAPI::setEngine(this);
        IoM::setRuntime(this);
    }
    ~RecordingEngine() override
    {
        PlaybackAPI::setEngine(nullptr);
        IoM::setRuntime(nullptr);
    }

    Calls take() { return std::exchange(calls, {}); }

    void pauseEngine() override { calls.push_back("pauseEngine"); }
    void unpauseEngine() override { calls.push_back("unpauseEngine"); }
    qint64 engineTime() override { return time; }
    bool isTimelineRunning(qint32) override { return timelineRunning; }
    bool isTimelineOnstage(qint32) override { return onstage; }
    bool isTimelineReleased(qint32) override { return released; }
    qint64 timelinePosition(qint32) override { return timelineRunning ? (time - timelineStart) * 10 : 0; }
    void waitForEngine() override { calls.push_back("waitForEngine"); }
    void toggleStartPause() override { calls.push_back("toggleStartPause"); }
    void setClockPaused(bool paused) override { calls.push_back(paused ? "clockPaused" : "clockResumed"); }
    void resetSimulation(bool wait) override { calls.push_back(wait ? "reset(wait)" : "reset"); }
    void skipTime(qint32 timeline, qint32 amount) override
    {
        calls.push_back("skip " + std::to_string(timeline) + " " + std::to_string(amount));
        const qint64 floor = clamp && timeline >= 0 ? timelineStart : 0;
        time = std::max(floor, time + amount);
    }
    void setRate(qint32 rate) override { calls.push_back("rate " + std::to_string(rate)); }
    void setTimeMode(qint32 source) override { calls.push_back("timeMode " + std::to_string(source)); }
    void setAudioEnabled(bool muted) override { calls.push_back(muted ? "muted" : "unmuted"); }
    void setSkipClampToTimeline(bool on) override
    {
        clamp = on;
        calls.push_back(on ? "clamp" : "noClamp");
    }
    void startTimelineAndWait(qint32 timeline) override
    {
        calls.push_back("startTimeline " + std::to_string(timeline));
        timelineRunning = true;
        timelineStart = time;
    }

    void startModules() override { calls.push_back("iom start"); }
    void stopModules() override { calls.push_back("iom stop"); }
    void netUp() override { calls.push_back("iom netUp"); }
    void netDown() override { calls.push_back("iom netDown"); }

    Calls calls;
    qint64 time = 0; // centiseconds
    qint64 timelineStart = 0;
    bool timelineRunning = false;
    bool onstage = true;
    bool released = false;
    bool clamp = false;
};

constexpr qint32 kTimeline = 4;

class SimulationControllerTest : public ::testing::Test
{
protected:
    SimulationControllerTest()
        : m_db(Archive::createDatabase(makeProjectFormatInfo(Archive::FormatInfo::kAutoSaveDisabled,
                                                             Archive::FormatInfo::kAutoSaveDisabled),
                                       projectSectionTable()))
        , m_preferences(SoftwareVersion(), nullptr)
    {
        Archive::setCurrentDatabase(m_db);
        m_preferences.addPreference(SimulationController::kMuteAudioPreference,
                                    QStringLiteral("Preference/Simulate/MuteAudio"), false);
        Archive::Transaction transaction(m_db);
        auto timeline = Archive::ObjectPtr<Timeline>::make();
        timeline->options().setOptionFlags(Timeline::kMusicEnabled);
        timeline->options().setTempo(90);
        Archive::ObjectId id = kTimeline;
        Archive::createObject(Timeline::kArrayId, id, timeline, m_db);
        transaction.commit();

        m_controller = std::make_unique<SimulationController>(m_features, m_preferences);
        m_controller->activateProject();
        m_engine.take();
    }

    ~SimulationControllerTest() override
    {
        m_controller.reset();
        Archive::closeDatabase(m_db);
    }

    void timelineMode()
    {
        m_controller->setCurrentTimeline(kTimeline);
        m_controller->simulateTimeline();
        m_engine.take();
    }

    Archive::DatabaseId m_db;
    Preferences m_preferences;
    GuiFeaturesManager m_features;
    RecordingEngine m_engine;
    std::unique_ptr<SimulationController> m_controller;
};

} // namespace

TEST_F(SimulationControllerTest, ActivationSetsClampTimeSourceAndMute)
{
    m_controller.reset(); // only the fresh controller follows the preferences
    SimulationController fresh(m_features, m_preferences);
    m_preferences.setValue(SimulationController::kMuteAudioPreference, true);
    m_engine.take();
    QSignalSpy state(&fresh, &SimulationController::stateChanged);
    fresh.activateProject();
    EXPECT_EQ(m_engine.take(), (Calls{"clamp", "reset(wait)", "pauseEngine", "timeMode 0", "muted"}));
    EXPECT_EQ(fresh.timeSource(), SimulationController::kDefaultTimeSource);
    EXPECT_EQ(state.count(), 0); // its own signals are blocked during activation

    m_preferences.setValue(SimulationController::kMuteAudioPreference, false);
    EXPECT_EQ(m_engine.take(), (Calls{"unmuted"}));
}

TEST_F(SimulationControllerTest, ProjectModeStartPauseResumeStop)
{
    QSignalSpy state(m_controller.get(), &SimulationController::stateChanged);
    QSignalSpy time(m_controller.get(), &SimulationController::simulationTimeChanged);

    m_controller->toggleStartPause();
    EXPECT_EQ(m_engine.take(), (Calls{"unpauseEngine", "waitForEngine", "iom start", "toggleStartPause",
                                      "clockResumed", "iom netUp"}));
    EXPECT_TRUE(m_controller->isStarted());
    EXPECT_FALSE(m_controller->isPaused());
    EXPECT_TRUE(m_controller->pollTimer().isActive());
    EXPECT_EQ(SimulationController::startPauseAction->text(), QStringLiteral("Pause"));

    m_engine.time = 250;
    QMetaObject::invokeMethod(const_cast<QTimer *>(&m_controller->pollTimer()), "timeout");
    ASSERT_EQ(time.count(), 1);
    EXPECT_EQ(time.takeFirst().at(0).toInt(), 2500);

    m_controller->toggleStartPause(); // pause
    EXPECT_EQ(m_engine.take(), (Calls{"clockPaused", "iom netDown"}));
    EXPECT_TRUE(m_controller->isStarted() && m_controller->isPaused());
    EXPECT_FALSE(m_controller->pollTimer().isActive());

    m_controller->toggleStartPause(); // resume: no new start
    EXPECT_EQ(m_engine.take(), (Calls{"clockResumed", "iom netUp"}));

    m_controller->reset();
    EXPECT_EQ(m_engine.take(), (Calls{"reset(wait)", "pauseEngine", "iom netDown", "iom stop"}));
    EXPECT_FALSE(m_controller->isStarted());
    EXPECT_EQ(SimulationController::startPauseAction->text(), QStringLiteral("Start"));
    EXPECT_EQ(time.takeLast().at(0).toInt(), SimulationController::kNoTime);

    QList<bool> states;
    for (const QList<QVariant> &args : state)
        states.push_back(args.at(0).toBool());
    EXPECT_EQ(states, (QList<bool>{true, false, true, false}));
}

TEST_F(SimulationControllerTest, SkipsStayInsideTheirBounds)
{
    // Project mode: never below 0.
    m_controller->toggleStartPause();
    m_engine.take();
    m_engine.time = 300;
    QSignalSpy time(m_controller.get(), &SimulationController::simulationTimeChanged);
    m_controller->jumpBackward();
    EXPECT_EQ(m_engine.take(), (Calls{"skip -1 -1000"}));
    EXPECT_EQ(time.takeFirst().at(0).toInt(), 0);
    m_controller->jumpForward();
    EXPECT_EQ(time.takeFirst().at(0).toInt(), 10000);

    // Timeline mode: clamped to the timeline's start.
    timelineMode();
    EXPECT_TRUE(m_engine.clamp);
    m_engine.time = 5000;
    m_controller->toggleStartPause();
    EXPECT_EQ(m_engine.take(),
              (Calls{"unpauseEngine", "waitForEngine", "startTimeline 4", "clockResumed"})); // no IO-module calls
    m_controller->jumpBackward();
    EXPECT_EQ(m_engine.time, 5000);
    EXPECT_EQ(time.takeLast().at(0).toInt(), 0);

    // The timeline viewer skips to an absolute time.
    m_controller->setSimulationTime(12345);
    EXPECT_EQ(m_engine.take().back(), "skip 4 1234");
}

TEST_F(SimulationControllerTest, TimelineModeWithoutTimelineDoesNotStart)
{
    m_controller->simulateTimeline();
    m_engine.take();
    QSignalSpy state(m_controller.get(), &SimulationController::stateChanged);
    m_controller->toggleStartPause();
    EXPECT_TRUE(m_engine.take().empty());
    EXPECT_EQ(state.count(), 0);
    EXPECT_FALSE(m_controller->isStarted());
}

TEST_F(SimulationControllerTest, EndOfTimelineStopsThenReleaseWatchPausesEngine)
{
    timelineMode();
    m_controller->toggleStartPause();
    m_engine.take();

    QSignalSpy state(m_controller.get(), &SimulationController::stateChanged);
    QSignalSpy time(m_controller.get(), &SimulationController::simulationTimeChanged);
    m_engine.timelineRunning = false;
    QMetaObject::invokeMethod(const_cast<QTimer *>(&m_controller->pollTimer()), "timeout");
    EXPECT_FALSE(m_controller->isStarted());
    ASSERT_EQ(state.count(), 1);
    EXPECT_FALSE(state.at(0).at(0).toBool());
    ASSERT_EQ(time.count(), 1);
    EXPECT_EQ(time.at(0).at(0).toInt(), SimulationController::kNoTime);
    EXPECT_FALSE(m_controller->pollTimer().isActive());
    EXPECT_TRUE(m_controller->releaseWatchTimer().isActive());
    EXPECT_TRUE(m_engine.take().empty()); // the engine keeps running for now

    QTimer *watch = const_cast<QTimer *>(&m_controller->releaseWatchTimer());
    QMetaObject::invokeMethod(watch, "timeout"); // still on stage
    EXPECT_TRUE(m_engine.take().empty());
    m_engine.released = true;
    m_engine.onstage = false;
    QMetaObject::invokeMethod(watch, "timeout");
    EXPECT_EQ(m_engine.take(), (Calls{"pauseEngine"}));
    EXPECT_FALSE(m_controller->isEngineRunning());
    EXPECT_FALSE(watch->isActive());
}

TEST_F(SimulationControllerTest, EngineHoldsKeepTheEngineRunning)
{
    m_controller->setEngineHold(true);
    EXPECT_EQ(m_engine.take(), (Calls{"unpauseEngine", "clockResumed"}));
    m_controller->setEngineHold(true); // a second hold changes nothing
    EXPECT_TRUE(m_engine.take().empty());

    m_controller->toggleStartPause();
    m_engine.take();
    m_controller->reset(); // with a hold: no wait, no engine pause
    EXPECT_EQ(m_engine.take(), (Calls{"reset", "iom netDown", "iom stop"}));

    m_controller->setEngineHold(false);
    EXPECT_TRUE(m_engine.take().empty());
    m_controller->setEngineHold(false); // the last hold ends while stopped
    EXPECT_EQ(m_engine.take(), (Calls{"waitForEngine", "pauseEngine", "clockPaused"}));
}

TEST_F(SimulationControllerTest, RateIsSentInFixedPointOnlyWhenItChanges)
{
    m_controller->setRate(1.0f);
    EXPECT_TRUE(m_engine.take().empty());
    m_controller->setRate(0.5f);
    EXPECT_EQ(m_engine.take(), (Calls{"rate 32768"}));
}

TEST_F(SimulationControllerTest, MetronomeTicksOnlyWhilePlayingAMusicTimelineAtRateOne)
{
    timelineMode();
    QAction *metronome = m_controller->metronomeAction();
    ASSERT_TRUE(metronome->isEnabled()); // the timeline is a music timeline
    EXPECT_EQ(m_controller->metronome().tempo(), 90);

    m_controller->toggleStartPause();
    EXPECT_FALSE(m_controller->metronome().isRunning());
    metronome->setChecked(true);
    EXPECT_TRUE(m_controller->metronome().isRunning());
    m_controller->setRate(2.0f);
    EXPECT_FALSE(m_controller->metronome().isRunning());
    m_controller->setRate(1.0f);
    EXPECT_TRUE(m_controller->metronome().isRunning());
    m_controller->setPausedByViewer(true);
    EXPECT_FALSE(m_controller->metronome().isRunning());
    m_controller->setPausedByViewer(false);
    EXPECT_TRUE(m_controller->metronome().isRunning());

    // Without a timeline the action is disabled and unchecked.
    m_controller->setCurrentTimeline(-1);
    EXPECT_FALSE(metronome->isEnabled());
    EXPECT_FALSE(metronome->isChecked());
    EXPECT_FALSE(m_controller->metronome().isRunning());
}
