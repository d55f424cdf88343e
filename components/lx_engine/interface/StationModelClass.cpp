#include "components/lx_engine/interface/StationModelClass.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{StationModelClass::kRecordTag, "StationModelClass"};
const Archive::TypeRegistration s_pageTemplateTypeRegistration{StationModelClass::kPageTemplateTypeTag, "PageTemplateType"};
} // namespace

void StationModelClass::load(InStream &)
{
    throwUnbuiltStoredForm(kRecordTag);
}

void StationModelClass::save(OutStream &) const
{
    throwUnbuiltStoredForm(kRecordTag);
}
