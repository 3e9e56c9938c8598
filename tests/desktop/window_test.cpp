// A real window under a display server of its own (Xvfb), driven by xdotool as a person would: after a
// resize it letterboxes the frame, and a click lands on the logical point drawn under it; keys and focus
// changes act as the phone's fingers, back key and life cycle.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

#include "app/host_info.h"
#include "app/natives.h"
#include "desktop/session.h"
#include "desktop/xvfb.h"
#include "engine/color_layer.h"
#include "engine/director.h"
#include "engine/scene.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;
using engine::TouchPhase;
using test::Installed;
using test::StartXvfb;

constexpr WindowSize kLogical{640, 1024};
// The target: a green box of 120 × 80 logical points at (420, 200), middle (480, 240), on blue.
constexpr engine::Rect kTarget{{420, 200}, {120, 80}};
constexpr engine::Vec2 kTargetMiddle{480, 240};
constexpr engine::Color4 kGreen{0, 255, 0, 255};
constexpr engine::Color4 kBlue{0, 0, 255, 255};
constexpr auto kPatience = std::chrono::seconds(10);

struct TouchEvent {
    TouchPhase phase;
    int id;
    engine::Vec2 point;
};

struct Record {
    std::vector<TouchEvent> touches;
    int backKeys = 0;
    int backgrounds = 0;
    int foregrounds = 0;
};

Record g_record;

class TargetLayer : public engine::LayerColor {
  public:
    bool ccTouchBegan(engine::Touch* touch) override { return add(TouchPhase::kBegan, *touch); }
    void ccTouchMoved(engine::Touch* touch) override { add(TouchPhase::kMoved, *touch); }
    void ccTouchEnded(engine::Touch* touch) override { add(TouchPhase::kEnded, *touch); }
    void ccTouchCancelled(engine::Touch* touch) override { add(TouchPhase::kCancelled, *touch); }
    void keyBackClicked() override { ++g_record.backKeys; }

  private:
    bool add(TouchPhase phase, const engine::Touch& touch) {
        g_record.touches.push_back({phase, touch.id(), touch.location()});
        return true;
    }
};

class TargetApplication : public app::Application {
  public:
    bool applicationDidFinishLaunching() override {
        engine::RefPtr<TargetLayer> layer(new TargetLayer);
        layer->initWithColor(kBlue,
                             {static_cast<float>(kLogical.width), static_cast<float>(kLogical.height)});
        layer->setTouchMode(engine::TouchMode::kOneByOne);
        layer->setTouchEnabled(true);
        layer->setKeypadEnabled(true);
        auto target = engine::LayerColor::create(kGreen, kTarget.size.width, kTarget.size.height);
        target->setPosition(kTarget.origin);
        layer->addChild(target);
        auto scene = engine::Scene::create();
        scene->addChild(layer);
        engine::Director::instance().runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override { ++g_record.backgrounds; }
    void applicationWillEnterForeground() override { ++g_record.foregrounds; }
};

class XvfbWindow : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (!Installed("Xvfb") || !Installed("xdotool")) return;
        s_display = StartXvfb(&s_xvfb);
        if (s_display.empty()) return;
        ::setenv("DISPLAY", s_display.c_str(), 1);
        ::setenv("SDL_VIDEODRIVER", "x11", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        s_folder = fs::temp_directory_path() / ("harvond-window-" + std::to_string(::getpid()));
        fs::create_directories(s_folder / "package");
        app::InstallApplication([] { return std::make_unique<TargetApplication>(); });
        Settings settings;
        settings.packageDir = (s_folder / "package").string();
        settings.dataDir = (s_folder / "data").string();
        settings.size = kLogical;
        auto started = Session::start(settings, {.onScreen = true, .title = Title()});
        if (auto* stop = std::get_if<Stop>(&started)) {
            s_startFailure = stop->message;
            s_neverConnected = stop->status == ExitStatus::kNoDisplay;
            return;
        }
        s_session = std::move(std::get<std::unique_ptr<Session>>(started)).release();
    }

    static void TearDownTestSuite() {
        if (s_session) {
            delete s_session;
            s_session = nullptr;
        }
        app::InstallApplication(nullptr);
        if (!s_folder.empty()) fs::remove_all(s_folder);
        // With a window open, the display server ends by itself when its last client, this process, lets
        // go; one that never had a client is stopped here.
        if (s_xvfb > 0 && s_neverConnected) {
            ::kill(s_xvfb, SIGTERM);
            ::waitpid(s_xvfb, nullptr, 0);
        }
    }

    void SetUp() override {
        if (!Installed("Xvfb") || !Installed("xdotool"))
            GTEST_SKIP() << "Xvfb or xdotool is not installed (Debian packages xvfb and xdotool)";
        ASSERT_FALSE(s_display.empty()) << "Xvfb did not start";
        ASSERT_TRUE(s_session) << s_startFailure;
        g_record = {};
        app::SetKeyFingerTargets({});
        app::SetInMultiplayerRoom(false);
        ASSERT_TRUE(pumpUntil([] { return engine::Director::instance().runningScene() != nullptr; }));
    }

    // Runs frames until `done`, at most kPatience of real time.
    static bool pumpUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            s_session->frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    static void pumpFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            s_session->frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    static void xdotool(const std::string& arguments) {
        const std::string command = "DISPLAY=" + s_display + " xdotool " + arguments;
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    // The X window of the session, found by its title.
    static std::string windowId() {
        const std::string command = "DISPLAY=" + s_display + " xdotool search --name '^" + Title() + "$'";
        std::string id;
        if (FILE* out = ::popen(command.c_str(), "r")) {
            for (int c = std::fgetc(out); c != EOF && c != '\n'; c = std::fgetc(out))
                id += static_cast<char>(c);
            ::pclose(out);
        }
        EXPECT_FALSE(id.empty()) << command;
        return id;
    }

    static std::string Title() { return "harvond window test " + std::to_string(::getpid()); }

    static void resize(int width, int height) {
        xdotool("windowsize " + windowId() + " " + std::to_string(width) + " " + std::to_string(height));
        ASSERT_TRUE(pumpUntil([&] {
            int w = 0;
            int h = 0;
            SDL_GetWindowSize(s_session->window().sdlWindow(), &w, &h);
            return w == width && h == height;
        })) << "the window did not take the size";
    }

    static void pushWindowEvent(SDL_WindowEventID event) {
        SDL_Event window{};
        window.type = SDL_WINDOWEVENT;
        window.window.event = event;
        window.window.windowID = s_session->window().sdlWindowId();
        SDL_PushEvent(&window);
        pumpFrames(1);
    }

    static std::size_t touchesOf(TouchPhase phase) {
        return static_cast<std::size_t>(
            std::count_if(g_record.touches.begin(), g_record.touches.end(),
                          [phase](const TouchEvent& t) { return t.phase == phase; }));
    }

    static inline std::string s_display;
    static inline fs::path s_folder;
    static inline std::string s_startFailure;
    static inline Session* s_session = nullptr;
    static inline pid_t s_xvfb = 0;
    static inline bool s_neverConnected = false;
};

// The window's picture at a window point (origin top left), drawn now and not yet shown.
std::array<int, 3> DrawnAt(Session& session, int x, int y) {
    app::nativeRender();
    const platform::Picture picture = session.window().readPixels();
    const std::size_t at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                            static_cast<std::size_t>(x)) *
                           platform::kPictureBytesPerPixel;
    return {picture.pixels[at], picture.pixels[at + 1], picture.pixels[at + 2]};
}

TEST_F(XvfbWindow, TakesAClickAtTheRightPointAfterAResize) {
    // The window opened at the logical size shrunk to fit the 1024-high screen.
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(s_session->window().sdlWindow(), &width, &height);
    EXPECT_LT(height, kLogical.height);
    EXPECT_NEAR(static_cast<double>(width) / height, 640.0 / 1024, 0.01);

    // Landscape: the frame is 700 high, 437.5 wide, with bars of 231.25 at the left and right.
    resize(900, 700);
    const double scale = 700.0 / 1024;
    const double left = (900 - 640 * scale) / 2;
    const int clickX = static_cast<int>(left + kTargetMiddle.x * scale);
    const int clickY = static_cast<int>(700 - kTargetMiddle.y * scale);
    const engine::Vec2 expected{static_cast<float>((clickX - left) / scale),
                                static_cast<float>(1024 - clickY / scale)};
    ASSERT_TRUE(kTarget.contains(expected));

    // What is drawn where the click goes: the target, with the frame's blue beside it and a bar at the edge.
    EXPECT_EQ(DrawnAt(*s_session, clickX, clickY), (std::array{0, 255, 0}));
    EXPECT_EQ(DrawnAt(*s_session, clickX, static_cast<int>(700 - (kTarget.maxY() + 20) * scale)),
              (std::array{0, 0, 255}));
    EXPECT_EQ(DrawnAt(*s_session, 100, clickY), (std::array{0, 0, 0}));

    // A click on the bar touches nothing; the click on the target comes in at its logical point.
    const std::string window = windowId();
    xdotool("mousemove --window " + window + " 100 " + std::to_string(clickY) + " click 1");
    xdotool("mousemove --window " + window + " " + std::to_string(clickX) + " " + std::to_string(clickY) +
            " click 1");
    ASSERT_TRUE(pumpUntil([] { return touchesOf(TouchPhase::kEnded) == 1; }));
    ASSERT_EQ(g_record.touches.size(), 2u);
    for (const TouchEvent& touch : g_record.touches) {
        EXPECT_EQ(touch.id, 0);
        EXPECT_NEAR(touch.point.x, expected.x, 0.01);
        EXPECT_NEAR(touch.point.y, expected.y, 0.01);
    }
    EXPECT_EQ(g_record.touches[0].phase, TouchPhase::kBegan);
    EXPECT_EQ(g_record.touches[1].phase, TouchPhase::kEnded);
}

TEST_F(XvfbWindow, KeysAndFocusActAsThePhone) {
    resize(640, 1024 * 3 / 4);
    const std::string window = windowId();
    xdotool("mousemove --window " + window + " 240 300");

    // X and Z do nothing until the application says where its buttons are.
    xdotool("key x");
    xdotool("key Escape");
    ASSERT_TRUE(pumpUntil([] { return g_record.backKeys == 1; }));
    EXPECT_TRUE(g_record.touches.empty());

    app::SetKeyFingerTargets({.bomb = engine::Vec2{100, 150}, .charge = engine::Vec2{500, 150}});
    xdotool("mousedown 1");
    xdotool("keydown z");
    xdotool("keyup z");
    xdotool("mouseup 1");
    xdotool("key x");
    ASSERT_TRUE(pumpUntil([] { return touchesOf(TouchPhase::kEnded) == 3; }));
    std::vector<std::pair<int, engine::Vec2>> began;
    for (const TouchEvent& touch : g_record.touches) {
        if (touch.phase == TouchPhase::kBegan) began.emplace_back(touch.id, touch.point);
    }
    ASSERT_EQ(began.size(), 3u);
    EXPECT_EQ(began[0].first, 0);  // the mouse
    EXPECT_EQ(began[1].first, 1);  // Z beside the mouse: a second finger, on the charge button
    EXPECT_EQ(began[1].second, (engine::Vec2{500, 150}));
    EXPECT_EQ(began[2].first, 0);  // X alone: the first finger, on the bomb button
    EXPECT_EQ(began[2].second, (engine::Vec2{100, 150}));

    // Losing the focus takes the fingers away and goes to the background; the focus back resumes.
    g_record = {};
    xdotool("mousedown 1");
    ASSERT_TRUE(pumpUntil([] { return touchesOf(TouchPhase::kBegan) == 1; }));
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_EQ(touchesOf(TouchPhase::kCancelled), 1u);
    EXPECT_EQ(g_record.backgrounds, 1);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(g_record.foregrounds, 1);
    xdotool("mouseup 1");

    // In a multiplayer room the game plays on without the focus.
    app::SetInMultiplayerRoom(true);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(g_record.backgrounds, 1);
    EXPECT_EQ(g_record.foregrounds, 1);
}

}  // namespace
}  // namespace desktop
