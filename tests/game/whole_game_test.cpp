// A whole single-player game on a small image whose scripts are assembled from source: every stage root
// script waits and then ends its stage itself, the screen scripts only wait, and a gunner task shoots the
// last ship down once.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "arcade/actv.h"
#include "arcade/color.h"
#include "arcade/image.h"
#include "arcade/input.h"
#include "arcade/random.h"
#include "game/fire.h"
#include "game/gamedata.h"
#include "game/hit.h"
#include "game/mode.h"
#include "game/player.h"
#include "game/seq/task.h"
#include "game/stage.h"
#include "game/upcalls.h"
#include "machine_fixture.h"
#include "pack/asm/assembler.h"

namespace game {
namespace {

using machinetest::Machine;
using Calls = std::vector<std::string>;

// The stage layout `layout`'s root script waits this long before it ends the stage.
constexpr int StageWait(int layout) { return 400 + 8 * layout; }
constexpr int kScreenScripts = 11;

class WholeGameTest : public Machine {
  protected:
    void SetUp() override {
        Machine::SetUp();
        for (int layout = 0; layout < static_cast<int>(kStagePositions); ++layout) {
            Place(machinetest::kStageScript0 + layout, "wait " + std::to_string(StageWait(layout)) + R"(
                    StageEndCode
                    end
            )");
        }
        for (int entry = 0; entry < kScreenScripts; ++entry)
            Place(machinetest::kScreenScript0 + entry, "wait 32768\nend\n");
        Place(machinetest::kSelectScript, "wait 32768\nend\n");
    }

    // Assembles `source` into the script slot `slot` of the machine image.
    static void Place(int slot, const std::string& source) {
        const arcade::ImageAddress at = machinetest::ScriptOf(slot);
        const std::vector<std::uint8_t> bytes = pack::AssembleToImage(source, at);
        ASSERT_LE(bytes.size(), machinetest::kScriptBytes) << source;
        for (std::size_t i = 0; i < bytes.size(); ++i)
            arcade::Image().setU8(at + static_cast<arcade::ImageAddress>(i), bytes[i]);
    }

    // A gunner over the spare bytes after the machine's colour list: its script, its bullet record and the
    // bullet's hit box (an attacker box of 8 × 8 around the bullet).
    static constexpr arcade::ImageAddress kGunnerScript = machinetest::kColourList + 0x08;
    static constexpr arcade::ImageAddress kGunnerScriptEnd = machinetest::kColourList + 0x28;
    static constexpr arcade::ImageAddress kBulletRecord = kGunnerScriptEnd;   // 14 bytes
    static constexpr arcade::ImageAddress kBulletBox = kBulletRecord + 0x0E;  // 8 bytes
    static constexpr arcade::Fixed kBulletSpeed = 0x40000;                    // 4 pixels a frame

    // Lays out the gunner: a few single bullets from (x, y), aimed at player 0, one every 4 frames.
    static void PlaceGunner(int x, int y) {
        const std::string source = "const AT_PLAYER_1 = " + std::to_string(kAimPlayer1 << 8) + R"(
            LoopCountSetCode 4
        again:
            FireCode )" + std::to_string(kBulletRecord) +
                                   ", 0x0100, " + std::to_string(x) + ", " + std::to_string(y) + ", " +
                                   std::to_string(kFireAbsolute) + R"(, AT_PLAYER_1, 0
            wait 4
            LoopCode again
            end
        )";
        const std::vector<std::uint8_t> bytes = pack::AssembleToImage(source, kGunnerScript);
        ASSERT_LE(bytes.size(), kGunnerScriptEnd - kGunnerScript);
        Poke(kGunnerScript, bytes);
        // A slowing bullet with no deceleration keeps its speed, which only the speed limit cuts (the
        // image's constant table leaves the limit at 0).
        Poke32(kBulletRecord + firedt::kSpeed, static_cast<std::uint32_t>(kBulletSpeed));
        Poke(kBulletRecord + firedt::kSpeedMode, {kFireSlowing});
        FireSpeedLimit = kBulletSpeed;
        Poke(kBulletBox + hitareadt::kOffsetX, {0xFF, 0xFC});  // -4
        Poke(kBulletBox + hitareadt::kOffsetY, {0xFF, 0xFC});
        Poke(kBulletBox + hitareadt::kFlags, {hitflag::kAttacker});
        Poke(kBulletBox + hitareadt::kWidth, {8});
        Poke(kBulletBox + hitareadt::kCount, {1});
        Poke(kBulletBox + hitareadt::kHeight, {8});
        Poke32(machinetest::kSysGraphTable + 4 * sysgraph::kBulletHitBox0, kBulletBox);
        Poke32(machinetest::kSysGraphTable + 4 * sysgraph::kBulletSprite0, effectstest::PictureOf(255));
        // The lost ship's debris: an empty list (an unused, zero picture).
        Poke32(machinetest::kSysGraphTable + 4 * sysgraph::kShipDebris, effectstest::PictureOf(254));
    }

    static void Poke(arcade::ImageAddress at, const std::vector<std::uint8_t>& bytes) {
        for (std::size_t i = 0; i < bytes.size(); ++i)
            arcade::Image().setU8(at + static_cast<arcade::ImageAddress>(i), bytes[i]);
    }
    static void Poke32(arcade::ImageAddress at, std::uint32_t v) {
        Poke(at, {static_cast<std::uint8_t>(v >> 24), static_cast<std::uint8_t>(v >> 16),
                  static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)});
    }

    // GameLoop until the mode changes; the frames it took.
    int FramesInMode(int limit = 20000) {
        const std::uint32_t mode = NowGameMode;
        const int before = frames();
        for (int i = 0; i < limit && NowGameMode == mode; ++i) GameLoop();
        EXPECT_NE(NowGameMode, mode) << "still in mode " << mode;
        return frames() - before;
    }

    // GameLoop until player 0 is under control; the frames it took.
    int PlayUntilInPlay() {
        const int before = frames();
        for (int i = 0; i < 1000 && Player[0].state != playerstate::kInPlay; ++i) GameLoop();
        EXPECT_EQ(Player[0].state, playerstate::kInPlay);
        return frames() - before;
    }

    // The host's continue: player 0 starts again with its plane and the pause and the fade are lifted.
    static void ContinueAtEveryRelay() {
        auto previous = testhooks::Hooks().after;
        testhooks::Hooks().after = [previous](const std::string& hook) {
            if (previous) previous(hook);
            if (hook == "GameEnd") G_Exit();
            if (hook != "GameRelay") return;
            PlayerStartSet(0, Player[0].character);
            Player[0].state = playerstate::kReturningInGame;
            arcade::DisPause();
            arcade::FadeColorSet(0, 0);
        };
    }
};

TEST_F(WholeGameTest, ASinglePlayerGameFromGameMainToGameEnd) {
    HostStartsGames(0);
    ContinueAtEveryRelay();
    arcade::Seed(5);
    NowGameMode = GameModeNone;

    // Select: the host is told of the start after seven frames (GameInit's frame before them).
    ASSERT_LT(RunUntilMode(GameModeStageInit), 100);
    EXPECT_EQ(frames(), 1 + 7);
    Calls expected{"SetSprite", "GameStart"};
    std::vector<int> banks{bank::kSelect};
    EXPECT_EQ(testhooks::Hooks().calls, expected);

    std::vector<int> introFrames;
    std::vector<int> clearTimeOverWait;
    for (int stage = 0; stage < kStagesPerLoop; ++stage) {
        SCOPED_TRACE(stage);
        ASSERT_LT(RunUntilMode(GameModeStageDemo), 10);
        ASSERT_EQ(NowStage, stage);
        introFrames.push_back(FramesInMode());
        ASSERT_EQ(NowGameMode, static_cast<std::uint32_t>(GameModeGame));
        const int layout = RandomStage[static_cast<std::size_t>(stage)];
        expected.insert(expected.end(), {"SetSprite", "FadeOut", "SetSprite"});
        banks.insert(banks.end(), {bank::kStageIntro, layout & (kStagesPerLoop - 1)});
        PlayUntilInPlay();
        if (stage == 0) {
            // Once the fly-in's guard is over, a gunner fires at the last ship, 40 pixels above it.
            Player[0].lives = 1;
            for (int i = 0; i < 1000 && Player[0].invincibility > 0; ++i) GameLoop();
            PlaceGunner(Player[0].x >> 16, (Player[0].y >> 16) + 40);
            ASSERT_NE(SequenceAwake(kSeqPlain, kGunnerScript), nullptr);
            const std::size_t before = testhooks::Hooks().calls.size();
            for (int i = 0; i < 200 && Player[0].shipDisplay != kShipDying; ++i) GameLoop();
            ASSERT_EQ(Player[0].shipDisplay, kShipDying) << "the bullet hit";
            // The host is offered a continue 90 frames after the death frame, the first whose player step
            // sees the lost ship.
            const int hitFrame = frames();
            for (int i = 0; i < 1000 && testhooks::Hooks().calls.size() == before; ++i) GameLoop();
            EXPECT_EQ(frames() - hitFrame, 1 + 90);
            expected.push_back("GameRelay");
            EXPECT_EQ(testhooks::Hooks().calls, expected);
            PlayUntilInPlay();
            EXPECT_EQ(StageEnd, 0) << "the stage script still waits";
        }
        // The stage script's end operation ends the stage; the players fly off and the bonus is paid.
        for (int i = 0; i < 2000 && StageEnd == 0; ++i) GameLoop();
        ASSERT_EQ(StageEnd, 1);
        EXPECT_EQ(testhooks::Hooks().calls, expected) << "no hook before the fly-off";
        FramesInMode();
        expected.push_back("RewardBonus");
        EXPECT_EQ(testhooks::Hooks().calls, expected);
        EXPECT_EQ(Player[0].stageReached, stage + 1);
        clearTimeOverWait.push_back(StageClearTime[static_cast<std::size_t>(stage)] - StageWait(layout));
    }
    ASSERT_EQ(NowGameMode, static_cast<std::uint32_t>(GameModeEnding));
    EXPECT_EQ(introFrames, std::vector<int>(kStagesPerLoop, 181 + 1));
    // A root script starts with the first of the ten plain frames before the stage timer runs, and its
    // end operation comes in the frame after its wait: the clear time is the wait less nine.
    EXPECT_EQ(clearTimeOverWait, std::vector<int>(kStagesPerLoop, 1 - 10));
    EXPECT_EQ(difficultyStage, kStagesPerLoop);

    // The ending runs until a start press, then fades out and hands back with GameEnd last.
    for (int i = 0; i < 30; ++i) GameLoop();
    ASSERT_EQ(NowGameMode, static_cast<std::uint32_t>(GameModeEnding));
    arcade::IOKey1 = arcade::kKeyStart;
    GameLoop();
    arcade::IOKey1 = 0;
    FramesInMode();
    expected.insert(expected.end(), {"SetSprite", "GameEnd"});
    banks.push_back(bank::kEnding);
    EXPECT_EQ(NowGameMode, static_cast<std::uint32_t>(GameModeOver));
    EXPECT_EQ(testhooks::Hooks().calls, expected);
    EXPECT_EQ(testhooks::Hooks().banks, banks);
    EXPECT_TRUE(reports_.empty());
}

}  // namespace
}  // namespace game
