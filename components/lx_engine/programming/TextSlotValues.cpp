#include "components/lx_engine/programming/TextSlotValues.h"

#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{TextSlotValues::kTypeCode, "TextSlotValues", &Archive::factoryOf<TextSlotValues>};
} // namespace

void TextSlotValues::load(InStream &)
{
}

void TextSlotValues::save(OutStream &) const
{
}

int TextSlotValues::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> TextSlotValues::clone() const
{
    auto copy = std::make_unique<TextSlotValues>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
