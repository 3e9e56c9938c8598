#include "ui/screen.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/gl/context.h"
#include "engine/gl_fixture.h"
#include "engine/renderer.h"
#include "game/boot.h"
#include "game/mode.h"
#include "services/java.h"

namespace ui {
namespace {

constexpr float kTolerance = 0.01f;

std::string Name(engine::Size window) {
    return std::to_string(static_cast<int>(window.width)) + "x" +
           std::to_string(static_cast<int>(window.height));
}

// Keeps the director's window and the game's modes of the other tests: restores them, and the metrics of
// that window, when it goes.
class WindowGuard {
  public:
    ~WindowGuard() {
        engine::Director::instance().setWinSize(m_saved);
        CVDNGrp::AppOn();
        game::SystemMode = game::kSystemIdol;
        game::NowGameMode = game::GameModeNone;
    }
    static void Launch(engine::Size window) {
        engine::Director::instance().setWinSize(window);
        CVDNGrp::AppOn();
    }

  private:
    engine::Size m_saved = engine::Director::instance().winSize();
};

class ScreenTest : public ::testing::Test {
  protected:
    WindowGuard window;
};

// ---- Construction: the play and attract metrics ----

struct Area {
    CVDNGrp::QuadCorners quad;
    engine::Vec2 margin;
    float scaleX, scaleY;
};

struct ScreenCase {
    engine::Size window;
    float gameWidth, gameHeight;
    bool playLong;
    Area play;
    Area demo;
};

// Worked out by hand. Corners run up the right edge, then up the left one.
const std::array kScreens{
    ScreenCase{.window = {480, 800},
               .gameWidth = 480,
               .gameHeight = 747,
               .playLong = true,
               .play = {{480, 15.9f, 480, 720.855f, 0, 15.9f, 0, 720.855f}, {0, 15.9f}, 2.14286f, 2.20747f},
               .demo = {{480, 34.2857f, 480, 765.714f, 0, 34.2857f, 0, 765.714f},
                        {0, 34.2857f},
                        2.14286f,
                        2.28571f}},
    ScreenCase{.window = {640, 1024},
               .gameWidth = 640,
               .gameHeight = 996,
               .playLong = true,
               .play = {{640, 8.4f, 640, 932.678f, 0, 8.4f, 0, 932.678f}, {0, 8.4f}, 2.85714f, 2.89425f},
               .demo = {{640, 32.9143f, 640, 991.086f, 0, 32.9143f, 0, 991.086f},
                        {0, 32.9143f},
                        2.85714f,
                        2.99429f}},
    ScreenCase{
        .window = {720, 1600},
        .gameWidth = 640,
        .gameHeight = 996,
        .playLong = true,
        .play = {{720, 143.85f, 720, 1348.11f, 0, 143.85f, 0, 1348.11f}, {0, 143.85f}, 3.21429f, 3.77098f},
        .demo =
            {{720, 171.429f, 720, 1428.57f, 0, 171.429f, 0, 1428.57f}, {0, 171.429f}, 3.21429f, 3.92857f}},
    ScreenCase{.window = {768, 1024},
               .gameWidth = 640,
               .gameHeight = 996,
               .playLong = false,
               .play = {{734.998f, 0, 734.998f, 939.695f, 33.0024f, 0, 33.0024f, 939.695f},
                        {33.0024f, 0},
                        3.13391f,
                        2.93655f},
               .demo = {{752.64f, 0, 752.64f, 1024, 15.36f, 0, 15.36f, 1024}, {15.36f, 0}, 3.29143f, 3.2f}},
};

void ExpectQuad(const CVDNGrp::QuadCorners& actual, const CVDNGrp::QuadCorners& expected) {
    for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], kTolerance) << i;
}

TEST_F(ScreenTest, ConstructionPlacesThePlayAndAttractPictures) {
    for (const ScreenCase& c : kScreens) {
        SCOPED_TRACE(Name(c.window));
        WindowGuard::Launch(c.window);
        const CVDNGrp screen;
        EXPECT_FLOAT_EQ(CVDNGrp::fGameWidth, c.gameWidth);
        EXPECT_FLOAT_EQ(CVDNGrp::fGameHeight, c.gameHeight);

        EXPECT_EQ(CVDNGrp::bPlayLong, c.playLong);
        ExpectQuad(screen.playQuad(), c.play.quad);
        EXPECT_NEAR(CVDNGrp::ptPlayMargin.x, c.play.margin.x, kTolerance);
        EXPECT_NEAR(CVDNGrp::ptPlayMargin.y, c.play.margin.y, kTolerance);
        EXPECT_NEAR(CVDNGrp::fPlayScaleX, c.play.scaleX, kTolerance);
        EXPECT_NEAR(CVDNGrp::fPlayScaleY, c.play.scaleY, kTolerance);
        // The picture's uniform scale follows the side that fills the window.
        EXPECT_FLOAT_EQ(CVDNGrp::fPlayScale, c.playLong ? CVDNGrp::fPlayScaleX : CVDNGrp::fPlayScaleY);

        ExpectQuad(screen.demoQuad(), c.demo.quad);
        EXPECT_NEAR(CVDNGrp::ptIdolMargin.x, c.demo.margin.x, kTolerance);
        EXPECT_NEAR(CVDNGrp::ptIdolMargin.y, c.demo.margin.y, kTolerance);
        EXPECT_NEAR(CVDNGrp::fIdolScaleX, c.demo.scaleX, kTolerance);
        EXPECT_NEAR(CVDNGrp::fIdolScaleY, c.demo.scaleY, kTolerance);
        EXPECT_FLOAT_EQ(CVDNGrp::fIdolScale,
                        c.demo.margin.x > 0 ? CVDNGrp::fIdolScaleY : CVDNGrp::fIdolScaleX);
    }
}

// ---- Drawing: pixels read back from a frame of known content ----

// A 224 × 320 window: the attract picture fills it exactly, one window pixel per frame pixel, and the
// play picture leaves the head-up display band at its top and thin margins at its sides.
constexpr int kWindowWidth = 224;
constexpr int kWindowHeight = 320;

using engine::testing::Rgb;
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kWhite{255, 255, 255};

// Colour words as the renderer writes them: red, green, blue in memory order, the fourth byte 0.
std::uint32_t Word(const Rgb& c) {
    return static_cast<std::uint32_t>(c[0]) | static_cast<std::uint32_t>(c[1]) << 8 |
           static_cast<std::uint32_t>(c[2]) << 16;
}

class ScreenDrawTest : public engine::testing::GlFixture {
  protected:
    void SetUp() override {
        GlFixture::SetUp();
        WindowGuard::Launch({kWindowWidth, kWindowHeight});
        screen = std::make_unique<CVDNGrp>();
        engine::Director::instance().setDrawing(&renderer, nullptr);
        makeTarget();
    }

    void TearDown() override {
        engine::Director::instance().setDrawing(nullptr, nullptr);
        screen.reset();
        dropTarget();
        GlFixture::TearDown();
    }

    // The frame is drawn into a target of its own, whatever size the fixture's window has.
    void makeTarget() {
        glGenTextures(1, &m_colour);
        glBindTexture(GL_TEXTURE_2D, m_colour);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kWindowWidth, kWindowHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glGenFramebuffers(1, &m_framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_colour, 0);
        ASSERT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        m_generation = engine::gl::ContextGeneration();
    }
    void dropTarget() {
        if (!engine::gl::IsLive(m_generation)) return;  // its names died with their context
        glDeleteFramebuffers(1, &m_framebuffer);
        glDeleteTextures(1, &m_colour);
    }
    // The phone's lost surface: a new context in which every GL name made before is dead.
    void loseContext() {
        ASSERT_TRUE(context()->recreate());
        renderer.invalidateState();
        makeTarget();
    }

    void fill(const Rgb& colour) { std::fill_n(screen->pixels(), kImagePixels, Word(colour)); }
    // Paints frame pixels x0..x1 × y0..y1 (inclusive; x along the 320-pixel axis).
    void paint(int x0, int y0, int x1, int y1, const Rgb& colour) {
        for (int y = y0; y <= y1; ++y)
            std::fill_n(screen->pixels() + y * CVDNGrp::kImageWidth + x0, x1 - x0 + 1, Word(colour));
    }

    // One frame over a black window, with the screen drawn by `draw`.
    template <class Draw>
    void frame(Draw draw) {
        renderer.beginFrame(kWindowWidth, kWindowHeight, {0, 0, kWindowWidth, kWindowHeight});
        renderer.pushTarget(m_framebuffer, kWindowWidth, kWindowHeight, kWindowWidth, kWindowHeight);
        renderer.clear(0, 0, 0, 1);
        draw();
        renderer.flush();
        m_pixels.assign(static_cast<std::size_t>(kWindowWidth) * kWindowHeight * 4, 0);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, kWindowWidth, kWindowHeight, GL_RGBA, GL_UNSIGNED_BYTE, m_pixels.data());
        renderer.popTarget();
        renderer.endFrame();
    }

    // The drawn pixel at window point (x, y), origin at the bottom left.
    Rgb shown(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * kWindowWidth + x) * 4;
        return {m_pixels[i], m_pixels[i + 1], m_pixels[i + 2]};
    }

    WindowGuard window;
    std::unique_ptr<CVDNGrp> screen;

  private:
    GLuint m_colour = 0;
    GLuint m_framebuffer = 0;
    std::uint32_t m_generation = 0;
    std::vector<std::uint8_t> m_pixels;
};

// The frame's 320-pixel axis runs up the window and its rows run across it from the left: frame pixel
// (x, y) shows at window point (y, x).
TEST_F(ScreenDrawTest, TheFrameStandsUprightWithItsFirstColumnAtTheBottom) {
    fill(kBlack);
    paint(0, 0, 7, 7, kRed);        // first column, first row
    paint(312, 0, 319, 7, kGreen);  // last column, first row
    paint(0, 216, 7, 223, kBlue);   // first column, last row
    paint(150, 100, 169, 103, kWhite);
    frame([&] { screen->Display(); });

    const struct {
        int x, y;
        Rgb colour;
    } kExpected[] = {
        {3, 3, kRed},
        {3, 316, kGreen},
        {220, 3, kBlue},
        {220, 316, kBlack},
        {101, 160, kWhite},
        // The white bar is 20 frame columns long and 4 rows wide: upright it is 4 wide and 20 tall.
        {101, 148, kBlack},
        {101, 171, kBlack},
        {98, 160, kBlack},
        {105, 160, kBlack},
        {112, 60, kBlack},
    };
    for (const auto& e : kExpected) EXPECT_EQ(shown(e.x, e.y), e.colour) << e.x << "," << e.y;
}

// Only stage play (the game machine in its play mode) leaves the head-up display band free.
TEST_F(ScreenDrawTest, StagePlayLeavesTheHeadUpDisplayBandFree) {
    const struct {
        std::int16_t systemMode;
        std::uint32_t gameMode;
        bool play;
    } kModes[] = {
        {game::kSystemGame, game::GameModeGame, true},
        {game::kSystemGame, game::GameModeStageDemo, false},
        {game::kSystemGame, game::GameModeOver, false},
        {game::kSystemIdol, game::GameModeGame, false},
    };
    fill(kWhite);
    for (const auto& m : kModes) {
        SCOPED_TRACE(::testing::Message() << "SystemMode " << m.systemMode << ", mode " << m.gameMode);
        game::SystemMode = m.systemMode;
        game::NowGameMode = m.gameMode;
        frame([&] { screen->Display(); });
        // The band above 293.65 points and the side margins of 5.5 points stay empty during play.
        const Rgb edge = m.play ? kBlack : kWhite;
        EXPECT_EQ(shown(112, 310), edge);
        EXPECT_EQ(shown(2, 150), edge);
        EXPECT_EQ(shown(221, 150), edge);
        EXPECT_EQ(shown(112, 290), kWhite);
        EXPECT_EQ(shown(112, 2), kWhite);
    }
}

TEST_F(ScreenDrawTest, AFrozenGameShowsTheLastUploadedFrame) {
    fill(kRed);
    frame([&] { screen->Display(); });
    EXPECT_EQ(shown(112, 160), kRed);

    fill(kGreen);
    frame([&] { screen->DisplayPause(); });
    EXPECT_EQ(shown(112, 160), kRed);
    EXPECT_EQ(shown(3, 3), kRed);

    frame([&] { screen->Display(); });
    EXPECT_EQ(shown(112, 160), kGreen);
}

// The surface can be lost while the game is frozen (the application went to the background); the frozen
// picture comes back with the new context.
TEST_F(ScreenDrawTest, AFrozenGameShowsItsFrameAgainAfterTheContextWasLost) {
    fill(kRed);
    frame([&] { screen->Display(); });
    loseContext();
    frame([&] { screen->DisplayPause(); });
    EXPECT_EQ(shown(112, 160), kRed);
}

// The picture is blended as premultiplied colour over what was drawn before: a fourth byte of 255 covers
// it, the renderer's 0 adds to it.
TEST_F(ScreenDrawTest, TheFourthByteOfAPixelIsItsCoverage) {
    fill(kBlue);
    // The frame's first 160 columns, the window's lower half, opaque.
    for (int y = 0; y < CVDNGrp::kImageHeight; ++y)
        std::fill_n(screen->pixels() + y * CVDNGrp::kImageWidth, 160, Word(kBlue) | 0xFF000000u);
    frame([&] {
        renderer.clear(0, 1, 0, 1);
        screen->Display();
    });
    EXPECT_EQ(shown(112, 40), kBlue);
    EXPECT_EQ(shown(112, 280), (Rgb{0, 255, 255}));
}

// ---- The loading indicator ----

class RecordingJavaSide : public services::JavaSide {
  public:
    RecordingJavaSide(std::vector<std::string>& calls, bool present) : m_calls(calls), m_present(present) {}
    std::optional<services::JavaValue> callStatic(std::string_view className, std::string_view method,
                                                  std::string_view signature,
                                                  std::span<const services::JavaValue>) override {
        if (!m_present) return std::nullopt;
        m_calls.push_back(std::string(className) + "." + std::string(method) + std::string(signature));
        return services::JavaValue{};
    }
    std::optional<services::JavaValue> callActivity(std::string_view, std::string_view, std::string_view,
                                                    std::span<const services::JavaValue>) override {
        return std::nullopt;
    }

  private:
    std::vector<std::string>& m_calls;
    bool m_present;
};

class LoadingTest : public ::testing::Test {
  protected:
    void install(bool present) {
        services::InstallJavaSide(std::make_unique<RecordingJavaSide>(calls, present));
    }
    void TearDown() override {
        services::InstallJavaSide(nullptr);
        CVDNGrp::bShowLoading = false;
    }
    std::vector<std::string> calls;
};

const std::string kShow = std::string(services::ACTIVITY_NAME) + ".JniShowLoading()V";
const std::string kHide = std::string(services::ACTIVITY_NAME) + ".JniHideLoading()V";

TEST_F(LoadingTest, TheJavaSideHearsOfEachChangeOnce) {
    install(true);
    CVDNGrp::HideLoading();  // nothing shown yet
    EXPECT_TRUE(calls.empty());

    CVDNGrp::ShowLoading();
    CVDNGrp::ShowLoading();
    EXPECT_TRUE(CVDNGrp::bShowLoading);
    CVDNGrp::HideLoading();
    CVDNGrp::HideLoading();
    EXPECT_FALSE(CVDNGrp::bShowLoading);
    CVDNGrp::ShowLoading();
    EXPECT_EQ(calls, (std::vector<std::string>{kShow, kHide, kShow}));
}

TEST_F(LoadingTest, AMissingJavaMethodLeavesTheFlagChanged) {
    install(false);
    CVDNGrp::ShowLoading();
    EXPECT_TRUE(CVDNGrp::bShowLoading);

    install(true);
    CVDNGrp::ShowLoading();
    CVDNGrp::HideLoading();
    EXPECT_EQ(calls, (std::vector<std::string>{kHide}));
}

// ---- The 2× enlarger ----

constexpr int kScaledWidth = 2 * CVDNGrp::kImageWidth;
constexpr std::uint32_t kWhiteLuma = 0xFEFFFFFF;  // white with its luminance, (76 + 150 + 29) × 255 / 256
constexpr std::uint32_t kHalfway = 0x7F7F7F7F;    // white and black averaged

struct Enlargement {
    std::vector<std::uint32_t> source = std::vector<std::uint32_t>(kImagePixels);
    std::vector<std::uint32_t> destination = std::vector<std::uint32_t>(kScaledPixels);

    void run() {
        scaleImage(std::span<std::uint32_t, kImagePixels>(source),
                   std::span<std::uint32_t, kScaledPixels>(destination));
    }
    std::uint32_t& at(int x, int y) { return source[static_cast<std::size_t>(y) * CVDNGrp::kImageWidth + x]; }
    std::uint32_t scaled(int x, int y) const {
        return destination[static_cast<std::size_t>(y) * kScaledWidth + x];
    }
};

TEST(ScaleImage, StraightEdgesDoubleEveryPixelAndKeepTheLuminanceInTheTopByte) {
    Enlargement e;
    // Colour (200, 100, 50): luminance (76 × 200 + 150 × 100 + 29 × 50) / 256 = 123.
    for (int y = 0; y < CVDNGrp::kImageHeight; ++y)
        for (int x = 0; x < CVDNGrp::kImageWidth; ++x) e.at(x, y) = x < 100 ? 0x003264C8 : 0x00FFFFFF;
    e.run();
    EXPECT_EQ(e.source[0], 0x7B3264C8u);
    for (const auto& [x, y] : {std::pair{0, 0}, {199, 1}, {200, 200}, {639, 447}, {201, 5}})
        EXPECT_EQ(e.scaled(x, y), x < 200 ? 0x7B3264C8u : kWhiteLuma) << x << "," << y;
}

// A staircase edge: white where the column is greater than the row. At each step the white pixel's lower
// corner and the black pixel's upper corner beside it are blended halfway; pixels off the edge stay.
TEST(ScaleImage, DiagonalEdgesBlendTheSubPixelsOnTheEdge) {
    Enlargement e;
    for (int y = 0; y < CVDNGrp::kImageHeight; ++y)
        for (int x = 0; x < CVDNGrp::kImageWidth; ++x) e.at(x, y) = x > y ? 0x00FFFFFF : 0;
    e.run();
    for (const int k : {0, 50, 222}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(e.scaled(2 * k + 2, 2 * k + 1), kHalfway);  // white pixel (k + 1, k): its lower left
        EXPECT_EQ(e.scaled(2 * k + 3, 2 * k + 2), kHalfway);  // black pixel (k + 1, k + 1): its upper right
        EXPECT_EQ(e.scaled(2 * k + 4, 2 * k + 1), kWhiteLuma);
        EXPECT_EQ(e.scaled(2 * k + 3, 2 * k), kWhiteLuma);
        EXPECT_EQ(e.scaled(2 * k, 2 * k + 1), 0u);
        EXPECT_EQ(e.scaled(2 * k + 10, 2 * k + 1), kWhiteLuma);
    }
}

}  // namespace
}  // namespace ui
