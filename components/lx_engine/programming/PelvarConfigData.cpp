#include "components/lx_engine/programming/PelvarConfigData.h"

#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{PelvarConfigData::kTypeCode, "PelvarConfigData", &Archive::factoryOf<PelvarConfigData>};
} // namespace

void PelvarConfigData::load(InStream &)
{
}

void PelvarConfigData::save(OutStream &) const
{
}

int PelvarConfigData::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> PelvarConfigData::clone() const
{
    auto copy = std::make_unique<PelvarConfigData>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
