// The settings a desktop program runs with: the command line's options with what it left out filled in
// from the environment (the data folder under $XDG_DATA_HOME, the package beside the program, language
// and country from the locale, the device id kept in the data folder), and the folders checked, so that a
// start that cannot work stops here with one line.
#pragma once

#include <optional>
#include <string>
#include <variant>

#include "desktop/options.h"
#include "desktop/stop.h"

namespace desktop {

inline constexpr std::string_view kDataFolderName = "harvond7261";
inline constexpr std::string_view kPackageFolderName = "package";
inline constexpr std::string_view kDeviceIdFile = "device-id";
inline constexpr std::string_view kFallbackLanguage = "en";
inline constexpr std::string_view kFallbackCountry = "us";
inline constexpr std::string_view kLoopbackHost = "127.0.0.1";
inline constexpr int kDefaultRoomPort = 7261;
inline constexpr std::size_t kDeviceIdLength = 16;

struct Settings {
    std::string dataDir;
    std::string packageDir;
    WindowSize size = kDefaultLogicalSize;
    std::string language;
    std::string country;
    std::string deviceId;
    std::optional<std::string> account;
    std::optional<Endpoint> server;  // none: the embedded server on loopback
    Endpoint room;
};

// Where the defaults come from; current() reads the process's environment.
struct Environment {
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
    std::optional<std::string> locale;  // the first of LC_ALL, LC_MESSAGES and LANG that is set
    std::string programFolder;          // the folder of the running program

    static Environment current();
};

// Resolves and checks: the package folder must exist, the data folder is made if needed and must take a
// file, and a device id not given is read from the data folder or made and kept there.
std::variant<Settings, Stop> ResolveSettings(const CommandLineOptions& options,
                                             const Environment& environment);

// Language and country of a locale name such as "ko_KR.UTF-8", each two lowercase letters when present.
struct LocaleCodes {
    std::optional<std::string> language;
    std::optional<std::string> country;
};
LocaleCodes ParseLocale(std::string_view locale);

}  // namespace desktop
