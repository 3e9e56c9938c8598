// The gameplay scene with the player records set up directly: Player1 playing at the middle of the
// playfield with a ship record whose burst length is known, stage play running, the metrics of a 640 × 1024
// window, a virtual clock, and a scene (not initialised: no head-up display, no sheets) whose head-up
// display answers for the bomb and charge buttons as the test says. Fingers are driven by id.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

#include "app/main_scene.h"
#include "app/partner.h"
#include "arcade/actv.h"
#include "arcade/image.h"
#include "arcade/input.h"
#include "game/boot.h"
#include "game/jiki.h"
#include "game/mode.h"
#include "game/multi.h"
#include "game/pixel.h"
#include "game/player.h"
#include "platform/clock.h"
#include "services/multi_state.h"
#include "storage/records.h"
#include "ui/metrics.h"

namespace app::gameplaytest {

using game::FixedOf;
using game::PixelOf;

// The record lies at the very start of the image, so offsets into the record are also offsets into
// image_.
inline constexpr arcade::ImageAddress kShipRecord = arcade::kImageFirst;
inline constexpr std::int16_t kBurstLength = 5;
// Position in whole pixels; SetUp converts it to fixed point for the player record.
inline constexpr int kShipX = 112;
inline constexpr int kShipY = 100;
inline constexpr engine::Size kWindow{640, 1024};

// A scene whose head-up display shows the bomb and charge buttons when the test says so.
class Scene : public MainScene {
  public:
    bool bombShown = true;
    bool chargeShown = true;

  protected:
    bool bombButtonShown() const override { return bombShown; }
    bool chargeButtonShown() const override { return chargeShown; }
};

// Sets every global the scene reads before creating the scene, and undoes it in TearDown. Tests
// act through down, move, up and wait, and call useOptions to change the controls.
class GameplayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Taken before the metrics are overwritten, so that TearDown can restore them.
        saved_ = {ui::CVDNGrp::szWindow, ui::CVDNGrp::ptPlayMargin, ui::CVDNGrp::fMenuRate};
        ui::CVDNGrp::szWindow = kWindow;
        ui::CVDNGrp::ptPlayMargin = {0, 0};
        ui::CVDNGrp::fMenuRate = 1;
        platform::SetClock(&clock_);

        // Zero-filled, so that the burst length is the only non-zero field of the ship record.
        image_.assign(0x100, 0);
        const std::int16_t burst = kBurstLength;
        // Copied as bytes because the image is a plain byte array, with no promise of alignment
        // for a 16-bit value.
        std::memcpy(&image_[game::JikiDt::kHoldFramesNeeded], &burst, sizeof burst);
        arcade::Image().attach(image_);

        storage::userInfo = std::make_unique<storage::UserInfo>();
        storage::gameInfo = std::make_unique<storage::GameInfo>();
        storage::multiHero = {};
        game::Player.fill(game::_player{});
        // The four pointers are set again here, since the code under test reaches the players
        // through them.
        game::Player1 = &game::Player[0];
        game::Player2 = &game::Player[1];
        game::Player3 = &game::Player[2];
        game::Player4 = &game::Player[3];
        game::_player& p = *game::Player1;
        p.state = game::playerstate::kInPlay;
        p.x = FixedOf(kShipX);
        p.y = FixedOf(kShipY);
        p.ship = kShipRecord;
        // The charge starts exactly at the first threshold: 10 units, held in fixed point.
        p.chargeThreshold1 = 10;
        p.charge = FixedOf(10);
        // The ship's position is also held in these two globals, which must agree with the player
        // record at the start.
        jikiX = p.x;
        jikiY = p.y;

        game::SystemMode = game::kSystemGame;
        game::NowGameMode = game::GameModeGame;
        game::StageEnd = 0;
        game::GameTimer = 0;
        game::multiMode = 0;
        game::multiAction = 0;
        game::multiAlive = 0;
        services::multiIcon = services::multiUpdate = services::multiEnding = 0;
        services::multiStateNew = services::multiStateOld = 0;
        arcade::NowPause = 0;
        arcade::IOKey1 = arcade::IOKey2 = 0;
        InitPartInfo(0);
        InitTouchValue();
        MainScene::touchPause = false;
        MainScene::touchDoubleTime = platform::Nanoseconds{0};
        // Moves the clock ten seconds past the zero in touchDoubleTime, so that a first touch does
        // not fall close to it in time.
        clock_.advance(std::chrono::seconds(10));

        scene = engine::MakeRef<Scene>();
        // The two buttons lie apart, the first from y 40 to 120 and the second from 160 to 240, so
        // a finger is on one at most.
        scene->bombRect = {{500, 40}, {80, 80}};
        scene->chargeRect = {{500, 160}, {80, 80}};
        // Comes last, once the options record, the metrics and the button areas are in place.
        scene->touchContorlInit();
    }

    void TearDown() override {
        InitTouchValue();
        MainScene::touchPause = false;
        // The scene is let go while the records, the image and the clock it was made with still
        // exist.
        scene = nullptr;
        fingers_.clear();
        // The attached bytes belong to this fixture, so they are detached before image_ is
        // destroyed.
        arcade::Image().detach();
        storage::userInfo.reset();
        storage::gameInfo.reset();
        // Withdraws the virtual clock, a member that is about to be destroyed.
        platform::SetClock(nullptr);
        ui::CVDNGrp::szWindow = saved_.window;
        ui::CVDNGrp::ptPlayMargin = saved_.margin;
        ui::CVDNGrp::fMenuRate = saved_.rate;
    }

    // Rebuilds the pad after the options changed.
    void useOptions(int control, int button, int speed, int gesture) {
        storage::userInfo->option_control = control;
        storage::userInfo->option_button = button;
        storage::userInfo->option_speed = speed;
        storage::userInfo->option_gesture = gesture;
        scene->touchContorlInit();
    }

    void down(int id, engine::Vec2 at) {
        auto touch = engine::MakeRef<engine::Touch>(id, at);
        // The touch is kept under its id, so that later moves and the release pass the scene the
        // same object.
        fingers_[id] = touch;
        scene->ccTouchesBegan({touch.get()});
    }
    void move(int id, engine::Vec2 to) {
        // An id that is not down makes at() throw, which fails the test.
        engine::Touch* touch = fingers_.at(id).get();
        touch->moveTo(to);
        scene->ccTouchesMoved({touch});
    }
    void up(int id) {
        scene->ccTouchesEnded({fingers_.at(id).get()});
        // Erased only after the scene has handled the release, since the map's reference keeps the
        // touch alive.
        fingers_.erase(id);
    }
    // Virtual time moves only when a test asks, so holds and double taps have exact lengths.
    void wait(std::chrono::milliseconds t) { clock_.advance(t); }

    engine::RefPtr<Scene> scene;

  private:
    struct Metrics {
        engine::Size window;
        engine::Vec2 margin;
        float rate = 1;
    };
    Metrics saved_;
    platform::VirtualClock clock_{platform::Nanoseconds{0}};
    std::vector<std::uint8_t> image_;
    std::map<int, engine::RefPtr<engine::Touch>> fingers_;
};

}  // namespace app::gameplaytest
