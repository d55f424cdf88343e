#include "components/lx_engine/programming/FixtureInstance.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{FixtureInstance::kTypeCode, "FixtureInstance", &Archive::factoryOf<FixtureInstance>};
} // namespace

void FixtureInstance::load(InStream &)
{
    throwUnbuiltStoredForm(kTypeCode);
}

void FixtureInstance::save(OutStream &) const
{
    throwUnbuiltStoredForm(kTypeCode);
}

int FixtureInstance::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> FixtureInstance::clone() const
{
    auto copy = std::make_unique<FixtureInstance>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
