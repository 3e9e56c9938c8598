// What the Java side reports of a multiplayer room: its state, the local participant, a participant who
// left, its requests to send the local seed, and the other devices' messages. Each runs on a Java thread
// and takes the frame lock. Everything a message says comes from another device: a message shorter than
// nine words, of the wrong kind, failing its check, naming an unknown plane, or from a sender the room has
// not seated is dropped without a word. The room, not the message, names the sender.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace services {

// The room's state and the number of other participants in it.
void nativeMultiState(std::int32_t state, std::int32_t others);
void multiInitPlayer(std::string_view id, std::string_view name);
void multiRemovePlayer(std::string_view id);

// The Java side asks the library to send the local seed to participant `to` (`value` goes along), or to
// agree on the room's seeds and tell `to` how the local participant starts.
void multiSendRandom(std::int32_t to, std::int32_t seed, std::int32_t value);
void multiSendBegin(std::int32_t to, std::int32_t seed1, std::int32_t seed2);

// Another device's message, with its sender's id (and display name) as the room reports them.
void multiRecvRandom(std::string_view id, std::string_view name, std::span<const std::int32_t> message);
void multiRecvBegin(std::string_view id, std::string_view name, std::span<const std::int32_t> message);
void multiRecvActive(std::string_view id, std::span<const std::int32_t> message);
void multiRecvDone(std::string_view id, std::span<const std::int32_t> message);
void multiRecvAlive(std::string_view id, std::span<const std::int32_t> message);

}  // namespace services
