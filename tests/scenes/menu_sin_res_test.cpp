/*
 * Checks the result screen by setting the globals a finished game leaves behind, building the
 * layer, and reading back records, labels, sprites and Java calls. The first two tests call
 * StageRewardOf and LeaderboardTotal directly; the rest share a fixture. There play() writes the
 * game's mode, stages and score, and enter() creates MenuSinRes, which does its bookkeeping on
 * entry, so records, planes and Java answers have to be set before enter(). Tests that loop over
 * cases call enter() again on the same globals, so those comparing totals reset them for each
 * case.
 */
#include "scenes/menu_sin_res.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <set>
#include <string>

#include "engine/label_ttf.h"
#include "game/stage.h"
#include "scenes/interstitial.h"
#include "scenes/screen_fixture.h"
#include "services/native_utils.h"
#include "storage/records.h"
#include "ui/format/text.h"
#include "ui/sheets.h"

namespace scenes {
namespace {

using testing::Recorded;
using testing::ScreenFixture;

TEST(StageRewardOf, CodesPayPointsRubiesOrGold) {
    using Kind = StageReward::Kind;
    struct Case {
        std::int32_t code;
        Kind kind;
        std::int32_t amount;
    };
    // Zero and above is gold, -1 to -9999 is that many rubies, and -10000 or below is one point
    // for each full 10000. So -25000 gives 2 points with the remainder dropped, and -9999 is the
    // last ruby code.
    for (const Case& c :
         {Case{-25000, Kind::kPoints, 2}, Case{-10000, Kind::kPoints, 1}, Case{-9999, Kind::kRubies, 9999},
          Case{-1, Kind::kRubies, 1}, Case{0, Kind::kGold, 0}, Case{750, Kind::kGold, 750}}) {
        SCOPED_TRACE(c.code);
        const StageReward reward = StageRewardOf(c.code);
        EXPECT_EQ(reward.kind, c.kind);
        EXPECT_EQ(reward.amount, c.amount);
    }
}

// The finished game's score replaces its own mode's best in the sum, even when it is lower. With
// mode 1 and score 50 the 9000 is left out: 100 + 50 + 300 + 400 + 5 + 6 = 861.
TEST(LeaderboardTotal, ThisGameStandsForItsModeAndTheSumStaysWithin32Bits) {
    // The function reads the global records, and no fixture creates them here, so the test makes
    // its own and frees them at the end.
    storage::recoInfo = std::make_unique<storage::RecoInfo>();
    struct Case {
        const char* name;
        std::array<std::int32_t, storage::kRecordModeCount> best;
        int mode;
        std::int32_t score;
        std::int32_t total;
    };
    // The last case adds INT_MAX three times and must stop at INT_MAX instead of wrapping.
    for (const Case& c :
         {Case{"lower than the best", {100, 9000, 300, 400, 5, 6}, 1, 50, 861},
          Case{"higher than the best", {100, 200, 300, 400, 0, 0}, 3, 1000, 1600},
          Case{"sum past 32 bits", {INT_MAX, INT_MAX, INT_MAX, 0, 0, 0}, 0, INT_MAX, INT_MAX}}) {
        SCOPED_TRACE(c.name);
        storage::recoInfo->modeScore = c.best;
        EXPECT_EQ(LeaderboardTotal(c.mode, c.score), c.total);
    }
    storage::recoInfo.reset();
}

// A game that has just ended, as the result screen finds it.
struct Game {
    std::int32_t mode = 0;
    // Stages are numbered across all modes, so mode 1 starts at 8 and mode 3 at 24 in these tests.
    // The stage minus the start is the number of stages cleared.
    std::int32_t start = 0;
    std::int32_t stage = 0;  // the stage the game ended on
    std::int32_t score = 0;
};

class MenuSinResTest : public ScreenFixture {
  protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        storage::initTable->stageReward.fill(0);
        storage::userInfo->planeChosen = 2;
        storage::userInfo->planeInGame = 2;
        storage::userInfo->partnerInGame = storage::kNoPlane;
        storage::recoInfo->modeScore.fill(0);
        // -1 lies below stage 0, so it can stand for no stage cleared yet.
        storage::recoInfo->modeStage.fill(-1);
    }
    // Only writes globals; the screen takes them up when enter() builds it. The planes stay as
    // SetUp() or the test left them.
    void play(const Game& game) {
        game::difficultyMode = game.mode;
        game::difficultyStart = game.start;
        game::difficultyStage = game.stage;
        storage::gameInfo->lastScore = game.score;
    }
    // Drops the previous layer and goes back to the loading scene, so a test can call it once per
    // case. It returns nothing because ASSERT_TRUE works only in a void function.
    void enter() {
        result = nullptr;
        show(ui::SceneId::kLoading);
        frames(1);
        // The screen's pictures are found by frame name, so their sheets have to be loaded before
        // create().
        for (const char* sheet : {"misc", "background", "backharvond", "msinres", "hplane", "cloud"})
            ui::loadPList(sheet);
        result = MenuSinRes::create();
        ASSERT_TRUE(result);
        showLayer(result);
        seconds(0.5f);
    }
    // The text of label `index` (best, score, rubies, gold, points) on the score plate.
    std::string scoreLabel(std::size_t index) const {
        engine::Node* plate = result->childByTag(result->scoreTag());
        engine::Node* wrapper = plate ? plate->childByTag(result->scoreLabelTags()[index]) : nullptr;
        auto* label = wrapper ? dynamic_cast<engine::LabelTTF*>(wrapper->childByTag(ui::kLabelTag)) : nullptr;
        return label ? label->string() : "<none>";
    }
    // The achievement ids the Java side was asked to unlock.
    std::set<std::string> unlocked() const {
        // Collected as a set, so the order of the calls and repeats do not affect the comparison.
        std::set<std::string> ids;
        for (const auto& [method, args] : java->calls)
            if (method == "unlockAchievement") ids.insert(std::get<std::string>(args.at(0)));
        return ids;
    }
    // The middle of what a sprite draws, in window points.
    static engine::Vec2 middle(const engine::Sprite& sprite) {
        // Averages opposite corners: (10, 20) and (30, 60) give (20, 40).
        const auto [low, high] = drawnCorners(sprite);
        return {(low.x + high.x) / 2, (low.y + high.y) / 2};
    }
    // The tolerance holds for each axis on its own, so with 4 an offset of (4, 4) still passes.
    static void expectNear(engine::Vec2 a, engine::Vec2 b, float within) {
        EXPECT_NEAR(a.x, b.x, within);
        EXPECT_NEAR(a.y, b.y, within);
    }
    static std::string achievement(int number) { return storage::achiId[static_cast<std::size_t>(number)]; }

    engine::RefPtr<MenuSinRes> result;
};

// The stage a game ended on is not cleared, so the best stage can rise only to the one before it.
// Ending on 8 gives 7, which beats 3; ending on 11 gives 10, which leaves 12 in place.
TEST_F(MenuSinResTest, FoldsTheGameIntoTheRecordsAndCountsWhatItWon) {
    struct Case {
        const char* name;
        Game game;
        std::int32_t bestScore, bestStage;  // before
        std::int32_t expectBestScore, expectBestStage, stagesPlayed;
        // What the plate shows as won. A thousand of score makes one gold, rounded down, so 75'999
        // gives 75, and cleared stage 10 adds 300.
        std::int32_t rubies, gold, points;
        std::size_t cleared;
    };
    // Stage rewards of the second mode's first stages: 2 points, 7 rubies, 300 gold.
    const Case cases[] = {
        {"ended on its first stage", {1, 8, 8, 12'345}, 50'000, 3, 50'000, 7, 0, 0, 12, 0, 0},
        {"three stages cleared", {1, 8, 11, 75'999}, 40'000, 12, 75'999, 12, 3, 7, 75 + 300, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same rewards serve both cases, but the first game clears none of these stages and so
        // wins only its score's gold.
        storage::initTable->stageReward[8] = -25'000;
        storage::initTable->stageReward[9] = -7;
        storage::initTable->stageReward[10] = 300;
        storage::recoInfo->modeScore[1] = c.bestScore;
        storage::recoInfo->modeStage[1] = c.bestStage;
        storage::recoInfo->total_stage = 100;
        storage::userInfo->gold = 1000;
        play(c.game);
        enter();
        EXPECT_EQ(storage::recoInfo->modeScore[1], c.expectBestScore);
        EXPECT_EQ(storage::recoInfo->modeStage[1], c.expectBestStage);
        EXPECT_EQ(storage::recoInfo->total_stage, 100 + c.stagesPlayed);
        // In the second case the balance grows by 75 although the gold label reads 375.
        EXPECT_EQ(storage::userInfo->gold, 1000 + c.game.score / 1000)
            << "only the score's gold is paid here";
        EXPECT_EQ(scoreLabel(0), ui::intToComma(c.expectBestScore));
        EXPECT_EQ(scoreLabel(1), ui::intToComma(c.game.score));
        EXPECT_EQ(scoreLabel(2), std::to_string(c.rubies));
        EXPECT_EQ(scoreLabel(3), std::to_string(c.gold));
        EXPECT_EQ(scoreLabel(4), std::to_string(c.points));
        EXPECT_EQ(spritesOf("msinres_mb_clear").size(), c.cleared);
        EXPECT_EQ(result->markerStage(), c.game.stage - c.game.start);

        // Both files hold it.
        storage::recoInfo->modeScore[1] = 0;
        storage::userInfo->gold = 0;
        // Both values in memory were just zeroed, so what is compared below has to come from the
        // files.
        ASSERT_TRUE(storage::SaveManager::getInstance()->loadDataRecord());
        ASSERT_TRUE(storage::SaveManager::getInstance()->loadDataStruct());
        EXPECT_EQ(storage::recoInfo->modeScore[1], c.expectBestScore);
        EXPECT_EQ(storage::userInfo->gold, 1000 + c.game.score / 1000);
    }
}

TEST_F(MenuSinResTest, ScoreGoldStopsAtTheCapWhateverTheBalance) {
    struct Case {
        std::int32_t before, after;
    };
    // The score is worth 999 gold. Three below the cap only 3 of it fit, and at the cap none.
    // INT_MAX - 10 plus 999 would not fit in 32 bits, so the balance has to be compared with the
    // cap without overflowing.
    for (const Case& c : {Case{storage::kMaxGold - 3, storage::kMaxGold},
                          Case{storage::kMaxGold, storage::kMaxGold}, Case{INT_MAX - 10, INT_MAX - 10}}) {
        SCOPED_TRACE(c.before);
        storage::userInfo->gold = c.before;
        play({0, 0, 0, 999'999});
        enter();
        EXPECT_EQ(storage::userInfo->gold, c.after) << "a balance already past the cap is not taken from";
    }
}

TEST_F(MenuSinResTest, StageMapShowsEachStagesRewardAndWhatWasReached) {
    // The last mode's stages 24 to 31: gold, rubies and points in turn.
    for (int i = 0; i < kStagesPerMode; ++i)
        storage::initTable->stageReward[static_cast<std::size_t>(24 + i)] =
            std::array{100, -3, -20'000}[i % 3];
    storage::recoInfo->modeStage[3] = 26;
    // Stages 24 to 28 are cleared, the game ended on 29, and 30 and 31 lie ahead.
    play({3, 24, 29, 1000});
    enter();
    for (int i = 0; i < kStagesPerMode; ++i) {
        SCOPED_TRACE(i);
        // The first digit in the frame name is 1 for a stage still ahead and 0 for one reached,
        // including the one the game ended on. The second is the place from 0, while titles count
        // from 1.
        const bool ahead = 24 + i > 29;
        EXPECT_EQ(spritesOf(ui::strFormat("msinres_mb_%d%d", ahead ? 1 : 0, i)).size(), 1u);
        EXPECT_EQ(spritesOf(ui::strFormat("msinres_mb_%d%d", ahead ? 0 : 1, i)).size(), 0u);
        EXPECT_EQ(spritesOf(ui::strFormat("msinres_mb_title%d", i + 1)).size(), 1u);
        EXPECT_EQ(spritesOf(ui::strFormat("msinres_mb_shine%d", i)).size(), i % 3 == 2 ? 0u : 1u)
            << "only gold and rubies shine";
        // The reward icon, drawn once, sits on each stage's own plate.
        engine::Node* plate = result->childByTag(result->medallionTags()[static_cast<std::size_t>(i)])
                                  ->childByTag(ui::kButtonContentTag);
        // Icon 2 is gold, 1 rubies and 0 points. The search covers only this stage's plate; the
        // totals after the loop catch an extra icon elsewhere.
        const auto icons = spritesOf(ui::strFormat("msinres_mb_reward%d", std::array{2, 1, 0}[i % 3]), plate);
        ASSERT_EQ(icons.size(), 1u);
        expectNear(middle(*icons[0]), middle(*dynamic_cast<engine::Sprite*>(plate)), 4);
    }
    // The rewards repeat in threes over eight stages: places 0, 3 and 6 pay gold, 1, 4 and 7
    // rubies, 2 and 5 points.
    EXPECT_EQ(spritesOf("msinres_mb_reward2").size(), 3u);
    EXPECT_EQ(spritesOf("msinres_mb_reward1").size(), 3u);
    EXPECT_EQ(spritesOf("msinres_mb_reward0").size(), 2u);
    EXPECT_EQ(spritesOf("msinres_mb_best").size(), 1u);
    EXPECT_EQ(spritesOf("msinres_mb_clear").size(), 5u);
    // Place 5 is past the turn, so plane 2 is drawn with its air0 picture; the air1 picture
    // belongs to place 4.
    EXPECT_EQ(spritesOf("msinres_mb_air12").size(), 0u);
    ASSERT_EQ(spritesOf("msinres_mb_air02").size(), 1u);
}

TEST_F(MenuSinResTest, ReachedStageMarkerTurnsAtTheTurnAndIsMirroredOnTheWayBack) {
    struct Case {
        int index;
        const char* frame;
        float scaleX;
    };
    // Places 0 to 3 use the air0 picture, 4 has the turn's own, and 5 to 7 use air0 again,
    // mirrored by a scale of -1. The final 5 in the names is the plane in game.
    for (const Case& c :
         {Case{0, "msinres_mb_air05", 1}, Case{3, "msinres_mb_air05", 1}, Case{4, "msinres_mb_air15", 1},
          Case{5, "msinres_mb_air05", -1}, Case{7, "msinres_mb_air05", -1}}) {
        SCOPED_TRACE(c.index);
        storage::userInfo->planeInGame = 5;
        play({0, 0, c.index, 0});
        enter();
        const auto markers = spritesOf(c.frame);
        ASSERT_EQ(markers.size(), 1u);
        EXPECT_FLOAT_EQ(markers[0]->scaleX(), c.scaleX);
        const auto places = spritesOf(ui::strFormat("msinres_mb_plane0%d", c.index));
        ASSERT_EQ(places.size(), 1u);
        expectNear(middle(*markers[0]), middle(*places[0]), 8);  // its drop shadow widens it
        const float before = markers[0]->rotation();
        seconds(0.6f);
        EXPECT_NE(markers[0]->rotation(), before) << "it rocks";
        // The rocking stays within 7 degrees either way; the extra 0.01 absorbs rounding.
        EXPECT_LE(std::abs(markers[0]->rotation()), 7.01f);
    }
}

TEST_F(MenuSinResTest, EntryReportsAchievementsTotalsAndTheLeaderboardTotal) {
    java->answers["isSignedIn"] = services::JavaValue{true};
    // These add up to 10'000, the figure the leaderboard check below starts from.
    constexpr std::array<std::int32_t, storage::kRecordModeCount> kBest{1000, 2000, 3000, 4000, 0, 0};
    struct Case {
        const char* name;
        Game game;
        std::int32_t onePlane;
        std::set<int> achievements;
    };
    // The second and third cases differ by a single point of score, which puts the limit for
    // achievement 20 at 600'000.
    const Case cases[] = {
        {"fifth stage of the first mode", {0, 0, 5, 12'000}, 0, {0, 1}},
        {"high score with one plane", {1, 8, 12, 600'000}, 1, {20, 25}},
        {"just below a high score", {1, 8, 12, 599'999}, 1, {25}},
        {"high score after a change of plane", {1, 8, 9, 700'000}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Calls, unlocked achievements and totals would carry over from the case before, so they
        // are all put back first.
        java->calls.clear();
        storage::achiInfo.reset();  // nothing unlocked yet
        storage::recoInfo->modeScore = kBest;
        storage::recoInfo->sum_stage = 10;
        storage::recoInfo->sum_relay = 1;
        storage::userInfo->relays = 2;
        storage::gameInfo->onePlane = c.onePlane;
        storage::gameInfo->conditions = {0, 1, 0};
        play(c.game);
        enter();
        std::set<std::string> expected;
        for (const int number : c.achievements) expected.insert(achievement(number));
        EXPECT_EQ(unlocked(), expected);
        EXPECT_EQ(storage::recoInfo->sum_stage, 10 + c.game.stage - c.game.start);
        EXPECT_EQ(storage::recoInfo->sum_relay, 3);

        std::vector<std::int64_t> submitted;
        for (const auto& [method, args] : java->calls)
            if (method == "submitScore") submitted.push_back(std::get<std::int64_t>(args.at(1)));
        // The first case gives 10'000 - 1000 + 12'000 = 21'000. Comparing whole vectors also
        // demands exactly one submission.
        const std::int64_t others = 10'000 - kBest[static_cast<std::size_t>(c.game.mode)];
        EXPECT_EQ(submitted, std::vector<std::int64_t>{others + c.game.score});
        EXPECT_EQ(java->count("JniStopScreenOn"), 1);
    }
}

TEST_F(MenuSinResTest, OkGoesThroughTheInterstitialToThePlaneSelection) {
    play({0, 0, 2, 1000});
    enter();
    Recorded().loads.clear();
    tapFrame("msinres_button_ok");
    seconds(0.5f);
    EXPECT_NE(dynamic_cast<Interstitial*>(ui::MenuScene::getScene()), nullptr)
        << "not through the loading scene";
    EXPECT_EQ(java->count("showInterstitialAd"), 1);
    // The plane selection must not start loading behind the ad; its load is recorded only after
    // delayOnScene().
    EXPECT_TRUE(Recorded().loads.empty()) << "the ad is up";
    ui::MenuScene::getScene()->delayOnScene(0);  // as the ad's closing does
    frames(2);
    EXPECT_EQ(Recorded().loads, std::vector<int>{ui::SceneCode::kSingleSelect});
}

TEST_F(MenuSinResTest, LeaderboardShowsWhenSignedInAndOtherwiseAsksToSignIn) {
    for (const bool signedIn : {false, true}) {
        SCOPED_TRACE(signedIn);
        java->answers["isSignedIn"] = services::JavaValue{signedIn};
        play({0, 0, 2, 1000});
        enter();
        // Emptied after entry, so only calls caused by the tap are counted.
        java->calls.clear();
        tapFrame("msinres_button_leader");
        EXPECT_EQ(java->count("showLeaderboard"), signedIn ? 1 : 0);
        EXPECT_EQ(ui::MenuScene::popupArray.size(), signedIn ? 0u : 1u);
    }
}

class MenuSinResWindowTest : public MenuSinResTest,
                             public ::testing::WithParamInterface<testing::WindowSize> {};

TEST_P(MenuSinResWindowTest, LaysOutInsideTheWindowAndItsButtonsTakeTouchesWhereDrawn) {
    const testing::WindowSize& size = GetParam();
    for (int i = 0; i < kStagesPerMode; ++i)
        storage::initTable->stageReward[static_cast<std::size_t>(8 + i)] =
            std::array{500, -2, -30'000}[i % 3];
    storage::recoInfo->modeScore[1] = 1'234'567;
    storage::recoInfo->modeStage[1] = 12;
    storage::userInfo->gold = 98'765;
    storage::userInfo->ruby = 321;
    play({1, 8, 13, 987'654});
    // The size is set before enter(), so the screen is built for this window.
    useWindow(size.width, size.height);
    enter();
    seconds(0.6f);
    writePng(std::string("menu_sin_res_") + size.name);
    // The game ended at place 13 - 8 = 5, so place 0 appears as reached (00) and place 7 as still
    // ahead (17).
    for (const char* frame : {"msinres_title1", "msinres_result_frame", "msinres_result_score",
                              "msinres_info_air2", "msinres_mb_00", "msinres_mb_17", "msinres_button_ok",
                              "msinres_button_leader", "ui_top", "ui_back"})
        EXPECT_TRUE(insideWindow(frame));
    tapFrame("msinres_button_ok");
    EXPECT_EQ(ui::MenuScene::nextScene, ui::SceneCode::kSingleSelect);
}

// The window names become part of the test names, where GoogleTest wants them unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Windows, MenuSinResWindowTest, ::testing::ValuesIn(testing::kWindowSizes),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace scenes
