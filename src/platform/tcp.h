// A TCP client connection for small request-and-reply protocols. Connecting, each send and each receive
// wait at most a stated time; a peer that has gone away gives an error, never a signal; and another thread
// can end every wait at once through a TcpStop, so that a worker that talks to a server can be joined
// promptly when the program quits.
#pragma once

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace platform {

// Thrown once by any thread; from then on every wait of the connections that watch it ends in failure.
class TcpStop {
  public:
    TcpStop();
    ~TcpStop();
    TcpStop(const TcpStop&) = delete;
    TcpStop& operator=(const TcpStop&) = delete;

    void stop();
    bool stopped() const { return m_stopped.load(std::memory_order_acquire); }
    // A descriptor that becomes readable once stopped (-1 when none could be made: waits then end only by
    // their time-out).
    int waitDescriptor() const { return m_event; }

  private:
    int m_event = -1;
    std::atomic<bool> m_stopped{false};
};

class TcpConnection {
  public:
    // Connects to `host` (a numeric address or a name) at `port`. Connecting, and every later send and
    // receive, waits at most `timeout`. Nothing when no address answers in time or `stop` is thrown; `stop`
    // (optional) must outlive the connection.
    static std::optional<TcpConnection> Connect(const std::string& host, std::uint16_t port,
                                                std::chrono::milliseconds timeout,
                                                const TcpStop* stop = nullptr);

    TcpConnection(TcpConnection&& other) noexcept;
    TcpConnection& operator=(TcpConnection&& other) noexcept;
    TcpConnection(const TcpConnection&) = delete;
    TcpConnection& operator=(const TcpConnection&) = delete;
    ~TcpConnection();

    // Sends every byte; false on an error, a time-out, a closed peer or a stop.
    bool sendAll(std::span<const std::uint8_t> bytes);
    // Waits for bytes and puts up to `buffer.size()` of them into `buffer`: how many, 0 when the peer has
    // closed the connection, nothing on an error, a time-out or a stop.
    std::optional<std::size_t> receive(std::span<std::uint8_t> buffer);
    void close();

  private:
    TcpConnection(int socket, std::chrono::milliseconds timeout, const TcpStop* stop);

    int m_socket = -1;
    std::chrono::milliseconds m_timeout;
    const TcpStop* m_stop;
};

}  // namespace platform
