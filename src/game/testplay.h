// Test play: the operator test mode's request to play chosen characters and stages. Outside the test mode
// everything here is 0; the select step, the stage order and the end of a stage read it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace game {

enum TestPlayMode : std::int16_t {
    kTestPlayOff = 0,
    kTestPlayFull = 1,      // full play from the chosen stage
    kTestPlayOneStage = 2,  // one stage only
};

// TestPlayData entries.
namespace testdata {
inline constexpr std::size_t kCharacter1 = 0;  // 0 none, 1-6
inline constexpr std::size_t kCharacter2 = 1;
inline constexpr std::size_t kLoop = 2;   // 1 or 2
inline constexpr std::size_t kStage = 3;  // 1-8
inline constexpr std::size_t kCount = 4;
}  // namespace testdata

extern std::int16_t TestPlayFlg;  // a TestPlayMode
extern std::array<std::int16_t, testdata::kCount> TestPlayData;
extern std::array<std::int16_t, 4> TestPlayRankData;  // the form's four further values

}  // namespace game
