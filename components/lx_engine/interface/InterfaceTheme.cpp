#include "components/lx_engine/interface/InterfaceTheme.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{InterfaceTheme::kTypeCode, "InterfaceTheme", &Archive::factoryOf<InterfaceTheme>};
} // namespace

const QVariant &InterfaceTheme::defaultItemProperty(int itemType, const QString &name) const
{
    static const QVariant s_none;
    const auto kind = m_defaultItemProperties.find(itemType);
    if (kind == m_defaultItemProperties.end())
        return s_none;
    const auto property = kind->second.find(name);
    return property == kind->second.end() ? s_none : property->second;
}

void InterfaceTheme::setDefaultItemProperty(int itemType, const QString &name, const QVariant &value)
{
    m_defaultItemProperties[itemType][name] = value;
}

void InterfaceTheme::load(InStream &)
{
    throwUnbuiltStoredForm(kTypeCode);
}

void InterfaceTheme::save(OutStream &) const
{
    throwUnbuiltStoredForm(kTypeCode);
}

int InterfaceTheme::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> InterfaceTheme::clone() const
{
    auto copy = std::make_unique<InterfaceTheme>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
