// The multiplayer message: nine signed 32-bit words that the Java side carries between the devices of a
// room. Word 0 names the kind; what the other words mean depends on it. The words a peer could forge are
// enciphered with the multiplayer key, the sender's participant id and (from protocol version 3) the
// sender's seed, and carry the build's check word, so a message from another key or protocol is dropped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "services/java.h"

namespace services::multi {

// The kinds, word 0.
enum class MessageKind : std::int32_t {
    kRandom = 0,       // the sender's seed, while the room draws who ranks first
    kBegin = 1,        // the sender's seed, protocol version, plane and country, as the game starts
    kActiveShort = 2,  // position, events and score, in a room of protocol version 2 or less
    kDoneShort = 3,    // the final score and finish time, in a room of protocol version 2 or less
    kAlive = 10,       // the emote only, when nothing else was sent for a while
    kActive = 12,      // as kActiveShort, protocol version 3
    kDone = 13,        // as kDoneShort, protocol version 3
};

// Word positions. A word means different things in different kinds.
namespace word {
inline constexpr std::size_t kKind = 0;
inline constexpr std::size_t kSeed = 1;        // Random, Begin: the sender's seed
inline constexpr std::size_t kIcon = 1;        // Active, Alive: the emote icon, 0 none
inline constexpr std::size_t kValue = 2;       // Random: the Java side's value
inline constexpr std::size_t kLowestSeed = 2;  // Begin: the lowest seed the sender knows
inline constexpr std::size_t kInsignia = 4;    // Random: the sender's insignia rank
inline constexpr std::size_t kVersion = 4;     // Begin: the sender's protocol version, in its low byte
inline constexpr std::size_t kScore = 4;       // Active, Done
inline constexpr std::size_t kGauge = 5;       // Random: the stage of the sender's daily-points gauge
inline constexpr std::size_t kPlane = 5;       // Begin: plane in byte 0, boost in byte 1
inline constexpr std::size_t kPosition = 5;    // Active: position and events
inline constexpr std::size_t kFinish = 5;      // Done: the game-timer frame of the finish
inline constexpr std::size_t kCountry = 6;     // Begin: the sender's two-letter country as a word
inline constexpr std::size_t kCheck = 7;       // every enciphered kind: the build's check word
inline constexpr std::size_t kKindAgain = 8;   // protocol version 3 Active and Done: the kind once more
}  // namespace word

// The protocol this build speaks; version 2 rooms draw the stage from the second seed and use the short
// Active and Done kinds.
inline constexpr std::int32_t kProtocolVersion = 3;
inline constexpr std::int32_t kFirstTwoBlockVersion = 3;

// Emote icons are 1 to 15 in the low four bits of the icon word.
inline constexpr std::int32_t kIconMask = 0xF;

// The position and events word of Active: the plane's y in bits 0-11 and x in bits 16-27 (pixels of the
// playfield), then one bit per event.
namespace position {
inline constexpr std::uint32_t kCoordinateMask = 0xFFF;
inline constexpr int kXShift = 16;
inline constexpr std::uint32_t kFieldsMask = (kCoordinateMask << kXShift) | kCoordinateMask;
inline constexpr int kEventShift = 28;
inline constexpr std::uint32_t kEventsMask = 0x7;
inline constexpr std::uint32_t kHit = 1u << kEventShift;              // the plane was hit
inline constexpr std::uint32_t kPowerDown = 1u << (kEventShift + 1);  // it lost a power level
inline constexpr std::uint32_t kPowerUp = 1u << (kEventShift + 2);    // it gained one
}  // namespace position

// The plane byte and the boost byte of Begin.
inline constexpr std::int32_t kPlaneByteMask = 0xFF;
inline constexpr int kBoostShift = 8;

// The Active and Done kinds of a room of protocol version `version`.
MessageKind ActiveKind(std::int32_t version);
MessageKind DoneKind(std::int32_t version);

// The nine words of a message of `kind` with every other word 0; the two-block kinds carry their kind in
// word kKindAgain as well.
MessageWords NewMessage(MessageKind kind);

// The first nine words of a message from the Java side; nothing when it has fewer.
std::optional<MessageWords> WordsOf(std::span<const std::int32_t> message);

// Enciphers the words the kind protects, with the sender's own id and seed, after setting the check word.
// Random, Begin and the short kinds encipher words 4-7 alone with no seed; Active and Done encipher words
// 1-4 and 5-8 with the seed; Alive is sent as it is.
void Seal(MessageWords& words, std::string_view senderId, std::int32_t senderSeed);
// Deciphers a received message with the sender's id and seed, as its kind word says. False when the kind
// is unknown or the check word (or, for the two-block kinds, the repeated kind) does not match: the
// message is then to be dropped.
bool Open(MessageWords& words, std::string_view senderId, std::int32_t senderSeed);

}  // namespace services::multi
