/*
 * Runs the two loads in order and stops at the first that fails, turning the file name it hands
 * back into the start failure line.
 */
#include "app/arcade_data.h"

#include "app/graphics_space.h"
#include "platform/files.h"

namespace app {

std::string PackagedFileFailure(std::string_view file, std::string_view problem) {
    return "cannot start: the packaged file " + std::string(file) + " in the package folder \"" +
           platform::PackageFolder() + "\" " + std::string(problem) + "; reinstall the game package";
}

std::optional<std::string> LoadArcadeData() {
    std::string missing;
    if (!PlaceStartImages(&missing)) return PackagedFileFailure(missing, "is missing or cannot be read");
    // Images placed by the step above stay placed when this one fails.
    if (!LoadDataImage(&missing)) {
        return PackagedFileFailure(missing, "is missing, short or cannot be deciphered");
    }
    return std::nullopt;
}

}  // namespace app
