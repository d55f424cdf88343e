#include "components/lx_engine/programming/EthernetSources.h"

#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{EthernetSources::kTypeCode, "EthernetSources", &Archive::factoryOf<EthernetSources>};
} // namespace

EthernetSources::Source *EthernetSources::source(int index)
{
    return index >= 0 && index < kSourceCount ? &m_sources[size_t(index)] : nullptr;
}

const EthernetSources::Source *EthernetSources::source(int index) const
{
    return index >= 0 && index < kSourceCount ? &m_sources[size_t(index)] : nullptr;
}

qint32 EthernetSources::type(int index) const
{
    const Source *entry = source(index);
    return entry ? entry->type : 0;
}

quint32 EthernetSources::address(int index) const
{
    const Source *entry = source(index);
    return entry ? entry->address : 0;
}

quint16 EthernetSources::port(int index) const
{
    const Source *entry = source(index);
    return entry ? entry->port : 0;
}

void EthernetSources::setType(int index, qint32 type)
{
    if (Source *entry = source(index))
        entry->type = type;
}

void EthernetSources::setAddress(int index, quint32 address)
{
    if (Source *entry = source(index))
        entry->address = address;
}

void EthernetSources::setPort(int index, quint16 port)
{
    if (Source *entry = source(index))
        entry->port = port;
}

void EthernetSources::load(InStream &stream)
{
    quint8 storedCount = 0;
    stream >> storedCount; // the set is fixed: always five sources follow
    for (Source &entry : m_sources) {
        quint8 type = 0;
        stream >> type >> entry.address >> entry.port;
        entry.type = type;
    }
}

void EthernetSources::save(OutStream &stream) const
{
    stream << quint8(kSourceCount);
    for (const Source &entry : m_sources)
        stream << quint8(entry.type) << entry.address << entry.port;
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
