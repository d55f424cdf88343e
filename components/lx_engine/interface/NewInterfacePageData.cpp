#include "components/lx_engine/interface/NewInterfacePageData.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{NewInterfacePageData::kRecordTag, "NewInterfacePageData"};
} // namespace

void NewInterfacePageData::load(InStream &)
{
    throwUnbuiltStoredForm(kRecordTag);
}

void NewInterfacePageData::save(OutStream &) const
{
    throwUnbuiltStoredForm(kRecordTag);
}
