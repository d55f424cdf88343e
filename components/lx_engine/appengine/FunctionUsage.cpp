#include "components/lx_engine/appengine/FunctionUsage.h"

#include <tuple>

FunctionUsage::~FunctionUsage() = default;

std::unique_ptr<Archive::ObjectBase> FunctionUsage::clone() const
{
    auto copy = std::make_unique<FunctionUsage>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

bool operator==(const FunctionUsage &a, const FunctionUsage &b)
{
    return std::tie(a.freeFunctionNumbers, a.libraryFunctionMap) == std::tie(b.freeFunctionNumbers, b.libraryFunctionMap);
}
