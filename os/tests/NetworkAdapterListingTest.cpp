#include "os/NetworkAdapterListing.h"

#include <gtest/gtest.h>

#include <net/if_arp.h>

TEST(NetworkAdapterListing, DefaultGatewayComesFromTheRouteTable)
{
    // /proc/net/route as the kernel writes it: addresses are network-order
    // words printed as little-endian host integers on this kind of machine.
    const char *table =
        "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n"
        "eth0\t00000000\t010200C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n"   // default via 192.0.2.1, metric 100
        "eth0\t00000000\t FE0200C0\t0003\t0\t0\t50\t00000000\t0\t0\t0\n"  // metric 50 wins: 192.0.2.254
        "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n"     // on-link subnet, no gateway
        "eth1\t0000A8C0\t0100A8C0\t0003\t0\t0\t0\t0000FFFF\t0\t0\t0\n"     // gateway, but not a default route
        "eth2\t00000000\t0101A8C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n"     // default, but not up
        "eth3\t00000000\t0101A8C0\t0001\t0\t0\t0\t00000000\t0\t0\t0\n"     // default, no gateway flag
        "eth4\tzzzz\t0101A8C0\t0003\t0\t0\t0\t00000000\n"                 // unparseable destination
        "eth4\t00000000\t0101A8C0\t0003\n"                                // too few columns
        "wlan0\t00000000\t0101A8C0\t0003\t0\t0\t600\t00000000\t0\t0\t0";  // no final newline
    EXPECT_EQ(NetworkAdapterListing::defaultGatewayFromRouteTable(table, "eth0"), 0xC00002FEu);
    EXPECT_EQ(NetworkAdapterListing::defaultGatewayFromRouteTable(table, "eth1"), 0u);
    EXPECT_EQ(NetworkAdapterListing::defaultGatewayFromRouteTable(table, "eth2"), 0u);
    EXPECT_EQ(NetworkAdapterListing::defaultGatewayFromRouteTable(table, "eth3"), 0u);
    EXPECT_EQ(NetworkAdapterListing::defaultGatewayFromRouteTable(table, "eth4"), 0u);
    EXPECT_EQ(NetworkAdapterListing::defaultGatewayFromRouteTable(table, "wlan0"), 0xC0A80101u);
    EXPECT_EQ(NetworkAdapterListing::defaultGatewayFromRouteTable(table, "eth"), 0u);
    EXPECT_EQ(NetworkAdapterListing::defaultGatewayFromRouteTable("", "eth0"), 0u);
    // The header line is never taken for a route, even for an interface named like its first column.
    EXPECT_EQ(NetworkAdapterListing::defaultGatewayFromRouteTable("Iface 00000000 010200C0 0003 0 0 0 00000000\n",
                                                                  "Iface"),
              0u);
}

TEST(NetworkAdapterListing, KindFromTheLinkType)
{
    EXPECT_EQ(NetworkAdapterListing::typeFromLinkType(ARPHRD_ETHER, false), NetworkAdapterListing::kTypeEthernet);
    EXPECT_EQ(NetworkAdapterListing::typeFromLinkType(ARPHRD_ETHER, true), NetworkAdapterListing::kTypeWireless);
    EXPECT_EQ(NetworkAdapterListing::typeFromLinkType(ARPHRD_IEEE80211, false), NetworkAdapterListing::kTypeWireless);
    EXPECT_EQ(NetworkAdapterListing::typeFromLinkType(ARPHRD_LOOPBACK, false),
              NetworkAdapterListing::kTypeSoftwareLoopback);
    EXPECT_EQ(NetworkAdapterListing::typeFromLinkType(ARPHRD_NONE, false), NetworkAdapterListing::kTypeOther);
}

TEST(NetworkAdapterListing, ListsLoopbackWithItsAddress)
{
    const auto adapters = NetworkAdapterListing::list();
    ASSERT_TRUE(adapters.has_value());
    const auto loopback = std::find_if(adapters->begin(), adapters->end(), [](const NetworkAdapterRecord &record) {
        return record.type == NetworkAdapterListing::kTypeSoftwareLoopback;
    });
    if (loopback == adapters->end())
        GTEST_SKIP() << "this machine shows no loopback interface";
    EXPECT_NE(loopback->index, 0u);
    EXPECT_EQ(loopback->info.address & 0xFF000000u, 0x7F000000u);
    EXPECT_EQ(loopback->info.mask, 0xFF000000u);
}
