// The packets the desktop's multiplayer rooms exchange over ENet: a game asks the room's host to seat it,
// the host answers with its seat and who is there, tells everyone of arrivals, departures and the start,
// and relays each game message stamped with its sender's seat. Every packet is one type byte and fixed
// fields in network byte order; a packet from the wire is read whole or not at all.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "services/java.h"

namespace desktop::room {

// A seat's number, given by the host once in its life; the games know each other by its text.
using SeatNumber = std::uint32_t;
std::string SeatId(SeatNumber seat);

// JniSendData's addressee for every other participant of the room.
inline constexpr std::int32_t kEveryone = -1;

// A display name from the wire or the account: valid UTF-8 without control characters, cut to the
// participant name's field; "Pilot" when nothing is left.
std::string CleanName(std::string_view name);

enum class PacketType : std::uint8_t {
    kHello = 1,     // game to host: seat me (the game's wire version and name)
    kData = 2,      // game to host: a game message for one seat or everyone
    kWelcome = 11,  // host to game: your seat and seed, and who is already there
    kJoined = 12,   // host to game: a seat was taken
    kLeft = 13,     // host to game: a seat was left
    kStart = 14,    // host to game: the room is complete, with the seeds of the stage draw
    kRelay = 15,    // host to game: a game message and the seat it came from
    kRefused = 16,  // host to game: another wire version; the connection ends
};

struct Participant {
    SeatNumber seat = 0;
    std::string name;
    friend bool operator==(const Participant&, const Participant&) = default;
};

struct Hello {
    std::uint8_t version = 0;
    std::string name;
};
struct Data {
    std::int32_t to = kEveryone;
    services::MessageWords words{};
};
struct Welcome {
    SeatNumber seat = 0;
    std::int32_t seed = 0;
    std::vector<Participant> others;
};
struct Start {
    std::int32_t seed1 = 0;
    std::int32_t seed2 = 0;
};
struct Relay {
    SeatNumber from = 0;
    services::MessageWords words{};
};

// The wire version this build speaks; a host refuses a game of another.
inline constexpr std::uint8_t kWireVersion = 1;
// No packet of the protocol is longer; ENet is told to refuse longer ones.
inline constexpr std::size_t kMaxPacketBytes = 512;
// A room holds at most this many participants.
inline constexpr std::size_t kMaxParticipants = 4;

using Bytes = std::vector<std::uint8_t>;

Bytes Encode(const Hello& hello);
Bytes Encode(const Data& data);
Bytes Encode(const Welcome& welcome);
Bytes EncodeJoined(const Participant& participant);
Bytes EncodeLeft(SeatNumber seat);
Bytes Encode(const Start& start);
Bytes Encode(const Relay& relay);
Bytes EncodeRefused();

// The type of a packet, nothing when it is empty.
std::optional<PacketType> TypeOf(std::span<const std::uint8_t> packet);

// Each reads a packet of its type whole: nothing when the type differs, a field runs past the end, bytes
// are left over, a text is longer than its field or a list longer than a room.
std::optional<Hello> DecodeHello(std::span<const std::uint8_t> packet);
std::optional<Data> DecodeData(std::span<const std::uint8_t> packet);
std::optional<Welcome> DecodeWelcome(std::span<const std::uint8_t> packet);
std::optional<Participant> DecodeJoined(std::span<const std::uint8_t> packet);
std::optional<SeatNumber> DecodeLeft(std::span<const std::uint8_t> packet);
std::optional<Start> DecodeStart(std::span<const std::uint8_t> packet);
std::optional<Relay> DecodeRelay(std::span<const std::uint8_t> packet);

}  // namespace desktop::room
