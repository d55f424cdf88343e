#include "components/lx_engine/programming/AstronomicalEventCalculator.h"

#include "os/DebugOutput.h"

#include <algorithm>

AstronomicalEventCalculator::AstronomicalEventCalculator(QObject *parent)
    : QObject(parent)
{
    m_location.fill(kUnsetLocation);
}

qint32 AstronomicalEventCalculator::locationValue(int index) const
{
    QB_ASSERT(index >= 0 && index < kLocationValueCount);
    return m_location[std::size_t(index)];
}

void AstronomicalEventCalculator::setLocationValue(int index, qint32 value)
{
    QB_ASSERT(index >= 0 && index < kLocationValueCount);
    m_location[std::size_t(index)] = value;
}

bool AstronomicalEventCalculator::hasLocation() const
{
    return std::none_of(m_location.begin(), m_location.end(), [](qint32 value) { return value == kUnsetLocation; });
}

const QDateTime &AstronomicalEventCalculator::eventTime(int index) const
{
    QB_ASSERT(index >= 0 && index < kEventCount);
    return m_eventTimes[std::size_t(index)];
}

void AstronomicalEventCalculator::setEventTime(int index, const QDateTime &time)
{
    QB_ASSERT(index >= 0 && index < kEventCount);
    m_eventTimes[std::size_t(index)] = time;
}
