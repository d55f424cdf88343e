#include "components/lx_engine/appengine/DaliInterfaceUsage.h"

#include <tuple>

DaliInterfaceUsage::~DaliInterfaceUsage() = default;

std::unique_ptr<Archive::ObjectBase> DaliInterfaceUsage::clone() const
{
    auto copy = std::make_unique<DaliInterfaceUsage>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

bool operator==(const DaliInterfaceUsage &a, const DaliInterfaceUsage &b)
{
    return std::tie(a.nextDaliInterfaceNumber, a.users, a.interfaceAssignments, a.daliInterfacesPerController) == std::tie(b.nextDaliInterfaceNumber, b.users, b.interfaceAssignments, b.daliInterfacesPerController);
}
