// The head-up display's rules, apart from its nodes: which hearts show, the charge gauge's step and level,
// how far buttons and markers fade near the ship, the pad's opacity, the price and offer of a bomb, and
// what a stage reward code pays.
#pragma once

#include <cstdint>

namespace app::hud {

inline constexpr int kHeartCount = 5;
// Heart `index` (0 to 4) shows the ships left beside the one in play.
constexpr bool HeartShown(int index, std::int32_t lives) { return index + 1 < lives; }

// The gauge: steps 0-5 below the first threshold, 6-15 below the second, 16-33 below the third, 34 full.
inline constexpr int kGaugeFullStep = 34;
inline constexpr int kLevel2FirstStep = 6;
inline constexpr int kLevel3FirstStep = 16;
inline constexpr int kMaxChargeLevel = 3;

struct ChargeThresholds {
    std::int32_t first = 0;  // L1 < L2 < L3, the player's charge thresholds
    std::int32_t second = 0;
    std::int32_t third = 0;
    std::int32_t step1 = 0;  // K8, K9, K10: the character's charge steps
    std::int32_t step2 = 0;
    std::int32_t step3 = 0;
};

struct ChargeGauge {
    int step = 0;   // 0 to kGaugeFullStep
    int level = 0;  // 0 to kMaxChargeLevel
    friend bool operator==(const ChargeGauge&, const ChargeGauge&) = default;
};

// The gauge of charge counter `charge` (its integer part); a zero step in the data counts no steps.
ChargeGauge ChargeGaugeOf(std::int32_t charge, const ChargeThresholds& t);

// The opacity of something at squared pixel distance `distanceSquared` from the player's ship: it fades
// near the ship so that the ship stays visible.
std::uint8_t ProximityOpacity(std::int64_t distanceSquared);

// The pad's opacity: steady while no finger steers, else fading as the ship nears the pad's corner of the
// playfield (the right corner in layout 1).
std::uint8_t PadOpacity(bool steering, int shipX, int shipY, int layout);

// Where the bomb and charge buttons sit in arcade pixels, for their proximity opacity.
struct PixelPoint {
    int x = 0;
    int y = 0;
};
PixelPoint BombButtonPoint(int layout);
PixelPoint ChargeButtonPoint(int layout);

// The price of the next bomb bought in this game (`bought` so far; the last price stands beyond).
std::int32_t BombPrice(std::int32_t bought);
// Whether the next bomb is priced in rubies.
bool BombPricedInRubies(std::int32_t bought);

// What the bomb button's state depends on.
struct BombState {
    std::int32_t stock = 0;
    std::int32_t bought = 0;  // bombs bought in this game
    bool affordable = false;  // the next bomb's price can be paid
    std::int32_t bombTimer = 0;
    bool bombsLocked = false;  // the player's control flags refuse bombs
    bool layerTakesTouch = false;
};
// The bomb button shows while a bomb can be dropped or bought and the layer takes touches.
bool BombButtonShown(const BombState& s);
// The charge button shows while some charge is held, no shot burst runs and the layer takes touches.
bool ChargeButtonShown(int chargeLevel, std::int32_t shotBurstWait, bool layerTakesTouch);

}  // namespace app::hud
