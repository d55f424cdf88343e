#include "components/lx_engine/programming/EthernetSources.h"

#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{EthernetSources::kTypeCode, "EthernetSources", &Archive::factoryOf<EthernetSources>};
} // namespace

void EthernetSources::load(InStream &)
{
}

void EthernetSources::save(OutStream &) const
{
}

int EthernetSources::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> EthernetSources::clone() const
{
    auto copy = std::make_unique<EthernetSources>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
