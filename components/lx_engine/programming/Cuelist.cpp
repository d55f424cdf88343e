#include "components/lx_engine/programming/Cuelist.h"

#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{Cuelist::kTypeCode, "Cuelist", &Archive::factoryOf<Cuelist>};
} // namespace

void Cuelist::load(InStream &)
{
}

void Cuelist::save(OutStream &) const
{
}

int Cuelist::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> Cuelist::clone() const
{
    auto copy = std::make_unique<Cuelist>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
