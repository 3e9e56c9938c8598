// The renderer against the plain model on random video memory: both depths, flips, zoom, every alpha
// mode, the fade line table, scrolled layers of 16 and 32 rows, clipping and wide pitches.
#include <gtest/gtest.h>

#include <random>

#include "alloc_counter.h"
#include "scene.h"

namespace video::test {
namespace {

using Random = std::mt19937;

// Both ends are included, and lo must not exceed hi. The standard leaves the distributions'
// algorithms to the library, so a seed stands for the same scene only with the same standard
// library.
int Uniform(Random& rng, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); }
bool Chance(Random& rng, double p) { return std::bernoulli_distribution(p)(rng); }

// Tiles of every kind at both depths: 128-byte blocks of pen 0 only, of no pen 0, or of both.
std::vector<std::uint8_t> RandomImage(Random& rng, std::size_t bytes) {
    // Kinds 2 and 3 share the default case, so about half the blocks are mixed. A 256-byte tile
    // spans two blocks and can therefore be empty in one half and solid in the other.
    std::vector<std::uint8_t> image(bytes);
    for (std::size_t block = 0; block < bytes; block += 128) {
        const int kind = Uniform(rng, 0, 3);
        for (std::size_t i = block; i < std::min(bytes, block + 128); ++i) {
            // Both nibbles are drawn for each byte, even where the kind does not use them. Moving
            // the draws into the case would shift the random sequence and give each seed another
            // scene.
            const int hi = Uniform(rng, 1, 15);
            const int lo = Uniform(rng, 1, 15);
            switch (kind) {
                case 0:
                    image[i] = 0;
                    break;
                case 1:
                    // Neither nibble is 0, so the block has no pen 0 whether it is read as 4-bit
                    // or as 8-bit pens.
                    image[i] = static_cast<std::uint8_t>(hi << 4 | lo);
                    break;
                default:
                    image[i] = Chance(rng, 0.4) ? 0 : static_cast<std::uint8_t>(Uniform(rng, 0, 255));
                    break;
            }
        }
    }
    return image;
}

// A range of tile addresses in bytes that freshTileNumber aims at. Being listed does not mean that
// an image is loaded there.
struct Placed {
    std::uint32_t base;
    std::uint32_t size;
};

// Fills a Scene from one seeded generator. Each draw advances the same sequence, so adding,
// removing or reordering draws changes what a seed produces. It keeps a reference, so the Scene
// must outlive it.
class RandomScene {
  public:
    RandomScene(Scene& scene, unsigned seed) : scene_(scene), rng_(seed) {}

    // The images come first because the layers and sprites pick tile numbers from placed_, which
    // must not be empty by then. The fade table comes after the layers: its bank can be one that
    // also holds a layer's line data, and then the later write wins where they overlap.
    void build() {
        loadImages();
        fillPalettes();
        fillRegisters();
        fillLayers();
        fillFadeTable();
        fillSprites();
    }

    // The corners are in the order min x, max x, min y, max y. Out of twelve rolls four give the
    // full screen, one a rectangle reaching past it, one a mostly empty one, and six a rectangle
    // that is never empty, since each maximum is drawn from its minimum upwards.
    rectangle clip() {
        switch (Uniform(rng_, 0, 11)) {
            case 0:
            case 1:
            case 2:
            case 3:
                return kFullScreen;
            case 4:
                return rectangle{-20, 400, -9, 300};
            case 5:
                // Only a minimum x of at most 10 together with a minimum y of at most 5 leaves
                // anything to draw, which is little more than one case in a hundred.
                return rectangle{Uniform(rng_, 0, 100), Uniform(rng_, 0, 50), 10, 5};  // often empty
            default: {
                const int x0 = Uniform(rng_, 0, 300);
                const int y0 = Uniform(rng_, 0, 200);
                return rectangle{x0, Uniform(rng_, x0, 319), y0, Uniform(rng_, y0, 223)};
            }
        }
    }

    // The test takes its own choices from the same sequence, so the seed settles them as well.
    Random& rng() { return rng_; }

    // What may change between two frames: nothing, some colours, a bank's contents, or the sprites.
    void change() {
        switch (Uniform(rng_, 0, 3)) {
            case 0:
                break;
            case 1:
                for (int n = Uniform(rng_, 1, 20); n > 0; --n) {
                    // The XOR value is never 0, so each step does alter its byte, though two steps
                    // that hit the same byte can cancel out.
                    scene_.memory().palette[Uniform(rng_, 0, 4 * 4352 - 1)] ^=
                        static_cast<std::uint8_t>(Uniform(rng_, 1, 255));
                }
                break;
            case 2: {
                // Freed first, so that the new contents are likely to land where the old ones were.
                const std::size_t size = scene_.images().sprMin.bytes.size();
                scene_.free(Bank::kSprMin);
                // This goes to the scene directly, not through load() below: the range is in
                // placed_ already, and a second entry would make it twice as likely to be picked.
                scene_.load(Bank::kSprMin, RandomImage(rng_, size), gfx::kSprMinBase);
                break;
            }
            default:
                // drawn_ is kept, so the new sprites can reuse tile numbers from the first frame
                // with other attributes.
                fillSprites();
                break;
        }
    }

  private:
    // Loads random contents and remembers the range, so that tile numbers are aimed at it.
    void load(Bank bank, std::uint32_t base, std::uint32_t size) {
        scene_.load(bank, RandomImage(rng_, size), base);
        placed_.push_back({base, size});
    }

    void loadImages() {
        // The ranges of every bank, each image a few dozen tiles, some with a ragged end.
        load(Bank::kSprMin, gfx::kSprMinBase, 0x4000 + 64 * Uniform(rng_, 0, 3));
        if (Chance(rng_, 0.6)) load(Bank::kSprMid, gfx::kSprMidBase, 0x1000);
        if (Chance(rng_, 0.8)) load(Bank::kSprWhite, gfx::kSprWhiteBase, 0x3000);
        // The extra 128 bytes are one whole 4-bit tile but half an 8-bit one: 16512 / 256 is 64.5.
        if (Chance(rng_, 0.9)) load(Bank::kMap, gfx::kMapBase, 0x4000 + 128 * Uniform(rng_, 0, 1));
        static constexpr Placed kStages[] = {
            {0x533600, 0x1AEC00}, {0x34A100, 0x1E9500}, {0x1048000, 0x206400}};
        // The scene is told the stage's whole address range, but at most its first 0x3000 bytes
        // are loaded. Addresses further in belong to the bank without having data.
        const Placed stage = kStages[Uniform(rng_, 0, 2)];
        const std::int32_t index = std::array{-1, 2, 6, 8, 10}[Uniform(rng_, 0, 4)];
        scene_.setStageBank(index, stage.base, stage.base + stage.size);
        if (Chance(rng_, 0.85))
            load(Bank::kSprMax, stage.base, 0x3000);
        else
            placed_.push_back({stage.base, 0x3000});  // asked for, not loaded
    }

    // A tile number near one of the images (or anywhere), so that some tiles run past an image's end;
    // often one drawn before, so that tiles come again in one frame.
    std::uint32_t tileNumber(std::uint32_t tileBytes) {
        // The remembered number ignores tileBytes, so it can come back at the other depth and mean
        // another address: tile 100 starts at byte 12800 with 128-byte tiles and at 25600 with
        // 256-byte ones.
        if (!drawn_.empty() && Chance(rng_, 0.4))
            return drawn_[Uniform(rng_, 0, static_cast<int>(drawn_.size()) - 1)];
        const std::uint32_t number = freshTileNumber(tileBytes);
        // Only the first 16 numbers are kept, so that repeats stay frequent. The layers are filled
        // before the sprites, so map entries and sprites share numbers.
        if (drawn_.size() < 16) drawn_.push_back(number);
        return number;
    }

    std::uint32_t freshTileNumber(std::uint32_t tileBytes) {
        // 0x7FFFF is the largest number that fits in 19 bits. The map entries in fillLayers rely
        // on that limit, as they put other bits directly above.
        if (Chance(rng_, 0.05)) return static_cast<std::uint32_t>(Uniform(rng_, 0, 0x7FFFF));
        const Placed p = placed_[Uniform(rng_, 0, static_cast<int>(placed_.size()) - 1)];
        const int first = static_cast<int>(p.base / tileBytes);
        const int last = static_cast<int>((p.base + p.size) / tileBytes);
        // The pick reaches two tiles before the range and two past it. With 0x3000 bytes and
        // 256-byte tiles the range holds 48 tiles, and the pick runs from first - 2 to first + 49.
        // The lower bound of 0 matters for a range at the very start, where first - 2 would be
        // negative.
        return static_cast<std::uint32_t>(std::max(0, Uniform(rng_, first - 2, last + 1)));
    }

    void fillPalettes() {
        for (auto& b : scene_.memory().palette) b = static_cast<std::uint8_t>(Uniform(rng_, 0, 255));
    }

    // One roll in four gives 0, one sets kAlphaPerPen with random low bits, and two give a plain
    // value up to 63, which may be 0 as well.
    std::uint8_t alphaRegister() {
        switch (Uniform(rng_, 0, 3)) {
            case 0:
                return 0;  // opaque
            case 1:
                return static_cast<std::uint8_t>(kAlphaPerPen | Uniform(rng_, 0, 127));
            default:
                return static_cast<std::uint8_t>(Uniform(rng_, 0, 63));
        }
    }

    void fillRegisters() {
        Memory& m = scene_.memory();
        for (std::size_t r = 0; r < reg::kAlphaCount; ++r) m.reg(reg::kAlpha + r) = alphaRegister();
        // Mostly nibbles of 0-7; now and then one of 8 or more, which draws nothing.
        for (std::size_t r : {reg::kSpritePriority01, reg::kSpritePriority23}) {
            // The mask clears the top bit of each nibble, so both end up in 0-7: 0xBC becomes
            // 0x34.
            m.reg(r) = static_cast<std::uint8_t>(Chance(rng_, 0.9) ? Uniform(rng_, 0, 255) & 0x77
                                                                   : Uniform(rng_, 0, 255));
        }
        m.reg(reg::kFadeControl) = static_cast<std::uint8_t>(Uniform(rng_, 0, 255));
        m.reg(reg::kLayerMode01) = static_cast<std::uint8_t>(Uniform(rng_, 0, 255));
        m.reg(reg::kLayerMode23) = static_cast<std::uint8_t>(Uniform(rng_, 0, 255));
    }

    void fillLayers() {
        Memory& m = scene_.memory();
        // One bank past the last map bank is filled too, so what lies directly behind the maps
        // looks like map entries as well.
        for (std::size_t bank = control::kFirstMapBank; bank <= control::kLastMapBank + 1; ++bank) {
            for (std::size_t e = 0; e < kBgBankBytes / 4; ++e) {
                const std::uint32_t tileBytes = Chance(rng_, 0.5) ? 256 : 128;
                // Half the entries use one of four palettes, so the same tile often returns with
                // the same colours, while the rest range over all 256.
                const std::uint32_t palette = static_cast<std::uint32_t>(
                    Chance(rng_, 0.5) ? Uniform(rng_, 0, 3) : Uniform(rng_, 0, 255));
                const std::uint32_t junk = static_cast<std::uint32_t>(Uniform(rng_, 0, 31))
                                           << 19;  // bits 19-23
                // The fields do not overlap: the tile number takes bits 0-18, the junk 19-23 and
                // the palette 24-31.
                m.setVdc32(BankOffset(bank) + 4 * e, tileNumber(tileBytes) | junk | palette << 24);
            }
        }
        for (int layer = 0; layer < 4; ++layer) {
            // The bank number stays below 128, which leaves bit 7 of the register free. That bit
            // is set at random, but the words below are written to the bank without it.
            const std::uint32_t lineBank = static_cast<std::uint32_t>(Uniform(rng_, 33, 127));
            m.reg(reg::kLineBank + layer) =
                static_cast<std::uint8_t>(lineBank | (Chance(rng_, 0.3) ? 0x80 : 0));
            const std::uint32_t priority =
                static_cast<std::uint32_t>(Chance(rng_, 0.9) ? Uniform(rng_, 0, 7) : Uniform(rng_, 8, 255));
            // Most layers name a bank from 10 to 31. The others take 9, 32 or any value at all, a
            // third of the time each.
            const std::uint32_t bank = static_cast<std::uint32_t>(
                Chance(rng_, 0.85) ? Uniform(rng_, 10, 31)
                                   : std::array{9, 32, Uniform(rng_, 0, 255)}[Uniform(rng_, 0, 2)]);
            // The priority is in bits 24-31 and the bank in bits 0-7. Bits 8-14 are filled at
            // random.
            const std::uint32_t control = priority << 24 | (Chance(rng_, 0.3) ? control::kPerPen : 0) |
                                          static_cast<std::uint32_t>(Uniform(rng_, 0, 0x7F)) << 8 | bank;
            const std::uint32_t scrollX =
                Chance(rng_, 0.25) ? 0 : static_cast<std::uint32_t>(Uniform(rng_, 0, 511));
            const std::uint32_t scrollY =
                Chance(rng_, 0.25) ? 0 : static_cast<std::uint32_t>(Uniform(rng_, 0, 1023));
            // Fills the bits around the scroll values: x has bits 0-8 and y bits 16-25, so the
            // junk goes to 9-15 and 26-31.
            const std::uint32_t junk = static_cast<std::uint32_t>(Uniform(rng_, 0, 127)) << 9 |
                                       static_cast<std::uint32_t>(Uniform(rng_, 0, 63)) << 26;
            // Each layer has its own two words, so layers that happen to draw the same line bank
            // do not overwrite each other.
            m.setVdc32(BankOffset(lineBank) + 4 * (508 + layer), control);
            m.setVdc32(BankOffset(lineBank) + 4 * (252 + layer), scrollX | scrollY << 16 | junk);
        }
    }

    void fillFadeTable() {
        Memory& m = scene_.memory();
        const std::uint32_t bank = static_cast<std::uint32_t>(Uniform(rng_, 33, 255));
        m.reg(reg::kFadeBank) = static_cast<std::uint8_t>(bank);
        // The share of lines with a fade is 0, 0.3 or 0.6 for the whole table, so about a third of
        // the scenes have a table of zeros.
        const double changed = Uniform(rng_, 0, 2) * 0.3;
        for (std::size_t y = 0; y < 256; ++y) {
            // Drawn for each line, faded or not. The colour fills bits 8-31 and leaves the low
            // byte for the flag and the amount.
            const std::uint32_t colour = static_cast<std::uint32_t>(Uniform(rng_, 0, 0xFFFFFF)) << 8;
            std::uint32_t fade = 0;
            if (Chance(rng_, changed))
                fade = colour | (Chance(rng_, 0.1) ? 0x80u : 0u) | Uniform(rng_, 0, 127);
            // The bank can be as high as 255, and the remainder keeps the address inside video
            // memory by wrapping past its end to the start.
            m.setVdc32((BankOffset(bank) + kFadeTableOffset + 4 * y) % kVdcRamBytes, fade);
        }
    }

    // Four rolls of eight give 63, the value that big sprites use as well.
    std::uint8_t zoomIndex() {
        switch (Uniform(rng_, 0, 7)) {
            case 0:
                return 127;
            case 1:
                return 31;
            case 2:
                return static_cast<std::uint8_t>(Uniform(rng_, 0, 255));
            case 3:
                return static_cast<std::uint8_t>(Uniform(rng_, 40, 90));
            default:
                return 63;
        }
    }

    // Also called between the two frames, so it replaces the count and the list but leaves
    // attribute entries it does not pick as they were.
    void fillSprites() {
        Memory& m = scene_.memory();
        // 1100 is more than the list holds. The count keeps that value while only 1024 slots are
        // written, and the test then expects drawing to bring the count back within the list.
        const int count = Chance(rng_, 0.05) ? 1100 : Uniform(rng_, 0, 90);
        scene_.prtCnt = static_cast<std::uint16_t>(count);
        const bool crowd = count > 200;
        for (int i = 0; i < std::min(count, 1024); ++i) {
            std::uint16_t entry = static_cast<std::uint16_t>(Chance(rng_, 0.03) ? Uniform(rng_, 896, 1023)
                                                                                : Uniform(rng_, 2, 895));
            // The entry number needs the low ten bits, and the upper six are random. Two slots may
            // name the same entry; the attributes written last then apply to both.
            m.setSpriteList(i, static_cast<std::uint16_t>(entry | Uniform(rng_, 0, 63) << 10));
            if (entry >= kAttributeEntries) continue;  // whatever lies there is read as an entry
            const bool big = !crowd && Chance(rng_, 0.08);
            // A crowd keeps its size fields to 0 or 1. Otherwise about one sprite in twelve may go
            // up to 15 and the others up to 3.
            const int maxSize = crowd ? 1 : big ? 15 : 3;
            const bool eightBit = Chance(rng_, 0.5);
            const std::uint32_t tile = tileNumber(eightBit ? 256 : 128);
            const int x = Chance(rng_, 0.05) ? Uniform(rng_, 0, 1023) : Uniform(rng_, -60, 330);
            const int y = Chance(rng_, 0.05) ? Uniform(rng_, 0, 1023) : Uniform(rng_, -60, 240);
            // Positions are kept in ten bits, so a negative one wraps: -60 is stored as 964. The
            // tile number is split as well: 0x20900 puts 0x0900 in tile and moves its upper part,
            // 2, into depth.
            const SpriteAttribute a{
                .vertical = static_cast<std::uint16_t>((y & 0x3FF) | Uniform(rng_, 0, 63) << 10),
                .horizontal = static_cast<std::uint16_t>((x & 0x3FF) | Uniform(rng_, 0, 63) << 10),
                .height = static_cast<std::uint8_t>(Uniform(rng_, 0, maxSize) | Uniform(rng_, 0, 7) << 4 |
                                                    (Chance(rng_, 0.5) ? attr::kFlip : 0)),
                .zoomV = big ? std::uint8_t{63} : zoomIndex(),
                .width = static_cast<std::uint8_t>(Uniform(rng_, 0, maxSize) | Uniform(rng_, 0, 3) << 4 |
                                                   (Chance(rng_, 0.5) ? attr::kFlip : 0) |
                                                   Uniform(rng_, 0, 1) << 6),
                .zoomH = big ? std::uint8_t{63} : zoomIndex(),
                .palette = static_cast<std::uint8_t>(Chance(rng_, 0.5) ? Uniform(rng_, 0, 3)
                                                                       : Uniform(rng_, 0, 255)),
                .depth =
                    static_cast<std::uint8_t>((eightBit ? attr::kDepth8Bit : 0) | Uniform(rng_, 0, 7) << 4 |
                                              (tile >> 16 & attr::kTileHighMask) | Uniform(rng_, 0, 1) << 3),
                .tile = static_cast<std::uint16_t>(tile & 0xFFFF),
            };
            m.setAttribute(entry, a);
        }
    }

    Scene& scene_;
    Random rng_;
    std::vector<Placed> placed_;
    // Tile numbers handed out so far, at most 16, kept across frames.
    std::vector<std::uint32_t> drawn_;
};

// Counts the differing pixels and describes the first one. It walks got, so want must be at least
// as long; first stays untouched when the frames agree.
int Mismatches(const std::vector<std::uint32_t>& got, const std::vector<std::uint32_t>& want,
               std::string& first) {
    int count = 0;
    for (std::size_t i = 0; i < got.size(); ++i) {
        if (got[i] == want[i]) continue;
        if (count++ == 0) {
            char text[96];
            // The index is turned back into a position: with a width of 320, index 1000 is (40,
            // 3). Even with two 20-digit numbers the text takes 82 characters, so it fits.
            std::snprintf(text, sizeof text, "first at (%zu, %zu): got %08X, want %08X", i % kScreenWidth,
                          i / kScreenWidth, got[i], want[i]);
            first = text;
        }
    }
    return count;
}

// Each seed gets a new Scene, so the renderer is started and stopped every time and one seed's
// state cannot reach the next. The first failed assertion ends the whole test.
TEST(RenderModel, MatchesThePlainModelOnRandomMemory) {
    constexpr unsigned kSeeds = 400;
    for (unsigned seed = 1; seed <= kSeeds; ++seed) {
        Scene scene;
        RandomScene random(scene, seed);
        random.build();
        if (Chance(random.rng(), 0.3))
            scene.useMargins(Uniform(random.rng(), 1, 40), Uniform(random.rng(), 0, 3));
        const rectangle clip = random.clip();
        // Two frames, with a change between them: what the renderer keeps from one frame to the next
        // must never show through.
        for (int frame = 0; frame < 2; ++frame) {
            if (frame == 1) random.change();
            // The model runs before the draw because drawing may lower prtCnt. Afterwards the
            // model would no longer see a count of 1100.
            const std::vector<std::uint32_t> want = scene.model(clip);
            {
                // The scope holds the draw alone. Both model() and frame() build vectors, which
                // would be counted if they ran inside it.
                const support::AllocationCount allocations;
                scene.draw(clip);
                ASSERT_EQ(allocations.count(), 0u) << "seed " << seed;
            }
            const std::vector<std::uint32_t> got = scene.frame();
            std::string first;
            const int wrong = Mismatches(got, want, first);
            // The whole frame is compared, not just the clip, so a pixel written outside the clip
            // shows up too.
            ASSERT_EQ(wrong, 0) << "seed " << seed << " frame " << frame << ": " << wrong
                                << " pixels differ, " << first;
            ASSERT_LE(scene.prtCnt, kSpriteListEntries) << "seed " << seed;
        }
    }
}

}  // namespace
}  // namespace video::test
