#include "components/lx_engine/programming/TanselProjectResourceManager.h"

std::unique_ptr<Archive::ObjectBase> TanselProjectResourceManager::clone() const
{
    auto copy = std::make_unique<TanselProjectResourceManager>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
