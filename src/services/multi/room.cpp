// The room's state and its participants as the Java side reports them.
#include "services/multi/room.h"

#include <algorithm>
#include <mutex>

#include "engine/frame_lock.h"
#include "services/multi/seats.h"
#include "services/multi_state.h"

namespace services {

void nativeMultiState(std::int32_t state, std::int32_t others) {
    std::lock_guard lock(engine::TheFrameLock());
    multiStateNew = state;
    // Clamping comes before the addition, so the sum cannot overflow: a report of 7 others gives
    // 4, and -3 gives 1.
    partiCount = std::clamp(others, 0, storage::kMultiParticipantCount - 1) + 1;
}

void multiInitPlayer(std::string_view id, std::string_view name) {
    std::lock_guard lock(engine::TheFrameLock());
    storage::MultiHeroRecord& local = storage::multiHero[multi::kLocalSeat];
    local.id = multi::ParticipantId(id);
    local.name = multi::ParticipantName(name);
}

// The search covers only the other participants' seats, so the local id or an unknown one changes
// nothing. Sorting afterwards closes the gap the leaver left in the ranks.
void multiRemovePlayer(std::string_view id) {
    std::lock_guard lock(engine::TheFrameLock());
    storage::MultiHeroRecord* seat = multi::SeatOf(id);
    if (!seat) return;
    multi::EmptySeat(*seat);
    sortMultiHero();
}

}  // namespace services
