/*
 * Wraps a session between installing and removing the drive clock, and turns what happened into an
 * exit status. The clock is a local of RunOffScreen reached through a global pointer, so the
 * session ends before the pointer is cleared.
 */
#include "drive/off_screen.h"

#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <variant>

#include "app/app_shell.h"
#include "desktop/settings.h"
#include "desktop/stop.h"
#include "drive/drive_clock.h"
#include "platform/clock.h"

namespace drive {

// The last argument decides: 1 replaces a video driver already set in the environment, 0 keeps an
// audio driver set there.
void ChooseOffScreenDrivers() {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
}

int RunOffScreen(const char* program, const desktop::CommandLine& commandLine,
                 std::optional<std::uint64_t> seed, bool realtime, const SessionWork& work) {
    auto resolved = desktop::ResolveSettings(commandLine.options(), desktop::Environment::current());
    if (const auto* stop = std::get_if<desktop::Stop>(&resolved)) return desktop::Finish(program, *stop);

    DriveClock clock(seed, realtime);
    platform::SetClock(&clock);
    app::InstallAppShell();
    auto started = desktop::Session::start(std::get<desktop::Settings>(resolved), {.onScreen = false});
    if (const auto* stop = std::get_if<desktop::Stop>(&started)) {
        platform::SetClock(nullptr);
        return desktop::Finish(program, *stop);
    }
    auto& session = std::get<std::unique_ptr<desktop::Session>>(started);
    // Held back until the session has ended, since a session failure discards it.
    std::ostringstream errors;
    const bool succeeded = work(*session, errors);
    // Copied now, because the session is destroyed on the next line.
    const std::optional<desktop::Stop> failure = session->failure();
    session.reset();
    platform::SetClock(nullptr);
    if (failure) return desktop::Finish(program, *failure);
    std::cerr << errors.str() << std::flush;
    return static_cast<int>(succeeded ? desktop::ExitStatus::kOk : desktop::ExitStatus::kCommandFailed);
}

}  // namespace drive
