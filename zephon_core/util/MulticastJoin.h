#pragma once

// Multicast membership for Qt UDP sockets on one chosen interface. Thread:
// the socket's.

#include "zephon_core/ZephonCoreGlobal.h"

class QHostAddress;
class QNetworkInterface;
class QUdpSocket;

// Joins `group` on `networkInterface` for `socket`, which must be bound. For
// an IPv6 group this is Qt's own join on that interface; for an IPv4 group
// the join is made at the socket level on the interface's first IPv4 address
// (and its index), because a Qt join picks the address itself. False when the
// interface is not valid, has no IPv4 address (IPv4 groups), or the platform
// refuses.
ZEPHON_CORE_EXPORT bool joinMulticastGroupOnInterface(QUdpSocket &socket, const QHostAddress &group,
                                                      const QNetworkInterface &networkInterface);
