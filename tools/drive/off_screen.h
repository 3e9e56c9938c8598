// The start-up the driver and the games program share: the application off screen on the driver's clock,
// from the command line's settings to the end of the session.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>

#include "desktop/options.h"
#include "desktop/session.h"

namespace drive {

// Off screen, and silent unless the caller chose a sound driver. Called before anything opens SDL.
void ChooseOffScreenDrivers();

// What runs on the started session; false when it failed, with the reason written to `errors`.
using SessionWork = std::function<bool(desktop::Session& session, std::ostream& errors)>;

// Resolves the settings of `commandLine`, starts a session on a clock of `seed` (none: the machine's;
// `realtime`: 60 frames a second), runs `work` on it and ends it. Returns the exit status: that of a failed
// start or of a packaged file found missing once the game runs (its one line printed instead of what `work`
// wrote), otherwise success or a failed command.
int RunOffScreen(const char* program, const desktop::CommandLine& commandLine,
                 std::optional<std::uint64_t> seed, bool realtime, const SessionWork& work);

}  // namespace drive
