/*
 * Runs driver scripts against a live off-screen session and checks what came out at both ends: the
 * text and errors the run returns, and the touches, keys and life-cycle calls the scene recorded.
 * A test passes start a callback that builds its scene, then calls run one or more times on the
 * same session, so frames and screen carry over between runs. Timing is checked in frames and
 * virtual time, which hold still while a request is pending. The helpers build a red button on a
 * blue layer, so that taps can be aimed by frame name and screenshots checked by colour.
 */
#include "drive/driver.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <thread>

#include "app/host_info.h"
#include "drive_fixture.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture.h"
#include "platform/picture.h"

namespace drive::testing {
namespace {

using engine::TouchPhase;

constexpr engine::Color4 kBlue{0, 0, 255, 255};
constexpr std::array<std::uint8_t, 4> kRed{255, 0, 0, 255};
// The button is a trimmed frame of a full-window canvas, as the screens' frames are: its picture is
// 40 × 24 at (200, 100) of the canvas, so its middle is (220, 112), not the canvas's middle.
constexpr engine::Vec2 kButtonMiddle{220, 112};

// Registers a plain red frame under `name`. The texture holds just the trimmed picture, while
// `offset` and the window-sized canvas tell where that picture sits once the sprite is drawn.
void AddFrame(const std::string& name, engine::Vec2 offset, engine::Size trimmed) {
    const int width = static_cast<int>(trimmed.width);
    const int height = static_cast<int>(trimmed.height);
    std::vector<std::uint8_t> pixels;
    // One four-byte pixel per turn: a 40 × 24 frame takes 960 turns and 3840 bytes.
    for (int i = 0; i < width * height; ++i) pixels.insert(pixels.end(), kRed.begin(), kRed.end());
    auto texture = engine::Texture::createWithPixels(std::move(pixels), width, height, true);
    auto frame = engine::SpriteFrame::create(texture, {{0, 0}, trimmed}, false, offset, {kWidth, kHeight});
    engine::SpriteFrameCache::instance().addSpriteFrame(frame, name);
}

// A full-window sprite of the frame, as the screens place their frames.
engine::RefPtr<engine::Sprite> CanvasSprite(const std::string& frame) {
    auto sprite = engine::Sprite::createWithSpriteFrameName(frame);
    // The canvas is as large as the window, so centring it at (160, 240) makes a frame's canvas
    // offsets window points too.
    sprite->setPosition(kWidth / 2.f, kHeight / 2.f);
    return sprite;
}

// The recording layer with the button on it, and a hidden sprite of the frame "hidden".
engine::RefPtr<RecordingLayer> ButtonScreen(Record& record) {
    AddFrame("button", {200, 100}, {40, 24});
    AddFrame("hidden", {10, 10}, {8, 8});
    auto layer = RecordingLayer::create(record, kBlue);
    layer->addChild(CanvasSprite("button"));
    auto hidden = CanvasSprite("hidden");
    // Loaded and in the scene but not visible, so `tap hidden` fails for another reason than `tap
    // absent`, whose frame was never loaded.
    hidden->setVisible(false);
    layer->addChild(hidden);
    // Asked for and not there: the driver's `missing` lists it.
    EXPECT_FALSE(engine::Sprite::createWithSpriteFrameName("absent_frame"));
    return layer;
}

// Touch points may differ by less than half a unit on each axis, which leaves room for rounding on
// the way through the window's coordinates.
bool Near(engine::Vec2 a, engine::Vec2 b) { return std::abs(a.x - b.x) < 0.5f && std::abs(a.y - b.y) < 0.5f; }

// The red, green and blue of the pixel under a window point; alpha is left out. The point must lie
// inside the picture.
std::array<int, 3> PixelAt(const platform::Picture& picture, engine::Vec2 point) {
    const auto x = static_cast<std::size_t>(point.x);
    // Picture rows run from the top and window points from the bottom: in a picture 480 high, y =
    // 112 is row 480 - 1 - 112 = 367.
    const auto row = static_cast<std::size_t>(picture.height - 1 - static_cast<int>(point.y));
    const std::size_t at =
        (row * static_cast<std::size_t>(picture.width) + x) * platform::kPictureBytesPerPixel;
    return {picture.pixels[at], picture.pixels[at + 1], picture.pixels[at + 2]};
}

// At 60 frames a second the button screen arrives after about 30 frames and takes touches about 15
// later. A wait of 40 frames therefore ends in between, with the right layer on top but not ready,
// and the next wait of up to 60 succeeds.
TEST_F(DriveTest, UntilWaitsForTheScreenThenTapShotAndStateSeeIt) {
    // A first screen that leaves after half a second for the button screen, whose touches come on a
    // quarter of a second later.
    start([this] {
        auto first = engine::LayerColor::create({0, 0, 0, 255});
        // No interval, no repeats and a delay of 0.5: the callback fires once, half a second in.
        first->schedule(
            engine::TimerKey::number(1),
            [this](float) {
                auto layer = ButtonScreen(record);
                layer->scheduleOnce(&RecordingLayer::enableTouches, 0.25f);
                RunScene(layer);
            },
            0, 0, 0.5f);
        RunScene(first);
    });
    ASSERT_TRUE(session);

    const auto early = run("until RecordingLayer 40\n");
    EXPECT_FALSE(early.succeeded);
    EXPECT_EQ(early.errors,
              "line 1: until RecordingLayer: after 40 frames the top layer is RecordingLayer, which "
              "takes no touches\n");

    const std::string shot = (folder / "shot.png").string();
    const auto result = run("until RecordingLayer 60  # ready by now\nstate\ntap button\ntap 40 50\nshot " +
                            shot + "\nstate\n");
    ASSERT_TRUE(result.succeeded) << result.errors;
    // The game values that this bare test scene does not supply, printed as null by both `state`
    // commands.
    const std::string others =
        ",\"gold\":null,\"ruby\":null,\"score\":null,\"lives\":null,\"continues\":null,\"stage\":null,"
        "\"gameMode\":null,\"gameTimer\":null,\"participants\":null,";
    EXPECT_EQ(result.out,
              "{\"top\":\"RecordingLayer\"" + others + "\"reports\":0,\"missing\":[\"absent_frame\"]}\n" +
                  "{\"top\":\"RecordingLayer\"" + others + "\"reports\":2,\"missing\":[\"absent_frame\"]}\n");

    ASSERT_EQ(record.touches.size(), 4u);
    // Only phase and point are compared below, so the frame is left at its default. `tap button`
    // must land on the middle of the trimmed picture, not on the sprite's position at (160, 240).
    const std::array expected{
        TouchEvent{TouchPhase::kBegan, 0, kButtonMiddle}, TouchEvent{TouchPhase::kEnded, 0, kButtonMiddle},
        TouchEvent{TouchPhase::kBegan, 0, {40, 50}}, TouchEvent{TouchPhase::kEnded, 0, {40, 50}}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(record.touches[i].phase, expected[i].phase) << i;
        EXPECT_TRUE(Near(record.touches[i].point, expected[i].point))
            << i << ": " << record.touches[i].point.x << ", " << record.touches[i].point.y;
    }

    const auto picture = platform::LoadPicture(shot);
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->width, kWidth);
    ASSERT_EQ(picture->height, kHeight);
    EXPECT_EQ(PixelAt(*picture, kButtonMiddle), (std::array{255, 0, 0}));
    // The button reaches 20 to either side of its middle, so 25 to the right is already the blue
    // layer.
    EXPECT_EQ(PixelAt(*picture, {kButtonMiddle.x + 25, kButtonMiddle.y}), (std::array{0, 0, 255}));
    EXPECT_EQ(PixelAt(*picture, {40, 50}), (std::array{0, 0, 255}));
}

TEST_F(DriveTest, AFailingCommandTellsItsLineAndReasonAndEndsTheRun) {
    start([this] {
        auto layer = ButtonScreen(record);
        layer->setTouchEnabled(true);
        RunScene(layer);
    });
    ASSERT_TRUE(session);
    struct Case {
        std::string script;
        std::string errors;
    };
    const std::vector<Case> cases = {
        {"frames 2\n# a comment\n\nfram 1\nstate\n", "line 4: unknown command 'fram'\n"},
        {"frames 1\nup 3\nstate\n", "line 2: up: finger 3 is not down\n"},
        {"move 1 5 5\n", "line 1: move: finger 1 is not down\n"},
        {"down 0 10 10\ndown 0 20 20\n", "line 2: down: finger 0 is down already\n"},
        {"down 2 320.5 10\n", "line 1: down: the point is outside the window\n"},
        {"down 2 10 10\nmove 2 10 -1\n", "line 2: move: the point is outside the window\n"},
        {"tap 0 481\n", "line 1: tap: the point is outside the window\n"},
        {"tap absent\n", "line 1: tap: no frame 'absent' is loaded\n"},
        {"tap hidden\n", "line 1: tap: no visible sprite shows the frame 'hidden'\n"},
        {"state\nuntil Nowhere 5\n",
         "line 2: until Nowhere: after 5 frames the top layer is RecordingLayer\n"},
        {"shot " + (folder / "no-folder" / "x.png").string() + "\n",
         "line 1: shot: cannot write " + (folder / "no-folder" / "x.png").string() + "\n"},
    };
    for (const Case& c : cases) {
        const auto result = run(c.script);
        EXPECT_FALSE(result.succeeded) << c.script;
        // `state` prints one line, so the count is 1 for the script that opens with it and 0 where
        // it stands after the failing line.
        EXPECT_EQ(result.errors, c.errors) << c.script;
        // Nothing after the failing line ran.
        EXPECT_EQ(std::count(result.out.begin(), result.out.end(), '\n'),
                  c.script.starts_with("state") ? 1 : 0)
            << c.script;
    }
    // The fingers a failed run left down were taken away at its end.
    EXPECT_EQ(engine::Director::instance().touchDispatcher().activeTouches(), 0u);
}

TEST_F(DriveTest, FramesRunOnWholeFramesOfVirtualTimeAndWaitForRequests) {
    // At its tenth frame the screen sends a request whose answer comes after a fifth of a second of real
    // time, which is twelve frames at 60 a second: the frames wait for it, so it is read at frame 11.
    std::atomic<int> pending{0};
    std::thread server;
    unsigned long long answeredAt = 0;
    app::SetRequestCounter([&pending] { return static_cast<std::size_t>(pending.load()); });
    start([&] {
        auto layer = RecordingLayer::create(record, kBlue);
        layer->schedule(engine::TimerKey::number(2), [&](float) {
            // The timer runs every frame; this lets one request out, at frame 10.
            if (engine::Director::instance().frameCount() != 10) return;
            // Raised before the thread starts, so the request already counts as pending when this
            // frame ends and the driver decides whether to go on.
            pending = 1;
            server = std::thread([&] {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                // The answer goes through the director's queue, so it is handled within a frame
                // and the frame count read there is the one it arrived in.
                engine::Director::instance().post([&] {
                    pending = 0;
                    answeredAt = engine::Director::instance().frameCount();
                });
            });
        });
        RunScene(layer);
    });
    ASSERT_TRUE(session);
    const auto frameBefore = engine::Director::instance().frameCount();
    const auto timeBefore = clock->monotonic();
    const auto result = run("frames 30\n");
    // Joined before the next ASSERT can return, since destroying a thread that is still joinable
    // ends the program.
    if (server.joinable()) server.join();
    ASSERT_TRUE(result.succeeded) << result.errors;
    EXPECT_EQ(engine::Director::instance().frameCount() - frameBefore, 30u);
    EXPECT_EQ(answeredAt, 11u);
    // Thirty frames at 60 a second are 500 ms; the 200 ms of real waiting add neither a frame nor
    // virtual time.
    EXPECT_EQ(clock->monotonic() - timeBefore, std::chrono::milliseconds(500));
}

TEST_F(DriveTest, TheMonkeyTouchesAtRandomButNeverConfirmsClosing) {
    // The close confirmation shows for half a second in every second, so fingers are down on its place
    // when it comes up.
    const engine::Rect confirm{{60, 100}, {200, 280}};
    // Hidden in frames 0 to 29, shown in 30 to 59, and so on: 45 / 30 = 1 is odd and shown, 75 /
    // 30 = 2 is even and hidden.
    const auto shown = [](unsigned long long frame) { return frame / 30 % 2 == 1; };
    app::SetCloseConfirmButton([confirm, shown] {
        return shown(engine::Director::instance().frameCount()) ? std::optional(confirm) : std::nullopt;
    });
    start([this] {
        auto layer = RecordingLayer::create(record, kBlue);
        layer->setTouchEnabled(true);
        RunScene(layer);
    });
    ASSERT_TRUE(session);

    ASSERT_TRUE(run("monkey 11 1200\n").succeeded);
    const Record first = record;
    // The layer keeps its reference to this same object, so clearing it in place is enough for the
    // second run. 1200 frames are twenty whole cycles of 60, so that run meets the confirmation at
    // the same points as the first.
    record = {};
    ASSERT_TRUE(run("monkey 11 1200\n").succeeded);

    std::map<int, int> down;
    int presses = 0;
    int pressesOnTheHiddenButton = 0;
    int cancels = 0;
    for (const TouchEvent& touch : first.touches) {
        EXPECT_TRUE(touch.id == 0 || touch.id == 1) << touch.id;
        const bool onButton = confirm.contains(touch.point);
        // Moves and cancels are not checked: a finger may already be on the button when it
        // appears, and may then leave by a cancel but not by an end, which would count as a click.
        if (touch.phase == TouchPhase::kBegan || touch.phase == TouchPhase::kEnded) {
            EXPECT_FALSE(onButton && shown(touch.frame)) << touch.point.x << ", " << touch.point.y;
        }
        if (touch.phase == TouchPhase::kBegan) {
            ++presses;
            if (onButton) ++pressesOnTheHiddenButton;
            ++down[touch.id];
        }
        if (touch.phase == TouchPhase::kEnded || touch.phase == TouchPhase::kCancelled) --down[touch.id];
        if (touch.phase == TouchPhase::kCancelled) ++cancels;
    }
    // These lower bounds keep the checks above from passing on an empty record. Presses on the
    // button's place while it is hidden show that the monkey avoids it only while it is up.
    EXPECT_GT(presses, 20);
    EXPECT_GT(pressesOnTheHiddenButton, 0);
    EXPECT_GT(cancels, 0);
    EXPECT_GT(first.backKeys, 0);
    // A press adds one and an end or cancel takes one away, so zero means that every press was
    // closed.
    for (const auto& [id, count] : down) EXPECT_EQ(count, 0) << "finger " << id << " left down";
    EXPECT_EQ(engine::Director::instance().touchDispatcher().activeTouches(), 0u);

    // The same seed gives the same touches.
    ASSERT_EQ(record.touches.size(), first.touches.size());
    for (std::size_t i = 0; i < first.touches.size(); ++i) {
        EXPECT_EQ(record.touches[i].phase, first.touches[i].phase);
        EXPECT_EQ(record.touches[i].point, first.touches[i].point);
    }
    EXPECT_EQ(record.backKeys, first.backKeys);
}

TEST_F(DriveTest, LifeCycleCommandsReachTheApplicationAndBackgroundTakesTheFingers) {
    start([this] {
        auto layer = RecordingLayer::create(record, kBlue);
        layer->setTouchEnabled(true);
        RunScene(layer);
    });
    ASSERT_TRUE(session);
    // Finger 1 goes down again without an `up` in between; that would fail as already down had
    // `background` not released it. The four touches are began and cancelled at (30, 40), then
    // began and ended at (50, 60).
    const auto result = run("frames 1\ndown 1 30 40\nbackground\nforeground\nback\ndown 1 50 60\nup 1\n");
    ASSERT_TRUE(result.succeeded) << result.errors;
    EXPECT_EQ(record.backgrounds, 1);
    EXPECT_EQ(record.foregrounds, 1);
    EXPECT_EQ(record.backKeys, 1);
    ASSERT_EQ(record.touches.size(), 4u);
    EXPECT_EQ(record.touches[1].phase, TouchPhase::kCancelled);
    EXPECT_EQ(record.touches[1].point, (engine::Vec2{30, 40}));
    EXPECT_EQ(record.touches[3].phase, TouchPhase::kEnded);
    // `up` names no point, so the touch ends where the finger last was.
    EXPECT_EQ(record.touches[3].point, (engine::Vec2{50, 60}));
}

}  // namespace
}  // namespace drive::testing
