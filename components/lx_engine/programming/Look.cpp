#include "components/lx_engine/programming/Look.h"

#include "zephon_core/archive/TypeRegistry.h"

namespace {
// A value record: stored inside its owner, never made from a stream alone.
const Archive::TypeRegistration s_registration{Look::kTypeCode, "Look"};
} // namespace

void Look::save(OutStream &) const
{
}

void Look::load(InStream &)
{
}
