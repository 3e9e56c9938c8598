// A test scene: video memory, graphics banks and a frame bitmap wired into the renderer's state, with the
// same images handed to the plain model, so that a test can render and compare.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "model.h"
#include "video/bitmap.h"
#include "video/graphics.h"
#include "video/memory.h"
#include "video/renderer.h"

namespace video::test {

enum class Bank { kSprMin, kSprMid, kSprMax, kSprWhite, kMap };

inline constexpr rectangle kFullScreen{0, kScreenWidth - 1, 0, kScreenHeight - 1};

class Scene {
  public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Memory& memory() { return *memory_; }
    GraphicsSpace& graphics() { return graphics_; }
    model::Graphics& images() { return images_; }
    std::uint16_t prtCnt = 0;

    void load(Bank bank, std::vector<std::uint8_t> bytes, std::uint32_t base);
    void free(Bank bank);
    void setStageBank(std::int32_t index, std::uint32_t adjust, std::uint32_t finish);
    // Frame pixels get a pitch wider than the screen.
    void useMargins(int xmargin, int ymargin) {
        bitmap_.allocate(kScreenWidth, kScreenHeight, xmargin, ymargin);
    }

    // Colour words of the frame the renderer draws, row by row (fills the frame with a marker first, so
    // that a pixel it fails to clear shows).
    std::vector<std::uint32_t> render(const rectangle& clip = kFullScreen) {
        draw(clip);
        return frame();
    }
    void draw(const rectangle& clip);
    std::vector<std::uint32_t> frame() const;
    // The same frame from the model; clamps a copy of prtCnt.
    std::vector<std::uint32_t> model(const rectangle& clip = kFullScreen) const;

    // Writes one sprite attribute entry and appends it to the sprite list.
    void addSprite(std::uint16_t entry, const SpriteAttribute& a);

  private:
    GraphicsBank& bankOf(Bank bank);
    model::Image& imageOf(Bank bank);

    std::unique_ptr<Memory> memory_;
    GraphicsSpace graphics_;
    model::Graphics images_;
    bitmap_rgb32 bitmap_{kScreenWidth, kScreenHeight};
};

inline std::uint32_t At(const std::vector<std::uint32_t>& frame, int x, int y) {
    return frame[static_cast<std::size_t>(y) * kScreenWidth + x];
}

}  // namespace video::test
