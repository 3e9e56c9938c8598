// The local game's view of its room: its seat, its seed and the others seated with it, kept from what
// the host says and reported to the game. It believes nothing it cannot place: news of a seat it does not
// know, of its own seat, or past a full room is dropped, as is a message from a seat not in the room.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>

#include "desktop/standins/room/room.h"
#include "desktop/standins/room/wire.h"

namespace desktop::room {

class Membership {
  public:
    Membership(RoomReports& reports, std::string name);

    const std::string& name() const { return m_name; }
    // The room is being made or joined.
    void forming();
    // What the host says, in the order it says it.
    void welcomed(const Welcome& welcome);
    void joined(const Participant& participant);
    void left(SeatNumber seat);
    void started(const Start& start);
    void relayed(const Relay& relay);
    // The room ended under the game: the host could not be reached or refused it, or its connection ended.
    void failed(const std::string& why);
    void lost(const std::string& why);

    bool seated() const { return m_seat.has_value() && !m_ended; }
    bool ended() const { return m_ended; }

  private:
    std::int32_t others() const { return static_cast<std::int32_t>(m_others.size()); }
    void reportState(std::int32_t state);
    void reportWaiting();

    RoomReports& m_reports;
    std::string m_name;
    std::optional<SeatNumber> m_seat;
    std::int32_t m_seed = 0;
    std::map<SeatNumber, std::string> m_others;
    std::int32_t m_state = 0;
    bool m_ended = false;
};

// Hands a packet from the host to the member; one that does not read whole is dropped. True when it was
// a refusal (the host ends the connection).
bool Dispatch(Membership& member, std::span<const std::uint8_t> packet);

}  // namespace desktop::room
