#include "components/lx_engine/interface/BoolSkinProperty.h"

#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{BoolSkinProperty::kTypeCode, "BoolSkinProperty", &Archive::factoryOf<BoolSkinProperty>};
} // namespace

BoolSkinProperty::BoolSkinProperty(const QString &key, const QString &name, const QVariant &value, bool editable)
    : SkinProperty(key, name, value, editable)
{
}

int BoolSkinProperty::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> BoolSkinProperty::clone() const
{
    auto copy = std::make_unique<BoolSkinProperty>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
