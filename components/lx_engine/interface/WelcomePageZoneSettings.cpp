#include "components/lx_engine/interface/WelcomePageZoneSettings.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{WelcomePageZoneSettings::kRecordTag, "WelcomePageZoneSettings"};
} // namespace

void WelcomePageZoneSettings::load(InStream &)
{
    throwUnbuiltStoredForm(kRecordTag);
}

void WelcomePageZoneSettings::save(OutStream &) const
{
    throwUnbuiltStoredForm(kRecordTag);
}
