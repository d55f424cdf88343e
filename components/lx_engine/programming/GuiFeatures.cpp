#include "components/lx_engine/programming/GuiFeatures.h"

#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{GuiFeatures::kTypeCode, "GuiFeatures", &Archive::factoryOf<GuiFeatures>};
} // namespace

void GuiFeatures::load(InStream &)
{
}

void GuiFeatures::save(OutStream &) const
{
}

int GuiFeatures::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> GuiFeatures::clone() const
{
    auto copy = std::make_unique<GuiFeatures>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
