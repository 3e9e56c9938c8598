// The high-score table and its boot contents.
#include "game/hiscore.h"

namespace game {

// The four arrays are parallel: one index names the same entry in each, so inserting or moving an
// entry has to touch all four.
std::array<std::int32_t, kHiScoreEntries> HiScorePoint{};
std::array<HiScoreNameEntry, kHiScoreEntries> HiScoreName{};
std::array<std::int8_t, kHiScoreEntries> HiScoreChar{};
std::array<std::int8_t, kHiScoreEntries> HiScoreStage{};

namespace {
constexpr std::int32_t kBestBootScore = 15000;
constexpr std::int32_t kBootScoreStep = 1000;
constexpr std::int8_t kBootCharacter = 1;
constexpr std::int8_t kBootStage = 0;
constexpr std::int8_t kNameComplete = 0;
}  // namespace

void Hi_Score() {
    for (std::size_t i = 0; i < kHiScoreEntries; ++i) {
        // Runs from 15000 at index 0 down to 6000 at index 9, which leaves the table already
        // sorted.
        HiScorePoint[i] = kBestBootScore - kBootScoreStep * static_cast<std::int32_t>(i);
        HiScoreChar[i] = kBootCharacter;
        HiScoreStage[i] = kBootStage;
        HiScoreName[i] = {{kDefaultNameCode, kDefaultNameCode, kDefaultNameCode}, kNameComplete};
    }
}

}  // namespace game
