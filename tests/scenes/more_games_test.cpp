#include "scenes/more_games.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/sprite_frame_cache.h"
#include "platform/files.h"
#include "platform/picture.h"
#include "scenes/screen_fixture.h"
#include "scenes/upcalls.h"

namespace scenes {

namespace {
// What the download has left, as the test sets it.
std::vector<DLInfo> g_downloaded;
}  // namespace

int More_GetDLInfoCount() { return static_cast<int>(g_downloaded.size()); }
int More_GetDLInfo(std::span<DLInfo> out) {
    const std::size_t n = std::min(out.size(), g_downloaded.size());
    std::copy_n(g_downloaded.begin(), n, out.begin());
    return static_cast<int>(n);
}

namespace {

using testing::Recorded;
using testing::ScreenFixture;

class MoreGamesTest : public ScreenFixture {
  protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        g_downloaded.clear();
        ui::MenuScene::tooltip = false;
        services::GameManager::getInstance()->m_nCountry = 0;
    }
    void TearDown() override {
        g_downloaded.clear();
        ui::MenuScene::tooltip = false;
        ScreenFixture::TearDown();
    }

    // Builds the screen with its frame files as the loading scene adds them.
    void enter(const char* languageSheet = "more/more_en.plist") {
        more = nullptr;
        show(ui::SceneId::kLoading);
        frames(1);
        auto& cache = engine::SpriteFrameCache::instance();
        ASSERT_TRUE(cache.addSpriteFramesWithFile("more/more.plist"));
        ASSERT_TRUE(cache.addSpriteFramesWithFile(languageSheet));
        more = MoreGames::create();
        ASSERT_TRUE(more);
        showLayer(more);
        seconds(0.5f);
        Recorded().loads.clear();
        java->calls.clear();
    }
    ui::SpriteButton* gameButton(int k) const {
        engine::Node* holder = more->childByTag(more->firstGameTag() + k);
        return holder ? dynamic_cast<ui::SpriteButton*>(holder->childByTag(ui::kButtonContentTag)) : nullptr;
    }
    // The store link the Java side was asked to open.
    std::string openedLink() const {
        for (const auto& [method, args] : java->calls)
            if (method == "JniActMarketApp" && !args.empty())
                if (const auto* text = std::get_if<std::string>(&args.front())) return *text;
        return {};
    }
    // A picture file in the writable folder.
    void writeDataPicture(const std::string& name, std::uint8_t red) {
        platform::Picture picture{64, 64, std::vector<std::uint8_t>(64 * 64 * 4, 255)};
        for (std::size_t i = 0; i < picture.pixels.size(); i += 4) picture.pixels[i + 1] = red;
        ASSERT_TRUE(platform::WritePng(picture, platform::DataFolder() + name));
    }

    engine::RefPtr<MoreGames> more;
};

TEST_F(MoreGamesTest, BuiltInListShowsFourDifferentPicturesAndOpensTheirStorePages) {
    g_downloaded = {{"a.png", "x"}, {"b.png", "y"}, {"c.png", "z"}};
    for (const int country : {1, 0}) {
        SCOPED_TRACE(country);
        services::GameManager::getInstance()->m_nCountry = country;
        enter(country == 1 ? "more/more_ko.plist" : "more/more_en.plist");
        ASSERT_TRUE(more->builtIn());
        std::set<int> shown;
        for (int k = 0; k < kPromotedGames; ++k) {
            const int entry = more->shownBuiltIn(k);
            EXPECT_GE(entry, 0);
            EXPECT_LT(entry, kBuiltInGames);
            shown.insert(entry);
            EXPECT_EQ(spritesOf(std::string("more_img_game") + std::to_string(entry), gameButton(k)).size(),
                      1u);
        }
        EXPECT_EQ(shown.size(), 4u) << "no picture twice";

        java->calls.clear();
        gameButton(2)->beginner();
        const int row = country == 1 ? 0 : 1;
        EXPECT_EQ(openedLink(), kBuiltInGameIds[row][static_cast<std::size_t>(more->shownBuiltIn(2))]);
    }
}

TEST_F(MoreGamesTest, FourDownloadedEntriesShowTheirPicturesAndLinks) {
    for (int i = 0; i < kPromotedGames; ++i) writeDataPicture("g" + std::to_string(i) + ".png", 40 * i);
    g_downloaded = {{"g0.png", "link0"}, {"g1.png", "link1"}, {"g2.png", "link2"}, {"g3.png", "link3"}};
    enter();
    ASSERT_FALSE(more->builtIn());
    for (int k = 0; k < kPromotedGames; ++k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(gameButton(k));
        EXPECT_EQ(gameButton(k)->children().size(), 1u) << "the downloaded picture on its button";
        java->calls.clear();
        gameButton(k)->beginner();
        EXPECT_EQ(openedLink(), "link" + std::to_string(k));
        EXPECT_EQ(java->count("sendEasyTracker"), 1);
    }
}

// A picture name is only ever a file of the writable folder; an entry that cannot be shown makes the
// screen fall back to the built-in list rather than show an empty square with a hidden link.
TEST_F(MoreGamesTest, UnsafeOrMissingPictureNamesFallBackToTheBuiltInList) {
    for (int i = 0; i < kPromotedGames; ++i) writeDataPicture("g" + std::to_string(i) + ".png", 10);
    for (const char* bad : {"../g1.png", "sub/g1.png", "", "missing.png"}) {
        SCOPED_TRACE(bad);
        g_downloaded = {{"g0.png", "l0"}, {bad, "l1"}, {"g2.png", "l2"}, {"g3.png", "l3"}};
        enter();
        EXPECT_TRUE(more->builtIn());
    }
}

TEST_F(MoreGamesTest, TipPageHasNoGameButtonsAndStartLeadsToTheTitle) {
    ui::MenuScene::tooltip = true;
    enter();
    EXPECT_EQ(more->firstGameTag(), 0);
    EXPECT_TRUE(spritesOf("more_btn_game0").empty());
    EXPECT_FALSE(spritesOf("more_tip").empty());
    EXPECT_FALSE(spritesOf("more_booster").empty());
    tapFrame("more_btn_start_en0");
    seconds(1);
    EXPECT_EQ(Recorded().loads, std::vector<int>{ui::SceneCode::kTitle});
}

struct PageCase {
    const char* name;
    bool tip;
    int country;
};

class MoreGamesWindowTest : public MoreGamesTest,
                            public ::testing::WithParamInterface<std::tuple<testing::WindowSize, PageCase>> {
};

TEST_P(MoreGamesWindowTest, LaysOutInsideTheWindowAndItsButtonsTakeTouchesWhereDrawn) {
    const auto& [size, page] = GetParam();
    ui::MenuScene::tooltip = page.tip;
    services::GameManager::getInstance()->m_nCountry = page.country;
    useWindow(size.width, size.height);
    enter(page.country == 1 ? "more/more_ko.plist" : "more/more_en.plist");
    writePng(std::string("more_games_") + page.name + "_" + size.name);
    const char* start = page.country == 1 ? "more_btn_start_ko0" : "more_btn_start_en0";
    for (const char* frame : {"more_board", "more_bottom", "more_btn_more0", start,
                              page.country == 1 ? "more_top_kr" : "more_top"})
        EXPECT_TRUE(insideWindow(frame));
    tapFrame("more_btn_more0");
    EXPECT_EQ(java->count("JniActQuorvel"), 1);
    if (!page.tip) {
        engine::Vec2 at;
        ASSERT_TRUE(centreOf(std::string("more_img_game") + std::to_string(more->shownBuiltIn(3)), at));
        java->calls.clear();
        tap(at);
        EXPECT_EQ(
            openedLink(),
            kBuiltInGameIds[page.country == 1 ? 0 : 1][static_cast<std::size_t>(more->shownBuiltIn(3))]);
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, MoreGamesWindowTest,
                         ::testing::Combine(::testing::ValuesIn(testing::kWindowSizes),
                                            ::testing::Values(PageCase{"grid", false, 0},
                                                              PageCase{"tip", true, 0},
                                                              PageCase{"grid_ko", false, 1})),
                         [](const auto& test) {
                             return std::string(std::get<1>(test.param).name) + "_" +
                                    std::get<0>(test.param).name;
                         });

}  // namespace
}  // namespace scenes
