#include "components/lx_engine/interface/InterfaceConfigurationHeader.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{InterfaceConfigurationHeader::kRecordTag, "InterfaceConfigurationHeader"};
} // namespace

void InterfaceConfigurationHeader::load(InStream &)
{
    throwUnbuiltStoredForm(kRecordTag);
}

void InterfaceConfigurationHeader::save(OutStream &) const
{
    throwUnbuiltStoredForm(kRecordTag);
}
