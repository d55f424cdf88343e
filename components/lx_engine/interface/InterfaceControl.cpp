#include "components/lx_engine/interface/InterfaceControl.h"

#include "zephon_core/archive/TypeRegistry.h"

namespace {
// Abstract: no factory.
const Archive::TypeRegistration s_registration{InterfaceControl::kTypeCode, "InterfaceControl"};
} // namespace
