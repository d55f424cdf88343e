#include "components/lx_engine/interface/TouchStation.h"

#include "components/lx_engine/programming/UnbuiltStoredForm.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{TouchStation::kTypeCode, "TouchStation", &Archive::factoryOf<TouchStation>};
} // namespace

void TouchStation::load(InStream &)
{
    throwUnbuiltStoredForm(kTypeCode);
}

void TouchStation::save(OutStream &) const
{
    throwUnbuiltStoredForm(kTypeCode);
}

int TouchStation::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> TouchStation::clone() const
{
    auto copy = std::make_unique<TouchStation>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
