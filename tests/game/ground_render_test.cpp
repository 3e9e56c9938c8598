// The built ground read back the way the game reads it: the generated source assembled into a data
// image, its map list streamed by the real layer code, its palettes loaded by the real palette code, and
// the screen drawn by the real renderer from the map image, compared pixel for pixel with the quantised
// strips.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "arcade/actv.h"
#include "arcade/anmobj.h"
#include "arcade/bg.h"
#include "arcade/color.h"
#include "arcade/image.h"
#include "arcade/layout.h"
#include "arcade/vdc.h"
#include "game/seq/task.h"
#include "pack/asm/assembler.h"
#include "pack/ground/build.h"
#include "pack/ground_fixture.h"
#include "video/graphics.h"
#include "video/memory.h"
#include "video/renderer.h"

namespace pack::ground {
namespace {

using testing::GroundFolder;

constexpr int kViewStep = 8;  // pixels a frame, as a fast scroll would move

class GroundRender : public GroundFolder {
  protected:
    void SetUp() override {
        GroundFolder::SetUp();
        product_ = BuildGround({ReadManifest(manifest(), 0)});
        load(GroundSource(product_));
        memory_ = std::make_unique<video::Memory>();
        arcade::AttachVideoMemory(memory_.get());
        arcade::VblankFuncClear();
        arcade::BgInit();
        arcade::BgManInit();
        pool_ = std::make_unique<arcade::ActvPool>();
        arcade::ActvBlank = pool_.get();
        arcade::ActvInit();
        arcade::AnmObjInit();
        game::SeqInit();
        graphics_.map.load(product_.image, video::gfx::kMapBase);
    }

    void TearDown() override {
        arcade::VblankFuncClear();
        arcade::AttachVideoMemory(nullptr);
        arcade::ActvBlank = nullptr;
        arcade::NowActv = nullptr;
        arcade::Image().detach();
        GroundFolder::TearDown();
    }

    // The source assembled behind an image header that names the map table, converted as the loader
    // converts the image.
    void load(const std::string& source) {
        const std::string header = "    org " +
                                   std::to_string(arcade::kImageFirst + arcade::layout::header::kMapCount) +
                                   "\n    word map.count\n    org " +
                                   std::to_string(arcade::kImageFirst + arcade::layout::header::kMapTable) +
                                   "\n    address map.table\n";
        const AssembleResult assembled = Assemble(header + source, "ground.s", arcade::kImageFirst);
        ASSERT_TRUE(assembled.assembly) << assembled.error->Text();
        image_ = assembled.assembly->bytes;
        labels_ = assembled.assembly->labels;
        arcade::Image().attach(image_);
        arcade::ByteOrder();
    }

    std::uint32_t label(const std::string& name) const {
        const auto found = labels_.find(name);
        EXPECT_NE(found, labels_.end()) << name;
        return found == labels_.end() ? 0 : found->second;
    }

    // Scrolls a layer over the stage's map list from its start to `distance` pixels, as the ground task
    // does: the view position is rebased by the pieces it passes.
    int scrollTo(int distance) {
        const int layer = arcade::BgNew(label("ground.0.list"), 0, 0, 0, 0, 0, 0);
        arcade::BgDisp(layer, 1);
        const GroundPalette& palette = product_.palettes.front();
        arcade::PltSet(static_cast<std::uint32_t>(palette.number), kBlockPalettes,
                       label("pal.ground.0." + palette.name));
        int position = 0;
        for (int travelled = 0;; travelled = std::min(distance, travelled + kViewStep)) {
            const std::uint32_t before = arcade::BgMan[layer].finishedPixels;
            arcade::BgPointSet(layer, 0, static_cast<std::int16_t>(-(travelled - position)));
            position += static_cast<int>(arcade::BgMan[layer].finishedPixels - before);
            arcade::BgManager();
            arcade::VblankManager();
            if (travelled == distance) break;
        }
        return layer;
    }

    void draw(video::bitmap_rgb32& bitmap) {
        std::uint16_t sprites = 0;
        video::g_state.memory = memory_.get();
        video::g_state.spriteCount = &sprites;
        video::g_state.graphics = &graphics_;
        video::g_state.allocateDepthBuffer();
        video::tarnelsh_state_video_start();
        video::tarnelsh_state_screen_update_tarnelsh(
            bitmap, {0, video::kScreenWidth - 1, 0, video::kScreenHeight - 1});
        video::tarnelsh_state_video_end();
        video::g_state = {};
    }

    // The colour the quantised strips show at playfield x and height y above the stage's start; the last
    // piece repeats.
    std::uint32_t expected(int x, int y) const {
        int start = 0;
        for (const MapPiece& p : product_.pieces) {
            const int length = p.rows * kTilePixels;
            if (y >= start + length && !p.loop) {
                start += length;
                continue;
            }
            const int inPiece = (y - start) % length;
            const std::uint8_t pen = p.pens[static_cast<std::size_t>(length - 1 - inPiece) * kStripWidth + x];
            return product_.palettes[p.palette].colours[pen - 1u];
        }
        return 0;
    }

    // Pixels of the screen that differ from the quantised strips when the screen's left edge stands
    // `distance` pixels above the stage's start; the first few are reported.
    int wrongPixels(const video::bitmap_rgb32& screen, int distance) const {
        int wrong = 0;
        for (int row = 0; row < video::kScreenHeight; ++row) {
            for (int column = 0; column < video::kScreenWidth; ++column) {
                const std::uint32_t want = expected(row, distance + column);
                if (screen.pix(row, column) != want && ++wrong <= 3)
                    ADD_FAILURE() << "x " << row << ", y " << distance + column << ": " << std::hex
                                  << screen.pix(row, column) << " instead of " << want;
            }
        }
        return wrong;
    }

    GroundProduct product_;
    std::vector<std::uint8_t> image_;
    std::map<std::string, std::uint32_t, std::less<>> labels_;
    std::unique_ptr<video::Memory> memory_;
    std::unique_ptr<arcade::ActvPool> pool_;
    video::GraphicsSpace graphics_;
};

class GroundScreens : public GroundRender, public ::testing::WithParamInterface<int> {};

// The screen's columns are the playfield's height from its bottom edge, its rows the playfield's x.
TEST_P(GroundScreens, TheScreenShowsTheQuantisedStrip) {
    const int distance = GetParam();
    scrollTo(distance);
    video::bitmap_rgb32 screen(video::kScreenWidth, video::kScreenHeight);
    draw(screen);
    EXPECT_EQ(wrongPixels(screen, distance), 0);
}

// The start, a view between tile columns, one across the first two pieces' seam, one inside the
// repeating piece and one past several of its repeats.
INSTANTIATE_TEST_SUITE_P(Views, GroundScreens, ::testing::Values(0, 37, 180, 330, 1000));

std::string StageFragment() {
    const auto file = std::filesystem::path(__FILE__).parent_path() / "../../assets/stages/0/ground.s";
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_FALSE(text.str().empty()) << file;
    return text.str();
}

// The stage's own fragment, called from a root script, loads the palettes, puts the ground under every
// sprite and scrolls it half a pixel a frame through the pieces into the repeating one.
TEST_F(GroundRender, TheStageFragmentScrollsTheGround) {
    constexpr int kFrames = 900;
    constexpr int kPixelsPerTwoFrames = 1;
    load(GroundSource(product_) + StageFragment() +
         "root:\n"
         "    CallCode stage.0.ground\n"
         "root.idle:\n"
         "    wait 30000\n"
         "    JumpCode root.idle\n");
    ASSERT_NE(game::SequenceAwake(game::kAwakeRoot, label("root")), nullptr);
    for (int frame = 0; frame < kFrames; ++frame) {
        arcade::ActvManager();
        arcade::BgManager();
        arcade::VblankManager();
    }
    ASSERT_TRUE(arcade::BgMan[0].inUse);
    const arcade::BgLayer& layer = arcade::BgMan[0];
    EXPECT_EQ(layer.display, 1);
    EXPECT_EQ(layer.priority, 0);
    EXPECT_EQ(layer.viewPiece, product_.pieces.size() - 1);  // into the repeating piece
    const int distance = static_cast<int>(layer.finishedPixels) + layer.horizontal;
    EXPECT_NEAR(distance, kFrames * kPixelsPerTwoFrames / 2, 1);
    video::bitmap_rgb32 screen(video::kScreenWidth, video::kScreenHeight);
    draw(screen);
    EXPECT_EQ(wrongPixels(screen, distance), 0);
}

}  // namespace
}  // namespace pack::ground
