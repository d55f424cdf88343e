#include "components/lx_engine/interface/InterfaceClock.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{InterfaceClock::kTypeCode, "InterfaceClock", &Archive::factoryOf<InterfaceClock>};
} // namespace

void InterfaceClock::load(InStream &)
{
    throwUnbuiltStoredForm(kTypeCode);
}

void InterfaceClock::save(OutStream &) const
{
    throwUnbuiltStoredForm(kTypeCode);
}

int InterfaceClock::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> InterfaceClock::clone() const
{
    auto copy = std::make_unique<InterfaceClock>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
