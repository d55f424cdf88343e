#include "components/lx_engine/interface/ImageSkinProperty.h"

#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{ImageSkinProperty::kTypeCode, "ImageSkinProperty", &Archive::factoryOf<ImageSkinProperty>};
} // namespace

ImageSkinProperty::ImageSkinProperty(const QString &key, const QString &name, const QVariant &value, bool editable)
    : SkinProperty(key, name, value, editable)
{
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
