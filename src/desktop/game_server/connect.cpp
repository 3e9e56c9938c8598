/*
 * Chooses the one host text the services will use: the configured endpoint, or the address of a
 * server started here.
 */
#include "desktop/game_server/connect.h"

#include "platform/log.h"
#include "services/game_server/address.h"

namespace desktop {

std::string HostText(const Endpoint& endpoint) {
    // Only an IPv6 host contains a colon: "::1" with port 8080 gives "[::1]:8080".
    const bool v6 = endpoint.host.find(':') != std::string::npos;
    return (v6 ? "[" + endpoint.host + "]" : endpoint.host) + ":" + std::to_string(endpoint.port);
}

std::unique_ptr<game_server::GameServer> ConnectGameServer(const Settings& settings) {
    if (settings.server) {
        services::SetServerHost(HostText(*settings.server));
        return nullptr;
    }
    std::string folder = settings.dataDir;
    // The server appends its folder name directly, so "data" must become "data/"; an empty name
    // stays relative.
    if (!folder.empty() && folder.back() != '/') folder += '/';
    auto server = game_server::GameServer::start(folder);
    if (!server) {
        platform::LogWarning("game server: no loopback port to listen on; cloud save and gifts will fail");
        services::SetServerHost("");
        return nullptr;
    }
    services::SetServerHost(server->host());
    return server;
}

}  // namespace desktop
