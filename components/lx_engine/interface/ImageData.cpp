#include "components/lx_engine/interface/ImageData.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{ImageData::kRecordTag, "ImageData"};
} // namespace

void ImageData::load(InStream &)
{
    throwUnbuiltStoredForm(kRecordTag);
}

void ImageData::save(OutStream &) const
{
    throwUnbuiltStoredForm(kRecordTag);
}
