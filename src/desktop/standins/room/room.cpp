/*
 * Runs the room on a thread of its own: the public methods queue commands, and run carries them
 * out in order between turns of serving the network. The game is either a client of another host
 * or seated in its own server, and never holds both at once. The member, server and client are
 * touched on that thread alone and need no lock; the mutex guards the command queue and the stop
 * flag.
 */
#include "desktop/standins/room/room.h"

#include <utility>

#include "desktop/standins/room/client.h"
#include "desktop/standins/room/member.h"
#include "desktop/standins/room/net.h"
#include "desktop/standins/room/server.h"

namespace desktop {

namespace {

// How long the room's thread waits for the network before it looks at the game's requests again.
constexpr std::chrono::milliseconds kServeWait{4};

}  // namespace

Room::Room(RoomReports& reports, RoomSettings settings)
    : m_reports(reports), m_settings(std::move(settings)), m_thread([this] { run(); }) {}

Room::~Room() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_posted.notify_all();
    m_thread.join();
}

void Room::open(const std::string& name) { post(Open{name}); }

void Room::send(std::int32_t to, const services::MessageWords& words) { post(Send{to, words}); }

void Room::close() { post(Close{}); }

void Room::post(Command command) {
    {
        std::lock_guard lock(m_mutex);
        m_commands.push_back(std::move(command));
    }
    m_posted.notify_all();
}

void Room::run() {
    for (;;) {
        std::deque<Command> commands;
        {
            std::unique_lock lock(m_mutex);
            // With no network to serve, the thread sleeps until the game asks for something.
            if (!m_server && !m_client)
                m_posted.wait(lock, [this] { return m_stopping || !m_commands.empty(); });
            // Commands still queued at the stop are dropped.
            if (m_stopping) break;
            // Swapping the queue out lets the commands run without the mutex, so callers can post
            // meanwhile.
            commands.swap(m_commands);
        }
        for (const Command& command : commands) std::visit([this](const auto& c) { handle(c); }, command);
        serve();
    }
    leave();
    // Ended after leave, so the local game is already unseated when the remaining peers are
    // disconnected.
    m_server.reset();
}

void Room::handle(const Open& open) {
    leave();
    m_member = std::make_unique<room::Membership>(m_reports, open.name);
    m_member->forming();
    m_mayHostAgain = true;
    // A server kept alive for other games takes the local one back, into its forming group.
    if (m_server) {
        m_server->seatLocal(*m_member);
        return;
    }
    const std::optional<ENetAddress> address = room::RoomAddress(m_settings);
    if (!address) {
        m_member->failed("The room address " + room::AddressText(m_settings) + " is not usable.");
        return;
    }
    // Binding is tried first; if the address cannot be bound, another game may be hosting there,
    // so this one tries to join.
    if (host()) return;
    m_client = room::RoomClient::Connect(*address, *m_member, m_settings);
    if (!m_client) m_member->failed("The network is not available for a room.");
}

void Room::handle(const Send& send) {
    if (!m_member || !m_member->seated()) return;
    if (m_client) {
        m_client->send(send.to, send.words);
    } else if (m_server) {
        m_server->sendFromLocal(send.to, send.words);
    }
}

void Room::handle(const Close&) { leave(); }

bool Room::host() {
    const std::optional<ENetAddress> address = room::RoomAddress(m_settings);
    if (!address) return false;
    m_server = room::RoomServer::Bind(*address, m_settings);
    if (!m_server) return false;
    m_server->seatLocal(*m_member);
    return true;
}

void Room::serve() {
    if (m_client) {
        m_client->serve(kServeWait);
        if (m_client->unanswered()) {
            m_client.reset();
            // The host may just have ended, freeing the address: the game hosts the room itself, once.
            const bool hosting = std::exchange(m_mayHostAgain, false) && host();
            if (!hosting)
                m_member->failed("No room could be made or found at " + room::AddressText(m_settings) + ".");
        } else if (m_member && m_member->ended()) {
            m_client.reset();
        }
    } else if (m_server) {
        m_server->serve(kServeWait);
        // With nobody seated or greeting, the address is freed and the thread can sleep again.
        if (m_server->idle()) m_server.reset();
    }
}

// The client and the server's local seat refer to the member, so they let go of it before it is
// destroyed.
void Room::leave() {
    m_client.reset();
    if (m_server) m_server->unseatLocal();
    m_member.reset();
}

}  // namespace desktop
