// Opening web addresses in the desktop's browser. Only http and https addresses are opened, and the
// browser is started directly with the address as its one argument, never through a shell.
#pragma once

#include <string_view>

namespace desktop {

// Whether `url` is an http or https address with a host and no blanks or control characters.
bool IsWebAddress(std::string_view url);
// Starts the desktop's opener for a web address; false for any other text or when it cannot start.
bool OpenWebAddress(std::string_view url);

}  // namespace desktop
