#include "components/lx_engine/programming/FixOrGroupKey.h"

#include "zephon_core/archive/TypeRegistry.h"

namespace {
// A value record: stored inside its owner, never made from a stream alone.
const Archive::TypeRegistration s_registration{FixOrGroupKey::kTypeCode, "FixOrGroupKey"};
} // namespace
