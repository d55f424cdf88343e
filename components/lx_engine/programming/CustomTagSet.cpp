#include "components/lx_engine/programming/CustomTagSet.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{CustomTagSet::kTypeCode, "CustomTagSet",
                                               &Archive::factoryOf<CustomTagSet>};
} // namespace

void CustomTagSet::load(InStream &)
{
    throwUnbuiltStoredForm(kTypeCode);
}

void CustomTagSet::save(OutStream &) const
{
    throwUnbuiltStoredForm(kTypeCode);
}

int CustomTagSet::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> CustomTagSet::clone() const
{
    auto copy = std::make_unique<CustomTagSet>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
