#include "components/lx_engine/interface/SharedImageData.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{SharedImageData::kRecordTag, "SharedImageData"};
} // namespace

void SharedImageData::load(InStream &)
{
    throwUnbuiltStoredForm(kRecordTag);
}

void SharedImageData::save(OutStream &) const
{
    throwUnbuiltStoredForm(kRecordTag);
}
