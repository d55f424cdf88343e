#include "components/lx_engine/programming/ObjectFolder.h"

#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{ObjectFolder::kTypeCode, "ObjectFolder", &Archive::factoryOf<ObjectFolder>};
} // namespace

void ObjectFolder::load(InStream &)
{
}

void ObjectFolder::save(OutStream &) const
{
}

int ObjectFolder::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> ObjectFolder::clone() const
{
    auto copy = std::make_unique<ObjectFolder>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
