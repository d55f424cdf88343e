#include "components/lx_engine/programming/DirectConnectAddresses.h"

#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{DirectConnectAddresses::kTypeCode, "DirectConnectAddresses", &Archive::factoryOf<DirectConnectAddresses>};
} // namespace

void DirectConnectAddresses::load(InStream &)
{
}

void DirectConnectAddresses::save(OutStream &) const
{
}

int DirectConnectAddresses::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> DirectConnectAddresses::clone() const
{
    auto copy = std::make_unique<DirectConnectAddresses>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
