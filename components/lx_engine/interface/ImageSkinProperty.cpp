#include "components/lx_engine/interface/ImageSkinProperty.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{ImageSkinProperty::kTypeCode, "ImageSkinProperty",
                                               &Archive::factoryOf<ImageSkinProperty>};
} // namespace

void ImageSkinProperty::load(InStream &)
{
    throwUnbuiltStoredForm(kTypeCode);
}

void ImageSkinProperty::save(OutStream &) const
{
    throwUnbuiltStoredForm(kTypeCode);
}

int ImageSkinProperty::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> ImageSkinProperty::clone() const
{
    auto copy = std::make_unique<ImageSkinProperty>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
