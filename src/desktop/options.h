// The command line that `harvond` and `harvond-drive` share: the options, parsed with CLI11 and checked
// for their form. A program adds its own options to cli() before it parses.
#pragma once

#include <CLI/CLI.hpp>

#include <optional>
#include <string>
#include <string_view>

#include "desktop/stop.h"

namespace desktop {

struct Endpoint {
    std::string host;
    int port = 0;
    friend bool operator==(const Endpoint&, const Endpoint&) = default;
};

struct WindowSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

inline constexpr WindowSize kDefaultLogicalSize{640, 1024};
inline constexpr int kMinWindowSide = 32;
inline constexpr int kMaxWindowSide = 8192;

// What the command line said; what it left out is resolved by ResolveSettings (settings.h).
struct CommandLineOptions {
    std::optional<std::string> dataDir;
    std::optional<std::string> packageDir;
    WindowSize size = kDefaultLogicalSize;
    std::optional<std::string> language;  // two lowercase letters
    std::optional<std::string> country;   // two lowercase letters
    std::optional<std::string> deviceId;
    std::optional<std::string> account;
    std::optional<Endpoint> server;
    std::optional<Endpoint> room;
};

// The project's version, as `--version` prints it.
std::string_view ProjectVersion();

// "WIDTHxHEIGHT" with both sides from kMinWindowSide to kMaxWindowSide.
std::optional<WindowSize> ParseWindowSize(std::string_view text);
// "HOST:PORT" or "[IPv6]:PORT", the port from 1 to 65535.
std::optional<Endpoint> ParseEndpoint(std::string_view text);
// Two letters, given back in lower case.
std::optional<std::string> ParseTwoLetterCode(std::string_view text);

class CommandLine {
  public:
    // `--version` prints the program's name and the project's version.
    CommandLine(std::string program, const std::string& description);

    CLI::App& cli() { return m_cli; }
    // Nothing when the program goes on; otherwise how it ends: the help or the version (status 0), or a
    // bad option (one line).
    std::optional<Stop> parse(int argc, const char* const* argv);
    const CommandLineOptions& options() const { return m_options; }

  private:
    CLI::App m_cli;
    CommandLineOptions m_options;
    std::string m_size;
    std::string m_language;
    std::string m_country;
    std::string m_server;
    std::string m_room;
};

}  // namespace desktop
