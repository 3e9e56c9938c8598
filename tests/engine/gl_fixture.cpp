/*
 * Gives tests a GL window to draw in, a scratch package folder to load files from, and ways to
 * read the window back as pixels, counts and bounding boxes. The context is opened by the first
 * suite and shared by later ones, while the folder and the caches are set up and cleared around
 * each test. Pictures and sprite sheets are written into the folder under names relative to it,
 * which is also how the engine is asked for them.
 */
#include "gl_fixture.h"

#include <GLES2/gl2.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/shader_cache.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/picture.h"
#include "support/scratch.h"

namespace engine::testing {
namespace {

// One window and context for the whole test program, never closed: closing the window unloads the GL
// driver, whose own allocations would then be reported as leaks.
gl::Context* g_context = nullptr;

}  // namespace

gl::Context* GlFixture::context() { return g_context; }

void GlFixture::SetUpTestSuite() {
    // googletest calls this once for each suite, so the check keeps later suites on the first
    // window. The video driver must be chosen before SDL starts its video side, hence before the
    // context is opened. release() gives up ownership for good, and after a failure the pointer
    // stays null, so the next suite tries again.
    if (g_context) return;
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    g_context = gl::Context::open({.title = "test", .width = kWidth, .height = kHeight}, &error).release();
    ASSERT_TRUE(g_context) << error;
}

void GlFixture::SetUp() {
    ASSERT_TRUE(g_context);
    package = testsupport::ScratchFolder("harvond-gl");
    std::filesystem::create_directories(package);
    platform::SetPackageFolder(package.string());
    platform::ClearLogMemory();
    canvas.setFrame({kWidth, kHeight}, {0, 0, kWidth, kHeight});
}

void GlFixture::TearDown() {
    // The caches are singletons and outlive the test. Emptying them keeps a later test that writes
    // a file of the same name from being handed this test's picture.
    SpriteFrameCache::instance().removeSpriteFrames();
    TextureCache::instance().removeAllTextures();
    platform::SetPackageFolder("");
    std::filesystem::remove_all(package);
}

void GlFixture::beginFrame(Rgb background) {
    // The viewport spans the whole window. Colour bytes become the 0 to 1 floats GL expects, so
    // 255 maps to exactly 1.
    renderer.beginFrame(kWidth, kHeight, {0, 0, kWidth, kHeight});
    renderer.clear(static_cast<float>(background[0]) / 255, static_cast<float>(background[1]) / 255,
                   static_cast<float>(background[2]) / 255, 1);
}

void GlFixture::endFrame() { renderer.endFrame(); }

Rgb GlFixture::pixel(int x, int y) const {
    std::array<std::uint8_t, 4> rgba{};
    // Reads from the window itself and leaves framebuffer 0 bound. GL counts y from the bottom
    // edge, the same way up as node positions.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return {rgba[0], rgba[1], rgba[2]};
}

namespace {

// Calls `ink(x, y)` for every window pixel that differs from `background` by more than `tolerance`.
void ForEachInk(Rgb background, int tolerance, const std::function<void(int, int)>& ink) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(GlFixture::kWidth * GlFixture::kHeight * 4));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, GlFixture::kWidth, GlFixture::kHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    for (int y = 0; y < GlFixture::kHeight; ++y) {
        for (int x = 0; x < GlFixture::kWidth; ++x) {
            const std::size_t i = static_cast<std::size_t>((y * GlFixture::kWidth + x) * 4);
            for (std::size_t c = 0; c < 3; ++c) {
                // A difference equal to the tolerance still counts as background. The break
                // reports a pixel once even when several channels differ, which the count in
                // pixelsOtherThan depends on.
                if (std::abs(rgba[i + c] - background[c]) > tolerance) {
                    ink(x, y);
                    break;
                }
            }
        }
    }
}

}  // namespace

int GlFixture::pixelsOtherThan(Rgb background, int tolerance) const {
    int count = 0;
    ForEachInk(background, tolerance, [&](int, int) { ++count; });
    return count;
}

PixelRect GlFixture::inkBox(Rgb background, int tolerance) const {
    // The box starts inside out, so the first ink pixel sets all four sides. If there is none,
    // `right` is still -1 and an empty box is returned. The edges are inclusive, hence the + 1:
    // ink in columns 24 to 39 is 16 wide.
    int left = kWidth, bottom = kHeight, right = -1, top = -1;
    ForEachInk(background, tolerance, [&](int x, int y) {
        left = std::min(left, x);
        right = std::max(right, x);
        bottom = std::min(bottom, y);
        top = std::max(top, y);
    });
    if (right < 0) return {};
    return {left, bottom, right - left + 1, top - bottom + 1};
}

std::string GlFixture::writePicture(const std::string& name, int width, int height,
                                    const PixelColour& colour) {
    platform::Picture picture;
    picture.width = width;
    picture.height = height;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Pixels are appended row by row with x running fastest, so the colour function is
            // called in the order in which the picture stores them.
            const auto rgba = colour(x, y);
            picture.pixels.insert(picture.pixels.end(), rgba.begin(), rgba.end());
        }
    }
    const auto path = package / name;
    std::filesystem::create_directories(path.parent_path());
    // A failed write marks the test as failed but does not stop it. The result is the name
    // relative to the package folder, not the full path.
    EXPECT_TRUE(platform::WritePng(picture, path.string()));
    return name;
}

void GlFixture::writeFile(const std::string& name, const std::string& text) {
    const auto path = package / name;
    std::filesystem::create_directories(path.parent_path());
    // The stream is a temporary, closed at the end of the statement, so the file is complete when
    // the function returns.
    std::ofstream(path) << text;
}

std::string GlFixture::writeSheet(const std::string& name, int width, int height, const PixelColour& colour,
                                  const std::vector<FrameSpec>& frames) {
    writePicture(name + ".png", width, height, colour);
    const auto slash = name.rfind('/');
    // The sheet refers to its picture by bare file name: for "ui/icons" the picture is written to
    // ui/icons.png, but the plist says icons.png.
    const std::string picture = (slash == std::string::npos ? name : name.substr(slash + 1)) + ".png";
    std::ostringstream plist;
    const auto pair = [&](float a, float b) { plist << '{' << a << ',' << b << '}'; };
    plist << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>\n"
          << "<key>frames</key><dict>\n";
    // Frame names are written unescaped, so they must not contain characters special to XML, such
    // as an ampersand.
    for (const FrameSpec& f : frames) {
        plist << "<key>" << f.name << "</key><dict><key>frame</key><string>{";
        pair(f.rect.origin.x, f.rect.origin.y);
        plist << ',';
        // A rotated frame has its sides swapped in the frame entry only. A rect of 10 by 20 is
        // written there as {20,10}, while trimmedSize below keeps {10,20}.
        if (f.rotated) {
            pair(f.rect.size.height, f.rect.size.width);
        } else {
            pair(f.rect.size.width, f.rect.size.height);
        }
        plist << "}</string><key>rotated</key>" << (f.rotated ? "<true/>" : "<false/>")
              << "<key>offset</key><string>";
        pair(f.offset.x, f.offset.y);
        plist << "</string><key>sourceSize</key><string>";
        pair(f.sourceSize.width, f.sourceSize.height);
        plist << "</string><key>trimmedSize</key><string>";
        pair(f.rect.size.width, f.rect.size.height);
        plist << "</string></dict>\n";
    }
    plist << "</dict>\n<key>metadata</key><dict><key>textureFileName</key><string>" << picture
          << "</string></dict>\n</dict></plist>\n";
    writeFile(name + ".plist", plist.str());
    return name + ".plist";
}

::testing::AssertionResult Near(const Rgb& actual, const Rgb& expected, int tolerance) {
    for (std::size_t c = 0; c < 3; ++c) {
        // The tolerance applies to each channel separately and is inclusive: with 4, an expected
        // 96 accepts 92 to 100. The first channel outside it ends the comparison, but the message
        // gives both colours in full.
        if (std::abs(actual[c] - expected[c]) > tolerance) {
            return ::testing::AssertionFailure()
                   << "colour (" << actual[0] << ", " << actual[1] << ", " << actual[2] << "), expected ("
                   << expected[0] << ", " << expected[1] << ", " << expected[2] << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

}  // namespace engine::testing
