/*
 * Creates, moves, draws and removes the enemy bullets. NewFire and NewRankFire both go through
 * Fire, which unpacks a volley, finds its start and first direction, and makes the bullets one by
 * one, each with a pool slot and a hit box. FireManager then runs once per frame over the live
 * bullets and gives back those that leave the field. The pool is FireBuf for the data and
 * FireStack with FireBlankPtr for the bookkeeping, so FireManagerInit has to run before the first
 * shot. Thinning by stage and scaling by rank decide how dense and how fast the fire is.
 */
#include "game/fire.h"

#include <algorithm>
#include <cstddef>

#include "arcade/anmobj.h"
#include "arcade/assert.h"
#include "arcade/vdc.h"
#include "game/gamedata.h"
#include "game/hit.h"
#include "game/mode.h"
#include "game/player.h"
#include "game/pool.h"
#include "game/rank.h"
#include "game/seq/task.h"
#include "game/stage.h"
#include "storage/records.h"

namespace game {

std::array<FireEntry, kFires> FireBuf;
std::int16_t FireBlankPtr = 0;
std::uint16_t FireAnmCnt = 0;

namespace {

// Indices into FireBuf: the first FireBlankPtr of them are the live bullets. A bullet's place in
// this list changes when another is removed, but its FireBuf index stays the same for its whole
// life.
std::array<std::int16_t, kFires> FireStack;
// Shared by all volleys and not reset by FireManagerInit, so the thinning pattern runs on from one
// enemy's shots to the next.
std::uint32_t CancelCounter = 0;

constexpr std::uint16_t kFirePhases = 3;
constexpr std::uint8_t kFireFrames = 9;
constexpr std::int16_t kDefaultAllowAngle = 24;
constexpr std::int16_t kDefaultAllowLength = 2250;
constexpr int kStages = 48;
constexpr int kRankSteps = 8;       // FireAccel entries per bullet kind
constexpr int kSecondLoopRank = 4;  // the second loop's factors follow the first loop's four
constexpr int kSlowFactor = 68;
constexpr int kSlowDivisor = 10000;
constexpr std::int32_t kFarAway = 65535;  // the squared distance of a player not in play

// Where a bullet may start, and where it is culled.
constexpr int kStartRight = 224;
constexpr int kStartTop = 320;
constexpr int kCullLow = -16;
constexpr int kCullRight = 240;
constexpr int kCullTop = 336;

// Aimed at when LongLifePlayer has no player: below the middle of the bottom edge.
constexpr int kNoPlayerX = 112;
constexpr int kNoPlayerY = -32;

// The bullet sprite's attribute bytes 4-9: 1:1 zoom, hardware priority 2, palette 2.
constexpr std::uint8_t kFireWidthByte = 0x20;
constexpr std::uint8_t kFirePalette = 2;
// The bullet sprite record's words (low byte first).
constexpr arcade::ImageAddress kSpriteOffsetX = 0;
constexpr arcade::ImageAddress kSpriteOffsetY = 2;
constexpr arcade::ImageAddress kSpriteBaseTile = 10;

// Speed factor by difficultyStage.
constexpr std::array<std::uint8_t, kStages> stageLvSlow{
    80,  80,  80,  80,  83,  83,  83,  83,  86,  86,  86,  86,  90,  90,  90,  90,
    90,  90,  90,  90,  100, 100, 100, 100, 83,  83,  83,  83,  90,  90,  90,  90,
    110, 111, 112, 113, 114, 115, 117, 117, 110, 111, 112, 113, 114, 115, 117, 117};

// How steep an aim is, by direction ÷ 8.
constexpr std::array<std::int16_t, 32> FireAngleValue{42, 40, 38, 36, 34, 32, 30, 28, 26, 24, 22,
                                                      21, 20, 19, 18, 17, 16, 17, 18, 19, 20, 21,
                                                      22, 24, 26, 28, 30, 32, 34, 36, 38, 40};

// The thinning: by difficultyStage + 48 × the boss-music set, a bullet is dropped when the counter modulo
// the modulus reaches the threshold.
struct Thinning {
    std::uint8_t modulus;
    std::uint8_t threshold;
};
struct ThinningRun {
    int firstStage;
    Thinning normal;
    Thinning boss;
};
constexpr std::array<ThinningRun, 7> kThinningRuns{{
    {0, {4, 2}, {3, 1}},
    {8, {2, 1}, {4, 2}},
    {13, {6, 4}, {4, 2}},
    {16, {1, 1}, {3, 2}},
    {24, {4, 2}, {3, 1}},
    {32, {6, 4}, {4, 2}},
    {40, {1, 1}, {1, 1}},
}};

// Picks the last run that starts at or before the stage, which needs the table sorted by
// firstStage and starting at 0. Stage 14 falls in the run from 13: outside boss music that is {6,
// 4}, so counts 0 to 3 pass and 4 and 5 are dropped. A {1, 1} entry drops nothing, since the
// remainder is always 0.
Thinning ThinningOf(int stage, bool boss) {
    const ThinningRun* run = &kThinningRuns.front();
    for (const ThinningRun& r : kThinningRuns)
        if (stage >= r.firstStage) run = &r;
    return boss ? run->boss : run->normal;
}

// The look of the three bullet kinds.
struct FireLook {
    int sprite;  // SysGraph entries
    int hitBox;
    std::uint16_t eraseKind;
};
constexpr std::array<FireLook, kFireKinds> kFireLooks{{
    {sysgraph::kBulletSprite0, sysgraph::kBulletHitBox0, 3},
    {sysgraph::kBulletSprite1, sysgraph::kBulletHitBox1, 2},
    {sysgraph::kBulletSprite2, sysgraph::kBulletHitBox2, 1},
}};

// The integer part of a 16.16 value (rounding down, as an arithmetic shift does).
std::int32_t Int(arcade::Fixed v) {
    // The shift is done unsigned and the sign bits are filled in by hand. -1.5 is 0xFFFE8000,
    // which gives 0xFFFE and then -2.
    const std::uint32_t high = static_cast<std::uint32_t>(v) >> 16;
    return static_cast<std::int32_t>(v < 0 ? high | 0xFFFF0000u : high);
}
arcade::Fixed ToFixed(std::int32_t pixels) {
    return static_cast<arcade::Fixed>(static_cast<std::uint32_t>(pixels) << 16);
}
std::int32_t Clamp(std::int32_t v, std::int32_t limit) { return std::min(v, limit); }

// Clamped because the result indexes the 48 entries of stageLvSlow and selects the thinning run.
int Stage() { return std::clamp<int>(difficultyStage, 0, kStages - 1); }

bool InPlay(const _player* p) { return p && (p->state & playerstate::kPlaying); }

// The angle from (x, y) toward the player.
int AngleToward(const _player& p, int x, int y) { return arcade::GetTrueAngle(Int(p.x) - x, Int(p.y) - y); }

struct Point {
    std::int32_t x;
    std::int32_t y;
};

// The volley's start, the step between its bullets and the first direction; false when nothing is fired.
struct Volley {
    Point start{};
    Point step{};
    int direction = 0;
    int count = 0;
    int angleStep = 0;
};

// Reads the task's work byte that the low byte of aim names. A number past the work area returns
// false, which makes Fire give up the volley; outside a task the value is 0.
bool LocalByte(std::uint16_t aim, int& value) {
    const int n = aim & 0xFF;
    if (arcade::AssertLog(n >= static_cast<int>(kLocalWork), "fire.c  NewFire()", "Too big LocalNo"))
        return false;
    value = arcade::NowActv ? NowTask().LocalWork[static_cast<std::size_t>(n)] & 0xFF : 0;
    return true;
}

// Only kFireAhead fills in a step. With the other sources it stays zero, so all bullets leave from
// the same point and spread by angle alone.
bool StartPoint(Volley& v, std::int16_t dx, std::int16_t dy, std::int16_t source, std::uint16_t aim) {
    const bool task = arcade::NowActv != nullptr;
    const int tx = task ? NowTask().x : 0;
    const int ty = task ? NowTask().y : 0;
    switch (source) {
        case kFireFromTask:
            v.start = {tx + dx, ty + dy};
            return true;
        case kFireAbsolute:
            v.start = {dx, dy};
            return true;
        case kFireAhead: {
            int r = task ? NowThread().angle : 0;
            if ((aim >> 8) == kAimRegister && !LocalByte(aim, r)) return false;
            // Here dx is the distance ahead along angle r and dy the gap between bullets on the
            // line across it, a quarter turn (64 of 256) further on. With r = 0, dx = 20, dy = 10
            // and three bullets, they start about 20 above the task at x offsets -10, 0 and 10.
            const Point centre{tx + Int(arcade::DMul(ToFixed(dx), arcade::Sin(r))),
                               ty + Int(arcade::DMul(ToFixed(dx), arcade::Cos(r)))};
            v.step = {Int(arcade::DMul(arcade::Sin(r + 64), ToFixed(dy))),
                      Int(arcade::DMul(arcade::Cos(r + 64), ToFixed(dy)))};
            if (v.count <= 1)
                v.start = {centre.x - v.step.x, centre.y - v.step.y};
            else
                v.start = {centre.x - (v.count - 1) * v.step.x / 2, centre.y - (v.count - 1) * v.step.y / 2};
            return true;
        }
        default:
            arcade::AssertLog(true, "fire.c  NewFire()", "Illegal Source Mode");
            v.start = {dx, dy};
            return true;
    }
}

// Needs v.start to be set, because aimed directions are measured from it. The low byte of aim is
// added to the measured angle as an offset. A player not in play is passed over: player 1, then
// player 2, then LongLifePlayer, and last the fixed point below the field.
bool Direction(Volley& v, std::uint16_t aim) {
    const int a = aim & 0xFF;
    const int x = v.start.x;
    const int y = v.start.y;
    auto towardLongLife = [&] {
        const _player* p = LongLifePlayer();
        return a + (p ? AngleToward(*p, x, y) : arcade::GetTrueAngle(kNoPlayerX - x, kNoPlayerY - y));
    };
    auto towardPlayer2 = [&] { return InPlay(Player2) ? a + AngleToward(*Player2, x, y) : towardLongLife(); };
    int d = a;
    switch (aim >> 8) {
        case kAimFixed:
            break;
        case kAimLongLifePlayer:
            d = towardLongLife();
            break;
        case kAimThreadAngle:
            d = a + (arcade::NowActv ? NowThread().angle : 0);
            break;
        case kAimRegister:
            if (!LocalByte(aim, d)) return false;
            break;
        case kAimPlayer1:
            d = InPlay(Player1) ? a + AngleToward(*Player1, x, y) : towardPlayer2();
            break;
        case kAimPlayer2:
            d = towardPlayer2();
            break;
        default:
            arcade::AssertLog(true, "fire.c  NewFire()", "Illegal Destination Mode");
            break;
    }
    // Turns back by half the fan so that it is centred on the aim: five bullets 8 apart aimed at
    // 128 start at 112 and end at 144. The mask wraps a negative result round the circle, so -16
    // becomes 240.
    v.direction = (d - (v.count - 1) * v.angleStep / 2) & 0xFF;
    return true;
}

// The smaller squared distance (16-bit) from the point to a player in play.
std::int32_t NearestSquare(Point at) {
    // Remains the result when nobody is in play. It is above any 16-bit signed length limit, so
    // the distance test in Fire then refuses nothing.
    std::int32_t nearest = kFarAway;
    for (const _player* p : {Player1, Player2}) {
        if (!InPlay(p)) continue;
        const auto ddx = static_cast<std::uint16_t>(Int(p->x) - at.x);
        const auto ddy = static_cast<std::uint16_t>(Int(p->y) - at.y);
        const auto square = static_cast<std::uint16_t>(ddx * ddx + ddy * ddy);
        nearest = std::min<std::int32_t>(nearest, square);
    }
    return nearest;
}

void GiveBack(int n) { pool::Free(FireStack, FireBlankPtr, n); }

void SetSpeeds(FireEntry& fire, arcade::ImageAddress data, int kind) {
    const arcade::DataImage& image = arcade::Image();
    fire.speed = image.bes32(data + firedt::kSpeed);
    fire.acceleration = image.bes32(data + firedt::kAcceleration);
    fire.limit = image.bes32(data + firedt::kLimit);
    fire.speedMode = image.u8(data + firedt::kSpeedMode);
    // The rank picks one of four factors, and a Round other than 0 moves on to the second four.
    // EnemyRank 2 in a later round gives 6, which for bullet kind 1 is entry 14 of FireAccel.
    const int rank = std::clamp<int>(EnemyRank, 0, kSecondLoopRank - 1) + (Round != 0 ? kSecondLoopRank : 0);
    // The product is formed in 64 bits because a large table value times 68 times the stage factor
    // could pass 32 bits. A stage factor of 100 scales the table value by 0.68, one of 80 by
    // 0.544.
    const auto factor = static_cast<arcade::Fixed>(
        static_cast<std::int64_t>(FireAccel[static_cast<std::size_t>(kind * kRankSteps + rank)]) *
        kSlowFactor * stageLvSlow[static_cast<std::size_t>(Stage())] / kSlowDivisor);
    if (fire.speedMode == kFireConstant) {
        fire.speed = Clamp(arcade::DMul(fire.speed, factor), FireSpeedLimit);
        return;
    }
    // Bullets that change speed have the rank applied to their final speed, and the accelerating
    // ones to the acceleration too. The starting speed is only capped, not scaled.
    if (fire.speedMode == kFireAccelerating) fire.acceleration = arcade::DMul(fire.acceleration, factor);
    fire.limit = Clamp(arcade::DMul(fire.limit, factor), FireSpeedLimit);
    fire.speed = Clamp(fire.speed, FireSpeedLimit);
}

// Angle 0 points along +y and the circle has 256 steps. vx and vy are kept in the entry, so this
// must run again after each change of speed.
void SetVelocity(FireEntry& fire) {
    fire.vx = arcade::DMul(arcade::Sin(fire.angle), fire.speed);
    fire.vy = arcade::DMul(arcade::Cos(fire.angle), fire.speed);
}

// One bullet at the point; false when the pool or the hit boxes ran out.
bool MakeBullet(arcade::ImageAddress data, int kind, Point at, int direction) {
    const int n = FireAwake();
    if (n == kNoFire) return false;
    const FireLook& look = kFireLooks[static_cast<std::size_t>(kind)];
    const int box =
        NewHitBox(SysGraphEntry(look.hitBox), &HitActF,
                  HitOwner{.kind = HitOwnerKind::Fire, .index = static_cast<std::int16_t>(n), .task = {}});
    // The slot goes back through GiveBack and not FireInawake, which would also release a hit box
    // this bullet never got.
    if (box == kNoHitBox) {
        GiveBack(n);
        return false;
    }
    FireEntry& fire = FireBuf[static_cast<std::size_t>(n)];
    fire.x = ToFixed(at.x);
    fire.y = ToFixed(at.y);
    SetSpeeds(fire, data, kind);
    fire.sprite = SysGraphEntry(look.sprite);
    fire.eraseKind = look.eraseKind;
    fire.hitBox = static_cast<std::int16_t>(box);
    fire.index = static_cast<std::int16_t>(n);
    fire.frame = 0;
    fire.frameCount = kFireFrames;
    fire.angle = static_cast<std::uint8_t>(direction);
    // The bullet remembers the counter's value at its birth and changes pattern only when the
    // counter returns to it, so bullets made on different frames do not all change together.
    fire.phase = static_cast<std::uint8_t>(FireAnmCnt);
    SetVelocity(fire);
    return true;
}

struct RankLimits {
    std::int16_t length;
    std::int16_t angle;
};

// Returns 1 when the loop gets through the whole volley, even if thinning dropped bullets from it,
// and 0 when the volley is refused or the pool or hit boxes run out. In the last case the bullets
// already made stay in flight. Null limits skip the rank test.
int Fire(arcade::ImageAddress data, std::uint16_t spread, std::int16_t dx, std::int16_t dy,
         std::int16_t source, std::uint16_t aim, std::int16_t kind, const RankLimits* limits) {
    if (arcade::AssertLog(kind < 0 || kind >= kFireKinds, "fire.c  NewFire()", "Illegal Fire Kind")) return 0;
    Volley v;
    // The high byte is the number of bullets and the low byte a signed angle step: 0x0508 is five
    // bullets 8 apart, 0x03F8 three bullets -8 apart.
    v.count = spread >> 8;
    v.angleStep = static_cast<std::int8_t>(spread & 0xFF);
    if (BattleEnd != 0) return 0;
    // A single shot is thinned here, before the position tests, so it moves the counter on even if
    // it is refused below. Larger volleys are thinned bullet by bullet in the loop.
    if (v.count == 1 && CancelFire()) return 0;
    if (!StartPoint(v, dx, dy, source, aim)) return 0;
    if (v.start.x < 0 || v.start.x > kStartRight || v.start.y < 0 || v.start.y > kStartTop) return 0;
    if (!Direction(v, aim)) return 0;
    // Refuses fire from too near a player or too far from straight down. A player 40 right of and
    // 20 above the start gives 2000, below the default 2250. The default angle limit of 24 lets
    // through first directions from 72 to 191.
    if (limits && (NearestSquare(v.start) < limits->length ||
                   FireAngleValue[static_cast<std::size_t>(v.direction / 8)] > limits->angle))
        return 0;
    Point at = v.start;
    int direction = v.direction;
    for (int b = 0; b < v.count; ++b) {
        // A thinned bullet leaves a gap: position and direction still move on below, so the others
        // keep their places in the pattern.
        if (!(v.count >= 2 && CancelFire()) && !MakeBullet(data, kind, at, direction & 0xFF)) return 0;
        at = {at.x + v.step.x, at.y + v.step.y};
        direction += v.angleStep;
    }
    return 1;
}

void DrawBullet(const FireEntry& fire) {
    const arcade::DataImage& image = arcade::Image();
    auto le16 = [&](arcade::ImageAddress a) {
        return static_cast<std::uint16_t>(image.u8(fire.sprite + a) | image.u8(fire.sprite + a + 1) << 8);
    };
    video::SpriteAttribute attribute;
    // The attribute's vertical position comes from the game's x and the horizontal one from y. The
    // record's offsets are signed, hence the cast before adding.
    attribute.vertical = static_cast<std::uint16_t>(
        (Int(fire.x) + static_cast<std::int16_t>(le16(kSpriteOffsetX))) & video::attr::kPositionMask);
    attribute.horizontal = static_cast<std::uint16_t>(
        (Int(fire.y) + static_cast<std::int16_t>(le16(kSpriteOffsetY))) & video::attr::kPositionMask);
    attribute.height = 0;
    attribute.zoomV = arcade::kZoomOne;
    attribute.width = kFireWidthByte;
    attribute.zoomH = arcade::kZoomOne;
    attribute.palette = kFirePalette;
    attribute.depth = 0;
    attribute.tile = static_cast<std::uint16_t>(le16(kSpriteBaseTile) + fire.frame);
    if (!arcade::HasVideoMemory()) return;
    const std::uint16_t entry = arcade::WriteAttribute(attribute);
    if (entry == arcade::kNoAttribute || arcade::ShotUpperPrtCnt < 0) return;
    // The list is filled from its upper end downward. Once the count is below 0 further bullets
    // are not entered here, though they go on moving.
    arcade::Shot_Prt[static_cast<std::size_t>(arcade::ShotUpperPrtCnt--)] = entry;
}

// Moves the speed toward its limit and holds it there; reaching it turns the bullet into a
// constant one, so its velocity is not worked out again.
void StepSpeed(FireEntry& fire) {
    if (fire.speedMode == kFireAccelerating) {
        fire.speed += fire.acceleration;
        if (fire.speed >= fire.limit) {
            fire.speed = fire.limit;
            fire.speedMode = kFireConstant;
        }
        SetVelocity(fire);
    } else if (fire.speedMode == kFireSlowing) {
        fire.speed -= fire.acceleration;
        if (fire.speed <= fire.limit) {
            fire.speed = fire.limit;
            fire.speedMode = kFireConstant;
        }
        SetVelocity(fire);
    } else {
        arcade::AssertLog(fire.vx == 0 && fire.vy == 0, "fire.c  FireManager()", "Find Stopping fire");
    }
}

bool Outside(const FireEntry& fire) {
    const std::int32_t x = Int(fire.x);
    const std::int32_t y = Int(fire.y);
    return x < kCullLow || x > kCullRight || y < kCullLow || y > kCullTop;
}

}  // namespace

// Empties the pool and sets both pairs of limits, the normal and the Ex one, to the same defaults.
// NewRankFire reads them at each shot, so later changes apply from the next volley on.
void FireManagerInit() {
    pool::Reset(FireStack, FireBlankPtr);
    FireAllowAngle = FireAllowAngleEx = kDefaultAllowAngle;
    FireAllowLength = FireAllowLengthEx = kDefaultAllowLength;
}

int FireAwake() { return pool::Take(FireStack, FireBlankPtr); }

void FireInawake(int n) {
    if (arcade::AssertLog(FireBlankPtr <= 0 || n < 0 || n >= kFires, "fire.c  FireInawake()",
                          "FireBuf UnderFlow"))
        return;
    FireEntry& fire = FireBuf[static_cast<std::size_t>(n)];
    // A bullet that is no longer live is ignored, so a second call for the same index does not
    // release its hit box again.
    if (pool::Position(FireStack, FireBlankPtr, n) < 0) return;
    HitInawake(fire.hitBox);
    fire.sprite = 0;
    GiveBack(n);
}

// Each call moves the counter on, whether or not it drops the bullet, so it should be asked once
// per bullet. The return value is 1 for a bullet to leave out.
int CancelFire() {
    const bool boss = storage::gameInfo && storage::gameInfo->boss != 0;
    const Thinning t = ThinningOf(Stage(), boss);
    const bool drop = CancelCounter % t.modulus >= t.threshold;
    ++CancelCounter;
    return drop ? 1 : 0;
}

int NewFire(arcade::ImageAddress data, std::uint16_t spread, std::int16_t dx, std::int16_t dy,
            std::int16_t source, std::uint16_t aim, std::int16_t kind) {
    return Fire(data, spread, dx, dy, source, aim, kind, nullptr);
}

int NewRankFire(arcade::ImageAddress data, std::uint16_t spread, std::int16_t dx, std::int16_t dy,
                std::int16_t source, std::uint16_t aim, std::int16_t kind, int variant) {
    const RankLimits limits = variant == 0 ? RankLimits{FireAllowLength, FireAllowAngle}
                                           : RankLimits{FireAllowLengthEx, FireAllowAngleEx};
    return Fire(data, spread, dx, dy, source, aim, kind, &limits);
}

void FireManager() {
    FireAnmCnt = static_cast<std::uint16_t>((FireAnmCnt + 1) % kFirePhases);
    for (int p = 0; p < FireBlankPtr;) {
        const int n = FireStack[static_cast<std::size_t>(p)];
        FireEntry& fire = FireBuf[static_cast<std::size_t>(n)];
        fire.x += fire.vx;
        fire.y += fire.vy;
        // Comes true on one call in three. Pattern 0 shows only at the start; after that 1 to 8
        // repeat, because reaching 9 goes back to 1.
        if (fire.phase == FireAnmCnt && ++fire.frame >= fire.frameCount) fire.frame = 1;
        DrawBullet(fire);
        // Runs after the move and the drawing, so a changed speed first shows in the next frame's
        // position.
        StepSpeed(fire);
        if (Outside(fire)) {
            FireInawake(n);
            continue;  // the last bullet took this place
        }
        ++p;
    }
}

}  // namespace game
