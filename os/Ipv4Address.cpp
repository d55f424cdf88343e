#include "os/Ipv4Address.h"

#include <arpa/inet.h>

#include <cstdio>

quint32 Ipv4Address::networkAddress() const
{
    return htonl(m_address);
}

quint16 Ipv4Address::networkPort() const
{
    return htons(m_port);
}

std::string Ipv4Address::toStdString(bool withPort) const
{
    std::string text = ipv4ToStdString(m_address);
    if (withPort)
        text += ':' + std::to_string(m_port);
    return text;
}

std::string ipv4ToStdString(quint32 address)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d.%d.%d.%d", int(address >> 24), int((address >> 16) & 0xFF),
                  int((address >> 8) & 0xFF), int(address & 0xFF));
    return buffer;
}
