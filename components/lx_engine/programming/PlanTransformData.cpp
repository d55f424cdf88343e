#include "components/lx_engine/programming/PlanTransformData.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
// A value record: stored inside its owner, never made from a stream alone.
const Archive::TypeRegistration s_registration{PlanTransformData::kRecordTag, "PlanTransformData"};
} // namespace

void PlanTransformData::load(InStream &stream)
{
    stream >> m_zoom >> m_centre;
    if (stream.version() >= kValidFlagVersion)
        stream >> m_isValid;
    else
        m_isValid = true; // older views always stored a centre
}

void PlanTransformData::save(OutStream &stream) const
{
    stream << m_zoom << m_centre << m_isValid;
}
