#include "components/lx_engine/programming/AudioBuses.h"

#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{AudioBuses::kTypeCode, "AudioBuses", &Archive::factoryOf<AudioBuses>};
} // namespace

void AudioBuses::load(InStream &)
{
}

void AudioBuses::save(OutStream &) const
{
}

int AudioBuses::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> AudioBuses::clone() const
{
    auto copy = std::make_unique<AudioBuses>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
