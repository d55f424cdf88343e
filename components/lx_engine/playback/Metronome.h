#pragma once

// The metronome of music timelines: pulses on every beat, strongPulse on the
// first beat of a bar and weakPulse on the others, aligned to the simulation
// time it was started at.
//
// Stand-in: keeps the tempo, time signature, running state and anchor, but
// has no thread and emits no pulses yet.
//
// Thread: its owner's (GUI); the pulses will come from the metronome's own
// thread, so receivers connect with automatic connections.

#include "components/lx_engine/LxEngineGlobal.h"

#include <QtCore/QObject>

class LX_ENGINE_EXPORT Metronome : public QObject
{
    Q_OBJECT

public:
    explicit Metronome(QObject *parent = nullptr);
    ~Metronome() override;

    void setTempo(int beatsPerMinute) { m_tempo = beatsPerMinute; }
    int tempo() const { return m_tempo; }
    // Beats per bar in the high byte, beat unit in the low byte.
    void setTimeSignature(quint16 signature) { m_timeSignature = signature; }
    quint16 timeSignature() const { return m_timeSignature; }

    // Starts pulsing aligned to the time offset `nanoseconds`.
    void startAt(qint64 nanoseconds);
    void stop();
    // Re-anchors to `nanoseconds` when the running metronome has drifted by
    // `tolerance` nanoseconds or more from it.
    void resync(qint64 nanoseconds, qint64 tolerance);

    bool isRunning() const { return m_running; }
    qint64 anchor() const { return m_anchor; }

Q_SIGNALS:
    void strongPulse();
    void weakPulse();

private:
    int m_tempo = 120;
    quint16 m_timeSignature = 0x0404;
    bool m_running = false;
    qint64 m_anchor = 0;
};
