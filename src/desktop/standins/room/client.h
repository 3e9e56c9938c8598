// A game's connection to the room's host at the room address: it asks for a seat and hands what the host
// says to the local member, and sends the game's messages to the host.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include "desktop/standins/room/member.h"
#include "desktop/standins/room/net.h"

namespace desktop::room {

class RoomClient {
  public:
    // Null when ENet cannot open a connection at all.
    static std::unique_ptr<RoomClient> Connect(const ENetAddress& address, Membership& member,
                                               const RoomSettings& settings);
    // Says goodbye at once, so that the host seats nobody in its place.
    ~RoomClient();

    void send(std::int32_t to, const services::MessageWords& words);
    void serve(std::chrono::milliseconds wait);
    // No host answered at the address in time (the caller may host the room itself).
    bool unanswered() const { return m_unanswered; }

  private:
    using Clock = std::chrono::steady_clock;
    RoomClient(HostPtr host, ENetPeer* peer, Membership& member, const RoomSettings& settings);
    void onDisconnect();
    void giveUp();

    HostPtr m_host;
    ENetPeer* m_peer;
    Membership& m_member;
    RoomSettings m_settings;
    Clock::time_point m_asked;
    bool m_connected = false;
    bool m_unanswered = false;
};

}  // namespace desktop::room
