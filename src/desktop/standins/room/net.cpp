#include "desktop/standins/room/net.h"

#include <mutex>

#include "desktop/standins/room/wire.h"

namespace desktop::room {
namespace {

constexpr std::size_t kChannels = 1;
constexpr enet_uint8 kChannel = 0;
// ENet's count of unanswered resends before it may give a connection up; the silence limit decides.
constexpr enet_uint32 kResendLimit = 8;

void StartEnet() {
    static std::once_flag started;
    // Never ended: on Unix it holds nothing, and rooms may exist until the process ends.
    std::call_once(started, [] { enet_initialize(); });
}

}  // namespace

std::optional<ENetAddress> RoomAddress(const RoomSettings& settings) {
    StartEnet();
    ENetAddress address{};
    if (settings.port <= 0 || settings.port > 0xFFFF) return std::nullopt;
    if (enet_address_set_host(&address, settings.host.c_str()) != 0) return std::nullopt;
    address.port = static_cast<enet_uint16>(settings.port);
    return address;
}

std::string AddressText(const RoomSettings& settings) {
    if (settings.host.find(':') != std::string::npos)
        return "[" + settings.host + "]:" + std::to_string(settings.port);
    return settings.host + ":" + std::to_string(settings.port);
}

HostPtr MakeHost(const ENetAddress* address, std::size_t peers) {
    StartEnet();
    HostPtr host(enet_host_create(address, peers, kChannels, 0, 0));
    if (!host) return nullptr;
    // Both ends check every datagram, so stray and damaged ones are dropped before they are read.
    host->checksum = enet_crc32;
    host->maximumPacketSize = kMaxPacketBytes;
    host->maximumWaitingData = kMaxPacketBytes * 64;
    return host;
}

void LimitSilence(ENetPeer* peer, std::chrono::milliseconds silence) {
    const auto limit = static_cast<enet_uint32>(silence.count());
    enet_peer_timeout(peer, kResendLimit, limit, limit);
}

void SendTo(ENetPeer* peer, std::span<const std::uint8_t> bytes) {
    ENetPacket* packet = enet_packet_create(bytes.data(), bytes.size(), ENET_PACKET_FLAG_RELIABLE);
    if (!packet) return;
    // A packet ENet did not take is still ours.
    if (enet_peer_send(peer, kChannel, packet) != 0 && packet->referenceCount == 0)
        enet_packet_destroy(packet);
}

std::span<const std::uint8_t> BytesOf(const ENetPacket* packet) {
    return {static_cast<const std::uint8_t*>(packet->data), packet->dataLength};
}

}  // namespace desktop::room
