#include "components/lx_engine/programming/DaysOfWeekTag.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{DaysOfWeekTag::kTypeCode, "DaysOfWeekTag",
                                               &Archive::factoryOf<DaysOfWeekTag>};
} // namespace

void DaysOfWeekTag::load(InStream &)
{
    throwUnbuiltStoredForm(kTypeCode);
}

void DaysOfWeekTag::save(OutStream &) const
{
    throwUnbuiltStoredForm(kTypeCode);
}

int DaysOfWeekTag::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> DaysOfWeekTag::clone() const
{
    auto copy = std::make_unique<DaysOfWeekTag>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
