// harvond-games: plays short games one after another in one process, through the real application off
// screen on the driver's clock, and prints the process's resident memory after each game as a line
// "game N BYTES". The memory benchmark runs it, so that a game's leftovers show as growth between the
// early and the late games.
#include <unistd.h>

#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>

#include "desktop/options.h"
#include "desktop/stop.h"
#include "drive/driver.h"
#include "drive/off_screen.h"

namespace {

constexpr const char* kProgram = "harvond-games";
constexpr std::uint64_t kSeed = 1;

// From the logos to the plane selection.
constexpr const char* kToPlaneSelection = R"(
until MoreGames 900
tap more_btn_start_en0
until LogoTitle
tap 320 500
until MenuMain
tap mmenu_single_button
until MenuSingle
)";

// One short game: the easy mode, a while of play by the pilot, and back to the plane selection from the
// options popup.
constexpr const char* kShortGame = R"(
tap msingle_button_start
until MenuMode
tap mmode_easy
until MainScene 900
pilot on
frames 400
pilot off
tap in_pause
until PopupOption
tap poption_singlemenu
until PopupBox
tap popup_btn_yes
until MenuSingle 1200
)";

// The resident set of this process in bytes, from the second field of /proc/self/statm (in pages).
std::optional<long long> ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long long size = 0, resident = 0;
    if (!(statm >> size >> resident)) return std::nullopt;
    return resident * ::sysconf(_SC_PAGESIZE);
}

}  // namespace

int main(int argc, char** argv) {
    drive::ChooseOffScreenDrivers();
    desktop::CommandLine commandLine(kProgram, "Plays short games in one process and prints its memory.");
    int games = 20;
    commandLine.cli().add_option("--games", games, "How many games")->check(CLI::Range(1, 1000));
    if (auto stop = commandLine.parse(argc, argv)) return desktop::Finish(kProgram, *stop);

    return drive::RunOffScreen(kProgram, commandLine, kSeed, false,
                               [games](desktop::Session& session, std::ostream& errors) {
                                   std::ostringstream states;
                                   drive::Driver driver(session, states);
                                   std::istringstream start(kToPlaneSelection);
                                   if (!driver.run(start, errors)) return false;
                                   for (int game = 1; game <= games; ++game) {
                                       std::istringstream script(kShortGame);
                                       if (!driver.run(script, errors)) return false;
                                       const auto resident = ResidentBytes();
                                       if (!resident) return false;
                                       std::cout << "game " << game << ' ' << *resident << std::endl;
                                   }
                                   return true;
                               });
}
