#include "components/lx_engine/appengine/FontUsage.h"

#include <tuple>

FontUsage::~FontUsage() = default;

std::unique_ptr<Archive::ObjectBase> FontUsage::clone() const
{
    auto copy = std::make_unique<FontUsage>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}

bool operator==(const FontUsage &a, const FontUsage &b)
{
    return a.nextFontNumber == b.nextFontNumber;
}
