#include "components/lx_engine/programming/PlaybackGroup.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{PlaybackGroup::kTypeCode, "PlaybackGroup",
                                               &Archive::factoryOf<PlaybackGroup>};
} // namespace

void PlaybackGroup::load(InStream &stream)
{
    stream >> m_number >> m_name;
}

void PlaybackGroup::save(OutStream &stream) const
{
    stream << m_number << m_name;
}

int PlaybackGroup::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> PlaybackGroup::clone() const
{
    auto copy = std::make_unique<PlaybackGroup>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
