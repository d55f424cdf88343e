#include "components/lx_engine/output/DaliDeviceInstances.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/StreamCodes.h"
#include "zephon_core/archive/TypeRegistry.h"

#include <QtCore/QString>

#include <stdexcept>

namespace {
const Archive::TypeRegistration s_deviceRegistration{DaliDeviceInstances::kRecordTag, "DaliDeviceInstances"};
const Archive::TypeRegistration s_instanceRegistration{DaliDeviceInstances::Instance::kRecordTag,
                                                       "DaliDeviceInstances"};
// Every 8-bit instance number once.
constexpr quint32 kInstanceCapacity = 256;
// %1 the stored count, %2 the capacity.
constexpr char kInstancesOverCapacity[] = "Stored count %1 of DALI device instances exceeds its capacity of %2";
} // namespace

void DaliDeviceInstances::Instance::save(OutStream &stream) const
{
    stream << instanceType << enabled << primaryGroup << eventScheme << eventPriority << eventFilter;
}

void DaliDeviceInstances::Instance::load(InStream &stream)
{
    stream >> instanceType >> enabled >> primaryGroup >> eventScheme >> eventPriority >> eventFilter;
}

void DaliDeviceInstances::save(OutStream &stream) const
{
    stream << instanceCount;
    Archive::writeValue(stream, instances);
    stream << flags;
}

void DaliDeviceInstances::load(InStream &stream)
{
    stream >> instanceCount;
    // Instance numbers are 8-bit: a longer map is a damaged stream.
    stream.beginElement(StreamCode::Map);
    quint32 count = 0;
    stream >> count;
    if (count > kInstanceCapacity)
        throw std::runtime_error(QString::fromLatin1(kInstancesOverCapacity)
                                     .arg(count)
                                     .arg(kInstanceCapacity)
                                     .toStdString());
    instances.clear();
    for (quint32 i = 0; i < count; ++i) {
        quint8 number = 0;
        stream >> number;
        Archive::readValue(stream, instances[number]);
    }
    stream.endElement(StreamCode::Map);
    flags = 0;
    if (stream.version() >= kFlagsVersion)
        stream >> flags;
}
