// A small data image for the shot, bullet and collision tests (main-shot records, sprite definitions,
// hit-box lists, bullet records and the system graphics entries they use), and a fixture that boots the
// shot, bullet and hit-box pools around it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "arcade/actv.h"
#include "arcade/anmobj.h"
#include "arcade/assert.h"
#include "arcade/image.h"
#include "arcade/layout.h"
#include "game/fire.h"
#include "game/gamedata.h"
#include "game/hit.h"
#include "game/mode.h"
#include "game/multi.h"
#include "game/player.h"
#include "game/rank.h"
#include "game/shot.h"
#include "game/stage.h"
#include "game/subanm.h"
#include "storage/records.h"

namespace game::combattest {

using arcade::ImageAddress;

// The addresses from here to kImageEnd form a chain, each one derived from the block before it. A
// block that grows must have its gap widened too, or its last bytes land in the next block; the
// later addresses then move by themselves.
inline constexpr ImageAddress kSeq = arcade::kSequencePtr;
// 64 entries of four bytes fill the 0x100 bytes up to kShotTable exactly.
inline constexpr ImageAddress kSysGraphTable = kSeq + 0x100;  // 64 entries
inline constexpr ImageAddress kShotTable = kSysGraphTable + 0x100;
inline constexpr ImageAddress kMainRecords = kShotTable + 0x20;  // character 1: five records
// The builder fills three of the four entries; the last stays all zero.
inline constexpr ImageAddress kPatterns = kMainRecords + 0x60;   // four pattern entries
inline constexpr ImageAddress kSprites = kPatterns + 0x60;       // three definitions
inline constexpr ImageAddress kShotBox = kSprites + 0x30;        // attacker 4 × 4 at (−2, −2)
// Three boxes of eight bytes use 24 of the 32 bytes reserved here.
inline constexpr ImageAddress kBulletBoxes = kShotBox + 0x10;    // kinds 0-2: attacker 4 × 4 at (−2, −2)
// Kinds are 16 bytes apart, so the address stored in a bullet tells its kind. Nothing is written
// here, and the definitions stay zero.
inline constexpr ImageAddress kBulletSprites = kBulletBoxes + 0x20;
inline constexpr ImageAddress kFireRecord = kBulletSprites + 0x40;  // free for each test's record
inline constexpr ImageAddress kConstants = kFireRecord + 0x40;      // ConstTbl, all 0
inline constexpr ImageAddress kImageEnd = kConstants + 4 * arcade::layout::kConstWords;

// Fixed numbers have 16 fraction bits, so this is 1.0, the damage of the first shot level.
inline constexpr arcade::Fixed kMainDamage = 0x10000;
inline constexpr arcade::Fixed kMainSpeed = 0x80000;  // 8 pixels a frame, straight up
inline constexpr std::int16_t kPerVolley = 3;
inline constexpr std::int16_t kMainLimit = 6;

// A multiplication takes negative positions as well: Px(-2) is -131072. The product must fit an
// int, which limits pixels to -32768 to 32767.
inline constexpr arcade::Fixed Px(int pixels) { return static_cast<arcade::Fixed>(pixels * 65536); }

// Builds the image in memory. Callers pass absolute image addresses and u8 turns them into offsets
// from kImageFirst. The vector starts out as zeros, so whatever the builder does not write reads
// as 0, and a write past kImageEnd throws from at() instead of spoiling memory.
class Bytes {
  public:
    Bytes() : bytes_(kImageEnd - arcade::kImageFirst) {}
    // Keeps the low eight bits only, which lets be16 and be32 pass shifted values without masking
    // them: be16 of 0x1234 stores 0x12, then 0x34.
    void u8(ImageAddress at, std::uint32_t v) {
        bytes_.at(at - arcade::kImageFirst) = static_cast<std::uint8_t>(v);
    }
    void be16(ImageAddress at, std::uint32_t v) {
        u8(at, v >> 8);
        u8(at + 1, v);
    }
    void be32(ImageAddress at, std::uint32_t v) {
        be16(at, v >> 16);
        be16(at + 2, v);
    }
    // Writes a list of exactly one box. Offsets may be negative and are stored as 16-bit two's
    // complement, -2 as 0xFFFE. Width and height are single bytes, so a value above 255 would lose
    // its high bits.
    void box(ImageAddress at, int x, int y, int flags, int w, int h) {
        be16(at + hitareadt::kOffsetX, static_cast<std::uint16_t>(x));
        be16(at + hitareadt::kOffsetY, static_cast<std::uint16_t>(y));
        u8(at + hitareadt::kFlags, static_cast<std::uint32_t>(flags));
        u8(at + hitareadt::kWidth, static_cast<std::uint32_t>(w));
        u8(at + hitareadt::kCount, 1);
        u8(at + hitareadt::kHeight, static_cast<std::uint32_t>(h));
    }
    std::vector<std::uint8_t>& data() { return bytes_; }

  private:
    std::vector<std::uint8_t> bytes_;
};

inline std::vector<std::uint8_t> BuildCombatImage() {
    Bytes b;
    b.be32(kSeq + arcade::layout::seq::kSysGraph, kSysGraphTable);
    b.be32(kSeq + arcade::layout::seq::kShotDt, kShotTable);
    b.be32(kSeq + arcade::layout::seq::kConstTbl, kConstants);
    // Only the first entry of the table is filled, so a test ship has to be character 1, as InPlay
    // makes it.
    b.be32(kShotTable, kMainRecords);
    // The five levels share one pattern list and differ only in damage, which is (level + 1) times
    // kMainDamage: 0x10000 at level 0 and 0x50000 at level 4.
    for (ImageAddress level = 0; level < 5; ++level) {
        const ImageAddress r = kMainRecords + shotdt::kBytes * level;
        b.be32(r + shotdt::kPatterns, kPatterns);
        b.be32(r + shotdt::kDamage, static_cast<std::uint32_t>(kMainDamage * static_cast<int>(level + 1)));
        b.be16(r + shotdt::kPerVolley, static_cast<std::uint16_t>(kPerVolley));
        b.be16(r + shotdt::kMainLimit, static_cast<std::uint16_t>(kMainLimit));
    }
    // One entry for each of the kPerVolley shots. The horizontal offsets are -8, 0 and 8 for k =
    // 0, 1 and 2, so the three shots leave side by side.
    for (ImageAddress k = 0; k < 3; ++k) {
        const ImageAddress e = kPatterns + shotpattern::kBytes * k;
        b.be32(e + shotpattern::kSprites, kSprites);
        b.be32(e + shotpattern::kHitBoxes, kShotBox);
        b.be32(e + shotpattern::kSpeed, static_cast<std::uint32_t>(kMainSpeed));
        b.be16(e + shotpattern::kAngle, 0);
        b.be16(e + shotpattern::kOffsetX, static_cast<std::uint16_t>(-8 + 8 * static_cast<int>(k)));
        b.be16(e + shotpattern::kOffsetY, 10);
    }
    b.box(kShotBox, -2, -2, hitflag::kAttacker, 4, 4);
    for (ImageAddress kind = 0; kind < 3; ++kind) {
        b.box(kBulletBoxes + 8 * kind, -2, -2, hitflag::kAttacker, 4, 4);
        // The table is indexed by entry and each entry is a four-byte address, hence the factor 4.
        // The three kinds occupy consecutive entries from kBulletHitBox0 and from kBulletSprite0.
        b.be32(kSysGraphTable + 4 * (sysgraph::kBulletHitBox0 + kind), kBulletBoxes + 8 * kind);
        b.be32(kSysGraphTable + 4 * (sysgraph::kBulletSprite0 + kind), kBulletSprites + 16 * kind);
    }
    // data() returns a reference, so without the move the whole vector would be copied out of the
    // local builder.
    return std::move(b.data());
}

// The pools booted over the image, every player empty, a single-player game with the boost word set.
class CombatWorld : public ::testing::Test {
  protected:
    // The order matters. The image is attached before DataAddressInit, which reads it, and
    // ActvBlank points at the pool before ActvInit runs. The pools are set up last, over a known
    // game state.
    void SetUp() override {
        image_ = BuildCombatImage();
        arcade::Image().attach(image_);
        pool_ = std::make_unique<arcade::ActvPool>();
        arcade::ActvBlank = pool_.get();
        arcade::ActvInit();
        arcade::AnmObjInit();
        // The lambda captures this fixture, so TearDown has to remove the observer before the
        // object goes away.
        arcade::SetAssertObserver([this](std::string_view where, std::string_view what) {
            reports_.push_back(std::string(where) + ": " + std::string(what));
        });
        DataAddressInit();
        storage::gameInfo = std::make_unique<storage::GameInfo>();
        storage::gameInfo->boostInUse = storage::kPaidStartBoost;
        for (_player& p : Player) p = _player{};
        Player1 = &Player[0];
        Player2 = &Player[1];
        multiMode = 0;
        StageEnd = 0;
        BattleEnd = 0;
        arcade::NowPause = 0;
        difficultyStage = 0;
        Round = 0;
        EnemyRank = 0;
        HitManagerInit();
        ShotManagerInit();
        FireManagerInit();
        SubAnmInit();  // the explosions of destroyed enemies read this image's animation table
        HitNowTime = 0;
    }
    void TearDown() override {
        arcade::SetAssertObserver({});
        // The global pointer is cleared here because pool_ is destroyed with the fixture, after
        // TearDown.
        arcade::ActvBlank = nullptr;
        arcade::Image().detach();
        storage::gameInfo.reset();
    }

    // Player n in play at pixel (x, y) with character 1.
    _player& InPlay(int n, int x, int y) {
        // n serves both as the slot in Player and as the record's own index, and it is not
        // range-checked. Fields not set here keep the zeros from SetUp.
        _player& p = Player[static_cast<std::size_t>(n)];
        p.state = playerstate::kInPlay;
        p.character = 1;
        p.index = static_cast<std::int8_t>(n);
        p.x = Px(x);
        p.y = Px(y);
        p.shipDisplay = kShipNormal;
        return p;
    }

    // Writes into the attached image, big-endian.
    void Poke16(ImageAddress at, std::uint32_t v) {
        arcade::Image().setU8(at, static_cast<std::uint8_t>(v >> 8));
        arcade::Image().setU8(at + 1, static_cast<std::uint8_t>(v));
    }
    // The high half goes first: 0x00020000 is stored as the bytes 00 02 00 00.
    void Poke32(ImageAddress at, std::uint32_t v) {
        Poke16(at, v >> 16);
        Poke16(at + 2, v);
    }

    // Takes hit boxes until only `left` are free.
    void FillHitBoxes(int left) {
        while (kHitBoxes - HitBlankPtr > left) ASSERT_NE(HitAwake(), kNoHitBox);
    }

    // Assertion reports as "where: what", in the order they came. A test that expects a refusal
    // can count them.
    std::vector<std::string> reports_;

  private:
    std::vector<std::uint8_t> image_;
    std::unique_ptr<arcade::ActvPool> pool_;
};

}  // namespace game::combattest
