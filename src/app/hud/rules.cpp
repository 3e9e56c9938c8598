/*
 * Computes the display's decisions from plain numbers, without touching a node. The fades and the
 * gauge use integer arithmetic that rounds down, and only the bomb prices come from stored data,
 * read through the initial table.
 */
#include "app/hud/rules.h"

#include <algorithm>
#include <cstddef>

#include "storage/init_table.h"
#include "storage/records.h"

namespace app::hud {

namespace {

constexpr std::int64_t kProximityRange = 8192;  // squared pixels
constexpr std::int64_t kProximityFade = 175;
constexpr std::int64_t kProximityLowest = 80;

constexpr std::uint8_t kPadIdleOpacity = 220;
constexpr std::uint8_t kPadFarOpacity = 200;
constexpr std::int64_t kPadRange = 32768;  // squared pixels
constexpr std::int64_t kPadFade = 140;
constexpr std::int64_t kPadLowest = 60;
constexpr int kPadCornerRight = 182;
constexpr int kPadCornerLeft = 41;
constexpr int kPadCornerY = 41;

constexpr int kButtonColumnLeft = 24;
constexpr int kButtonColumnRightShift = 176;
constexpr int kBombButtonY = 79;
constexpr int kChargeButtonY = 29;

int StepsAbove(std::int32_t charge, std::int32_t base, std::int32_t step) {
    // A step of 0 would divide by zero, so it counts as no steps.
    return step != 0 ? static_cast<int>((charge - base) / step) : 0;
}

}  // namespace

ChargeGauge ChargeGaugeOf(std::int32_t charge, const ChargeThresholds& t) {
    ChargeGauge gauge;
    if (charge < t.first) {
        gauge = {StepsAbove(charge, 0, t.step1), 0};
    } else if (charge < t.second) {
        // Counts from the threshold just passed. With first 60 and step2 10, a charge of 85 is 2
        // steps above it and gives gauge step 8 at level 1.
        gauge = {StepsAbove(charge, t.first, t.step2) + kLevel2FirstStep, 1};
    } else if (charge < t.third) {
        gauge = {StepsAbove(charge, t.second, t.step3) + kLevel3FirstStep, 2};
    } else {
        gauge = {kGaugeFullStep, kMaxChargeLevel};
    }
    // Thresholds that do not match the steps (damaged data) must not grow the bar past its frame.
    gauge.step = std::clamp(gauge.step, 0, kGaugeFullStep);
    return gauge;
}

std::uint8_t ProximityOpacity(std::int64_t distanceSquared) {
    if (distanceSquared > kProximityRange) return 255;
    // Multiplies before dividing, since the quotient alone would be 0 for almost the whole range.
    // Distance 0 gives 80, 4096 gives 87 + 80 = 167, and 8192 gives 255, which joins the opaque
    // range without a jump.
    return static_cast<std::uint8_t>(
        std::max<std::int64_t>(distanceSquared, 0) * kProximityFade / kProximityRange + kProximityLowest);
}

std::uint8_t PadOpacity(bool steering, int shipX, int shipY, int layout) {
    if (!steering) return kPadIdleOpacity;
    const std::int64_t dx = (layout != 0 ? kPadCornerRight : kPadCornerLeft) - shipX;
    const std::int64_t dy = kPadCornerY - shipY;
    const std::int64_t d2 = dx * dx + dy * dy;
    if (d2 > kPadRange) return kPadFarOpacity;
    // Runs from 60 at the corner to 200 at the edge of the range, where it meets the far opacity;
    // 16384 gives 70 + 60 = 130.
    return static_cast<std::uint8_t>(d2 * kPadFade / kPadRange + kPadLowest);
}

PixelPoint BombButtonPoint(int layout) {
    return {layout != 0 ? kButtonColumnLeft : kButtonColumnLeft + kButtonColumnRightShift, kBombButtonY};
}

PixelPoint ChargeButtonPoint(int layout) {
    return {layout != 0 ? kButtonColumnLeft : kButtonColumnLeft + kButtonColumnRightShift, kChargeButtonY};
}

std::int32_t BombPrice(std::int32_t bought) {
    if (!storage::initTable) return 0;
    const auto& prices = storage::initTable->bombPrice;
    // With three prices, 5 bought uses entry 2, and a negative count uses entry 0.
    const auto entry = static_cast<std::size_t>(std::clamp<std::int32_t>(bought, 0, prices.size() - 1));
    return prices[entry];
}

// The sign carries the currency. A missing table yields price 0, hence not rubies.
bool BombPricedInRubies(std::int32_t bought) { return BombPrice(bought) < 0; }

bool BombButtonShown(const BombState& s) {
    // The purchase limit and the price matter only when the stock is empty.
    const bool available = s.stock > 0 || (s.bought < storage::kMaxGoldBombs && s.affordable);
    return available && s.bombTimer == 0 && !s.bombsLocked && s.layerTakesTouch;
}

bool ChargeButtonShown(int chargeLevel, std::int32_t shotBurstWait, bool layerTakesTouch) {
    return chargeLevel > 0 && shotBurstWait == 0 && layerTakesTouch;
}

}  // namespace app::hud
