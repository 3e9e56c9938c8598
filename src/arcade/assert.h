// The arcade's consistency check. Every arcade module reports a failed check here and then goes on with
// its own fallback; the game itself records nothing, but tests and the driver attach an observer.
#pragma once

#include <functional>
#include <string_view>

namespace arcade {

using AssertObserver = std::function<void(std::string_view location, std::string_view message)>;

// Returns `failed` unchanged, so a caller can write `if (AssertLog(n > kMax, "Where", "What")) return;`.
bool AssertLog(bool failed, std::string_view location, std::string_view message);

// Installs the observer that sees every failed check (an empty one detaches it).
void SetAssertObserver(AssertObserver observer);

}  // namespace arcade
