// The system's pictures as the built package holds them, checked where the game's drawing depends on
// how they were packed: text glyphs are the tiles of their codes, a bullet's nine frames are nine tiles
// in a row, and every frame of an item stands where its first frame stands. Then the select screen and
// the stage intro run on the real image without a report.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "arcade/image.h"
#include "arcade/layout.h"
#include "game/gamedata.h"
#include "game/item.h"
#include "pack/image/listing.h"
#include "package_fixture.h"

namespace game::packagetest {
namespace {

namespace cell = arcade::layout::cell;
constexpr std::size_t kTileBytes = 128;  // 16 x 16 pens of 4 bits
constexpr int kBulletFrames = 9;

class SystemPackage : public PackageMachine {
  protected:
    void SetUp() override {
        PackageMachine::SetUp();
        std::ifstream in(std::filesystem::path(HARVOND_BUILD_DIR) / "pack/image/labels.txt");
        std::ostringstream text;
        text << in.rdbuf();
        labels_ = pack::ParseLabelListing(text.str());
        base_ = ReadPackaged("rom/Base.img");
    }
    arcade::ImageAddress Label(const std::string& name) const {
        const auto found = labels_.find(name);
        EXPECT_NE(found, labels_.end()) << name;
        return found == labels_.end() ? 0 : found->second;
    }
    // The cell's tile word, as ByteOrder left it.
    static std::uint32_t TileOf(arcade::ImageAddress c) { return arcade::Image().ne16(c + cell::kTile); }
    static std::uint32_t PlaceOf(arcade::ImageAddress c) {
        return arcade::Image().ne16(c + cell::kVertical) << 16 | arcade::Image().ne16(c + cell::kHorizontal);
    }
    bool Drawn(std::uint32_t tile) const {
        if ((tile + 1) * kTileBytes > base_.size()) return false;
        for (std::size_t i = 0; i < kTileBytes; ++i)
            if (base_[tile * kTileBytes + i] != 0) return true;
        return false;
    }

    std::map<std::string, std::uint32_t, std::less<>> labels_;
    std::vector<std::uint8_t> base_;
};

TEST_F(SystemPackage, TextGlyphsAreTheTilesOfTheirCodes) {
    EXPECT_EQ(TileOf(Label("pat.font.text")), 0u) << "the text font must open Base.img";
    EXPECT_FALSE(Drawn(' '));
    for (int code = '!'; code <= '~'; ++code) EXPECT_TRUE(Drawn(static_cast<std::uint32_t>(code))) << code;
    // The small font prints the same glyphs: its record's tile shows code 32.
    EXPECT_EQ(arcade::Image().be16(Label("font.small.record") + cell::kTile), ' ');
    const std::uint32_t large = TileOf(arcade::layout::SequenceTable(arcade::layout::seq::kLargeFont));
    for (std::uint32_t code = 1; code <= 46; ++code) EXPECT_TRUE(Drawn(large + code)) << "large " << code;
}

TEST_F(SystemPackage, BulletFramesAreNineTilesInARowAtOnePlace) {
    for (const char* kind : {"small", "needle", "orb"}) {
        const std::string first = std::string("pat.bullet.") + kind + ".";
        const arcade::ImageAddress c0 = Label(first + "0");
        for (int f = 0; f < kBulletFrames; ++f) {
            const arcade::ImageAddress c = Label(first + std::to_string(f));
            EXPECT_EQ(TileOf(c), TileOf(c0) + static_cast<std::uint32_t>(f)) << kind << " frame " << f;
            EXPECT_EQ(PlaceOf(c), PlaceOf(c0)) << kind << " frame " << f;
            EXPECT_TRUE(Drawn(TileOf(c0) + static_cast<std::uint32_t>(f))) << kind << " frame " << f;
        }
    }
}

TEST_F(SystemPackage, ItemFramesAreOneCellEachAtTheFirstFramesPlace) {
    const arcade::ImageAddress power = SysGraphEntry(sysgraph::kPowerUpPicture);
    EXPECT_EQ(Label("pat.item.bomb.0"), power + kItemFrames * cell::kBytes)
        << "the bomb follows the power-up";
    for (const char* item : {"power", "bomb", "gold"}) {
        const std::string first = std::string("pat.item.") + item + ".";
        for (int f = 0; f < kItemFrames; ++f) {
            const arcade::ImageAddress c = Label(first + std::to_string(f));
            EXPECT_EQ(arcade::Image().ne16(c + cell::kHorizontal) >> cell::kCountShift, 1) << item << f;
            EXPECT_EQ(PlaceOf(c) & 0xFFFF03FFu, PlaceOf(Label(first + "0")) & 0xFFFF03FFu) << item << f;
        }
    }
}

TEST_F(SystemPackage, SelectAndIntroRunWithoutAReport) {
    int frames = 0;
    while (NowGameMode != GameModeStageDemo && frames < 600) {
        GameLoop();
        ++frames;
    }
    ASSERT_EQ(NowGameMode, static_cast<std::uint32_t>(GameModeStageDemo));
    for (int f = 0; f < 60; ++f) GameLoop();
    WriteFrame("system-intro");
    for (const Report& r : reports_) ADD_FAILURE() << r.location << ": " << r.message;
}

}  // namespace
}  // namespace game::packagetest
