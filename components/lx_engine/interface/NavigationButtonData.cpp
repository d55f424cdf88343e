#include "components/lx_engine/interface/NavigationButtonData.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{NavigationButtonData::kRecordTag, "NavigationButtonData"};
} // namespace

void NavigationButtonData::load(InStream &)
{
    throwUnbuiltStoredForm(kRecordTag);
}

void NavigationButtonData::save(OutStream &) const
{
    throwUnbuiltStoredForm(kRecordTag);
}
