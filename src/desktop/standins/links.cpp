/*
 * Accepts a web address by its prefix and characters, then passes it to xdg-open as a single
 * argument and waits for that process to end.
 */
#include "desktop/standins/links.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <string>

extern char** environ;

namespace desktop {

bool IsWebAddress(std::string_view url) {
    std::string_view rest;
    if (url.starts_with("https://")) {
        rest = url.substr(8);
    } else if (url.starts_with("http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    if (rest.empty() || rest.front() == '/') return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        // Where char is signed, a byte above 0x7F would be negative without this cast and would
        // count as a blank.
        const auto u = static_cast<unsigned char>(c);
        return u <= 0x20 || u == 0x7F;
    });
}

bool OpenWebAddress(std::string_view url) {
    if (!IsWebAddress(url)) return false;
    std::string program = "xdg-open";
    std::string address(url);
    char* argv[] = {program.data(), address.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
    // The opener hands the address on and ends; reap it so that it leaves no zombie.
    int status = 0;
    waitpid(child, &status, 0);
    // A successful start still gives false if the opener exits with a nonzero status or is killed
    // by a signal.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace desktop
