// The four seats of a multiplayer room in storage::multiHero: seat 0 is the local participant, seats 1-3
// the others as their messages seat them. Ordering gives every seated participant its rank and the arcade
// player record that shows it; the ranks of n seated participants are 0 to n - 1, each once, so no two
// participants ever share a player record.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/player.h"
#include "storage/records.h"

namespace services {

// Ranks every seated participant (fewer participants with a larger seed, or an equal seed and a greater
// id, rank before it) and gives each the arcade player record it plays: the local participant always
// plays record 0, the participant of rank 0 takes the record of the local participant's rank, every
// other one the record of its own rank.
void sortMultiHero();

namespace multi {

inline constexpr std::int32_t kEmptyRank = -1;
inline constexpr int kLocalSeat = 0;
inline constexpr int kFirstOtherSeat = 1;

// MultiHeroRecord::boost values.
inline constexpr std::int32_t kNoBoost = 0;
inline constexpr std::int32_t kBoostHeld = 1;
inline constexpr std::int32_t kBoostRandomPlane = 3;

// A participant id or name from the Java side, cut to its field (a name before the character that would
// not fit).
std::string ParticipantId(std::string_view id);
std::string ParticipantName(std::string_view name);

inline bool Seated(const storage::MultiHeroRecord& seat) { return seat.rank != kEmptyRank; }

// The room's start: the local participant on `plane` with its boost and country, seated first; the other
// seats empty.
void ResetSeats(int plane);
// Empties a seat of the others, clearing what the game showed of it.
void EmptySeat(storage::MultiHeroRecord& seat);
// The seated participant of seats 1-3 with this id; null when there is none.
storage::MultiHeroRecord* SeatOf(std::string_view id);
// That seat, or else the first empty one of seats 1-3, taken with this id and name (not yet seated);
// null when every seat is taken.
storage::MultiHeroRecord* SeatFor(std::string_view id, std::string_view name);
// The arcade player record a participant of seats 1-3 plays; null when its record is not one of the
// others' (ordering has not given it one).
game::_player* RemotePlayer(const storage::MultiHeroRecord& seat);

}  // namespace multi
}  // namespace services
