// The whole game by touch: the built driver plays the built package from an empty data folder, as a player
// would, and the saves it leaves are read back through the save manager. Each run must end cleanly: exit
// status 0, and in its last state line no failed consistency check and nothing asked for and not found.
#include <gtest/gtest.h>
#include <json/writer.h>

#include <filesystem>
#include <string>
#include <vector>

#include "driver_run.h"
#include "storage/init_table.h"
#include "storage/records.h"
#include "storage/save_manager.h"

namespace play {
namespace {

namespace fs = std::filesystem;

const fs::path kBuild = HARVOND_BUILD_DIR;
constexpr const char* kDeviceId = "0123456789abcdef";
// The plane the first game's earnings buy (the cheapest for sale), and the first plane, owned from the
// start, which gets the booster.
constexpr int kBoughtPlane = 1;
constexpr int kFirstPlane = 0;
constexpr int kEasyMode = 0;

// From an empty data folder to the plane selection.
constexpr const char* kToPlaneSelection = R"(
# The logos, the tip page, the title, the main menu.
until MoreGames 900
tap more_btn_start_en0
until LogoTitle
tap 320 500
until MenuMain
tap mmenu_single_button
until MenuSingle
)";

constexpr const char* kFirstRun = R"(
# A booster for the first plane, a partner roll stopped by hand, a look at the random plane, and back to
# the first plane.
tap msingle_button_booster
frames 20
tap msingle_button_use
frames 20
until MenuSingle
tap msingle_button_stop
frames 120
until MenuSingle
tap msingle_select_air006
frames 20
tap msingle_select_air000
frames 20
state
tap msingle_button_start
until MenuMode
tap mmode_easy
until MainScene 900
# The pilot flies a while, then leaves the ship to its fate; the continue offer is declined.
pilot on
frames 600
pilot off
until MainRelay 6000
state
tap relay_button_result
until MenuSinRes 1200
state
tap msinres_button_ok
until MenuSingle 1200
state
# The earnings buy a plane; the touch sensitivity goes one step up.
tap msingle_select_air001
until PopupPlaneBuy
tap pplane_button_buy
until MenuSingle
state
tap ui_option
until PopupOption
tap poption_sensitivity
frames 20
tap poption_close
until MenuSingle
state
)";

// The second run: the wallet shows, and the bought plane opens no purchase popup.
constexpr const char* kSecondRun = R"(
state
tap msingle_select_air001
frames 30
state
)";

// Leaving a game from the options popup ends on the plane selection.
constexpr const char* kLeaveRun = R"(
tap msingle_button_start
until MenuMode
tap mmode_easy
until MainScene 900
frames 400
state
tap in_pause
until PopupOption
tap poption_singlemenu
until PopupBox
tap popup_btn_yes
until MenuSingle 1200
state
)";

class Play : public WholeGameTest {
  protected:
    // Runs the driver on `script` over the test's data folder.
    DriverRun drive(const std::string& script) {
        return RunDriver(kBuild / "harvond-drive", kBuild / "package", folder, script, kDeviceId);
    }

    // The saves the runs left, read as the game reads them at start.
    void loadSaves() { LoadSaves(kBuild / "package", folder / "data", kDeviceId); }
};

int Gold(const Json::Value& state) { return state["gold"].asInt(); }

TEST_F(Play, AFirstGameByTouchAndWhatItLeavesSurviveARestart) {
    // The constants, for the prices, and a new player's records, as there are no saves yet.
    ASSERT_NO_FATAL_FAILURE(loadSaves());
    const storage::InitTable prices = *storage::initTable;
    const storage::UserInfo fresh = *storage::userInfo;

    const DriverRun first = drive(std::string(kToPlaneSelection) + kFirstRun);
    ExpectClean(first);
    ASSERT_EQ(first.states.size(), 6u) << first.errors << "at: " << first.failedLine();
    const Json::Value& selected = first.states[0];
    const Json::Value& offer = first.states[1];
    const Json::Value& result = first.states[2];
    const Json::Value& back = first.states[3];
    const Json::Value& bought = first.states[4];
    const Json::Value& optioned = first.states[5];
    EXPECT_EQ(Gold(selected), fresh.gold - prices.boostPrice - prices.partnerRollPrice);
    EXPECT_EQ(offer["top"].asString(), "MainRelay");
    EXPECT_EQ(offer["lives"].asInt(), 0);
    const int score = offer["score"].asInt();
    EXPECT_GT(score, 0) << "the pilot shot nothing down";
    EXPECT_EQ(result["top"].asString(), "MenuSinRes");
    EXPECT_GE(Gold(result), Gold(selected)) << "the result pays, never takes";
    EXPECT_EQ(Gold(back), Gold(result));
    EXPECT_EQ(Gold(bought), Gold(back) - prices.planePrice[kBoughtPlane]) << "one game's earnings buy it";
    EXPECT_EQ(Gold(optioned), Gold(bought));

    const DriverRun second = drive(std::string(kToPlaneSelection) + kSecondRun);
    ExpectClean(second);
    ASSERT_EQ(second.states.size(), 2u) << second.errors << "at: " << second.failedLine();
    EXPECT_EQ(Gold(second.states[0]), Gold(optioned)) << "the wallet";
    EXPECT_EQ(second.states[1]["top"].asString(), "MenuSingle") << "the bought plane asks to be bought again";

    ASSERT_NO_FATAL_FAILURE(loadSaves());
    const storage::UserInfo& user = *storage::userInfo;
    EXPECT_EQ(user.gold, Gold(optioned));
    EXPECT_GT(user.hero[kBoughtPlane].level, 0) << "the bought plane";
    // Bought in a pack; the game took one.
    EXPECT_EQ(user.hero[kFirstPlane].boost, prices.boostsPerPurchase - 1);
    EXPECT_EQ(user.sinpart, storage::kNoPlane) << "the drawn partner goes with the game it flew";
    EXPECT_EQ(user.option_speed, fresh.option_speed + 1) << "the touch sensitivity";
    EXPECT_EQ(storage::recoInfo->modeScore[kEasyMode], score) << "the best score";
}

// The back key on each screen of the way, and the top layer it leads to.
struct BackStep {
    const char* screen;
    const char* reach;  // the lines from the step before to the screen
    const char* after;  // the top layer after the back key
};

constexpr BackStep kBackSteps[] = {
    {"the logos", "frames 30", "LogoScene"},
    {"the tip page", "until MoreGames 900", "LogoTitle"},
    {"the title", "until LogoTitle", "MenuMain"},
    {"the main menu", "until MenuMain", "PopupBox"},
    {"the quit question", "until PopupBox", "MenuMain"},
    {"the plane selection", "tap mmenu_single_button\nuntil MenuSingle", "MenuMain"},
    {"the plane purchase",
     "tap mmenu_single_button\nuntil MenuSingle\ntap msingle_select_air001\nuntil PopupPlaneBuy",
     "MenuSingle"},
    {"the options", "tap ui_option\nuntil PopupOption", "MenuSingle"},
    {"the mode selection", "tap msingle_button_start\nuntil MenuMode", "MenuSingle"},
    {"the game", "tap msingle_button_start\nuntil MenuMode\ntap mmode_easy\nuntil MainScene 900\nframes 400",
     "PopupOption"},
    {"the game's options", "until PopupOption", "MainScene"},
    {"the continue offer", "until MainRelay 6000", "MenuSinRes"},
    {"the result", "until MenuSinRes", "MenuSingle"},
};

TEST_F(Play, TheBackKeyOnEachScreenOfTheWay) {
    std::string script;
    for (const BackStep& step : kBackSteps) {
        // A moment after the key, so that a screen change it began has shown.
        script += std::string("# back on ") + step.screen + "\n" + step.reach + "\nback\nframes 30\nuntil " +
                  step.after + " 1200\n";
    }
    script += "state\n";
    const DriverRun run = drive(script);
    ExpectClean(run);
    ASSERT_FALSE(run.states.empty());
    EXPECT_EQ(run.states.back()["top"].asString(), "MenuSingle");
}

TEST_F(Play, LeavingAGameFromTheOptionsEndsOnThePlaneSelection) {
    const DriverRun run = drive(std::string(kToPlaneSelection) + kLeaveRun);
    ExpectClean(run);
    ASSERT_EQ(run.states.size(), 2u) << run.errors << "at: " << run.failedLine();
    EXPECT_EQ(run.states[0]["top"].asString(), "MainScene");
    EXPECT_EQ(run.states[0]["gameMode"].asInt(), 10) << "the game was in play";
    EXPECT_EQ(run.states[1]["top"].asString(), "MenuSingle");
}

}  // namespace
}  // namespace play
