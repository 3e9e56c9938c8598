#include "desktop/game_server/server.h"

#include <httplib.h>

#include <chrono>
#include <thread>

#include "services/game_server/protocol.h"
#include "storage/cipher.h"
#include "storage/keys.h"

namespace desktop::game_server {
namespace {

constexpr int kBadRequest = 400;
constexpr auto kStartLimit = std::chrono::seconds(5);
constexpr const char* kReplyType = "text/plain";
// Any path whose last part is the page: the path before it is the constants' business.
const std::string kPagePattern = ".*/" + std::string(services::game_server::kPage);

}  // namespace

struct GameServer::Listener {
    explicit Listener(std::string folder) : accounts(std::move(folder)) {}
    AccountStore accounts;
    httplib::Server http;
    int port = 0;
    std::thread thread;
};

GameServer::GameServer(std::unique_ptr<Listener> listener) : m_listener(std::move(listener)) {}

std::unique_ptr<GameServer> GameServer::start(const std::string& dataFolder) {
    // The messages are enciphered with the network key, whose pieces the game stores as it starts.
    storage::netwKey1();
    storage::netwKey2();
    storage::netwKey3();
    storage::netwKey4();
    auto listener = std::make_unique<Listener>(dataFolder + std::string(kServerFolder));
    Listener& l = *listener;
    l.http.set_payload_max_length(services::game_server::kMaxMessageBytes);
    // One request a connection: a kept-alive idle one would hold the server's stop for seconds.
    l.http.set_keep_alive_max_count(1);
    l.http.Post(kPagePattern, [&l](const httplib::Request& request, httplib::Response& response) {
        const auto reply = ReplyTo(l.accounts, storage::decrypt_base64(request.body));
        if (!reply) {
            response.status = kBadRequest;
            return;
        }
        response.set_content(storage::encrypt_base64(*reply), kReplyType);
    });
    l.port = l.http.bind_to_any_port(kLoopbackAddress);
    if (l.port <= 0) return nullptr;
    l.thread = std::thread([&l] { l.http.listen_after_bind(); });
    auto server = std::unique_ptr<GameServer>(new GameServer(std::move(listener)));
    const auto deadline = std::chrono::steady_clock::now() + kStartLimit;
    while (!l.http.is_running()) {
        if (std::chrono::steady_clock::now() > deadline) return nullptr;  // stopped and joined
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return server;
}

GameServer::~GameServer() {
    m_listener->http.stop();
    if (m_listener->thread.joinable()) m_listener->thread.join();
}

int GameServer::port() const { return m_listener->port; }

std::string GameServer::host() const { return std::string(kLoopbackAddress) + ":" + std::to_string(port()); }

}  // namespace desktop::game_server
