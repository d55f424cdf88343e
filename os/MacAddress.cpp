#include "os/MacAddress.h"

#include <QtCore/QDebug>

#include <cstdio>

namespace {

// Registered at load time so that the name "MacAddress" resolves (for
// QMetaType::fromName and queued connections) before the type is first used.
[[maybe_unused]] const int s_macAddressTypeId = qRegisterMetaType<MacAddress>();

} // namespace

MacAddress MacAddress::fromUInt64(quint64 value)
{
    Bytes bytes;
    for (int i = 0; i < 6; ++i)
        bytes[i] = quint8(value >> (8 * (5 - i)));
    return MacAddress(bytes);
}

quint64 MacAddress::toUInt64() const
{
    quint64 value = 0;
    for (quint8 byte : m_bytes)
        value = (value << 8) | byte;
    return value;
}

std::string MacAddress::toStdString() const
{
    char buffer[18];
    std::snprintf(buffer, sizeof buffer, "%02x:%02x:%02x:%02x:%02x:%02x", m_bytes[0], m_bytes[1], m_bytes[2],
                  m_bytes[3], m_bytes[4], m_bytes[5]);
    return buffer;
}

QDebug operator<<(QDebug debug, const MacAddress &address)
{
    QDebugStateSaver saver(debug);
    debug.nospace() << "MacAddress(" << address.toUInt64() << ')';
    return debug;
}
