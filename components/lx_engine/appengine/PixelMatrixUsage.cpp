#include "components/lx_engine/appengine/PixelMatrixUsage.h"

#include <tuple>

PixelMatrixUsage::~PixelMatrixUsage() = default;

std::unique_ptr<Archive::ObjectBase> PixelMatrixUsage::clone() const
{
    auto copy = std::make_unique<PixelMatrixUsage>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

bool operator==(const PixelMatrixUsage &a, const PixelMatrixUsage &b)
{
    return std::tie(a.nextPixelMatrixNumber, a.pixelMatrixReferences) == std::tie(b.nextPixelMatrixNumber, b.pixelMatrixReferences);
}
