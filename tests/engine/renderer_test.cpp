/*
 * Drives the renderer directly with small solid textures and checks both the pixels and the
 * per-frame counters. Quads are queued between beginFrame and endFrame, and results are read after
 * endFrame. The cases cover when quads may share a draw call, how long a batch holds its texture,
 * blending, the grey program, clipping and raw GL commands mixed in with quads.
 */
#include "engine/renderer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/shader_cache.h"
#include "engine/texture.h"
#include "gl_fixture.h"

namespace engine::testing {
namespace {

// One colour over a small texture, straight or premultiplied.
RefPtr<Texture> Solid(std::array<std::uint8_t, 4> rgba, bool premultiplied = true) {
    std::vector<std::uint8_t> pixels(2 * 2 * rgba.size());
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = rgba[i % rgba.size()];
    return Texture::createWithPixels(std::move(pixels), 2, 2, premultiplied);
}

// Corners run bottom left, bottom right, top left, top right.
Quad Box(float x, float y, float w, float h, std::array<std::uint8_t, 4> tint = {255, 255, 255, 255}) {
    Quad q;
    const float xs[4] = {x, x + w, x, x + w};
    const float ys[4] = {y, y, y + h, y + h};
    const float us[4] = {0, 1, 0, 1};
    // v is 1 at the bottom and 0 at the top, so the first row of a texture's pixels appears at the
    // upper edge.
    const float vs[4] = {1, 1, 0, 0};
    for (std::size_t i = 0; i < 4; ++i) {
        q[i] = {.x = xs[i],
                .y = ys[i],
                .z = 0,
                .r = tint[0],
                .g = tint[1],
                .b = tint[2],
                .a = tint[3],
                .u = us[i],
                .v = vs[i]};
    }
    return q;
}

// The key must be one the cache can serve, because the result is dereferenced at once.
ShaderProgram& Program(std::string_view key) { return *ShaderCache::instance().programForKey(key); }

class RendererTest : public GlFixture {};

TEST_F(RendererTest, ConsecutiveQuadsOfOneStateShareADrawCall) {
    auto a = Solid({255, 0, 0, 255});
    auto b = Solid({0, 255, 0, 255});
    ShaderProgram& colour = Program(kShaderPositionTextureColor);
    ShaderProgram& grey = Program(kShaderPositionTextureGray);
    struct Draw {
        // A plain pointer that owns nothing; the RefPtrs a and b above keep the textures alive for
        // the whole test.
        Texture* texture;
        ShaderProgram* program;
        BlendFunc blend;
    };
    struct Case {
        const char* what;
        std::vector<Draw> draws;
        int drawCalls;
    };
    // A batch continues while texture, program and blend match the previous quad. The a, b, a case
    // must stay at 3 calls: merging the two a quads would give 2 but change the drawing order.
    const std::vector<Case> cases = {
        {"ten of one texture", std::vector<Draw>(10, {a.get(), &colour, kBlendPremultiplied}), 1},
        {"texture changes back and forth",
         {{a.get(), &colour, kBlendPremultiplied},
          {b.get(), &colour, kBlendPremultiplied},
          {a.get(), &colour, kBlendPremultiplied}},
         3},
        {"blend changes", {{a.get(), &colour, kBlendPremultiplied}, {a.get(), &colour, kBlendAdditive}}, 2},
        {"program changes",
         {{a.get(), &colour, kBlendPremultiplied}, {a.get(), &grey, kBlendPremultiplied}},
         2},
    };
    for (const Case& c : cases) {
        beginFrame();
        for (std::size_t i = 0; i < c.draws.size(); ++i) {
            const Draw& d = c.draws[i];
            // Quads sit 4 points apart, so the longest run of ten ends at x 40, inside the window.
            renderer.drawQuad(d.texture, *d.program, d.blend, Box(static_cast<float>(i) * 4, 0, 4, 4));
        }
        endFrame();
        EXPECT_EQ(renderer.lastFrame().drawCalls, c.drawCalls) << c.what;
        EXPECT_EQ(renderer.lastFrame().quads, static_cast<int>(c.draws.size())) << c.what;
    }
}

TEST_F(RendererTest, BatchedQuadsKeepTheirTextureAliveUntilTheyAreDrawn) {
    // A node removed in the middle of a frame may take the texture's last other owner with it.
    beginFrame();
    {
        // The block drops this reference before endFrame, so the queued quad must hold one of its
        // own or it would draw from a destroyed texture.
        auto red = Solid({255, 0, 0, 255});
        renderer.drawQuad(red.get(), Program(kShaderPositionTextureColor), kBlendPremultiplied,
                          Box(0, 0, 8, 8));
    }
    endFrame();
    EXPECT_TRUE(Near(pixel(4, 4), {255, 0, 0}));
}

TEST_F(RendererTest, BlendFunctionsMixAsTheirFactorsSay) {
    // Red at half alpha over blue, stored straight (255, 0, 0, 128) or premultiplied (128, 0, 0, 128).
    struct Case {
        const char* what;
        bool premultipliedTexture;
        BlendFunc blend;
        Rgb expected;
    };
    // Blue left under alpha 128 is 255 × (1 - 128 / 255) = 127. Straight blending also scales the
    // source, 255 × 128 / 255 = 128; the premultiplied one adds it unscaled, hence 255 in the
    // third row. Additive scales the red but keeps all of the blue.
    const Case cases[] = {
        {"premultiplied texture, premultiplied blend", true, kBlendPremultiplied, {128, 0, 127}},
        {"straight texture, straight blend", false, kBlendStraight, {128, 0, 127}},
        {"straight texture wrongly blended as premultiplied", false, kBlendPremultiplied, {255, 0, 127}},
        {"additive", false, kBlendAdditive, {128, 0, 255}},
    };
    for (const Case& c : cases) {
        auto texture = c.premultipliedTexture ? Solid({128, 0, 0, 128}) : Solid({255, 0, 0, 128}, false);
        beginFrame({0, 0, 255});
        renderer.drawQuad(texture.get(), Program(kShaderPositionTextureColor), c.blend,
                          Box(0, 0, kWidth, kHeight));
        endFrame();
        EXPECT_TRUE(Near(pixel(32, 32), c.expected)) << c.what;
    }
}

TEST_F(RendererTest, GreyProgramDrawsLuminance) {
    auto red = Solid({255, 0, 0, 255});
    beginFrame();
    // The two halves use the same texture and blend, so a difference between them comes from the
    // program alone.
    renderer.drawQuad(red.get(), Program(kShaderPositionTextureGray), kBlendPremultiplied, Box(0, 0, 32, 64));
    renderer.drawQuad(red.get(), Program(kShaderPositionTextureColor), kBlendPremultiplied,
                      Box(32, 0, 32, 64));
    endFrame();
    // Red carries a weight of 0.299 in luminance, and 0.299 × 255 is about 76.
    EXPECT_TRUE(Near(pixel(10, 10), {76, 76, 76}));
    EXPECT_TRUE(Near(pixel(50, 10), {255, 0, 0}));
}

TEST_F(RendererTest, ClipsKeepDrawingInsideTheirIntersection) {
    auto white = Solid({255, 255, 255, 255});
    ShaderProgram& program = Program(kShaderPositionTextureColor);
    const auto fill = [&] {
        renderer.drawQuad(white.get(), program, kBlendPremultiplied, Box(0, 0, kWidth, kHeight));
    };

    beginFrame();
    renderer.pushClip({16, 16, 32, 32});
    // The second clip reaches from 0 to 24 on both axes, but may not widen the first, which starts
    // at 16; 8 × 8 pixels remain.
    renderer.pushClip({0, 0, 24, 24});  // cut to (16, 16)-(24, 24)
    fill();
    renderer.popClip();
    renderer.popClip();
    endFrame();
    EXPECT_EQ(pixelsOtherThan({0, 0, 0}), 8 * 8);
    EXPECT_TRUE(Near(pixel(20, 20), {255, 255, 255}));
    EXPECT_TRUE(Near(pixel(30, 30), {0, 0, 0}));

    beginFrame();
    // A clip of 32 from 16 covers pixels 16 to 47, so 47 is lit and 48 is not.
    renderer.pushClip({16, 16, 32, 32});
    fill();
    renderer.popClip();
    endFrame();
    EXPECT_EQ(pixelsOtherThan({0, 0, 0}), 32 * 32);
    EXPECT_TRUE(Near(pixel(15, 15), {0, 0, 0}));
    EXPECT_TRUE(Near(pixel(47, 47), {255, 255, 255}));
    EXPECT_TRUE(Near(pixel(48, 48), {0, 0, 0}));
}

TEST_F(RendererTest, ClipFollowsTheViewportInPixels) {
    // The design space of 16 × 32 points fills the right half of the framebuffer, 2 pixels a point.
    auto white = Solid({255, 255, 255, 255});
    // Calls the renderer itself rather than the fixture's beginFrame, since it needs its own
    // design size and viewport.
    renderer.beginFrame(16, 32, {32, 0, 32, 64});
    renderer.clear(0, 0, 0, 1);
    // Eight points become 16 pixels, shifted by the viewport's x of 32: columns 32 to 47 and rows
    // 0 to 15 are lit. A clip applied in points, without scale and shift, would miss this area.
    renderer.pushClip({0, 0, 8, 8});
    renderer.drawQuad(white.get(), Program(kShaderPositionTextureColor), kBlendPremultiplied,
                      Box(0, 0, 16, 32));
    renderer.popClip();
    renderer.endFrame();
    EXPECT_EQ(pixelsOtherThan({0, 0, 0}), 16 * 16);
    EXPECT_TRUE(Near(pixel(32, 0), {255, 255, 255}));
    EXPECT_TRUE(Near(pixel(47, 15), {255, 255, 255}));
    EXPECT_TRUE(Near(pixel(31, 0), {0, 0, 0}));
}

TEST_F(RendererTest, CustomCommandsRunInDrawingOrder) {
    auto red = Solid({255, 0, 0, 255});
    auto blue = Solid({0, 0, 255, 255});
    ShaderProgram& program = Program(kShaderPositionTextureColor);
    beginFrame();
    renderer.drawQuad(red.get(), program, kBlendPremultiplied, Box(0, 0, 64, 64));
    renderer.drawCustom([&] {
        // Raw GL as the game's screen quad does it: a green half over what was drawn before.
        ShaderProgram& flat = Program(kShaderPositionColor);
        // On failure the ASSERT returns from the lambda, so the raw drawing below is skipped.
        ASSERT_TRUE(renderer.useProgram(flat));
        // A strip over x 0 to 32 and the full height. GL reads these client arrays when
        // glDrawArrays runs, so they must stay in scope until then.
        const GLfloat corners[] = {0, 0, 32, 0, 0, 64, 32, 64};
        const GLubyte colours[] = {0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
        glDisable(GL_BLEND);
        glEnableVertexAttribArray(kAttribPosition);
        glVertexAttribPointer(kAttribPosition, 2, GL_FLOAT, GL_FALSE, 0, corners);
        glEnableVertexAttribArray(kAttribColor);
        // GL_TRUE normalises the bytes, turning 255 into 1.0 for the shader.
        glVertexAttribPointer(kAttribColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, 0, colours);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    });
    // Straddles the edge of the green half at x 32, so pixel (28, 28) would be green if the
    // command ran last.
    renderer.drawQuad(blue.get(), program, kBlendPremultiplied, Box(24, 24, 16, 16));
    endFrame();
    EXPECT_TRUE(Near(pixel(50, 10), {255, 0, 0}));
    EXPECT_TRUE(Near(pixel(10, 10), {0, 255, 0}));
    EXPECT_TRUE(Near(pixel(28, 28), {0, 0, 255}));  // drawn after the command, over its green
    // Counts the red and blue quads; the command's own glDrawArrays is not included and shows up
    // in customCommands instead.
    EXPECT_EQ(renderer.lastFrame().drawCalls, 2);
    EXPECT_EQ(renderer.lastFrame().customCommands, 1);
}

}  // namespace
}  // namespace engine::testing
