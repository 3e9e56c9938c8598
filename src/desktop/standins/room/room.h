// The desktop's multiplayer room, standing in for the games service's real-time rooms: the first game to
// open a room at the room address hosts it there (listening on that address only), and the games that
// come later join it over ENet. The host seats up to four games, relays each game message to its
// addressee stamped with the sender's seat, and starts the room when it is full or a few seconds after
// the last arrival with at least two. A game reports what happens in its room to the library as the Java
// side would (RoomReports); a host whose own game leaves keeps serving the games still in its rooms.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <variant>

#include "services/java.h"

namespace desktop {

// The room states the library is told (nativeMultiState), in the order a room goes through them. States
// above services::kLastLiveRoomState end the room.
inline constexpr std::int32_t kRoomForming = 1;          // making or joining the room
inline constexpr std::int32_t kRoomConnected = 2;        // seated, alone so far
inline constexpr std::int32_t kRoomPeersJoining = 3;     // seated with others, waiting for the start
inline constexpr std::int32_t kRoomStarted = 4;          // complete: the game begins
inline constexpr std::int32_t kRoomFailed = 10;          // the room could not be made or joined
inline constexpr std::int32_t kRoomConnectionLost = 13;  // the connection to the room's host ended

// What a room tells the game, from the room's own thread; the names are the Java side's callbacks.
class RoomReports {
  public:
    virtual ~RoomReports() = default;
    virtual void state(std::int32_t state, std::int32_t others) = 0;
    virtual void initPlayer(const std::string& id, const std::string& name) = 0;
    virtual void removePlayer(const std::string& id) = 0;
    // Asks the game to send its seed to `to` (a seat number, or everyone), or to agree on the room's seeds
    // and tell everyone how it starts.
    virtual void sendRandom(std::int32_t to, std::int32_t seed, std::int32_t value) = 0;
    virtual void sendBegin(std::int32_t to, std::int32_t seed1, std::int32_t seed2) = 0;
    // Another game's message, with the sender's id and name as the host stamped them.
    virtual void received(const std::string& id, const std::string& name,
                          const services::MessageWords& words) = 0;
    // A line for the player on why the room could not be made or was lost.
    virtual void notice(const std::string& text) = 0;
};

struct RoomSettings {
    std::string host = "127.0.0.1";
    int port = 7261;
    // After the last arrival, a room of at least two starts this long later.
    std::chrono::milliseconds startDelay{5000};
    // A connection silent this long is given up: its participant leaves, or the room is lost.
    std::chrono::milliseconds silenceLimit{5000};
    // A host that does not answer within this time is not there.
    std::chrono::milliseconds answerLimit{3000};
};

namespace room {
class Membership;
class RoomServer;
class RoomClient;
}  // namespace room

class Room {
  public:
    Room(RoomReports& reports, RoomSettings settings);
    // Leaves the room; a host ends the rooms it serves, and their games lose their connection.
    ~Room();
    Room(const Room&) = delete;
    Room& operator=(const Room&) = delete;

    // Makes or joins a room as `name`, leaving the one the game is in first.
    void open(const std::string& name);
    // A game message to the seat `to` of the room, or to everyone (room::kEveryone); nothing outside a room.
    void send(std::int32_t to, const services::MessageWords& words);
    // Leaves the room without a report.
    void close();

  private:
    struct Open {
        std::string name;
    };
    struct Send {
        std::int32_t to;
        services::MessageWords words;
    };
    struct Close {};
    using Command = std::variant<Open, Send, Close>;

    void post(Command command);
    void run();
    void handle(const Open& open);
    void handle(const Send& send);
    void handle(const Close&);
    bool host();
    void serve();
    void leave();

    RoomReports& m_reports;
    RoomSettings m_settings;
    std::mutex m_mutex;
    std::condition_variable m_posted;
    std::deque<Command> m_commands;
    bool m_stopping = false;
    // Owned by the room's thread.
    std::unique_ptr<room::Membership> m_member;
    std::unique_ptr<room::RoomServer> m_server;
    std::unique_ptr<room::RoomClient> m_client;
    bool m_mayHostAgain = false;
    std::thread m_thread;  // last: it starts once everything it uses exists
};

}  // namespace desktop
