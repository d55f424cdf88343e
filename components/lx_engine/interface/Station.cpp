#include "components/lx_engine/interface/Station.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{Station::kTypeCode, "Station", &Archive::factoryOf<Station>};
} // namespace

void Station::load(InStream &)
{
    throwUnbuiltStoredForm(kTypeCode);
}

void Station::save(OutStream &) const
{
    throwUnbuiltStoredForm(kTypeCode);
}

int Station::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> Station::clone() const
{
    auto copy = std::make_unique<Station>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
