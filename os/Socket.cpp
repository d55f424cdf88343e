#include "os/Socket.h"

#include "os/NetworkInterfaceTable.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

namespace {

thread_local int s_lastError = 0;

bool failed()
{
    s_lastError = errno;
    return false;
}

bool refused(int error)
{
    s_lastError = error;
    return false;
}

int failedWith(int error)
{
    s_lastError = error;
    return -1;
}

sockaddr_in toSockaddr(const Ipv4Address &address)
{
    sockaddr_in result{};
    result.sin_family = AF_INET;
    result.sin_port = address.networkPort();
    result.sin_addr.s_addr = address.networkAddress();
    return result;
}

Ipv4Address fromSockaddr(const sockaddr_in &address)
{
    return Ipv4Address(ntohl(address.sin_addr.s_addr), ntohs(address.sin_port));
}

timeval millisecondsToTimeval(int milliseconds)
{
    timeval result{};
    if (milliseconds > 0) {
        result.tv_sec = milliseconds / 1000;
        result.tv_usec = (milliseconds % 1000) * 1000;
    }
    return result;
}

bool setIntOption(int handle, int level, int name, int value)
{
    return setsockopt(handle, level, name, &value, sizeof value) == 0 || failed();
}

// poll() over `fds`, restarted after signals with the time that is left.
int pollWithDeadline(std::vector<pollfd> &fds, int timeoutMs)
{
    using Clock = std::chrono::steady_clock;
    const bool unlimited = timeoutMs == Socket::kWaitForever;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(unlimited ? 0 : timeoutMs);
    for (;;) {
        int waitMs = -1;
        if (!unlimited) {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            waitMs = left > 0 ? int(left) : 0;
        }
        const int result = poll(fds.data(), nfds_t(fds.size()), waitMs);
        if (result >= 0)
            return result;
        if (errno != EINTR)
            return failedWith(errno);
    }
}

// A socket counts as readable, as with select(), when data or an error waits.
constexpr short kReadableEvents = POLLIN | POLLERR | POLLHUP;

} // namespace

Socket::Socket() : m_data(std::make_shared<SocketData>()) {}

Socket::Socket(SocketHandle handle) : m_data(std::make_shared<SocketData>(SocketData{handle})) {}

bool Socket::open(bool stream, quint32 options)
{
    if (isOpen())
        close();
    const int handle = socket(AF_INET, (stream ? SOCK_STREAM : SOCK_DGRAM) | SOCK_CLOEXEC, 0);
    if (handle < 0)
        return failed();
    m_data->handle = handle;
    if (options != 0 && !setOptions(options, 1)) {
        const int error = s_lastError;
        close();
        s_lastError = error;
        return false;
    }
    return true;
}

bool Socket::bind(const Ipv4Address &address, quint32 interfaceIndex)
{
    if (!isOpen())
        return refused(EBADF);
    Ipv4Address local = address;
    if (address.isMulticast()) {
        local.setAddress(0);
        // Only the groups joined on this socket, not every group of the host on this port.
        if (!setIntOption(handle(), IPPROTO_IP, IP_MULTICAST_ALL, 0) && s_lastError != ENOPROTOOPT)
            return false;
        if (interfaceIndex != 0) {
            ip_mreqn request{};
            request.imr_ifindex = int(interfaceIndex);
            request.imr_address.s_addr = htonl(NetworkInterfaceTable::instance().entry(interfaceIndex)
                                                   .value_or(NetworkInterfaceInfo())
                                                   .address);
            if (setsockopt(handle(), IPPROTO_IP, IP_MULTICAST_IF, &request, sizeof request) != 0)
                return failed();
        }
    }
    const sockaddr_in native = toSockaddr(local);
    return ::bind(handle(), reinterpret_cast<const sockaddr *>(&native), sizeof native) == 0 || failed();
}

bool Socket::close()
{
    if (!isOpen())
        return true;
    const int handle = m_data->handle;
    // Linux releases the descriptor even when close() reports an error, so it is invalid either way.
    m_data->handle = kInvalidSocketHandle;
    return ::close(handle) == 0 || failed();
}

bool Socket::setOptions(quint32 bits, int value)
{
    static constexpr quint32 kOrder[] = {OptionBroadcast,    OptionNonBlocking,    OptionReuseAddress,
                                         OptionMulticastTtl, OptionMulticastLoop,  OptionSendTimeout,
                                         OptionReceiveTimeout, OptionNoDelay,      OptionKeepAlive,
                                         OptionReceiveBuffer};
    for (const quint32 option : kOrder) {
        if ((bits & option) && !applyOption(option, value))
            return false;
    }
    return true;
}

bool Socket::applyOption(quint32 option, int value)
{
    const int fd = handle();
    if (fd == kInvalidSocketHandle)
        return refused(EBADF);
    switch (option) {
    case OptionBroadcast:
        return setIntOption(fd, SOL_SOCKET, SO_BROADCAST, value);
    case OptionNonBlocking: {
        const int flags = fcntl(fd, F_GETFL);
        if (flags < 0)
            return failed();
        const int wanted = value != 0 ? (flags | O_NONBLOCK) : (flags & ~O_NONBLOCK);
        return fcntl(fd, F_SETFL, wanted) == 0 || failed();
    }
    case OptionReuseAddress:
        return setIntOption(fd, SOL_SOCKET, SO_REUSEADDR, value);
    case OptionMulticastTtl:
        return setIntOption(fd, IPPROTO_IP, IP_MULTICAST_TTL, value);
    case OptionMulticastLoop:
        return setIntOption(fd, IPPROTO_IP, IP_MULTICAST_LOOP, value);
    case OptionSendTimeout:
    case OptionReceiveTimeout: {
        const timeval timeout = millisecondsToTimeval(value);
        const int name = option == OptionSendTimeout ? SO_SNDTIMEO : SO_RCVTIMEO;
        return setsockopt(fd, SOL_SOCKET, name, &timeout, sizeof timeout) == 0 || failed();
    }
    case OptionNoDelay:
        return setIntOption(fd, IPPROTO_TCP, TCP_NODELAY, value);
    case OptionKeepAlive:
        if (!setIntOption(fd, SOL_SOCKET, SO_KEEPALIVE, value != 0 ? 1 : 0))
            return false;
        if (value == 0)
            return true;
        // First probe after `value` seconds; 1 s between probes is the
        // shortest interval Linux accepts.
        return setIntOption(fd, IPPROTO_TCP, TCP_KEEPIDLE, value) && setIntOption(fd, IPPROTO_TCP, TCP_KEEPINTVL, 1);
    case OptionReceiveBuffer:
        return setIntOption(fd, SOL_SOCKET, SO_RCVBUF, value);
    default:
        return refused(EINVAL);
    }
}

bool Socket::joinGroup(quint32 group, bool join, quint32 interfaceIndex)
{
    const quint32 address =
        NetworkInterfaceTable::instance().entry(interfaceIndex).value_or(NetworkInterfaceInfo()).address;
    return joinGroupOnAddress(group, join, address, interfaceIndex);
}

bool Socket::joinGroupOnAddress(quint32 group, bool join, quint32 interfaceAddress, quint32 interfaceIndex)
{
    if (!isOpen())
        return refused(EBADF);
    // With an index the kernel picks the interface by index; the address is
    // used only when the index is 0.
    ip_mreqn request{};
    request.imr_multiaddr.s_addr = htonl(group);
    request.imr_address.s_addr = htonl(interfaceAddress);
    request.imr_ifindex = int(interfaceIndex);
    const int name = join ? IP_ADD_MEMBERSHIP : IP_DROP_MEMBERSHIP;
    return setsockopt(handle(), IPPROTO_IP, name, &request, sizeof request) == 0 || failed();
}

bool Socket::setMulticastInterface(quint32 address)
{
    if (!isOpen())
        return refused(EBADF);
    in_addr native{};
    native.s_addr = htonl(address);
    return setsockopt(handle(), IPPROTO_IP, IP_MULTICAST_IF, &native, sizeof native) == 0 || failed();
}

int Socket::waitReadable(int timeoutMs) const
{
    if (!isOpen())
        return failedWith(EBADF);
    if (timeoutMs < 0)
        return failedWith(EINVAL);
    std::vector<pollfd> fds{pollfd{handle(), POLLIN, 0}};
    const int result = pollWithDeadline(fds, timeoutMs);
    if (result <= 0)
        return result;
    if (fds[0].revents & POLLNVAL)
        return failedWith(EBADF);
    return (fds[0].revents & kReadableEvents) ? 1 : 0;
}

int Socket::waitReadable(std::vector<Socket> &sockets, int timeoutMs)
{
    const auto fail = [&sockets](int error) {
        sockets.clear();
        return failedWith(error);
    };
    if (sockets.empty() || sockets.size() > kMaxWaitSockets || timeoutMs < 0)
        return fail(EINVAL);
    std::vector<pollfd> fds;
    fds.reserve(sockets.size());
    for (const Socket &socket : sockets) {
        if (!socket.isOpen())
            return fail(EBADF);
        fds.push_back(pollfd{socket.handle(), POLLIN, 0});
    }
    const int result = pollWithDeadline(fds, timeoutMs);
    if (result < 0)
        return fail(s_lastError);
    std::vector<Socket> readable;
    for (size_t i = 0; i < fds.size(); ++i) {
        if (fds[i].revents & POLLNVAL)
            return fail(EBADF);
        if (fds[i].revents & kReadableEvents)
            readable.push_back(sockets[i]);
    }
    sockets = std::move(readable);
    return int(sockets.size());
}

int Socket::receiveFrom(void *buffer, int size, Ipv4Address *sender)
{
    if (!isOpen())
        return failedWith(EBADF);
    if (size < 0 || (size > 0 && !buffer))
        return failedWith(EINVAL);
    sockaddr_in from{};
    iovec part{buffer, size_t(size)};
    msghdr message{};
    message.msg_name = &from;
    message.msg_namelen = sizeof from;
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    ssize_t received;
    do {
        received = recvmsg(handle(), &message, 0);
    } while (received < 0 && errno == EINTR);
    if (received < 0)
        return (errno == EAGAIN || errno == EWOULDBLOCK) ? (s_lastError = errno, 0) : failedWith(errno);
    if (message.msg_flags & MSG_TRUNC)
        return failedWith(EMSGSIZE);
    if (sender)
        *sender = fromSockaddr(from);
    return int(received);
}

int Socket::sendTo(const void *data, int length, const Ipv4Address &to)
{
    if (!isOpen())
        return failedWith(EBADF);
    if (length < 0 || (length > 0 && !data))
        return failedWith(EINVAL);
    const sockaddr_in native = toSockaddr(to);
    ssize_t sent;
    do {
        sent = sendto(handle(), data, size_t(length), MSG_NOSIGNAL, reinterpret_cast<const sockaddr *>(&native),
                      sizeof native);
    } while (sent < 0 && errno == EINTR);
    if (sent < 0)
        return (errno == EAGAIN || errno == EWOULDBLOCK) ? (s_lastError = errno, 0) : failedWith(errno);
    return int(sent);
}

Ipv4Address Socket::localAddress() const
{
    if (!isOpen())
        return {};
    sockaddr_in native{};
    socklen_t length = sizeof native;
    if (getsockname(handle(), reinterpret_cast<sockaddr *>(&native), &length) != 0 || native.sin_family != AF_INET) {
        failed();
        return {};
    }
    return fromSockaddr(native);
}

int Socket::lastError()
{
    return s_lastError;
}
