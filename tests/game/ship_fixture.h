// A small data image with the six character records, their hit boxes and the charge constants, and a
// fixture that boots the pools the players use around it: the common ground of the player, player
// manager and ship tests.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "arcade/actv.h"
#include "arcade/anmobj.h"
#include "arcade/assert.h"
#include "arcade/image.h"
#include "arcade/input.h"
#include "arcade/layout.h"
#include "arcade/settings.h"
#include "arcade/sound.h"
#include "game/boot.h"
#include "game/gamedata.h"
#include "game/hit.h"
#include "game/item.h"
#include "game/jiki.h"
#include "game/mode.h"
#include "game/multi.h"
#include "game/pixel.h"
#include "game/player.h"
#include "game/shot.h"
#include "game/stage.h"
#include "game/subanm.h"
#include "hooks_record.h"
#include "platform/audio.h"
#include "storage/init_table.h"
#include "storage/records.h"
#include "storage/save_manager.h"

namespace game::shiptest {

using arcade::ImageAddress;

// Where things lie in the test image.
inline constexpr ImageAddress kSeq = arcade::kSequencePtr;
// The table takes six 4-byte record addresses, 24 of the 0x20 bytes reserved before kConstants.
// The regions follow one another by address, so enlarging one moves those behind it.
inline constexpr ImageAddress kShipTable = kSeq + 0x100;
inline constexpr ImageAddress kConstants = kShipTable + 0x20;
inline constexpr ImageAddress kRecords = kConstants + 4 * arcade::layout::kConstWords;
inline constexpr ImageAddress kHitLists =
    kRecords + arcade::layout::ship::kBytes * arcade::layout::kShipRecords;
inline constexpr ImageAddress kPictures = kHitLists + 0x100;  // 10 cells of 12 bytes per character
inline constexpr ImageAddress kScripts = kPictures + 0x400;
inline constexpr ImageAddress kAuraPictures = kScripts + 0x100;  // 6 animations of 0x40 bytes per character
// Six characters with six animations of 0x40 bytes need 0x900 bytes. The last one, AuraOf(6, 1,
// 3), starts at 0x8C0 and ends exactly here. ImageBuilder sizes its buffer from this address, so a
// region added behind the auras must move it.
inline constexpr ImageAddress kImageEnd = kAuraPictures + 6 * 6 * 0x40;

// The values of the records (the same for every character unless said).
inline constexpr arcade::Fixed kHorizontalSpeed = 0x20000;        // 2.0
inline constexpr arcade::Fixed kVerticalSpeed = 0x30000;          // 3.0
inline constexpr arcade::Fixed kDiagonalVerticalSpeed = 0x18000;  // 1.5
// 1.25. The four speeds all differ, so using the wrong axis or the straight speed on a diagonal
// gives a different position.
inline constexpr arcade::Fixed kDiagonalHorizontalSpeed = 0x14000;
inline constexpr std::int16_t kHoldFramesNeeded = 12;
inline constexpr std::int16_t kBombCooldown = 30;
inline constexpr std::array<std::int16_t, 5> kMainIntervals{1, 5, 4, 3, 2};  // level 0 fires every frame
inline constexpr std::array<std::int16_t, 4> kSubIntervals{20, 18, 16, 14};
inline constexpr std::int16_t kAuraPeriod = 1;
inline constexpr std::int32_t kInvincibilityWord = 20;  // a placement gives 200 frames

// Charge steps K(8), K(9), K(10) of character c: 10 + c − 1, 20 + c − 1, 30 + c − 1.
inline constexpr std::int32_t K(int step, int character) { return 10 * (step - 7) + character - 1; }
// Each threshold builds on the one before. Character 1 has the steps 10, 20 and 30, which give 6 *
// 10 = 60, then 60 + 10 * 20 = 260, then 260 + 18 * 30 = 800. Character 6 ends at 970, which still
// fits 16 bits.
inline constexpr std::int16_t Threshold1(int c) { return static_cast<std::int16_t>(6 * K(8, c)); }
inline constexpr std::int16_t Threshold2(int c) {
    return static_cast<std::int16_t>(Threshold1(c) + 10 * K(9, c));
}
inline constexpr std::int16_t Threshold3(int c) {
    return static_cast<std::int16_t>(Threshold2(c) + 18 * K(10, c));
}

// Four hit boxes are listed; a ship takes three.
struct Box {
    std::int16_t x, y;
    std::uint8_t flags, width, height;
};
inline constexpr std::array<Box, 4> kBoxes{
    {{-8, 4, 3, 16, 12}, {6, -10, 2, 8, 20}, {0, 0, 1, 4, 4}, {1, 1, 1, 1, 1}}};

// Characters count from 1 here and in the helpers below, while the records are laid out from 0,
// hence the c - 1.
inline ImageAddress RecordOf(int c) {
    return kRecords + arcade::layout::ship::kBytes * static_cast<ImageAddress>(c - 1);
}
// A bank is two cells of 12 bytes, one for each phase, so five banks fill 120 of a character's
// 0x80 bytes. The last cell is bank 4, phase 1, at offset 96 + 12 = 108.
inline ImageAddress PictureOf(int c, int bank, int phase) {
    return kPictures + 0x80 * static_cast<ImageAddress>(c - 1) + 24 * static_cast<ImageAddress>(bank) +
           12 * static_cast<ImageAddress>(phase);
}
inline ImageAddress FirstBombOf(int c) { return kScripts + 0x10 * static_cast<ImageAddress>(c - 1); }
// The first scripts end at 0x60 from kScripts, so starting at 0x80 keeps the two groups apart.
inline ImageAddress SecondBombOf(int c) { return kScripts + 0x80 + 0x10 * static_cast<ImageAddress>(c - 1); }
// loop = 0 build-up, 1 loop; level 1-3.
inline ImageAddress AuraOf(int c, int loop, int level) {
    // A character's 0x180 bytes hold two halves of 0xC0, build-up then loop, and each half holds
    // three levels of 0x40.
    return kAuraPictures + 0x180 * static_cast<ImageAddress>(c - 1) + 0xC0 * static_cast<ImageAddress>(loop) +
           0x40 * static_cast<ImageAddress>(level - 1);
}

class ImageBuilder {
  public:
    // The buffer starts zero-filled. Whatever no writer touches therefore reads as 0, including
    // the picture cells, bomb scripts and aura animations, of which only the addresses are
    // written.
    ImageBuilder() : bytes_(kImageEnd - arcade::kImageFirst) {}
    // Writes the high byte first. Bits above the low 16 are cut off when byte() narrows the value,
    // which lets be32 pass its whole word for the lower half: 0x00018000 is stored as 00 01 80 00.
    void be16(ImageAddress at, std::uint32_t v) {
        byte(at, v >> 8);
        byte(at + 1, v);
    }
    void be32(ImageAddress at, std::uint32_t v) {
        be16(at, v >> 16);
        be16(at + 2, v);
    }
    void byte(ImageAddress at, std::uint32_t v) {
        // Turns an image address into a buffer index. The checked access throws for an index past
        // the end, so a layout mistake stops the test instead of damaging memory.
        bytes_.at(at - arcade::kImageFirst) = static_cast<std::uint8_t>(v);
    }
    std::vector<std::uint8_t>& bytes() { return bytes_; }

  private:
    std::vector<std::uint8_t> bytes_;
};

// Writes one character's record, its entry in the ship table and its three charge steps. Signed
// values pass through an unsigned type of the same width, which keeps their bit pattern.
inline void WriteShip(ImageBuilder& b, int c) {
    const ImageAddress r = RecordOf(c);
    b.be32(kShipTable + 4 * static_cast<ImageAddress>(c - 1), r);
    b.be32(r + JikiDt::kSpeeds + 0, static_cast<std::uint32_t>(kHorizontalSpeed));
    b.be32(r + JikiDt::kSpeeds + 4, static_cast<std::uint32_t>(kVerticalSpeed));
    // The diagonal pair is stored vertical first, the reverse of the straight pair above.
    b.be32(r + JikiDt::kSpeeds + 8, static_cast<std::uint32_t>(kDiagonalVerticalSpeed));
    b.be32(r + JikiDt::kSpeeds + 12, static_cast<std::uint32_t>(kDiagonalHorizontalSpeed));
    b.be32(r + JikiDt::kPictures, PictureOf(c, 0, 0));
    b.be32(r + JikiDt::kFirstBombScript, FirstBombOf(c));
    b.be32(r + JikiDt::kHitBoxes, kHitLists);
    b.be16(r + JikiDt::kHoldFramesNeeded, static_cast<std::uint16_t>(kHoldFramesNeeded));
    b.be16(r + JikiDt::kBombCooldown, static_cast<std::uint16_t>(kBombCooldown));
    for (std::size_t i = 0; i < kMainIntervals.size(); ++i)
        b.be16(r + JikiDt::kMainShotIntervals + 2 * static_cast<ImageAddress>(i),
               static_cast<std::uint16_t>(kMainIntervals[i]));
    for (std::size_t i = 0; i < kSubIntervals.size(); ++i)
        b.be16(r + JikiDt::kSubShotIntervals + 2 * static_cast<ImageAddress>(i),
               static_cast<std::uint16_t>(kSubIntervals[i]));
    b.be16(r + JikiDt::kAuraPeriod, static_cast<std::uint16_t>(kAuraPeriod));
    // Only character 1 has a second bomb script.
    b.be32(r + JikiDt::kSecondBombScript, c == 1 ? SecondBombOf(c) : 0);
    for (int level = 1; level <= 3; ++level) {
        b.be32(r + JikiDt::kAuraBuildUp + 4 * static_cast<ImageAddress>(level - 1), AuraOf(c, 0, level));
        b.be32(r + JikiDt::kAuraLoop + 4 * static_cast<ImageAddress>(level - 1), AuraOf(c, 1, level));
    }
    // Each character owns three consecutive constant words: 8 to 10 for character 1, 11 to 13 for
    // character 2, up to 23 to 25 for character 6.
    for (int k = 8; k <= 10; ++k)
        b.be32(kConstants + 4 * static_cast<ImageAddress>(k + 3 * (c - 1)),
               static_cast<std::uint32_t>(K(k, c)));
}

// Builds the complete image: the sequence block's pointers, the records, the invincibility
// constant and the one hit box list that all characters share.
inline std::vector<std::uint8_t> BuildShipImage() {
    ImageBuilder b;
    b.be32(kSeq + arcade::layout::seq::kConstTbl, kConstants);
    b.be32(kSeq + arcade::layout::seq::kJikiDt, kShipTable);
    for (int c = 1; c <= kCharacters; ++c) WriteShip(b, c);
    b.be32(kConstants + 4 * constword::kInvincibility, static_cast<std::uint32_t>(kInvincibilityWord));
    for (std::size_t i = 0; i < kBoxes.size(); ++i) {
        const ImageAddress e = kHitLists + hitareadt::kBytes * static_cast<ImageAddress>(i);
        b.be16(e + hitareadt::kOffsetX, static_cast<std::uint16_t>(kBoxes[i].x));
        b.be16(e + hitareadt::kOffsetY, static_cast<std::uint16_t>(kBoxes[i].y));
        b.byte(e + hitareadt::kFlags, kBoxes[i].flags);
        b.byte(e + hitareadt::kWidth, kBoxes[i].width);
        // Only the first entry carries the length of the list, 4; the others hold 0.
        b.byte(e + hitareadt::kCount, i == 0 ? kBoxes.size() : 0);
        b.byte(e + hitareadt::kHeight, kBoxes[i].height);
    }
    // bytes() returns a reference to a member, so without the move the whole buffer would be
    // copied.
    return std::move(b.bytes());
}

// Plays nothing: the tests read the effect requests from the sound driver's frame table.
class SilentAudio : public platform::AudioPlayer {
  public:
    void playBackgroundMusic(const std::string&, bool) override {}
    void stopBackgroundMusic() override {}
    void setBackgroundMusicVolume(float) override {}
    void setEffectsVolume(float) override {}
    void playEffect(const std::string&) override {}
    void playEffect(const std::string&, float) override {}
    void stopAllEffects() override {}
    void unloadEffect(const std::string&) override {}
};

// Boots the pools around the image; every test starts with four empty players and a fresh host record.
class ShipWorld : public ::testing::Test {
  protected:
    void SetUp() override {
        image_ = BuildShipImage();
        arcade::Image().attach(image_);
        arcade::ByteOrder();
        pool_ = std::make_unique<arcade::ActvPool>();
        // ActvBlank is a plain pointer to the pool that pool_ owns. It is set before ActvInit runs
        // and cleared in TearDown, before the pool is destroyed.
        arcade::ActvBlank = pool_.get();
        arcade::ActvInit();
        arcade::AnmObjInit();
        // The observer captures this fixture, so TearDown must remove it before the object goes
        // away. Each report becomes one "where: what" string that tests can compare.
        arcade::SetAssertObserver([this](std::string_view where, std::string_view what) {
            reports_.push_back(std::string(where) + ": " + std::string(what));
        });
        DataAddressInit();
        HitManagerInit();
        ItemManagerInit();
        SubAnmInit();
        storage::userInfo = std::make_unique<storage::UserInfo>();
        storage::gameInfo = std::make_unique<storage::GameInfo>();
        storage::initTable = std::make_unique<storage::InitTable>();
        storage::initTable->bombPrice = {100, 200, -5};
        testhooks::ResetHooks();
        // These globals outlive a test, so they are set again here; otherwise a test would inherit
        // what the one before it left.
        multiMode = 0;
        multiCount = 0;
        StageEnd = 0;
        NoHit = 0;
        NowDemo = 0;
        NowStage = 3;
        difficultyStage = 0;
        SystemMode = kSystemGame;
        arcade::NowPause = 0;
        arcade::Key1 = arcade::Key2 = 0;
        arcade::EEPROM_Setting[arcade::setting::kCreditMode] = arcade::kCreditNormal;
        arcade::EEPROM_Setting[arcade::setting::kSeparateSlots] = 0;
        NowGameMode = GameModeGame;
        platform::SetAudio(&audio_);
        storage::SaveManager::getInstance()->soundDevice = true;
        arcade::NowEffectSoundOff = 0;
        arcade::EffectFrameInit();
        // Runs last, once the image, the pools, the storage objects and the mode globals are in
        // place.
        PlayerStartupInit();
    }

    // Starts a new sound frame, so that Sounded tells the requests made after it.
    static void NextSoundFrame() {
        // Advancing the frame number makes older entries of EffectFrameTable differ from it, so
        // the table itself needs no clearing.
        ++arcade::EffectFrame;
        arcade::NowEffectOnce = 0;
    }
    // An effect counts as sounded only if its entry equals the current frame number; one from an
    // earlier frame does not.
    static bool Sounded(int effect) {
        return arcade::EffectFrameTable[static_cast<std::size_t>(effect)] == arcade::EffectFrame;
    }

    void TearDown() override {
        // Every pointer into this fixture is withdrawn here, while its members still exist.
        arcade::SetAssertObserver({});
        platform::SetAudio(nullptr);
        arcade::ActvBlank = nullptr;
        arcade::Image().detach();
        storage::userInfo.reset();
        storage::gameInfo.reset();
        storage::initTable.reset();
        // SetUp does not set the number of lives, so a test that changes it relies on this line to
        // restore it for the next one.
        arcade::EEPROM_Setting[arcade::setting::kLives] = arcade::setting::kDefaultLives;
    }

    // A player started with character c and placed at a stage start.
    _player& Placed(int n, int c) {
        // n counts from 0 and c from 1. The result refers to the global Player entry, so later
        // changes by the game show through it.
        PlayerStartSet(n, c);
        PlayerStartInit(n, 0, 0, 0);
        return Player[static_cast<std::size_t>(n)];
    }

    // A player in play at pixel (x, y) with its controls free.
    _player& InPlay(int n, int c, int x = 100, int y = 100) {
        // The placement comes first because the lines below overwrite what it set, including its
        // invincibility, which would otherwise last 200 frames. The pixel position is converted to
        // fixed point.
        _player& p = Placed(n, c);
        p.state = playerstate::kInPlay;
        p.control = 0;
        p.invincibility = 0;
        p.x = FixedOf(x);
        p.y = FixedOf(y);
        return p;
    }

    // Starts empty in every test, because the test framework creates a new fixture object for each
    // one.
    std::vector<std::string> reports_;

  private:
    std::vector<std::uint8_t> image_;
    std::unique_ptr<arcade::ActvPool> pool_;
    SilentAudio audio_;
};

}  // namespace game::shiptest
