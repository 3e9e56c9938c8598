/*
 * Keeps the local game's state in a room and turns the host's news into reports. Dispatch decodes
 * a packet and calls the matching method, both for a game joined over the network and for one
 * seated in its own server. A welcome has to come first, because the other news is dropped until a
 * seat is known. After failed or lost the object is finished, and a new room needs a new
 * Membership.
 */
#include "desktop/standins/room/member.h"

namespace desktop::room {
namespace {

// The value the games service sends along with a seed; no receiver reads it.
constexpr std::int32_t kNoValue = 0;

}  // namespace

Membership::Membership(RoomReports& reports, std::string name)
    : m_reports(reports), m_name(CleanName(name)) {}

void Membership::forming() {
    if (m_ended || m_seat) return;
    reportState(kRoomForming);
}

void Membership::welcomed(const Welcome& welcome) {
    if (m_ended || m_seat) return;
    m_seat = welcome.seat;
    m_seed = welcome.seed;
    // The others are stored before anything is reported, so the first state already counts them: a
    // welcome naming two others reports kRoomPeersJoining with 2.
    for (const Participant& other : welcome.others) {
        if (other.seat != welcome.seat) m_others.emplace(other.seat, other.name);
    }
    m_reports.initPlayer(SeatId(welcome.seat), m_name);
    reportWaiting();
    // Also when alone: the game keeps its own seed from this request.
    m_reports.sendRandom(kEveryone, m_seed, kNoValue);
}

void Membership::joined(const Participant& participant) {
    if (!seated() || m_state == kRoomStarted || participant.seat == *m_seat) return;
    // The 1 is this game itself: in a room for four, three known others make it full.
    if (m_others.size() + 1 >= kMaxParticipants) return;
    // A seat already known is not reported twice, and its name stays as first given.
    if (!m_others.emplace(participant.seat, participant.name).second) return;
    reportWaiting();
    // The seed goes to the newcomer alone; those already here were sent it before.
    m_reports.sendRandom(static_cast<std::int32_t>(participant.seat), m_seed, kNoValue);
}

void Membership::left(SeatNumber seat) {
    if (!seated() || m_others.erase(seat) == 0) return;
    m_reports.removePlayer(SeatId(seat));
    // A started room stays started when someone leaves and only the count changes. Before the
    // start, losing the last other goes back to kRoomConnected.
    if (m_state == kRoomStarted) {
        m_reports.state(m_state, others());
    } else {
        reportWaiting();
    }
}

void Membership::started(const Start& start) {
    if (!seated() || m_state == kRoomStarted || m_others.empty()) return;
    m_reports.sendBegin(kEveryone, start.seed1, start.seed2);
    reportState(kRoomStarted);
}

void Membership::relayed(const Relay& relay) {
    if (!seated()) return;
    const auto sender = m_others.find(relay.from);
    if (sender == m_others.end()) return;
    // The name comes from the stored list, as the relay carries just the seat number.
    m_reports.received(SeatId(relay.from), sender->second, relay.words);
}

void Membership::failed(const std::string& why) {
    if (m_ended) return;
    m_ended = true;
    m_reports.notice(why);
    reportState(kRoomFailed);
}

void Membership::lost(const std::string& why) {
    if (m_ended) return;
    m_ended = true;
    m_reports.notice(why);
    // The final state thus reports zero others, with no removePlayer for them.
    m_others.clear();
    reportState(kRoomConnectionLost);
}

void Membership::reportState(std::int32_t state) {
    m_state = state;
    m_reports.state(state, others());
}

void Membership::reportWaiting() { reportState(m_others.empty() ? kRoomConnected : kRoomPeersJoining); }

bool Dispatch(Membership& member, std::span<const std::uint8_t> packet) {
    const std::optional<PacketType> type = TypeOf(packet);
    if (!type) return false;
    switch (*type) {
        case PacketType::kWelcome:
            if (const auto welcome = DecodeWelcome(packet)) member.welcomed(*welcome);
            return false;
        case PacketType::kJoined:
            if (const auto participant = DecodeJoined(packet)) member.joined(*participant);
            return false;
        case PacketType::kLeft:
            if (const auto seat = DecodeLeft(packet)) member.left(*seat);
            return false;
        case PacketType::kStart:
            if (const auto start = DecodeStart(packet)) member.started(*start);
            return false;
        case PacketType::kRelay:
            if (const auto relay = DecodeRelay(packet)) member.relayed(*relay);
            return false;
        case PacketType::kRefused:
            // A refusal is the type byte alone; a longer packet of that type is ignored.
            return packet.size() == 1;
        default:
            return false;
    }
}

}  // namespace desktop::room
