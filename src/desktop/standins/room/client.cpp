/*
 * Runs one ENet connection to the room's host, driven by repeated calls of serve. Connect starts
 * the attempt; serve then greets the host, passes its packets through Dispatch to the member and
 * watches the time limit. A failure either ends the member's room or, when nobody answered, raises
 * m_unanswered and leaves the member untouched, so that the caller can still seat it elsewhere. A
 * null m_peer means the connection is over, and send and serve then do nothing.
 */
#include "desktop/standins/room/client.h"

namespace desktop::room {
namespace {

constexpr std::size_t kOneConnection = 1;
constexpr std::size_t kChannels = 1;
constexpr enet_uint32 kNoData = 0;

}  // namespace

std::unique_ptr<RoomClient> RoomClient::Connect(const ENetAddress& address, Membership& member,
                                                const RoomSettings& settings) {
    HostPtr host = MakeHost(nullptr, kOneConnection);
    if (!host) return nullptr;
    // This only starts the attempt; the outcome arrives later as an event in serve.
    ENetPeer* peer = enet_host_connect(host.get(), &address, kChannels, kNoData);
    if (!peer) return nullptr;
    LimitSilence(peer, settings.silenceLimit);
    return std::unique_ptr<RoomClient>(new RoomClient(std::move(host), peer, member, settings));
}

RoomClient::RoomClient(HostPtr host, ENetPeer* peer, Membership& member, const RoomSettings& settings)
    : m_host(std::move(host)), m_peer(peer), m_member(member), m_settings(settings), m_asked(Clock::now()) {}

RoomClient::~RoomClient() {
    // Members are destroyed after this body, so the ENet host that owns the peer still exists
    // here.
    if (m_peer) enet_peer_disconnect_now(m_peer, kNoData);
}

void RoomClient::send(std::int32_t to, const services::MessageWords& words) {
    if (m_peer && m_member.seated()) SendTo(m_peer, Encode(Data{.to = to, .words = words}));
}

void RoomClient::serve(std::chrono::milliseconds wait) {
    if (!m_peer) return;
    ENetEvent event;
    auto timeout = static_cast<enet_uint32>(wait.count());
    while (m_peer && enet_host_service(m_host.get(), &event, timeout) > 0) {
        // Only the first call waits; the later ones drain what has already arrived.
        timeout = 0;
        switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT:
                m_connected = true;
                SendTo(m_peer, Encode(Hello{.version = kWireVersion, .name = m_member.name()}));
                break;
            case ENET_EVENT_TYPE_RECEIVE: {
                const bool refused = Dispatch(m_member, BytesOf(event.packet));
                // Dispatch reads bytes inside the packet, so the packet must outlive that call.
                enet_packet_destroy(event.packet);
                if (refused) {
                    m_member.failed("The room's host runs another version of the game.");
                    giveUp();
                }
                break;
            }
            case ENET_EVENT_TYPE_DISCONNECT:
                // ENet has finished with this peer, so the pointer must not be used again.
                m_peer = nullptr;
                onDisconnect();
                break;
            case ENET_EVENT_TYPE_NONE:
                break;
        }
    }
    // A host that connects but never seats the game is as good as none.
    if (m_peer && !m_member.seated() && !m_member.ended() &&
        Clock::now() - m_asked >= m_settings.answerLimit) {
        if (m_connected) {
            m_member.failed("The room's host did not answer.");
        } else {
            // With an answerLimit of 3000 ms, an attempt still unconnected after 3 s ends here.
            m_unanswered = true;
        }
        giveUp();
    }
    if (m_peer) enet_host_flush(m_host.get());
}

void RoomClient::onDisconnect() {
    if (!m_connected) {
        m_unanswered = true;
    } else if (m_member.seated()) {
        m_member.lost("The connection to the room was lost.");
    } else {
        m_member.failed("The room's host turned the game away.");
    }
}

// ENet raises no event for this kind of disconnect, so the pointer is cleared here; that also ends
// the loop in serve.
void RoomClient::giveUp() {
    if (!m_peer) return;
    enet_peer_disconnect_now(m_peer, kNoData);
    m_peer = nullptr;
}

}  // namespace desktop::room
