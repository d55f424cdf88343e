#include "zephon_core/util/MulticastJoin.h"

#include "os/Socket.h"

#include <QtNetwork/QHostAddress>
#include <QtNetwork/QNetworkInterface>
#include <QtNetwork/QUdpSocket>

bool joinMulticastGroupOnInterface(QUdpSocket &socket, const QHostAddress &group,
                                   const QNetworkInterface &networkInterface)
{
    if (group.protocol() == QAbstractSocket::IPv6Protocol)
        return socket.joinMulticastGroup(group, networkInterface);
    if (!networkInterface.isValid() || group.protocol() != QAbstractSocket::IPv4Protocol)
        return false;
    const qintptr descriptor = socket.socketDescriptor();
    if (descriptor < 0)
        return false;
    for (const QNetworkAddressEntry &entry : networkInterface.addressEntries()) {
        if (entry.ip().protocol() != QAbstractSocket::IPv4Protocol)
            continue;
        // Wraps Qt's descriptor without taking it: the Socket is never closed here.
        Socket wrapped{SocketHandle(descriptor)};
        return wrapped.joinGroupOnAddress(group.toIPv4Address(), true, entry.ip().toIPv4Address(),
                                          quint32(qMax(0, networkInterface.index())));
    }
    return false;
}
