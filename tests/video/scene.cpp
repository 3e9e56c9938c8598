/*
 * Connects video memory, graphics banks and the sprite count to the global state the renderer
 * reads, and holds a second set of images for the plain model. Loading, freeing and stage settings
 * go to both sides, so that draw() and model() work from the same input. frame() then turns the
 * bitmap into words that can be compared with the model's. Because g_state is global, two Scenes
 * must not be alive at once.
 */
#include "scene.h"

#include <cstring>

namespace video::test {

// The pointers and the depth buffer are in place before the video start is called.
Scene::Scene() : memory_(std::make_unique<Memory>()) {
    g_state.memory = memory_.get();
    g_state.spriteCount = &prtCnt;
    g_state.graphics = &graphics_;
    g_state.zoomTable = &kZoomTable;
    g_state.allocateDepthBuffer();
    tarnelsh_state_video_start();
}

// The renderer is stopped while its pointers are still valid; the members they point to are
// destroyed after this body.
Scene::~Scene() {
    tarnelsh_state_video_end();
    g_state.freeDepthBuffer();
    g_state.memory = nullptr;
    g_state.spriteCount = nullptr;
    g_state.graphics = nullptr;
}

GraphicsBank& Scene::bankOf(Bank bank) {
    switch (bank) {
        case Bank::kSprMin:
            return graphics_.sprMin;
        case Bank::kSprMid:
            return graphics_.sprMid;
        case Bank::kSprMax:
            return graphics_.sprMax;
        case Bank::kSprWhite:
            return graphics_.sprWhite;
        case Bank::kMap:
            break;
    }
    return graphics_.map;
}

model::Image& Scene::imageOf(Bank bank) {
    switch (bank) {
        case Bank::kSprMin:
            return images_.sprMin;
        case Bank::kSprMid:
            return images_.sprMid;
        case Bank::kSprMax:
            return images_.sprMax;
        case Bank::kSprWhite:
            return images_.sprWhite;
        case Bank::kMap:
            break;
    }
    return images_.map;
}

void Scene::load(Bank bank, std::vector<std::uint8_t> bytes, std::uint32_t base) {
    // The model takes a copy first, since the next line moves the bytes away.
    imageOf(bank) = model::Image{.loaded = true, .base = base, .bytes = bytes};
    bankOf(bank).load(std::move(bytes), base);
}

void Scene::free(Bank bank) {
    imageOf(bank) = model::Image{};
    bankOf(bank).free();
}

void Scene::setStageBank(std::int32_t index, std::uint32_t adjust, std::uint32_t finish) {
    graphics_.sprIndex = images_.sprIndex = index;
    graphics_.sprAdjust = images_.sprAdjust = adjust;
    graphics_.sprFinish = images_.sprFinish = finish;
}

void Scene::draw(const rectangle& clip) {
    bitmap_.fill(0xDEADBEEF);
    tarnelsh_state_screen_update_tarnelsh(bitmap_, clip);
}

std::vector<std::uint32_t> Scene::frame() const {
    std::vector<std::uint32_t> words(std::size_t{kScreenWidth} * kScreenHeight);
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            std::uint8_t b[4];
            std::memcpy(b, &bitmap_.pix(y, x), 4);  // memory order: red, green, blue, fourth byte
            // Red ends up in the lowest byte on any machine: bytes 11 22 33 FF give 0xFF332211.
            // The last byte is widened first so that the shift cannot reach a sign bit.
            words[static_cast<std::size_t>(y) * kScreenWidth + x] =
                b[0] | b[1] << 8 | b[2] << 16 | static_cast<std::uint32_t>(b[3]) << 24;
        }
    }
    return words;
}

std::vector<std::uint32_t> Scene::model(const rectangle& clip) const {
    std::uint16_t count = prtCnt;
    return model::Frame(*memory_, count, images_, kZoomTable,
                        model::Clip{clip.min_x, clip.max_x, clip.min_y, clip.max_y});
}

void Scene::addSprite(std::uint16_t entry, const SpriteAttribute& a) {
    memory_->setAttribute(entry, a);
    // Sprites start after the first kClipEntries slots, so the first call leaves prtCnt at
    // kClipEntries + 1.
    if (prtCnt < kClipEntries) prtCnt = kClipEntries;
    memory_->setSpriteList(prtCnt++, entry);
}

}  // namespace video::test
