// The programs on a package that is missing or damaged: the start ends with one line that names the
// packaged file and the remedy, and the package status. A file read when the logos end is found missing
// by the driver, which runs the frames on its clock.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "desktop/stop.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;

const fs::path kBuiltPackage = fs::path(HARVOND_BUILD_DIR) / "package";

// A start-up image the package draws nothing for yet gets a blank stand-in, so that only `file` fails.
constexpr std::size_t kStandInImageBytes = 4096;

// A package of links to the built one, with `file` left out, or (when `damage` is given) replaced by
// those bytes.
void LinkPackage(const fs::path& to, const std::string& file, const std::string* damage) {
    for (const auto& entry : fs::recursive_directory_iterator(kBuiltPackage)) {
        const fs::path relative = fs::relative(entry.path(), kBuiltPackage);
        if (entry.is_directory()) {
            fs::create_directories(to / relative);
        } else if (relative.generic_string() == file) {
            continue;
        } else if (entry.file_size() == 0 && relative.extension() == ".img") {
            std::ofstream(to / relative, std::ios::binary) << std::string(kStandInImageBytes, '\0');
        } else {
            fs::create_symlink(entry.path(), to / relative);
        }
    }
    if (damage) std::ofstream(to / file, std::ios::binary) << *damage;
}

TEST(StartFailure, AMissingOrDamagedPackagedFileGivesOneLineAndThePackageStatus) {
    ASSERT_TRUE(fs::exists(kBuiltPackage / "rom/res.bin")) << "build the `package` target";
    const fs::path out = fs::temp_directory_path() / ("harvond-start-" + std::to_string(::getpid()));
    const std::string garbage(4096, '\x5a');
    const std::string shortFile(16, '\x01');
    struct Case {
        std::string name;
        std::string program;
        std::string file;           // empty: an empty package folder
        const std::string* damage;  // null: the file is left out
    };
    const std::vector<Case> cases = {
        {"empty package", "harvond", "", nullptr},
        {"no constants", "harvond-drive", "rom/seq.bin", nullptr},
        {"no data image", "harvond-drive", "rom/res.bin", nullptr},
        {"data image not enciphered", "harvond-drive", "rom/res.bin", &garbage},
        {"short data image", "harvond-drive", "rom/res.bin", &shortFile},
        {"no system image", "harvond-drive", "rom/Base.img", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(out);
        fs::create_directories(out / "package");
        if (!c.file.empty()) LinkPackage(out / "package", c.file, c.damage);
        const std::string named = c.file.empty() ? "rom/seq.bin" : c.file;
        const std::string errors = (out / "errors").string();
        // The logos take less than six seconds; the driver runs them on its clock.
        const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " +
                                    std::string(HARVOND_BUILD_DIR) + "/" + c.program + " --package-dir " +
                                    (out / "package").string() + " --data-dir " + (out / "data").string() +
                                    " --size 480x800 <<< 'frames 600' >/dev/null 2>" + errors;
        const int raw = std::system(("bash -c \"" + command + "\"").c_str());
        ASSERT_TRUE(WIFEXITED(raw)) << command;
        EXPECT_EQ(WEXITSTATUS(raw), static_cast<int>(ExitStatus::kPackage)) << command;
        // Warnings of the log may come before it (a missing sheet); the failure is the one line of the
        // program's own, and the last.
        std::ifstream in(errors);
        std::vector<std::string> own;
        std::string last;
        for (std::string line; std::getline(in, line); last = line) {
            if (line.rfind(c.program + ": ", 0) == 0) own.push_back(line);
        }
        ASSERT_EQ(own.size(), 1u) << last;
        EXPECT_EQ(own.front(), last);
        EXPECT_NE(last.find(named), std::string::npos) << last;
        EXPECT_NE(last.find("reinstall the game package"), std::string::npos) << last;
    }
    fs::remove_all(out);
}

}  // namespace
}  // namespace desktop
