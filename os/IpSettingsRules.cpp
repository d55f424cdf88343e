#include "os/IpSettingsRules.h"

namespace {

bool isRunOfLeadingOnes(quint32 mask)
{
    // ~mask + 1 is a single bit (or 0) exactly when the ones of mask are contiguous from the top.
    const quint32 inverted = ~mask;
    return (inverted & (inverted + 1)) == 0;
}

bool failWith(quint32 problem, quint32 *problems)
{
    if (problems)
        *problems = problem;
    return false;
}

} // namespace

quint32 prefixLengthToMask(quint32 prefixLength)
{
    if (prefixLength >= 32)
        return 0xFFFFFFFFu;
    if (prefixLength == 0)
        return 0;
    return 0xFFFFFFFFu << (32 - prefixLength);
}

quint32 maskToPrefixLength(quint32 mask)
{
    if (mask == 0)
        return 0;
    if (!isRunOfLeadingOnes(mask))
        return 255;
    quint32 length = 0;
    while (length < 32 && (mask & (0x80000000u >> length)))
        ++length;
    return length;
}

quint32 hostPartByClass(quint32 address)
{
    if (address < 0x80000000u)
        return address & 0x00FFFFFFu;
    if (address < 0xC0000000u)
        return address & 0x0000FFFFu;
    if (address < 0xE0000000u)
        return address & 0x000000FFu;
    return address;
}

bool validateIpSettings(quint32 address, quint32 mask, quint32 &gateway, quint32 *problems)
{
    if (problems)
        *problems = 0;
    if (address == 0)
        return failWith(IpProblemAddressZero, problems);
    if ((address & 0xFF000000u) == 0x7F000000u)
        return failWith(IpProblemLoopback, problems);
    if (mask == 0 || mask == 0xFFFFFFFFu || !isRunOfLeadingOnes(mask))
        return failWith(IpProblemBadMask, problems);
    const quint32 hostMask = ~mask;
    if ((address & hostMask) == 0)
        return failWith(IpProblemNetworkAddress, problems);
    if ((address & hostMask) == hostMask)
        return failWith(IpProblemBroadcastAddress, problems);

    if (gateway == 0)
        return true;
    if ((gateway & mask) != (address & mask)) {
        gateway = address;
        return true;
    }
    const quint32 gatewayHost = gateway & hostMask;
    if (gatewayHost == 0 || gatewayHost == hostMask)
        return failWith(IpProblemBadGateway, problems);
    return true;
}
