// How a desktop program ends early: its exit status and what it prints. A help or version request prints
// its text on standard output and succeeds; a failed start prints one line on standard error naming the
// thing and the remedy, with a status of its own kind between 1 and 125.
#pragma once

#include <string>
#include <string_view>

namespace desktop {

enum class ExitStatus : int {
    kOk = 0,
    kCommandFailed = 1,  // a driver command failed
    kBadOption = 2,
    kPackage = 3,     // a packaged file is missing or damaged
    kNoDisplay = 4,   // no window or GL context
    kDataFolder = 5,  // the data folder cannot be made or written
};

struct Stop {
    ExitStatus status = ExitStatus::kOk;
    std::string message;
};

// Prints the stop's message where it belongs, the failure line prefixed with "`program`: ", and gives the
// exit status.
int Finish(std::string_view program, const Stop& stop);

}  // namespace desktop
