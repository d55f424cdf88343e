#include "components/lx_engine/interface/NavigationButtons.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{NavigationButtons::kRecordTag, "NavigationButtons"};
} // namespace

void NavigationButtons::load(InStream &)
{
    throwUnbuiltStoredForm(kRecordTag);
}

void NavigationButtons::save(OutStream &) const
{
    throwUnbuiltStoredForm(kRecordTag);
}
