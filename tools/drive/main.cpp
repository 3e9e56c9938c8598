// harvond-drive: runs the game off screen on the driver's clock and carries out the commands of standard
// input, one a line (drive/script.h lists them). A failed command ends the run with status 1.
#include <cstdint>
#include <iostream>
#include <optional>

#include "desktop/options.h"
#include "desktop/stop.h"
#include "drive/driver.h"
#include "drive/off_screen.h"

namespace {

constexpr const char* kProgram = "harvond-drive";

}  // namespace

int main(int argc, char** argv) {
    drive::ChooseOffScreenDrivers();
    desktop::CommandLine commandLine(kProgram,
                                     "Runs Harvond 7261 off screen on the commands of standard input.");
    std::optional<std::uint64_t> seed;
    bool realtime = false;
    commandLine.cli().add_option("--seed", seed, "Fixes the clock, and so the whole run");
    commandLine.cli().add_flag("--realtime", realtime,
                               "Runs at 60 frames a second instead of as fast as it can");
    if (auto stop = commandLine.parse(argc, argv)) return desktop::Finish(kProgram, *stop);

    return drive::RunOffScreen(kProgram, commandLine, seed, realtime,
                               [](desktop::Session& session, std::ostream& errors) {
                                   drive::Driver driver(session, std::cout);
                                   return driver.run(std::cin, errors);
                               });
}
