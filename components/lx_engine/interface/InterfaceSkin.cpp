#include "components/lx_engine/interface/InterfaceSkin.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{InterfaceSkin::kRecordTag, "InterfaceSkin"};
} // namespace

void InterfaceSkin::load(InStream &)
{
    throwUnbuiltStoredForm(kRecordTag);
}

void InterfaceSkin::save(OutStream &) const
{
    throwUnbuiltStoredForm(kRecordTag);
}
