#include "components/lx_engine/programming/Composition.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{Composition::kTypeCode, "Composition", &Archive::factoryOf<Composition>};
} // namespace

void Composition::load(InStream &)
{
    throwUnbuiltStoredForm(kTypeCode);
}

void Composition::save(OutStream &) const
{
    throwUnbuiltStoredForm(kTypeCode);
}

int Composition::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> Composition::clone() const
{
    auto copy = std::make_unique<Composition>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
