#include "ui/screen.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/director.h"
#include "engine/gl/context.h"
#include "engine/renderer.h"
#include "engine/shader_cache.h"
#include "engine/shader_program.h"
#include "engine/texture.h"
#include "game/boot.h"
#include "game/mode.h"
#include "services/java.h"

namespace ui {

std::unique_ptr<CVDNGrp> g_pGrp;

namespace {

constexpr int kWidth = CVDNGrp::kImageWidth;
constexpr int kHeight = CVDNGrp::kImageHeight;
constexpr std::size_t kBytesPerPixel = 4;

// The game screen's design size at rate 1, and the band at its top kept for the head-up display.
constexpr float kGameDesignWidth = 640;
constexpr float kGameDesignHeight = 996;
constexpr float kHudBand = 82;
// The attract picture keeps this width-to-height ratio.
constexpr float kDemoAspect = 0.7f;
// Of the space a picture leaves beside itself, this much becomes each margin; the rest is stretched over.
constexpr float kMarginShare = 0.3f;
// The playfield upright on screen: the picture's 320 columns run up the screen, its 224 rows across.
constexpr float kFieldWidth = kHeight;
constexpr float kFieldHeight = kWidth;
// A tall window's vertical play scale: the picture's 320 columns spread over the game height less the
// head-up display band, 320 × 996 / 914 rounded down.
constexpr float kTallPlayRows = 348;

// Texture corners paired with the quads' strip order: the picture's first column at the bottom.
constexpr std::array<float, 8> kTexCoords{0, 1, 1, 1, 0, 0, 1, 0};

// Corners of a quad from x0 to x1 and y0 to y1, in strip order: the right edge upward, then the left.
CVDNGrp::QuadCorners Corners(float x0, float y0, float x1, float y1) {
    return {x1, y0, x1, y1, x0, y0, x0, y1};
}

void SetDemoArea(CVDNGrp::QuadCorners& quad) {
    const auto [w, h] = CVDNGrp::szWindow;
    if (w / h > kDemoAspect) {
        const float m = (w - kDemoAspect * h) * kMarginShare;
        quad = Corners(m, 0, w - m, h);
        CVDNGrp::fIdolScale = CVDNGrp::fIdolScaleY = h / kFieldHeight;
        CVDNGrp::fIdolScaleX = (w - 2 * m) / kFieldWidth;
        CVDNGrp::ptIdolMargin = {m, 0};
    } else {
        const float m = (h - w / kDemoAspect) * kMarginShare;
        quad = Corners(0, m, w, h - m);
        CVDNGrp::fIdolScale = CVDNGrp::fIdolScaleX = w / kFieldWidth;
        CVDNGrp::fIdolScaleY = (h - 2 * m) / kFieldHeight;
        CVDNGrp::ptIdolMargin = {0, m};
    }
}

void SetPlayArea(CVDNGrp::QuadCorners& quad) {
    const auto [w, h] = CVDNGrp::szWindow;
    const float hudShare = CVDNGrp::fMenuRate * kHudBand / CVDNGrp::fGameHeight;
    CVDNGrp::bPlayLong = !(w / h > CVDNGrp::fGameWidth / CVDNGrp::fGameHeight);
    if (!CVDNGrp::bPlayLong) {
        const float m = (w - CVDNGrp::fGameWidth * h / CVDNGrp::fGameHeight) * kMarginShare;
        const float top = h - h * hudShare;
        quad = Corners(m, 0, w - m, top);
        CVDNGrp::fPlayScale = CVDNGrp::fPlayScaleY = top / kFieldHeight;
        CVDNGrp::fPlayScaleX = (w - 2 * m) / kFieldWidth;
        CVDNGrp::ptPlayMargin = {m, 0};
    } else {
        const float m = (h - CVDNGrp::fGameHeight * w / CVDNGrp::fGameWidth) * kMarginShare;
        const float top = (h - m) - (h - 2 * m) * hudShare;
        quad = Corners(0, m, w, top);
        CVDNGrp::fPlayScale = CVDNGrp::fPlayScaleX = w / kFieldWidth;
        CVDNGrp::fPlayScaleY = (h - 2 * m) / kTallPlayRows;
        CVDNGrp::ptPlayMargin = {0, m};
    }
}

bool StagePlay() { return game::SystemMode == game::kSystemGame && game::NowGameMode == game::GameModeGame; }

void ShowIndicator(bool shown, std::string_view method) {
    if (CVDNGrp::bShowLoading == shown) return;
    CVDNGrp::bShowLoading = shown;
    services::CallStatic(services::ACTIVITY_NAME, method, "()V");
}

}  // namespace

CVDNGrp::CVDNGrp() : m_texCoords(kTexCoords), m_pixels(kImagePixels, 0) {
    fGameWidth = kGameDesignWidth * fMenuRate;
    fGameHeight = kGameDesignHeight * fMenuRate;
    m_texture = engine::Texture::createWithPixels(std::vector<std::uint8_t>(kImagePixels * kBytesPerPixel, 0),
                                                  kWidth, kHeight, true);
    m_texture->setAntiAliasTexParameters();
    SetDemoArea(m_demoQuad);
    SetPlayArea(m_playQuad);
}

CVDNGrp::~CVDNGrp() = default;

void CVDNGrp::Display() { draw(true); }

void CVDNGrp::DisplayPause() { draw(false); }

void CVDNGrp::draw(bool upload) {
    engine::Renderer* renderer = engine::Director::instance().renderer();
    if (!renderer) return;
    // Two words of capture: the command is held without allocating.
    renderer->drawCustom([this, upload] { drawQuad(*engine::Director::instance().renderer(), upload); });
}

void CVDNGrp::drawQuad(engine::Renderer& renderer, bool upload) {
    engine::ShaderProgram* program =
        engine::ShaderCache::instance().programForKey(engine::kShaderPositionTexture);
    if (!program || !renderer.useProgram(*program) || !m_texture->bind()) return;
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisableVertexAttribArray(engine::kAttribColor);
    glEnableVertexAttribArray(engine::kAttribPosition);
    glEnableVertexAttribArray(engine::kAttribTexCoord);
    // A context made since the last upload (the surface was lost while the game was frozen) holds only the
    // texture's first, empty content, so the last frame goes up again.
    if (upload || !engine::gl::IsLive(m_uploadGeneration)) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, m_width, m_height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     m_pixels.data());
        m_uploadGeneration = engine::gl::ContextGeneration();
    }
    const QuadCorners& quad = StagePlay() ? m_playQuad : m_demoQuad;
    glVertexAttribPointer(engine::kAttribPosition, 2, GL_FLOAT, GL_FALSE, 0, quad.data());
    glVertexAttribPointer(engine::kAttribTexCoord, 2, GL_FLOAT, GL_FALSE, 0, m_texCoords.data());
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
}

void CVDNGrp::ShowLoading() { ShowIndicator(true, "JniShowLoading"); }

void CVDNGrp::HideLoading() { ShowIndicator(false, "JniHideLoading"); }

// ---- The 2× enlarger ----

namespace {

constexpr int kScaledWidth = 2 * kWidth;
constexpr std::uint32_t kHalfMask = 0x7F7F7F7F;  // each byte halved, with nothing shifted in from the next
constexpr int kLumaShift = 24;
constexpr std::uint32_t kColourMask = 0x00FFFFFF;
// The four sub-pixels of one enlarged pixel.
constexpr std::array<std::array<int, 2>, 4> kBlock{{{0, 0}, {1, 0}, {0, 1}, {1, 1}}};

std::uint32_t Luminance(std::uint32_t pixel) {
    const std::uint32_t red = pixel & 0xFF;
    const std::uint32_t green = pixel >> 8 & 0xFF;
    const std::uint32_t blue = pixel >> 16 & 0xFF;
    return (76 * red + 150 * green + 29 * blue) / 256;
}

// Each channel halved and added; a pixel blended toward its own colour stays as it is, since halving drops
// the low bits.
std::uint32_t Average(std::uint32_t a, std::uint32_t b) {
    return a == b ? a : (a >> 1 & kHalfMask) + (b >> 1 & kHalfMask);
}

std::uint32_t Distance(std::uint32_t a, std::uint32_t b) { return a > b ? a - b : b - a; }

// The nearer of two neighbours to `pixel`, by value.
std::uint32_t Nearer(std::uint32_t pixel, std::uint32_t a, std::uint32_t b) {
    return Distance(pixel, a) <= Distance(pixel, b) ? a : b;
}

std::size_t ScaledIndex(int x, int y) { return static_cast<std::size_t>(y) * kScaledWidth + x; }

// The neighbourhood of source pixels (x, y) to (x + 1, y + 1): a b over c d. Where a and d (or b and c)
// are the closer diagonal, an edge runs along it, and the two other pixels' sub-pixels at the middle of
// the enlarged neighbourhood are blended toward it.
void SmoothNeighbourhood(std::span<const std::uint32_t, kImagePixels> source,
                         std::span<std::uint32_t, kScaledPixels> destination, int x, int y) {
    const int below = std::min(y + 1, kHeight - 1);  // the row below the last row is the last row again
    const std::uint32_t a = source[static_cast<std::size_t>(y) * kWidth + x];
    const std::uint32_t b = source[static_cast<std::size_t>(y) * kWidth + x + 1];
    const std::uint32_t c = source[static_cast<std::size_t>(below) * kWidth + x];
    const std::uint32_t d = source[static_cast<std::size_t>(below) * kWidth + x + 1];
    const bool rowsUniform = a == b && c == d;
    const bool columnsUniform = a == c && b == d;
    if (rowsUniform || columnsUniform) return;

    const int midX =
        2 * x + 1;  // the middle sub-pixels: (midX, midY) belongs to a, (midX + 1, midY + 1) to d
    const int midY = 2 * y + 1;
    const std::uint32_t falling = Distance(a, d);
    const std::uint32_t rising = Distance(b, c);
    if (falling < rising) {
        destination[ScaledIndex(midX + 1, midY)] = Average(b, Nearer(b, a, d));
        destination[ScaledIndex(midX, midY + 1)] = Average(c, Nearer(c, a, d));
    } else if (rising < falling) {
        destination[ScaledIndex(midX, midY)] = Average(a, Nearer(a, b, c));
        destination[ScaledIndex(midX + 1, midY + 1)] = Average(d, Nearer(d, b, c));
    }
}

}  // namespace

void scaleImage(std::span<std::uint32_t, kImagePixels> source,
                std::span<std::uint32_t, kScaledPixels> destination) {
    for (std::uint32_t& pixel : source) pixel = (pixel & kColourMask) | Luminance(pixel) << kLumaShift;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const std::uint32_t pixel = source[static_cast<std::size_t>(y) * kWidth + x];
            for (const auto& [dx, dy] : kBlock) destination[ScaledIndex(2 * x + dx, 2 * y + dy)] = pixel;
        }
    }
    // The last column has no right neighbour.
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x + 1 < kWidth; ++x) SmoothNeighbourhood(source, destination, x, y);
    }
}

}  // namespace ui
