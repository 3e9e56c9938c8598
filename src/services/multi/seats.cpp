/*
 * Keeps the seat table of a room and derives from it who ranks where and which arcade player
 * record shows whom. A room starts with ResetSeats; SeatFor then finds or claims a seat for a
 * sender, and sortMultiHero recomputes all ranks from seeds and ids after a change. A rank of
 * kEmptyRank is the sole mark of a free seat, so id, name and seed may be stale there. The
 * functions here take no lock themselves, though they work on shared tables.
 */
#include "services/multi/seats.h"

#include <array>

#include "services/game_manager.h"
#include "services/java.h"

namespace services {
namespace multi {
namespace {

using storage::multiHero;
using storage::MultiHeroRecord;

constexpr std::size_t kSeats = storage::kMultiParticipantCount;
static_assert(kSeats == game::kPlayers, "every participant is shown by one arcade player record");

// Leaves rank, id, name, seed and plane alone, so it serves both a fresh start and a departure.
void ClearProgress(MultiHeroRecord& seat) {
    seat.emote = 0;
    seat.done = 0;
    seat.scoreRank = 0;
    seat.scoreAbove = 0;
    seat.finishTime = 0;
    seat.score = 0;
}

std::int32_t BoostOf(int plane) {
    const storage::UserInfo* user = storage::userInfo.get();
    if (!user) return kNoBoost;
    // Tested before the plane's range, so a random plane yields its boost value even when the
    // plane number is out of range.
    if (user->randomPlane != 0) return kBoostRandomPlane;
    if (plane < 0 || plane >= storage::kPlaneCount) return kNoBoost;
    return user->hero[static_cast<std::size_t>(plane)].boost > 0 ? kBoostHeld : kNoBoost;
}

// Whether seat j ranks before seat k. Two seats that show the same seed and id (a peer repeating the
// local id) are told apart by their seat numbers, so that the ranks stay distinct.
bool RanksBefore(std::size_t j, std::size_t k) {
    // The larger seed wins; equal seeds fall to the greater id. Seeds 50, 90, 90 with ids a, b, c
    // rank 2, 1, 0.
    const MultiHeroRecord& a = multiHero[j];
    const MultiHeroRecord& b = multiHero[k];
    if (a.seed != b.seed) return a.seed > b.seed;
    if (const int order = a.id.compare(b.id); order != 0) return order > 0;
    return j < k;
}

// The local participant is always in its own room, whatever its seat held before the room started.
bool InRoom(std::size_t seat) { return seat == kLocalSeat || Seated(multiHero[seat]); }

}  // namespace

std::string ParticipantId(std::string_view id) {
    return std::string(id.substr(0, storage::kMaxParticipantIdLength));
}

std::string ParticipantName(std::string_view name) {
    return CutText(name, storage::kMaxParticipantNameLength);
}

// Rank 0 is what marks the local seat as taken. The local id and name are not touched here;
// multiInitPlayer sets them.
void ResetSeats(int plane) {
    MultiHeroRecord& local = multiHero[kLocalSeat];
    local.rank = 0;
    local.playerIndex = 0;
    local.plane = plane;
    local.seed = 0;
    local.boost = BoostOf(plane);
    local.country = static_cast<std::int32_t>(GameManager::getISO3166Code());
    ClearProgress(local);
    for (std::size_t seat = kFirstOtherSeat; seat < kSeats; ++seat) EmptySeat(multiHero[seat]);
}

void EmptySeat(MultiHeroRecord& seat) {
    seat.rank = kEmptyRank;
    ClearProgress(seat);
}

MultiHeroRecord* SeatOf(std::string_view id) {
    // Cut the same way as the stored id, otherwise an id longer than its field would never match
    // its own seat.
    const std::string wanted = ParticipantId(id);
    for (std::size_t seat = kFirstOtherSeat; seat < kSeats; ++seat)
        if (Seated(multiHero[seat]) && multiHero[seat].id == wanted) return &multiHero[seat];
    return nullptr;
}

MultiHeroRecord* SeatFor(std::string_view id, std::string_view name) {
    if (MultiHeroRecord* seat = SeatOf(id)) return seat;
    for (std::size_t seat = kFirstOtherSeat; seat < kSeats; ++seat) {
        MultiHeroRecord& free = multiHero[seat];
        if (Seated(free)) continue;
        // The rank stays kEmptyRank, so the seat still counts as free: until the caller gives it
        // another rank, sorting skips it and a call with a different id would claim it again.
        free.id = ParticipantId(id);
        free.name = ParticipantName(name);
        return &free;
    }
    return nullptr;
}

// Record 0 belongs to the local participant, so an index of 0 is refused like one past the end.
game::_player* RemotePlayer(const MultiHeroRecord& seat) {
    if (seat.playerIndex < kFirstOtherSeat || seat.playerIndex >= game::kPlayers) return nullptr;
    return &game::Player[static_cast<std::size_t>(seat.playerIndex)];
}

}  // namespace multi

void sortMultiHero() {
    using multi::InRoom;
    // A rank is the number of present seats that come before this one, which needs no sorted copy
    // and leaves the seats in place.
    std::array<std::int32_t, multi::kSeats> ranks{};
    for (std::size_t k = 0; k < multi::kSeats; ++k) {
        if (!InRoom(k)) continue;
        for (std::size_t j = 0; j < multi::kSeats; ++j)
            if (j != k && InRoom(j) && multi::RanksBefore(j, k)) ++ranks[k];
    }
    // Cleared first, so that a record nobody plays any more does not keep an old rank.
    for (game::_player& player : game::Player) player.multiRank = multi::kEmptyRank;

    storage::MultiHeroRecord& local = storage::multiHero[multi::kLocalSeat];
    local.rank = ranks[multi::kLocalSeat];
    local.playerIndex = 0;
    game::Player[0].multiRank = static_cast<std::int16_t>(local.rank);
    for (std::size_t k = multi::kFirstOtherSeat; k < multi::kSeats; ++k) {
        storage::MultiHeroRecord& seat = storage::multiHero[k];
        if (!multi::Seated(seat)) continue;
        seat.rank = ranks[k];
        // The local participant occupies record 0, so whoever has rank 0 takes the record this
        // leaves unused. With local rank 2, the others' ranks 0, 1, 3 map to records 2, 1, 3. With
        // local rank 0 no other has rank 0, and each keeps its own number.
        seat.playerIndex = seat.rank == 0 ? local.rank : seat.rank;
        game::Player[static_cast<std::size_t>(seat.playerIndex)].multiRank =
            static_cast<std::int16_t>(seat.rank);
    }
}

}  // namespace services
