#include "components/lx_engine/playback/Metronome.h"

#include <cstdlib>

Metronome::Metronome(QObject *parent)
    : QObject(parent)
{
}

Metronome::~Metronome() = default;

void Metronome::startAt(qint64 nanoseconds)
{
    m_running = true;
    m_anchor = nanoseconds;
}

void Metronome::stop()
{
    m_running = false;
}

void Metronome::resync(qint64 nanoseconds, qint64 tolerance)
{
    // Without a thread the stand-in does not advance, so its drift is the
    // distance to its anchor.
    if (m_running && std::llabs(nanoseconds - m_anchor) >= tolerance)
        m_anchor = nanoseconds;
}
