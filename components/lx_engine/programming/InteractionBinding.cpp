#include "components/lx_engine/programming/InteractionBinding.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{InteractionBinding::kTypeCode, "InteractionBinding", &Archive::factoryOf<InteractionBinding>};
} // namespace

void InteractionBinding::load(InStream &stream)
{
    Archive::readValue(stream, m_sourceKey);
    Archive::readValue(stream, m_targetKey);
    // The pointer form peeks at the tag: "NULL" clears the transform; any
    // other code is made through the registry and must be a transform, so a
    // stored object of another class fails the load instead of being cast.
    Archive::readValue(stream, m_transform);
}

void InteractionBinding::save(OutStream &stream) const
{
    Archive::writeValue(stream, m_sourceKey);
    Archive::writeValue(stream, m_targetKey);
    Archive::writeValue(stream, m_transform);
}

int InteractionBinding::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> InteractionBinding::clone() const
{
    auto copy = std::make_unique<InteractionBinding>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
