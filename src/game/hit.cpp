/*
 * Finds the overlapping hit boxes and lets both owners react. HitManager has BuildLists take a
 * snapshot of the boxes in use, then PairAttackers and PairContacts test the lists and Report
 * calls the two action functions of each overlapping pair. An action learns whom it met through
 * HitPartner, whose action pointer tells the kind of the other box. The attacker's action runs
 * before the target's, because HitActF and HitActB leave their verdict on a ship in HitNowTime for
 * HitActP to consume. Ship destruction continues in a separate task, JikiBakuActv, which times the
 * explosions and the debris.
 */
#include "game/hit.h"

#include <algorithm>
#include <cstddef>

#include "arcade/anmobj.h"
#include "arcade/assert.h"
#include "arcade/sound.h"
#include "arcade/vdc.h"
#include "game/fire.h"
#include "game/gamedata.h"
#include "game/item.h"
#include "game/mode.h"
#include "game/multi.h"
#include "game/player.h"
#include "game/pool.h"
#include "game/seq/task.h"
#include "game/shot.h"
#include "game/stage.h"
#include "storage/records.h"

namespace game {

std::array<HitEntry, kHitBoxes> HitBuf;
std::int16_t HitBlankPtr = 0;
HitEntry* HitPartner = nullptr;
HitRect HitRegion;
// Set to 1 by a bullet or hostile bomb whose hit on a ship counts; HitActP takes it and clears it
// within the same Report.
std::int16_t HitNowTime = 0;

// Type 2 and type 1 explosions at full zoom, on the normal list.
const ExplosionDt JikiBigExp{
    .mode = 0x3F02, .period = 3, .angle = 0, .speed = 0, .follow = kSubFree, .list = kSubListNormal};
const ExplosionDt JikiSmallExp{
    .mode = 0x3F01, .period = 2, .angle = 0, .speed = 0, .follow = kSubFree, .list = kSubListNormal};
const arcade::ActvEntry JikiBaku{
    .task = &JikiBakuActv, .pause = nullptr, .init = &JikiBakuConst, .dismiss = nullptr};

namespace {

// The first HitBlankPtr entries are the numbers of the boxes in use, which is how BuildLists and
// DisplayHit walk them.
std::array<std::int16_t, kHitBoxes> HitStack;

// Ships too far from a bullet for it to be tested against them.
constexpr int kNearPlayer = 9;
// Attacker boxes other than bullets are clipped to the playfield.
constexpr std::int16_t kClipLeft = 4;
constexpr std::int16_t kClipRight = 220;
constexpr std::int16_t kClipTop = 316;

constexpr int kDamageFlashFrames = 60;
constexpr int kEffectShipDamage = 113;
constexpr int kEffectPowerDown = 70;
constexpr int kEffectHitEnemy = 67;
constexpr int kEffectHitPlain = 68;
constexpr int kEffectShipExplosion = 111;
constexpr std::int16_t kPowerDownMark = 2;
constexpr int kPowerDownLabel = 1;

// Damage percent by difficultyStage.
constexpr std::array<std::uint8_t, 48> stageLvPower{
    110, 108, 106, 104, 102, 100, 100, 100, 105, 105, 100, 100, 98, 95, 90, 90,
    100, 98,  96,  94,  92,  90,  90,  90,  90,  90,  90,  85,  85, 85, 85, 85,
    80,  80,  80,  75,  75,  75,  70,  70,  80,  80,  80,  75,  75, 75, 70, 70};

// LocalWork word 3 of a task: bit 0 touched, bit 1 hit.
constexpr std::int32_t kTouched = 0x1;
constexpr std::int32_t kTouchedAndHit = 0x3;
constexpr std::size_t kHitWord = 3;

// The damage picture's AnmTypeSet mask, and the flash request.
constexpr std::uint16_t kDamagePictureMask = 3;
constexpr std::uint16_t kFlash = arcade::objflag::kFlashRequest;

// JikiBaku's steps and the ship debris.
constexpr std::int16_t kExplodeAt = 1;
constexpr std::int16_t kDebrisAfter = 10;
constexpr int kExplosionPriority = 2;
constexpr int kDebrisBank = 35;

// DisplayHit's corner sprites.
struct DebugCorner {
    bool farX;
    bool farY;
};
constexpr std::array<DebugCorner, 4> kDebugCorners{
    {{false, false}, {true, false}, {false, true}, {true, true}}};
constexpr int kDebugTile = 16;
constexpr std::uint16_t kDebugTileNumber = 15;
constexpr std::uint8_t kDebugNearYByte = 176;
constexpr std::uint8_t kDebugFarYByte = 48;
constexpr std::uint8_t kDebugAttackerPalette = 32;
constexpr std::uint8_t kDebugTargetPalette = 48;

// Keeps the low 16 bits, so 32768 becomes -32768 and box arithmetic wraps instead of saturating.
std::int16_t Wrap16(int v) { return static_cast<std::int16_t>(static_cast<std::uint16_t>(v)); }
std::int32_t Wrap32(std::int64_t v) { return static_cast<std::int32_t>(static_cast<std::uint64_t>(v)); }
// Arithmetic shift right without shifting a negative value.
std::int32_t Sar(std::int32_t v, int n) {
    // Rounds down, not toward zero: for -5 and a shift of 1, the complement 4 becomes 2, and its
    // complement is the result -3.
    return v < 0 ? static_cast<std::int32_t>(~(~static_cast<std::uint32_t>(v) >> n))
                 : static_cast<std::int32_t>(static_cast<std::uint32_t>(v) >> n);
}
// Multiplies unsigned so that an overflow wraps to the low 32 bits instead of being undefined
// behaviour.
std::int32_t Mul32(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

// One box of this frame's lists, at its position.
struct Listed {
    std::int16_t x;
    std::int16_t y;
    std::int16_t width;
    std::int16_t height;
    // Index into HitBuf and lists.positions; the narrow type requires kHitBoxes to be no more than
    // 256.
    std::uint8_t box;
    bool nearPlayer;
    bool present = true;  // false when the owner is gone
};

struct Lists {
    std::array<std::uint8_t, kHitBoxes> targets;         // the blocks in group order, then the player part
    // Block b covers targets from blockStart[b] up to, but not including, blockStart[b + 1]; the
    // extra entry closes the last block.
    std::array<std::int16_t, kHitBoxes + 1> blockStart;  // blockCount + 1 entries
    int blockCount = 0;
    int playerBlock = -1;  // the block of the ships' boxes, −1 none
    std::array<Listed, kHitBoxes> attackers;
    int attackerCount = 0;
    std::array<Listed, kHitBoxes> contactA;  // ships and Helpers
    int contactACount = 0;
    std::array<Listed, kHitBoxes> contactB;
    int contactBCount = 0;
    std::array<Listed, kHitBoxes> positions;  // by box index
    std::array<std::int16_t, kHitBoxes> groupCount;
};
Lists lists;

struct AlivePlayer {
    bool alive;
    std::int16_t x;
    std::int16_t y;
};

// Intersects two spans on one axis. With a = 10 and aLength = 8, a target at 6 of length 10 gives
// w = 6, so start 10 and length 6; a target at 12 of length 4 gives w = 6, cut to length 4 from
// 12. Spans that merely touch give w = 0 and do not overlap.
bool Overlap1(std::int16_t a, std::int16_t aLength, std::int16_t t, std::int16_t tLength, std::int16_t& start,
              std::int16_t& length) {
    if (t < a) {
        const std::int16_t w = Wrap16(t + tLength - a);
        if (w <= 0) return false;
        length = std::min(w, aLength);
        start = a;
    } else {
        const std::int16_t w = Wrap16(aLength - Wrap16(t - a));
        if (w <= 0) return false;
        length = std::min(w, tLength);
        start = t;
    }
    return true;
}

bool Overlap(const Listed& a, const Listed& t, HitRect& region) {
    std::int16_t left = 0, width = 0, bottom = 0, height = 0;
    if (!Overlap1(a.x, a.width, t.x, t.width, left, width)) return false;
    if (!Overlap1(a.y, a.height, t.y, t.height, bottom, height)) return false;
    region = {left, bottom, Wrap16(left + width), Wrap16(bottom + height)};
    // Overlap1 can return true with length 0 when one of the boxes has no extent, so the sizes are
    // tested once more.
    return width > 0 && height > 0;
}

// The first box's action always runs before the second's. For a bullet and a ship this order is
// essential, since HitActP ignores a target hit unless the attacker has just set HitNowTime.
void Report(int first, HitCode firstCode, int second, HitCode secondCode, const HitRect& region) {
    HitEntry& a = HitBuf[static_cast<std::size_t>(first)];
    HitEntry& b = HitBuf[static_cast<std::size_t>(second)];
    HitRegion = region;
    HitPartner = &b;
    if (a.action) a.action(a.owner, firstCode);
    // Set again because the first action may have changed the globals; the second one must see the
    // same region with the opposite partner.
    HitRegion = region;
    HitPartner = &a;
    if (b.action) b.action(b.owner, secondCode);
}

std::array<AlivePlayer, 2> AlivePlayers() {
    std::array<AlivePlayer, 2> alive{};
    for (std::size_t n = 0; n < alive.size(); ++n) {
        const _player& p = Player[n];
        alive[n] = {(p.state & playerstate::kPlaying) != 0, Wrap16(Sar(p.x, 16)), Wrap16(Sar(p.y, 16))};
    }
    return alive;
}

// Both axis distances must be 9 or less: for a ship at (100, 50), a bullet box at (109, 41) is
// near and one at (110, 50) is not. The point compared is the box's corner, offsets included,
// against the ship's position.
bool NearAPlayer(const std::array<AlivePlayer, 2>& alive, std::int16_t x, std::int16_t y) {
    return std::any_of(alive.begin(), alive.end(), [&](const AlivePlayer& p) {
        return p.alive && std::abs(p.x - x) <= kNearPlayer && std::abs(p.y - y) <= kNearPlayer;
    });
}

// Bullets keep their full box and get the cheap distance test. Other attackers are cut to the
// left, right and top limits and always count as near a ship.
void ListAttacker(const Listed& box, const HitEntry& entry, const std::array<AlivePlayer, 2>& alive) {
    Listed listed = box;
    if (entry.action == &HitActF) {
        listed.nearPlayer = NearAPlayer(alive, box.x, box.y);
    } else {
        const std::int16_t left = std::max(box.x, kClipLeft);
        // A box at x = -6 of width 20 ends at 14 and keeps width 14 - 4 = 10 from x = 4. One at x
        // = -30 ends at -10, gets width -14 and is dropped below.
        listed.width = Wrap16(std::min(Wrap16(box.x + box.width), kClipRight) - left);
        listed.height = Wrap16(std::min(Wrap16(box.y + box.height), kClipTop) - box.y);
        listed.x = left;
        if (listed.width < 0 || listed.height < 0) return;
        listed.nearPlayer = true;
    }
    lists.attackers[static_cast<std::size_t>(lists.attackerCount++)] = listed;
}

// Positions every box in use and sorts it into the attacker, target and contact lists.
void BuildLists() {
    const auto alive = AlivePlayers();
    lists.attackerCount = lists.contactACount = lists.contactBCount = 0;
    lists.groupCount.fill(0);
    int shipTargets = 0;
    for (int p = 0; p < HitBlankPtr; ++p) {
        const int i = HitStack[static_cast<std::size_t>(p)];
        const HitEntry& entry = HitBuf[static_cast<std::size_t>(i)];
        std::int16_t ox = 0, oy = 0;
        Listed& box = lists.positions[static_cast<std::size_t>(i)];
        // Entered as absent first, so that a box whose owner has no position is skipped by the
        // later passes too.
        box = {0, 0, 0, 0, static_cast<std::uint8_t>(i), false, false};
        if (!HitOwnerPosition(entry.owner, ox, oy)) continue;
        box = {Wrap16(ox + entry.offsetX),
               Wrap16(oy + entry.offsetY),
               entry.width,
               entry.height,
               static_cast<std::uint8_t>(i),
               false,
               true};
        if (entry.flags & hitflag::kTarget) {
            // Ship boxes are counted apart from the groups, because they form one block of their
            // own at the end, which PairAttackers can skip as a whole.
            if (entry.action == &HitActP)
                ++shipTargets;
            else
                ++lists.groupCount[static_cast<std::size_t>(entry.group) % kHitBoxes];
        }
        // The flags are tested independently, so one box can stand in several lists.
        if (entry.flags & hitflag::kAttacker) ListAttacker(box, entry, alive);
        if (entry.flags & hitflag::kContact) {
            if (entry.action == &HitActP || entry.action == &HitActH)
                lists.contactA[static_cast<std::size_t>(lists.contactACount++)] = box;
            else
                lists.contactB[static_cast<std::size_t>(lists.contactBCount++)] = box;
        }
    }
    // Counting sort of the targets by group: a block per group, its members in reverse stack order.
    std::array<std::int16_t, kHitBoxes> fill{};
    int at = 0;
    lists.blockCount = 0;
    // Turns counts into start positions. With two boxes in group 3 and one in group 7, the blocks
    // start at 0 and 2 and the ships' block would start at 3. Groups without boxes make no block,
    // so there are never more blocks than targets.
    for (int g = 0; g < kHitBoxes; ++g) {
        const std::int16_t count = lists.groupCount[static_cast<std::size_t>(g)];
        if (count == 0) continue;
        fill[static_cast<std::size_t>(g)] = static_cast<std::int16_t>(at);
        lists.blockStart[static_cast<std::size_t>(lists.blockCount++)] = static_cast<std::int16_t>(at);
        at += count;
    }
    lists.playerBlock = -1;
    int shipAt = at;
    if (shipTargets > 0) {
        lists.playerBlock = lists.blockCount;
        lists.blockStart[static_cast<std::size_t>(lists.blockCount++)] = static_cast<std::int16_t>(at);
    }
    // Closes the last block; without it PairAttackers would read a stale end from an earlier
    // frame.
    lists.blockStart[static_cast<std::size_t>(lists.blockCount)] =
        static_cast<std::int16_t>(at + shipTargets);
    for (int p = HitBlankPtr - 1; p >= 0; --p) {
        const int i = HitStack[static_cast<std::size_t>(p)];
        const HitEntry& entry = HitBuf[static_cast<std::size_t>(i)];
        // These conditions have to match those of the counting pass above, or a group would spill
        // into the next block.
        if (!(entry.flags & hitflag::kTarget) || !lists.positions[static_cast<std::size_t>(i)].present ||
            entry.action == &HitActP)
            continue;
        auto& next = fill[static_cast<std::size_t>(entry.group) % kHitBoxes];
        lists.targets[static_cast<std::size_t>(next++)] = static_cast<std::uint8_t>(i);
    }
    // Ships are filled in stack order, unlike the grouped targets, starting right after the last
    // group.
    for (int p = 0; p < HitBlankPtr; ++p) {
        const int i = HitStack[static_cast<std::size_t>(p)];
        const HitEntry& entry = HitBuf[static_cast<std::size_t>(i)];
        if ((entry.flags & hitflag::kTarget) && entry.action == &HitActP &&
            lists.positions[static_cast<std::size_t>(i)].present)
            lists.targets[static_cast<std::size_t>(shipAt++)] = static_cast<std::uint8_t>(i);
    }
}

// Every attacker against each target block: the first member it overlaps is reported, the rest skipped.
void PairAttackers() {
    for (int a = 0; a < lists.attackerCount; ++a) {
        const Listed& attacker = lists.attackers[static_cast<std::size_t>(a)];
        for (int b = 0; b < lists.blockCount; ++b) {
            // A bullet far from both ships skips only their block; it is still tested against the
            // other targets, such as Helpers.
            if (b == lists.playerBlock && !attacker.nearPlayer) continue;
            const int end = lists.blockStart[static_cast<std::size_t>(b + 1)];
            for (int m = lists.blockStart[static_cast<std::size_t>(b)]; m < end; ++m) {
                const int t = lists.targets[static_cast<std::size_t>(m)];
                HitRect region;
                if (!Overlap(attacker, lists.positions[static_cast<std::size_t>(t)], region)) continue;
                Report(attacker.box, HitCode::Attacker, t, HitCode::Target, region);
                // One attacker hits a group at most once per call, so a body built of several
                // boxes with the same group does not take the damage several times. The attacker
                // then goes on to the next block.
                break;
            }
        }
    }
}

// Unlike the attackers, contacts have no early exit: each overlapping pair is reported, even
// several for the same ship.
void PairContacts() {
    for (int a = 0; a < lists.contactACount; ++a)
        for (int b = 0; b < lists.contactBCount; ++b) {
            HitRect region;
            const Listed& first = lists.contactA[static_cast<std::size_t>(a)];
            const Listed& second = lists.contactB[static_cast<std::size_t>(b)];
            if (Overlap(first, second, region))
                Report(first.box, HitCode::Contact, second.box, HitCode::Contact, region);
        }
}

// --- what the partner of a pair is ---

SeqTask* TaskOfOwner(const HitOwner& owner) {
    arcade::Actv* actv = arcade::Resolve(owner.task);
    return actv ? &TaskOf(*actv) : nullptr;
}

// Boxes carry no type field; the action function itself identifies what a box belongs to.
bool PartnerIs(HitAction action) { return HitPartner && HitPartner->action == action; }

// A bomb's strength: the launching character 1-6, 7 or more for hostile bombs; 0 when the task is gone.
std::int16_t BombStrength(const SeqTask& bomb) {
    return arcade::Image().bes16(bomb.enemyData + bombdt::kStrength);
}
bool IsHostile(const SeqTask& bomb) { return BombStrength(bomb) >= bombdt::kFirstHostile; }

// The partner as a bomb task; null when it is not a bomb or its task is gone.
SeqTask* PartnerBomb() { return PartnerIs(&HitActB) ? TaskOfOwner(HitPartner->owner) : nullptr; }
bool PartnerIsHostileBomb() {
    const SeqTask* bomb = PartnerBomb();
    return bomb && IsHostile(*bomb);
}

// Replaces an earlier request; of the old thirdWord only kEndRequestBit survives.
void SetEndRequest(SeqTask& task, std::int16_t request) {
    task.thirdWord = static_cast<std::int16_t>((task.thirdWord & kEndRequestBit) | request);
}

bool ShipGuarded(const _player& ship) { return ship.bombFlag != 0 || ship.invincibility > 0; }

// Without a gameInfo record the boost counts as off, so the reductions in EnemyDamage apply.
bool BoostOff() { return !storage::gameInfo || storage::gameInfo->boostInUse == 0; }

// Takes off three sixteenths: 160 becomes 160 - 3 × 10 = 130. Values from 0 to 15 stay unchanged
// because the shift yields 0.
std::int32_t Reduce(std::int32_t d) { return d - Mul32(3, Sar(d, 4)); }

// A negative flashCount shuts the flash off for that object.
void Flash(int object) {
    if (arcade::AnmObjBuf[object].flashCount >= 0) arcade::AnmTypeSet(object, kFlash, kFlash);
}

// Compares whole hit points with an eighth, a quarter and a half of thirdWord, which bomb tasks
// use for end requests instead. With thirdWord 80, 9 points select picture 1, 15 picture 2 and 30
// picture 3; at 40 or more the picture is left alone. The smallest limit has to be tested first,
// since a value below it is below the others too.
void DamagePicture(const SeqTask& task) {
    const std::int32_t h = Sar(task.hitPoints, 16);
    const std::int32_t m = task.thirdWord;
    if (h < Sar(m, 3))
        arcade::AnmTypeSet(task.object, kDamagePictureMask, 1);
    else if (h < Sar(m, 2))
        arcade::AnmTypeSet(task.object, kDamagePictureMask, 2);
    else if (h < Sar(m, 1))
        arcade::AnmTypeSet(task.object, kDamagePictureMask, 3);
    Flash(task.object);
}

// What hits an enemy: a player shot or a friendly bomb.
struct Attack {
    std::int32_t damage;  // 16.16
    std::int16_t kind;    // a ShotKind
    int killer;
    bool bomb;
};

// Fills attack from the partner and returns false for anything that cannot hurt an enemy, hostile
// bombs included.
bool ReadAttack(Attack& attack) {
    if (PartnerIs(&HitActS)) {
        // HitActS has already run for this pair and may have released the shot, so ShotInawake
        // must leave damage, kind and owner readable in the entry.
        const ShotEntry& shot = ShotBuf[static_cast<std::size_t>(HitPartner->owner.index) % kShots];
        attack = {shot.damage, shot.kind, shot.owner, false};
        return true;
    }
    const SeqTask* bomb = PartnerBomb();
    if (!bomb || IsHostile(*bomb)) return false;
    const arcade::DataImage& image = arcade::Image();
    attack = {image.bes32(bomb->enemyData + bombdt::kDamage),
              image.bes16(bomb->enemyData + bombdt::kAttackKind),
              BombStrength(*bomb) == Player[0].character ? 0 : 1, true};
    return true;
}

std::int32_t EnemyDamage(const SeqTask& task, const Attack& attack) {
    // The shift by 10 makes 1024 the neutral ownDefense: 8 points are 524288, shifted 512, and
    // times 1024 they are 524288 again. Smaller values of ownDefense reduce the damage.
    std::int32_t d = Mul32(Sar(attack.damage, 10), task.ownDefense);
    if (!attack.bomb) {
        if (multiMode != 0) {
            // In multi mode a shot is reduced once, and once more with the boost off. Otherwise
            // player 1's shots count half whatever the boost, and player 0's are reduced only with
            // the boost off.
            d = Reduce(d);
            if (BoostOff()) d = Reduce(d);
        } else if (attack.killer == 1) {
            d = Sar(d, 1);
        } else if (attack.killer == 0 && BoostOff()) {
            d = Reduce(d);
        }
    } else {
        if (multiMode != 0) d = Reduce(d);
        if (BoostOff()) d = Reduce(d);
    }
    if (task.chargeDefense != 0) {
        // 1024 is neutral here as well: a d of 640 with chargeDefense 512 gives 10 × 32 = 320. A
        // charge shot goes through both factors, a bomb kind only through bombDefense, and a zero
        // chargeDefense switches both off.
        if (attack.kind == kShotCharge) d = Mul32(Sar(d, 6), Sar(task.chargeDefense, 4));
        if (attack.kind == kShotCharge || attack.kind == kShotBomb)
            d = Mul32(Sar(d, 6), Sar(task.bombDefense, 4));
    }
    // The clamp keeps the table index valid: stages below 0 use 110 percent and stages above 47
    // use 70. The product is formed in 64 bits so that the percentage cannot overflow before the
    // division.
    const auto stage = static_cast<std::size_t>(std::clamp<std::int32_t>(difficultyStage, 0, 47));
    return Wrap32(static_cast<std::int64_t>(d) * stageLvPower[stage] / 100);
}

// Only main and sub shots earn charge, and only for a ship that is playing and has no aura.
void ChargeKiller(const Attack& attack, std::int32_t damage, std::int32_t hitPointsBefore) {
    if (attack.kind != kShotMain && attack.kind != kShotSub) return;
    if (attack.killer < 0 || attack.killer >= kPlayers) return;
    _player& ship = Player[static_cast<std::size_t>(attack.killer)];
    if (!(ship.state & playerstate::kPlaying) || (ship.control & control::kAura)) return;
    // Three quarters of the damage, so 100 gives 75. When the hit uses up the remaining hit
    // points, the gain is multiplied by a constant-table word instead of being added as it is.
    const std::int32_t gain = damage - damage / 4;
    ship.charge =
        Wrap32(static_cast<std::int64_t>(ship.charge) +
               (hitPointsBefore > damage ? gain : Mul32(gain, ConstWord(constword::kDestroyChargeFactor))));
    // The threshold is in whole units and the charge in 16.16. The unsigned comparison also
    // catches a charge that wrapped to a negative value and sets it to the limit.
    const auto limit = static_cast<std::uint32_t>(ship.chargeThreshold3) << 16;
    if (static_cast<std::uint32_t>(ship.charge) > limit) ship.charge = static_cast<arcade::Fixed>(limit);
}

void ShipDamageFlash(_player& ship, bool holdReset) {
    // A running flash is not restarted, so the sound is not repeated and holdFrames is left alone.
    if (ship.damageFlash > 0) return;
    ship.damageFlash = kDamageFlashFrames;
    if (holdReset) ship.holdFrames = 0;
    arcade::Effect(kEffectShipDamage);
}

void DestroyShip(_player& ship) {
    arcade::Actv* baku = arcade::Summon(JikiBaku, nullptr);
    // Summon can yield no task; the ship then still enters the dying state, just without the
    // explosion. The position is copied, so the explosion stays where the ship was hit.
    if (baku) {
        auto& work = baku->own<JikiBakuWork>();
        work.x = Wrap16(Sar(ship.x, 16));
        work.y = Wrap16(Sar(ship.y, 16));
    }
    ship.shipDisplay = kShipDying;
}

}  // namespace

void HitManagerInit() { pool::Reset(HitStack, HitBlankPtr); }

int HitAwake() { return pool::Take(HitStack, HitBlankPtr); }

// Logs and does nothing when no box is in use, so HitBlankPtr cannot fall below zero.
void HitInawake(int i) {
    if (arcade::AssertLog(HitBlankPtr <= 0, "hit.c  HitInawake()", "HitBuf UnderFlow")) return;
    pool::Free(HitStack, HitBlankPtr, i);
}

// Returns kNoHitBox when the pool is exhausted, and callers have to check for it. The box's shape
// is read from the image record at list.
int NewHitBox(arcade::ImageAddress list, HitAction action, const HitOwner& owner) {
    const int box = HitAwake();
    if (box == kNoHitBox) return kNoHitBox;
    const arcade::DataImage& image = arcade::Image();
    HitEntry& entry = HitBuf[static_cast<std::size_t>(box)];
    entry.action = action;
    entry.owner = owner;
    entry.offsetX = image.bes16(list + hitareadt::kOffsetX);
    entry.offsetY = image.bes16(list + hitareadt::kOffsetY);
    entry.flags = image.u8(list + hitareadt::kFlags);
    // Sizes are unsigned bytes, 0 to 255, while the offsets above are signed and can lie left of
    // or below the owner.
    entry.width = image.u8(list + hitareadt::kWidth);
    entry.height = image.u8(list + hitareadt::kHeight);
    // Its own number as group puts the box in a block by itself. Owners whose boxes should be hit
    // only once together have to give them a common group afterwards.
    entry.group = static_cast<std::int16_t>(box);
    return box;
}

// Returns false for an index out of range, a vanished task or no owner, and then leaves x and y
// untouched. Array owners hold 16.16 positions that are cut to whole pixels; tasks already hold
// whole pixels.
bool HitOwnerPosition(const HitOwner& owner, std::int16_t& x, std::int16_t& y) {
    auto pixels = [&](arcade::Fixed fx, arcade::Fixed fy) {
        x = Wrap16(Sar(fx, 16));
        y = Wrap16(Sar(fy, 16));
        return true;
    };
    const auto i = static_cast<std::size_t>(owner.index);
    switch (owner.kind) {
        case HitOwnerKind::Ship:
            return owner.index >= 0 && owner.index < kPlayers && pixels(Player[i].x, Player[i].y);
        case HitOwnerKind::Shot:
            return owner.index >= 0 && owner.index < kShots && pixels(ShotBuf[i].x, ShotBuf[i].y);
        case HitOwnerKind::Fire:
            return owner.index >= 0 && owner.index < kFires && pixels(FireBuf[i].x, FireBuf[i].y);
        case HitOwnerKind::Item:
            return owner.index >= 0 && owner.index < kItems && pixels(ItemBuf[i].x, ItemBuf[i].y);
        case HitOwnerKind::Task:
            if (const SeqTask* task = TaskOfOwner(owner)) {
                x = task->x;
                y = task->y;
                return true;
            }
            return false;
        case HitOwnerKind::None:
            break;
    }
    return false;
}

void HitManager() {
    // Lets pause levels up to kHitPauseLevel through; above that no lists are built and no action
    // is called.
    if (arcade::NowPause > kHitPauseLevel) return;
    BuildLists();
    // After the stage end attacks no longer count, but contacts are still paired.
    if (StageEnd == 0) PairAttackers();
    PairContacts();
}

int HitActS(const HitOwner& owner, HitCode code) {
    if (code != HitCode::Attacker || owner.index < 0 || owner.index >= kShots) return 0;
    ShotEntry& shot = ShotBuf[static_cast<std::size_t>(owner.index)];
    if (shot.sprite == 0) return 0;
    const bool enemy = PartnerIs(&HitActE);
    const bool plain = PartnerIs(&HitActD);
    const bool hostileBomb = PartnerIsHostileBomb();
    // A shot with a handler is not released here; it only changes state, and only from the two
    // flying states, so a second hit cannot restart its ending.
    if (shot.handler) {
        if ((enemy || plain || hostileBomb) && (shot.state == kShotFlying || shot.state == kShotSecondPhase))
            shot.state = kShotHit;
        return 0;
    }
    if (enemy || plain) {
        ShotInawake(owner.index);
        // The sound plays only if NewHitMark moved NowTick_HitMark away from zero, so further hits
        // made while it is non-zero stay silent.
        const bool sparked = NowTick_HitMark == 0;
        NewHitMark();
        if (sparked && NowTick_HitMark != 0) arcade::Effect(enemy ? kEffectHitEnemy : kEffectHitPlain);
    } else if (hostileBomb) {
        ShotInawake(owner.index);
    }
    return 0;
}

int HitActF(const HitOwner& owner, HitCode code) {
    if (code != HitCode::Attacker || owner.index < 0 || owner.index >= kFires) return 0;
    FireEntry& fire = FireBuf[static_cast<std::size_t>(owner.index)];
    if (fire.sprite == 0) return 0;
    auto erase = [&] {
        // The erase effect takes its kind and position from the entry, so it has to come before
        // FireInawake.
        ShellErase(fire.eraseKind, Sar(fire.x, 16), Sar(fire.y, 16));
        FireInawake(owner.index);
    };
    if (PartnerIs(&HitActP)) {
        const int n = HitPartner->owner.index;
        if (n < 0 || n >= kPlayers) return 0;
        const _player& ship = Player[static_cast<std::size_t>(n)];
        // A bullet flies on through a guarded ship, and in multi mode through player 1's ship as
        // well; HitNowTime stays unset, so HitActP ignores the pair too.
        if (ShipGuarded(ship) || (multiMode != 0 && n != 0)) return 0;
        HitNowTime = 1;
        erase();
    } else if (PartnerIs(&HitActH)) {
        erase();
    } else if (const SeqTask* bomb = PartnerBomb(); bomb && !IsHostile(*bomb)) {
        erase();
    }
    return 0;
}

int HitActB(const HitOwner& owner, HitCode code) {
    if (code != HitCode::Attacker) return 0;
    SeqTask* bomb = TaskOfOwner(owner);
    // A positive thirdWord means an end is already requested, so the first hit decides how the
    // bomb ends.
    if (!bomb || bomb->thirdWord > 0) return 0;
    const bool hostile = IsHostile(*bomb);
    auto hit = [&] {
        bomb->LocalWork[kHitWord] |= kTouchedAndHit;
        SetEndRequest(*bomb, kEndRequestHit);
    };
    if (PartnerIs(&HitActP)) {
        if (!hostile) return 0;
        // A guarded ship still marks the hostile bomb as touched and hit, but only an unguarded
        // one ends the bomb and sets HitNowTime.
        bomb->LocalWork[kHitWord] |= kTouchedAndHit;
        const int n = HitPartner->owner.index;
        if (n >= 0 && n < kPlayers && !ShipGuarded(Player[static_cast<std::size_t>(n)])) {
            SetEndRequest(*bomb, kEndRequestHit);
            HitNowTime = 1;
        }
    } else if ((PartnerIs(&HitActH) && hostile) || (PartnerIs(&HitActE) && !hostile)) {
        hit();
    } else if (const SeqTask* other = PartnerBomb(); other && IsHostile(*other) != hostile) {
        // Bombs of opposite sides get their own end request and do not set the touched and hit
        // bits; bombs of the same side pass each other.
        SetEndRequest(*bomb, kEndRequestBombHit);
    } else if (PartnerIs(&HitActD) && !hostile) {
        SetEndRequest(*bomb, kEndRequestHit);
    }
    return 0;
}

// Does nothing itself, but its address is how shots and bombs recognise this kind of box through
// PartnerIs.
int HitActD(const HitOwner&, HitCode) { return 0; }

int HitActH(const HitOwner& owner, HitCode code) {
    SeqTask* task = TaskOfOwner(owner);
    if (!task || task->itemData != 0) return 0;
    if (code == HitCode::Target) {
        const SeqTask* bomb = PartnerBomb();
        const bool hostileBomb = bomb && IsHostile(*bomb);
        if (!hostileBomb && !PartnerIs(&HitActF)) return 0;
        // Only a Helper with ownDefense 0 loses hit points: 8 for a bullet, the image record's
        // value for a hostile bomb. Others are merely marked as touched and hit.
        if (task->ownDefense == 0) {
            const std::int32_t damage = hostileBomb ? arcade::Image().bes32(bomb->enemyData + bombdt::kDamage)
                                                    : 8 * arcade::kFixedOne;
            task->hitPoints = Wrap32(static_cast<std::int64_t>(task->hitPoints) - damage);
            DamagePicture(*task);
        }
        task->LocalWork[kHitWord] |= kTouchedAndHit;
    } else if (code == HitCode::Contact && PartnerIs(&HitActE)) {
        task->LocalWork[kHitWord] |= kTouched;
    }
    return 0;
}

int HitActE(const HitOwner& owner, HitCode code) {
    if (code != HitCode::Target) return 0;
    arcade::Actv* actv = arcade::Resolve(owner.task);
    if (!actv) return 0;
    SeqTask& task = TaskOf(*actv);
    Attack attack{};
    // Negative hit points mean the enemy is already beaten and takes no further damage; exactly 0
    // still accepts a hit.
    if (task.hitPoints < 0 || !ReadAttack(attack)) return 0;
    const std::int32_t damage = EnemyDamage(task, attack);
    // ChargeKiller needs the value before the subtraction to tell whether this hit was the
    // destroying one.
    const std::int32_t before = task.hitPoints;
    task.hitPoints = Wrap32(static_cast<std::int64_t>(task.hitPoints) - damage);
    task.killer = static_cast<std::uint8_t>(attack.killer);
    ChargeKiller(attack, damage, before);
    DamagePicture(task);
    // A part with taskFlag set passes the same damage, computed from its own defence, on to its
    // parent, which also inherits the killer. The parent flashes but its damage picture is not
    // chosen here.
    if (task.taskFlag != 0 && actv->parent) {
        SeqTask& master = TaskOf(*actv->parent);
        master.hitPoints = Wrap32(static_cast<std::int64_t>(master.hitPoints) - damage);
        master.killer = task.killer;
        Flash(master.object);
    }
    return 0;
}

int HitActP(const HitOwner& owner, HitCode code) {
    // Taken and cleared before any early return, so a flag set for one pair can never count for a
    // later one.
    const std::int16_t hitNow = HitNowTime;
    HitNowTime = 0;
    if (owner.index < 0 || owner.index >= kPlayers) return 0;
    const int n = owner.index;
    _player& ship = Player[static_cast<std::size_t>(n)];
    if (ShipGuarded(ship) || ship.shipDisplay == kShipDying || BattleEnd != 0) return 0;
    const bool multi = multiMode != 0;
    if (code == HitCode::Target) {
        if (hitNow != 1 || !(PartnerIs(&HitActF) || PartnerIsHostileBomb())) return 0;
        // In multi mode a hit costs player 0 power instead of the ship. Otherwise it destroys
        // player 0's ship at once, while player 1's ship only flashes.
        if (multi) {
            if (n != 0) return 0;
            ShipDamageFlash(ship, true);
            HitActPowerDown();
        } else if (n == 0) {
            DestroyShip(ship);
        } else {
            // Restarts the 60 frames on each hit, whereas ShipDamageFlash leaves a running flash
            // alone.
            Player[1].damageFlash = kDamageFlashFrames;
            arcade::Effect(kEffectShipDamage);
        }
    } else if (code == HitCode::Contact) {
        if (multi && n != 0) return 0;
        const bool enemy = PartnerIs(&HitActE);
        if (!enemy && !PartnerIs(&HitActB)) return 0;
        // While the damage flash is above zero, further contact costs nothing; without this test
        // an overlap would take a power level on every call.
        if (ship.damageFlash > 0) return 0;
        ShipDamageFlash(ship, !enemy);
        if (n == 0) HitActPowerDown();
    }
    return 0;
}

// Takes one level from each shot type that has any, always from player 0. With main level 2 and
// sub level 1 the result is 1 and 0.
void HitActPowerDown() {
    _player& ship = Player[0];
    const bool mainDown = ship.mainShotLevel > 0;
    if (mainDown) {
        ship.powerUpMark = kPowerDownMark;
        --ship.mainShotLevel;
        NewPower(kPowerDownLabel, Sar(ship.x, 16), Sar(ship.y, 16));
        arcade::Effect(kEffectPowerDown);
    }
    if (ship.subShotLevel > 0) {
        --ship.subShotLevel;
        // The sound has already played if the main shot lost a level, so it is not started twice.
        if (!mainDown) arcade::Effect(kEffectPowerDown);
    }
}

void DisplayHit() {
    for (int p = 0; p < HitBlankPtr; ++p) {
        const HitEntry& entry = HitBuf[static_cast<std::size_t>(HitStack[static_cast<std::size_t>(p)])];
        std::int16_t x = 0, y = 0;
        if (!HitOwnerPosition(entry.owner, x, y)) continue;
        x = Wrap16(x + entry.offsetX);
        y = Wrap16(y + entry.offsetY);
        // Attacker takes precedence for a box that is also a target; boxes that are neither use
        // palette 0.
        const std::uint8_t palette = (entry.flags & hitflag::kAttacker) ? kDebugAttackerPalette
                                     : (entry.flags & hitflag::kTarget) ? kDebugTargetPalette
                                                                        : 0;
        for (const DebugCorner& corner : kDebugCorners) {
            // Checked before each corner, since one box adds up to four entries; a full list ends
            // the whole drawing.
            if (arcade::AssertLog(arcade::HitPrtCnt >= static_cast<int>(arcade::kHitPrtEntries),
                                  "hit.c  DisplayHit()", "Debug Display Over"))
                return;
            // Places the 16-pixel tile inside the far edge: a box at x = 100 of width 40 gets its
            // far tile at 124. In boxes smaller than 16 pixels the corner tiles overlap.
            const int cx = corner.farX ? x + entry.width - kDebugTile : x;
            const int cy = corner.farY ? y + entry.height - kDebugTile : y;
            const std::uint16_t attribute =
                arcade::HasVideoMemory()
                    ? arcade::WriteAttribute(video::SpriteAttribute{
                          .vertical = static_cast<std::uint16_t>(cx & video::attr::kPositionMask),
                          .horizontal = static_cast<std::uint16_t>(cy & video::attr::kPositionMask),
                          .height = corner.farX ? video::attr::kFlip : std::uint8_t{0},
                          .zoomV = arcade::kZoomOne,
                          .width = corner.farY ? kDebugFarYByte : kDebugNearYByte,
                          .zoomH = arcade::kZoomOne,
                          .palette = palette,
                          .depth = 0,
                          .tile = kDebugTileNumber,
                      })
                    : arcade::kNoAttribute;
            if (attribute == arcade::kNoAttribute) continue;
            arcade::Hit_Prt[static_cast<std::size_t>(arcade::HitPrtCnt++)] = attribute;
        }
    }
}

void JikiBakuConst() {
    arcade::NowActv->own<JikiBakuWork>().counter = 0;
    arcade::Effect(kEffectShipExplosion);
}

// Counts its own calls: the first only advances the counter, the second starts both explosions and
// the twelfth throws the debris and ends the task.
void JikiBakuActv() {
    auto& work = arcade::NowActv->own<JikiBakuWork>();
    if (work.counter == kExplodeAt) {
        NewExplosion(JikiBigExp, work.x, work.y, kExplosionPriority);
        NewExplosion(JikiSmallExp, work.x, work.y, kExplosionPriority);
    }
    if (work.counter > kDebrisAfter) {
        NewSmallRing(work.x, work.y);
        NewManyPiece(SysGraphEntry(sysgraph::kShipDebris), work.x, work.y, kDebrisBank);
        // Comes after the last use of work, which belongs to the task; the return keeps the
        // counter from being touched afterwards.
        arcade::dismiss(arcade::NowActv);
        return;
    }
    ++work.counter;
}

}  // namespace game
