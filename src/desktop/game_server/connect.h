// Points the game at its game server: the one `--server` names, or else a server embedded in this
// process on a free loopback port, its accounts in the data folder.
#pragma once

#include <memory>
#include <string>

#include "desktop/game_server/server.h"
#include "desktop/options.h"
#include "desktop/settings.h"

namespace desktop {

// "HOST:PORT", an IPv6 host in brackets.
std::string HostText(const Endpoint& endpoint);

// Tells the services where the server is; the embedded server it started, to be kept while the game runs
// (null when `--server` named one, or when none could be started: the game then asks at the
// constants' address).
std::unique_ptr<game_server::GameServer> ConnectGameServer(const Settings& settings);

}  // namespace desktop
