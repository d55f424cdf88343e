#include "components/lx_engine/programming/AstroOrActualTimeTag.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{AstroOrActualTimeTag::kTypeCode, "AstroOrActualTimeTag",
                                               &Archive::factoryOf<AstroOrActualTimeTag>};
} // namespace

void AstroOrActualTimeTag::load(InStream &)
{
    throwUnbuiltStoredForm(kTypeCode);
}

void AstroOrActualTimeTag::save(OutStream &) const
{
    throwUnbuiltStoredForm(kTypeCode);
}

int AstroOrActualTimeTag::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> AstroOrActualTimeTag::clone() const
{
    auto copy = std::make_unique<AstroOrActualTimeTag>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
