#include "os/Socket.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <net/if.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace {

constexpr quint32 kLoopback = 0x7F000001;
constexpr quint32 kDiscoveryGroup = 0xEFC02607; // 239.192.38.7
// Every wait in these tests is bounded; a datagram on loopback arrives long before.
constexpr int kWaitMs = 5000;

int intOption(const Socket &socket, int level, int name)
{
    int value = -1;
    socklen_t length = sizeof value;
    if (getsockopt(socket.handle(), level, name, &value, &length) != 0)
        return -1;
    return value;
}

// A UDP socket bound to 127.0.0.1 on a port the system picks.
Socket boundLoopbackSocket(quint32 options = 0)
{
    Socket socket;
    EXPECT_TRUE(socket.open(false, options));
    EXPECT_TRUE(socket.bind(Ipv4Address(kLoopback, 0)));
    return socket;
}

// Checks with plain socket calls, independent of Socket, whether this
// machine delivers multicast over loopback; `why` says what failed.
bool loopbackMulticastWorks(std::string &why)
{
    const unsigned loopbackIndex = if_nametoindex("lo");
    if (loopbackIndex == 0) {
        why = "there is no interface named lo";
        return false;
    }
    const int receiver = socket(AF_INET, SOCK_DGRAM, 0);
    const int sender = socket(AF_INET, SOCK_DGRAM, 0);
    const auto done = [&](const std::string &reason) {
        why = reason.empty() ? reason : reason + ": " + std::strerror(errno);
        close(receiver);
        close(sender);
        return reason.empty();
    };
    if (receiver < 0 || sender < 0)
        return done("socket()");
    sockaddr_in any{};
    any.sin_family = AF_INET;
    socklen_t length = sizeof any;
    if (bind(receiver, reinterpret_cast<sockaddr *>(&any), sizeof any) != 0
        || getsockname(receiver, reinterpret_cast<sockaddr *>(&any), &length) != 0)
        return done("binding the probe receiver");
    ip_mreqn membership{};
    membership.imr_multiaddr.s_addr = htonl(kDiscoveryGroup);
    membership.imr_ifindex = int(loopbackIndex);
    if (setsockopt(receiver, IPPROTO_IP, IP_ADD_MEMBERSHIP, &membership, sizeof membership) != 0)
        return done("joining the group on lo");
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_addr.s_addr = htonl(kLoopback);
    in_addr outgoing{};
    outgoing.s_addr = htonl(kLoopback);
    if (bind(sender, reinterpret_cast<sockaddr *>(&local), sizeof local) != 0
        || setsockopt(sender, IPPROTO_IP, IP_MULTICAST_IF, &outgoing, sizeof outgoing) != 0)
        return done("preparing the probe sender on 127.0.0.1");
    sockaddr_in group{};
    group.sin_family = AF_INET;
    group.sin_addr.s_addr = htonl(kDiscoveryGroup);
    group.sin_port = any.sin_port;
    if (sendto(sender, "probe", 5, 0, reinterpret_cast<sockaddr *>(&group), sizeof group) != 5)
        return done("sending to the group through lo");
    pollfd wait{receiver, POLLIN, 0};
    if (poll(&wait, 1, kWaitMs) != 1) {
        errno = ETIMEDOUT;
        return done("no multicast datagram came back over lo");
    }
    return done("");
}

} // namespace

TEST(Socket, SendsAndReceivesADatagramOverLoopback)
{
    Socket receiver = boundLoopbackSocket();
    Socket sender = boundLoopbackSocket();
    const Ipv4Address to = receiver.localAddress();
    ASSERT_EQ(to.address(), kLoopback);
    ASSERT_NE(to.port(), 0);

    const char payload[] = "KiNET";
    ASSERT_EQ(sender.sendTo(payload, 5, to), 5);
    ASSERT_EQ(receiver.waitReadable(kWaitMs), 1);
    char buffer[64] = {};
    Ipv4Address from;
    ASSERT_EQ(receiver.receiveFrom(buffer, sizeof buffer, &from), 5);
    EXPECT_EQ(std::string(buffer, 5), "KiNET");
    EXPECT_EQ(from, sender.localAddress());

    // An empty datagram is a datagram of length 0.
    ASSERT_EQ(sender.sendTo(nullptr, 0, to), 0);
    ASSERT_EQ(receiver.waitReadable(kWaitMs), 1);
    EXPECT_EQ(receiver.receiveFrom(buffer, sizeof buffer, nullptr), 0);
    receiver.close();
    sender.close();
}

TEST(Socket, NonBlockingReceiveWithNothingWaitingGivesZero)
{
    Socket socket = boundLoopbackSocket(Socket::OptionNonBlocking);
    char buffer[16];
    Ipv4Address from(1, 2);
    EXPECT_EQ(socket.receiveFrom(buffer, sizeof buffer, &from), 0);
    EXPECT_TRUE(Socket::lastError() == EAGAIN || Socket::lastError() == EWOULDBLOCK);
    EXPECT_EQ(from, Ipv4Address(1, 2));
    EXPECT_EQ(socket.waitReadable(0), 0);
    socket.close();
}

TEST(Socket, OversizedDatagramIsAnErrorNotACutCopy)
{
    Socket receiver = boundLoopbackSocket();
    Socket sender = boundLoopbackSocket();
    ASSERT_EQ(sender.sendTo("0123456789", 10, receiver.localAddress()), 10);
    ASSERT_EQ(receiver.waitReadable(kWaitMs), 1);
    char buffer[4];
    EXPECT_EQ(receiver.receiveFrom(buffer, sizeof buffer), -1);
    EXPECT_EQ(Socket::lastError(), EMSGSIZE);
    receiver.close();
    sender.close();
}

TEST(Socket, ClosedSocketFailsAtOnce)
{
    Socket socket;
    EXPECT_FALSE(socket.isOpen());
    EXPECT_EQ(socket.waitReadable(Socket::kWaitForever), -1);
    char buffer[4];
    EXPECT_EQ(socket.receiveFrom(buffer, sizeof buffer), -1);
    EXPECT_EQ(socket.sendTo("x", 1, Ipv4Address(kLoopback, 9)), -1);
    EXPECT_EQ(Socket::lastError(), EBADF);
    EXPECT_FALSE(socket.bind(Ipv4Address(kLoopback, 0)));
    EXPECT_FALSE(socket.setOptions(Socket::OptionBroadcast, 1));
    EXPECT_TRUE(socket.close());
}

TEST(Socket, CopiesShareOneHandleThatOnlyCloseReleases)
{
    int handle = -1;
    {
        Socket original;
        ASSERT_TRUE(original.open());
        Socket copy = original;
        EXPECT_EQ(copy.handle(), original.handle());
        handle = copy.handle();
    }
    // The last copy is gone but the handle is still open.
    EXPECT_NE(fcntl(handle, F_GETFD), -1);

    Socket wrapped(handle);
    Socket copy = wrapped;
    EXPECT_TRUE(copy.close());
    EXPECT_FALSE(wrapped.isOpen());
    EXPECT_EQ(fcntl(handle, F_GETFD), -1);
    EXPECT_TRUE(wrapped.close());
}

TEST(Socket, WaitOnAListLeavesTheReadableOnes)
{
    Socket quiet = boundLoopbackSocket();
    Socket busy = boundLoopbackSocket();
    Socket sender = boundLoopbackSocket();
    ASSERT_EQ(sender.sendTo("x", 1, busy.localAddress()), 1);

    std::vector<Socket> sockets{quiet, busy};
    EXPECT_EQ(Socket::waitReadable(sockets, kWaitMs), 1);
    ASSERT_EQ(sockets.size(), 1u);
    EXPECT_EQ(sockets[0].handle(), busy.handle());

    // A closed socket in the list is an error, and the list is emptied.
    Socket closed;
    sockets = {busy, closed};
    EXPECT_EQ(Socket::waitReadable(sockets, 0), -1);
    EXPECT_TRUE(sockets.empty());

    sockets.assign(Socket::kMaxWaitSockets + 1, busy);
    EXPECT_EQ(Socket::waitReadable(sockets, 0), -1);
    EXPECT_TRUE(sockets.empty());

    EXPECT_EQ(Socket::waitReadable(sockets, 0), -1);
    quiet.close();
    busy.close();
    sender.close();
}

TEST(Socket, OptionsApplyInOrderAndStopAtTheFirstRefusal)
{
    Socket socket;
    ASSERT_TRUE(socket.open());
    const int defaultBuffer = intOption(socket, SOL_SOCKET, SO_RCVBUF);
    // No delay is a TCP option: a datagram socket refuses it. Broadcast comes
    // before it and is set; the receive buffer comes after and is not.
    EXPECT_FALSE(socket.setOptions(Socket::OptionBroadcast | Socket::OptionNoDelay | Socket::OptionReceiveBuffer,
                                   65536));
    EXPECT_EQ(intOption(socket, SOL_SOCKET, SO_BROADCAST), 1);
    EXPECT_EQ(intOption(socket, SOL_SOCKET, SO_RCVBUF), defaultBuffer);

    EXPECT_TRUE(socket.setOptions(Socket::OptionNonBlocking | Socket::OptionReuseAddress
                                      | Socket::OptionMulticastTtl | Socket::OptionMulticastLoop
                                      | Socket::OptionReceiveBuffer,
                                  4));
    EXPECT_TRUE(fcntl(socket.handle(), F_GETFL) & O_NONBLOCK);
    EXPECT_EQ(intOption(socket, SOL_SOCKET, SO_REUSEADDR), 1);
    EXPECT_EQ(intOption(socket, IPPROTO_IP, IP_MULTICAST_TTL), 4);
    EXPECT_EQ(intOption(socket, IPPROTO_IP, IP_MULTICAST_LOOP), 1);
    EXPECT_NE(intOption(socket, SOL_SOCKET, SO_RCVBUF), defaultBuffer);

    EXPECT_TRUE(socket.setOptions(Socket::OptionNonBlocking | Socket::OptionMulticastLoop, 0));
    EXPECT_FALSE(fcntl(socket.handle(), F_GETFL) & O_NONBLOCK);
    EXPECT_EQ(intOption(socket, IPPROTO_IP, IP_MULTICAST_LOOP), 0);

    EXPECT_TRUE(socket.setOptions(Socket::OptionSendTimeout | Socket::OptionReceiveTimeout, 1500));
    timeval timeout{};
    socklen_t length = sizeof timeout;
    ASSERT_EQ(getsockopt(socket.handle(), SOL_SOCKET, SO_RCVTIMEO, &timeout, &length), 0);
    EXPECT_EQ(timeout.tv_sec, 1);
    EXPECT_EQ(timeout.tv_usec, 500000);
    socket.close();
}

TEST(Socket, OpenRefusingAnOptionLeavesNoHandle)
{
    Socket socket;
    EXPECT_FALSE(socket.open(false, Socket::OptionNoDelay));
    EXPECT_FALSE(socket.isOpen());
    EXPECT_NE(Socket::lastError(), 0);
}

TEST(Socket, KeepAliveSetsTheFirstProbeInSeconds)
{
    Socket socket;
    ASSERT_TRUE(socket.open(true, Socket::OptionNoDelay));
    EXPECT_EQ(intOption(socket, IPPROTO_TCP, TCP_NODELAY), 1);
    ASSERT_TRUE(socket.setOptions(Socket::OptionKeepAlive, 30));
    EXPECT_EQ(intOption(socket, SOL_SOCKET, SO_KEEPALIVE), 1);
    EXPECT_EQ(intOption(socket, IPPROTO_TCP, TCP_KEEPIDLE), 30);
    EXPECT_EQ(intOption(socket, IPPROTO_TCP, TCP_KEEPINTVL), 1);
    ASSERT_TRUE(socket.setOptions(Socket::OptionKeepAlive, 0));
    EXPECT_EQ(intOption(socket, SOL_SOCKET, SO_KEEPALIVE), 0);
    socket.close();
}

// Discovery's receiving pattern on loopback: bind the group's port, join on
// the interface, and receive what a sender on 127.0.0.1 sends to the group.
TEST(Socket, ReceivesMulticastJoinedOnLoopback)
{
    std::string why;
    if (!loopbackMulticastWorks(why))
        GTEST_SKIP() << "multicast over loopback is not possible here (" << why << ")";
    const quint32 loopbackIndex = if_nametoindex("lo");

    Socket receiver;
    ASSERT_TRUE(receiver.open(false, Socket::OptionReuseAddress));
    ASSERT_TRUE(receiver.bind(Ipv4Address(kDiscoveryGroup, 0), loopbackIndex));
    const quint16 port = receiver.localAddress().port();
    ASSERT_NE(port, 0);
    EXPECT_EQ(receiver.localAddress().address(), 0u);
    ASSERT_TRUE(receiver.joinGroup(kDiscoveryGroup, true, loopbackIndex));

    // Same port, same group, but never joined: it must not hear the group.
    Socket bystander;
    ASSERT_TRUE(bystander.open(false, Socket::OptionReuseAddress));
    ASSERT_TRUE(bystander.bind(Ipv4Address(kDiscoveryGroup, port), loopbackIndex));

    Socket sender = boundLoopbackSocket();
    ASSERT_TRUE(sender.setMulticastInterface(kLoopback));
    ASSERT_TRUE(sender.setOptions(Socket::OptionMulticastLoop | Socket::OptionMulticastTtl, 1));
    ASSERT_EQ(sender.sendTo("discover", 8, Ipv4Address(kDiscoveryGroup, port)), 8);

    ASSERT_EQ(receiver.waitReadable(kWaitMs), 1);
    char buffer[32] = {};
    Ipv4Address from;
    ASSERT_EQ(receiver.receiveFrom(buffer, sizeof buffer, &from), 8);
    EXPECT_EQ(std::string(buffer, 8), "discover");
    EXPECT_EQ(from, sender.localAddress());
    EXPECT_EQ(bystander.waitReadable(0), 0);

    EXPECT_TRUE(receiver.joinGroup(kDiscoveryGroup, false, loopbackIndex));
    // Leaving twice: the platform says the membership is not there.
    EXPECT_FALSE(receiver.joinGroup(kDiscoveryGroup, false, loopbackIndex));
    receiver.close();
    bystander.close();
    sender.close();
}

TEST(Socket, JoinOnAMissingInterfaceFails)
{
    Socket socket;
    ASSERT_TRUE(socket.open());
    EXPECT_FALSE(socket.joinGroup(kDiscoveryGroup, true, 0x7FFFFFF0));
    EXPECT_NE(Socket::lastError(), 0);
    socket.close();
}
