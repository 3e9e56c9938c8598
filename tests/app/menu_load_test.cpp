// The SceneCode table and the loading layer: what each code builds and how it fades in, the release of
// the old screen, the start a game code settles, and the machine built for a game and freed after it.
#include "app/menu_load.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "app/machine.h"
#include "app/screens.h"
#include "arcade/actv.h"
#include "arcade/random.h"
#include "arcade/vdc.h"
#include "case_name.h"
#include "engine/sprite_frame_cache.h"
#include "engine/transition.h"
#include "game/upcalls.h"
#include "loader_fixture.h"
#include "services/game_manager.h"
#include "ui/screen.h"
#include "video/renderer.h"

namespace app {
namespace {

using testing::LoaderTest;
using ui::SceneCode;

// ---- The table ----

struct TableCase {
    const char* name;
    int code;
    std::vector<std::string> sheets;  // empty with `builds`: frames without a count
    float fade;
};

// Pins the table row by row through ScreenFor, without running the loading layer.
class SceneCodeTable : public ::testing::TestWithParam<TableCase> {};

TEST_P(SceneCodeTable, LoadsTheSheetsAndFadesIn) {
    const TableCase& c = GetParam();
    const ScreenRecipe* recipe = ScreenFor(c.code);
    ASSERT_NE(recipe, nullptr);
    EXPECT_EQ(std::vector<std::string>(recipe->sheets.begin(), recipe->sheets.end()), c.sheets);
    EXPECT_FLOAT_EQ(recipe->fadeSeconds, c.fade);
    EXPECT_NE(recipe->create, nullptr);
    // Cross promotion is the one row with no sheet list; it adds its frames through a function
    // instead.
    EXPECT_EQ(recipe->addFrames != nullptr, c.code == SceneCode::kCrossPromotion);
}

// Shared by the codes 15, 16 and 17; the multiplayer result screen has a shorter list of its own.
const std::vector<std::string> kMultiSheets{"misc",   "background", "backharvond", "mbutton",
                                            "mmulti", "hplane",     "cloud",       "insignia"};

INSTANTIATE_TEST_SUITE_P(
    Codes, SceneCodeTable,
    ::testing::Values(
        TableCase{"Game", 2, {"inplay", "inrelay"}, 0.14f},
        TableCase{"GameUnsettled", 5, {"inplay", "inrelay"}, 0.14f}, TableCase{"Logo", 8, {"logo"}, 0.14f},
        TableCase{"CrossPromotion", 9, {}, 0.14f},
        TableCase{"Title", 10, {"hplane", "cloud", "title"}, 0.14f},
        TableCase{"MainMenu", 11, {"misc", "mmenu", "mmenu_bg", "mmenu_text"}, 0.5f},
        TableCase{"SingleSelect",
                  12,
                  {"misc", "background", "backharvond", "mbutton", "msingle", "hplane", "cloud"},
                  0.14f},
        TableCase{
            "SingleResult", 13, {"misc", "background", "backharvond", "msinres", "hplane", "cloud"}, 0.14f},
        TableCase{"ModeSelect", 14, {"misc", "background", "backharvond", "mmode"}, 0.14f},
        TableCase{"QuickMatch", 15, kMultiSheets, 0.14f}, TableCase{"Friends", 16, kMultiSheets, 0.14f},
        TableCase{"Inbox", 17, kMultiSheets, 0.14f},
        TableCase{"MultiResult",
                  18,
                  {"misc", "background", "backharvond", "mmulres", "hplane", "cloud", "insignia"},
                  0.14f}),
    CaseName<TableCase>);

// The gaps between the table's codes, plus one value past each end. The loading layer is run with
// the same list further down.
constexpr std::array kCodesBuildingNothing{0, 1, 3, 4, 6, 7, 19, -1};

TEST(SceneCodeTable, OtherCodesBuildNothing) {
    for (const int code : kCodesBuildingNothing) {
        SCOPED_TRACE(code);
        EXPECT_EQ(ScreenFor(code), nullptr);
    }
}

TEST(SceneCodeTable, OnlyTheGameCodesBuildTheMachine) {
    // Runs from one below the lowest table code, through the gaps, to one above the highest, so a
    // stray game code in between would show.
    for (int code = -1; code <= 19; ++code) {
        SCOPED_TRACE(code);
        EXPECT_EQ(IsGameCode(code), code == 2 || code == 5);
    }
}

// ---- The loading layer on screen ----

MenuLoad* LoadingLayerOf(engine::Scene* scene) {
    // Other screens sit under the same tag, so the cast decides: a null scene, an empty tag or
    // another type of layer gives null.
    return scene ? dynamic_cast<MenuLoad*>(scene->childByTag(ui::kScreenTag)) : nullptr;
}

using MenuLoadTest = LoaderTest;

TEST_F(MenuLoadTest, CodesThatBuildNothingLeaveTheLoadingLayer) {
    for (const int code : kCodesBuildingNothing) {
        SCOPED_TRACE(code);
        // Thirty frames leave ample room for a replacement, since a code that builds a screen has
        // replaced the layer after two.
        runLoading(code, 30);
        const MenuLoad* layer = LoadingLayerOf(engine::Director::instance().runningScene());
        ASSERT_NE(layer, nullptr);
        EXPECT_EQ(layer->sceneCode(), code);
    }
}

TEST_F(MenuLoadTest, ABuiltScreenFadesInWithTheTablesDuration) {
    // The multiplayer selection is not built yet, so its scene comes up empty: it still replaces the
    // loading layer, with the table's fade.
    runLoading(SceneCode::kMultiFriends, 2);
    // While the fade runs, the transition itself is the running scene and the new screen's scene
    // hangs below it as inScene.
    auto* fade = dynamic_cast<engine::TransitionFade*>(engine::Director::instance().runningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->duration(), 0.14f);
    EXPECT_EQ(LoadingLayerOf(fade->inScene()), nullptr);
}

TEST_F(MenuLoadTest, CrossPromotionFramesStayUntilTheNextRelease) {
    std::filesystem::create_directories(package / "more");
    const auto white = [](int, int) { return std::array<std::uint8_t, 4>{255, 255, 255, 255}; };
    // Every language file is written, so which frames appear depends on the choice by country and
    // not on which files exist.
    for (const char* sheet : {"more", "more_en", "more_ko", "more_ja"}) {
        writeSheet(std::string("more/") + sheet, 4, 4, white,
                   {{.name = sheet, .rect = {{0, 0}, {4, 4}}, .offset = {}, .sourceSize = {4, 4}}});
    }
    // The country group's file: Korea 1, Japan 3, English for the rest.
    const int country = services::GameManager::getInstance()->getCountryCode();
    // With country 1, for example, "more" and "more_ko" must be in the cache while "more_en" and
    // "more_ja" must be missing.
    const std::string own = country == 1 ? "more_ko" : country == 3 ? "more_ja" : "more_en";
    auto& frames = engine::SpriteFrameCache::instance();

    runLoading(SceneCode::kCrossPromotion, 2);
    for (const char* sheet : {"more", "more_en", "more_ko", "more_ja"}) {
        SCOPED_TRACE(sheet);
        // The std::string makes this a comparison of text; two plain char pointers would be
        // compared by address.
        EXPECT_EQ(frames.spriteFrameByName(sheet) != nullptr, sheet == std::string("more") || sheet == own);
    }
    // The release before the next screen empties the frame cache, so they leave with everything else.
    runLoading(SceneCode::kNone, 1);
    EXPECT_EQ(frames.spriteFrameByName("more"), nullptr);
    EXPECT_EQ(frames.spriteFrameByName(own), nullptr);
}

// ---- Settling the start ----

struct SettleCase {
    // One start of a game: the wallet and boosts before it, and what must be left of them once the
    // loading layer has settled the start.
    const char* name;
    std::int32_t randomPlane;
    std::int32_t gold;
    std::int32_t boosts;  // of the chosen plane
    std::int32_t goldAfter;
    std::int32_t boostsAfter;
    std::int32_t flagAfter;
};

class SettleStart : public LoaderTest, public ::testing::WithParamInterface<SettleCase> {};

// Price and plane are fixed, so the cases differ in the choice, the gold and the boosts alone.
constexpr std::int32_t kRandomPrice = 300;
constexpr int kChosenPlane = 4;

// A random start pays with gold and leaves the boosts: 1000 - 300 = 700, boosts still 2. Otherwise
// a boost of the chosen plane is used up, 2 becoming 1, and the gold stays. With neither, nothing
// is taken and the flag ends at 0.
TEST_P(SettleStart, TakesThePriceOrABoost) {
    const SettleCase& c = GetParam();
    storage::initTable->randomPlanePrice = kRandomPrice;
    storage::UserInfo& user = *storage::userInfo;
    user.planeChosen = kChosenPlane;
    user.randomPlane = c.randomPlane;
    user.gold = c.gold;
    user.hero[kChosenPlane].boost = c.boosts;
    // A leftover from an earlier game. The case without a boost expects 0, so the flag has to be
    // written even when nothing is taken.
    storage::gameInfo->boostInUse = 7;

    runLoading(SceneCode::kGame);

    EXPECT_EQ(user.gold, c.goldAfter);
    EXPECT_EQ(user.hero[kChosenPlane].boost, c.boostsAfter);
    EXPECT_EQ(storage::gameInfo->boostInUse, c.flagAfter);
    // Counted rather than just found, because settling the start twice would also repeat these
    // calls.
    EXPECT_EQ(std::count(javaCalls.begin(), javaCalls.end(), "preloadInterstitialAd"), 1);
    EXPECT_EQ(std::count(javaCalls.begin(), javaCalls.end(), "JniKeepScreenOn"), 1);
    EXPECT_TRUE(MachineExists());
}

INSTANTIATE_TEST_SUITE_P(
    Starts, SettleStart,
    ::testing::Values(SettleCase{"RandomStartPaysThePrice", 1, 1000, 2, 700, 2, storage::kPaidStartBoost},
                      // The screens before decided that it could be paid; nothing is checked here.
                      SettleCase{"RandomStartPriceIsNotChecked", 1, 100, 0, -200, 0,
                                 storage::kPaidStartBoost},
                      SettleCase{"BoostTaken", 0, 1000, 2, 1000, 1, storage::kPaidStartBoost},
                      SettleCase{"NoBoostNoFlag", 0, 1000, 0, 1000, 0, 0}),
    CaseName<SettleCase>);

// The wallet is that of the random start above, which would pay 300, but code 5 skips the
// settling: gold, boosts and even the old flag value 7 stay, and no ad is preloaded. The machine
// is built all the same.
TEST_F(MenuLoadTest, TheUnsettledGameLeavesTheWalletAlone) {
    storage::initTable->randomPlanePrice = kRandomPrice;
    storage::UserInfo& user = *storage::userInfo;
    user.planeChosen = kChosenPlane;
    user.randomPlane = 1;
    user.gold = 1000;
    user.hero[kChosenPlane].boost = 2;
    storage::gameInfo->boostInUse = 7;

    runLoading(SceneCode::kGameUnsettled);

    EXPECT_EQ(user.gold, 1000);
    EXPECT_EQ(user.hero[kChosenPlane].boost, 2);
    EXPECT_EQ(storage::gameInfo->boostInUse, 7);
    EXPECT_EQ(std::count(javaCalls.begin(), javaCalls.end(), "preloadInterstitialAd"), 0);
    EXPECT_TRUE(MachineExists());
}

// ---- The machine ----

struct MachineState {
    // Holds copies and no references, because the memory they come from is replaced when the next
    // game is loaded.
    std::vector<std::uint8_t> vdc, palette, sysReg;
    arcade::RandomState random;
};

MachineState Snapshot() {
    // Asks for the video memory anew on each call; a reference kept from before a rebuild would
    // point into the old machine.
    const video::Memory& m = arcade::Vdc();
    return {{m.vdc.begin(), m.vdc.end()},
            {m.palette.begin(), m.palette.end()},
            {m.sysReg.begin(), m.sysReg.end()},
            arcade::RandomWork};
}

// Compares the position in the generator as well as its numbers: the same table at another index
// would give other draws.
bool SameRandom(const arcade::RandomState& a, const arcade::RandomState& b) {
    return a.index == b.index && a.state == b.state;
}

TEST_F(MenuLoadTest, AGameStartsFromAZeroedMachineWithFreshSeeds) {
    // Two frames: the machine is built, then the gameplay screen comes up over it.
    runLoading(SceneCode::kGameUnsettled, 2);
    // The reference for the comparison is taken after the gameplay screen is up, so whatever that
    // screen writes on its way in is part of both snapshots.
    const MachineState booted = Snapshot();
    // What a game leaves behind.
    video::Memory& m = arcade::Vdc();
    // Three different nonzero bytes, so memory that survives the rebuild shows up in the
    // comparison below.
    m.vdc.fill(0xAB);
    m.palette.fill(0xCD);
    m.sysReg.fill(0xEF);
    // Moves the generator on. Without these draws the random states could match even if the second
    // game were never seeded.
    for (int i = 0; i < 100; ++i) arcade::Random(1000);

    runLoading(SceneCode::kGameUnsettled, 2);
    const MachineState rebuilt = Snapshot();
    EXPECT_EQ(rebuilt.vdc, booted.vdc);
    EXPECT_EQ(rebuilt.palette, booted.palette);
    EXPECT_EQ(rebuilt.sysReg, booted.sysReg);
    // The clock is not advanced by the test between the two runs, so the same seed must come out
    // again; one microsecond more, below, must change it.
    EXPECT_TRUE(SameRandom(rebuilt.random, booted.random));

    // The seed follows the clock's microseconds.
    advanceClock(std::chrono::microseconds(1));
    runLoading(SceneCode::kGameUnsettled, 2);
    EXPECT_FALSE(SameRandom(arcade::RandomWork, booted.random));
}

TEST_F(MenuLoadTest, BuildingAgainReplacesTheMachine) {
    // Calls the builder directly, with no release between the two builds, so the second call has
    // to deal with the machine already there.
    BuildMachine();
    arcade::Vdc().vdc.fill(0xAB);
    BuildMachine();
    ASSERT_TRUE(MachineExists());
    // Under the address sanitizer the first machine would be reported as leaked were it kept.
    EXPECT_EQ(std::count(arcade::Vdc().vdc.begin(), arcade::Vdc().vdc.end(), 0xAB), 0);
}

// Leaves a running game for a menu and checks both sides: each block is there after the game's
// load and gone after the menu's.
TEST_F(MenuLoadTest, TheWayToAMenuFreesEveryBlock) {
    runLoading(SceneCode::kGame, 2);
    ASSERT_TRUE(MachineExists());
    EXPECT_TRUE(arcade::HasVideoMemory());
    EXPECT_NE(ui::g_pGrp, nullptr);
    EXPECT_NE(arcade::ActvBlank, nullptr);
    EXPECT_FALSE(video::g_state.depth.empty());
    // Selects a bank on purpose; otherwise the check for kNone at the end would prove nothing
    // about the release.
    game::SetSprite(game::bank::kSelect);

    // The release comes with the load of the next screen. The pointers must read null afterwards,
    // as code that tests them would otherwise use freed memory.
    runLoading(SceneCode::kMultiQuickMatch, 2);
    EXPECT_FALSE(MachineExists());
    EXPECT_FALSE(arcade::HasVideoMemory());
    EXPECT_EQ(ui::g_pGrp, nullptr);
    EXPECT_EQ(arcade::ActvBlank, nullptr);
    EXPECT_TRUE(video::g_state.depth.empty());
    EXPECT_EQ(Graphics().sprIndex, game::bank::kNone);
}

}  // namespace
}  // namespace app
