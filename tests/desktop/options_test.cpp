/*
 * Checks how the desktop program turns its command line, locale and environment into settings, and
 * how a start that cannot work ends. CommandLine::parse gives either nothing, after which
 * options() holds the result, or a Stop with an exit status and a message. ResolveSettings then
 * combines those options with an Environment into Settings or a Stop. The settings tests pass in
 * an Environment of their own, so the real home folder and locale play no part. The last test runs
 * the built programs through a shell and compares their exit status and standard error, so they
 * must already be in HARVOND_BUILD_DIR.
 */
#include "desktop/options.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "desktop/settings.h"
#include "support/scratch.h"

namespace desktop {
namespace {

namespace fs = std::filesystem;

// Puts the program name in front, where argv[0] would be, so the parser sees what main would
// receive. The vector is taken by value, so the insertion leaves a caller's case table unchanged.
// An empty result means that parsing did not ask the program to stop.
std::optional<Stop> Parse(std::vector<const char*> arguments, CommandLine& line) {
    arguments.insert(arguments.begin(), "harvond");
    return line.parse(static_cast<int>(arguments.size()), arguments.data());
}

TEST(CommandLine, ReadsEveryOption) {
    CommandLine line("harvond", "test");
    ASSERT_FALSE(Parse({"--data-dir", "/d", "--package-dir", "/p", "--size", "480x800", "--language", "KO",
                        "--country", "kr", "--device-id", "abc", "--account", "pilot", "--server",
                        "example.test:8080", "--room", "[::1]:9000"},
                       line));
    const CommandLineOptions& o = line.options();
    EXPECT_EQ(o.dataDir, "/d");
    EXPECT_EQ(o.packageDir, "/p");
    EXPECT_EQ(o.size, (WindowSize{480, 800}));
    // Given as "KO" above: language codes come out in lower case.
    EXPECT_EQ(o.language, "ko");
    EXPECT_EQ(o.country, "kr");
    EXPECT_EQ(o.deviceId, "abc");
    EXPECT_EQ(o.account, "pilot");
    EXPECT_EQ(o.server, (Endpoint{"example.test", 8080}));
    // The brackets only separate an IPv6 address from its port, so "[::1]:9000" is split into
    // "::1" and 9000.
    EXPECT_EQ(o.room, (Endpoint{"::1", 9000}));

    CommandLine defaults("harvond", "test");
    ASSERT_FALSE(Parse({}, defaults));
    EXPECT_EQ(defaults.options().size, kDefaultLogicalSize);
    // Unlike the size, the server has no default in the options and stays unset.
    EXPECT_FALSE(defaults.options().server);
}

TEST(CommandLine, ABadOptionStopsWithOneLineNamingIt) {
    struct Case {
        std::vector<const char*> arguments;
        std::string named;  // a part of the line
    };
    // Where the expected part includes a quoted value, the message must repeat what was typed. The
    // cases cover a missing half ("640"), a zero width, a missing value, a port of 0, a port one
    // above the largest possible 65535, and an IPv6 address without brackets, whose port cannot be
    // told from the address.
    const std::vector<Case> cases = {
        {{"--size", "640"}, "--size: '640'"},
        {{"--size", "0x1024"}, "--size: '0x1024'"},
        {{"--size", "640x99999"}, "--size"},
        {{"--size"}, "--size"},
        {{"--language", "eng"}, "--language: 'eng'"},
        {{"--country", "1x"}, "--country: '1x'"},
        {{"--server", "localhost"}, "--server: 'localhost'"},
        {{"--server", "host:0"}, "--server: 'host:0'"},
        {{"--room", "::1:80"}, "--room: '::1:80'"},
        {{"--room", "host:65536"}, "--room"},
        {{"--device-id", ""}, "--device-id"},
        {{"--colour", "red"}, "--colour"},
        {{"stray"}, "stray"},
    };
    for (const Case& c : cases) {
        // A new CommandLine for each case, so nothing parsed for one case can carry over to the
        // next.
        CommandLine line("harvond", "test");
        const auto stop = Parse(c.arguments, line);
        // Must be an assertion that ends the test, because the lines below dereference the result.
        ASSERT_TRUE(stop) << c.named;
        EXPECT_EQ(stop->status, ExitStatus::kBadOption) << c.named;
        // Not even a closing line break is allowed in the message, although the programs' printed
        // output must have exactly one.
        EXPECT_EQ(stop->message.find('\n'), std::string::npos) << stop->message;
        EXPECT_NE(stop->message.find(c.named), std::string::npos) << stop->message;
        EXPECT_NE(stop->message.find("--help"), std::string::npos) << stop->message;
    }
}

// Help and version come back as a Stop too, but with kOk, so a caller can handle all early ends in
// one way and still exit successfully.
TEST(CommandLine, HelpAndVersionEndTheProgramWell) {
    CommandLine help("harvond", "test");
    const auto helped = Parse({"--help"}, help);
    ASSERT_TRUE(helped);
    EXPECT_EQ(helped->status, ExitStatus::kOk);
    for (const char* option : {"--data-dir", "--package-dir", "--size", "--language", "--country",
                               "--device-id", "--account", "--server", "--room", "--version"}) {
        EXPECT_NE(helped->message.find(option), std::string::npos) << option;
    }
    CommandLine version("harvond", "test");
    const auto versioned = Parse({"--version"}, version);
    ASSERT_TRUE(versioned);
    EXPECT_EQ(versioned->status, ExitStatus::kOk);
    EXPECT_EQ(versioned->message, "harvond " + std::string(ProjectVersion()));
}

TEST(Locale, GivesLanguageAndCountry) {
    struct Case {
        const char* locale;
        std::optional<std::string> language;
        std::optional<std::string> country;
    };
    // The text after '.' or '@' is dropped and the country is put in lower case: "ko_KR.UTF-8"
    // becomes "ko" and "kr". A locale without a country, such as "de", still gives its language,
    // while "C" gives neither code.
    const std::vector<Case> cases = {
        {"ko_KR.UTF-8", "ko", "kr"},
        {"pt_BR", "pt", "br"},
        {"de", "de", std::nullopt},
        {"sr_RS@latin", "sr", "rs"},
        {"C.UTF-8", std::nullopt, std::nullopt},
        {"", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        const LocaleCodes codes = ParseLocale(c.locale);
        EXPECT_EQ(codes.language, c.language) << c.locale;
        EXPECT_EQ(codes.country, c.country) << c.locale;
    }
}

class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = testsupport::ScratchFolder("harvond-settings");
        // The default package folder is the one beside the program, so it has to exist. The home
        // folder is deliberately left uncreated; resolving must cope with a data folder whose
        // parents are missing.
        fs::create_directories(folder / "bin" / "package");
        environment.programFolder = (folder / "bin").string();
        environment.home = (folder / "home").string();
        environment.locale = "ja_JP.UTF-8";
    }
    void TearDown() override { fs::remove_all(folder); }

    // Reads the environment at each call, so a test can change a field between two calls. Without
    // options, the environment alone decides.
    std::variant<Settings, Stop> resolve(const CommandLineOptions& options = {}) {
        return ResolveSettings(options, environment);
    }

    fs::path folder;
    Environment environment;
};

TEST_F(SettingsTest, DefaultsComeFromTheEnvironmentAndTheDeviceIdIsKept) {
    const auto first = resolve();
    ASSERT_TRUE(std::holds_alternative<Settings>(first)) << std::get<Stop>(first).message;
    const Settings& settings = std::get<Settings>(first);
    EXPECT_EQ(settings.dataDir, (folder / "home" / ".local" / "share" / "harvond7261").string());
    EXPECT_EQ(settings.packageDir, (folder / "bin" / "package").string());
    EXPECT_EQ(settings.language, "ja");
    EXPECT_EQ(settings.country, "jp");
    EXPECT_EQ(settings.room, (Endpoint{"127.0.0.1", kDefaultRoomPort}));
    EXPECT_EQ(settings.deviceId.size(), kDeviceIdLength);

    // The home folder is still set, so this shows that the XDG folder takes precedence over it.
    environment.xdgDataHome = (folder / "xdg").string();
    const auto second = resolve();
    ASSERT_TRUE(std::holds_alternative<Settings>(second));
    EXPECT_EQ(std::get<Settings>(second).dataDir, (folder / "xdg" / "harvond7261").string());

    // Made once per data folder and kept; one given on the command line wins but is not kept.
    CommandLineOptions options;
    // The XDG folder is still set as well, so the option must win over it to reach the first data
    // folder and its stored id again.
    options.dataDir = settings.dataDir;
    EXPECT_EQ(std::get<Settings>(resolve(options)).deviceId, settings.deviceId);
    options.deviceId = "given";
    EXPECT_EQ(std::get<Settings>(resolve(options)).deviceId, "given");
    // With the option gone the stored id returns, which proves that "given" did not overwrite it.
    options.deviceId.reset();
    EXPECT_EQ(std::get<Settings>(resolve(options)).deviceId, settings.deviceId);
    EXPECT_NE(std::get<Settings>(second).deviceId, settings.deviceId);

    // "C" yields neither a language nor a country, so both fallbacks are used.
    environment.locale = "C";
    const Settings fallback = std::get<Settings>(resolve());
    EXPECT_EQ(fallback.language, kFallbackLanguage);
    EXPECT_EQ(fallback.country, kFallbackCountry);
}

TEST_F(SettingsTest, AStartThatCannotWorkStopsWithOneLine) {
    // The temporary stream is closed at the end of this statement, so the file exists before any
    // case runs. No folder can be created beneath a plain file, whatever the user's rights.
    std::ofstream(folder / "a-file") << "not a folder";
    struct Case {
        const char* what;
        CommandLineOptions options;
        Environment environment;
        ExitStatus status;
        std::string named;
    };
    CommandLineOptions noPackage;
    noPackage.packageDir = (folder / "nowhere").string();
    CommandLineOptions dataUnderAFile;
    dataUnderAFile.dataDir = (folder / "a-file" / "data").string();
    // The fixture sets no XDG folder, so without a home there is no default place for data, and
    // the message must point to the option that supplies one.
    Environment homeless = environment;
    homeless.home.reset();
    const std::vector<Case> cases = {
        {"no package", noPackage, environment, ExitStatus::kPackage, (folder / "nowhere").string()},
        {"data folder under a file", dataUnderAFile, environment, ExitStatus::kDataFolder,
         (folder / "a-file" / "data").string()},
        {"no home", {}, homeless, ExitStatus::kDataFolder, "--data-dir"},
    };
    for (const Case& c : cases) {
        // Called directly, not through resolve(), because each case brings its own environment.
        const auto resolved = ResolveSettings(c.options, c.environment);
        ASSERT_TRUE(std::holds_alternative<Stop>(resolved)) << c.what;
        const Stop& stop = std::get<Stop>(resolved);
        EXPECT_EQ(stop.status, c.status) << c.what;
        EXPECT_EQ(stop.message.find('\n'), std::string::npos) << stop.message;
        EXPECT_NE(stop.message.find(c.named), std::string::npos) << stop.message;
    }
}

TEST_F(SettingsTest, AFolderThatTakesNoFileStops) {
    // A folder that exists and takes no file, whoever runs the test (root writes anywhere else).
    CommandLineOptions options;
    options.dataDir = "/proc/self";
    const auto resolved = resolve(options);
    ASSERT_TRUE(std::holds_alternative<Stop>(resolved));
    EXPECT_EQ(std::get<Stop>(resolved).status, ExitStatus::kDataFolder);
    EXPECT_NE(std::get<Stop>(resolved).message.find("data folder '/proc/self' is not writable"),
              std::string::npos)
        << std::get<Stop>(resolved).message;
}

// The programs themselves: a failed start prints one line on standard error and exits with 1 to 125.
TEST(Programs, AFailedStartPrintsOneLineAndAStatusFrom1To125) {
    // The process id keeps test processes that run at the same time out of each other's folders.
    const fs::path out = fs::temp_directory_path() / ("harvond-programs-" + std::to_string(::getpid()));
    fs::create_directories(out / "package");
    struct Case {
        std::string program;
        std::string arguments;
        int status;
        std::string named;  // a part of the line
    };
    // Both folders are usable, so the case that takes them gets past the folder checks and fails
    // only for want of a display.
    const std::string folders =
        " --package-dir " + (out / "package").string() + " --data-dir " + (out / "data").string();
    // The statuses are written as plain numbers, so renumbering the enumeration would show up here
    // as a change in what scripts see.
    const std::vector<Case> cases = {
        {"harvond", "--size 12", 2, "--size: '12'"},
        {"harvond-drive", "--seed x", 2, "--seed"},
        {"harvond", "--package-dir " + (out / "none").string(), 3,
         "package folder '" + (out / "none").string()},
        {"harvond-drive", "--data-dir /proc/harvond --package-dir " + (out / "package").string(), 5,
         "data folder '/proc/harvond'"},
        {"harvond", folders, 4, "no display"},
    };
    for (const Case& c : cases) {
        const std::string errors = (out / "errors").string();
        // No display of any kind for the window.
        const std::string command = "DISPLAY= WAYLAND_DISPLAY= SDL_VIDEODRIVER=x11 " +
                                    std::string(HARVOND_BUILD_DIR) + "/" + c.program + " " + c.arguments +
                                    " </dev/null >/dev/null 2>" + errors;
        // The result is a wait status, not an exit code, and has to be decoded. A program killed
        // by a signal fails one of the next two checks: either nothing exited normally, or the
        // shell reports 128 plus the signal number.
        const int raw = std::system(command.c_str());
        ASSERT_TRUE(WIFEXITED(raw)) << command;
        EXPECT_EQ(WEXITSTATUS(raw), c.status) << command;
        // The redirection truncates this file on each run, so it holds the output of the current
        // case alone.
        std::ifstream in(errors);
        std::stringstream text;
        text << in.rdbuf();
        const std::string line = text.str();
        EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1) << line;
        // Searching backwards from position 0 can only match at the start, so this tests the
        // prefix.
        EXPECT_EQ(line.rfind(c.program + ": ", 0), 0u) << line;
        EXPECT_NE(line.find(c.named), std::string::npos) << line;
    }
    fs::remove_all(out);
}

}  // namespace
}  // namespace desktop
