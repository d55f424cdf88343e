#include "os/IpSettingsRules.h"

#include <gtest/gtest.h>

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QProcess>
#include <QtCore/QString>

#include <vector>

namespace {

constexpr quint32 ip(int a, int b, int c, int d)
{
    return (quint32(a) << 24) | (quint32(b) << 16) | (quint32(c) << 8) | quint32(d);
}

} // namespace

TEST(IpSettingsRules, PrefixLengthAndMaskConvert)
{
    EXPECT_EQ(prefixLengthToMask(0), 0u);
    EXPECT_EQ(prefixLengthToMask(1), 0x80000000u);
    EXPECT_EQ(prefixLengthToMask(24), 0xFFFFFF00u);
    EXPECT_EQ(prefixLengthToMask(32), 0xFFFFFFFFu);
    EXPECT_EQ(prefixLengthToMask(33), 0xFFFFFFFFu);
    EXPECT_EQ(prefixLengthToMask(0xFFFFFFFFu), 0xFFFFFFFFu);

    const struct { const char *name; quint32 mask; quint32 length; } cases[] = {
        {"zero", 0, 0},
        {"/24", 0xFFFFFF00, 24},
        {"/1", 0x80000000, 1},
        {"/31", 0xFFFFFFFE, 31},
        {"all ones", 0xFFFFFFFF, 32},
        {"holes", 0xFF00FF00, 255},
        {"low bit only", 0x00000001, 255},
        {"inverted /24", 0x000000FF, 255},
        {"one stray bit after the run", 0xFFFF0001, 255},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(maskToPrefixLength(c.mask), c.length);
    }
    for (quint32 length = 0; length <= 32; ++length)
        EXPECT_EQ(maskToPrefixLength(prefixLengthToMask(length)), length) << length;
}

TEST(IpSettingsRules, HostPartFollowsTheAddressClass)
{
    const struct { const char *name; quint32 address; quint32 host; } cases[] = {
        {"class A", ip(10, 1, 2, 3), 0x010203},
        {"last class A", ip(127, 255, 255, 255), 0xFFFFFF},
        {"first class B", ip(128, 0, 0, 1), 0x0001},
        {"class B", ip(172, 16, 5, 6), 0x0506},
        {"first class C", ip(192, 0, 0, 9), 9},
        {"class C", ip(192, 168, 1, 10), 10},
        {"class D keeps everything", ip(239, 192, 38, 7), ip(239, 192, 38, 7)},
        {"class E keeps everything", ip(255, 255, 255, 255), 0xFFFFFFFF},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(hostPartByClass(c.address), c.host);
    }
}

TEST(IpSettingsRules, ValidationStopsAtTheFirstProblem)
{
    const quint32 mask24 = ip(255, 255, 255, 0);
    const struct {
        const char *name;
        quint32 address, mask, gateway;
        bool ok;
        quint32 problems;
        quint32 gatewayAfter;
    } cases[] = {
        {"usable, no gateway", ip(192, 168, 1, 10), mask24, 0, true, 0, 0},
        {"usable, gateway in subnet", ip(192, 168, 1, 10), mask24, ip(192, 168, 1, 1), true, 0, ip(192, 168, 1, 1)},
        {"gateway is the address", ip(192, 168, 1, 10), mask24, ip(192, 168, 1, 10), true, 0, ip(192, 168, 1, 10)},
        {"gateway outside becomes the address", ip(192, 168, 1, 10), mask24, ip(10, 0, 0, 1), true, 0,
         ip(192, 168, 1, 10)},
        {"gateway is the subnet broadcast", ip(192, 168, 1, 10), mask24, ip(192, 168, 1, 255), false,
         IpProblemBadGateway, ip(192, 168, 1, 255)},
        {"gateway is the network", ip(192, 168, 1, 10), mask24, ip(192, 168, 1, 0), false, IpProblemBadGateway,
         ip(192, 168, 1, 0)},
        {"address zero (mask also bad)", 0, 0xFF00FF00, 0, false, IpProblemAddressZero, 0},
        {"loopback (mask also bad)", ip(127, 0, 0, 5), 0, 0, false, IpProblemLoopback, 0},
        {"loopback", ip(127, 0, 0, 5), mask24, 0, false, IpProblemLoopback, 0},
        {"mask zero", ip(10, 0, 0, 5), 0, 0, false, IpProblemBadMask, 0},
        {"mask all ones", ip(10, 0, 0, 5), 0xFFFFFFFF, 0, false, IpProblemBadMask, 0},
        {"mask with holes", ip(10, 0, 0, 5), 0xFF00FF00, 0, false, IpProblemBadMask, 0},
        {"network address", ip(192, 168, 1, 0), mask24, 0, false, IpProblemNetworkAddress, 0},
        {"broadcast address", ip(192, 168, 1, 255), mask24, 0, false, IpProblemBroadcastAddress, 0},
        {"/31 low end names the network", ip(10, 0, 0, 0), 0xFFFFFFFE, 0, false, IpProblemNetworkAddress, 0},
        {"/31 high end is the broadcast", ip(10, 0, 0, 1), 0xFFFFFFFE, 0, false, IpProblemBroadcastAddress, 0},
        {"/8 private", ip(10, 20, 30, 40), ip(255, 0, 0, 0), ip(10, 0, 0, 1), true, 0, ip(10, 0, 0, 1)},
        {"hostile: every bit set", 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, false, IpProblemBadMask, 0xFFFFFFFF},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        quint32 gateway = c.gateway;
        quint32 problems = 0xDEAD;
        EXPECT_EQ(validateIpSettings(c.address, c.mask, gateway, &problems), c.ok);
        EXPECT_EQ(problems, c.problems);
        EXPECT_EQ(gateway, c.gatewayAfter);

        // Without the problems output only the result is given.
        quint32 gatewayAgain = c.gateway;
        EXPECT_EQ(validateIpSettings(c.address, c.mask, gatewayAgain), c.ok);
        EXPECT_EQ(gatewayAgain, c.gatewayAfter);
    }
}

// Python's ipaddress module is an outside reference for the subnet arithmetic:
// the network and broadcast addresses, loopback and which masks are valid.
TEST(IpSettingsRules, AgreesWithPythonIpaddress)
{
    std::vector<std::pair<quint32, quint32>> cases;
    quint32 seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed;
    };
    for (int i = 0; i < 400; ++i) {
        const quint32 length = next() % 34;
        quint32 mask = prefixLengthToMask(length);
        if (i % 7 == 0)
            mask ^= 1u << (next() % 32); // often not a valid mask any more
        quint32 address = next();
        switch (i % 5) {
        case 0: address &= mask; break;            // the network itself
        case 1: address |= ~mask; break;           // the subnet broadcast
        case 2: address = 0x7F000000 | (address & 0xFFFFFF); break;
        default: break;
        }
        if (i == 3)
            address = 0;
        cases.emplace_back(address, mask);
    }

    QByteArray input;
    for (const auto &[address, mask] : cases)
        input += QByteArray::number(address) + ' ' + QByteArray::number(mask) + '\n';
    const char *script = R"PY(
import ipaddress, sys
for line in sys.stdin:
    a, m = (int(x) for x in line.split())
    addr = ipaddress.IPv4Address(a)
    if a == 0: print(1); continue
    if addr.is_loopback: print(2); continue
    bits = format(m, "032b")
    # Python reads a mask such as 0.0.0.255 as a host mask, so the run-of-ones
    # rule is checked here and ipaddress is given the prefix length.
    if "01" in bits or bits.count("1") in (0, 32): print(4); continue
    net = ipaddress.IPv4Network((a, bits.count("1")), strict=False)
    if addr == net.network_address: print(8); continue
    if addr == net.broadcast_address: print(16); continue
    print(0)
)PY";
    QProcess python;
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(script)});
    if (!python.waitForStarted(10000))
        GTEST_SKIP() << "python3 is not installed";
    python.write(input);
    python.closeWriteChannel();
    ASSERT_TRUE(python.waitForFinished(30000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    const QList<QByteArray> lines = python.readAllStandardOutput().trimmed().split('\n');
    ASSERT_EQ(size_t(lines.size()), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
        const auto [address, mask] = cases[i];
        quint32 gateway = 0;
        quint32 problems = 0;
        const bool ok = validateIpSettings(address, mask, gateway, &problems);
        EXPECT_EQ(problems, lines[qsizetype(i)].toUInt()) << "address " << address << " mask " << mask;
        EXPECT_EQ(ok, problems == 0);
    }
}
