// The in-game layers on the built package's sheets: a gameplay scene running (frozen, so that no arcade
// frame runs) with its head-up display, the player records and Player1 set up directly, the screen
// metrics of a chosen window size, and pictures of the window written as PNG files into the folder
// HARVOND_FRAME_DIR names.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <GLES2/gl2.h>

#include "app/main_inplay.h"
#include "app/main_scene.h"
#include "arcade/actv.h"
#include "engine/director.h"
#include "engine/gl_fixture.h"
#include "engine/render_texture.h"
#include "engine/scene.h"
#include "engine/sprite_frame_cache.h"
#include "game/boot.h"
#include "game/mode.h"
#include "game/multi.h"
#include "game/pixel.h"
#include "game/player.h"
#include "game/stage.h"
#include "platform/files.h"
#include "platform/picture.h"
#include "services/multi_state.h"
#include "storage/init_table.h"
#include "storage/records.h"
#include "ui/menu_scene.h"
#include "ui/metrics.h"
#include "ui/screen.h"
#include "ui/sheets.h"

namespace app::layertest {

// One display frame in seconds. Tests turn time into frame counts with it: 60 frames are one
// second.
inline constexpr float kFrame = 1.0f / 60;

struct WindowSize {
    int width;
    int height;
};
// The shapes run from a narrow 9:20 to a wide 3:4, so a layout tied to one proportion shows up in
// the pictures.
inline constexpr WindowSize kWindowSizes[] = {{480, 800}, {640, 1024}, {720, 1600}, {768, 1024}};

// Builds by hand the global state that loading and the arcade would otherwise fill in. Tests
// change those records, run frames and look at how the layers react.
class InGameLayersTest : public engine::testing::GlFixture {
  protected:
    void SetUp() override {
        GlFixture::SetUp();
        platform::SetPackageFolder((std::filesystem::path(HARVOND_BUILD_DIR) / "package").string());
        storage::userInfo = std::make_unique<storage::UserInfo>();
        storage::recoInfo = std::make_unique<storage::RecoInfo>();
        storage::gameInfo = std::make_unique<storage::GameInfo>();
        storage::initTable = std::make_unique<storage::InitTable>();
        storage::initTable->bombPrice = {300, 600, -5};
        // As with the bombs, a negative price is in rubies: nine continues cost 100 to 900 gold
        // and the tenth costs 50 rubies.
        storage::initTable->continuePrice = {100, 200, 300, 400, 500, 600, 700, 800, 900, -50};
        for (int i = 0; i < storage::kPlaneCount; ++i) {
            storage::HeroRecord& hero = storage::userInfo->hero[static_cast<std::size_t>(i)];
            hero.id = i;
            hero.level = storage::kStartingPlaneLevel[static_cast<std::size_t>(i)];
        }
        storage::userInfo->sinpart = storage::kNoPlane;
        storage::multiHero = {};
        // Clears what an earlier test left in the four player records before the pointers are set
        // and Player1 is filled in.
        game::Player.fill(game::_player{});
        game::Player1 = &game::Player[0];
        game::Player2 = &game::Player[1];
        game::Player3 = &game::Player[2];
        game::Player4 = &game::Player[3];
        game::_player& p = *game::Player1;
        p.state = game::playerstate::kInPlay;
        p.character = 1;
        p.x = game::FixedOf(112);
        p.y = game::FixedOf(160);
        p.lives = 3;
        p.bombs = 2;
        // Set directly because no arcade frame runs here to fill them in. The gauge and the charge
        // level are measured against these three values.
        p.chargeThreshold1 = 60;
        p.chargeThreshold2 = 260;
        p.chargeThreshold3 = 350;
        game::SystemMode = game::kSystemGame;
        game::NowGameMode = game::GameModeGame;
        game::StageEnd = 0;
        game::multiMode = 0;
        game::multiCount = 0;
        game::difficultyMode = 0;
        game::difficultyStage = game::difficultyStart = 0;
        arcade::NowPause = 0;
        ui::MenuScene::popupArray.clear();
        auto& director = engine::Director::instance();
        director.reset();
        director.setDrawing(&renderer, &canvas);
        useWindow({640, 1024});
    }

    void TearDown() override {
        // The scene goes first, while the sheets and records its layers use still exist.
        auto& director = engine::Director::instance();
        director.reset();
        // The layers let their sheets go while the package is still there.
        hud_ = nullptr;
        game_ = nullptr;
        ui::MenuScene::popupArray.clear();
        MainScene::touchPause = false;
        ui::g_pGrp.reset();
        // Cleared before the records are destroyed, so this plain pointer cannot outlast them.
        storage::heroInfo = nullptr;
        storage::userInfo.reset();
        storage::recoInfo.reset();
        storage::gameInfo.reset();
        storage::initTable.reset();
        GlFixture::TearDown();
    }

    // The metrics of a window of that size and the sheets the in-game layers use.
    void useWindow(WindowSize size) {
        window_ = size;
        auto& director = engine::Director::instance();
        // The metrics and the sheets are set up for the director's window size, so the size has to
        // be in place before them.
        director.setWinSize({static_cast<float>(size.width), static_cast<float>(size.height)});
        ui::CVDNGrp::AppOn();
        ui::g_pGrp = std::make_unique<ui::CVDNGrp>();
        // Empties the cache, so frames of the previous window size are not mixed with those loaded
        // next. Frame pointers taken earlier must not be used after this.
        engine::SpriteFrameCache::instance().removeSpriteFrames();
        ui::initPList();
        for (const char* sheet : {"inplay", "inrelay"}) ui::loadPList(sheet);
    }

    // A gameplay scene with its head-up display as the running scene; frozen so that no arcade frame runs.
    void startGame() {
        game_ = MainScene::create();
        ASSERT_TRUE(game_);
        auto scene = engine::Scene::create();
        scene->addChild(game_, 0, ui::kScreenTag);
        engine::Director::instance().replaceScene(scene);
        // Set before the first frame runs. Otherwise the arcade would advance and change the
        // records the test has set.
        MainScene::touchPause = true;
        frames(2);
        // Looked up after the frames have run. The scene owns the display, so hud_ is valid only
        // while that scene lives.
        hud_ = dynamic_cast<MainInplay*>(game_->childByTag(ui::SceneId::kHeadUpDisplay));
        ASSERT_TRUE(hud_);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::instance().step(kFrame);
    }

    // The sprite of a frame name, as the cache holds it.
    static const engine::SpriteFrame* Frame(const char* name) {
        return engine::SpriteFrameCache::instance().findSpriteFrame(name).get();
    }

    // Draws the running scene at the window's size and writes it to HARVOND_FRAME_DIR/NAME.png.
    void writePicture(const std::string& name) {
        const char* folder = std::getenv("HARVOND_FRAME_DIR");
        // Without a folder name the method returns quietly, so an ordinary run neither draws
        // pictures nor fails for the lack of them.
        if (!folder || !*folder) return;
        engine::Scene* scene = engine::Director::instance().runningScene();
        ASSERT_TRUE(scene);
        auto target = engine::RenderTexture::create(window_.width, window_.height);
        ASSERT_TRUE(target);
        renderer.beginFrame(kWidth, kHeight, {0, 0, kWidth, kHeight});
        ASSERT_TRUE(target->beginWithClear(renderer, 0.10f, 0.16f, 0.22f, 1));
        scene->visit(renderer, engine::Transform{});
        // Sends out the sprites still waiting in the renderer; without it they would be missing
        // from the pixels read next.
        renderer.flush();
        platform::Picture picture{window_.width, window_.height, {}};
        std::vector<std::uint8_t> rows(static_cast<std::size_t>(window_.width) * window_.height * 4);
        // Packs the rows without padding, which the stride of width times 4 below relies on.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        // Has to happen before the target ends, while reading still takes from it and not from the
        // canvas.
        glReadPixels(0, 0, window_.width, window_.height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
        target->end(renderer);
        renderer.endFrame();
        const std::size_t stride = static_cast<std::size_t>(window_.width) * 4;
        picture.pixels.resize(rows.size());
        for (int y = 0; y < window_.height; ++y) {
            // OpenGL hands back the bottom row first and a picture starts at the top, so the rows
            // are swapped: at height 1024, picture row 0 comes from row 1023.
            std::copy_n(rows.begin() + static_cast<std::ptrdiff_t>((window_.height - 1 - y) * stride), stride,
                        picture.pixels.begin() + static_cast<std::ptrdiff_t>(y * stride));
        }
        // Byte 3 of each pixel is its alpha. Blending can leave it below 255, which would make the
        // saved picture partly see-through.
        for (std::size_t i = 3; i < picture.pixels.size(); i += 4) picture.pixels[i] = 255;
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(platform::WritePng(picture, (std::filesystem::path(folder) / (name + ".png")).string()));
    }

    WindowSize window_{};
    // Shares ownership of the gameplay layer, so TearDown has to let it go as well before the
    // package data is dropped.
    engine::RefPtr<MainScene> game_;
    MainInplay* hud_ = nullptr;
};

}  // namespace app::layertest
