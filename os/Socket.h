#pragma once

// A thin IPv4 socket over the platform's BSD socket interface: datagram
// sending and receiving, multicast membership on a chosen interface, and
// waiting for data with a time-out. Controller discovery and the KiNET helper
// build on it.
//
// Thread: one thread at a time per socket. Ownership: copies share one handle
// (SocketData); releasing the last copy does NOT close the handle, close()
// does, for every copy at once. A Socket may also wrap a handle opened
// elsewhere (a Qt socket's descriptor) to apply options or memberships to it.
//
// Linux notes: a multicast receiver binds INADDR_ANY:port and joins the group
// on its interface, because a socket bound to a unicast address receives no
// multicast on Linux. Sockets bound for a group receive only the groups they
// joined themselves (IP_MULTICAST_ALL off), as on other platforms.

#include "os/Ipv4Address.h"

#include <memory>
#include <vector>

using SocketHandle = int;
inline constexpr SocketHandle kInvalidSocketHandle = -1;

struct SocketData
{
    SocketHandle handle = kInvalidSocketHandle;
};

class QUELBY_OS_EXPORT Socket
{
public:
    // Option bits of setOptions and open. setOptions applies them in the
    // order Broadcast, NonBlocking, ReuseAddress, MulticastTtl, MulticastLoop,
    // SendTimeout, ReceiveTimeout, NoDelay, KeepAlive, ReceiveBuffer, each
    // with the one value given.
    enum Option : quint32 {
        OptionNonBlocking = 0x001,    // value != 0: non-blocking, 0: blocking
        OptionBroadcast = 0x002,      // SO_BROADCAST
        OptionReuseAddress = 0x004,   // SO_REUSEADDR
        OptionMulticastTtl = 0x008,   // IP_MULTICAST_TTL, hops
        OptionMulticastLoop = 0x010,  // IP_MULTICAST_LOOP
        OptionSendTimeout = 0x020,    // SO_SNDTIMEO, milliseconds (0 = none)
        OptionReceiveTimeout = 0x040, // SO_RCVTIMEO, milliseconds (0 = none)
        OptionNoDelay = 0x080,        // TCP_NODELAY (stream sockets)
        OptionKeepAlive = 0x100,      // value != 0: on, first probe after value seconds (stream sockets)
        OptionReceiveBuffer = 0x200,  // SO_RCVBUF, bytes
    };

    // waitReadable's value for "no time limit".
    static constexpr int kWaitForever = 2147483647;
    // The most sockets the list form of waitReadable takes.
    static constexpr size_t kMaxWaitSockets = 256;

    // A closed socket.
    Socket();
    // Wraps `handle`, which stays the opener's: only an explicit close() here closes it.
    explicit Socket(SocketHandle handle);

    // Creates an IPv4 datagram socket (a stream socket when `stream` is set)
    // and applies `options` with the value 1. A handle already open here is
    // closed first. False when the platform refuses the socket or any of the
    // options; the new handle is then closed again.
    bool open(bool stream = false, quint32 options = 0);

    // Binds to `address`'s address and port. For a multicast group it binds
    // INADDR_ANY and the port instead, sends the socket's multicast through
    // interface `interfaceIndex` (0: the system's choice) and limits receipt
    // to the groups this socket joins; joinGroup still has to be called.
    bool bind(const Ipv4Address &address, quint32 interfaceIndex = 0);

    // Closes the handle for every copy. True when it was closed already or
    // the platform closed it.
    bool close();

    // Applies the options of `bits` in the documented order with `value`;
    // false at the first option the platform refuses (the rest are skipped).
    bool setOptions(quint32 bits, int value);

    // Joins (or with `join` false leaves) the IPv4 multicast `group` on the
    // interface with platform index `interfaceIndex`; the interface table's
    // address for that index goes along when it has one. Works for interfaces
    // the table does not list (loopback). False when the platform refuses.
    bool joinGroup(quint32 group, bool join, quint32 interfaceIndex);
    // The same by the interface's own IPv4 address (and its index, when known: 0 = unknown).
    bool joinGroupOnAddress(quint32 group, bool join, quint32 interfaceAddress, quint32 interfaceIndex = 0);

    // Multicast datagrams sent on this socket leave through the interface
    // that has `address`.
    bool setMulticastInterface(quint32 address);

    // Waits until the socket has data: 1 when readable, 0 on time-out,
    // negative on error; -1 at once when the socket is closed. `timeoutMs`
    // kWaitForever waits without limit; a negative value is an error.
    int waitReadable(int timeoutMs) const;
    // The same over up to kMaxWaitSockets sockets: returns the number of
    // readable sockets and leaves only those in `sockets`. An error (a closed
    // socket in the list, an empty or too long list, a platform failure)
    // returns -1 and empties the list.
    static int waitReadable(std::vector<Socket> &sockets, int timeoutMs);

    // Receives one datagram into `buffer` (`size` bytes) and its sender (when
    // `sender` is given): its length; 0 when the socket is non-blocking and
    // nothing waits; -1 on any other error, including a datagram longer than
    // `size` (it is discarded rather than handed on cut short).
    int receiveFrom(void *buffer, int size, Ipv4Address *sender = nullptr);

    // Sends one datagram of `length` bytes to `to`: the bytes sent, 0 when a
    // non-blocking socket would block, -1 on error.
    int sendTo(const void *data, int length, const Ipv4Address &to);

    // The address and port the socket is bound to (0.0.0.0:0 when unknown).
    Ipv4Address localAddress() const;

    // The platform's error number of the calling thread's last failed call here.
    static int lastError();

    SocketHandle handle() const { return m_data->handle; }
    bool isOpen() const { return m_data->handle != kInvalidSocketHandle; }

private:
    bool applyOption(quint32 option, int value);

    std::shared_ptr<SocketData> m_data;
};
