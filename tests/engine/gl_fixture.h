// Tests that draw on real GL: an offscreen window and context shared by a test suite, a renderer that
// draws into its framebuffer, a package folder of the test's own pictures and sheets, and pixels read
// back in window points.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/gl/context.h"
#include "engine/gl/gl_canvas.h"
#include "engine/renderer.h"

namespace engine::testing {

using Rgb = std::array<int, 3>;
using PixelColour = std::function<std::array<std::uint8_t, 4>(int x, int y)>;

// One frame of a sheet the test writes.
struct FrameSpec {
    std::string name;
    Rect rect;  // top-left corner in the picture and the trimmed size as drawn
    bool rotated = false;
    Vec2 offset;
    Size sourceSize;
};

class GlFixture : public ::testing::Test {
  public:
    static constexpr int kWidth = 64;
    static constexpr int kHeight = 64;

  protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // A frame over the whole window, cleared to `background`.
    void beginFrame(Rgb background = {0, 0, 0});
    void endFrame();
    // The colour at window point (x, y), origin bottom left; read after endFrame.
    Rgb pixel(int x, int y) const;
    // Counts the pixels of the window whose colour differs from `background` by more than `tolerance`.
    int pixelsOtherThan(Rgb background, int tolerance = 8) const;
    // The smallest rectangle around those pixels (all zero when there are none).
    PixelRect inkBox(Rgb background, int tolerance = 8) const;

    // Writes a PNG of width × height into the package folder; `colour` gives straight RGBA per pixel,
    // (x, y) with y from the top row.
    std::string writePicture(const std::string& name, int width, int height, const PixelColour& colour);
    void writeFile(const std::string& name, const std::string& text);
    // Writes "<name>.plist" and its picture "<name>.png" into the package folder; returns the plist's name.
    std::string writeSheet(const std::string& name, int width, int height, const PixelColour& colour,
                           const std::vector<FrameSpec>& frames);

    static gl::Context* context();
    Renderer renderer;
    GlCanvas canvas;
    std::filesystem::path package;
};

// Each channel within `tolerance`.
::testing::AssertionResult Near(const Rgb& actual, const Rgb& expected, int tolerance = 3);

}  // namespace engine::testing
