#include "components/lx_engine/programming/WebInterfaceProperties.h"

#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{WebInterfaceProperties::kTypeCode, "WebInterfaceProperties", &Archive::factoryOf<WebInterfaceProperties>};
} // namespace

void WebInterfaceProperties::load(InStream &)
{
}

void WebInterfaceProperties::save(OutStream &) const
{
}

int WebInterfaceProperties::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> WebInterfaceProperties::clone() const
{
    auto copy = std::make_unique<WebInterfaceProperties>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
