#include "os/NetworkAdapterListing.h"

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if_arp.h>
#include <netpacket/packet.h>
#include <net/route.h>
#include <net/if.h>
#include <netinet/in.h>

#include <cerrno>
#include <charconv>
#include <limits>
#include <memory>

namespace {

// /sys and /proc files read here are a few lines long; anything bigger is not what we expect.
constexpr qint64 kMaxSysFileBytes = 4096;
constexpr qint64 kMaxRouteTableBytes = 1024 * 1024;

QByteArray readSmallFile(const QString &path, qint64 maxBytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(maxBytes);
}

QString sysPath(const std::string &name, const char *leaf)
{
    return QStringLiteral("/sys/class/net/") + QString::fromLocal8Bit(name.c_str()) + QLatin1Char('/')
         + QLatin1String(leaf);
}

std::string driverName(const std::string &name)
{
    const QFileInfo link(sysPath(name, "device/driver"));
    if (!link.isSymLink())
        return {};
    return QFileInfo(link.symLinkTarget()).fileName().toStdString();
}

quint32 adapterType(const std::string &name)
{
    bool ok = false;
    const int linkType = readSmallFile(sysPath(name, "type"), kMaxSysFileBytes).trimmed().toInt(&ok);
    if (!ok)
        return NetworkAdapterListing::kTypeOther;
    const bool wireless =
        QFileInfo::exists(sysPath(name, "wireless")) || QFileInfo::exists(sysPath(name, "phy80211"));
    return NetworkAdapterListing::typeFromLinkType(linkType, wireless);
}

bool parseHex32(std::string_view field, quint32 &value)
{
    if (field.empty())
        return false;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value, 16);
    return error == std::errc() && end == field.data() + field.size();
}

bool parseDecimal(std::string_view field, quint32 &value)
{
    if (field.empty())
        return false;
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value, 10);
    return error == std::errc() && end == field.data() + field.size();
}

std::vector<std::string_view> splitFields(std::string_view line)
{
    std::vector<std::string_view> fields;
    size_t position = 0;
    while (position < line.size()) {
        while (position < line.size() && (line[position] == ' ' || line[position] == '\t'))
            ++position;
        const size_t start = position;
        while (position < line.size() && line[position] != ' ' && line[position] != '\t')
            ++position;
        if (position > start)
            fields.push_back(line.substr(start, position - start));
    }
    return fields;
}

struct IfAddrsDeleter
{
    void operator()(ifaddrs *list) const { freeifaddrs(list); }
};

} // namespace

quint32 NetworkAdapterListing::typeFromLinkType(int linkType, bool wireless)
{
    if (linkType == ARPHRD_ETHER)
        return wireless ? kTypeWireless : kTypeEthernet;
    if (linkType == ARPHRD_IEEE80211)
        return kTypeWireless;
    if (linkType == ARPHRD_LOOPBACK)
        return kTypeSoftwareLoopback;
    return kTypeOther;
}

quint32 NetworkAdapterListing::defaultGatewayFromRouteTable(std::string_view routeTable,
                                                           std::string_view interfaceName)
{
    // Columns: Iface Destination Gateway Flags RefCnt Use Metric Mask ...; the
    // addresses are the raw network-order words printed as host integers.
    quint32 best = 0;
    quint32 bestMetric = std::numeric_limits<quint32>::max();
    bool found = false;
    bool header = true;
    size_t lineStart = 0;
    while (lineStart < routeTable.size()) {
        size_t lineEnd = routeTable.find('\n', lineStart);
        if (lineEnd == std::string_view::npos)
            lineEnd = routeTable.size();
        const std::string_view line = routeTable.substr(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        if (header) {
            header = false;
            continue;
        }
        const std::vector<std::string_view> fields = splitFields(line);
        if (fields.size() < 8 || fields[0] != interfaceName)
            continue;
        quint32 destination = 0, gateway = 0, flags = 0, metric = 0, mask = 0;
        if (!parseHex32(fields[1], destination) || !parseHex32(fields[2], gateway) || !parseHex32(fields[3], flags)
            || !parseDecimal(fields[6], metric) || !parseHex32(fields[7], mask))
            continue;
        if (destination != 0 || mask != 0 || (flags & (RTF_UP | RTF_GATEWAY)) != (RTF_UP | RTF_GATEWAY))
            continue;
        if (!found || metric < bestMetric) {
            found = true;
            bestMetric = metric;
            best = ntohl(gateway);
        }
    }
    return best;
}

std::optional<std::vector<NetworkAdapterRecord>> NetworkAdapterListing::list()
{
    ifaddrs *raw = nullptr;
    if (getifaddrs(&raw) != 0)
        return std::nullopt;
    const std::unique_ptr<ifaddrs, IfAddrsDeleter> addresses(raw);

    std::vector<NetworkAdapterRecord> records;
    const auto recordFor = [&records](const std::string &name) -> NetworkAdapterRecord & {
        for (NetworkAdapterRecord &record : records) {
            if (record.info.adapterName == name)
                return record;
        }
        NetworkAdapterRecord &record = records.emplace_back();
        record.info.adapterName = name;
        record.info.friendlyName = name;
        return record;
    };

    for (const ifaddrs *entry = addresses.get(); entry; entry = entry->ifa_next) {
        if (!entry->ifa_name)
            continue;
        // IPv4 entries carry the address label ("eth0:1" for an alias); the
        // interface is the part before the colon, which no interface name holds.
        std::string name(entry->ifa_name);
        if (const size_t colon = name.find(':'); colon != std::string::npos)
            name.resize(colon);
        NetworkAdapterRecord &record = recordFor(name);
        record.info.up = (entry->ifa_flags & IFF_UP) && (entry->ifa_flags & IFF_RUNNING);
        if (!entry->ifa_addr)
            continue;
        if (entry->ifa_addr->sa_family == AF_PACKET) {
            const auto *link = reinterpret_cast<const sockaddr_ll *>(entry->ifa_addr);
            if (link->sll_halen == 6) {
                MacAddress::Bytes bytes;
                for (int i = 0; i < 6; ++i)
                    bytes[i] = link->sll_addr[i];
                record.info.macAddress = MacAddress(bytes);
            }
        } else if (entry->ifa_addr->sa_family == AF_INET && record.info.address == 0) {
            record.info.address = ntohl(reinterpret_cast<const sockaddr_in *>(entry->ifa_addr)->sin_addr.s_addr);
            if (entry->ifa_netmask)
                record.info.mask =
                    ntohl(reinterpret_cast<const sockaddr_in *>(entry->ifa_netmask)->sin_addr.s_addr);
        }
    }

    const QByteArray routeTable = readSmallFile(QStringLiteral("/proc/net/route"), kMaxRouteTableBytes);
    const std::string_view routes(routeTable.constData(), size_t(routeTable.size()));
    for (NetworkAdapterRecord &record : records) {
        const std::string &name = record.info.adapterName;
        record.index = if_nametoindex(name.c_str());
        record.type = adapterType(name);
        record.info.description = driverName(name);
        if (record.info.address != 0)
            record.info.gateway = defaultGatewayFromRouteTable(routes, name);
    }
    // An interface that vanished between the two reads has no index; it is not listed.
    std::erase_if(records, [](const NetworkAdapterRecord &record) { return record.index == 0; });
    return records;
}
