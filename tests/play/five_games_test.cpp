// Five short games in one run of the driver: each ends back on the plane selection, and the run ends
// cleanly. Under the address sanitizer the leak checker looks at the driver's exit, so whatever a game
// leaves unfreed fails the run.
#include <gtest/gtest.h>
#include <json/value.h>
#include <json/writer.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "driver_run.h"

namespace play {
namespace {

namespace fs = std::filesystem;

const fs::path kBuild = HARVOND_BUILD_DIR;
constexpr int kGames = 5;

constexpr const char* kToPlaneSelection = R"(
until MoreGames 900
tap more_btn_start_en0
until LogoTitle
tap 320 500
until MenuMain
tap mmenu_single_button
until MenuSingle
)";

// A while of play by the pilot, and back to the plane selection from the options popup.
constexpr const char* kShortGame = R"(
tap msingle_button_start
until MenuMode
tap mmode_easy
until MainScene 900
pilot on
frames 400
pilot off
state
tap in_pause
until PopupOption
tap poption_singlemenu
until PopupBox
tap popup_btn_yes
until MenuSingle 1200
state
)";

TEST(FiveGames, InOneRunEndCleanly) {
    ASSERT_TRUE(fs::exists(kBuild / "package/rom/res.bin")) << "build the `package` target";
    const fs::path folder = fs::temp_directory_path() / ("harvond-five-games-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    std::string script = kToPlaneSelection;
    for (int game = 0; game < kGames; ++game) script += kShortGame;
    const DriverRun run = RunDriver(kBuild / "harvond-drive", kBuild / "package", folder, script);
    fs::remove_all(folder);
    EXPECT_EQ(run.status, 0) << run.errors << "at: " << run.failedLine();
    EXPECT_EQ(run.errors.find("Sanitizer"), std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find("runtime error"), std::string::npos) << run.errors;
    ASSERT_EQ(run.states.size(), 2u * kGames) << run.errors << "at: " << run.failedLine();
    for (int game = 0; game < kGames; ++game) {
        SCOPED_TRACE("game " + std::to_string(game + 1));
        const Json::Value& playing = run.states[2 * game];
        const Json::Value& left = run.states[2 * game + 1];
        EXPECT_EQ(playing["gameMode"].asInt(), 10) << playing;
        EXPECT_EQ(left["top"].asString(), "MenuSingle") << left;
        EXPECT_EQ(left["reports"].asInt(), 0) << left;
        EXPECT_TRUE(left["missing"].empty()) << left;
    }
}

}  // namespace
}  // namespace play
