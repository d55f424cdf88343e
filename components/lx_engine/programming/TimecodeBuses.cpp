#include "components/lx_engine/programming/TimecodeBuses.h"

#include "os/DebugOutput.h"
#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{TimecodeBuses::kTypeCode, "TimecodeBuses", &Archive::factoryOf<TimecodeBuses>};

// The source name the bus diagnostics carry.
constexpr char kSourceName[] = "timecode_buses";
} // namespace

TimecodeBuses::TimecodeBuses()
    : m_buses(kBusCount)
{
}

TimecodeBus *TimecodeBuses::bus(int index)
{
    return index >= 0 && index < kBusCount ? &m_buses[size_t(index)] : nullptr;
}

const TimecodeBus *TimecodeBuses::bus(int index) const
{
    return index >= 0 && index < kBusCount ? &m_buses[size_t(index)] : nullptr;
}

bool TimecodeBuses::isInUse(int index) const
{
    const TimecodeBus *entry = bus(index);
    return entry ? entry->isInUse() : true;
}

quint16 TimecodeBuses::regenerateFrames(int index) const
{
    const TimecodeBus *entry = bus(index);
    return entry ? entry->regenerateFrames() : 0;
}

quint16 TimecodeBuses::ignoreJumpFrames(int index) const
{
    const TimecodeBus *entry = bus(index);
    return entry ? entry->ignoreJumpFrames() : 0;
}

void TimecodeBuses::setRegenerateFrames(int index, quint16 frames)
{
    if (TimecodeBus *entry = bus(index))
        entry->setRegenerateFrames(frames);
}

void TimecodeBuses::setIgnoreJumpFrames(int index, quint16 frames)
{
    if (TimecodeBus *entry = bus(index))
        entry->setIgnoreJumpFrames(frames);
}

void TimecodeBuses::claim(int index)
{
    TimecodeBus *entry = bus(index);
    if (!entry)
        return;
    if (entry->isInUse())
        printAssertion("Logic error: 'settings[index].isUsed' is TRUE", __LINE__, kSourceName);
    entry->setInUse(true);
}

void TimecodeBuses::release(int index)
{
    TimecodeBus *entry = bus(index);
    if (!entry)
        return;
    if (!entry->isInUse())
        printAssertion("Logic error: 'settings[index].isUsed' is FALSE", __LINE__, kSourceName);
    entry->setInUse(false);
}

void TimecodeBuses::load(InStream &stream)
{
    // The vector form clears the sequence and reads each record from a zero
    // record; its count is capped and records arrive one by one.
    Archive::readValue(stream, m_buses);
    if (m_buses.size() < size_t(kBusCount))
        m_buses.resize(kBusCount);
}

void TimecodeBuses::save(OutStream &stream) const
{
    Archive::writeValue(stream, m_buses);
}

int TimecodeBuses::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> TimecodeBuses::clone() const
{
    auto copy = std::make_unique<TimecodeBuses>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
