#pragma once

// Reads the computer's network adapters from the platform: one record per
// interface with its kind, first IPv4 address, mask, default gateway,
// hardware address and state. Stateless; any thread. The interface table
// (NetworkInterfaceTable) filters and keeps what this returns.
//
// Linux sources: getifaddrs (IPv4 addresses and masks, AF_PACKET hardware
// addresses, flags), if_nametoindex, /sys/class/net/<name>/type, wireless and
// phy80211 (the kind), device/driver (the description) and /proc/net/route
// (default gateways).

#include "os/NetworkInterfaceInfo.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct NetworkAdapterRecord
{
    quint32 index = 0;  // the platform's interface index, never 0 for a real interface
    quint32 type = 0;   // one of the NetworkAdapterListing::kType... values
    NetworkInterfaceInfo info;
};

class QUELBY_OS_EXPORT NetworkAdapterListing
{
public:
    // Adapter kinds, numbered as the interface-type registry numbers them.
    static constexpr quint32 kTypeOther = 1;
    static constexpr quint32 kTypeEthernet = 6;
    static constexpr quint32 kTypeSoftwareLoopback = 24;
    static constexpr quint32 kTypeWireless = 71;

    // Every interface of the machine, in the order the platform lists them;
    // nullopt when the platform refuses the listing (errno is kept).
    static std::optional<std::vector<NetworkAdapterRecord>> list();

    // The kind from a Linux link type (/sys/class/net/<name>/type, an ARPHRD
    // value) and whether the interface has wireless extensions or a phy.
    static quint32 typeFromLinkType(int linkType, bool wireless);

    // The host-order default gateway of `interfaceName` from the text of
    // /proc/net/route: the up, gateway-flagged route to 0.0.0.0/0 on that
    // interface with the lowest metric (the first of equals); 0 when there is
    // none. Lines that do not parse are skipped.
    static quint32 defaultGatewayFromRouteTable(std::string_view routeTable, std::string_view interfaceName);
};
