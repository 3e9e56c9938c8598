/*
 * Runs a TCP client on non-blocking sockets, so that the waiting for a peer happens in one poll
 * loop that watches the socket and, when given, a stop's event descriptor. Connecting walks the
 * resolved addresses until one accepts, then hands the descriptor to a connection object, its sole
 * owner. Sending and receiving try the system call first and enter the poll loop only when it
 * would block, then try again. The stop flag is checked before each attempt, so a stop also ends a
 * transfer that never has to wait.
 */
#include "platform/tcp.h"

#include <netdb.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <memory>
#include <utility>

namespace platform {
namespace {

using Deadline = std::chrono::steady_clock::time_point;

struct AddressListDeleter {
    void operator()(addrinfo* list) const { freeaddrinfo(list); }
};

// Waits until `socket` is ready for `events` (or in error, which the next call then reports); false on a
// time-out or a stop.
bool WaitReady(int socket, short events, Deadline deadline, const TcpStop* stop) {
    for (;;) {
        if (stop != nullptr && stop->stopped()) return false;
        // Recomputed on each pass, so interrupting signals cannot stretch the wait. The cast drops
        // fractions: 0.6 ms left becomes 0 and counts as a time-out. A negative value must not
        // reach poll, which would take it as no limit.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        // Poll skips an entry whose descriptor is negative and leaves its revents at 0, so the
        // second entry is inert without a stop or when its event descriptor could not be made.
        std::array<pollfd, 2> watched{pollfd{socket, events, 0}, pollfd{-1, POLLIN, 0}};
        if (stop != nullptr) watched[1].fd = stop->waitDescriptor();
        const int ready = ::poll(watched.data(), watched.size(), static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) return false;
        // Tested before the socket, so a stop wins when both are ready.
        if (watched[1].revents != 0) return false;
        if (watched[0].revents != 0) return true;
    }
}

// One non-blocking socket connected to `address` before `deadline`; -1 when it is not.
int ConnectOne(const addrinfo& address, Deadline deadline, const TcpStop* stop) {
    const int socket =
        ::socket(address.ai_family, address.ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, address.ai_protocol);
    if (socket < 0) return -1;
    if (::connect(socket, address.ai_addr, address.ai_addrlen) == 0) return socket;
    // Writable only means that the attempt has ended; SO_ERROR tells whether it succeeded.
    if (errno == EINPROGRESS && WaitReady(socket, POLLOUT, deadline, stop)) {
        int error = 0;
        socklen_t size = sizeof error;
        if (::getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0) return socket;
    }
    ::close(socket);
    return -1;
}

}  // namespace

TcpStop::TcpStop() : m_event(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

TcpStop::~TcpStop() {
    if (m_event >= 0) ::close(m_event);
}

void TcpStop::stop() {
    // Set before the write, so a thread woken by the descriptor already finds the flag raised.
    m_stopped.store(true, std::memory_order_release);
    if (m_event >= 0) {
        // Never read back, so the descriptor stays readable for every later wait.
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = ::write(m_event, &one, sizeof one);
    }
}

std::optional<TcpConnection> TcpConnection::Connect(const std::string& host, std::uint16_t port,
                                                    std::chrono::milliseconds timeout, const TcpStop* stop) {
    // One deadline for all addresses: with a 5 s timeout, a first address that uses 3 s leaves 2 s
    // for the rest.
    const Deadline deadline = std::chrono::steady_clock::now() + timeout;
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_NUMERICSERV;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found) != 0) return std::nullopt;
    const std::unique_ptr<addrinfo, AddressListDeleter> addresses(found);
    for (const addrinfo* address = found; address != nullptr; address = address->ai_next) {
        const int socket = ConnectOne(*address, deadline, stop);
        if (socket >= 0) return TcpConnection(socket, timeout, stop);
    }
    return std::nullopt;
}

TcpConnection::TcpConnection(int socket, std::chrono::milliseconds timeout, const TcpStop* stop)
    : m_socket(socket), m_timeout(timeout), m_stop(stop) {}

// The source is left with -1, so its destructor closes nothing and its sends and receives fail.
TcpConnection::TcpConnection(TcpConnection&& other) noexcept
    : m_socket(std::exchange(other.m_socket, -1)), m_timeout(other.m_timeout), m_stop(other.m_stop) {}

TcpConnection& TcpConnection::operator=(TcpConnection&& other) noexcept {
    if (this != &other) {
        // Releases the socket held so far, which would otherwise leak; the self-check keeps this
        // from closing the one being moved.
        close();
        m_socket = std::exchange(other.m_socket, -1);
        m_timeout = other.m_timeout;
        m_stop = other.m_stop;
    }
    return *this;
}

TcpConnection::~TcpConnection() { close(); }

void TcpConnection::close() {
    // Resetting to -1 makes a second call harmless, even if the system has since reused the
    // number.
    if (m_socket >= 0) ::close(std::exchange(m_socket, -1));
}

bool TcpConnection::sendAll(std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        if (m_socket < 0 || (m_stop != nullptr && m_stop->stopped())) return false;
        const ssize_t sent = ::send(m_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent > 0) {
            // A send may take only part: of 1000 bytes with 600 taken, the last 400 go round
            // again.
            bytes = bytes.subspan(static_cast<std::size_t>(sent));
        } else if (sent < 0 && errno == EINTR) {
            continue;
        } else if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            // The time limit starts afresh at each wait, so it bounds a stall and not the whole
            // transfer.
            if (!WaitReady(m_socket, POLLOUT, std::chrono::steady_clock::now() + m_timeout, m_stop))
                return false;
        } else {
            return false;
        }
    }
    return true;
}

std::optional<std::size_t> TcpConnection::receive(std::span<std::uint8_t> buffer) {
    for (;;) {
        if (m_socket < 0 || (m_stop != nullptr && m_stop->stopped())) return std::nullopt;
        const ssize_t received = ::recv(m_socket, buffer.data(), buffer.size(), MSG_DONTWAIT);
        // Zero is passed on as the peer's close, so callers need a non-empty buffer to tell the
        // two apart.
        if (received >= 0) return static_cast<std::size_t>(received);
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) return std::nullopt;
        if (!WaitReady(m_socket, POLLIN, std::chrono::steady_clock::now() + m_timeout, m_stop))
            return std::nullopt;
    }
}

}  // namespace platform
