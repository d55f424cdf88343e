#include "components/lx_engine/interface/ColourSkinProperty.h"

#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{ColourSkinProperty::kTypeCode, "ColourSkinProperty", &Archive::factoryOf<ColourSkinProperty>};
} // namespace

ColourSkinProperty::ColourSkinProperty(const QString &key, const QString &name, const QVariant &value, bool editable)
    : SkinProperty(key, name, value, editable)
{
}

int ColourSkinProperty::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> ColourSkinProperty::clone() const
{
    auto copy = std::make_unique<ColourSkinProperty>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
