// A display server of a test's own: Xvfb started on a display it picks itself, for the tests that open
// real windows and drive them with xdotool.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

namespace desktop::test {

// How long Xvfb may take to name its display.
inline constexpr auto kXvfbPatience = std::chrono::seconds(10);

inline bool Installed(const char* program) {
    const std::string command = std::string("command -v ") + program + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

struct XvfbOptions {
    std::string screen = "1280x1024x24";  // width x height x depth
    // Ends the server when its last client lets go.
    bool terminateWithLastClient = true;
};

// Starts Xvfb; the name of its display (":N"), empty when it did not start.
inline std::string StartXvfb(pid_t* started, const XvfbOptions& options = {}) {
    int ready[2];
    if (::pipe(ready) != 0) return "";
    const std::string fd = std::to_string(ready[1]);
    std::vector<std::string> words = {"Xvfb", "-displayfd",   fd,          "-screen",
                                      "0",    options.screen, "-nolisten", "tcp"};
    if (options.terminateWithLastClient) words.emplace_back("-terminate");
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, ready[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const int spawned = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ready[1]);
    std::string number;
    if (spawned == 0) {
        pollfd wait{ready[0], POLLIN, 0};
        char c = 0;
        while (::poll(&wait, 1, static_cast<int>(std::chrono::milliseconds(kXvfbPatience).count())) > 0 &&
               ::read(ready[0], &c, 1) == 1 && c != '\n') {
            number += c;
        }
    }
    ::close(ready[0]);
    if (number.empty() && spawned == 0) {
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
    }
    if (number.empty()) return "";
    *started = pid;
    return ":" + number;
}

}  // namespace desktop::test
