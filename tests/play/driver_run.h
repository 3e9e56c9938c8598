// Runs the built driver on a script over a data folder and collects what it printed: the exit status, each
// `state` line as JSON, and what it wrote on standard error. Shared by the whole-application runs.
#pragma once

#include <gtest/gtest.h>
#include <json/reader.h>
#include <json/writer.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "storage/init_table.h"
#include "storage/keys.h"
#include "storage/records.h"
#include "storage/save_manager.h"
#include "support/scratch.h"

namespace play {

struct DriverRun {
    int status = -1;
    std::vector<Json::Value> states;
    std::string errors;
    std::string script;

    // The line of the script that `errors` names, to tell what failed.
    std::string failedLine() const {
        const auto at = errors.find("line ");
        if (at == std::string::npos) return {};
        const int number = std::atoi(errors.c_str() + at + 5);
        std::istringstream lines(script);
        std::string line;
        for (int i = 0; i < number && std::getline(lines, line); ++i) {
        }
        return line;
    }
};

// Runs `driver` (the harvond-drive program) with a fixed clock on `script`, keeping its files in `folder`;
// the saves go to `folder`/data.
inline DriverRun RunDriver(const std::filesystem::path& driver, const std::filesystem::path& package,
                           const std::filesystem::path& folder, const std::string& script,
                           const std::string& deviceId = "0123456789abcdef",
                           const std::string& options = {}) {
    DriverRun run;
    run.script = script;
    std::filesystem::create_directories(folder / "data");
    const auto in = folder / "script";
    const auto out = folder / "out";
    const auto err = folder / "errors";
    std::ofstream(in) << script;
    const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=0 " +
                                driver.string() + " --seed 1 --device-id " + deviceId + " --data-dir " +
                                (folder / "data").string() + " --package-dir " + package.string() + " " +
                                options + " < " + in.string() + " > " + out.string() + " 2> " + err.string();
    const int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        Json::Value state;
        std::istringstream text(line);
        std::string why;
        if (Json::parseFromStream(Json::CharReaderBuilder(), text, &state, &why)) run.states.push_back(state);
    }
    std::ostringstream errors;
    errors << std::ifstream(err).rdbuf();
    run.errors = errors.str();
    return run;
}

// A clean end: status 0 (and `states` state lines, when given), no failed consistency check, nothing asked
// for and not found, no sanitizer report.
inline void ExpectClean(const DriverRun& run, std::optional<std::size_t> states = std::nullopt) {
    EXPECT_EQ(run.status, 0) << run.errors << "at: " << run.failedLine();
    ASSERT_FALSE(run.states.empty()) << run.errors << "at: " << run.failedLine();
    if (states) {
        ASSERT_EQ(run.states.size(), *states) << run.errors << "at: " << run.failedLine();
    }
    const Json::Value& last = run.states.back();
    EXPECT_EQ(last["reports"].asInt(), 0) << last;
    EXPECT_TRUE(last["missing"].isArray() && last["missing"].empty()) << last;
    EXPECT_EQ(run.errors.find("Sanitizer"), std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find("runtime error"), std::string::npos) << run.errors;
}

// Reads the saves a run left in `data` into the records, as the game reads them at start.
inline void LoadSaves(const std::filesystem::path& package, const std::filesystem::path& data,
                      const std::string& deviceId = "0123456789abcdef") {
    platform::SetPackageFolder(package.string());
    platform::SetDataFolder(data.string() + "/");
    // The pieces of the data and save keys, which the launch stores before it reads the files.
    for (void (*store)() : {storage::zipKey1, storage::zipKey2, storage::zipKey3, storage::zipKey4,
                            storage::saveKey1, storage::saveKey2, storage::saveKey3, storage::saveKey4})
        store();
    ASSERT_FALSE(storage::InitUserInfo()) << "rom/seq.bin is missing or damaged";
    storage::SaveManager::getInstance()->load(deviceId);
}

// Forgets the saves' folder LoadSaves set, so that the next test starts with none.
inline void ForgetSaves() {
    storage::SaveManager::getInstance()->structPath.clear();
    storage::SaveManager::getInstance()->recordPath.clear();
    platform::SetDataFolder("");
}

// The ground of a whole-application run: the built package and driver are there, the test has a scratch
// folder of its own (`folder`), and at the end the saves a test read are forgotten and the folder removed.
class WholeGameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const std::filesystem::path build = HARVOND_BUILD_DIR;
        ASSERT_TRUE(std::filesystem::exists(build / "package/rom/res.bin")) << "build the `package` target";
        ASSERT_TRUE(std::filesystem::exists(build / "harvond-drive")) << "build the `harvond-drive` target";
        folder = testsupport::ScratchFolder("harvond-play");
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        ForgetSaves();
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
};

}  // namespace play
