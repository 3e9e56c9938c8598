// The screen update against pixman on one scene: an opaque and a half-transparent scrolled tile layer
// under N round 32 × 32 sprites. pixman composites the same scene tile by tile from images converted to
// ARGB beforehand; before timing, the two frames are compared.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "video/bitmap.h"
#include "video/graphics.h"
#include "video/memory.h"
#include "video/renderer.h"

namespace {

using namespace video;

constexpr int kSpriteSide = 32;
constexpr int kTileVariants = 16;
constexpr int kSpriteVariants = 4;
constexpr int kPalettes = 8;
constexpr std::size_t kOpaqueMapBank = 10;
constexpr std::size_t kTranslucentMapBank = 12;
constexpr std::size_t kLineBank = 40;
constexpr std::uint32_t kHalfShade = 31;  // alpha 63 - 31 = 32, 130 of 255
constexpr std::uint32_t kHalfAlpha = 130;
constexpr std::uint32_t kSpritePriority = 3;
constexpr std::uint32_t kOpaqueLayerPriority = 1;
constexpr std::uint32_t kTranslucentLayerPriority = 2;
// Map image: 16 8-bit tiles, then 16 4-bit ones; sprite image: 4 sprites of 2 × 2 4-bit tiles.
constexpr std::uint32_t kOpaqueTile0 = gfx::kMapBase / kTileBytes8;
// Tile numbers count in units of the tile's own size. The 16 8-bit tiles ahead take the room of 32
// 4-bit ones, hence twice kTileVariants.
constexpr std::uint32_t kTranslucentTile0 = gfx::kMapBase / kTileBytes4 + kTileVariants * 2;

struct Layer {
    std::size_t mapBank;
    std::uint32_t scroll;
    bool opaque;
};
// The scroll word holds x in its low half and y in its high half, so the first layer is at 37, 21.
// The order matters twice: renderPixman paints from first to last, and makeMemory uses the index
// to choose each layer's control word and scroll word.
constexpr Layer kLayers[] = {{kOpaqueMapBank, 37 | 21u << 16, true},
                             {kTranslucentMapBank, 101 | 75u << 16, false}};

// Colour words have red in the low byte, while pixman wants it in bits 16 to 23, and its OVER
// operator expects channels already multiplied by alpha. Adding 127 rounds to nearest: 200 at
// alpha 130 is 26127 / 255 = 102.
std::uint32_t Argb(std::uint32_t colourWord, std::uint32_t alpha) {
    const auto premultiply = [alpha](std::uint32_t c) { return (c * alpha + 127) / 255; };
    const std::uint32_t r = colourWord & 0xFF, g = colourWord >> 8 & 0xFF, b = colourWord >> 16 & 0xFF;
    return alpha << 24 | premultiply(r) << 16 | premultiply(g) << 8 | premultiply(b);
}

// One ARGB picture for pixman, with the pixels it owns.
struct Picture {
    std::vector<std::uint32_t> pixels;
    pixman_image_t* image = nullptr;
    Picture(int width, int height) : pixels(static_cast<std::size_t>(width) * height) {
        // pixman draws from this buffer without copying it, so the vector must keep its size while
        // the image lives. The stride is in bytes.
        image = pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, pixels.data(), width * 4);
    }
    ~Picture() { pixman_image_unref(image); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
};

class BenchScene {
  public:
    // The steps depend on each other: makePictures reads the tiles, maps, palette and sprite list
    // that the earlier steps wrote. Sprites are the last thing drawn from the fixed-seed
    // generator, so scenes of different sizes share tiles, maps and colours, and the first 100
    // sprites of the 400 scene are those of the 100 scene.
    explicit BenchScene(int sprites) : memory_(std::make_unique<Memory>()), rng_(7261) {
        makeImages();
        makeMemory(sprites);
        attach();
        makePictures();
    }
    ~BenchScene() {
        tarnelsh_state_video_end();
        g_state.freeDepthBuffer();
    }

    // g_state is global and several scenes stay alive, so the renderer draws whichever scene was
    // attached last. The depth buffer and zoom workspace are made only when absent, which keeps a
    // repeated call cheap.
    void attach() {
        g_state.memory = memory_.get();
        g_state.spriteCount = &prtCnt_;
        g_state.graphics = &graphics_;
        if (g_state.depth.empty()) g_state.allocateDepthBuffer();
        if (g_state.zoomWorkspace == nullptr) tarnelsh_state_video_start();
    }

    void renderOurs() {
        // The rectangle's bounds are inclusive, hence the - 1.
        tarnelsh_state_screen_update_tarnelsh(ours_, rectangle{0, kScreenWidth - 1, 0, kScreenHeight - 1});
    }

    void renderPixman() {
        // Here the stride counts 32-bit words, unlike the byte stride given to
        // pixman_image_create_bits.
        pixman_fill(pixmanPixels_.data(), kScreenWidth, 32, 0, 0, kScreenWidth, kScreenHeight, 0);
        for (const Layer& layer : kLayers) compositeLayer(layer);
        for (const Placed& s : placed_) {
            pixman_image_composite32(PIXMAN_OP_OVER, s.picture->image, nullptr, pixmanFrame_, 0, 0, 0, 0, s.x,
                                     s.y, kSpriteSide, kSpriteSide);
        }
    }

    // Largest difference of one colour channel between the two frames.
    int largestDifference() {
        renderOurs();
        renderPixman();
        int largest = 0;
        for (int y = 0; y < kScreenHeight; ++y) {
            for (int x = 0; x < kScreenWidth; ++x) {
                const std::uint32_t a = ours_.pix(y, x);
                const std::uint32_t b = pixmanPixels_[static_cast<std::size_t>(y) * kScreenWidth + x];
                // Each pair holds our channel and pixman's: red is the low byte in ours and bits
                // 16 to 23 in ARGB, blue the reverse. Alpha is not compared.
                const int channels[3][2] = {{int(a & 0xFF), int(b >> 16 & 0xFF)},
                                            {int(a >> 8 & 0xFF), int(b >> 8 & 0xFF)},
                                            {int(a >> 16 & 0xFF), int(b & 0xFF)}};
                for (const auto& c : channels) largest = std::max(largest, std::abs(c[0] - c[1]));
            }
        }
        return largest;
    }

  private:
    struct Placed {
        const Picture* picture;
        int x, y;
    };

    // Both ends are included.
    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }

    // Rings two pixels wide around the centre at 15.5, 15.5, with transparent pen 0 beyond a
    // radius of 16. For variant 2 at x 15, y 0 the distance is about 15.5, so ring 7 gives pen 1 +
    // 9 = 10. makeImages and spritePicture both call this, which keeps the two sides' sprites the
    // same.
    static std::uint8_t SpritePen(int variant, int x, int y) {
        const double dx = x - 15.5, dy = y - 15.5;
        const double d = std::sqrt(dx * dx + dy * dy);
        if (d > 16.0) return 0;
        return static_cast<std::uint8_t>(1 + (static_cast<int>(d / 2) + variant) % 15);
    }

    void makeImages() {
        std::vector<std::uint8_t> map(kTileVariants * (kTileBytes8 + kTileBytes4));
        for (int t = 0; t < kTileVariants; ++t) {
            std::uint8_t* opaque = map.data() + t * kTileBytes8;
            // Pen 0 is left out, so this layer has no gaps and compositeLayer can copy its tiles
            // instead of blending them.
            for (std::uint32_t i = 0; i < kTileBytes8; ++i)
                opaque[i] = static_cast<std::uint8_t>(uniform(1, 255));
            std::uint8_t* holes = map.data() + kTileVariants * kTileBytes8 + t * kTileBytes4;
            for (std::uint32_t i = 0; i < kTileBytes4; ++i) {
                const int row = static_cast<int>(i / 8);
                // Each fifth row is empty, shifted by the tile number: rows 4, 9 and 14 in tile 1.
                // Elsewhere about one byte in five is a hole, which clears two neighbouring
                // pixels.
                const bool hole = (row + t) % 5 == 0 || uniform(0, 9) < 2;
                holes[i] = hole ? 0 : static_cast<std::uint8_t>(uniform(1, 15) << 4 | uniform(1, 15));
            }
        }
        graphics_.map.load(map, gfx::kMapBase);
        mapBytes_ = std::move(map);

        std::vector<std::uint8_t> sprites(kSpriteVariants * 4 * kTileBytes4);
        for (int v = 0; v < kSpriteVariants; ++v) {
            for (int y = 0; y < kSpriteSide; ++y) {
                for (int x = 0; x < kSpriteSide; ++x) {
                    // The four 16 × 16 tiles of a sprite run left to right, then down. Variant 1
                    // at x 17, y 20 falls in tile 4 + 2 + 1 = 7, at byte 4 * 8 + 0 = 32 of it; x
                    // is odd, so the pen goes in the low half.
                    const int tile = v * 4 + (y / 16) * 2 + x / 16;
                    std::uint8_t& byte = sprites[tile * kTileBytes4 + (y % 16) * 8 + (x % 16) / 2];
                    // OR joins the two pens of a byte; it relies on the buffer starting at zero
                    // and each pixel being written once.
                    byte |=
                        static_cast<std::uint8_t>(x % 2 == 0 ? SpritePen(v, x, y) << 4 : SpritePen(v, x, y));
                }
            }
        }
        graphics_.sprMin.load(sprites, gfx::kSprMinBase);
    }

    void makeMemory(int sprites) {
        Memory& m = *memory_;
        for (std::size_t i = 0; i < kPaletteColours; ++i)
            m.setColour(i, static_cast<std::uint32_t>(rng_()) & 0xFFFFFF);
        // 3 is above both layers' priorities, 1 and 2, which matches renderPixman putting the
        // sprites on last.
        m.reg(reg::kSpritePriority01) = kSpritePriority << 4 | kSpritePriority;
        m.reg(reg::kSpritePriority23) = kSpritePriority << 4 | kSpritePriority;
        m.reg(reg::kFadeControl) = 7;
        m.reg(reg::kFadeBank) = 8;
        // The high half belongs to the first layer, the one with 8-bit tiles.
        m.reg(reg::kLayerMode01) = (kLayerDisplay | kLayer8Bit) << 4 | kLayerDisplay;
        m.reg(reg::kLineBank) = kLineBank;
        m.reg(reg::kLineBank + 1) = kLineBank;
        // Priority is in the top byte, the shade above bit 8 and the map bank at the bottom; the
        // second word comes to 0x02001F0C. The order must follow kLayers.
        const std::uint32_t controls[] = {
            kOpaqueLayerPriority << 24 | kOpaqueMapBank,
            kTranslucentLayerPriority << 24 | kHalfShade << 8 | kTranslucentMapBank};
        for (std::size_t l = 0; l < 2; ++l) {
            m.setVdc32(BankOffset(kLineBank) + 4 * (508 + l), controls[l]);
            m.setVdc32(BankOffset(kLineBank) + 4 * (252 + l), kLayers[l].scroll);
            const std::uint32_t first = kLayers[l].opaque ? kOpaqueTile0 : kTranslucentTile0;
            for (std::size_t e = 0; e < 16 * kMapColumns; ++e) {
                // The palette number times 16 goes in the entry's top byte, so 3 is stored as
                // 0x30.
                const std::uint32_t palette = static_cast<std::uint32_t>(uniform(0, kPalettes - 1)) * 16;
                m.setVdc32(
                    BankOffset(kLayers[l].mapBank) + 4 * e,
                    (first + static_cast<std::uint32_t>(uniform(0, kTileVariants - 1))) | palette << 24);
            }
        }
        // The count includes the first kClipEntries entries of the list, which are not sprites;
        // makePictures starts after them too.
        prtCnt_ = static_cast<std::uint16_t>(kClipEntries + sprites);
        for (int i = 0; i < sprites; ++i) {
            const std::uint16_t entry = static_cast<std::uint16_t>(kClipEntries + i);
            // Sprites are 32 pixels wide and high, so at either limit half of one still shows and
            // clipping is exercised at all four edges.
            const int x = uniform(-16, kScreenWidth - 16), y = uniform(-16, kScreenHeight - 16);
            // The mask drops the sign of a negative position, and makePictures restores it with
            // SignExtend10. Height and width of 1 mean two tiles each. The tile is the first of a
            // variant's four, so dividing by 4 gives the variant back.
            m.setAttribute(entry, SpriteAttribute{
                                      .vertical = static_cast<std::uint16_t>(y & attr::kPositionMask),
                                      .horizontal = static_cast<std::uint16_t>(x & attr::kPositionMask),
                                      .height = 1,
                                      .width = 1,
                                      .palette = static_cast<std::uint8_t>(uniform(0, kPalettes - 1)),
                                      .tile = static_cast<std::uint16_t>(uniform(0, kSpriteVariants - 1) * 4),
                                  });
            // The list names the entries in order, so the sprites of both sides come in the same
            // sequence.
            m.setSpriteList(entry, entry);
        }
    }

    // ----- pixman's side: every tile and sprite converted to ARGB once -----

    const Picture* tilePicture(std::uint32_t entry, bool opaque) {
        // The key is the whole map entry, tile and palette together. The depth need not be in it,
        // because the translucent tile numbers start above the last opaque one.
        auto found = tiles_.find(entry);
        if (found != tiles_.end()) return found->second.get();
        auto picture = std::make_unique<Picture>(kTileSize, kTileSize);
        const std::uint32_t number = entry & kMapTileMask;
        const std::uint32_t palette = entry >> kMapPaletteShift;
        const TileRef tile = graphics_.map.tile(number, opaque ? TileDepth::k8Bit : TileDepth::k4Bit);
        for (int y = 0; y < kTileSize; ++y) {
            for (int x = 0; x < kTileSize; ++x) {
                // An 8-bit tile has one pen per byte and 16 bytes a row; a 4-bit tile has two pens
                // per byte, the even x in the high half, and 8 bytes a row.
                const std::uint32_t pen = opaque ? tile.pixels[y * 16 + x]
                                                 : (x % 2 == 0 ? tile.pixels[y * 8 + x / 2] >> 4
                                                               : tile.pixels[y * 8 + x / 2] & 0x0F);
                const std::uint32_t colour = memory_->colour(16 * palette + pen);
                // Pen 0 becomes fully transparent whatever colour its palette holds.
                picture->pixels[y * kTileSize + x] = pen == 0 ? 0 : Argb(colour, opaque ? 255 : kHalfAlpha);
            }
        }
        return tiles_.emplace(entry, std::move(picture)).first->second.get();
    }

    const Picture* spritePicture(std::uint32_t variant, std::uint32_t palette) {
        // The palette fills the low 8 bits: variant 2 with palette 5 is 0x205.
        const std::uint32_t key = variant << 8 | palette;
        auto found = sprites_.find(key);
        if (found != sprites_.end()) return found->second.get();
        auto picture = std::make_unique<Picture>(kSpriteSide, kSpriteSide);
        for (int y = 0; y < kSpriteSide; ++y) {
            for (int x = 0; x < kSpriteSide; ++x) {
                const std::uint32_t pen = SpritePen(static_cast<int>(variant), x, y);
                picture->pixels[y * kSpriteSide + x] =
                    pen == 0 ? 0 : Argb(memory_->colour(16 * palette + pen), 255);
            }
        }
        // The picture is owned through a pointer, so its address holds as the map grows; placed_
        // keeps such addresses.
        return sprites_.emplace(key, std::move(picture)).first->second.get();
    }

    void makePictures() {
        for (const Layer& layer : kLayers) {
            for (std::size_t e = 0; e < 16 * kMapColumns; ++e) {
                // Called only to fill tiles_. compositeLayer looks entries up without checking
                // that they exist, so each map entry must be converted here, and a map changed
                // later would need this again.
                tilePicture(memory_->vdc32(BankOffset(layer.mapBank) + 4 * e), layer.opaque);
            }
        }
        for (std::uint16_t i = kClipEntries; i < prtCnt_; ++i) {
            const SpriteAttribute a = memory_->attribute(memory_->spriteList(i));
            placed_.push_back(Placed{spritePicture(a.tile / 4u, a.palette), SignExtend10(a.horizontal),
                                     SignExtend10(a.vertical)});
        }
        // The frame image draws straight into this buffer, so it gets its full size first and must
        // not be resized afterwards.
        pixmanPixels_.assign(std::size_t{kScreenWidth} * kScreenHeight, 0);
        pixmanFrame_ = pixman_image_create_bits(PIXMAN_a8r8g8b8, kScreenWidth, kScreenHeight,
                                                pixmanPixels_.data(), kScreenWidth * 4);
    }

    // The layer's tiles where the screen shows them, with the same wrapping as the video chip's.
    void compositeLayer(const Layer& layer) {
        const pixman_op_t op = layer.opaque ? PIXMAN_OP_SRC : PIXMAN_OP_OVER;
        // Only nine bits of x count, because the map is 32 * 16 = 512 pixels wide; it is 256 high.
        const int scrollX = static_cast<int>(layer.scroll & 511),
                  scrollY = static_cast<int>(layer.scroll >> 16);
        for (int r = 0; r < 16; ++r) {
            for (int c = 0; c < 32; ++c) {
                const std::uint32_t entry = memory_->vdc32(BankOffset(layer.mapBank) + 4 * (r * 32 + c));
                const Picture* picture = tiles_.find(entry)->second.get();
                const int x = (scrollX + 16 * c) & 511, y = (scrollY + 16 * r) & 255;
                // A tile that crosses the map's edge shows at both ends, so each is tried at its
                // wrapped place and one map size before it. With scroll 37, column 29 is at 501
                // and also at -11, where its last 5 pixel columns enter at the left of the screen.
                for (const int left : {x, x - 512}) {
                    for (const int top : {y, y - 256}) {
                        if (left <= -16 || left >= kScreenWidth || top <= -16 || top >= kScreenHeight)
                            continue;
                        pixman_image_composite32(op, picture->image, nullptr, pixmanFrame_, 0, 0, 0, 0, left,
                                                 top, 16, 16);
                    }
                }
            }
        }
    }

    std::unique_ptr<Memory> memory_;
    std::mt19937 rng_;
    GraphicsSpace graphics_;
    std::vector<std::uint8_t> mapBytes_;
    std::uint16_t prtCnt_ = 0;
    bitmap_rgb32 ours_{kScreenWidth, kScreenHeight};

    std::map<std::uint32_t, std::unique_ptr<Picture>> tiles_;
    std::map<std::uint32_t, std::unique_ptr<Picture>> sprites_;
    std::vector<Placed> placed_;
    std::vector<std::uint32_t> pixmanPixels_;
    pixman_image_t* pixmanFrame_ = nullptr;
};

// Scenes are kept by sprite count, because the library may call a benchmark function several times
// and Ours and Pixman must draw the same scene. Attaching again is needed since another scene may
// have been in use in between.
BenchScene& SceneFor(int sprites) {
    static std::map<int, std::unique_ptr<BenchScene>> scenes;
    auto& scene = scenes[sprites];
    if (!scene) scene = std::make_unique<BenchScene>(sprites);
    scene->attach();
    return *scene;
}

// Frames differ only by rounding of the half-transparent blend.
constexpr int kLargestRoundingDifference = 2;

template <class Render>
void RunFrames(benchmark::State& state, Render render) {
    BenchScene& scene = SceneFor(static_cast<int>(state.range(0)));
    // The comparison draws both frames before the timed loop, so its cost is not measured and a
    // scene that fails gives no timing at all.
    const int difference = scene.largestDifference();
    if (difference > kLargestRoundingDifference) {
        state.SkipWithError("the two frames differ");
        return;
    }
    for (auto _ : state) {
        render(scene);
        benchmark::ClobberMemory();
    }
    // Reported beside the time, so a result shows how closely the two pictures agreed.
    state.counters["difference"] = difference;
}

void Ours(benchmark::State& state) {
    RunFrames(state, [](BenchScene& s) { s.renderOurs(); });
}
void Pixman(benchmark::State& state) {
    RunFrames(state, [](BenchScene& s) { s.renderPixman(); });
}

// Both benchmarks take the same sprite counts, so each pair of results comes from one shared
// scene.
BENCHMARK(Ours)->Name("render/ours")->Arg(100)->Arg(400)->Arg(890)->Unit(benchmark::kMicrosecond);
BENCHMARK(Pixman)->Name("render/pixman")->Arg(100)->Arg(400)->Arg(890)->Unit(benchmark::kMicrosecond);

}  // namespace
