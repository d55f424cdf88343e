#include "components/lx_engine/programming/OpenPeriod.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{OpenPeriod::kRecordTag, "OpenPeriod"};
} // namespace

void OpenPeriod::load(InStream &stream)
{
    qint8 startDay = 0;
    qint8 endDay = 0;
    stream >> startDay >> m_startTime >> endDay >> m_endTime >> m_value;
    m_startDay = quint8(startDay);
    m_endDay = quint8(endDay);
}

void OpenPeriod::save(OutStream &stream) const
{
    stream << qint8(m_startDay) << m_startTime << qint8(m_endDay) << m_endTime << m_value;
}
