#include "components/lx_engine/interface/StringSkinProperty.h"

#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{StringSkinProperty::kTypeCode, "StringSkinProperty", &Archive::factoryOf<StringSkinProperty>};
} // namespace

StringSkinProperty::StringSkinProperty(const QString &key, const QString &name, const QVariant &value, bool editable)
    : SkinProperty(key, name, value, editable)
{
}

int StringSkinProperty::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> StringSkinProperty::clone() const
{
    auto copy = std::make_unique<StringSkinProperty>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
