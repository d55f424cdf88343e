#include "components/lx_engine/programming/DirectConnectAddresses.h"

#include "zephon_core/archive/ArchiveValueTypes.h"
#include "zephon_core/archive/InStream.h"
#include "zephon_core/archive/OutStream.h"
#include "zephon_core/archive/TypeRegistry.h"

namespace {
const Archive::TypeRegistration s_registration{DirectConnectAddresses::kTypeCode, "DirectConnectAddresses", &Archive::factoryOf<DirectConnectAddresses>};

// "a.b.c.d", most significant byte first.
QString dottedAddress(quint32 address)
{
    return QStringLiteral("%1.%2.%3.%4")
        .arg((address >> 24) & 0xFF)
        .arg((address >> 16) & 0xFF)
        .arg((address >> 8) & 0xFF)
        .arg(address & 0xFF);
}
} // namespace

void DirectConnectAddresses::add(const QString &address)
{
    m_addresses.insert(address);
}

bool DirectConnectAddresses::contains(const QString &address) const
{
    return m_addresses.count(address) != 0;
}

void DirectConnectAddresses::remove(const QString &address)
{
    m_addresses.erase(address);
}

void DirectConnectAddresses::load(InStream &stream)
{
    if (stream.version() >= kTextAddressesVersion) {
        Archive::readValue(stream, m_addresses);
        return;
    }
    // Numbers first, in ascending numeric order without repeats; then their
    // dotted texts.
    std::set<quint32> numbers;
    Archive::readValue(stream, numbers);
    m_addresses.clear();
    for (const quint32 number : numbers)
        m_addresses.insert(dottedAddress(number));
}

void DirectConnectAddresses::save(OutStream &stream) const
{
    Archive::writeValue(stream, m_addresses);
}

int DirectConnectAddresses::typeId() const
{
    return kTypeCode;
}

std::unique_ptr<Archive::ObjectBase> DirectConnectAddresses::clone() const
{
    auto copy = std::make_unique<DirectConnectAddresses>(*this);
    copy->setObjectId(Archive::kNoObject);
    return copy;
}
