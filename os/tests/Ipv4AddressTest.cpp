#include "os/Ipv4Address.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>

TEST(Ipv4Address, PrintsAddressAndOptionalPort)
{
    const Ipv4Address noPort(0x0A000001, -1);
    EXPECT_EQ(noPort.port(), 0);
    EXPECT_EQ(noPort.toStdString(), "10.0.0.1");
    EXPECT_EQ(noPort.toStdString(true), "10.0.0.1:0");
    EXPECT_EQ(Ipv4Address(0xFFFFFFFF, 65535).toStdString(true), "255.255.255.255:65535");
    EXPECT_EQ(ipv4ToStdString(0xC0A8010A), "192.168.1.10");
    // Out-of-range ports are caller errors: "none", never a wrapped value.
    EXPECT_EQ(Ipv4Address(1, 70000).port(), 0);
    EXPECT_EQ(Ipv4Address(1, -2).port(), 0);
}

TEST(Ipv4Address, ConvertsToNetworkOrderAndClears)
{
    Ipv4Address value(0xC0A8010A, 6038);
    EXPECT_EQ(value.networkAddress(), htonl(0xC0A8010A));
    EXPECT_EQ(value.networkPort(), htons(6038));
    const quint32 network = value.networkAddress();
    EXPECT_EQ(reinterpret_cast<const unsigned char *>(&network)[0], 192);
    value.clear();
    EXPECT_EQ(value, Ipv4Address());
    EXPECT_EQ(value.toStdString(true), "0.0.0.0:0");
}

TEST(Ipv4Address, MulticastIsTheTopFourBits1110)
{
    const struct { const char *name; quint32 address; bool multicast; } cases[] = {
        {"first multicast", 0xE0000000, true},
        {"discovery group 239.192.38.7", 0xEFC02607, true},
        {"last multicast", 0xEFFFFFFF, true},
        {"just below", 0xDFFFFFFF, false},
        {"class E just above", 0xF0000000, false},
        {"broadcast", 0xFFFFFFFF, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Ipv4Address(c.address).isMulticast(), c.multicast);
    }
}
