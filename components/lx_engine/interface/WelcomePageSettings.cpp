#include "components/lx_engine/interface/WelcomePageSettings.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{WelcomePageSettings::kRecordTag, "WelcomePageSettings"};
} // namespace

void WelcomePageSettings::load(InStream &)
{
    throwUnbuiltStoredForm(kRecordTag);
}

void WelcomePageSettings::save(OutStream &) const
{
    throwUnbuiltStoredForm(kRecordTag);
}
