// The test-play request of the operator test mode (all 0 outside it).
#include "game/testplay.h"

namespace game {

std::int16_t TestPlayFlg = kTestPlayOff;
std::array<std::int16_t, testdata::kCount> TestPlayData{};
std::array<std::int16_t, 4> TestPlayRankData{};

}  // namespace game
