#include "components/lx_engine/programming/AudioBuses.h"

#include "os/DebugOutput.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{AudioBuses::kTypeCode, "AudioBuses", &Archive::factoryOf<AudioBuses>};

// The source name the bus diagnostics carry.
constexpr char kSourceName[] = "audio_buses";
} // namespace

AudioBuses::Bus *AudioBuses::bus(int index)
{
    return index >= 0 && index < kBusCount ? &m_buses[size_t(index)] : nullptr;
}

const AudioBuses::Bus *AudioBuses::bus(int index) const
{
    return index >= 0 && index < kBusCount ? &m_buses[size_t(index)] : nullptr;
}

bool AudioBuses::isInUse(int index) const
{
    const Bus *entry = bus(index);
    return entry ? entry->isInUse : false;
}

quint8 AudioBuses::bands(int index) const
{
    const Bus *entry = bus(index);
    return entry ? entry->bands : 0;
}

void AudioBuses::setBands(int index, quint8 bands)
{
    if (Bus *entry = bus(index))
        entry->bands = bands;
}

void AudioBuses::claim(int index)
{
    Bus *entry = bus(index);
    if (!entry)
        return;
    if (entry->isInUse)
        printAssertion("Logic error: 'settings[index].isUsed' is TRUE", __LINE__, kSourceName);
    entry->isInUse = true;
}

void AudioBuses::release(int index)
{
    Bus *entry = bus(index);
    if (!entry)
        return;
    if (!entry->isInUse)
        printAssertion("Logic error: 'settings[index].isUsed' is FALSE", __LINE__, kSourceName);
    entry->isInUse = false;
    entry->bands = 0;
}

void AudioBuses::load(InStream &stream)
{
    quint8 storedCount = 0;
    stream >> storedCount; // the set is fixed: always four entries follow
    for (Bus &entry : m_buses)
        stream >> entry.isInUse >> entry.bands;
}

void AudioBuses::save(OutStream &stream) const
{
    stream << quint8(kBusCount);
    for (const Bus &entry : m_buses)
        stream << entry.isInUse << entry.bands;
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
