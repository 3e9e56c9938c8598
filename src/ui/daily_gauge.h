// The daily-points gauge's constants: points earned during one device-clock day fill six stages, and
// completing a stage pays rubies. The gauge itself is part of the menu layer (MenuScene::today*).
#pragma once

#include <cstdint>

namespace ui {

// The part of its length the gauge may move in a second.
inline constexpr float kTodayGaugeSpeed = 0.3f;
// The stage shown when every stage is done.
inline constexpr std::int32_t kTodayAllDone = 6;

// The rubies paid for completing stage `stage` (0..5); 0 for any other stage.
std::int32_t TodayStageReward(std::int32_t stage);

}  // namespace ui
