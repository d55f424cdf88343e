#include "components/lx_engine/appengine/InterfaceControlUsage.h"

#include <tuple>

InterfaceControlUsage::~InterfaceControlUsage() = default;

std::unique_ptr<Archive::ObjectBase> InterfaceControlUsage::clone() const
{
    auto copy = std::make_unique<InterfaceControlUsage>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

bool operator==(const InterfaceControlUsage &a, const InterfaceControlUsage &b)
{
    return std::tie(a.nextInterfaceNumber, a.nextInterfaceFontNumber, a.pageNumbersByInterface, a.switcherNumbersByOwner, a.pageLinks, a.interfaceOfObject, a.duzirireByKey, a.irSlotIndex) == std::tie(b.nextInterfaceNumber, b.nextInterfaceFontNumber, b.pageNumbersByInterface, b.switcherNumbersByOwner, b.pageLinks, b.interfaceOfObject, b.duzirireByKey, b.irSlotIndex);
}
