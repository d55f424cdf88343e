#include "components/lx_engine/programming/TimelineTransformData.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
// A value record: stored inside its owner, never made from a stream alone.
const Archive::TypeRegistration s_registration{TimelineTransformData::kRecordTag, "TimelineTransformData"};
} // namespace

void TimelineTransformData::load(InStream &stream)
{
    stream >> m_start >> m_end;
}

void TimelineTransformData::save(OutStream &stream) const
{
    stream << m_start << m_end;
}
