#include "os/NetworkInterfaceTable.h"

#include "os/IpSettingsRules.h"
#include "os/Ipv4Address.h"

#include <gtest/gtest.h>

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QStringList>

#include <arpa/inet.h>

#include <algorithm>
#include <memory>

namespace {

constexpr quint32 ip(int a, int b, int c, int d)
{
    return (quint32(a) << 24) | (quint32(b) << 16) | (quint32(c) << 8) | quint32(d);
}

NetworkAdapterRecord adapter(quint32 index, quint32 type, const char *name, quint32 address, bool up = true)
{
    NetworkAdapterRecord record;
    record.index = index;
    record.type = type;
    record.info.friendlyName = name;
    record.info.adapterName = name;
    record.info.address = address;
    record.info.mask = address ? ip(255, 255, 255, 0) : 0;
    record.info.gateway = address ? (address & 0xFFFFFF00u) | 1 : 0;
    record.info.macAddress = MacAddress::fromUInt64(0x020000000000ULL | index);
    record.info.up = up;
    return record;
}

// The platform's adapters as a test wants them; counts the listings.
struct FakeAdapters
{
    std::vector<NetworkAdapterRecord> adapters;
    bool refuse = false;
    int listings = 0;

    NetworkInterfaceTable::Lister lister()
    {
        return [this]() -> std::optional<std::vector<NetworkAdapterRecord>> {
            ++listings;
            if (refuse)
                return std::nullopt;
            return adapters;
        };
    }
};

class NetworkInterfaceTableFake : public testing::Test
{
protected:
    void SetUp() override
    {
        fake.adapters = {
            adapter(2, NetworkAdapterListing::kTypeEthernet, "eth0", ip(192, 168, 1, 10)),
            adapter(1, NetworkAdapterListing::kTypeSoftwareLoopback, "lo", ip(127, 0, 0, 1)),
            adapter(7, NetworkAdapterListing::kTypeWireless, "wlan0", ip(10, 0, 0, 5), false),
            adapter(5, NetworkAdapterListing::kTypeOther, "tun0", ip(10, 8, 0, 1)),
        };
        fake.adapters[0].info.description = "e1000e";
    }

    FakeAdapters fake;
    NetworkInterfaceTable table{fake.lister()};
};

} // namespace

TEST_F(NetworkInterfaceTableFake, ReadsEthernetAndWirelessOnceInIndexOrder)
{
    ASSERT_TRUE(table.refresh(false));
    EXPECT_EQ(table.indexes(), (std::vector<quint32>{2, 7}));
    EXPECT_FALSE(table.contains(1));
    EXPECT_FALSE(table.contains(5));
    EXPECT_EQ(fake.listings, 1);

    // A later full refresh reads nothing, so a new adapter is not seen...
    fake.adapters.push_back(adapter(9, NetworkAdapterListing::kTypeEthernet, "eth1", ip(172, 16, 0, 2)));
    fake.adapters[0].info.friendlyName = "renamed";
    ASSERT_TRUE(table.refresh(false));
    EXPECT_EQ(fake.listings, 1);
    EXPECT_FALSE(table.contains(9));

    // ...while an only-new refresh adds it and leaves the known ones as they were.
    ASSERT_TRUE(table.refresh(true));
    EXPECT_EQ(table.indexes(), (std::vector<quint32>{2, 7, 9}));
    EXPECT_EQ(table.entry(2)->friendlyName, "eth0");
    EXPECT_EQ(table.entry(9)->address, ip(172, 16, 0, 2));
}

TEST_F(NetworkInterfaceTableFake, RefusedListingFailsAndIsTriedAgain)
{
    fake.refuse = true;
    EXPECT_FALSE(table.refresh(false));
    EXPECT_TRUE(table.indexes().empty());
    fake.refuse = false;
    // The failed read did not count as the one full read.
    ASSERT_TRUE(table.refresh(false));
    EXPECT_EQ(table.indexes(), (std::vector<quint32>{2, 7}));
}

TEST_F(NetworkInterfaceTableFake, ReadersRefreshTheirInterfaceFirst)
{
    ASSERT_TRUE(table.refresh(false));
    EXPECT_FALSE(table.isUp(7));

    fake.adapters[2].info.up = true;
    fake.adapters[2].info.address = ip(10, 0, 0, 99);
    fake.adapters[2].info.macAddress = MacAddress::fromUInt64(0xAA);
    EXPECT_TRUE(table.isUp(7));
    EXPECT_EQ(table.address(7), ip(10, 0, 0, 99));
    EXPECT_EQ(table.gateway(7), ip(10, 0, 0, 1));
    // The hardware address is not refreshed.
    EXPECT_EQ(table.macAddress(7), MacAddress::fromUInt64(0x020000000007ULL));

    // Losing its address clears address, mask and gateway together.
    fake.adapters[0].info.address = 0;
    EXPECT_EQ(table.address(2), 0u);
    EXPECT_EQ(table.mask(2), 0u);
    EXPECT_EQ(table.gateway(2), 0u);

    // An interface that vanished keeps its entry but is no longer up.
    fake.adapters[0].info.address = ip(192, 168, 1, 10);
    EXPECT_EQ(table.address(2), ip(192, 168, 1, 10));
    fake.adapters.erase(fake.adapters.begin());
    EXPECT_FALSE(table.isUp(2));
    EXPECT_EQ(table.address(2), ip(192, 168, 1, 10));
    EXPECT_TRUE(table.contains(2));

    // Unknown indexes read as 0 or false without a listing.
    const int listings = fake.listings;
    EXPECT_EQ(table.address(42), 0u);
    EXPECT_EQ(table.mask(42), 0u);
    EXPECT_EQ(table.gateway(42), 0u);
    EXPECT_FALSE(table.isUp(42));
    EXPECT_EQ(table.broadcastAddress(42), 0u);
    EXPECT_TRUE(table.macAddress(42).isNull());
    std::string text = "untouched";
    EXPECT_FALSE(table.describe(42, text));
    EXPECT_EQ(text, "untouched");
    EXPECT_EQ(fake.listings, listings);
}

TEST_F(NetworkInterfaceTableFake, DescribesAndGivesTheBroadcastAddress)
{
    ASSERT_TRUE(table.refresh(false));
    std::string text;
    ASSERT_TRUE(table.describe(2, text));
    EXPECT_EQ(text, "[192.168.1.10] eth0, e1000e");
    ASSERT_TRUE(table.describe(7, text));
    EXPECT_EQ(text, "[10.0.0.5] wlan0");
    EXPECT_EQ(table.broadcastAddress(2), ip(192, 168, 1, 255));

    fake.adapters[2].info.address = 0;
    ASSERT_TRUE(table.describe(7, text));
    EXPECT_EQ(text, "[0.0.0.0] wlan0");
}

// The table against `ip -j addr`: every Ethernet or wireless link is in it
// with the same name, first IPv4 address, mask, hardware address and state,
// and nothing else is.
TEST(NetworkInterfaceTable, AgreesWithIpAddr)
{
    QProcess ip;
    ip.start(QStringLiteral("ip"), {QStringLiteral("-j"), QStringLiteral("addr")});
    if (!ip.waitForStarted(10000))
        GTEST_SKIP() << "the ip tool is not installed";
    ASSERT_TRUE(ip.waitForFinished(10000));
    ASSERT_EQ(ip.exitCode(), 0);
    const QJsonArray links = QJsonDocument::fromJson(ip.readAllStandardOutput()).array();
    ASSERT_FALSE(links.isEmpty());

    QProcess routes;
    routes.start(QStringLiteral("ip"), {QStringLiteral("-j"), QStringLiteral("-4"), QStringLiteral("route"),
                                        QStringLiteral("show"), QStringLiteral("default")});
    ASSERT_TRUE(routes.waitForFinished(10000));
    const QJsonArray defaults = QJsonDocument::fromJson(routes.readAllStandardOutput()).array();

    NetworkInterfaceTable table;
    ASSERT_TRUE(table.refresh(false));

    size_t expected = 0;
    for (const QJsonValue &value : links) {
        const QJsonObject link = value.toObject();
        const QString name = link.value(QStringLiteral("ifname")).toString();
        const quint32 index = quint32(link.value(QStringLiteral("ifindex")).toInt());
        const QString linkType = link.value(QStringLiteral("link_type")).toString();
        SCOPED_TRACE(name.toStdString());
        if (linkType != QLatin1String("ether") && linkType != QLatin1String("ieee802.11")) {
            EXPECT_FALSE(table.contains(index));
            continue;
        }
        ++expected;
        ASSERT_TRUE(table.contains(index));
        EXPECT_EQ(table.entry(index)->friendlyName, name.toStdString());

        quint32 address = 0, mask = 0;
        for (const QJsonValue &info : link.value(QStringLiteral("addr_info")).toArray()) {
            const QJsonObject entry = info.toObject();
            if (entry.value(QStringLiteral("family")).toString() != QLatin1String("inet"))
                continue;
            in_addr parsed{};
            ASSERT_EQ(inet_pton(AF_INET, entry.value(QStringLiteral("local")).toString().toLatin1().constData(),
                                &parsed),
                      1);
            address = ntohl(parsed.s_addr);
            mask = prefixLengthToMask(quint32(entry.value(QStringLiteral("prefixlen")).toInt()));
            break;
        }
        EXPECT_EQ(table.address(index), address);
        EXPECT_EQ(table.mask(index), mask);

        // IFF_RUNNING is the kernel's "operationally up or unknown".
        const QStringList flags = link.value(QStringLiteral("flags")).toVariant().toStringList();
        const QString operstate = link.value(QStringLiteral("operstate")).toString();
        const bool up = flags.contains(QStringLiteral("UP"))
                     && (operstate == QLatin1String("UP") || operstate == QLatin1String("UNKNOWN"));
        EXPECT_EQ(table.isUp(index), up);

        const QString mac = link.value(QStringLiteral("address")).toString();
        EXPECT_EQ(table.macAddress(index).toStdString(), mac.toStdString());

        quint32 gateway = 0;
        int bestMetric = -1;
        for (const QJsonValue &route : defaults) {
            const QJsonObject entry = route.toObject();
            if (entry.value(QStringLiteral("dev")).toString() != name || !entry.contains(QStringLiteral("gateway")))
                continue;
            const int metric = entry.value(QStringLiteral("metric")).toInt(0);
            if (bestMetric >= 0 && metric >= bestMetric)
                continue;
            in_addr parsed{};
            if (inet_pton(AF_INET, entry.value(QStringLiteral("gateway")).toString().toLatin1().constData(), &parsed)
                == 1) {
                gateway = ntohl(parsed.s_addr);
                bestMetric = metric;
            }
        }
        if (address != 0) {
            EXPECT_EQ(table.gateway(index), gateway);
        }
    }
    EXPECT_EQ(table.indexes().size(), expected);
}

TEST(NetworkInterfaceTable, ProcessWideFunctionsReadTheSharedTable)
{
    ASSERT_TRUE(refreshNetworkInterfaces());
    const std::vector<quint32> indexes = interfaceIndexes();
    EXPECT_EQ(indexes, NetworkInterfaceTable::instance().indexes());
    EXPECT_TRUE(std::is_sorted(indexes.begin(), indexes.end()));
    for (const quint32 index : indexes) {
        EXPECT_TRUE(hasInterface(index));
        std::string text;
        ASSERT_TRUE(describeInterface(index, text));
        const std::optional<NetworkInterfaceInfo> entry = NetworkInterfaceTable::instance().entry(index);
        ASSERT_TRUE(entry.has_value());
        EXPECT_EQ(text.rfind('[' + ipv4ToStdString(interfaceAddress(index)) + "] " + entry->friendlyName, 0), 0u)
            << text;
        EXPECT_EQ(interfaceBroadcastAddress(index), interfaceAddress(index) | ~interfaceMask(index));
        EXPECT_EQ(interfaceMacAddress(index), entry->macAddress);
    }
    EXPECT_FALSE(hasInterface(0));
}
