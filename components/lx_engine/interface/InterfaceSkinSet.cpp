#include "components/lx_engine/interface/InterfaceSkinSet.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{InterfaceSkinSet::kRecordTag, "InterfaceSkinSet"};
} // namespace

void InterfaceSkinSet::load(InStream &)
{
    throwUnbuiltStoredForm(kRecordTag);
}

void InterfaceSkinSet::save(OutStream &) const
{
    throwUnbuiltStoredForm(kRecordTag);
}
