// What the files of the multiplayer selection share: the z-orders of its own pictures and the popup number
// of its waiting panel.
#pragma once

namespace scenes::multi {

inline constexpr int kInfoFrameZ = 351;
inline constexpr int kAbilityPlateZ = 352;
inline constexpr int kRandomPlateZ = 381;
inline constexpr int kGaugeZ = 361;
inline constexpr int kCurrentInsigniaZ = 365;
inline constexpr int kNextInsigniaZ = 366;

// The waiting panel's place in the popup stack: under the message boxes, which may open over it.
inline constexpr int kWaitPanelId = 9900;

}  // namespace scenes::multi
