// Twenty short games in a row in one process must not grow its memory: harvond-games plays them through
// the real application off screen and tells its resident memory after each game. The counters are the
// resident bytes after the second game (the caches and pools are warm by then) and after the twentieth,
// and their ratio, which stays near 1 when a game leaves nothing behind.
#include <benchmark/benchmark.h>
#include <sys/wait.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

const fs::path kBuild = HARVOND_BUILD_DIR;
constexpr int kGames = 20;
constexpr int kWarmGame = 2;

// The resident bytes after each game, by game; empty when the run failed.
std::map<int, double> PlayGames(const fs::path& dataDir, std::string& failure) {
    const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " +
                                (kBuild / "harvond-games").string() + " --games " + std::to_string(kGames) +
                                " --device-id 0123456789abcdef --data-dir " + dataDir.string() +
                                " --package-dir " + (kBuild / "package").string() + " 2>&1";
    std::map<int, double> resident;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    if (!pipe) {
        failure = "cannot run harvond-games";
        return {};
    }
    std::string output;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe.get())) output += buffer;
    const int status = ::pclose(pipe.release());
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string word;
        int game = 0;
        double bytes = 0;
        if (words >> word >> game >> bytes && word == "game") resident[game] = bytes;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        resident.size() != static_cast<std::size_t>(kGames)) {
        failure = "harvond-games failed: " + output;
        return {};
    }
    return resident;
}

void BM_TwentyGamesResidentMemory(benchmark::State& state) {
    const fs::path dataDir =
        fs::temp_directory_path() / ("harvond-bench-games-" + std::to_string(::getpid()));
    std::map<int, double> resident;
    for (auto _ : state) {
        fs::remove_all(dataDir);
        fs::create_directories(dataDir);
        std::string failure;
        resident = PlayGames(dataDir, failure);
        if (resident.empty()) {
            state.SkipWithError(failure.c_str());
            break;
        }
    }
    fs::remove_all(dataDir);
    if (resident.empty()) return;
    state.counters["rss_game2"] = resident[kWarmGame];
    state.counters["rss_game20"] = resident[kGames];
    state.counters["growth_bytes"] = resident[kGames] - resident[kWarmGame];
    state.counters["ratio"] = resident[kGames] / resident[kWarmGame];
}
BENCHMARK(BM_TwentyGamesResidentMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
