// The desktop's embedded game server: it answers the game's six requests over HTTP on the loopback
// address, with the accounts kept in a folder of the data folder, so that the cloud save and the gift
// mail work on a desktop with no server of the game's maker.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "desktop/game_server/accounts.h"

namespace desktop::game_server {

inline constexpr std::string_view kServerFolder = "game-server/";
inline constexpr const char* kLoopbackAddress = "127.0.0.1";

// The reply to one deciphered request; nothing when the request is malformed.
std::optional<std::string> ReplyTo(AccountStore& accounts, std::string_view requestText);

class GameServer {
  public:
    // Listens on a free loopback port, keeping the accounts under `dataFolder` (ending in "/"); nothing
    // when no port could be had.
    static std::unique_ptr<GameServer> start(const std::string& dataFolder);
    // Stops listening; a request under way is finished first.
    ~GameServer();
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    int port() const;
    // "127.0.0.1:PORT".
    std::string host() const;

  private:
    struct Listener;
    explicit GameServer(std::unique_ptr<Listener> listener);
    std::unique_ptr<Listener> m_listener;
};

}  // namespace desktop::game_server
