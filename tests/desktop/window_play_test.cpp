// The game as a person plays it in a real window: `harvond` on a display server of its own, clicked by
// xdotool from the logos through the tip page, the title and the menus into a game, the ship steered by a
// mouse drag, and the back key opening the options over the frozen game. Each screen is told from outside,
// by the colours of its own art in the window's picture.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "desktop/window.h"
#include "desktop/xvfb.h"
#include "platform/picture.h"

// Last: the X headers define macros (None, Bool, Status) that would clash with the headers above.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace desktop {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const fs::path kBuild = HARVOND_BUILD_DIR;
// Tall enough for the whole 640 × 1024 window, which would otherwise shrink to fit.
constexpr const char* kScreen = "1280x1280x24";
constexpr int kWindowWidth = 640;
constexpr int kWindowHeight = 1024;
// A screen has this long to show; a click that changed nothing is repeated after kClickAgain.
constexpr auto kPatience = 30s;
constexpr auto kClickAgain = 4s;
constexpr auto kPollEvery = 100ms;
// Channels of a drawn pixel may differ this much from the art's colour (filtering, fades ending).
constexpr int kTolerance = 40;

struct Rgb {
    int red;
    int green;
    int blue;
};

struct Point {
    int x;
    int y;  // window points, origin top left, as xdotool takes them
};

struct Probe {
    Point at;
    Rgb colour;
};

// A screen as a person knows it: a few places of its art and their colours.
struct Screen {
    const char* name;
    std::vector<Probe> probes;
};

// The art's colours as a 640 × 1024 window shows them: flat fills where the art has them, and gradients at
// the row probed.
const Screen kLogo{"the publisher's logo",
                   {{{280, 470}, {76, 189, 234}},  // the planet's lit side
                    {{350, 500}, {28, 104, 163}},  // its shaded side
                    {{30, 30}, {0, 0, 0}}}};
// The cross-promotion screen's board, on its 480 × 800 canvas shown 1.28 times as large with margins of
// 12.8 at the sides.
const Screen kTipPage{"the tip page",
                      {{{450, 930}, {187, 64, 22}},   // START's enamel
                       {{160, 930}, {22, 103, 96}},   // MORE's teal
                       {{320, 560}, {22, 38, 61}}}};  // the tip panel
const Screen kTitle{"the title",
                    {{{70, 280}, {164, 110, 28}},   // the logo's gold, "H"
                     {{80, 345}, {237, 195, 104}},  // the gold of its wings
                     {{224, 370}, {112, 28, 13}},   // the plate behind "7261"
                     {{40, 500}, {10, 31, 83}}}};   // the sky
const Screen kMainMenu{"the main menu",
                       {{{100, 300}, {108, 169, 224}},   // the single-play card's sky
                        {{450, 300}, {241, 170, 124}},   // the ranking card's dusk
                        {{120, 700}, {38, 50, 101}},     // the medals card
                        {{450, 700}, {28, 153, 141}}}};  // the multiplayer card's teal
const Screen kPlaneSelection{"the plane selection",
                             {{{200, 905}, {228, 88, 28}},  // START's enamel
                              {{440, 905}, {228, 88, 28}},
                              {{520, 230}, {15, 31, 55}}}};  // the partner's dark window
const Screen kModeSelection{"the mode selection",
                            {{{120, 172}, {29, 143, 132}},  // the all-clear gauge
                             {{320, 700}, {85, 95, 106}},   // the locked professional mode's steel
                             {{520, 440}, {22, 28, 53}}}};  // the easy mode's panel
const Screen kGame{"the game",
                   {{{80, 113}, {120, 222, 247}},   // the shot level's gauge
                    {{600, 100}, {255, 255, 255}},  // the pause button's bars
                    {{320, 75}, {0, 0, 0}}}};       // the strip below the head-up display
const Screen kOptions{"the options over the game",
                      {{{120, 687}, {255, 255, 255}},  // the sound switch's lit face
                       {{130, 780}, {48, 74, 114}},    // the button-layout tile
                       {{110, 960}, {49, 86, 130}},    // leave the game
                       {{520, 960}, {205, 75, 25}}}};  // close

// The steps from a fresh start to a game: what is clicked (nothing for a screen that comes by itself) and
// the screen that shows. The points are the middles of the buttons' frames on the design canvas; the tip
// page's START, at (346, 708) of its smaller canvas, is at 12.8 + 1.28 × 346 across and 1.28 × 708 down.
struct Step {
    std::optional<Point> click;
    const Screen* shows;
};
const std::vector<Step> kIntoAGame = {
    {std::nullopt, &kLogo},
    {std::nullopt, &kTipPage},
    {Point{455, 906}, &kTitle},           // START
    {Point{320, 120}, &kMainMenu},        // anywhere; on the menu it is a bare wall
    {Point{200, 395}, &kPlaneSelection},  // the single-play card
    {Point{320, 905}, &kModeSelection},   // START
    {Point{420, 400}, &kGame},            // the first mode
};

// The ship's red hull, found in the playfield away from the head-up display and the bomb and charge
// buttons (whose bomb is red too).
constexpr int kPlayfieldTop = 140;
constexpr int kPlayfieldBottom = 1010;
constexpr Point kBombButton{68, 765};
constexpr Point kChargeButton{68, 915};
constexpr int kButtonRadius = 62;
constexpr int kShipPixels = 150;
constexpr int kHullMinRed = 140;
constexpr int kHullMaxGreen = 90;
constexpr int kHullMaxBlue = 60;

bool Near(const Rgb& drawn, const Rgb& art) {
    return std::abs(drawn.red - art.red) <= kTolerance && std::abs(drawn.green - art.green) <= kTolerance &&
           std::abs(drawn.blue - art.blue) <= kTolerance;
}

Rgb At(const platform::Picture& picture, Point point) {
    const std::size_t at = (static_cast<std::size_t>(point.y) * static_cast<std::size_t>(picture.width) +
                            static_cast<std::size_t>(point.x)) *
                           platform::kPictureBytesPerPixel;
    return {picture.pixels[at], picture.pixels[at + 1], picture.pixels[at + 2]};
}

bool Shows(const platform::Picture& picture, const Screen& screen) {
    if (picture.width != kWindowWidth || picture.height != kWindowHeight) return false;
    for (const Probe& probe : screen.probes) {
        if (!Near(At(picture, probe.at), probe.colour)) return false;
    }
    return true;
}

std::string Describe(const platform::Picture& picture, const Screen& screen) {
    std::ostringstream text;
    text << "looking for " << screen.name << ":";
    if (picture.pixels.empty()) return text.str() + " no picture";
    for (const Probe& probe : screen.probes) {
        const Rgb drawn = At(picture, probe.at);
        text << " (" << probe.at.x << "," << probe.at.y << ") drawn " << drawn.red << "/" << drawn.green
             << "/" << drawn.blue << " art " << probe.colour.red << "/" << probe.colour.green << "/"
             << probe.colour.blue << ";";
    }
    return text.str();
}

bool InAButton(int x, int y) {
    for (const Point& button : {kBombButton, kChargeButton}) {
        const int dx = x - button.x;
        const int dy = y - button.y;
        if (dx * dx + dy * dy <= kButtonRadius * kButtonRadius) return true;
    }
    return false;
}

// The middle of the ship's hull, nothing when too little of it is in sight (lost and not yet back).
std::optional<Point> ShipMiddle(const platform::Picture& picture) {
    long sumX = 0;
    long sumY = 0;
    long count = 0;
    for (int y = kPlayfieldTop; y < std::min(kPlayfieldBottom, picture.height); ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (InAButton(x, y)) continue;
            const Rgb p = At(picture, {x, y});
            if (p.red >= kHullMinRed && p.green <= kHullMaxGreen && p.blue <= kHullMaxBlue) {
                sumX += x;
                sumY += y;
                ++count;
            }
        }
    }
    if (count < kShipPixels) return std::nullopt;
    return Point{static_cast<int>(sumX / count), static_cast<int>(sumY / count)};
}

// A picture asked of a window that is gone fails; Xlib's own handler would end the test program.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

std::string Output(const std::string& command) {
    std::string text;
    if (FILE* out = ::popen(command.c_str(), "r")) {
        for (int c = std::fgetc(out); c != EOF; c = std::fgetc(out)) text += static_cast<char>(c);
        ::pclose(out);
    }
    return text;
}

class HarvondWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!test::Installed("Xvfb") || !test::Installed("xdotool"))
            GTEST_SKIP() << "Xvfb or xdotool is not installed (Debian packages xvfb and xdotool)";
        ASSERT_TRUE(fs::exists(kBuild / "package/rom/res.bin")) << "build the `package` target";
        m_folder = fs::temp_directory_path() / ("harvond-window-play-" + std::to_string(::getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "data");
        // The test stays a client of the display for its whole run, and stops the server itself.
        m_display = test::StartXvfb(&m_xvfb, {.screen = kScreen, .terminateWithLastClient = false});
        ASSERT_FALSE(m_display.empty()) << "Xvfb did not start";
        XSetErrorHandler(&IgnoreXError);
        m_x = XOpenDisplay(m_display.c_str());
        ASSERT_TRUE(m_x) << "cannot reach " << m_display;
        startGame();
        ASSERT_TRUE(findWindow()) << "no window named \"" << kWindowTitle << "\"; " << log();
    }

    void TearDown() override {
        stopGame();
        if (m_x) XCloseDisplay(m_x);
        if (m_xvfb > 0) {
            ::kill(m_xvfb, SIGTERM);
            ::waitpid(m_xvfb, nullptr, 0);
        }
        // A failed run keeps its pictures and the game's log to look at.
        if (HasFailure()) {
            for (std::size_t i = 0; i < m_pictures.size(); ++i) {
                platform::WritePng(m_pictures[i],
                                   (m_folder / ("picture-" + std::to_string(i) + ".png")).string());
            }
            std::cerr << "pictures and log kept in " << m_folder << "\n";
        } else if (!m_folder.empty()) {
            fs::remove_all(m_folder);
        }
    }

    void startGame() {
        std::vector<std::string> env = {"DISPLAY=" + m_display,           "SDL_VIDEODRIVER=x11",
                                        "SDL_AUDIODRIVER=dummy",          "LP_NUM_THREADS=0",
                                        "MESA_SHADER_CACHE_DISABLE=true", "HOME=" + m_folder.string()};
        for (const char* passed : {"PATH", "ASAN_OPTIONS", "UBSAN_OPTIONS", "LSAN_OPTIONS"}) {
            if (const char* value = std::getenv(passed)) env.push_back(std::string(passed) + "=" + value);
        }
        std::vector<std::string> words = {(kBuild / "harvond").string(),
                                          "--data-dir",
                                          (m_folder / "data").string(),
                                          "--package-dir",
                                          (kBuild / "package").string(),
                                          "--size",
                                          "640x1024",
                                          "--language",
                                          "en",
                                          "--country",
                                          "us"};
        std::vector<char*> argv;
        for (std::string& word : words) argv.push_back(word.data());
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (std::string& line : env) envp.push_back(line.data());
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logPath().c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int spawned = posix_spawn(&m_game, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        ASSERT_EQ(spawned, 0) << "cannot start " << argv[0];
    }

    // Ends the game as the window manager would, and its exit status (-1 when it had to be killed).
    int stopGame() {
        if (m_game <= 0) return -1;
        ::kill(m_game, SIGTERM);
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (::waitpid(m_game, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline) {
                ::kill(m_game, SIGKILL);
                ::waitpid(m_game, &status, 0);
                m_game = 0;
                return -1;
            }
            std::this_thread::sleep_for(kPollEvery);
        }
        m_game = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string logPath() const { return (m_folder / "harvond.log").string(); }
    std::string log() const {
        std::ostringstream text;
        text << std::ifstream(logPath()).rdbuf();
        return text.str();
    }

    bool findWindow() {
        const std::string command = "DISPLAY=" + m_display + " xdotool search --name '^" +
                                    std::string(kWindowTitle) + "$' 2>/dev/null";
        return pollUntil([&] {
            const std::string id = Output(command);
            if (id.empty()) return false;
            m_window = std::strtoul(id.c_str(), nullptr, 10);
            return m_window != 0;
        });
    }

    bool pollUntil(const std::function<bool()>& done,
                   std::chrono::steady_clock::duration patience = kPatience) {
        const auto deadline = std::chrono::steady_clock::now() + patience;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(kPollEvery);
        }
        return true;
    }

    // The window's picture as the display shows it: rows from the top, RGBA.
    platform::Picture picture() {
        platform::Picture out;
        XWindowAttributes attributes{};
        if (!XGetWindowAttributes(m_x, m_window, &attributes)) return out;
        XImage* image = XGetImage(m_x, m_window, 0, 0, static_cast<unsigned>(attributes.width),
                                  static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
        if (!image) return out;
        out.width = attributes.width;
        out.height = attributes.height;
        out.pixels.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) *
                          platform::kPictureBytesPerPixel);
        std::size_t at = 0;
        for (int y = 0; y < out.height; ++y) {
            for (int x = 0; x < out.width; ++x) {
                const unsigned long pixel = XGetPixel(image, x, y);
                out.pixels[at++] = static_cast<std::uint8_t>((pixel & image->red_mask) >> 16);
                out.pixels[at++] = static_cast<std::uint8_t>((pixel & image->green_mask) >> 8);
                out.pixels[at++] = static_cast<std::uint8_t>(pixel & image->blue_mask);
                out.pixels[at++] = 255;
            }
        }
        XDestroyImage(image);
        return out;
    }

    void xdotool(const std::string& arguments) {
        const std::string command = "DISPLAY=" + m_display + " xdotool " + arguments;
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    std::string onWindow(Point point) const {
        return "mousemove --window " + std::to_string(m_window) + " " + std::to_string(point.x) + " " +
               std::to_string(point.y);
    }

    // Waits for `screen` and keeps its picture.
    ::testing::AssertionResult waitFor(const Screen& screen) {
        platform::Picture last;
        if (pollUntil([&] { return Shows(last = picture(), screen); })) {
            m_pictures.push_back(std::move(last));
            return ::testing::AssertionSuccess();
        }
        m_pictures.push_back(last);
        return ::testing::AssertionFailure() << Describe(last, screen);
    }

    // Clicks `point` on `from` until `to` shows; a click is repeated only while `from` still shows, so that
    // one taken late never lands on the next screen.
    ::testing::AssertionResult clickUntil(Point point, const Screen& from, const Screen& to) {
        xdotool(onWindow(point) + " click 1");
        auto clicked = std::chrono::steady_clock::now();
        platform::Picture last;
        const bool shown = pollUntil([&] {
            last = picture();
            if (Shows(last, to)) return true;
            if (std::chrono::steady_clock::now() - clicked > kClickAgain && Shows(last, from)) {
                xdotool(onWindow(point) + " click 1");
                clicked = std::chrono::steady_clock::now();
            }
            return false;
        });
        m_pictures.push_back(last);
        if (shown) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << Describe(last, to);
    }

    // Drags the mouse across the playfield in strokes from `from` by `by` until the ship is seen where
    // `arrived` says; a lost ship comes back and is steered again.
    ::testing::AssertionResult steerUntil(Point from, Point by, const std::function<bool(Point)>& arrived) {
        constexpr int kSteps = 12;
        std::optional<Point> ship;
        const bool there = pollUntil(
            [&] {
                std::string stroke = onWindow(from) + " mousedown 1";
                for (int step = 1; step <= kSteps; ++step) {
                    stroke += " sleep 0.03 " +
                              onWindow({from.x + by.x * step / kSteps, from.y + by.y * step / kSteps});
                }
                xdotool(stroke + " mouseup 1");
                platform::Picture now = picture();
                ship = ShipMiddle(now);
                const bool done = ship && arrived(*ship);
                if (done) m_pictures.push_back(std::move(now));
                return done;
            },
            20s);
        if (there) return ::testing::AssertionSuccess();
        if (!ship) return ::testing::AssertionFailure() << "the ship is not in sight";
        return ::testing::AssertionFailure() << "the ship stayed at (" << ship->x << ", " << ship->y << ")";
    }

    fs::path m_folder;
    std::string m_display;
    pid_t m_xvfb = 0;
    pid_t m_game = 0;
    Display* m_x = nullptr;
    ::Window m_window = 0;
    std::vector<platform::Picture> m_pictures;
};

TEST_F(HarvondWindow, APersonClicksFromTheLogosIntoAGameSteersAndPausesIt) {
    const Screen* previous = nullptr;
    for (const Step& step : kIntoAGame) {
        SCOPED_TRACE(step.shows->name);
        if (step.click) {
            ASSERT_TRUE(clickUntil(*step.click, *previous, *step.shows)) << log();
        } else {
            ASSERT_TRUE(waitFor(*step.shows)) << log();
        }
        previous = step.shows;
    }

    // The game plays on by itself: its picture changes from one moment to the next.
    const platform::Picture before = picture();
    ASSERT_TRUE(pollUntil([&] { return picture().pixels != before.pixels; }, 5s));

    // The ship follows the drag across the playfield: up and to the right, clear of the bomb and charge
    // buttons, then to the left.
    EXPECT_TRUE(steerUntil({160, 600}, {320, -60}, [](Point ship) { return ship.x > 420 && ship.y < 640; }));
    EXPECT_TRUE(steerUntil({480, 560}, {-320, 0}, [](Point ship) { return ship.x < 220 && ship.y < 680; }));

    // The back key: the options over the game, which stands still under them.
    xdotool("key Escape");
    ASSERT_TRUE(waitFor(kOptions)) << log();
    platform::Picture frozen = picture();
    ASSERT_TRUE(pollUntil(
        [&] {
            std::this_thread::sleep_for(500ms);
            platform::Picture later = picture();
            const bool still = later.pixels == frozen.pixels;
            frozen = std::move(later);
            return still;
        },
        10s))
        << "the game under the options went on";
    EXPECT_TRUE(Shows(frozen, kOptions));

    // Closed as a window is, the game ends well, and it logged no error on the way.
    EXPECT_EQ(stopGame(), 0) << log();
    EXPECT_EQ(log().find("harvond error:"), std::string::npos) << log();
}

}  // namespace
}  // namespace desktop
