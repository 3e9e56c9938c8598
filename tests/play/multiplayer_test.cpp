// Multiplayer by separate drivers: each participant is its own harvond-drive process in real time, with its
// own data folder and account, and all of them meet in one room on a loopback port of the test's own.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "driver_run.h"

namespace play {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const fs::path kBuild = HARVOND_BUILD_DIR;

// From an empty data folder into the room's stage; the first state line is printed once the stage runs.
constexpr const char* kIntoTheStage = R"(
until MoreGames 900
tap more_btn_start_en0
until LogoTitle
tap 320 500
until MenuMain
tap mmenu_multi_button
until PopupBox
tap popup_btn_yes
until MenuMulti 1200
tap mmulti_button_start
until MainScene 3000
pilot on
frames 120
state
)";

// The pilot plays on for twenty seconds of the stage; then a few more, so that no participant leaves the
// room before every one has printed where it is.
constexpr const char* kPlayOn = R"(
frames 1200
state
frames 300
)";

// A free loopback UDP port, so that rooms of tests running side by side never meet.
int FreeRoomPort() {
    const int probe = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    int port = 0;
    if (probe >= 0 && bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0)
        port = ntohs(address.sin_port);
    if (probe >= 0) close(probe);
    return port;
}

std::string Account(int k) { return "pilot" + std::to_string(k); }
std::string DeviceId(int k) { return "00000000000000a" + std::to_string(k); }

std::string Options(int k, int port) {
    return "--realtime --account " + Account(k) + " --room 127.0.0.1:" + std::to_string(port);
}

class MultiplayerTest : public WholeGameTest {
  protected:
    fs::path home(int k) const { return folder / Account(k); }

    // Every participant plays `script` at once; their runs in participant order.
    std::vector<DriverRun> playRoom(int size, const std::string& script) {
        const int port = FreeRoomPort();
        EXPECT_NE(port, 0);
        std::vector<std::future<DriverRun>> running;
        for (int k = 0; k < size; ++k) {
            running.push_back(std::async(std::launch::async, [this, k, port, script] {
                return RunDriver(kBuild / "harvond-drive", kBuild / "package", home(k), script, DeviceId(k),
                                 Options(k, port));
            }));
        }
        std::vector<DriverRun> runs;
        for (auto& run : running) runs.push_back(run.get());
        return runs;
    }
};

class RoomTest : public MultiplayerTest, public ::testing::WithParamInterface<int> {};

// A room plays one stage: every participant draws the same stage with the whole room seated, and the pilot
// plays on in it, scoring, without any participant dropping out.
TEST_P(RoomTest, EveryParticipantPlaysTheSameStageWithTheWholeRoom) {
    const int size = GetParam();
    const std::vector<DriverRun> runs = playRoom(size, std::string(kIntoTheStage) + kPlayOn);
    for (int k = 0; k < size; ++k) {
        SCOPED_TRACE(Account(k));
        ExpectClean(runs[k], 2);
        if (runs[k].states.size() != 2) continue;
        for (const Json::Value& state : runs[k].states) {
            EXPECT_EQ(state["top"].asString(), "MainScene") << state;
            EXPECT_EQ(state["participants"].asInt(), size) << state;
            EXPECT_EQ(state["stage"], runs[0].states.front()["stage"]) << state;
        }
        EXPECT_GT(runs[k].states.back()["score"].asInt(), runs[k].states.front()["score"].asInt());
    }
}

INSTANTIATE_TEST_SUITE_P(Rooms, RoomTest, ::testing::Values(2, 4),
                         [](const auto& size) { return "Of" + std::to_string(size.param); });

// A participant whose process dies in the stage leaves the others playing or showing the lost connection:
// each of them still finishes its script within its time.
TEST_F(MultiplayerTest, AParticipantKilledInTheStageHangsNoOther) {
    constexpr int kSize = 3;
    constexpr int kVictim = kSize - 1;
    const int port = FreeRoomPort();
    ASSERT_NE(port, 0);

    // The victim is started by hand so that the test holds its process id.
    fs::create_directories(home(kVictim) / "data");
    std::ofstream(home(kVictim) / "script") << kIntoTheStage << "frames 100000\n";
    const pid_t victim = fork();
    ASSERT_GE(victim, 0);
    if (victim == 0) {
        const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy LP_NUM_THREADS=0 exec " +
                                    (kBuild / "harvond-drive").string() + " --seed 1 --device-id " +
                                    DeviceId(kVictim) + " --data-dir " + (home(kVictim) / "data").string() +
                                    " --package-dir " + (kBuild / "package").string() + " " +
                                    Options(kVictim, port) + " < " + (home(kVictim) / "script").string() +
                                    " > " + (home(kVictim) / "out").string() + " 2> " +
                                    (home(kVictim) / "errors").string();
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }

    // The others play on for a while after the victim is gone, then print where they are.
    const std::string survivors = std::string(kIntoTheStage) + "frames 900\nstate\n";
    std::vector<std::future<DriverRun>> running;
    for (int k = 0; k < kVictim; ++k) {
        running.push_back(std::async(std::launch::async, [this, k, port, survivors] {
            return RunDriver(kBuild / "harvond-drive", kBuild / "package", home(k), survivors, DeviceId(k),
                             Options(k, port));
        }));
    }

    // The victim's first state line says its stage has started; a little later it is killed.
    bool inStage = false;
    for (auto waited = 0s; waited < 90s && !inStage; waited += 1s) {
        std::this_thread::sleep_for(1s);
        std::ifstream out(home(kVictim) / "out");
        std::string line;
        inStage = static_cast<bool>(std::getline(out, line)) && line.find("MainScene") != std::string::npos;
    }
    std::this_thread::sleep_for(3s);
    kill(victim, SIGKILL);
    int status = 0;
    waitpid(victim, &status, 0);
    ASSERT_TRUE(inStage) << "the victim never reached the stage";

    for (int k = 0; k < kVictim; ++k) {
        SCOPED_TRACE(Account(k));
        ASSERT_EQ(running[k].wait_for(60s), std::future_status::ready) << "a survivor hangs";
        const DriverRun run = running[k].get();
        ExpectClean(run, 2);
        if (run.states.size() != 2) continue;
        EXPECT_EQ(run.states.front()["participants"].asInt(), kSize) << run.states.front();
        const std::string top = run.states.back()["top"].asString();
        EXPECT_TRUE(top == "MainScene" || top == "PopupBox" || top == "MenuMulRes") << run.states.back();
    }
}

}  // namespace
}  // namespace play
