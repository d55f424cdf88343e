#include "components/lx_engine/programming/AbLoopRegion.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{AbLoopRegion::kRecordTag, "AbLoopRegion"};
} // namespace

void AbLoopRegion::load(InStream &stream)
{
    stream >> m_start >> m_end;
}

void AbLoopRegion::save(OutStream &stream) const
{
    stream << m_start << m_end;
}
