// The sub shots, one kind per character: homing shots, aimed shots, two kinds of accelerating missiles that
// burst into an explosion, drifting and turning shots, and script-driven options.
#include <algorithm>
#include <cstddef>

#include "arcade/anmobj.h"
#include "arcade/assert.h"
#include "arcade/layout.h"
#include "arcade/sound.h"
#include "game/gamedata.h"
#include "game/hit.h"
#include "game/jiki.h"
#include "game/player.h"
#include "game/seq/task.h"
#include "game/shot.h"
#include "game/shot/common.h"
#include "game/subanm.h"

namespace game {

namespace {

using namespace shotpart;

constexpr arcade::ImageAddress kSpriteBytes = 12;
constexpr arcade::ImageAddress kAddressBytes = 4;
constexpr arcade::ImageAddress kWordBytes = 2;
// The sub-shot tables have entries for levels 1-4, while the main-shot level that selects them in
// several makers can also be 0.
constexpr int kSubLevels = 4;

// The homing record.
namespace homingdt {
constexpr arcade::ImageAddress kSprites = 0;
constexpr arcade::ImageAddress kHitBoxes = 4;
// Four 32-bit damages, one per level, fill bytes 8-23 up to the next field.
constexpr arcade::ImageAddress kDamages = 8;
constexpr arcade::ImageAddress kTurnStep = 24;
constexpr arcade::ImageAddress kTurnTolerance = 26;
constexpr arcade::ImageAddress kAcceleration = 28;
constexpr arcade::ImageAddress kTopSpeed = 32;
constexpr arcade::ImageAddress kDeceleration = 36;
constexpr arcade::ImageAddress kLowestSpeed = 40;
constexpr arcade::ImageAddress kStartSpeed = 44;
constexpr arcade::ImageAddress kReaimInterval = 48;
constexpr arcade::ImageAddress kLaunchFrames = 50;
// Passed to AnmAngleShot, which can return 0-4, so the record's sprite list needs five
// definitions.
constexpr int kFrames = 4;
}  // namespace homingdt

// A homing shot's states beside flying (launch) and hit.
constexpr std::int16_t kHomingAim = kShotExploding;
// The homing states borrow the values of two general shot states. Jiki0SShotFnc gives them their
// own meaning, so shot.state can be read only together with the handler.
constexpr std::int16_t kHomingCruise = kShotSecondPhase;

// The aimed-shot record.
namespace aimeddt {
constexpr arcade::ImageAddress kFrames = 2;
constexpr arcade::ImageAddress kSprites = 4;
constexpr arcade::ImageAddress kHitBoxes = 8;
constexpr arcade::ImageAddress kDamage = 12;
constexpr arcade::ImageAddress kSpeed = 16;
// Nonzero ends the shot at its first hit; zero lets it fly on through its targets.
constexpr arcade::ImageAddress kPierce = 20;
}  // namespace aimeddt

// The values are those of _player::character, which counts from 1.
enum SubShotCharacter : int {
    kHoming = 1,
    kAimed = 2,
    kMissiles = 3,
    kOptions = 4,
    kDrifting = 5,
    kFastMissiles = 6,
};

constexpr int kEffectHoming = 78;
constexpr int kEffectAimed = 81;
constexpr int kEffectMissile = 83;
constexpr int kEffectDrifting = 80;
constexpr int kEffectFastMissile = 79;
constexpr int kEffectBurst = 69;
constexpr int kEffectAimedHit = 67;
constexpr int kHomingEraseType = 1;

// Turns a plain number into 16.16 at compile time: 0.5 becomes 0x8000.
constexpr arcade::Fixed Fix(double v) { return static_cast<arcade::Fixed>(v * arcade::kFixedOne); }

// These are values of vy itself, not amounts added to it; MissileFnc takes them in order.
constexpr std::array<arcade::Fixed, 5> Jiki2AcceleSpeedTbl{Fix(0.5), Fix(1), Fix(2), Fix(4), Fix(6)};
constexpr std::array<arcade::Fixed, 6> Jiki5AcceleSpeedTbl{Fix(0.5), Fix(1), Fix(2), Fix(4), Fix(6), Fix(8)};
// Pixel corrections of an aimed shot by its direction frame 0-16. The two tables ending in v move
// x and the two ending in h move y; the first pair serves sub-shot level 1 and the second the
// higher levels.
constexpr std::array<std::int8_t, 17> Jiki2SubShot1Posiv{0, 1, 2, 3, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 7, 8, 8};
constexpr std::array<std::int8_t, 17> Jiki2SubShot1Posih{8, 8, 8, 8, 8, 7, 7, 7, 6, 6, 6, 5, 5, 4, 4, 3, 1};
constexpr std::array<std::int8_t, 17> Jiki2SubShot2Posiv{0,  2,  4,  5,  6,  7,  9,  10, 11,
                                                         12, 13, 13, 13, 13, 14, 15, 15};
constexpr std::array<std::int8_t, 17> Jiki2SubShot2Posih{16, 16, 16, 15, 15, 14, 14, 13, 11,
                                                         10, 9,  7,  6,  5,  4,  2,  1};

// The accelerating missiles of characters 3 and 6.
struct MissileKind {
    const arcade::Fixed* table;
    std::size_t steps;
    // Once vy reaches this the countdown stops, so it should equal the last value of the table.
    arcade::Fixed cap;
    // Frames between two steps of the table; the first step waits for kMissileLaunchFrames
    // instead.
    std::int16_t period;
    // This points at the address variable and not at the table, because the handlers' static
    // MissileKind would otherwise keep the value from before a later ShotManagerInit.
    const arcade::ImageAddress* explosions;  // the explosion records by level
};

constexpr arcade::Fixed kMissileStartSpeed = Fix(0.25);
constexpr std::int16_t kMissileLaunchFrames = 10;
constexpr std::uint16_t kMissileFlags = 0x2230;
// The two explosion flag sets differ in the lowest blink bits, so explosions begun on different
// BlinkPan values show on different frames: of the frame numbers 1 and 2, this one shows on 2 and
// the odd one on 1.
constexpr std::uint16_t kExplosionFlagsEven = 0x2220;
constexpr std::uint16_t kExplosionFlagsOdd = 0x2210;

constexpr arcade::Fixed kDriftStartSpeed = Fix(2.5);
constexpr std::int16_t kDriftFrames = 16;
// An eighth of the circle to the right, and 224 is the same to the left.
constexpr std::int16_t kDriftRightAngle = 32;
constexpr std::int16_t kDriftLeftAngle = 224;
// Angles wrap at 256, so 253 is three steps left of straight up and 3 is three steps right: the
// shot leans back toward the side it came from.
constexpr std::int16_t kTurnFromRight = 253;
constexpr std::int16_t kTurnFromLeft = 3;
constexpr arcade::Fixed kDriftStep = Fix(0.125);
constexpr arcade::Fixed kSecondPhaseSpeed = Fix(2.0);
constexpr arcade::Fixed kDriftTopSpeed = Fix(8.0);
// One kDriftStep below the top speed, from where the next step lands on the top exactly.
constexpr arcade::Fixed kDriftNearTop = Fix(7.875);
constexpr arcade::Fixed kDriftHitLift = Fix(0.5);

// The aimed shots' launch offsets by the ship's bank: |bank| below the limit, x + even or − odd.
struct BankOffset {
    int below;
    int even;
    int odd;
};
// The rows are searched in order and the last one takes every bank the others leave. A bank of 20
// fails 11 and passes 31, so an even shot stands 8 pixels to the right and an odd one 10 to the
// left.
constexpr std::array<BankOffset, 3> kAimedOffsets{{{11, 9, 11}, {31, 8, 10}, {0x7FFF, 6, 8}}};
constexpr int kAimedDrop = 6;

// LocalWork words of an option's script.
constexpr std::size_t kOptionLevelWord = 0;
// Words 0, 2 and 22 are what NewSubShot fills in for the option's script.
constexpr std::size_t kOptionSequenceWord = 2;
constexpr std::size_t kOptionPlayerWord = 22;

const arcade::DataImage& Data() { return arcade::Image(); }
_player& PlayerOf(int n) { return Player[static_cast<std::size_t>(n)]; }
_player* OwnerOf(const ShotEntry& shot) {
    return shot.owner >= 0 && shot.owner < kPlayers ? &PlayerOf(shot.owner) : nullptr;
}

// The level index of main-shot level − 1 (0-3); −1 (reported) below main-shot level 1.
int SubLevelIndex(int level) {
    // Levels above kSubLevels are reported and refused in the same way, so a result of 0 or more
    // is a valid index for ByLevel.
    if (arcade::AssertLog(level < 1 || level > kSubLevels, "shot.c  NewSubShot()", "Ellegal Shot Level"))
        return -1;
    return level - 1;
}

arcade::ImageAddress ByLevel(arcade::ImageAddress table, int index) {
    return Data().pointerAt(table + kAddressBytes * static_cast<arcade::ImageAddress>(index));
}

void StepSequence(_player& p, int count) {
    // The position in the volley counts from 1: with a count of 3 it runs 1, 2, 3, 1. If the count
    // has shrunk since the last volley, the test brings it back to 1.
    if (++p.subShotSequence > count) p.subShotSequence = 1;
}

// The same position counted from 0 for table access; the 0 left by ShotManagerInit also gives 0.
int Sequence(const _player& p) { return std::max<int>(p.subShotSequence, 1) - 1; }

// The display object of a missile, explosion or drifting shot: its record's animation, animating.
void SetAnimation(int object, arcade::ImageAddress record, std::uint16_t flags) {
    arcade::AnmObj& o = arcade::AnmObjBuf[object];
    o.data = Data().pointerAt(record + missiledt::kAnimation);
    o.frameCount = Data().bes16(record + missiledt::kFrameCount);
    o.waitReload = Data().bes16(record + missiledt::kFramePeriod);
    // The wait starts full, so the first picture is shown as long as the others, and a restart in
    // the middle of another animation begins cleanly.
    o.wait = static_cast<std::uint16_t>(o.waitReload);
    o.frame = 0;
    o.state = arcade::kObjOwnAnimating;
    o.flags = flags;
}

// A shot drawn through a new display object; kNoShot, with the object given back, when none was free.
int MakeObjectShot(int n, arcade::ImageAddress record, ShotHandler handler, int level) {
    // The object is taken before the shot, so a failure of MakeShot has to give it back or it
    // would stay in use with no owner.
    const int object = arcade::AnmObjAwake();
    const int i = MakeShot(Data().pointerAt(record + missiledt::kHitBoxes), handler, n, kShotSub);
    if (i == kNoShot) {
        arcade::AnmObjInawake(object);
        return kNoShot;
    }
    ShotEntry& shot = ShotBuf[static_cast<std::size_t>(i)];
    SetAnimation(object, record, kMissileFlags);
    shot.object = static_cast<std::int16_t>(object);
    // This value stands where other shots keep the address of a sprite definition, so such a shot
    // must be drawn with DrawObject and not DrawShot.
    shot.sprite = kShotDrawnByObject;
    shot.damage = Data().bes32(record + missiledt::kDamage);
    shot.level = static_cast<std::int16_t>(level);
    return i;
}

void FreeObjectShot(int index) {
    // The object's number is read before the entry is given back. ShotInawake does not know about
    // display objects, so a shot made by MakeObjectShot must end here.
    arcade::AnmObjInawake(ShotBuf[static_cast<std::size_t>(index)].object);
    ShotInawake(index);
}

// The starter shared by the two missile characters; offset is the address of two words, x then y,
// relative to the ship.
void LaunchMissile(int n, arcade::ImageAddress missiles, arcade::ImageAddress offset, int effect,
                   ShotHandler handler) {
    const _player& p = PlayerOf(n);
    const int level = SubLevelIndex(p.mainShotLevel);
    if (level < 0) return;
    const int i = MakeObjectShot(n, ByLevel(missiles, level), handler, level);
    if (i == kNoShot) return;
    // The sound waits until the shot exists, so a failed launch is silent.
    arcade::Effect(effect);
    ShotEntry& shot = ShotBuf[static_cast<std::size_t>(i)];
    shot.x = ToFixed(Pixel(p.x) + Data().bes16(offset));
    shot.y = ToFixed(Pixel(p.y) + Data().bes16(offset + kWordBytes));
    shot.speed = kMissileStartSpeed;
    shot.angle = 0;
    shot.timer = kMissileLaunchFrames;
    shot.accelStep = 0;
    // With angle 0 the speed goes into vy and vx is 0. MissileFnc then changes vy directly, so
    // speed and angle have no further part in the flight.
    SetVelocity(shot);
    StepBack(shot);
}

// A missile goes from flying to hit to exploding. The hit state lasts one call, which turns the
// same shot entry into its explosion with a new animation, damage and hit box.
int MissileFnc(int index, const MissileKind& kind) {
    ShotEntry& shot = ShotBuf[static_cast<std::size_t>(index)];
    switch (shot.state) {
        case kShotFlying:
            // The timer runs while vy is below the cap. A missile with period 8 launches at 0.25,
            // takes 0.5 on the tenth call, then 1, 2, 4 and 6 on calls 18, 26, 34 and 42, and
            // holds 6 from there.
            if (shot.vy < kind.cap && shot.timer-- <= 1) {
                shot.timer = kind.period;
                if (static_cast<std::size_t>(shot.accelStep) < kind.steps)
                    shot.vy = kind.table[static_cast<std::size_t>(shot.accelStep++)];
            }
            shot.y = static_cast<arcade::Fixed>(static_cast<std::uint32_t>(shot.y) +
                                                static_cast<std::uint32_t>(shot.vy));
            DrawObject(shot);
            if (Outside(shot, kWideBounds)) {
                FreeObjectShot(index);
                return 1;
            }
            return 0;
        case kShotHit: {
            arcade::Effect(kEffectBurst);
            // The level was stored at launch, so a change of the player's level during the flight
            // does not alter the explosion.
            const arcade::ImageAddress explosion =
                ByLevel(*kind.explosions, std::clamp<int>(shot.level, 0, kSubLevels - 1));
            shot.damage = Data().bes32(explosion + missiledt::kDamage);
            // The explosion does not count against the limit; its end puts the count back before the shot
            // goes.
            SubShotNoDec(shot.owner + 1);
            // The display object is used again, and BlinkPan picks on which frames the explosion
            // shows.
            SetAnimation(shot.object, explosion,
                         (arcade::BlinkPan & 1) != 0 ? kExplosionFlagsOdd : kExplosionFlagsEven);
            // The missile's own box is released before the explosion's is requested; afterwards
            // its number would be overwritten and the box could no longer be freed.
            HitInawake(shot.hitBox);
            shot.hitBox = static_cast<std::int16_t>(NewHitBox(
                Data().pointerAt(explosion + missiledt::kHitBoxes), &HitActS,
                HitOwner{.kind = HitOwnerKind::Shot, .index = static_cast<std::int16_t>(index), .task = {}}));
            shot.state = kShotExploding;
            // The explosion lasts as long as its animation runs once: 6 pictures of 3 frames each
            // give 18.
            shot.timer = static_cast<std::int16_t>(Data().bes16(explosion + missiledt::kFrameCount) *
                                                   Data().bes16(explosion + missiledt::kFramePeriod));
            return 0;
        }
        case kShotExploding:
            // An explosion is drawn where the missile was hit; it does not move and is not tested
            // against the bounds.
            DrawObject(shot);
            if (shot.timer-- <= 1) {
                // ShotInawake is about to lower the count again. With three shots counted at the
                // hit, the count goes to 2 there, back to 3 here and to 2 when the shot is freed.
                if (_player* p = OwnerOf(shot)) ++p->subShotsOnScreen;
                FreeObjectShot(index);
                return 1;
            }
            return 0;
        default:
            return 0;
    }
}

// Turns a homing shot toward its target by the record's step, slowing while it is far off the aim.
void Steer(ShotEntry& shot, const SeqTask& target, arcade::ImageAddress rec) {
    // Changes speed, angle and picture but not the velocity; the caller has to call SetVelocity
    // afterwards.
    const arcade::DataImage& image = Data();
    const int toward = arcade::GetAngle(target.x - Pixel(shot.x), target.y - Pixel(shot.y));
    const auto d = static_cast<std::int16_t>(toward - shot.angle);
    const int m = std::abs(static_cast<int>(d));
    // Far off the aim the shot brakes down to its lowest speed, which tightens its turn; near it
    // the shot gains speed up to the top.
    if (m > image.bes16(rec + homingdt::kTurnTolerance))
        shot.speed = std::max(shot.speed - image.bes32(rec + homingdt::kDeceleration),
                              image.bes32(rec + homingdt::kLowestSpeed));
    else
        shot.speed = std::min(shot.speed + image.bes32(rec + homingdt::kAcceleration),
                              image.bes32(rec + homingdt::kTopSpeed));
    // A difference no larger than one step is taken whole, so the shot ends on the aim and does
    // not swing past it.
    const int step = image.bes16(rec + homingdt::kTurnStep);
    if (m > step)
        shot.angle = static_cast<std::int16_t>(shot.angle + ((d & 0x80) != 0 ? -step : step));
    else
        shot.angle = static_cast<std::int16_t>(shot.angle + d);
    // Folding the angle back to 0-255 keeps the next difference within the range that the
    // direction test relies on. From 250 toward 10 the difference is -240, whose bit 7 is clear,
    // so the shot turns up through 255 to 0, the short way.
    shot.angle &= 0xFF;
    // Must follow the turn, as both the picture and the flips come from the new angle.
    const int frame = AnmAngleShot(shot, homingdt::kFrames);
    shot.sprite =
        image.pointerAt(rec + homingdt::kSprites) + kSpriteBytes * static_cast<arcade::ImageAddress>(frame);
}

// The lock-on target the homing shot follows, taken anew when it is gone; null when there is none.
const SeqTask* HomingTarget(ShotEntry& shot) {
    // The remembered target is looked up first, so the shot keeps to it while it stays in the
    // list; a new one is asked for when that fails.
    int index = shot.searchIndex >= 0 ? CheckSearch(shot.searchTarget, shot.searchIndex) : -1;
    if (index < 0) index = GetNewSearch();
    if (index >= 0 && index < static_cast<int>(kSearchList)) {
        // Index and handle are stored together, because the next call gives both to CheckSearch.
        shot.searchIndex = static_cast<std::int16_t>(index);
        shot.searchTarget = SearchPrevList[static_cast<std::size_t>(index)];
        if (arcade::Actv* actv = arcade::Resolve(shot.searchTarget)) return &TaskOf(*actv);
    }
    // Forgetting the target makes the next call start a new search at once.
    shot.searchTarget = {};
    shot.searchIndex = -1;
    return nullptr;
}

}  // namespace

// Picks the sub-shot record by character and main-shot level and then makes up to count shots in
// the character's own way. The makers read subShotSequence and sideCounter from the player, so
// both are advanced before each maker runs.
void NewSubShot(int n) {
    if (n < 0 || n >= kPlayers) return;
    _player& p = PlayerOf(n);
    if (arcade::AssertLog(p.character < 1 || p.character > kCharacters || p.mainShotLevel < 0 ||
                              p.mainShotLevel > kMaxShotLevel,
                          "shot.c  NewSubShot()", "Player character Illegal"))
        return;
    const arcade::DataImage& image = Data();
    const arcade::ImageAddress table = image.pointerAt(arcade::kSequencePtr + arcade::layout::seq::kShotDt);
    const arcade::ImageAddress record =
        image.pointerAt(table + kAddressBytes * static_cast<arcade::ImageAddress>(p.character - 1)) +
        shotdt::kBytes * static_cast<arcade::ImageAddress>(p.mainShotLevel);
    const int count = image.bes16(record + shotdt::kSubPerVolley);
    const int limit = image.bes16(record + shotdt::kSubLimit);
    if (count <= 0) return;
    // The limit is tested before each shot, as each one made raises subShotsOnScreen: with 4 on
    // screen, a limit of 6 and a count of 4, two are made. Unlike the main shots, a partial volley
    // is allowed.
    auto volley = [&](auto make) {
        for (int made = 0; made < count && p.subShotsOnScreen < limit; ++made) make();
    };
    switch (p.character) {
        case kHoming:
            // Homing shots come in closed groups: a new volley waits until the last shot of the
            // one before is gone.
            if (p.subShotsOnScreen == 0 && limit > 0)
                volley([&] { StepSequence(p, count), Jk0NewSubShot(n); });
            break;
        case kAimed:
            volley([&] { StepSequence(p, count), Jk1NewSubShot(n); });
            break;
        case kMissiles:
            volley([&] { StepSequence(p, count), Jk2NewSubShot(n); });
            break;
        case kOptions:
            volley([&] {
                // Options run through their sequence by the sub-shot level and not by the volley
                // count, so StepSequence is not used here.
                if (++p.subShotSequence > p.subShotLevel) p.subShotSequence = 1;
                arcade::Actv* actv = SequenceAwake(kAwakePlayerSide, JikiDt(p.ship).subShotScript());
                if (!actv) return;  // not counted: no script will give the count back
                // An option is a script task and does not pass through MakeShot, so it is counted
                // by hand.
                ++p.subShotsOnScreen;
                SeqTask& task = TaskOf(*actv);
                task.x = static_cast<std::int16_t>(Pixel(p.x));
                task.y = static_cast<std::int16_t>(Pixel(p.y));
                ThreadOf(*actv, kMainThreadSlot).x = p.x;
                ThreadOf(*actv, kMainThreadSlot).y = p.y;
                // The script receives level, sequence and player as they are now; later changes in
                // the player do not reach these words.
                task.LocalWork[kOptionLevelWord] = p.subShotLevel;
                task.LocalWork[kOptionSequenceWord] = p.subShotSequence;
                task.LocalWork[kOptionPlayerWord] = n;
            });
            break;
        case kDrifting:
            // sideCounter steps before the maker reads its lowest bit, so successive shots change
            // sides.
            volley([&] { StepSequence(p, count), ++p.sideCounter, Jk4NewSubShot(n); });
            break;
        case kFastMissiles:
            volley([&] { StepSequence(p, count), ++p.sideCounter, Jk5NewSubShot(n); });
            break;
        default:
            arcade::AssertLog(true, "shot.c  NewSubShot()", "Player character Illegal");
            break;
    }
}

void Jk0NewSubShot(int n) {
    const _player& p = PlayerOf(n);
    const int level = SubLevelIndex(p.mainShotLevel);
    if (level < 0) return;
    const arcade::DataImage& image = Data();
    const arcade::ImageAddress rec = Jiki0SubShotTemp;
    const int i = MakeShot(image.pointerAt(rec + homingdt::kHitBoxes), &Jiki0SShotFnc, n, kShotSub);
    if (i == kNoShot) return;
    arcade::Effect(kEffectHoming);
    ShotEntry& shot = ShotBuf[static_cast<std::size_t>(i)];
    // The full 16.16 position is taken over here, fraction included, while the other makers start
    // from whole pixels.
    shot.x = p.x;
    shot.y = p.y;
    shot.level = static_cast<std::int16_t>(level);
    shot.damage =
        image.bes32(rec + homingdt::kDamages + kAddressBytes * static_cast<arcade::ImageAddress>(level));
    shot.speed = image.bes32(rec + homingdt::kStartSpeed);
    shot.timer = image.bes16(rec + homingdt::kLaunchFrames);
    // The launch direction depends on the place in the volley: the level picks a row of words and
    // sequence 2 reads the second word of it.
    shot.angle =
        static_cast<std::int16_t>(image.bes16(ByLevel(Jiki0OffTbl, level) +
                                              kWordBytes * static_cast<arcade::ImageAddress>(Sequence(p))) &
                                  0xFF);
    shot.sprite = image.pointerAt(rec + homingdt::kSprites);
    SetVelocity(shot);
    StepBack(shot);
}

// The shot flies out for its launch time, stops, and then alternates between one aiming call and a
// stretch of cruising. Velocity is renewed in the aiming state, so between two aims the path is
// straight.
int Jiki0SShotFnc(int index) {
    ShotEntry& shot = ShotBuf[static_cast<std::size_t>(index)];
    const arcade::ImageAddress rec = Jiki0SubShotTemp;
    switch (shot.state) {
        case kShotHit:
            // The shot's position is still needed here, so the freeing comes after it.
            ShellErase(kHomingEraseType, Pixel(shot.x), Pixel(shot.y));
            ShotInawake(index);
            arcade::Effect(kEffectBurst);
            return 1;
        case kShotFlying:
            if (shot.timer-- <= 1) {
                shot.state = kHomingAim;  // from the next frame
                shot.angle = 0;
                // The shot stands still for the rest of this call, pointing straight up, and gains
                // speed again from the next aim.
                shot.speed = shot.vx = shot.vy = 0;
            }
            break;
        case kHomingAim:
            if (const SeqTask* target = HomingTarget(shot)) {
                Steer(shot, *target, rec);
                shot.state = kHomingCruise;
                // With an interval of 4 the shot cruises for four calls and steers again on the
                // fifth.
                shot.timer = Data().bes16(rec + homingdt::kReaimInterval);
            } else {
                // Without a target the shot speeds up along its present angle and stays in this
                // state, so it looks for a target on every call.
                shot.speed = std::min(shot.speed + Data().bes32(rec + homingdt::kAcceleration),
                                      Data().bes32(rec + homingdt::kTopSpeed));
            }
            SetVelocity(shot);
            break;
        case kHomingCruise:
            if (shot.timer-- <= 1) shot.state = kHomingAim;
            break;
        default:
            break;
    }
    Move(shot);
    DrawShot(shot);
    // The homing bounds lie 8 pixels closer to the playfield than those used for the other shots.
    if (Outside(shot, kHomingBounds)) {
        ShotInawake(index);
        return 1;
    }
    return 0;
}

void Jk1NewSubShot(int n) {
    const _player& p = PlayerOf(n);
    // This maker goes by the sub-shot level, where the others use the main-shot level.
    if (arcade::AssertLog(p.subShotLevel < 1 || p.subShotLevel > kSubLevels, "shot.c  NewSubShot()",
                          "Ellegal Shot Level"))
        return;
    const arcade::DataImage& image = Data();
    const arcade::ImageAddress rec = ByLevel(Jiki1SubShotTemp, p.subShotLevel - 1);
    const int i = MakeShot(image.pointerAt(rec + aimeddt::kHitBoxes), &Jiki1SShotFnc, n, kShotSub);
    if (i == kNoShot) return;
    arcade::Effect(kEffectAimed);
    ShotEntry& shot = ShotBuf[static_cast<std::size_t>(i)];
    const bool odd = (p.subShotSequence & 1) != 0;
    const int bank = std::abs(static_cast<int>(p.bank));
    // The search stops one short of the end, so a bank that no earlier row accepts yields the last
    // row and the result can be read without a test.
    const BankOffset& offset = *std::find_if(kAimedOffsets.begin(), kAimedOffsets.end() - 1,
                                             [&](const BankOffset& o) { return bank < o.below; });
    // The lowest bit of the sequence places shots left and right in turn. With a bank of -20 and
    // an odd sequence, x is 10 pixels left of the ship.
    int x = Pixel(p.x) + (odd ? -offset.odd : offset.even);
    int y = Pixel(p.y) - kAimedDrop;
    shot.x = ToFixed(x);
    shot.y = ToFixed(y);
    shot.level = static_cast<std::int16_t>(p.subShotLevel - 1);
    shot.damage = image.bes32(rec + aimeddt::kDamage);
    shot.speed = image.bes32(rec + aimeddt::kSpeed);
    shot.pierce = image.bes16(rec + aimeddt::kPierce);
    // Each shot asks for a target of its own, so the shots of one volley need not share one.
    const int target = GetNewSearch();
    const arcade::Actv* actv = target >= 0 && target < static_cast<int>(kSearchList)
                                   ? arcade::Resolve(SearchPrevList[static_cast<std::size_t>(target)])
                                   : nullptr;
    if (actv) {
        const SeqTask& task = TaskOf(*const_cast<arcade::Actv*>(actv));
        shot.angle = arcade::GetAngle(task.x - x, task.y - y);
    } else {
        // With no target the direction comes from a table by the place in the volley.
        shot.angle = static_cast<std::int16_t>(
            image.bes16(Jiki1SShotAngle + kWordBytes * static_cast<arcade::ImageAddress>(Sequence(p))) &
            0xFF);
    }
    // The angle has to be settled first; the flips set here decide the signs of the position
    // correction below.
    const int frame = AnmAngleShot(shot, image.bes16(rec + aimeddt::kFrames));
    shot.sprite =
        image.pointerAt(rec + aimeddt::kSprites) + kSpriteBytes * static_cast<arcade::ImageAddress>(frame);
    const bool first = p.subShotLevel == 1;
    // The tables cover frames 0-16; a shot with a higher frame keeps its uncorrected position.
    if (frame >= 0 && frame < static_cast<int>(Jiki2SubShot1Posiv.size())) {
        const auto f = static_cast<std::size_t>(frame);
        const int across = first ? Jiki2SubShot1Posiv[f] : Jiki2SubShot2Posiv[f];
        const int along = first ? Jiki2SubShot1Posih[f] : Jiki2SubShot2Posih[f];
        // At level 1, frame 4 moves the shot by 3 across and 8 along; with the first flip set that
        // is x - 3 and y + 8.
        x += shot.firstFlip ? -across : across;
        y += shot.secondFlip ? -along : along;
        shot.x = ToFixed(x);
        shot.y = ToFixed(y);
    }
    SetVelocity(shot);
    // Comes last because it works from the corrected position and the finished velocity.
    StepBack(shot);
}

int Jiki1SShotFnc(int index) {
    ShotEntry& shot = ShotBuf[static_cast<std::size_t>(index)];
    if (shot.state == kShotHit) {
        // A shot with zero here goes back to flying in the same call and is moved and drawn as
        // usual, so a hit costs it no frame.
        if (shot.pierce != 0) {
            NewHitMarkPosi(Pixel(shot.x), Pixel(shot.y));
            ShotInawake(index);
            arcade::Effect(kEffectAimedHit);
            return 1;
        }
        shot.state = kShotFlying;  // flies on, and keeps damaging
    }
    Move(shot);
    DrawShot(shot);
    if (Outside(shot, kWideBounds)) {
        ShotInawake(index);
        return 1;
    }
    return 0;
}

void Jk2NewSubShot(int n) { LaunchMissile(n, Jiki2SubShotTemp1, Jiki2Off, kEffectMissile, &Jiki2SShotFnc); }

int Jiki2SShotFnc(int index) {
    // The missile reaches 6 after five steps taken 8 frames apart.
    static const MissileKind kind{Jiki2AcceleSpeedTbl.data(), Jiki2AcceleSpeedTbl.size(), Fix(6), 8,
                                  &Jiki2SubShotTemp2};
    return MissileFnc(index, kind);
}

void Jk4NewSubShot(int n) {
    const _player& p = PlayerOf(n);
    const int level = SubLevelIndex(p.mainShotLevel);
    if (level < 0) return;
    const int i = MakeObjectShot(n, ByLevel(Jiki4SubShotTemp1, level), &Jiki4SShotFnc, level);
    if (i == kNoShot) return;
    arcade::Effect(kEffectDrifting);
    ShotEntry& shot = ShotBuf[static_cast<std::size_t>(i)];
    shot.x = ToFixed(Pixel(p.x) + Data().bes16(Jiki4Off));
    shot.y = ToFixed(Pixel(p.y) + Data().bes16(Jiki4Off + kWordBytes));
    shot.speed = kDriftStartSpeed;
    // sideCounter was stepped just before the call, so odd shots go out to the right and even ones
    // to the left.
    shot.angle = (p.sideCounter & 1) != 0 ? kDriftRightAngle : kDriftLeftAngle;
    shot.timer = kDriftFrames;
    SetVelocity(shot);
    StepBack(shot);
}

// The shot drifts out to one side while losing speed, then turns nearly straight up and
// accelerates. A hit does not end it; it is freed on leaving the bounds.
int Jiki4SShotFnc(int index) {
    ShotEntry& shot = ShotBuf[static_cast<std::size_t>(index)];
    switch (shot.state) {
        case kShotFlying:
            // From 2.5 the speed drops by 0.125 a call to 0.625 on the fifteenth. The sixteenth
            // ends the drift and sets 2.0.
            if (shot.vy != 0) shot.speed = std::max(shot.speed - kDriftStep, 0);
            if (shot.timer-- <= 1) {
                shot.state = kShotSecondPhase;
                shot.speed = kSecondPhaseSpeed;
                // The launch angle is still in shot.angle and tells the side, so it must not
                // change during the drift.
                shot.angle = shot.angle == kDriftRightAngle ? kTurnFromRight : kTurnFromLeft;
            }
            SetVelocity(shot);
            break;
        case kShotSecondPhase:
            // At three steps off straight up vy stays a little below the speed, so the limit that
            // holds is the one on shot.speed below. From 2.0 the top is reached after 48 calls.
            if (shot.vy < kDriftTopSpeed) {
                shot.speed = shot.speed >= kDriftNearTop ? kDriftTopSpeed : shot.speed + kDriftStep;
                SetVelocity(shot);
            }
            break;
        case kShotHit:
            // Drifting shots are not freed by hits: they are lifted a little and fly on.
            shot.y += kDriftHitLift;
            // The timer runs during the drift alone and is 0 after it, so it tells which phase the
            // hit interrupted. The call that handles a hit does not count it down.
            if (shot.timer < 1) {
                shot.state = kShotSecondPhase;
                // A hit in the second phase costs the shot its gained speed. The velocity still
                // has the old value in this call and follows on the next one.
                shot.speed = kSecondPhaseSpeed;
            } else {
                shot.state = kShotFlying;
            }
            break;
        default:
            break;
    }
    Move(shot);
    DrawObject(shot);
    // Freed through FreeObjectShot, since the shot also owns a display object.
    if (Outside(shot, kWideBounds)) {
        FreeObjectShot(index);
        return 1;
    }
    return 0;
}

void Jk5NewSubShot(int n) {
    const bool odd = (PlayerOf(n).sideCounter & 1) != 0;
    // The table holds two pairs of words: odd shots start from the first and even ones from the
    // second, 4 bytes further on.
    LaunchMissile(n, Jiki5SubShotTemp1, Jiki5OffTbl + (odd ? 0 : 2 * kWordBytes), kEffectFastMissile,
                  &Jiki5SShotFnc);
}

int Jiki5SShotFnc(int index) {
    // The faster kind has one step more and takes one every 4 frames: after the launch time it
    // goes through 0.5, 1, 2, 4 and 6 to 8, which it reaches on call 30.
    static const MissileKind kind{Jiki5AcceleSpeedTbl.data(), Jiki5AcceleSpeedTbl.size(), Fix(8), 4,
                                  &Jiki5SubShotTemp2};
    return MissileFnc(index, kind);
}

}  // namespace game
