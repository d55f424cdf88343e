#include "components/lx_engine/programming/HardwareInputTagSet.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{HardwareInputTagSet::kTypeCode, "HardwareInputTagSet",
                                               &Archive::factoryOf<HardwareInputTagSet>};
} // namespace

void HardwareInputTagSet::load(InStream &)
{
    throwUnbuiltStoredForm(kTypeCode);
}

void HardwareInputTagSet::save(OutStream &) const
{
    throwUnbuiltStoredForm(kTypeCode);
}

int HardwareInputTagSet::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> HardwareInputTagSet::clone() const
{
    auto copy = std::make_unique<HardwareInputTagSet>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
