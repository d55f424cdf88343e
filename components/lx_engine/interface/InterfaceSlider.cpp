#include "components/lx_engine/interface/InterfaceSlider.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{InterfaceSlider::kTypeCode, "InterfaceSlider", &Archive::factoryOf<InterfaceSlider>};
} // namespace

void InterfaceSlider::load(InStream &)
{
    throwUnbuiltStoredForm(kTypeCode);
}

void InterfaceSlider::save(OutStream &) const
{
    throwUnbuiltStoredForm(kTypeCode);
}

int InterfaceSlider::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> InterfaceSlider::clone() const
{
    auto copy = std::make_unique<InterfaceSlider>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
