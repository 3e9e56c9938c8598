// A whole arcade machine for the boot, mode and stage tests: the image of the effect tests (ships, items,
// pictures) with the sequence header's stage and screen tables added, video memory, an activity pool, the
// host records, the recording host hooks, and GameMain run once. Every script of the image waits long
// and ends, so the tasks the machine starts stay alive through a test.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "arcade/actv.h"
#include "arcade/assert.h"
#include "arcade/color.h"
#include "arcade/image.h"
#include "arcade/input.h"
#include "arcade/layout.h"
#include "arcade/vdc.h"
#include "effects_fixture.h"
#include "game/boot.h"
#include "game/mode.h"
#include "game/multi.h"
#include "game/player.h"
#include "game/stage.h"
#include "game/testplay.h"
#include "hooks_record.h"
#include "ship_fixture.h"
#include "storage/init_table.h"
#include "storage/records.h"
#include "video/memory.h"

namespace game::machinetest {

using arcade::ImageAddress;
using shiptest::kSeq;

// The added tables, after the effects image (whose system graphics table the machine shares).
inline constexpr ImageAddress kStageTable = effectstest::kEffectsImageEnd;  // 16 root scripts
inline constexpr ImageAddress kScreenTable = kStageTable + 0x40;            // 11 screen scripts
inline constexpr ImageAddress kSysGraphTable = effectstest::kSysGraphTable;
inline constexpr ImageAddress kScripts = kScreenTable + 0x40;
inline constexpr ImageAddress kScriptBytes = 8;
inline constexpr int kScriptCount = 16 + 11 + 1;
inline constexpr ImageAddress kColourList = kScripts + kScriptBytes * kScriptCount;
inline constexpr ImageAddress kMachineImageEnd = kColourList + 0x40;

// Script i: waits 30000 frames, then ends.
inline constexpr ImageAddress ScriptOf(int i) {
    return kScripts + kScriptBytes * static_cast<ImageAddress>(i);
}
inline constexpr int kStageScript0 = 0;
inline constexpr int kScreenScript0 = 16;
inline constexpr int kSelectScript = 27;

inline std::vector<std::uint8_t> BuildMachineImage() {
    // The drops of a lost ship: a power-up and a bomb that drift down the playfield.
    constexpr arcade::Fixed kDropSpeed = 0x10000;
    constexpr std::uint16_t kFixedAim = itemdt::kFixedAngle | 128;
    effectstest::EffectsImage items;
    items.Item(0, kDropSpeed, kFixedAim, kItemPowerUp);
    items.Item(1, kDropSpeed, kFixedAim, kItemBomb);
    shiptest::ImageBuilder b;
    b.bytes() = std::move(items.bytes());
    b.bytes().resize(kMachineImageEnd - arcade::kImageFirst);
    b.be32(kSeq + arcade::layout::seq::kStageScripts, kStageTable);
    b.be32(kSeq + arcade::layout::seq::kScreenScripts, kScreenTable);
    b.be32(kSeq + arcade::layout::seq::kSysGraph, kSysGraphTable);
    for (int i = 0; i < 16; ++i)
        b.be32(kStageTable + 4 * static_cast<ImageAddress>(i), ScriptOf(kStageScript0 + i));
    for (int i = 0; i < 11; ++i)
        b.be32(kScreenTable + 4 * static_cast<ImageAddress>(i), ScriptOf(kScreenScript0 + i));
    b.be32(kSysGraphTable + 4 * sysgraph::kSelectScript, ScriptOf(kSelectScript));
    b.be32(kSysGraphTable + 4 * sysgraph::kBootPattern, shiptest::PictureOf(1, 0, 0));
    b.be32(kSysGraphTable + 4 * sysgraph::kStageColourCycle, kColourList);
    constexpr std::uint16_t kWaitLong = static_cast<std::uint16_t>(-30000);
    for (int i = 0; i < kScriptCount; ++i) {
        b.be16(ScriptOf(i), kWaitLong);
        b.be16(ScriptOf(i) + 2, 1);  // the end of the script
    }
    // A colour list of one colour, marked last.
    b.be32(kColourList, 0x102030FF);
    return std::move(b.bytes());
}

struct Report {
    std::string location;
    std::string message;
    bool operator==(const Report&) const = default;
    friend void PrintTo(const Report& r, std::ostream* os) {
        *os << '"' << r.location << "\", \"" << r.message << '"';
    }
};

class Machine : public ::testing::Test {
  protected:
    void SetUp() override {
        image_ = BuildMachineImage();
        arcade::Image().attach(image_);
        arcade::ByteOrder();
        memory_ = std::make_unique<video::Memory>();
        arcade::AttachVideoMemory(memory_.get());
        pool_ = std::make_unique<arcade::ActvPool>();
        arcade::ActvBlank = pool_.get();
        arcade::SetAssertObserver([this](std::string_view where, std::string_view what) {
            reports_.push_back({std::string(where), std::string(what)});
        });
        storage::userInfo = std::make_unique<storage::UserInfo>();
        storage::gameInfo = std::make_unique<storage::GameInfo>();
        storage::initTable = std::make_unique<storage::InitTable>();
        storage::multiHero = {};
        Player.fill(_player{});  // also what the host keeps in them between games
        testhooks::ResetHooks();
        Player1 = &Player[0];
        Player2 = &Player[1];
        Player3 = &Player[2];
        Player4 = &Player[3];
        multiMode = 0;
        multiCount = 0;
        TestPlayFlg = kTestPlayOff;
        TestPlayData = {};
        TestPlayRankData = {};
        arcade::IOKey1 = arcade::IOKey2 = 0;
        arcade::Key1 = arcade::Key2 = 0;
        arcade::ExKey = 0;
        arcade::NowPause = 0;
        difficultyMode = 0;
        difficultyStage = 0;
        difficultyStart = 0;
        // The demo switches, which only the attract mode clears and the ship tests set.
        NoHit = 0;
        NowDemo = 0;
        GameFunc = nullptr;
        IdolFunc = nullptr;
        GameMain();
        testhooks::ResetHooks();
        reports_.clear();
    }

    void TearDown() override {
        arcade::SetAssertObserver({});
        testhooks::ResetHooks();
        GameFunc = nullptr;
        TestPlayFlg = kTestPlayOff;
        multiMode = 0;
        arcade::ActvBlank = nullptr;
        arcade::AttachVideoMemory(nullptr);
        arcade::Image().detach();
        storage::userInfo.reset();
        storage::gameInfo.reset();
        storage::initTable.reset();
    }

    // The host's start of a single-player game, as GameStart does it: plane 1, partner plane 2.
    void HostStartsGames(std::int8_t firstStage = 0) {
        testhooks::Hooks().after = [firstStage](const std::string& hook) {
            if (hook != "GameStart" && hook != "MultiStart") return;
            NowStage = firstStage;
            Round = firstStage >= kStagesPerLoop ? 1 : 0;
            PlayerStartSet(0, 1);
            if (hook == "GameStart") PlayerStartSet(1, 2);
        };
    }

    // Runs GameLoop until the mode becomes `mode` (at most `limit` calls); the calls made.
    int RunUntilMode(std::uint32_t mode, int limit = 5000) {
        int calls = 0;
        while (NowGameMode != mode && calls < limit) {
            GameLoop();
            ++calls;
        }
        return calls;
    }

    int frames() const { return testhooks::Hooks().frames; }
    video::Memory& vdc() { return *memory_; }

    std::vector<Report> reports_;

  private:
    std::vector<std::uint8_t> image_;
    std::unique_ptr<video::Memory> memory_;
    std::unique_ptr<arcade::ActvPool> pool_;
};

}  // namespace game::machinetest
