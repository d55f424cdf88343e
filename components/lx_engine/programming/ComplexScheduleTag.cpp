#include "components/lx_engine/programming/ComplexScheduleTag.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{ComplexScheduleTag::kTypeCode, "ComplexScheduleTag",
                                               &Archive::factoryOf<ComplexScheduleTag>};
} // namespace

void ComplexScheduleTag::load(InStream &)
{
    throwUnbuiltStoredForm(kTypeCode);
}

void ComplexScheduleTag::save(OutStream &) const
{
    throwUnbuiltStoredForm(kTypeCode);
}

int ComplexScheduleTag::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> ComplexScheduleTag::clone() const
{
    auto copy = std::make_unique<ComplexScheduleTag>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
