// The daily attendance chest by touch through the built driver: the bar's attendance button, a chest that
// pays gold, the OK through the interstitial to the main menu, and the popup opened again the same day,
// which shows the count-down and pays nothing more.
#include <gtest/gtest.h>
#include <json/writer.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "driver_run.h"
#include "storage/init_table.h"
#include "storage/records.h"

namespace play {
namespace {

namespace fs = std::filesystem;

const fs::path kBuild = HARVOND_BUILD_DIR;
constexpr const char* kDeviceId = "0123456789abcdef";

// From an empty data folder to the main menu, whose first day opens the chest; the bars slide in before
// their buttons take touches.
constexpr const char* kToMainMenu = R"(
until MoreGames 900
tap more_btn_start_en0
until LogoTitle
tap 320 500
until MenuMain
frames 100
)";

constexpr const char* kTakeTheChest = R"(
state
tap ui_attend00
until PopupAttend
state
tap pattend_box001
frames 90
state
tap pattend_button_ok
until Interstitial 120
until MenuMain 1200
frames 100
# The same day: the bar's button shows the chest taken, and the popup counts down to the next day.
tap ui_attend01
until PopupAttend
tap pattend_time
tap pattend_box100
frames 60
state
tap popup_close
until MenuMain 1200
state
)";

class Attend : public WholeGameTest {};

TEST_F(Attend, AChestPaysOnceADayAndTheSecondVisitCountsDown) {
    const DriverRun run = RunDriver(kBuild / "harvond-drive", kBuild / "package", folder,
                                    std::string(kToMainMenu) + kTakeTheChest, kDeviceId);
    ExpectClean(run, 5);
    const int before = run.states[0]["gold"].asInt();
    EXPECT_EQ(run.states[1]["top"].asString(), "PopupAttend");
    const int after = run.states[2]["gold"].asInt();
    EXPECT_EQ(run.states[3]["top"].asString(), "PopupAttend");
    EXPECT_EQ(run.states[3]["gold"].asInt(), after) << "the open chests pay nothing";
    EXPECT_EQ(run.states[4]["top"].asString(), "MenuMain");
    EXPECT_EQ(run.states[4]["gold"].asInt(), after);

    LoadSaves(kBuild / "package", folder / "data", kDeviceId);
    const auto& tiers = storage::initTable->chestGold;
    EXPECT_NE(std::ranges::find(tiers, after - before), tiers.end()) << "paid " << after - before;
    EXPECT_EQ(storage::userInfo->gold, after);
    EXPECT_EQ(storage::userInfo->cheston, 0);
}

}  // namespace
}  // namespace play
