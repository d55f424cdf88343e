#include "components/lx_engine/output/RangeMode.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{RangeMode::kRecordTag, "RangeMode"};
} // namespace

void RangeMode::load(InStream &stream)
{
    stream >> bits;
}

void RangeMode::save(OutStream &stream) const
{
    stream << bits;
}
