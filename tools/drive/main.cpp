// harvond-drive: runs the game off screen on the driver's clock and carries out the commands of standard
// input, one a line (drive/script.h lists them). A failed command ends the run with status 1.
#include <cstdlib>
#include <iostream>
#include <sstream>

#include "app/app_shell.h"
#include "desktop/options.h"
#include "desktop/session.h"
#include "desktop/settings.h"
#include "drive/drive_clock.h"
#include "drive/driver.h"

namespace {

constexpr const char* kProgram = "harvond-drive";

}  // namespace

int main(int argc, char** argv) {
    // Off screen, and silent unless the caller chose a sound driver.
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);

    desktop::CommandLine commandLine(kProgram,
                                     "Runs Harvond 7261 off screen on the commands of standard input.");
    std::optional<std::uint64_t> seed;
    bool realtime = false;
    commandLine.cli().add_option("--seed", seed, "Fixes the clock, and so the whole run");
    commandLine.cli().add_flag("--realtime", realtime,
                               "Runs at 60 frames a second instead of as fast as it can");
    if (auto stop = commandLine.parse(argc, argv)) return desktop::Finish(kProgram, *stop);

    auto resolved = desktop::ResolveSettings(commandLine.options(), desktop::Environment::current());
    if (const auto* stop = std::get_if<desktop::Stop>(&resolved)) return desktop::Finish(kProgram, *stop);

    drive::DriveClock clock(seed, realtime);
    platform::SetClock(&clock);
    app::InstallAppShell();
    auto started = desktop::Session::start(std::get<desktop::Settings>(resolved), {.onScreen = false});
    if (const auto* stop = std::get_if<desktop::Stop>(&started)) {
        platform::SetClock(nullptr);
        return desktop::Finish(kProgram, *stop);
    }
    auto& session = std::get<std::unique_ptr<desktop::Session>>(started);
    bool succeeded = false;
    // A packaged file found missing once the game runs ends the run with its own line instead.
    std::ostringstream errors;
    {
        drive::Driver driver(*session, std::cout);
        succeeded = driver.run(std::cin, errors);
    }
    std::optional<desktop::Stop> failure = session->failure();
    session.reset();
    platform::SetClock(nullptr);
    if (failure) return desktop::Finish(kProgram, *failure);
    std::cerr << errors.str() << std::flush;
    return static_cast<int>(succeeded ? desktop::ExitStatus::kOk : desktop::ExitStatus::kCommandFailed);
}
