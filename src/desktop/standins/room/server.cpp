/*
 * Hosts rooms for remote games and at most one local game. A peer waits in m_greeting until its
 * hello, then gets a Seat in the one forming group; that group starts when full or when its
 * countdown runs out, and the next arrival opens a new one. Groups hold plain pointers to seats
 * owned by m_seats, so unseat must take a seat out of its group before destroying it. Packets go
 * out through deliver, which hands them to the local member directly and to the others over ENet.
 * Calls must come from one thread, as nothing here is locked.
 */
#include "desktop/standins/room/server.h"

#include <algorithm>
#include <limits>

namespace desktop::room {
namespace {

// Connections the host keeps at once: a few full rooms and the games still greeting.
constexpr std::size_t kMaxConnections = 64;
constexpr enet_uint32 kNoReason = 0;
constexpr std::size_t kMinToStart = 2;

}  // namespace

std::unique_ptr<RoomServer> RoomServer::Bind(const ENetAddress& address, const RoomSettings& settings) {
    HostPtr host = MakeHost(&address, kMaxConnections);
    if (!host) return nullptr;
    return std::unique_ptr<RoomServer>(new RoomServer(std::move(host), settings));
}

RoomServer::RoomServer(HostPtr host, const RoomSettings& settings)
    : m_host(std::move(host)), m_settings(settings), m_random(std::random_device{}()) {}

// No Left packets are sent; a seated client sees its connection end and reports the room as lost.
RoomServer::~RoomServer() {
    for (const auto& seat : m_seats) {
        if (seat->peer) enet_peer_disconnect_now(seat->peer, kNoReason);
    }
    for (const auto& [peer, since] : m_greeting) enet_peer_disconnect_now(peer, kNoReason);
}

void RoomServer::seatLocal(Membership& member) {
    // A server has one local seat, so an earlier one is given up first.
    if (m_local) unseatLocal();
    m_local = &seat(member.name(), nullptr, &member);
}

void RoomServer::unseatLocal() {
    if (!m_local) return;
    // unseat destroys the Seat, so m_local is cleared beforehand and never points to a dead one.
    Seat* local = m_local;
    m_local = nullptr;
    unseat(*local);
}

void RoomServer::sendFromLocal(std::int32_t to, const services::MessageWords& words) {
    if (m_local) relay(*m_local, to, words);
}

bool RoomServer::idle() const { return m_seats.empty() && m_greeting.empty(); }

void RoomServer::serve(std::chrono::milliseconds wait) {
    ENetEvent event;
    auto timeout = static_cast<enet_uint32>(wait.count());
    while (enet_host_service(m_host.get(), &event, timeout) > 0) {
        // After the first wait the loop just empties the queue, so the timed work below is not
        // held up by further waiting.
        timeout = 0;
        switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT:
                onConnect(event.peer);
                break;
            case ENET_EVENT_TYPE_RECEIVE:
                onReceive(event.peer, BytesOf(event.packet));
                enet_packet_destroy(event.packet);
                break;
            case ENET_EVENT_TYPE_DISCONNECT:
                onDisconnect(event.peer);
                break;
            case ENET_EVENT_TYPE_NONE:
                break;
        }
    }
    endSilentGreetings();
    startDueRooms();
    // Sends what this turn queued now instead of at the next service call.
    enet_host_flush(m_host.get());
}

void RoomServer::onConnect(ENetPeer* peer) {
    // ENet reuses its peer slots, so a pointer from an earlier connection could remain here. Null
    // marks a peer without a seat.
    peer->data = nullptr;
    LimitSilence(peer, m_settings.silenceLimit);
    m_greeting[peer] = Clock::now();
}

void RoomServer::onReceive(ENetPeer* peer, std::span<const std::uint8_t> packet) {
    if (auto* seated = static_cast<Seat*>(peer->data)) {
        // A seated game only sends messages; anything else is dropped.
        if (const auto data = DecodeData(packet)) relay(*seated, data->to, data->words);
        return;
    }
    // A refused peer has neither a seat nor a greeting, so whatever it still sends stops here.
    if (!m_greeting.contains(peer)) return;
    const std::optional<Hello> hello = DecodeHello(packet);
    if (!hello) {
        // An immediate disconnect raises no event, so onDisconnect will not remove this entry.
        m_greeting.erase(peer);
        enet_peer_disconnect_now(peer, kNoReason);
        return;
    }
    m_greeting.erase(peer);
    if (hello->version != kWireVersion) {
        SendTo(peer, EncodeRefused());
        // The delayed disconnect lets the queued refusal go out first; disconnecting at once would
        // discard it.
        enet_peer_disconnect_later(peer, kNoReason);
        return;
    }
    // The Seat lives on the heap, so this pointer stays valid while m_seats grows.
    peer->data = &seat(hello->name, peer, nullptr);
}

// Also reached when a peer stays silent past the limit. The erase does nothing for a peer that was
// already seated.
void RoomServer::onDisconnect(ENetPeer* peer) {
    m_greeting.erase(peer);
    if (auto* seated = static_cast<Seat*>(peer->data)) {
        peer->data = nullptr;
        unseat(*seated);
    }
}

// At most one group is forming at a time, and m_forming is null when there is none.
RoomServer::Group& RoomServer::formingGroup() {
    if (!m_forming) {
        m_groups.push_back(std::make_unique<Group>());
        m_forming = m_groups.back().get();
    }
    return *m_forming;
}

std::int32_t RoomServer::drawSeed() {
    // Below the largest value, which the game keeps for "no seed yet".
    std::uniform_int_distribution<std::int32_t> seeds(0, std::numeric_limits<std::int32_t>::max() - 1);
    return seeds(m_random);
}

// Seats a newcomer in the forming group and tells both sides. The returned reference stays valid
// until unseat.
RoomServer::Seat& RoomServer::seat(std::string name, ENetPeer* peer, Membership* local) {
    Group& group = formingGroup();
    auto owned = std::make_unique<Seat>(Seat{.number = m_nextSeat++,
                                             .name = CleanName(name),
                                             .seed = drawSeed(),
                                             .peer = peer,
                                             .local = local,
                                             .group = &group});
    Seat& newcomer = *owned;
    m_seats.push_back(std::move(owned));

    Welcome welcome{.seat = newcomer.number, .seed = newcomer.seed, .others = {}};
    // The newcomer is not in the group yet, so its welcome lists only the others and it gets no
    // Joined about itself.
    for (const Seat* other : group.seats) welcome.others.push_back({other->number, other->name});
    const Bytes joined = EncodeJoined({newcomer.number, newcomer.name});
    for (const Seat* other : group.seats) deliver(*other, joined);
    group.seats.push_back(&newcomer);
    // The welcome must go out before a possible start below, because a member without a seat
    // ignores a start.
    deliver(newcomer, Encode(welcome));

    if (group.seats.size() >= kMaxParticipants) {
        start(group);
    } else if (group.seats.size() >= kMinToStart) {
        // Each arrival restarts the countdown: with a 5 s delay and arrivals at 0, 2 and 4 s, the
        // start moves from 7 s to 9 s. A fourth game in a room for four starts it at once.
        group.startAt = Clock::now() + m_settings.startDelay;
    }
    return newcomer;
}

void RoomServer::unseat(Seat& seat) {
    Group& group = *seat.group;
    std::erase(group.seats, &seat);
    const Bytes left = EncodeLeft(seat.number);
    for (const Seat* other : group.seats) deliver(*other, left);
    // A lone game does not start, so the countdown is dropped; the next arrival sets a new one. If
    // two or more remain, it runs on unchanged.
    if (!group.started && group.seats.size() < kMinToStart) group.startAt.reset();
    // An empty group that has not started is kept, since m_forming still points to it and the next
    // arrival uses it.
    if (group.started && group.seats.empty()) {
        std::erase_if(m_groups, [&](const auto& g) { return g.get() == &group; });
    }
    // This destroys `seat`, so it has to come last.
    std::erase_if(m_seats, [&](const auto& s) { return s.get() == &seat; });
}

// Reaches the sender's own group only and never the sender itself. A `to` that matches no other
// seat there is silently dropped.
void RoomServer::relay(const Seat& from, std::int32_t to, const services::MessageWords& words) {
    const Bytes relayed = Encode(Relay{.from = from.number, .words = words});
    for (const Seat* other : from.group->seats) {
        if (other == &from) continue;
        if (to == kEveryone || static_cast<std::int64_t>(other->number) == to) deliver(*other, relayed);
    }
}

void RoomServer::start(Group& group) {
    group.started = true;
    group.startAt.reset();
    // From here on new arrivals get a fresh group instead of joining a running game.
    if (m_forming == &group) m_forming = nullptr;
    // drawSeed stays below this maximum, so a real seed always replaces it. Seeds 900, 40 and 512
    // give seed1 = 40, while seed2 is a new draw.
    std::int32_t lowest = std::numeric_limits<std::int32_t>::max();
    for (const Seat* seat : group.seats) lowest = std::min(lowest, seat->seed);
    const Bytes started = Encode(Start{.seed1 = lowest, .seed2 = drawSeed()});
    for (const Seat* seat : group.seats) deliver(*seat, started);
}

void RoomServer::deliver(const Seat& seat, std::span<const std::uint8_t> bytes) {
    if (seat.local) {
        // The local game gets the same encoded bytes as a remote one and so follows the same
        // checks.
        Dispatch(*seat.local, bytes);
    } else {
        SendTo(seat.peer, bytes);
    }
}

void RoomServer::startDueRooms() {
    // Looking at the forming group is enough, because started groups have no countdown.
    if (!m_forming || !m_forming->startAt || Clock::now() < *m_forming->startAt) return;
    start(*m_forming);
}

// A peer that connects but sends no hello would otherwise keep its slot and stop idle from
// becoming true. ENet's silence limit does not catch it while its connection still answers.
void RoomServer::endSilentGreetings() {
    const auto now = Clock::now();
    for (auto it = m_greeting.begin(); it != m_greeting.end();) {
        if (now - it->second < m_settings.answerLimit) {
            ++it;
            continue;
        }
        enet_peer_disconnect_now(it->first, kNoReason);
        // erase returns the next entry, so the loop goes on without touching the removed one.
        it = m_greeting.erase(it);
    }
}

}  // namespace desktop::room
