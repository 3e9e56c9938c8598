// The room's host: it listens on the room address, seats the games that ask (the local game without a
// connection), gathers them into rooms of up to four, starts a room when it is full or a few seconds after
// its last arrival with at least two, and relays the messages within each room, stamped with the sender's
// seat. A connection that sends anything but a well-formed request is ended.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "desktop/standins/room/member.h"
#include "desktop/standins/room/net.h"
#include "desktop/standins/room/wire.h"

namespace desktop::room {

class RoomServer {
  public:
    // Null when the address is taken (another game hosts there) or is not one of this computer's.
    static std::unique_ptr<RoomServer> Bind(const ENetAddress& address, const RoomSettings& settings);
    // Ends every connection at once, so that the games on them learn it without waiting.
    ~RoomServer();

    // The local game takes a seat, or leaves its seat.
    void seatLocal(Membership& member);
    void unseatLocal();
    void sendFromLocal(std::int32_t to, const services::MessageWords& words);
    // Serves the connections and the start times; waits up to `wait` for the network.
    void serve(std::chrono::milliseconds wait);
    // No game is seated or connecting: the host may end.
    bool idle() const;

  private:
    using Clock = std::chrono::steady_clock;
    struct Group;
    struct Seat {
        SeatNumber number = 0;
        std::string name;
        std::int32_t seed = 0;
        ENetPeer* peer = nullptr;     // null for the local game
        Membership* local = nullptr;  // the local game
        Group* group = nullptr;
    };
    struct Group {
        std::vector<Seat*> seats;
        bool started = false;
        std::optional<Clock::time_point> startAt;
    };

    RoomServer(HostPtr host, const RoomSettings& settings);
    void onConnect(ENetPeer* peer);
    void onReceive(ENetPeer* peer, std::span<const std::uint8_t> packet);
    void onDisconnect(ENetPeer* peer);
    Seat& seat(std::string name, ENetPeer* peer, Membership* local);
    void unseat(Seat& seat);
    void relay(const Seat& from, std::int32_t to, const services::MessageWords& words);
    void start(Group& group);
    void deliver(const Seat& seat, std::span<const std::uint8_t> bytes);
    void startDueRooms();
    void endSilentGreetings();
    Group& formingGroup();
    std::int32_t drawSeed();

    HostPtr m_host;
    RoomSettings m_settings;
    std::mt19937 m_random;
    SeatNumber m_nextSeat = 1;
    std::vector<std::unique_ptr<Seat>> m_seats;
    std::vector<std::unique_ptr<Group>> m_groups;
    Group* m_forming = nullptr;
    Seat* m_local = nullptr;
    // Connections that have not asked for a seat yet, and since when.
    std::map<ENetPeer*, Clock::time_point> m_greeting;
};

}  // namespace desktop::room
