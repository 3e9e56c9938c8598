// The handlers of the game server's replies, one for each interface. A reply is checked whole before it
// changes anything: a field of the wrong type makes the handler refuse it, leaving every record as it was.
#pragma once

#include <json/value.h>

#include <string_view>

namespace services::game_server {

// Applies a reply whose interface id matched the request's; false when the failure path must run.
bool HandleReply(std::string_view ifid, const Json::Value& reply, std::string_view requestText);

}  // namespace services::game_server
