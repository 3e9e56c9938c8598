// The built package's data image and constants file as the game reads them: the headers lead to the
// tables their owners export, every stage layout has a root script, and the constants are the ones of
// assets/constants with an economy a new player can live in.
#include <gtest/gtest.h>
#include <json/json.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <string>

#include "arcade/layout.h"
#include "pack/image/listing.h"
#include "package_fixture.h"

namespace game::packagetest {
namespace {

namespace layout = arcade::layout;

std::map<std::string, std::uint32_t, std::less<>> Labels() {
    std::ifstream in(std::filesystem::path(HARVOND_BUILD_DIR) / "pack/image/labels.txt");
    std::ostringstream text;
    text << in.rdbuf();
    return pack::ParseLabelListing(text.str());
}

Json::Value Asset(const char* name) {
    std::ifstream in(std::filesystem::path(HARVOND_SOURCE_DIR) / "assets/constants" / name);
    Json::Value root;
    in >> root;
    return root;
}

using PackageContents = PackageMachine;

TEST_F(PackageContents, HeadersLeadToTheExportedTables) {
    const auto labels = Labels();
    ASSERT_FALSE(labels.empty()) << "no label listing beside the image";
    const arcade::DataImage& image = arcade::Image();
    const auto label = [&](const char* name) {
        const auto found = labels.find(name);
        EXPECT_NE(found, labels.end()) << name;
        return found == labels.end() ? 0u : found->second;
    };
    EXPECT_EQ(image.be32(arcade::kResourceStart + layout::header::kPatternCells), label("pattern.cells"));
    EXPECT_EQ(image.be32(arcade::kResourceStart + layout::header::kMapTable), label("map.table"));
    EXPECT_EQ(label("sequence.header"), arcade::kSequencePtr);
    const std::pair<arcade::ImageAddress, const char*> kFields[] = {
        {layout::seq::kStageScripts, "stage.table"}, {layout::seq::kScreenScripts, "screen.table"},
        {layout::seq::kConstTbl, "const.table"},     {layout::seq::kSmallFont, "font.small.record"},
        {layout::seq::kSysGraph, "sysgraph.table"},  {layout::seq::kTestData, "test.table"},
        {layout::seq::kAnmPtr, "anm.table"},         {layout::seq::kJikiDt, "jiki.table"},
        {layout::seq::kShotDt, "shot.table"},
    };
    for (const auto& [field, name] : kFields)
        EXPECT_EQ(layout::SequenceTable(field), label(name)) << "sequence header +" << field;
    // The large font's field leads to a pattern cell.
    const arcade::ImageAddress largeFont = layout::SequenceTable(layout::seq::kLargeFont);
    EXPECT_GE(largeFont, label("pattern.cells"));
    EXPECT_EQ((largeFont - label("pattern.cells")) % layout::cell::kBytes, 0u);
    const arcade::ImageAddress stages = layout::SequenceTable(layout::seq::kStageScripts);
    for (std::size_t layoutNumber = 0; layoutNumber < layout::kStageScriptCount; ++layoutNumber)
        EXPECT_EQ(image.be32(stages + 4 * static_cast<arcade::ImageAddress>(layoutNumber)),
                  label("stage.0.root"))
            << "layout " << layoutNumber;
    EXPECT_TRUE(reports_.empty());
}

TEST_F(PackageContents, ConstantsAreTheAssetsAndANewPlayerCanEarnEveryPlane) {
    const Json::Value prices = Asset("prices.json");
    const Json::Value rewards = Asset("rewards.json");
    ASSERT_TRUE(prices.isObject() && rewards.isObject());
    const storage::InitTable& t = *constants_;
    for (Json::ArrayIndex p = 0; p < t.planePrice.size(); ++p) {
        EXPECT_EQ(t.planePrice[p], prices["planePrice"][p]["gold"].asInt()) << "plane " << p;
        EXPECT_GE(t.planePrice[p], 0) << "plane " << p << " must be bought with gold, which play earns";
    }
    EXPECT_EQ(t.modePrice[0], 0) << "easy mode costs nothing";
    EXPECT_EQ(t.stageReward[0], rewards["stageReward"][0]["gold"].asInt());
    // A new player can continue and buy a bomb out of the starting wallet.
    EXPECT_GE(t.startGold, t.continuePrice[0]);
    EXPECT_GE(t.startGold, t.bombPrice[0]);
    // The cheapest plane to buy takes at most a few good easy games: each pays about a thousand gold.
    constexpr int kGoodEasyGameGold = 1000;
    int cheapest = std::numeric_limits<int>::max();
    for (const std::int32_t price : t.planePrice)
        if (price > 0) cheapest = std::min(cheapest, static_cast<int>(price));
    EXPECT_LE(cheapest, 5 * kGoodEasyGameGold);
}

}  // namespace
}  // namespace game::packagetest
