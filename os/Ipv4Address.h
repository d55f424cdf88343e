#pragma once

// An IPv4 address and UDP/TCP port as one value, the form every socket call
// and every stored controller address in the system uses. A plain value; any
// thread.
//
// Addresses are 32-bit unsigned integers in host byte order with the first
// octet in the top byte (192.168.1.10 is 0xC0A8010A); ports are host-order
// 16-bit. Conversion to network byte order happens only at the socket call.

#include "os/OsGlobal.h"

#include <string>

class QUELBY_OS_EXPORT Ipv4Address
{
public:
    // The cleared value 0.0.0.0:0.
    constexpr Ipv4Address() = default;
    // `port` -1 means "no port" and gives 0; any other value outside 0-65535
    // is a caller error and also gives 0 rather than a wrapped port.
    explicit constexpr Ipv4Address(quint32 address, int port = -1)
        : m_port(port >= 0 && port <= 0xFFFF ? quint16(port) : quint16(0)), m_address(address)
    {
    }

    constexpr quint32 address() const { return m_address; }
    constexpr quint16 port() const { return m_port; }
    constexpr void setAddress(quint32 address) { m_address = address; }
    constexpr void setPort(quint16 port) { m_port = port; }
    // Back to 0.0.0.0:0.
    constexpr void clear() { *this = Ipv4Address(); }

    // The address and the port in network byte order, for sockaddr_in.
    quint32 networkAddress() const;
    quint16 networkPort() const;

    // True for 224.0.0.0/4 (top four bits 1110).
    constexpr bool isMulticast() const { return (m_address & 0xF0000000u) == 0xE0000000u; }

    // "a.b.c.d", or "a.b.c.d:port" when `withPort` is set.
    std::string toStdString(bool withPort = false) const;

    friend constexpr bool operator==(const Ipv4Address &, const Ipv4Address &) = default;

private:
    quint16 m_port = 0;
    quint32 m_address = 0;
};

// "a.b.c.d" of a host-order address.
QUELBY_OS_EXPORT std::string ipv4ToStdString(quint32 address);
