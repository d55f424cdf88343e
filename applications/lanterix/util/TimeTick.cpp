#include "applications/lanterix/util/TimeTick.h"

void TimeTick::tick(const QDateTime &now)
{
    const bool newDate = m_lastTick.isNull() || now.date() != m_lastTick.date();
    m_lastTick = now;
    if (!m_changed)
        return;
    m_changed(QStringLiteral("time"));
    if (newDate)
        m_changed(QStringLiteral("date"));
}
