#include "components/lx_engine/interface/TouchStationIdentifiedEntry.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{TouchStationIdentifiedEntry::kRecordTag, "TouchStation"};
} // namespace

void TouchStationIdentifiedEntry::load(InStream &)
{
    throwUnbuiltStoredForm(kRecordTag);
}

void TouchStationIdentifiedEntry::save(OutStream &) const
{
    throwUnbuiltStoredForm(kRecordTag);
}
