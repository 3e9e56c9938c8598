/*
 * Declares the shared options with CLI11 and turns their text into typed values. Options with a
 * set form go through the same Parse function twice: as a validator while CLI11 parses, then in
 * CommandLine::parse() to store the value. Plain text options are written by CLI11 straight into
 * m_options.
 */
#include "desktop/options.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace desktop {
namespace {

constexpr int kMaxPort = 65535;

// Takes the whole text as a decimal number or nothing. from_chars skips no spaces and accepts no
// plus sign, and it reports overflow as an error.
std::optional<int> ParseNumber(std::string_view text, int min, int max) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end test refuses trailing characters: "640px" stops at 'p', short of the end.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    if (value < min || value > max) return std::nullopt;
    return value;
}

// A CLI11 check that fails with `remedy` when `parse` finds nothing in the text.
template <class Parse>
CLI::Validator FormCheck(Parse parse, std::string remedy) {
    // CLI11 reads an empty result as a pass and other text as the error message, so the remedy
    // appears only when parsing found nothing.
    return CLI::Validator(
        [parse, remedy](std::string& text) {
            return parse(text) ? std::string() : "'" + text + "': " + remedy;
        },
        "");
}

// CLI11 messages can span lines; a failed start prints one.
std::string OneLine(std::string text) {
    // A newline at the end becomes a space and is then trimmed, so the hint that parse() appends
    // follows the message directly.
    std::replace(text.begin(), text.end(), '\n', ' ');
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace

std::optional<WindowSize> ParseWindowSize(std::string_view text) {
    // Splits at the first 'x'. In "640x1024x2" the height text is "1024x2", which ParseNumber
    // refuses.
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos) return std::nullopt;
    const auto width = ParseNumber(text.substr(0, x), kMinWindowSide, kMaxWindowSide);
    const auto height = ParseNumber(text.substr(x + 1), kMinWindowSide, kMaxWindowSide);
    if (!width || !height) return std::nullopt;
    return WindowSize{*width, *height};
}

std::optional<Endpoint> ParseEndpoint(std::string_view text) {
    // The last colon splits off the port, since an IPv6 host has colons of its own: "[::1]:8080"
    // gives "[::1]", then "::1" and port 8080. "::1:8080" leaves the host "::1" without brackets
    // and is refused.
    const std::size_t colon = text.rfind(':');
    if (colon == std::string_view::npos) return std::nullopt;
    std::string_view host = text.substr(0, colon);
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') {
        host = host.substr(1, host.size() - 2);
    } else if (host.find(':') != std::string_view::npos) {
        return std::nullopt;  // an IPv6 address needs its brackets
    }
    // Colons can pass here because an unbracketed host with one was refused above. The cast is
    // needed because isalnum is undefined for negative char values.
    const auto isHostCharacter = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':' || c == '_';
    };
    // all_of is true for an empty range, so the empty host of ":80" or "[]:80" needs its own test.
    if (host.empty() || !std::all_of(host.begin(), host.end(), isHostCharacter)) return std::nullopt;
    const auto port = ParseNumber(text.substr(colon + 1), 1, kMaxPort);
    if (!port) return std::nullopt;
    return Endpoint{std::string(host), *port};
}

std::optional<std::string> ParseTwoLetterCode(std::string_view text) {
    const auto isLetter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
    if (text.size() != 2 || !std::all_of(text.begin(), text.end(), isLetter)) return std::nullopt;
    std::string code(text);
    // Lowering the case here means "KR" and "kr" give the same code, whether from the command line
    // or from a locale name.
    for (char& c : code) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return code;
}

std::string_view ProjectVersion() { return HARVOND_VERSION; }

// CLI11 keeps references to the members bound here, so the object must stay in place as long as
// cli() is used.
CommandLine::CommandLine(std::string program, const std::string& description)
    : m_cli(description, std::move(program)) {
    // The name is read back from m_cli because `program` has already been moved into it.
    m_cli.set_version_flag("--version", m_cli.get_name() + " " + std::string(ProjectVersion()));
    const CLI::Validator nonEmpty(
        [](std::string& value) { return value.empty() ? std::string("must not be empty") : std::string(); },
        "");
    m_cli
        .add_option("--data-dir", m_options.dataDir,
                    "Folder of the save files (default under $XDG_DATA_HOME)")
        ->type_name("DIR")
        ->check(nonEmpty);
    m_cli
        .add_option("--package-dir", m_options.packageDir,
                    "Folder of the packaged files (default: package/ "
                    "beside the program)")
        ->type_name("DIR")
        ->check(nonEmpty);
    m_cli.add_option("--size", m_size, "Logical window size in points (default 640x1024)")
        ->type_name("WxH")
        ->check(FormCheck(ParseWindowSize, "give WIDTHxHEIGHT such as 640x1024"));
    m_cli.add_option("--language", m_language, "Two-letter language code (default from the locale)")
        ->type_name("xx")
        ->check(FormCheck(ParseTwoLetterCode, "give two letters such as en"));
    m_cli.add_option("--country", m_country, "Two-letter country code (default from the locale)")
        ->type_name("xx")
        ->check(FormCheck(ParseTwoLetterCode, "give two letters such as us"));
    m_cli
        .add_option("--device-id", m_options.deviceId,
                    "Device id (default: made once and kept in the data folder)")
        ->type_name("TEXT")
        ->check(nonEmpty);
    m_cli.add_option("--account", m_options.account, "Games-service account name")
        ->type_name("NAME")
        ->check(nonEmpty);
    m_cli.add_option("--server", m_server, "Game server (default: an embedded server on loopback)")
        ->type_name("HOST:PORT")
        ->check(FormCheck(ParseEndpoint, "give HOST:PORT such as 127.0.0.1:8080"));
    m_cli.add_option("--room", m_room, "Multiplayer room server (default: loopback)")
        ->type_name("HOST:PORT")
        ->check(FormCheck(ParseEndpoint, "give HOST:PORT such as 127.0.0.1:7261"));
}

std::optional<Stop> CommandLine::parse(int argc, const char* const* argv) {
    try {
        // CLI11 reports help and version requests as exceptions derived from ParseError. Their
        // handlers must come before the ParseError one, or --help would end as a bad option.
        m_cli.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return Stop{ExitStatus::kOk, m_cli.help()};
    } catch (const CLI::CallForAllHelp&) {
        return Stop{ExitStatus::kOk, m_cli.help("", CLI::AppFormatMode::All)};
    } catch (const CLI::CallForVersion& version) {
        return Stop{ExitStatus::kOk, version.what()};
    } catch (const CLI::ParseError& error) {
        return Stop{ExitStatus::kBadOption, OneLine(error.what()) + " (see --help)"};
    }
    // An empty string means the option was not given, since FormCheck refuses empty text. The
    // dereference relies on that check having accepted the same text; without --size the default
    // size stays.
    if (!m_size.empty()) m_options.size = *ParseWindowSize(m_size);
    if (!m_language.empty()) m_options.language = ParseTwoLetterCode(m_language);
    if (!m_country.empty()) m_options.country = ParseTwoLetterCode(m_country);
    if (!m_server.empty()) m_options.server = ParseEndpoint(m_server);
    if (!m_room.empty()) m_options.room = ParseEndpoint(m_room);
    return std::nullopt;
}

}  // namespace desktop
