#include "components/lx_engine/programming/SpaceLocation.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{SpaceLocation::kRecordTag, "SpaceLocation"};
} // namespace

void SpaceLocation::save(OutStream &stream) const
{
    stream << quint32(m_spaceId) << m_position;
}

void SpaceLocation::load(InStream &stream)
{
    quint32 spaceId = 0;
    stream >> spaceId >> m_position;
    m_spaceId = qint32(spaceId);
}
