#pragma once

// Drives the simulation of the project in the playback engine: start, pause,
// stop, skipping, rate and time source, whole-project or one-timeline mode,
// the metronome of music timelines, and the mute and simulation-audio
// switches. Owns the transport actions the simulate view and the timeline
// editor place, polls the engine every 100 ms while playing and publishes the
// simulation time, keeps the engine paused while nothing needs it, and tells
// the IO-module runtime when the whole-project simulation starts, pauses,
// resumes and stops.
//
// States: Stopped (started false, paused true), Playing (true, false),
// Paused (true, true).
//
// The metronome's pulses are not played yet: the sound effects need Qt
// Multimedia, which the build does not have.
//
// Thread: GUI only. Engine commands go through PlaybackAPI, IO-module
// requests through IoM. Ownership: timers, metronome, A/B loop and actions
// are children; the GUI features manager and the preferences are not owned
// and must outlive the controller. The actions are process-wide (static
// members) while the controller exists.

#include "applications/lanterix/GuiFeatureListener.h"
#include "applications/lanterix/LanterixGlobal.h"
#include "zephon_core/archive/ArchiveIds.h"
#include "zephon_core/archive/ConstObjectPtr.h"

#include <QtCore/QObject>

#include <functional>

class Metronome;
class Preferences;
class QAction;
class QTimer;
class QToolBar;
class Timeline;
class TimelineAbLoop;

namespace Archive {
class ArrayChangeSignal;
}

class LANTERIX_EXPORT SimulationController : public QObject, public GuiFeatureListener
{
    Q_OBJECT

public:
    static constexpr qint32 kNoTime = 2147483647;
    static constexpr qint32 kTimelineAudioFeature = 32;
    static constexpr quint32 kMuteAudioPreference = 46;
    static constexpr int kPollInterval = 100;          // ms
    static constexpr int kReleaseWatchInterval = 1000; // ms
    static constexpr qint32 kJump = 1000;              // centiseconds
    // Time sources.
    static constexpr qint32 kDefaultTimeSource = 0;
    static constexpr qint32 kTimelineTimeSource = 1;

    // Whether an external bus (timecode 100 to 111, audio 200 to 203) is live
    // now; the default answers false for every bus.
    using BusStateQuery = std::function<bool(quint8 bus)>;

    static QAction *timelineStartAction;
    static QAction *timelineRewindAction;
    static QAction *timelineForwardAction;
    static QAction *timelineStopAction;
    static QAction *startPauseAction;
    static QAction *rewindAction;
    static QAction *forwardAction;
    static QAction *stopAction;
    static QAction *simulationAudioAction;

    SimulationController(GuiFeaturesManager &features, Preferences &preferences, QObject *parent = nullptr);
    ~SimulationController() override;

    void setBusStateQuery(BusStateQuery query);

    void activateProject();
    void deactivateProject();

    void simulateProject() { setSimulatingProject(true); }
    void simulateTimeline() { setSimulatingProject(false); }
    void setSimulatingProject(bool project);
    void setCurrentTimeline(qint32 timeline);
    void setRate(float rate);
    void setTimeSource(qint32 timeSource);
    // Skips the current timeline to `millisecs`.
    void setSimulationTime(qint32 millisecs);
    void setPausedByViewer(bool pause);
    void setEngineHold(bool hold);
    // The current time in milliseconds; kNoTime when there is none.
    qint32 simulationTime() const;
    // The current timeline's timecode frame rate; 0 in project mode or
    // without a timeline.
    int timecodeFrameRate() const;
    void addTimelineActions(QToolBar *toolbar);
    // Starts from the timeline editor: timeline mode first, then start.
    void startFromTimeline();

    // Change operations.
    void timelinesChanged(const Archive::ArrayChangeSignal &changes);
    void projectPropertiesChanged();
    void updateSimulationAudioEnabled();
    void timelineViewStateChanged();
    void timeSourceStateChanged(qint32 source, bool set);

    // The poll timer's and release watch's work.
    void poll();
    void checkTimelineReleased();

    bool isStarted() const { return m_started; }
    bool isPaused() const { return m_paused; }
    bool isSimulatingProject() const { return m_simulatingProject; }
    bool isEngineRunning() const { return m_engineRunning; }
    qint32 currentTimeline() const { return m_currentTimeline; }
    qint32 timeSource() const { return m_timeSource; }
    float rate() const { return m_rate; }
    QAction *metronomeAction() const { return m_metronomeAction; }
    const Metronome &metronome() const { return *m_metronome; }
    const TimelineAbLoop &abLoop() const { return *m_abLoop; }
    const QTimer &pollTimer() const { return *m_pollTimer; }
    const QTimer &releaseWatchTimer() const { return *m_releaseWatchTimer; }

public Q_SLOTS:
    void start();
    void toggleStartPause();
    void reset();
    void jumpBackward();
    void jumpForward();

Q_SIGNALS:
    void stateChanged(bool playing);
    void simulationTimeChanged(int millisecs);
    void simulatingProject(bool project);

protected:
    void featureStateChanged(const GuiFeatureSet &changed) override;

private:
    void preferenceChanged(uint index, const QVariant &value);
    void jump(qint32 centiseconds);
    void updateMetronome();
    void updateAbLoopAvailability();
    void updateMetronomeFromTimeline();
    void showStartActions(bool playing);
    void requestSimulationAudio(bool on);
    bool simulationAudioUnused() const;
    qint32 currentTimeMs() const;

    Preferences &m_preferences;
    qint32 m_currentTimeline = -1;
    Archive::ConstObjectPtr<Timeline> m_timeline;
    bool m_simulatingProject = true;
    bool m_started = false;
    bool m_paused = true;
    bool m_pausedByViewer = false;
    bool m_engineRunning = false;
    qint32 m_holds = 0;
    float m_rate = 1.0f;
    qint32 m_timeSource = 2;
    QTimer *m_releaseWatchTimer;
    QTimer *m_pollTimer;
    TimelineAbLoop *m_abLoop;
    Metronome *m_metronome;
    QAction *m_metronomeAction;
    BusStateQuery m_busState;
    QMetaObject::Connection m_preferenceConnection;
};
