#include "components/lx_engine/programming/YivPlayAction.h"

#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{Yiv::PlayAction::kTypeCode, "Yiv"};
} // namespace
