// What the room's host and its joining games share of ENet: the library started once, hosts that end
// with their owner, the address of the room, the limits every connection gets, and sending a packet.
#pragma once

#include <enet/enet.h>

#include <chrono>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "desktop/standins/room/room.h"

namespace desktop::room {

struct HostEnd {
    void operator()(ENetHost* host) const { enet_host_destroy(host); }
};
using HostPtr = std::unique_ptr<ENetHost, HostEnd>;

// The room's address; nothing when the host name does not resolve (ENet speaks IPv4 only).
std::optional<ENetAddress> RoomAddress(const RoomSettings& settings);
// "HOST:PORT" for the player.
std::string AddressText(const RoomSettings& settings);

// A host of `peers` connections, bound to `address` (none: any free port), with packets checked and
// bounded; null when the address is taken or cannot be bound.
HostPtr MakeHost(const ENetAddress* address, std::size_t peers);
// A connection given up after `silence` without an answer.
void LimitSilence(ENetPeer* peer, std::chrono::milliseconds silence);
void SendTo(ENetPeer* peer, std::span<const std::uint8_t> bytes);
std::span<const std::uint8_t> BytesOf(const ENetPacket* packet);

}  // namespace desktop::room
