#include "scenes/download/wire.h"

#include <algorithm>
#include <array>
#include <span>

#include "platform/bytes.h"

namespace scenes::download {
namespace {

constexpr std::size_t kLengthBytes = 4;
// The reply is taken in pieces of this size as it arrives.
constexpr std::size_t kReceivePiece = 10240;

// Fills `bytes` whole; false when the connection ends or fails first.
bool ReceiveExactly(platform::TcpConnection& connection, std::span<std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const auto received = connection.receive(bytes);
        if (!received || *received == 0) return false;
        bytes = bytes.subspan(*received);
    }
    return true;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> Fetch(platform::TcpConnection& connection,
                                               std::string_view request) {
    if (request.size() > kMaxRequestText) return std::nullopt;
    std::vector<std::uint8_t> message(kLengthBytes + request.size());
    platform::StoreBig<std::uint32_t>(message.data(), static_cast<std::uint32_t>(request.size()));
    std::copy(request.begin(), request.end(), message.begin() + kLengthBytes);
    if (!connection.sendAll(message)) return std::nullopt;

    std::array<std::uint8_t, kLengthBytes> length{};
    if (!ReceiveExactly(connection, length)) return std::nullopt;
    const auto announced = platform::LoadBig<std::uint32_t>(length.data());
    if (announced == 0 || announced > kMaxReplyBytes) return std::nullopt;

    std::vector<std::uint8_t> reply;
    reply.reserve(announced);
    std::array<std::uint8_t, kReceivePiece> piece{};
    while (reply.size() < announced) {
        const auto received = connection.receive(piece);
        if (!received || *received == 0) return std::nullopt;
        // Nothing may follow the reply before the next request, so bytes beyond it mean a confused server.
        if (*received > announced - reply.size()) return std::nullopt;
        reply.insert(reply.end(), piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(*received));
    }
    return reply;
}

}  // namespace scenes::download
