// The arcade machine on the built package, loaded the way the logo scene and the host's SetSprite do it:
// Base.img, White.img and Map.img placed once, the stage images bank by bank, "rom/res.bin" deciphered
// and converted by ByteOrder, the constants of "rom/seq.bin", and GameMain run once. The test's SetSprite
// switches the banks for real, and frames can be rendered to PNG files (HARVOND_FRAME_DIR names the
// folder) upright, as the player sees them. A missing or damaged package file fails the test.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "arcade/actv.h"
#include "arcade/assert.h"
#include "arcade/color.h"
#include "arcade/image.h"
#include "arcade/input.h"
#include "arcade/vdc.h"
#include "game/boot.h"
#include "game/mode.h"
#include "game/multi.h"
#include "game/player.h"
#include "game/sprite_banks.h"
#include "game/stage.h"
#include "game/testplay.h"
#include "game/upcalls.h"
#include "hooks_record.h"
#include "platform/files.h"
#include "platform/picture.h"
#include "storage/cipher.h"
#include "storage/init_table.h"
#include "storage/keys.h"
#include "storage/records.h"
#include "video/bitmap.h"
#include "video/graphics.h"
#include "video/memory.h"
#include "video/renderer.h"

namespace game::packagetest {

inline std::filesystem::path PackageFolder() { return std::filesystem::path(HARVOND_BUILD_DIR) / "package"; }

struct Report {
    std::string location;
    std::string message;
};

class PackageMachine : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(LoadPackage());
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
        storage::multiHero = {};
        Player.fill(_player{});
        testhooks::ResetHooks();
        Player1 = &Player[0];
        Player2 = &Player[1];
        Player3 = &Player[2];
        Player4 = &Player[3];
        multiMode = 0;
        multiCount = 0;
        TestPlayFlg = kTestPlayOff;
        arcade::IOKey1 = arcade::IOKey2 = 0;
        arcade::Key1 = arcade::Key2 = 0;
        arcade::NowPause = 0;
        difficultyMode = difficultyStage = difficultyStart = 0;
        NoHit = 0;
        NowDemo = 0;
        GameFunc = nullptr;
        IdolFunc = nullptr;
        StartRenderer();
        GameMain();
        SystemMode = kSystemGame;
        NowGameMode = GameModeNone;
        testhooks::ResetHooks();
        HostHooks();
    }

    void TearDown() override {
        arcade::SetAssertObserver({});
        testhooks::ResetHooks();
        GameFunc = nullptr;
        IdolFunc = nullptr;
        video::tarnelsh_state_video_end();
        video::g_state.freeDepthBuffer();
        video::g_state = {};
        arcade::ActvBlank = nullptr;
        arcade::AttachVideoMemory(nullptr);
        arcade::Image().detach();
        storage::userInfo.reset();
        storage::gameInfo.reset();
        storage::initTable.reset();
    }

    static std::vector<std::uint8_t> ReadPackaged(const char* name) {
        const std::filesystem::path path = PackageFolder() / name;
        auto bytes = platform::ReadWholeFile(path.string());
        if (!bytes) ADD_FAILURE() << "the package has no " << path.string() << "; build the `package` target";
        return bytes.value_or(std::vector<std::uint8_t>{});
    }

    // The host's SetSprite: frees the current bank unless it is asked for again, then loads the new one.
    void SetSprite(int bank) {
        video::GraphicsSpace& g = graphics_;
        if (bank == g.sprIndex && bank >= 0 && g.sprMax.loaded()) return;
        if (bank != g.sprIndex) {
            g.sprMid.free();
            g.sprMax.free();
            g.sprAdjust = 0;
            g.sprFinish = 0;
            g.sprIndex = bank;
        }
        if (bank < 0 || bank >= static_cast<int>(kBanks.size())) return;
        const BankImage& image = kBanks[static_cast<std::size_t>(bank)];
        if (!image.file) return;
        g.sprAdjust = image.adjust;
        g.sprFinish = image.finish;
        g.sprMax.load(ReadPackaged(image.file), image.adjust);
        if (bank == kDaggerBank) g.sprMid.load(ReadPackaged(kDaggerImage), video::gfx::kSprMidBase);
    }

    // What the host's GameStart does for a single-player game without a partner plane, flying
    // `character` (1-6). The first position plays layout 0 whatever the draw gave it, so that the game
    // flies stage 0 with its own bank.
    void StartsGamesWith(int character) { character_ = character; }

    // Writes the frame as it is now, upright, to HARVOND_FRAME_DIR/NAME.png when that folder is named.
    void WriteFrame(const std::string& name) {
        const char* folder = std::getenv("HARVOND_FRAME_DIR");
        if (!folder || !*folder) return;
        std::vector<std::uint32_t> frame(std::size_t{video::kScreenWidth} * video::kScreenHeight);
        video::g_bitmap.wrap(frame.data(), video::kScreenWidth, video::kScreenHeight, video::kScreenWidth);
        video::tarnelsh_state_screen_update_tarnelsh(
            video::g_bitmap, {0, video::kScreenWidth - 1, 0, video::kScreenHeight - 1});
        // The chip's image is the playfield on its side: its column is the playfield's y (upward) and its
        // row the playfield's x.
        platform::Picture upright{video::kScreenHeight, video::kScreenWidth, {}};
        upright.pixels.resize(std::size_t{video::kScreenWidth} * video::kScreenHeight * 4);
        for (int py = 0; py < video::kScreenWidth; ++py)
            for (int px = 0; px < video::kScreenHeight; ++px) {
                const std::uint32_t c = frame[static_cast<std::size_t>(px) * video::kScreenWidth +
                                              (video::kScreenWidth - 1 - py)];
                std::uint8_t* out =
                    &upright.pixels[(static_cast<std::size_t>(py) * video::kScreenHeight + px) * 4];
                out[0] = static_cast<std::uint8_t>(c);
                out[1] = static_cast<std::uint8_t>(c >> 8);
                out[2] = static_cast<std::uint8_t>(c >> 16);
                out[3] = 0xFF;
            }
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(platform::WritePng(upright, (std::filesystem::path(folder) / (name + ".png")).string()));
    }

    std::vector<Report> reports_;
    std::optional<storage::InitTable> constants_;
    int continues_ = 0;  // continues the host granted

  private:
    void LoadPackage() {
        // The package is enciphered under the whole data key, as the game assembles it at launch.
        storage::zipKey1();
        storage::zipKey2();
        storage::zipKey3();
        storage::zipKey4();
        graphics_.sprMin.load(ReadPackaged("rom/Base.img"), video::gfx::kSprMinBase);
        graphics_.sprWhite.load(ReadPackaged("rom/White.img"), video::gfx::kSprWhiteBase);
        graphics_.map.load(ReadPackaged("rom/Map.img"), video::gfx::kMapBase);
        image_ = storage::decrypt_file(ReadPackaged("rom/res.bin"));
        ASSERT_GT(image_.size(), arcade::kSequenceHeaderOffset)
            << "rom/res.bin does not decipher to a data image";
        constants_ = storage::ParseInitTable(storage::decrypt_file(ReadPackaged(storage::kInitTableFile)));
        ASSERT_TRUE(constants_) << "rom/seq.bin is damaged";
        storage::initTable = std::make_unique<storage::InitTable>(*constants_);
    }

    void StartRenderer() {
        video::g_state.memory = memory_.get();
        video::g_state.spriteCount = &arcade::Prt_Cnt;
        video::g_state.graphics = &graphics_;
        video::g_state.allocateDepthBuffer();
        video::tarnelsh_state_video_start();
    }

    void HostHooks() {
        testhooks::Hooks().after = [this](const std::string& hook) {
            if (hook == "SetSprite") SetSprite(testhooks::Hooks().banks.back());
            if (hook == "GameStart") GameStart();
            if (hook == "GameRelay") Continue();
            if (hook == "GameEnd") G_Exit();
        };
    }

    void GameStart() {
        NowStage = 0;
        Round = 0;
        const auto first = std::find(RandomStage.begin(), RandomStage.end(), 0);
        std::swap(*first, RandomStage[0]);
        PlayerStartSet(0, character_);
        constexpr std::int32_t kFirstExtend = 600000;
        Player1->nextExtend = kFirstExtend;
        Player2->state = Player3->state = Player4->state = 0;
        Players = 0;
    }

    // The host's continue: the player starts again with its plane, and the pause and the fade are lifted.
    void Continue() {
        ++continues_;
        PlayerStartSet(0, Player1->character);
        Player1->state = playerstate::kReturningInGame;
        arcade::DisPause();
        arcade::FadeColorSet(0, 0);
    }

    int character_ = 1;
    std::vector<std::uint8_t> image_;
    video::GraphicsSpace graphics_;
    std::unique_ptr<video::Memory> memory_;
    std::unique_ptr<arcade::ActvPool> pool_;
};

}  // namespace game::packagetest
