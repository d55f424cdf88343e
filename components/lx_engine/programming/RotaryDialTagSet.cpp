#include "components/lx_engine/programming/RotaryDialTagSet.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{RotaryDialTagSet::kTypeCode, "RotaryDialTagSet",
                                               &Archive::factoryOf<RotaryDialTagSet>};
} // namespace

RotaryDialTagSet::RotaryDialTagSet()
    : TagSet(Defaults{.valueB = 100, .flagB = false, .flagC = false})
{
}

void RotaryDialTagSet::load(InStream &)
{
    throwUnbuiltStoredForm(kTypeCode);
}

void RotaryDialTagSet::save(OutStream &) const
{
    throwUnbuiltStoredForm(kTypeCode);
}

int RotaryDialTagSet::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> RotaryDialTagSet::clone() const
{
    auto copy = std::make_unique<RotaryDialTagSet>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
