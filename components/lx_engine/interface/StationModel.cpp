#include "components/lx_engine/interface/StationModel.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{StationModel::kRecordTag, "StationModel"};
} // namespace

void StationModel::load(InStream &)
{
    throwUnbuiltStoredForm(kRecordTag);
}

void StationModel::save(OutStream &) const
{
    throwUnbuiltStoredForm(kRecordTag);
}
