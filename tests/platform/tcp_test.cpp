/*
 * Tests the TCP connection against real sockets on the loopback address: full sends, receives in
 * pieces, refused connections, time-outs, stops from another thread, and peers that vanish. A
 * listener supplies the port and, where a test needs one, the raw socket of the other side. A
 * receive gives no value on failure and zero once the peer has closed, and the tests depend on
 * that difference.
 */
#include "platform/tcp.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace platform {
namespace {

using namespace std::chrono_literals;

// A listening socket on a free loopback port; connections wait in its backlog until accepted.
class Listener {
  public:
    Listener() {
        m_socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        // The port stays 0, so the system picks a free one at bind; getsockname then tells which.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        EXPECT_EQ(::bind(m_socket, reinterpret_cast<sockaddr*>(&address), size), 0);
        EXPECT_EQ(::listen(m_socket, 4), 0);
        EXPECT_EQ(::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &size), 0);
        m_port = ntohs(address.sin_port);
    }
    ~Listener() { close(); }
    // Can be called twice, as when a test closes early and the destructor follows. Setting -1
    // keeps the second call from closing a descriptor that has since been given to something else.
    void close() {
        if (m_socket >= 0) ::close(m_socket);
        m_socket = -1;
    }
    // Blocks until a connection is there. The caller owns the returned descriptor and must close
    // it.
    int accept() { return ::accept(m_socket, nullptr, nullptr); }
    std::uint16_t port() const { return m_port; }

  private:
    int m_socket = -1;
    std::uint16_t m_port = 0;
};

std::optional<TcpConnection> ConnectTo(const Listener& listener, std::chrono::milliseconds timeout = 5s,
                                       const TcpStop* stop = nullptr) {
    return TcpConnection::Connect("127.0.0.1", listener.port(), timeout, stop);
}

TEST(TcpTest, SendsEverythingAndReceivesUntilThePeerCloses) {
    Listener listener;
    const std::vector<std::uint8_t> sent(3 * 1024 * 1024, 0x5a);
    // The peer reads it all before it answers, so the sender must wait for room more than once.
    std::thread peer([&] {
        const int socket = listener.accept();
        std::vector<std::uint8_t> buffer(64 * 1024);
        std::size_t total = 0;
        while (total < sent.size()) {
            const ssize_t n = ::recv(socket, buffer.data(), buffer.size(), 0);
            // Ends on an error or an early close, so a broken transfer shows up as a wrong total
            // instead of a hang.
            if (n <= 0) break;
            total += static_cast<std::size_t>(n);
        }
        const std::string answer = std::to_string(total);
        ::send(socket, answer.data(), answer.size(), 0);
        ::close(socket);
    });
    auto connection = ConnectTo(listener);
    ASSERT_TRUE(connection);
    EXPECT_TRUE(connection->sendAll(sent));
    std::string answer;
    // Smaller than the answer on purpose: "3145728" has seven characters, so it takes at least two
    // receives to collect.
    std::array<std::uint8_t, 4> piece{};
    for (;;) {
        const auto received = connection->receive(piece);
        ASSERT_TRUE(received);
        if (*received == 0) break;
        answer.append(piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(*received));
    }
    peer.join();
    EXPECT_EQ(answer, std::to_string(sent.size()));
}

TEST(TcpTest, NothingListeningFailsToConnect) {
    Listener listener;
    // A port that was in use a moment ago and is now closed is one where nothing listens.
    const std::uint16_t port = listener.port();
    listener.close();
    EXPECT_FALSE(TcpConnection::Connect("127.0.0.1", port, 5s));
}

TEST(TcpTest, ASilentPeerEndsTheReceiveAtItsTimeOut) {
    Listener listener;
    // The connection is never accepted, but the system completes it from the backlog, so
    // connecting succeeds and no data ever comes. The 50 ms given here also limit the later
    // receive.
    auto connection = ConnectTo(listener, 50ms);
    ASSERT_TRUE(connection);
    std::array<std::uint8_t, 16> buffer{};
    EXPECT_FALSE(connection->receive(buffer));
}

// Whether the stop comes before the receive begins to wait or while it waits, the receive ends at once
// instead of after its minute.
TEST(TcpTest, AStopEndsWaitsAndLaterConnects) {
    Listener listener;
    TcpStop stop;
    auto connection = ConnectTo(listener, 60s, &stop);
    ASSERT_TRUE(connection);
    std::thread stopper([&] { stop.stop(); });
    std::array<std::uint8_t, 16> buffer{};
    EXPECT_FALSE(connection->receive(buffer));
    stopper.join();
    EXPECT_TRUE(stop.stopped());
    // A stop is lasting: sending on the same connection and making a new one with the same stop
    // object both fail from now on.
    EXPECT_FALSE(connection->sendAll(buffer));
    EXPECT_FALSE(ConnectTo(listener, 60s, &stop));
}

// Without MSG_NOSIGNAL the write to a reset connection would raise SIGPIPE and end this program.
TEST(TcpTest, SendingToAPeerThatHasGoneFailsWithoutASignal) {
    Listener listener;
    auto connection = ConnectTo(listener);
    ASSERT_TRUE(connection);
    const int peer = listener.accept();
    // Lingering for zero seconds makes close() send a reset instead of an orderly end.
    const linger resetAtClose{1, 0};
    ::setsockopt(peer, SOL_SOCKET, SO_LINGER, &resetAtClose, sizeof resetAtClose);
    ::close(peer);
    const std::vector<std::uint8_t> bytes(4096, 1);
    bool failed = false;
    // The first sends may still succeed if the reset has not been noticed yet, so it tries up to
    // 100 times and ends at the first failure.
    for (int attempt = 0; attempt < 100 && !failed; ++attempt) failed = !connection->sendAll(bytes);
    EXPECT_TRUE(failed);
    EXPECT_FALSE(connection->sendAll(bytes));
    std::array<std::uint8_t, 16> buffer{};
    // Either result is accepted, a failure or an end of stream, as long as no data is reported.
    EXPECT_FALSE(connection->receive(buffer).value_or(0) > 0);
}

}  // namespace
}  // namespace platform
