// The arcade's data, loaded once when the logos have played: the graphics images placed in the graphics
// address space and "rom/res.bin" deciphered into the data image and turned into the order the arcade
// reads it in. Both stay for the rest of the process.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace app {

// Nothing when all is in place; otherwise the one line that names the packaged file that is missing,
// short or cannot be deciphered, and the remedy.
std::optional<std::string> LoadArcadeData();

// The line of a packaged file that keeps the game from starting.
std::string PackagedFileFailure(std::string_view file, std::string_view problem);

}  // namespace app
