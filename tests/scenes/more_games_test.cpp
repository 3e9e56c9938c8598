/*
 * Tests the MoreGames screen with both of its sources of games: the built-in list and the list an
 * earlier download left in the data folder. The fixture pins the clock to one day, writes the list
 * and pictures as files, lets the download module read them and then builds the screen over the
 * loading scene. Buttons are pressed by calling them or by touches, and the outcome is read from
 * the recorded Java calls and scene loads. Country, tip flag and stored list have to be set before
 * enter(), which creates the screen.
 */
#include "scenes/more_games.h"

#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/sprite_frame_cache.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/picture.h"
#include "scenes/download/download.h"
#include "scenes/screen_fixture.h"

namespace scenes {
namespace {

using testing::Recorded;
using testing::ScreenFixture;

// Noon on 15 June: "0615" in the day stamp.
constexpr std::chrono::seconds kJuneFifteenth{1'781'524'800};

// Fixture for the screen. The clock, the tip flag, the country and the download module's list live
// outside the test object, so SetUp and TearDown have to put them back for the next test.
class MoreGamesTest : public ScreenFixture {
  protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        platform::SetClock(&clock);
        ui::MenuScene::tooltip = false;
        services::GameManager::getInstance()->m_nCountry = 0;
    }
    void TearDown() override {
        More_CloseDLSvr();
        // The platform holds a plain pointer to the clock member, so it has to be dropped before
        // this object is destroyed.
        platform::SetClock(nullptr);
        ui::MenuScene::tooltip = false;
        ScreenFixture::TearDown();
    }

    // What an earlier download left in the data folder (a list of pictures and links, checked today), read
    // as a launch reads it; the pictures are the test's to write.
    void leaveDownloaded(const std::vector<std::pair<std::string, std::string>>& entries) {
        // The stamp equals the pinned clock's day, which is what makes the list count as checked
        // today. The temporary stream closes at the end of the statement, so the file is complete
        // before it is read.
        std::ofstream(platform::DataFolder() + "contime.dat") << "0615";
        std::ofstream list(platform::DataFolder() + "info_gooen.dat");
        list << "20260601\n";
        // The first line of the list is a date; after it comes one line per game, so {"a.png",
        // "x"} becomes "more/a.png,x,".
        for (const auto& [picture, link] : entries) list << "more/" << picture << "," << link << ",\n";
        // Closing flushes the list; More_ConnectDLSvr below reads the same file and could
        // otherwise find it cut short.
        list.close();
        More_ConnectDLSvr("com.quorvel.h7261vv_gg", 4, 1, 3);
        ASSERT_EQ(More_GetDLInfoCount(), static_cast<int>(entries.size())) << "the stored list is read";
    }

    // Builds the screen with its frame files as the loading scene adds them.
    void enter(const char* languageSheet = "more/more_en.plist") {
        // Drops the screen of an earlier round first, as a test may call enter() more than once.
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
        // Forgets what building the screen recorded, so that later counts and loads come from the
        // test's own presses.
        Recorded().loads.clear();
        java->calls.clear();
    }
    // The button lies two levels down: a holder tagged firstGameTag() + k and, inside it, the
    // child with the content tag. Null if either is missing or the content is no SpriteButton.
    ui::SpriteButton* gameButton(int k) const {
        engine::Node* holder = more->childByTag(more->firstGameTag() + k);
        return holder ? dynamic_cast<ui::SpriteButton*>(holder->childByTag(ui::kButtonContentTag)) : nullptr;
    }
    // The store link the Java side was asked to open.
    std::string openedLink() const {
        // Gives the first matching call and an empty string if there is none, so a test clears
        // java->calls before each press it wants to look at.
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

    platform::VirtualClock clock{kJuneFifteenth};
    engine::RefPtr<MoreGames> more;
};

TEST_F(MoreGamesTest, BuiltInListShowsFourDifferentPicturesAndOpensTheirStorePages) {
    for (const char* name : {"a.png", "b.png", "c.png"}) writeDataPicture(name, 0);
    // Three stored entries are one short of the four buttons, so the screen is expected to fall
    // back to its built-in list although all three pictures can be read.
    leaveDownloaded({{"a.png", "x"}, {"b.png", "y"}, {"c.png", "z"}});
    for (const int country : {1, 0}) {
        SCOPED_TRACE(country);
        services::GameManager::getInstance()->m_nCountry = country;
        enter(country == 1 ? "more/more_ko.plist" : "more/more_en.plist");
        ASSERT_TRUE(more->builtIn());
        // A set, so a repeated entry would leave fewer than four elements.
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
        // Presses the button by a direct call, without going through touch handling; the window
        // test below covers touches.
        gameButton(2)->beginner();
        // Row 0 of the id table belongs to country 1, row 1 to the other country tried here.
        const int row = country == 1 ? 0 : 1;
        EXPECT_EQ(openedLink(), kBuiltInGameIds[row][static_cast<std::size_t>(more->shownBuiltIn(2))]);
    }
}

TEST_F(MoreGamesTest, FourDownloadedEntriesShowTheirPicturesAndLinks) {
    // The pictures get the values 0, 40, 80 and 120, which all fit the byte parameter.
    for (int i = 0; i < kPromotedGames; ++i) writeDataPicture("g" + std::to_string(i) + ".png", 40 * i);
    leaveDownloaded({{"g0.png", "link0"}, {"g1.png", "link1"}, {"g2.png", "link2"}, {"g3.png", "link3"}});
    // The screen shows the list in the order it was shuffled into when it was read.
    std::array<DLInfo, kPromotedGames> shown;
    // Taken before the screen is built; position k of this copy is compared with button k.
    ASSERT_EQ(More_GetDLInfo(shown), kPromotedGames);
    enter();
    ASSERT_FALSE(more->builtIn());
    std::set<std::string> links;
    for (int k = 0; k < kPromotedGames; ++k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(gameButton(k));
        EXPECT_EQ(gameButton(k)->children().size(), 1u) << "the downloaded picture on its button";
        java->calls.clear();
        gameButton(k)->beginner();
        const DLInfo& entry = shown[static_cast<std::size_t>(k)];
        // The digit ties link and picture together: "link2" without its first four characters is
        // "2", which gives "g2.png". A mix-up in the shuffle would break the pair.
        EXPECT_EQ(entry.imageFile, "g" + entry.link.substr(4) + ".png") << "each picture with its own link";
        EXPECT_EQ(openedLink(), entry.link);
        links.insert(entry.link);
        EXPECT_EQ(java->count("sendEasyTracker"), 1);
    }
    EXPECT_EQ(links.size(), 4u);
}

// A downloaded picture that cannot be read leaves its own button bare; the others show theirs, and every
// button keeps its link.
TEST_F(MoreGamesTest, AnUnreadablePictureLeavesOnlyItsButtonBare) {
    for (int i = 0; i < kPromotedGames; ++i) writeDataPicture("g" + std::to_string(i) + ".png", 10);
    for (const char* unreadable : {"not a picture", ""}) {
        SCOPED_TRACE(unreadable);
        // Opening the stream truncates the file, so each round replaces the g1.png of the round
        // before.
        std::ofstream(platform::DataFolder() + "g1.png") << unreadable;
        leaveDownloaded({{"g0.png", "l0"}, {"g1.png", "l1"}, {"g2.png", "l2"}, {"g3.png", "l3"}});
        std::array<DLInfo, kPromotedGames> shown;
        ASSERT_EQ(More_GetDLInfo(shown), kPromotedGames);
        enter();
        ASSERT_FALSE(more->builtIn());
        for (int k = 0; k < kPromotedGames; ++k) {
            SCOPED_TRACE(k);
            ASSERT_TRUE(gameButton(k));
            const DLInfo& entry = shown[static_cast<std::size_t>(k)];
            // The list is shuffled, so the bare button is found by its picture's name and not by
            // its position.
            EXPECT_EQ(gameButton(k)->children().size(), entry.imageFile == "g1.png" ? 0u : 1u);
            java->calls.clear();
            gameButton(k)->beginner();
            EXPECT_EQ(openedLink(), entry.link);
        }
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
    // The whole vector is compared, so a second load or another scene would fail as well.
    EXPECT_EQ(Recorded().loads, std::vector<int>{ui::SceneCode::kTitle});
}

// One variant of the page; the name becomes part of the test name and of the written picture's
// file name.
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
    // The window is set before the screen is created, so the layout under test is made for this
    // size.
    useWindow(size.width, size.height);
    enter(page.country == 1 ? "more/more_ko.plist" : "more/more_en.plist");
    writePng(std::string("more_games_") + page.name + "_" + size.name);
    const char* start = page.country == 1 ? "more_btn_start_ko0" : "more_btn_start_en0";
    for (const char* frame : {"more_board", "more_bottom", "more_btn_more0", start,
                              page.country == 1 ? "more_top_kr" : "more_top"})
        EXPECT_TRUE(insideWindow(frame));
    tapFrame("more_btn_more0");
    EXPECT_EQ(java->count("JniActQuorvel"), 1);
    // The tip page has no game buttons, so there is nothing further to tap.
    if (!page.tip) {
        engine::Vec2 at;
        ASSERT_TRUE(centreOf(std::string("more_img_game") + std::to_string(more->shownBuiltIn(3)), at));
        java->calls.clear();
        // A real touch at the drawn centre of the fourth picture: it shows that the touch area
        // lies where the button is seen, which a direct call could not.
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
                             // Gives names such as "grid_ko_" followed by the window's name.
                             // GoogleTest wants them unique and made of letters, digits and
                             // underscores.
                             return std::string(std::get<1>(test.param).name) + "_" +
                                    std::get<0>(test.param).name;
                         });

}  // namespace
}  // namespace scenes
