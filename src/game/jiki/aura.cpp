// The six charge-aura animations: a build-up phase, then a loop, by the charge level the aura started at.
#include <array>
#include <cstdint>

#include "arcade/anmobj.h"
#include "arcade/assert.h"
#include "game/jiki.h"
#include "game/pixel.h"

namespace game {
namespace {

// Counter values of one level's animation: build-up frames 0 to buildUpEnd, then loop frames for counter
// values loopStart to loopEnd.
struct AuraShape {
    std::int16_t buildUpEnd;
    std::int16_t loopStart;
    std::int16_t loopEnd;
};

enum class AuraPictures {
    OfLevel,   // the pictures of the charge level
    OfLevel1,  // the level-1 pictures for every level
};

struct AuraAnimation {
    std::array<AuraShape, JikiDt::kChargeLevels> byLevel;
    AuraPictures pictures;
    bool levelChecked;  // a level outside 1-3 is reported and draws nothing
};

constexpr AuraAnimation Same(AuraShape shape, AuraPictures pictures) {
    return {{shape, shape, shape}, pictures, false};
}

constexpr std::array<AuraAnimation, kCharacters> kAuras{{
    {{{{7, 8, 11}, {10, 11, 14}, {8, 9, 12}}}, AuraPictures::OfLevel, true},
    Same({1, 2, 5}, AuraPictures::OfLevel1),
    Same({5, 6, 9}, AuraPictures::OfLevel1),
    Same({5, 6, 7}, AuraPictures::OfLevel),
    Same({2, 3, 6}, AuraPictures::OfLevel1),
    {{{{4, 5, 6}, {4, 5, 6}, {5, 6, 7}}}, AuraPictures::OfLevel, true},
}};

void ShowFrame(const _player& p, arcade::ImageAddress picture, int frame) {
    arcade::ObjSet(p.auraObject, PixelOf(p.x), PixelOf(p.y), picture);
    arcade::AnmObjBuf[p.auraObject].frame = static_cast<std::int16_t>(frame);
}

void Advance(_player& p) {
    if (p.auraFrames > 0 && --p.auraFrames != 0) return;
    ++p.auraCounter;
    p.auraFrames = JikiDt(p.ship).auraPeriod();
}

void RunAura(int character, int n) {
    if (n < 0 || n >= kPlayers) return;
    _player& p = Player[static_cast<std::size_t>(n)];
    const AuraAnimation& aura = kAuras[static_cast<std::size_t>(character - 1)];
    const int level = p.chargeLevel;
    const bool known = level >= 1 && level <= JikiDt::kChargeLevels;
    if (aura.levelChecked && arcade::AssertLog(!known, "jiki.c  Jiki0Charge()", "Illegal Charge Power")) {
        Advance(p);
        return;
    }
    const AuraShape& shape = aura.byLevel[static_cast<std::size_t>(known ? level - 1 : 0)];
    const int pictureLevel = aura.pictures == AuraPictures::OfLevel ? level : 1;
    const JikiDt ship(p.ship);
    if (p.auraCounter <= shape.buildUpEnd) {
        ShowFrame(p, ship.auraBuildUp(pictureLevel), p.auraCounter);
    } else if (p.auraCounter <= shape.loopEnd) {
        ShowFrame(p, ship.auraLoop(pictureLevel), p.auraCounter - shape.loopStart);
    } else {
        p.auraCounter = shape.loopStart;
        ShowFrame(p, ship.auraLoop(pictureLevel), 0);
    }
    Advance(p);
}

}  // namespace

void Jiki0Charge(int n) { RunAura(1, n); }
void Jiki1Charge(int n) { RunAura(2, n); }
void Jiki2Charge(int n) { RunAura(3, n); }
void Jiki3Charge(int n) { RunAura(4, n); }
void Jiki4Charge(int n) { RunAura(5, n); }
void Jiki5Charge(int n) { RunAura(6, n); }

}  // namespace game
