#include "components/lx_engine/programming/AnnualEventTag.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{AnnualEventTag::kTypeCode, "AnnualEventTag",
                                               &Archive::factoryOf<AnnualEventTag>};
} // namespace

void AnnualEventTag::load(InStream &)
{
    throwUnbuiltStoredForm(kTypeCode);
}

void AnnualEventTag::save(OutStream &) const
{
    throwUnbuiltStoredForm(kTypeCode);
}

int AnnualEventTag::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> AnnualEventTag::clone() const
{
    auto copy = std::make_unique<AnnualEventTag>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
