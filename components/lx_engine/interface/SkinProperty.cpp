#include "components/lx_engine/interface/SkinProperty.h"

#include "zephon_core/archive/TypeRegistry.h"

namespace {
// Abstract: no factory.
const Archive::TypeRegistration s_registration{SkinProperty::kTypeCode, "SkinProperty"};
} // namespace

SkinProperty::~SkinProperty() = default;
