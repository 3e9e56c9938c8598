/*
 * Turns the command line and the environment into checked settings, or into the Stop that says why
 * the program cannot start. ResolveSettings() drives it: values that need no disk come first, then
 * the package folder, the data folder and last the device id, which is kept in the data folder and
 * so needs it ready.
 */
#include "desktop/settings.h"

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string_view>

#include "platform/files.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kWriteCheckFile = ".write-check";

// A variable that is set but empty counts as unset, so the next source is tried.
std::optional<std::string> Variable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::string(value);
}

std::string Quoted(const std::string& path) { return "'" + path + "'"; }

std::optional<std::string> DefaultDataFolder(const Environment& environment) {
    // A relative XDG_DATA_HOME is passed over in favour of HOME, as it would depend on the current
    // folder.
    if (environment.xdgDataHome && fs::path(*environment.xdgDataHome).is_absolute()) {
        return (fs::path(*environment.xdgDataHome) / kDataFolderName).string();
    }
    if (environment.home)
        return (fs::path(*environment.home) / ".local" / "share" / kDataFolderName).string();
    return std::nullopt;
}

std::optional<Stop> CheckPackageFolder(const std::string& folder) {
    std::error_code error;
    // With an error_code, a path that cannot be examined gives false instead of an exception.
    if (fs::is_directory(folder, error)) return std::nullopt;
    return Stop{ExitStatus::kPackage,
                "package folder " + Quoted(folder) +
                    " not found: build the package (make build) or give --package-dir DIR"};
}

Stop DataFolderStop(const std::string& folder, const std::string& why) {
    return Stop{ExitStatus::kDataFolder,
                "data folder " + Quoted(folder) + " " + why + ": give --data-dir DIR of a writable folder"};
}

std::optional<Stop> PrepareDataFolder(const std::string& folder) {
    std::error_code error;
    // Makes missing parents too; a folder that already exists is no error.
    fs::create_directories(folder, error);
    if (error || !fs::is_directory(folder)) {
        return DataFolderStop(folder, "cannot be made (" + (error ? error.message() : "not a folder") + ")");
    }
    // Being root, or a read-only file system, makes access() an unreliable answer: try a file.
    const std::string probe = (fs::path(folder) / kWriteCheckFile).string();
    std::string why;
    if (!platform::ReplaceFile(probe, {}, why))
        return DataFolderStop(folder, "is not writable (" + why + ")");
    // The result is ignored: the folder has proved writable, and a probe left behind does not stop
    // the start.
    fs::remove(probe, error);
    return std::nullopt;
}

std::string MakeDeviceId() {
    static constexpr std::string_view kHexDigits = "0123456789abcdef";
    std::random_device entropy;
    // The bounds are inclusive, hence size() - 1: an index from 0 to 15. Sixteen such digits carry
    // 64 random bits.
    std::uniform_int_distribution<std::size_t> digit(0, kHexDigits.size() - 1);
    std::string id;
    for (std::size_t i = 0; i < kDeviceIdLength; ++i) id += kHexDigits[digit(entropy)];
    return id;
}

// The id kept in the data folder; made and kept on the first run.
std::variant<std::string, Stop> KeptDeviceId(const std::string& folder) {
    const std::string path = (fs::path(folder) / kDeviceIdFile).string();
    if (const auto bytes = platform::ReadWholeFile(path)) {
        std::string id(bytes->begin(), bytes->end());
        while (!id.empty() && (id.back() == '\n' || id.back() == '\r' || id.back() == ' ')) id.pop_back();
        // A file that holds only spaces and line ends counts as missing, and a new id replaces it.
        if (!id.empty()) return id;
    }
    const std::string id = MakeDeviceId();
    // The line end is trimmed again on reading, so later runs get the same id as this one.
    const std::string line = id + "\n";
    std::string why;
    if (!platform::ReplaceFile(
            path, std::span(reinterpret_cast<const std::uint8_t*>(line.data()), line.size()), why)) {
        return DataFolderStop(folder, "cannot keep the device id (" + why + ")");
    }
    return id;
}

}  // namespace

Environment Environment::current() {
    Environment environment;
    environment.xdgDataHome = Variable("XDG_DATA_HOME");
    environment.home = Variable("HOME");
    // The first variable that is set wins, so LC_ALL hides LANG. With none set, the locale stays
    // empty and the fallbacks apply.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if ((environment.locale = Variable(name))) break;
    }
    std::error_code error;
    // This link is Linux's path to the running program. Where it cannot be read, the current
    // folder stands in.
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    environment.programFolder = error ? fs::current_path().string() : program.parent_path().string();
    return environment;
}

LocaleCodes ParseLocale(std::string_view locale) {
    // Drops the encoding and the modifier: "ko_KR.UTF-8" becomes "ko_KR", then "ko" and "kr". "C"
    // is not two letters and gives neither code.
    locale = locale.substr(0, locale.find_first_of(".@"));
    LocaleCodes codes;
    const std::size_t underscore = locale.find('_');
    codes.language = ParseTwoLetterCode(locale.substr(0, underscore));
    // Without this test, npos + 1 would wrap to 0 and a plain "en" would also be taken as the
    // country.
    if (underscore != std::string_view::npos)
        codes.country = ParseTwoLetterCode(locale.substr(underscore + 1));
    return codes;
}

std::variant<Settings, Stop> ResolveSettings(const CommandLineOptions& options,
                                             const Environment& environment) {
    Settings settings;
    settings.size = options.size;
    settings.account = options.account;
    settings.server = options.server;
    settings.room = options.room.value_or(Endpoint{std::string(kLoopbackHost), kDefaultRoomPort});

    const LocaleCodes locale = ParseLocale(environment.locale.value_or(""));
    // Language and country are resolved separately, each from option, locale, then fallback:
    // --language de under ko_KR gives "de" and "kr".
    settings.language = options.language.value_or(locale.language.value_or(std::string(kFallbackLanguage)));
    settings.country = options.country.value_or(locale.country.value_or(std::string(kFallbackCountry)));

    settings.packageDir =
        options.packageDir.value_or((fs::path(environment.programFolder) / kPackageFolderName).string());
    // Checked before the data folder is touched, so a missing package leaves no new folder behind.
    if (auto stop = CheckPackageFolder(settings.packageDir)) return *stop;

    // A folder given by option is used as it is; only the defaults get kDataFolderName added.
    const auto dataDir = options.dataDir ? options.dataDir : DefaultDataFolder(environment);
    if (!dataDir) {
        return Stop{ExitStatus::kDataFolder,
                    "no data folder: set HOME or XDG_DATA_HOME, or give --data-dir DIR"};
    }
    settings.dataDir = *dataDir;
    if (auto stop = PrepareDataFolder(settings.dataDir)) return *stop;

    // A given id serves this run only; the kept one is neither read nor changed.
    if (options.deviceId) {
        settings.deviceId = *options.deviceId;
    } else {
        auto kept = KeptDeviceId(settings.dataDir);
        if (auto* stop = std::get_if<Stop>(&kept)) return *stop;
        settings.deviceId = std::get<std::string>(kept);
    }
    return settings;
}

}  // namespace desktop
