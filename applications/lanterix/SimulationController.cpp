#include "applications/lanterix/SimulationController.h"

#include "applications/lanterix/TanselPreferences.h"
#include "applications/lanterix/commands/SetSimulationAudioEnabledCommand.h"
#include "applications/lanterix/widgets/TimelineAbLoop.h"
#include "components/lx_engine/appengine/UsageQueries.h"
#include "components/lx_engine/io_modules/IoM.h"
#include "components/lx_engine/playback/Metronome.h"
#include "components/lx_engine/playback/PlaybackAPI.h"
#include "components/lx_engine/programming/FixOrGroupKey.h"
#include "components/lx_engine/programming/ProjectProperties.h"
#include "components/lx_engine/programming/Timeline.h"
#include "components/lx_engine/programming/TimelineViewState.h"
#include "zephon_core/app/UndoController.h"
#include "zephon_core/archive/ArrayChangeSignal.h"
#include "zephon_core/archive/DatabaseRegistry.h"
#include "zephon_core/archive/ObjectAccess.h"
#include "zephon_core/util/Preferences.h"

#include <QtCore/QTimer>
#include <QtGui/QAction>
#include <QtGui/QIcon>
#include <QtWidgets/QToolBar>

#include <cmath>

QAction *SimulationController::timelineStartAction = nullptr;
QAction *SimulationController::timelineRewindAction = nullptr;
QAction *SimulationController::timelineForwardAction = nullptr;
QAction *SimulationController::timelineStopAction = nullptr;
QAction *SimulationController::startPauseAction = nullptr;
QAction *SimulationController::rewindAction = nullptr;
QAction *SimulationController::forwardAction = nullptr;
QAction *SimulationController::stopAction = nullptr;
QAction *SimulationController::simulationAudioAction = nullptr;

namespace {

constexpr Archive::ObjectId kProjectPropertiesObject = 0;
constexpr Archive::ObjectId kTimelineViewStateObject = 8;
// The timeline-usage key of the simulation audio output.
constexpr quint8 kSimulationAudioKind = 19;
constexpr quint16 kSimulationAudioNumber = 40;
constexpr qint64 kNanosecondsPerMs = 1000000;
constexpr qint64 kResyncTolerance = 100000000; // ns

const char *const kPlayIcon = "qlby:/icons/simulate_play.svg";
const char *const kPauseIcon = "qlby:/icons/simulate_pause.svg";

QAction *makeAction(const QString &text, const char *icon, const QString &toolTip, QObject *parent)
{
    auto *action = new QAction(parent);
    action->setText(text);
    if (icon)
        action->setIcon(QIcon(QString::fromLatin1(icon)));
    action->setToolTip(toolTip);
    return action;
}

// The tooltip with three spaces and the shortcut in the platform's text.
void addShortcutToToolTip(QAction *action)
{
    action->setToolTip(action->toolTip() + QStringLiteral("   ")
                       + action->shortcut().toString(QKeySequence::NativeText));
}

bool isExternalSource(quint8 source)
{
    return (source >= 100 && source <= 111) || (source >= 200 && source <= 203);
}

} // namespace

SimulationController::SimulationController(GuiFeaturesManager &features, Preferences &preferences, QObject *parent)
    : QObject(parent)
    , GuiFeatureListener(features)
    , m_preferences(preferences)
    , m_releaseWatchTimer(new QTimer(this))
    , m_pollTimer(new QTimer(this))
    , m_abLoop(new TimelineAbLoop(this))
    , m_metronome(new Metronome(this))
    , m_metronomeAction(nullptr)
    , m_busState([](quint8) { return false; })
{
    setFeatureWatched(kTimelineAudioFeature);

    const QString startPauseTip = tr("Start/pause simulation");
    const QString backTip = tr("Jump simulation back");
    const QString forwardTip = tr("Jump simulation forward");
    const QString stopTip = tr("Stop simulation");

    timelineStartAction = makeAction(tr("Start"), kPlayIcon, startPauseTip, this);
    timelineRewindAction = makeAction(tr("Rewind"), "qlby:/icons/simulate_bck.svg", backTip, this);
    timelineForwardAction = makeAction(tr("Forward"), "qlby:/icons/simulate_fwd.svg", forwardTip, this);
    timelineStopAction = makeAction(tr("Stop"), "qlby:/icons/simulate_stop.svg", stopTip, this);
    startPauseAction = makeAction(tr("Start"), kPlayIcon, startPauseTip, this);
    rewindAction = makeAction(tr("Rewind"), "qlby:/icons/simulate_bck.svg", backTip, this);
    forwardAction = makeAction(tr("Forward"), "qlby:/icons/simulate_fwd.svg", forwardTip, this);
    stopAction = makeAction(tr("Stop"), "qlby:/icons/simulate_stop.svg", stopTip, this);
    simulationAudioAction =
        makeAction(tr("Enable simulation audio"), nullptr, tr("Add a timeline row for simulation audio"), this);
    simulationAudioAction->setCheckable(true);
    m_metronomeAction = makeAction(tr("Metronome"), "qlby:/icons/metronome.svg",
                                   tr("Toggle output of metronome ticks on music timelines"), this);
    m_metronomeAction->setCheckable(true);

    for (QAction *action : {timelineStartAction, startPauseAction}) {
        action->setShortcut(QKeySequence(Qt::Key_Space));
        action->setAutoRepeat(false);
        addShortcutToToolTip(action);
    }
    stopAction->setShortcut(QKeySequence(Qt::Key_Escape));
    addShortcutToToolTip(stopAction);

    connect(timelineStartAction, &QAction::triggered, this, &SimulationController::startFromTimeline);
    connect(timelineRewindAction, &QAction::triggered, this, &SimulationController::jumpBackward);
    connect(timelineForwardAction, &QAction::triggered, this, &SimulationController::jumpForward);
    connect(timelineStopAction, &QAction::triggered, this, &SimulationController::reset);
    connect(startPauseAction, &QAction::triggered, this, &SimulationController::toggleStartPause);
    connect(rewindAction, &QAction::triggered, this, &SimulationController::jumpBackward);
    connect(forwardAction, &QAction::triggered, this, &SimulationController::jumpForward);
    connect(stopAction, &QAction::triggered, this, &SimulationController::reset);
    connect(simulationAudioAction, &QAction::toggled, this, &SimulationController::requestSimulationAudio);
    connect(m_metronomeAction, &QAction::toggled, this, &SimulationController::updateMetronome);

    if (auto *tansel = qobject_cast<TanselPreferences *>(&m_preferences)) {
        if (QAction *mute = tansel->featureAction(kMuteAudioPreference))
            mute->setIcon(QIcon(QStringLiteral("qlby:/icons/mute.svg")));
    }

    connect(m_pollTimer, &QTimer::timeout, this, &SimulationController::poll);
    connect(m_releaseWatchTimer, &QTimer::timeout, this, &SimulationController::checkTimelineReleased);
}

SimulationController::~SimulationController()
{
    disconnect(m_preferenceConnection);
    timelineStartAction = timelineRewindAction = timelineForwardAction = timelineStopAction = nullptr;
    startPauseAction = rewindAction = forwardAction = stopAction = simulationAudioAction = nullptr;
}

void SimulationController::setBusStateQuery(BusStateQuery query)
{
    m_busState = std::move(query);
}

qint32 SimulationController::currentTimeMs() const
{
    if (!m_started)
        return kNoTime;
    if (m_simulatingProject)
        return qint32(PlaybackAPI::engineTime() * 10);
    if (PlaybackAPI::isTimelineRunning(m_currentTimeline))
        return qint32(PlaybackAPI::timelinePosition(m_currentTimeline));
    return kNoTime;
}

qint32 SimulationController::simulationTime() const
{
    return currentTimeMs();
}

void SimulationController::activateProject()
{
    const bool blocked = blockSignals(true);
    PlaybackAPI::setSkipClampToTimeline(true);
    if (m_timeSource != kDefaultTimeSource) {
        m_timeSource = kDefaultTimeSource;
        reset();
        PlaybackAPI::setTimeMode(kDefaultTimeSource);
        updateAbLoopAvailability();
    }
    disconnect(m_preferenceConnection);
    m_preferenceConnection =
        connect(&m_preferences, &Preferences::valueChanged, this, &SimulationController::preferenceChanged);
    PlaybackAPI::setAudioEnabled(m_preferences.value(kMuteAudioPreference).toBool());

    if (const auto viewState = Archive::getObject<TimelineViewState>(kTimelineViewStateObject)) {
        const quint32 tab = viewState->currentTab();
        setCurrentTimeline(tab == TimelineViewState::kNoTab ? -1 : qint32(tab));
        if (m_timeline)
            setSimulatingProject(false);
    }

    const auto properties = Archive::getObject<ProjectProperties>(kProjectPropertiesObject);
    if (properties && properties->isSimulationAudioOn()) {
        const bool audioBlocked = simulationAudioAction->blockSignals(true);
        simulationAudioAction->setChecked(true);
        simulationAudioAction->blockSignals(audioBlocked);
    }
    simulationAudioAction->setEnabled(simulationAudioUnused());
    featureStateChanged(GuiFeatureSet());
    blockSignals(blocked);
}

void SimulationController::deactivateProject()
{
    setCurrentTimeline(-1);
    m_timeline = {};
}

void SimulationController::preferenceChanged(uint index, const QVariant &value)
{
    if (index == kMuteAudioPreference)
        PlaybackAPI::setAudioEnabled(value.toBool());
}

void SimulationController::showStartActions(bool playing)
{
    const QString text = playing ? tr("Pause") : tr("Start");
    const QIcon icon(QString::fromLatin1(playing ? kPauseIcon : kPlayIcon));
    startPauseAction->setText(text);
    startPauseAction->setIcon(icon);
    if (!m_simulatingProject) {
        timelineStartAction->setText(text);
        timelineStartAction->setIcon(icon);
    }
}

void SimulationController::start()
{
    if (!m_started)
        toggleStartPause();
}

void SimulationController::toggleStartPause()
{
    if (m_paused) {
        if (!m_started) {
            if (!m_simulatingProject && m_currentTimeline == -1)
                return;
            if (m_holds == 0) {
                PlaybackAPI::unpauseEngine();
                PlaybackAPI::waitForEngine();
                m_engineRunning = true;
            }
            if (m_simulatingProject) {
                IoM::startModules();
                PlaybackAPI::toggleStartPause();
            } else {
                PlaybackAPI::startTimelineAndWait(m_currentTimeline);
            }
            m_releaseWatchTimer->stop();
            m_started = true;
        }
        m_paused = false;
        PlaybackAPI::setClockPaused(false);
        if (m_simulatingProject)
            IoM::netUp(true);
        showStartActions(true);
        Q_EMIT stateChanged(true);
        m_pollTimer->start(kPollInterval);
        updateMetronome();
    } else {
        PlaybackAPI::setClockPaused(true);
        if (m_simulatingProject)
            IoM::netDown(true);
        m_paused = true;
        showStartActions(false);
        Q_EMIT stateChanged(false);
        m_pollTimer->stop();
        updateMetronome();
    }
}

void SimulationController::startFromTimeline()
{
    if (m_simulatingProject)
        setSimulatingProject(false);
    toggleStartPause();
}

void SimulationController::reset()
{
    PlaybackAPI::resetSimulation(m_holds == 0);
    if (m_holds == 0) {
        PlaybackAPI::pauseEngine();
        m_engineRunning = false;
    }
    if (m_started && m_simulatingProject) {
        IoM::netDown(true);
        IoM::stopModules();
    }
    m_started = false;
    m_paused = true;
    m_releaseWatchTimer->stop();
    showStartActions(false);
    Q_EMIT stateChanged(false);
    m_pollTimer->stop();
    m_metronome->stop();
    Q_EMIT simulationTimeChanged(kNoTime);
}

void SimulationController::jump(qint32 centiseconds)
{
    PlaybackAPI::skipTime(m_currentTimeline, centiseconds);
    Q_EMIT simulationTimeChanged(currentTimeMs());
}

void SimulationController::jumpBackward()
{
    jump(-kJump);
}

void SimulationController::jumpForward()
{
    jump(kJump);
}

void SimulationController::updateMetronome()
{
    const bool ticks = !m_simulatingProject && m_metronomeAction->isChecked() && m_started && !m_paused
                       && !m_pausedByViewer && m_rate == 1.0f;
    if (ticks)
        m_metronome->startAt(qint64(currentTimeMs()) * kNanosecondsPerMs);
    else
        m_metronome->stop();
}

void SimulationController::setSimulatingProject(bool project)
{
    if (project == m_simulatingProject)
        return;
    reset();
    m_simulatingProject = project;
    PlaybackAPI::setSkipClampToTimeline(!project);
    for (QAction *action : {timelineRewindAction, timelineForwardAction, timelineStopAction})
        action->setEnabled(!project);
    m_abLoop->setTimeline(project ? -1 : m_currentTimeline);
    updateAbLoopAvailability();
    Q_EMIT simulatingProject(project);
}

void SimulationController::updateMetronomeFromTimeline()
{
    const bool music = m_timeline && (m_timeline->options().optionFlags() & Timeline::kMusicEnabled);
    if (music) {
        const TimelineOptions &options = m_timeline->options();
        m_metronome->setTempo(options.tempo());
        m_metronome->setTimeSignature(quint16(quint8(options.beatsPerBar()) << 8 | quint8(options.beatUnit())));
        m_metronomeAction->setEnabled(true);
    } else {
        m_metronomeAction->setEnabled(false);
        m_metronomeAction->setChecked(false);
    }
}

void SimulationController::setCurrentTimeline(qint32 timeline)
{
    if (timeline == m_currentTimeline)
        return;
    m_currentTimeline = timeline;
    m_timeline = timeline < 0 || !Archive::databaseExists()
                     ? Archive::ConstObjectPtr<Timeline>()
                     : Archive::getObject<Timeline>(Archive::ObjectId(timeline));
    if (!m_simulatingProject) {
        reset();
        m_abLoop->setTimeline(timeline);
    } else {
        m_abLoop->setTimeline(-1);
    }
    updateAbLoopAvailability();
    updateMetronomeFromTimeline();
    updateMetronome();
}

void SimulationController::setRate(float rate)
{
    if (rate == m_rate)
        return;
    m_rate = rate;
    PlaybackAPI::setRate(qint32(std::floor(double(rate) * 65536.0 + 0.5)));
    updateMetronome();
}

void SimulationController::setTimeSource(qint32 timeSource)
{
    if (timeSource == m_timeSource)
        return;
    m_timeSource = timeSource;
    reset();
    PlaybackAPI::setTimeMode(timeSource);
    updateAbLoopAvailability();
}

void SimulationController::setSimulationTime(qint32 millisecs)
{
    const qint64 position = PlaybackAPI::timelinePosition(m_currentTimeline);
    PlaybackAPI::skipTime(m_currentTimeline, qint32((qint64(millisecs) - position) / 10));
    Q_EMIT simulationTimeChanged(currentTimeMs());
}

void SimulationController::setPausedByViewer(bool pause)
{
    PlaybackAPI::setClockPaused(pause);
    if (pause) {
        m_pausedByViewer = !m_paused;
    } else {
        if (!m_started)
            reset();
        m_pausedByViewer = false;
    }
    updateMetronome();
}

void SimulationController::setEngineHold(bool hold)
{
    const bool neededBefore = m_holds > 0 || m_started;
    m_holds += hold ? 1 : -1;
    if (m_holds < 0)
        m_holds = 0; // an unbalanced release must not keep the engine needed forever
    const bool neededAfter = m_holds > 0 || m_started;
    if (!neededBefore && neededAfter) {
        m_releaseWatchTimer->stop();
        PlaybackAPI::unpauseEngine();
        PlaybackAPI::setClockPaused(false);
        m_engineRunning = true;
    } else if (neededBefore && !neededAfter) {
        PlaybackAPI::waitForEngine();
        PlaybackAPI::pauseEngine();
        PlaybackAPI::setClockPaused(true);
        m_engineRunning = false;
    }
}

int SimulationController::timecodeFrameRate() const
{
    if (m_simulatingProject || !m_timeline)
        return 0;
    return m_timeline->timecodeFrameRate();
}

void SimulationController::addTimelineActions(QToolBar *toolbar)
{
    toolbar->addAction(timelineStartAction);
    toolbar->addAction(timelineRewindAction);
    toolbar->addAction(timelineForwardAction);
    toolbar->addAction(timelineStopAction);
    toolbar->addAction(m_abLoop->action());
    toolbar->addSeparator();
    if (auto *tansel = qobject_cast<TanselPreferences *>(&m_preferences)) {
        if (QAction *mute = tansel->featureAction(kMuteAudioPreference))
            toolbar->addAction(mute);
    }
    toolbar->addAction(m_metronomeAction);
}

void SimulationController::poll()
{
    if (!m_simulatingProject && !PlaybackAPI::isTimelineRunning(m_currentTimeline)) {
        m_started = false;
        m_paused = true;
        if (m_engineRunning && m_holds == 0)
            m_releaseWatchTimer->start(kReleaseWatchInterval);
        showStartActions(false);
        Q_EMIT stateChanged(false);
        m_pollTimer->stop();
        updateMetronome();
    }
    const qint32 now = currentTimeMs();
    if (m_metronome->isRunning())
        m_metronome->resync(qint64(now) * kNanosecondsPerMs, kResyncTolerance);
    Q_EMIT simulationTimeChanged(now);
}

void SimulationController::checkTimelineReleased()
{
    if (m_currentTimeline != -1) {
        if (!PlaybackAPI::isTimelineReleased(m_currentTimeline) || PlaybackAPI::isTimelineOnstage(m_currentTimeline))
            return;
        PlaybackAPI::pauseEngine();
        m_engineRunning = false;
    }
    m_releaseWatchTimer->stop();
}

void SimulationController::updateAbLoopAvailability()
{
    bool unavailable = m_simulatingProject || !m_timeline;
    if (!unavailable && m_timeSource == kTimelineTimeSource) {
        const quint8 source = m_timeline->options().timeSource();
        if (isExternalSource(source) && m_busState && m_busState(source))
            unavailable = true;
    }
    m_abLoop->setUnavailable(unavailable);
}

void SimulationController::timelinesChanged(const Archive::ArrayChangeSignal &changes)
{
    if (m_currentTimeline < 0)
        return;
    const auto &set = changes.changes();
    if (set.find(Archive::ObjectId(m_currentTimeline)) == set.end())
        return;
    const auto timeline = Archive::getObject<Timeline>(Archive::ObjectId(m_currentTimeline));
    if (!timeline)
        return;
    m_timeline = timeline;
    m_abLoop->refreshRegion();
    updateAbLoopAvailability();
    updateMetronomeFromTimeline();
    updateMetronome();
}

void SimulationController::projectPropertiesChanged()
{
    const auto properties = Archive::getObject<ProjectProperties>(kProjectPropertiesObject);
    if (!properties)
        return;
    const bool blocked = simulationAudioAction->blockSignals(true);
    simulationAudioAction->setChecked(properties->isSimulationAudioOn());
    simulationAudioAction->blockSignals(blocked);
}

bool SimulationController::simulationAudioUnused() const
{
    const auto users = UsageTracker::targetTimelines(FixOrGroupKey(kSimulationAudioKind, kSimulationAudioNumber).value());
    return !users.isFound() || users->empty();
}

void SimulationController::updateSimulationAudioEnabled()
{
    simulationAudioAction->setEnabled(simulationAudioUnused());
}

void SimulationController::timelineViewStateChanged()
{
    if (const auto viewState = Archive::getObject<TimelineViewState>(kTimelineViewStateObject)) {
        const quint32 tab = viewState->currentTab();
        setCurrentTimeline(tab == TimelineViewState::kNoTab ? -1 : qint32(tab));
    }
}

void SimulationController::timeSourceStateChanged(qint32 source, bool set)
{
    if (m_timeSource != kTimelineTimeSource || !m_timeline || m_timeline->options().timeSource() != source)
        return;
    m_abLoop->setUnavailable(set);
}

void SimulationController::featureStateChanged(const GuiFeatureSet &)
{
    if (auto *tansel = qobject_cast<TanselPreferences *>(&m_preferences)) {
        if (QAction *mute = tansel->featureAction(kMuteAudioPreference))
            mute->setVisible(isFeatureEnabled(kTimelineAudioFeature));
    }
    simulationAudioAction->setVisible(!isFeatureDisabled(kTimelineAudioFeature));
}

void SimulationController::requestSimulationAudio(bool on)
{
    UndoController::push<SetSimulationAudioEnabledCommand>(on);
}
