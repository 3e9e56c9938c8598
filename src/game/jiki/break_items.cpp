// The items a destroyed ship leaves behind: bombs first, then power-ups, dropped over time.
#include <cstdint>

#include "arcade/actv.h"
#include "game/item.h"
#include "game/jiki.h"
#include "game/pixel.h"

namespace game {
namespace {

constexpr std::int16_t kDropCountdown = 10;
constexpr int kFullSubShots = 4;

// Bombs beyond these stocks come back as items.
constexpr std::int32_t kFirstBombReturned = 4;
constexpr std::int32_t kSecondBombReturned = 6;

// The last ship pays out more, most on a score that is a multiple of 3 but not of 100.
constexpr std::int32_t kLuckyDivisor = 3;
constexpr std::int32_t kUnluckyDivisor = 100;

struct Drop {
    std::int16_t bombs;
    std::int16_t powerUps;
};

Drop DropOf(const _player& p) {
    const bool full = p.subShotLevel == kFullSubShots;
    const int extraBombs = (p.bombs > kFirstBombReturned ? 1 : 0) + (p.bombs > kSecondBombReturned ? 1 : 0);
    const auto drop = [](int bombs, int powerUps) {
        return Drop{static_cast<std::int16_t>(bombs), static_cast<std::int16_t>(powerUps)};
    };
    if (p.lives != 1) return drop(extraBombs, full ? 2 : 1);
    if (p.score % kLuckyDivisor == 0 && p.score % kUnluckyDivisor != 0)
        return drop(extraBombs + 3, full ? 7 : 6);
    return drop(extraBombs + 1, full ? 3 : 2);
}

}  // namespace

void JikiBreakItemAwake(int n) {
    if (n < 0 || n >= kPlayers) return;
    const _player& p = Player[static_cast<std::size_t>(n)];
    arcade::Actv* actv = arcade::Summon(NewItemInTime, nullptr);
    if (actv == nullptr) return;
    const Drop drop = DropOf(p);
    actv->own<NewItemInTimeWork>() = NewItemInTimeWork{
        .bombs = drop.bombs,
        .powerUps = drop.powerUps,
        .x = PixelOf(p.x),
        .y = PixelOf(p.y),
        .timer = kDropCountdown,
    };
}

}  // namespace game
