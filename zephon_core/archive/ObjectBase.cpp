#include "zephon_core/archive/ObjectBase.h"

#include "zephon_core/archive/TypeRegistry.h"

namespace Archive {

namespace {
const TypeRegistration s_registration{ObjectBase::kTypeCode, "ObjectBase", &factoryOf<ObjectBase>};
} // namespace

void ObjectBase::load(InStream &)
{
}

void ObjectBase::save(OutStream &) const
{
}

int ObjectBase::typeId() const
{
    return kTypeCode;
}

ObjectBase::~ObjectBase() = default;

std::unique_ptr<ObjectBase> ObjectBase::clone() const
{
    return nullptr;
}

} // namespace Archive
