#include "components/lx_engine/programming/TimecodeBus.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
// A value record: stored inside its owner, never made from a stream alone.
const Archive::TypeRegistration s_registration{TimecodeBus::kRecordTag, "TimecodeBuses"};
} // namespace

void TimecodeBus::load(InStream &stream)
{
    stream >> m_isInUse >> m_regenerateFrames >> m_ignoreJumpFrames;
}

void TimecodeBus::save(OutStream &stream) const
{
    stream << m_isInUse << m_regenerateFrames << m_ignoreJumpFrames;
}
