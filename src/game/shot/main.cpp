// The main-shot volleys, the shots that scripts fire and the charge shot.
#include <cstddef>

#include "arcade/assert.h"
#include "arcade/layout.h"
#include "arcade/sound.h"
#include "game/gamedata.h"
#include "game/jiki.h"
#include "game/player.h"
#include "game/seq/task.h"
#include "game/shot.h"
#include "game/shot/common.h"
#include "game/subanm.h"

namespace game {

namespace {

using namespace shotpart;

constexpr int kEffectMainShotOdd = 41;
constexpr int kEffectMainShotEven = 42;
constexpr int kEffectSeqShot = 81;
constexpr int kEffectSeqShotHit = 68;
// mainShotPicture runs through 0, 1, 2 and back to 0, one step for each complete volley.
constexpr std::int16_t kVolleyPictures = 3;
constexpr arcade::ImageAddress kSpriteBytes = 12;

enum SeqShotType : std::int16_t {
    kSeqShotFixed = 0,
    kSeqShotAimed = 1,
    kSeqShotByAngle = 2,
};

// Position corrections of script shots by direction frame 0-4.
constexpr std::array<std::int8_t, 5> BombShotPosiv{0, 4, 6, 8, 8};

// The charge shot of character 2 moves the ship; character 5's strongest starts a bomb beside it.
constexpr int kMovingChargeCharacter = 2;
constexpr int kBombingChargeCharacter = 5;
constexpr int kBombingChargeLevel = 3;
// A level reads four words but starts three after the level before it, so neighbouring levels
// share one: level 1 reads words 0-3 and level 2 reads words 3-6.
constexpr int kChargeSpeedWindow = 3;
constexpr std::size_t kLevelWord = 0;
constexpr std::size_t kPlayerWord = 1;
constexpr std::size_t kFirstClearedWord = 2;
constexpr std::size_t kClearedWords = 3;

// ShotDt[character − 1][level].
arcade::ImageAddress MainShotRecord(int character, int level) {
    const arcade::DataImage& image = arcade::Image();
    // The table holds one 4-byte address per character, and each leads to records laid end to end
    // by level. Nothing is checked here; NewMainShot has already refused characters below 1 and
    // negative levels.
    const arcade::ImageAddress table = image.pointerAt(arcade::kSequencePtr + arcade::layout::seq::kShotDt);
    const arcade::ImageAddress records =
        image.pointerAt(table + 4 * static_cast<arcade::ImageAddress>(character - 1));
    return records + shotdt::kBytes * static_cast<arcade::ImageAddress>(level);
}

// One main shot of the volley by its pattern; false when no shot or hit box was free.
bool MakeMainShot(int n, arcade::ImageAddress pattern, arcade::Fixed damage) {
    const arcade::DataImage& image = arcade::Image();
    const _player& p = Player[static_cast<std::size_t>(n)];
    // The null handler leaves the shot to ShotManager, which moves, draws and culls it by itself.
    // MakeShot also counts it in mainShotsOnScreen.
    const int i = MakeShot(image.pointerAt(pattern + shotpattern::kHitBoxes), nullptr, n, kShotMain);
    if (i == kNoShot) return false;
    ShotEntry& shot = ShotBuf[static_cast<std::size_t>(i)];
    // The whole volley shows one picture, because NewMainShot steps mainShotPicture after the last
    // shot.
    shot.sprite = image.pointerAt(pattern + shotpattern::kSprites) +
                  kSpriteBytes * static_cast<arcade::ImageAddress>(p.mainShotPicture);
    // The ship's fraction is dropped, so shots are placed on whole pixels: a ship at x 100.5 with
    // an offset of -8 gives 92.0.
    shot.x = ToFixed(Pixel(p.x) + image.bes16(pattern + shotpattern::kOffsetX));
    shot.y = ToFixed(Pixel(p.y) + image.bes16(pattern + shotpattern::kOffsetY));
    shot.speed = image.bes32(pattern + shotpattern::kSpeed);
    shot.angle = image.bes16(pattern + shotpattern::kAngle);
    shot.damage = damage;
    SetVelocity(shot);
    StepBack(shot);
    return true;
}

// Type 1 shots aim at the next lock-on target; false when there is none (or its task is gone).
bool AimAtTarget(ShotEntry& shot) {
    // The angle is taken from the shot's present position, so x and y must be set before the call.
    // On a false return shot.angle is left as it was.
    const int index = GetNewSearch();
    if (index < 0 || index >= static_cast<int>(kSearchList)) return false;
    const arcade::Actv* target = arcade::Resolve(SearchPrevList[static_cast<std::size_t>(index)]);
    if (!target) return false;
    const SeqTask& task = TaskOf(*const_cast<arcade::Actv*>(target));
    shot.angle = arcade::GetAngle(task.x - Pixel(shot.x), task.y - Pixel(shot.y));
    return true;
}

// The script task started at the ship; null when none could be made.
arcade::Actv* StartAtShip(arcade::ImageAddress script, const _player& p) {
    arcade::Actv* actv = SequenceAwake(kAwakePlayerSide, script);
    if (!actv) return nullptr;
    SeqTask& task = TaskOf(*actv);
    // The position is kept twice: the task holds whole pixels and its main thread the full 16.16
    // value. Both are set so that the script finds the ship's place in either form.
    task.x = static_cast<std::int16_t>(Pixel(p.x));
    task.y = static_cast<std::int16_t>(Pixel(p.y));
    SeqCtrl& thread = ThreadOf(*actv, kMainThreadSlot);
    thread.x = p.x;
    thread.y = p.y;
    return actv;
}

}  // namespace

// Each check comes before the value is used as an index: n into Player, then the character and the
// level into the record tables. Level 0 is valid.
void NewMainShot(int n) {
    if (arcade::AssertLog(n < 0 || n >= kPlayers, "shot.c  NewMainShot()", "Ellegal Character")) return;
    _player& p = Player[static_cast<std::size_t>(n)];
    const int c = p.character;
    if (arcade::AssertLog(c < 1 || c > kCharacters, "shot.c  NewMainShot()", "Ellegal Character")) return;
    if (arcade::AssertLog(p.mainShotLevel < 0 || p.mainShotLevel > kMaxShotLevel, "shot.c  NewMainShot()",
                          "Ellegal Shot Level"))
        return;
    const arcade::DataImage& image = arcade::Image();
    const arcade::ImageAddress record = MainShotRecord(c, p.mainShotLevel);
    const int perVolley = image.bes16(record + shotdt::kPerVolley);
    // The volley fires whole or not at all: with a limit of 6, three shots on screen and four per
    // volley, 7 is over the limit and nothing is made.
    if (p.mainShotsOnScreen + perVolley > image.bes16(record + shotdt::kMainLimit)) return;
    arcade::Effect(c % 2 == 1 ? kEffectMainShotOdd : kEffectMainShotEven);
    const arcade::ImageAddress patterns = image.pointerAt(record + shotdt::kPatterns);
    const arcade::Fixed damage = image.bes32(record + shotdt::kDamage);
    // The first failure ends the volley. Shots already made stay in flight, and the picture is not
    // advanced.
    for (int k = 0; k < perVolley; ++k)
        if (!MakeMainShot(n, patterns + shotpattern::kBytes * static_cast<arcade::ImageAddress>(k), damage))
            return;
    p.mainShotPicture = static_cast<std::int16_t>((p.mainShotPicture + 1) % kVolleyPictures);
}

// The result is the number of the hit box, not of the shot; kNoShot means that nothing was made.
int NewSeqShot(int player, arcade::ImageAddress record, int angle, int x, int y) {
    const arcade::DataImage& image = arcade::Image();
    const std::int16_t kind = image.bes16(record + seqshotdt::kKind);
    // kShotMain is not accepted from a record. An unknown kind is created as kShotCharge, which
    // raises no on-screen count, and is then reported.
    const bool known = kind == kShotSub || kind == kShotCharge || kind == kShotBomb;
    const int i = MakeShot(image.pointerAt(record + seqshotdt::kHitBoxes), &SeqShotFnc, player,
                           known ? static_cast<ShotKind>(kind) : kShotCharge);
    if (i == kNoShot) return kNoShot;
    arcade::AssertLog(!known, "shot.c  NewSeqShot()", "Ellegal Shot Kind");
    arcade::Effect(kEffectSeqShot);
    ShotEntry& shot = ShotBuf[static_cast<std::size_t>(i)];
    shot.kind = kind;
    shot.damage = image.bes32(record + seqshotdt::kDamage);
    shot.speed = image.bes32(record + seqshotdt::kSpeed);
    shot.x = ToFixed(x);
    shot.y = ToFixed(y);
    // Angles have 256 steps to the circle, and the mask folds other values in: -1 becomes 255.
    shot.angle = static_cast<std::int16_t>(angle & 0xFF);
    const arcade::ImageAddress sprites = image.pointerAt(record + seqshotdt::kSprites);
    const std::int16_t type = image.bes16(record + seqshotdt::kType);
    if (type == kSeqShotFixed) {
        shot.sprite = sprites;
    } else if (type == kSeqShotAimed || type == kSeqShotByAngle) {
        // The result can be ignored, because without a target the shot keeps the angle passed in.
        if (type == kSeqShotAimed) AimAtTarget(shot);
        // The angle must be final by now: AnmAngleShot also sets the two flips that decide the
        // signs of the corrections below.
        const int frame = AnmAngleShot(shot, image.bes16(record + seqshotdt::kFrames));
        shot.sprite = sprites + kSpriteBytes * static_cast<arcade::ImageAddress>(frame);
        const int last = static_cast<int>(BombShotPosiv.size()) - 1;
        if (frame >= 0 && frame <= last) {
            const int across = BombShotPosiv[static_cast<std::size_t>(frame)];
            // The same table read from its other end serves the second axis: frame 1 corrects x by
            // 4 and y by 8, frame 4 corrects x by 8 and y by 0. Frames above 4 get no correction.
            const int along = BombShotPosiv[static_cast<std::size_t>(last - frame)];
            shot.x = ToFixed(x + (shot.firstFlip ? -across : across));
            shot.y = ToFixed(y + (shot.secondFlip ? -along : along));
        }
    } else {
        arcade::AssertLog(true, "shot.c  NewSeqShot()", "Ellegal Shot Type");
        shot.sprite = sprites;
    }
    SetVelocity(shot);
    StepBack(shot);
    return shot.hitBox;
}

// Returning 1 tells ShotManager that the shot was freed; 0 keeps it for the next pass.
int SeqShotFnc(int index) {
    ShotEntry& shot = ShotBuf[static_cast<std::size_t>(index)];
    // Every state but flying is taken as a hit. The mark is placed while the entry still belongs
    // to this shot.
    if (shot.state != kShotFlying) {
        NewHitMarkPosi(Pixel(shot.x), Pixel(shot.y));
        ShotInawake(index);
        arcade::Effect(kEffectSeqShotHit);
        return 1;
    }
    Move(shot);
    DrawShot(shot);
    if (Outside(shot, kWideBounds)) {
        ShotInawake(index);
        return 1;
    }
    return 0;
}

void NewChargeShot(int n) {
    if (n < 0 || n >= kPlayers) return;
    _player& p = Player[static_cast<std::size_t>(n)];
    const JikiDt ship(p.ship);
    arcade::Actv* actv = StartAtShip(ship.chargeShotScript(), p);
    if (!actv) return;
    SeqTask& task = TaskOf(*actv);
    task.LocalWork[kLevelWord] = p.chargeLevel;
    task.LocalWork[kPlayerWord] = n;
    if (p.character == kMovingChargeCharacter && p.chargeLevel >= 1) {
        p.chargeShotTask = arcade::HandleOf(actv);
        for (std::size_t w = 0; w < kClearedWords; ++w) task.LocalWork[kFirstClearedWord + w] = 0;
        // The bit is or-ed in, so the other control bits survive.
        p.control |= control::kNoCharge;
        p.holdFrames = 0;
        // chargeLevel is at least 1 here, so the first window starts at kChargeSpeeds itself.
        const int base = constword::kChargeSpeeds + kChargeSpeedWindow * (p.chargeLevel - 1);
        p.horizontalSpeed = ConstWord(base);
        p.verticalSpeed = ConstWord(base + 1);
        p.diagonalVerticalSpeed = ConstWord(base + 2);
        p.diagonalHorizontalSpeed = ConstWord(base + 3);
    }
    if (p.character == kBombingChargeCharacter && p.chargeLevel == kBombingChargeLevel) {
        p.bombFlag = 1;
        arcade::Actv* bomb = StartAtShip(ship.firstBombScript(), p);
        // The bomb script gets the player number in word 0, the word in which the charge script
        // gets its level.
        if (bomb) TaskOf(*bomb).LocalWork[kLevelWord] = n;
        p.bombTask = arcade::HandleOf(bomb);
    }
}

}  // namespace game
