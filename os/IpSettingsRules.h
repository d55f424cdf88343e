#pragma once

// Address arithmetic for the IP settings a user types: prefix lengths and
// masks, the classful host part, and the check of an address, mask and
// gateway before they are sent to a controller. Pure functions; any thread.
// Addresses are host-order 32-bit values, first octet in the top byte.

#include "os/OsGlobal.h"

// Problem bits reported by validateIpSettings; only the first failing test's
// bit is ever set.
enum IpSettingsProblem : quint32 {
    IpProblemAddressZero = 0x01,       // the address is 0.0.0.0
    IpProblemLoopback = 0x02,          // the address lies in 127.0.0.0/8
    IpProblemBadMask = 0x04,           // mask 0, all ones, or not a run of leading ones
    IpProblemNetworkAddress = 0x08,    // host part 0: the address names the network
    IpProblemBroadcastAddress = 0x10,  // host part all ones: the subnet's broadcast address
    IpProblemBadGateway = 0x20,        // gateway in the subnet with host part 0 or all ones
};

// The mask of a prefix length: all ones for 32 and above, 0 for 0.
QUELBY_OS_EXPORT quint32 prefixLengthToMask(quint32 prefixLength);

// The prefix length of a mask: 0 for 0, the count of leading ones when the
// mask is a run of leading ones, 255 for any other mask.
QUELBY_OS_EXPORT quint32 maskToPrefixLength(quint32 mask);

// The host part under the classful rule: the low 24 bits below 128.0.0.0,
// the low 16 below 192.0.0.0, the low 8 below 224.0.0.0, otherwise the whole
// address (classes D and E have no network part).
QUELBY_OS_EXPORT quint32 hostPartByClass(quint32 address);

// True when the settings are usable. Tests run in the order of the bits
// above and stop at the first failure, whose bit is written to `problems`
// (when given; 0 on success). A gateway of 0 is accepted; a gateway outside
// the address's subnet is replaced by `address` itself and accepted (so
// `gateway` may change even on success); a gateway inside the subnet whose
// host part is 0 or all ones fails with IpProblemBadGateway.
QUELBY_OS_EXPORT bool validateIpSettings(quint32 address, quint32 mask, quint32 &gateway,
                                         quint32 *problems = nullptr);
