#include "zephon_core/util/MulticastJoin.h"

#include "os/Socket.h"

#include <gtest/gtest.h>

#include <QtNetwork/QHostAddress>
#include <QtNetwork/QNetworkDatagram>
#include <QtNetwork/QNetworkInterface>
#include <QtNetwork/QUdpSocket>

namespace {

constexpr quint32 kLoopback = 0x7F000001;
const QHostAddress kGroup(QStringLiteral("239.192.38.7"));
constexpr int kWaitMs = 5000;

// A sender on 127.0.0.1 whose multicast leaves through loopback and comes back.
Socket loopbackMulticastSender()
{
    Socket sender;
    EXPECT_TRUE(sender.open(false, Socket::OptionMulticastLoop));
    EXPECT_TRUE(sender.bind(Ipv4Address(kLoopback, 0)));
    EXPECT_TRUE(sender.setMulticastInterface(kLoopback));
    return sender;
}

// Whether this machine delivers multicast over loopback at all, tried with
// the socket-layer join that os_tests already covers.
bool loopbackMulticastWorks(const QNetworkInterface &loopback)
{
    Socket receiver;
    if (!receiver.open() || !receiver.bind(Ipv4Address(kGroup.toIPv4Address(), 0), quint32(loopback.index()))
        || !receiver.joinGroup(kGroup.toIPv4Address(), true, quint32(loopback.index())))
        return false;
    Socket sender = loopbackMulticastSender();
    const bool works = sender.sendTo("probe", 5, Ipv4Address(kGroup.toIPv4Address(), receiver.localAddress().port()))
                           == 5
                    && receiver.waitReadable(kWaitMs) == 1;
    receiver.close();
    sender.close();
    return works;
}

} // namespace

TEST(MulticastJoin, QtSocketReceivesTheGroupJoinedOnLoopback)
{
    const QNetworkInterface loopback = QNetworkInterface::interfaceFromName(QStringLiteral("lo"));
    if (!loopback.isValid())
        GTEST_SKIP() << "there is no interface named lo";
    if (!loopbackMulticastWorks(loopback))
        GTEST_SKIP() << "multicast over loopback is not possible here (the plain-socket probe heard nothing)";

    QUdpSocket receiver;
    ASSERT_TRUE(receiver.bind(QHostAddress::AnyIPv4, 0, QUdpSocket::ShareAddress));
    ASSERT_TRUE(joinMulticastGroupOnInterface(receiver, kGroup, loopback));

    Socket sender = loopbackMulticastSender();
    ASSERT_EQ(sender.sendTo("hello", 5, Ipv4Address(kGroup.toIPv4Address(), receiver.localPort())), 5);
    ASSERT_TRUE(receiver.waitForReadyRead(kWaitMs));
    const QNetworkDatagram datagram = receiver.receiveDatagram();
    EXPECT_EQ(datagram.data(), QByteArray("hello"));
    EXPECT_EQ(datagram.senderAddress(), QHostAddress(QHostAddress::LocalHost));
    sender.close();
}

TEST(MulticastJoin, RefusesWhatCannotBeJoined)
{
    QUdpSocket unbound;
    const QNetworkInterface loopback = QNetworkInterface::interfaceFromName(QStringLiteral("lo"));
    EXPECT_FALSE(joinMulticastGroupOnInterface(unbound, kGroup, loopback));

    QUdpSocket bound;
    ASSERT_TRUE(bound.bind(QHostAddress::AnyIPv4, 0));
    EXPECT_FALSE(joinMulticastGroupOnInterface(bound, kGroup, QNetworkInterface()));
    // A unicast address is not a group: the platform refuses the join.
    if (loopback.isValid())
        EXPECT_FALSE(joinMulticastGroupOnInterface(bound, QHostAddress(QHostAddress::LocalHost), loopback));
}
