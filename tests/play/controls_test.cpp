// Every control of a game, by touch through the built driver: steering by drag and by the pad, the
// automatic fire, the charge and bomb buttons (a bomb bought with gold once the stock is out), the partner
// plane, a death with the continue offer taken and later given up, and the return from the background.
// The claims are read off `state` lines and the top layer. Where `state` has no figure for a claim (the
// ship's place), two runs with the same clock are compared: they agree up to the touch and differ after it
// only if the touch changed the game.
#include <gtest/gtest.h>
#include <json/value.h>
#include <json/writer.h>

#include <array>
#include <filesystem>
#include <ostream>
#include <string>

#include "driver_run.h"

namespace play {
namespace {

namespace fs = std::filesystem;

const fs::path kBuild = HARVOND_BUILD_DIR;

// The prices of the built constants (assets/constants/prices.json).
struct Prices {
    std::array<int, 2> bombPrice;
    std::array<int, 1> continuePrice;
    int partnerRollPrice;
};
constexpr Prices prices{.bombPrice = {100, 200}, .continuePrice = {100}, .partnerRollPrice = 100};

constexpr int kPlay = 10;  // the game mode of stage play

constexpr const char* kToPlaneSelection = R"(
until MoreGames 900
tap more_btn_start_en0
until LogoTitle
tap 320 500
until MenuMain
tap mmenu_single_button
until MenuSingle
)";

constexpr const char* kRollPartner = R"(
tap msingle_button_use
frames 20
until MenuSingle
tap msingle_button_stop
frames 120
until MenuSingle
)";

// From the plane selection into stage play; the first state line is taken in play.
constexpr const char* kIntoPlay = R"(
state
tap msingle_button_start
until MenuMode
tap mmode_easy
until MainScene 900
frames 200
state
)";

// The control type switched in the options popup over the game (drag to pad).
constexpr const char* kSwitchToPad = R"(
tap in_pause
until PopupOption
tap poption_control
frames 20
tap poption_close
until MainScene
)";

class Controls : public WholeGameTest {
  protected:
    // One run from an empty data folder of its own.
    DriverRun drive(const std::string& name, const std::string& script) {
        return RunDriver(kBuild / "harvond-drive", kBuild / "package", folder / name, script);
    }
};

int Int(const Json::Value& state, const char* field) { return state[field].asInt(); }

// What the player's ship changes in the game: its score and its lives at a given moment.
std::string Course(const Json::Value& state) {
    return "timer " + std::to_string(Int(state, "gameTimer")) + " score " +
           std::to_string(Int(state, "score")) + " lives " + std::to_string(Int(state, "lives"));
}

// Steering: each case touches the game in its window of frames, and a reference run spends the same frames
// without a touch. The runs agree before the window; after it they differ exactly when the touch steered.
struct SteerCase {
    const char* name;
    const char* before;  // lines after the first state in play, ending where the touch may come
    const char* touch;   // the frames of the case, touched or not
    bool steers;
};

// The window is 640 x 1024 points. A steering move sends the ship up into the enemies coming in at the
// top, where it fares otherwise than the reference's ship left below. With a new save's button layout the
// buttons sit at the left and the pad in the lower right corner; the left half's middle is beside it.
constexpr const char* kDragUp = R"(
down 0 320 100
frames 2
move 0 320 300
frames 2
move 0 320 500
frames 2
move 0 320 700
frames 40
up 0
frames 354
)";
constexpr const char* kStillFinger = R"(
down 0 320 200
frames 40
up 0
frames 360
)";
constexpr const char* kUpThePad = R"(
down 0 560 60
frames 2
move 0 560 200
frames 2
move 0 560 340
frames 2
move 0 560 480
frames 40
up 0
frames 354
)";
constexpr const char* kUpBesideThePad = R"(
down 0 200 400
frames 2
move 0 200 540
frames 2
move 0 200 680
frames 2
move 0 200 820
frames 40
up 0
frames 354
)";
constexpr const char* kUntouched = R"(
frames 400
)";

const SteerCase kSteerCases[] = {
    {"DragMovesTheShip", "", kDragUp, true},
    {"AStillFingerLeavesItInPlace", "", kStillFinger, false},
    {"ThePadMovesTheShip", kSwitchToPad, kUpThePad, true},
    {"ATouchBesideThePadDoesNotSteer", kSwitchToPad, kUpBesideThePad, false},
};

void PrintTo(const SteerCase& c, std::ostream* out) { *out << c.name; }

class Steering : public Controls, public ::testing::WithParamInterface<SteerCase> {};

TEST_P(Steering, OnlyASteeringTouchChangesTheGame) {
    const SteerCase& steer = GetParam();
    // The ship takes touches once it has flown in.
    const std::string lead =
        std::string(kToPlaneSelection) + kIntoPlay + steer.before + "frames 300\nstate\n";
    const DriverRun reference = drive("reference", lead + kUntouched + "state\n");
    const DriverRun touched = drive("touched", lead + steer.touch + "state\n");
    ExpectClean(reference, 4);
    ExpectClean(touched, 4);
    if (HasFatalFailure()) return;
    EXPECT_EQ(Int(touched.states[2], "gameMode"), kPlay);
    EXPECT_EQ(Course(touched.states[2]), Course(reference.states[2])) << "the runs part before the touch";
    EXPECT_EQ(Int(touched.states[3], "gameTimer"), Int(reference.states[3], "gameTimer"));
    if (steer.steers) {
        EXPECT_NE(Course(touched.states[3]), Course(reference.states[3]))
            << "the touch did not move the ship";
    } else {
        EXPECT_EQ(Course(touched.states[3]), Course(reference.states[3])) << "the touch moved the ship";
    }
}

INSTANTIATE_TEST_SUITE_P(Touches, Steering, ::testing::ValuesIn(kSteerCases),
                         [](const auto& test) { return std::string(test.param.name); });

// With a partner rolled: the ship fires with no touch, the partner's marker shows beside it, and the bomb
// button drops the two bombs in stock for nothing and then buys one with gold, and then a dearer one.
constexpr const char* kFireAndBombs = R"(
frames 300
state
# The partner's marker follows it during play.
tap in_tail_sub
tap in_bomb1
frames 200
state
tap in_bomb1
frames 200
state
tap in_bomb1
frames 200
state
tap in_bomb1
frames 200
state
)";

TEST_F(Controls, ShotsBombsAndThePartner) {
    const DriverRun run =
        drive("play", std::string(kToPlaneSelection) + kRollPartner + kIntoPlay + kFireAndBombs);
    ExpectClean(run, 7);
    if (HasFatalFailure()) return;
    const Json::Value& selected = run.states[0];
    const Json::Value& playing = run.states[1];
    const Json::Value& untouched = run.states[2];
    EXPECT_EQ(Int(playing, "gameMode"), kPlay);
    EXPECT_GT(Int(untouched, "score"), Int(playing, "score")) << "no shot without a touch";
    EXPECT_EQ(Int(playing, "gold"), Int(selected, "gold"));
    // The stock's bombs cost nothing; the one after them is bought.
    const int stockGold = Int(run.states[3], "gold");
    EXPECT_EQ(stockGold, Int(playing, "gold"));
    EXPECT_EQ(Int(run.states[4], "gold"), stockGold);
    EXPECT_EQ(Int(run.states[5], "gold"), stockGold - prices.bombPrice[0]);
    EXPECT_EQ(Int(run.states[6], "gold"), stockGold - prices.bombPrice[0] - prices.bombPrice[1]);
}

// A press of the charge button takes the charge into a charge shot: the button, shown with the charge,
// is gone right after.
TEST_F(Controls, TheChargeButtonSpendsTheCharge) {
    const DriverRun run = drive("play", std::string(kToPlaneSelection) + kIntoPlay +
                                            "frames 300\nstate\ntap in_charge11\nstate\ntap in_charge11\n");
    EXPECT_NE(run.status, 0);
    EXPECT_EQ(run.states.size(), 4u) << run.errors << "at: " << run.failedLine();
    EXPECT_EQ(run.failedLine(), "tap in_charge11");
    EXPECT_NE(run.errors.find("no visible sprite"), std::string::npos) << run.errors;
}

// The partner roll is paid; without one no partner marker shows.
TEST_F(Controls, NoPartnerMarkerWithoutARoll) {
    const DriverRun run = drive("play", std::string(kToPlaneSelection) + kIntoPlay + "tap in_tail_sub\n");
    EXPECT_NE(run.status, 0);
    EXPECT_EQ(run.failedLine(), "tap in_tail_sub") << run.errors;
    const DriverRun rolled =
        drive("rolled", std::string(kToPlaneSelection) + "state\n" + kRollPartner + "state\n");
    ExpectClean(rolled, 2);
    if (HasFatalFailure()) return;
    EXPECT_EQ(Int(rolled.states[1], "gold"), Int(rolled.states[0], "gold") - prices.partnerRollPrice);
}

// Left alone the ship dies; the continue offer is taken (gold for it, the lives back), the next one is
// declined, and the result screen follows.
constexpr const char* kDieContinueAndGiveUp = R"(
until MainRelay 9000
state
tap relay_button_continue
until MainScene 600
frames 300
state
until MainRelay 9000
state
tap relay_button_result
until MenuSinRes 1200
state
)";

TEST_F(Controls, DeathContinueAndGivingUp) {
    const DriverRun run = drive("play", std::string(kToPlaneSelection) + kIntoPlay + kDieContinueAndGiveUp);
    ExpectClean(run, 6);
    if (HasFatalFailure()) return;
    const Json::Value& playing = run.states[1];
    const Json::Value& offer = run.states[2];
    const Json::Value& continued = run.states[3];
    const Json::Value& second = run.states[4];
    EXPECT_GT(Int(playing, "lives"), 0);
    EXPECT_EQ(offer["top"].asString(), "MainRelay");
    EXPECT_EQ(Int(offer, "lives"), 0);
    EXPECT_EQ(Int(offer, "continues"), 0);
    EXPECT_EQ(continued["top"].asString(), "MainScene");
    EXPECT_EQ(Int(continued, "gold"), Int(offer, "gold") - prices.continuePrice[0]);
    EXPECT_EQ(Int(continued, "continues"), 1);
    EXPECT_GT(Int(continued, "lives"), 0);
    EXPECT_GT(Int(continued, "gameTimer"), Int(offer, "gameTimer")) << "the game stood still";
    EXPECT_EQ(second["top"].asString(), "MainRelay");
    EXPECT_EQ(Int(second, "lives"), 0);
    EXPECT_EQ(Int(second, "gold"), Int(continued, "gold")) << "declining costs nothing";
    EXPECT_EQ(run.states[5]["top"].asString(), "MenuSinRes");
}

// Back from the background the game waits, frozen, under one options popup; closing it plays on. (Left
// during the ship's fly-in, the game is not frozen: it has nothing to lose yet.)
constexpr const char* kBackgroundAndBack = R"(
frames 300
state
background
frames 5
foreground
frames 2
state
frames 120
state
tap poption_close
frames 30
state
)";

TEST_F(Controls, BackFromTheBackgroundUnderOneOptionsPopup) {
    const DriverRun run = drive("play", std::string(kToPlaneSelection) + kIntoPlay + kBackgroundAndBack);
    ExpectClean(run, 6);
    if (HasFatalFailure()) return;
    const Json::Value& back = run.states[3];
    const Json::Value& later = run.states[4];
    const Json::Value& closed = run.states[5];
    EXPECT_EQ(Int(run.states[2], "gameMode"), kPlay);
    EXPECT_EQ(run.states[2]["top"].asString(), "MainScene");
    EXPECT_EQ(back["top"].asString(), "PopupOption");
    EXPECT_EQ(later["top"].asString(), "PopupOption");
    EXPECT_EQ(Int(later, "gameTimer"), Int(back, "gameTimer")) << "the game ran under the popup";
    EXPECT_EQ(closed["top"].asString(), "MainScene") << "a second popup under the first";
    EXPECT_GT(Int(closed, "gameTimer"), Int(later, "gameTimer"));
}

// The monkey's random touches and keys over the question whether to close the game: it never presses the
// button that would say yes, so the game is still there afterwards.
constexpr const char* kMonkeyOverTheCloseQuestion = R"(
until MoreGames 900
tap more_btn_start_en0
until LogoTitle
tap 320 500
until MenuMain
back
until PopupBox
state
monkey 3 1500
state
)";

TEST_F(Controls, TheMonkeyNeverConfirmsClosingTheGame) {
    const DriverRun run = drive("monkey", kMonkeyOverTheCloseQuestion);
    ExpectClean(run, 2);
}

}  // namespace
}  // namespace play
