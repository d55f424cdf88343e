#include "components/lx_engine/programming/Adjustment.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{Adjustment::kTypeCode, "Adjustment",
                                               &Archive::factoryOf<Adjustment>};
} // namespace

void Adjustment::load(InStream &)
{
    throwUnbuiltStoredForm(kTypeCode);
}

void Adjustment::save(OutStream &) const
{
    throwUnbuiltStoredForm(kTypeCode);
}

int Adjustment::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> Adjustment::clone() const
{
    auto copy = std::make_unique<Adjustment>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
