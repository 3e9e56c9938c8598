#include "ui/format/ranks.h"

#include <algorithm>

#include "storage/init_table.h"
#include "storage/records.h"

namespace ui {
namespace {

constexpr int kTopInsignia = kInsigniaRankCount - 1;
// At the top rank the bar shows as full: one point of one.
constexpr std::int32_t kFullBar = 1;

bool IsFilled(const storage::MultiHeroRecord& seat) { return seat.rank >= 0; }

// Where a walk over consecutive stages stops: the first stage the points do not fill, and the points left
// inside it.
struct StageReached {
    int stage;
    std::int32_t inside;
};

template <std::size_t N>
StageReached Walk(const std::array<std::int32_t, N>& sizes, std::size_t first, std::size_t count,
                  std::int32_t points) {
    for (std::size_t i = first; i < first + count; ++i) {
        if (points < sizes[i]) return {static_cast<int>(i - first), points};
        points -= sizes[i];
    }
    return {static_cast<int>(count), points};
}

// The insignia ranks below the top one: pointInsignia entries 1 to 14.
StageReached InsigniaReached(std::int32_t points) {
    return Walk(pointInsignia, 1, static_cast<std::size_t>(kTopInsignia), points);
}

const std::array<std::int32_t, kGaugeStageCount>& GaugeStages() { return storage::initTable->gaugeStepSize; }

StageReached GaugeReached(std::int32_t points) { return Walk(GaugeStages(), 0, kGaugeStageCount, points); }

}  // namespace

void sortScore() {
    for (storage::MultiHeroRecord& seat : storage::multiHero) {
        if (!IsFilled(seat)) continue;
        std::int32_t ahead = 0;
        std::int32_t above = 0;
        for (const storage::MultiHeroRecord& other : storage::multiHero) {
            if (&other == &seat || !IsFilled(other)) continue;
            if (other.score > seat.score) {
                ++ahead;
                ++above;
            } else if (other.score == seat.score && other.rank > seat.rank) {
                ++ahead;
            }
        }
        seat.scoreRank = ahead;
        seat.scoreAbove = above;
    }
}

std::int32_t totalPointToInsignia(std::int32_t points) {
    // The stop value ends the walk at the top rank for any total.
    return std::min(Walk(pointInsignia, 1, kInsigniaRankCount, points).stage, kTopInsignia);
}

std::int32_t totalPointToCurrent(std::int32_t points) {
    const StageReached reached = InsigniaReached(points);
    return reached.stage == kTopInsignia ? kFullBar : reached.inside;
}

std::int32_t totalPointToNext(std::int32_t points) {
    const StageReached reached = InsigniaReached(points);
    return reached.stage == kTopInsignia ? kFullBar
                                         : pointInsignia[static_cast<std::size_t>(reached.stage) + 1];
}

std::int32_t todayPointToRuby(std::int32_t points) { return GaugeReached(points).stage; }

std::int32_t todayPointToCurrent(std::int32_t points) {
    const StageReached reached = GaugeReached(points);
    return reached.stage == kGaugeStageCount ? GaugeStages().back() : reached.inside;
}

std::int32_t todayPointToNext(std::int32_t points) {
    const StageReached reached = GaugeReached(points);
    return reached.stage == kGaugeStageCount ? GaugeStages().back()
                                             : GaugeStages()[static_cast<std::size_t>(reached.stage)];
}

}  // namespace ui
