/*
 * Turns one line of script text into a command, an error or nothing. ParseLine cuts the line into
 * words, finds a reader by the first and passes it the rest as Arguments. A reader runs to its end
 * even on bad input, filling in zeros or empty text, while Arguments remembers the first failure;
 * ParseLine then drops the command if there was one. The words are views into the caller's line,
 * which must stay alive during the parse.
 */
#include "drive/script.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <map>
#include <vector>

namespace drive {
namespace {

// A carriage return counts as space, so lines with Windows endings read the same. Blank text gives
// no words.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    constexpr std::string_view kSpace = " \t\r";
    std::size_t at = text.find_first_not_of(kSpace);
    while (at != std::string_view::npos) {
        // For the last word `end` is npos: the rest of the text is taken, and the next search from
        // npos finds nothing, which ends the loop.
        const std::size_t end = text.find_first_of(kSpace, at);
        words.push_back(text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
        at = text.find_first_not_of(kSpace, end);
    }
    return words;
}

// Succeeds only when the whole word is the number: "12x" stops at the x and is refused, as are a
// leading plus sign and a value too large for the type.
template <class Number>
std::optional<Number> Parse(std::optional<std::string_view> word) {
    if (!word || word->empty()) return std::nullopt;
    Number value{};
    const auto [end, error] = std::from_chars(word->data(), word->data() + word->size(), value);
    if (error != std::errc() || end != word->data() + word->size()) return std::nullopt;
    return value;
}

// Reads the arguments of one command, keeping the first thing wrong with them.
class Arguments {
  public:
    Arguments(std::string_view command, std::vector<std::string_view> words)
        : m_command(command), m_words(std::move(words)) {}

    std::size_t count() const { return m_words.size(); }

    // `min` lets a reader refuse zero: "until NAME 0" fails, while "frames 0" passes.
    long count(std::size_t index, const char* what, long min = 0) {
        const auto value = Parse<long>(word(index, what));
        if (!value || *value < min || *value > kMaxFrameCount) {
            fail(std::string(what) + " must be a whole number from " + std::to_string(min) + " to " +
                 std::to_string(kMaxFrameCount));
            return 0;
        }
        return *value;
    }
    float coordinate(std::size_t index, const char* what) {
        const auto value = Parse<float>(word(index, what));
        // from_chars accepts "inf" and "nan", so they have to be turned away here.
        if (!value || !std::isfinite(*value)) {
            fail(std::string(what) + " must be a number");
            return 0;
        }
        return *value;
    }
    // Braces evaluate from left to right, so a bad X is reported before a bad Y.
    engine::Vec2 point(std::size_t first) { return {coordinate(first, "X"), coordinate(first + 1, "Y")}; }
    int finger(std::size_t index) {
        const auto value = Parse<int>(word(index, "ID"));
        if (!value || *value < 0 || *value > kMaxFingerId) {
            fail("ID must be a finger number from 0 to " + std::to_string(kMaxFingerId));
            return 0;
        }
        return *value;
    }
    std::uint32_t seed(std::size_t index) {
        const auto value = Parse<std::uint32_t>(word(index, "SEED"));
        // Parsing as unsigned refuses a minus sign, so "-1" fails instead of wrapping round.
        if (!value) fail("SEED must be a whole number from 0 to 4294967295");
        return value.value_or(0);
    }
    std::string text(std::size_t index, const char* what) {
        return std::string(word(index, what).value_or(""));
    }

    // Fails unless the command has from `min` to `max` arguments; `usage` shows them.
    void expect(std::size_t min, std::size_t max, std::string_view usage) {
        // A wrong count does not stop the reader, which goes on to ask for words that may not
        // exist; `word` checks the index for that reason.
        if (m_words.size() < min || m_words.size() > max) {
            fail("usage: " + std::string(m_command) + (usage.empty() ? "" : " ") + std::string(usage));
        }
    }
    // The first reason wins. "frames" without a number fails in expect, in word and again in
    // count, and only "frames: usage: frames N" is kept.
    void fail(std::string reason) {
        if (!m_error) m_error = std::string(m_command) + ": " + std::move(reason);
    }
    const std::optional<std::string>& error() const { return m_error; }

  private:
    std::optional<std::string_view> word(std::size_t index, const char* what) {
        if (index < m_words.size()) return m_words[index];
        fail(std::string(what) + " is missing");
        return std::nullopt;
    }

    std::string_view m_command;
    std::vector<std::string_view> m_words;
    std::optional<std::string> m_error;
};

using Reader = std::function<Command(Arguments&)>;

// Built once, on the first call. The keys are views of string literals, which last as long as the
// program.
const std::map<std::string_view, Reader>& Readers() {
    static const std::map<std::string_view, Reader> readers = {
        {"frames",
         [](Arguments& a) -> Command {
             a.expect(1, 1, "N");
             return Frames{a.count(0, "N")};
         }},
        {"until",
         [](Arguments& a) -> Command {
             a.expect(1, 2, "NAME [N]");
             Until until{a.text(0, "NAME")};
             // Without N, the limit keeps the default that Until gives it.
             if (a.count() > 1) until.limit = a.count(1, "N", 1);
             return until;
         }},
        {"tap",
         [](Arguments& a) -> Command {
             // The usage text follows the command's name, so it repeats "tap" only for the second
             // form.
             a.expect(1, 2, "FRAME | tap X Y");
             // The number of words picks the form: "tap 10 20" is a point, and a single word is
             // always a frame name, even if it is a number.
             if (a.count() == 2) return TapPoint{a.point(0)};
             return TapFrame{a.text(0, "FRAME")};
         }},
        {"down",
         [](Arguments& a) -> Command {
             a.expect(3, 3, "ID X Y");
             return Down{a.finger(0), a.point(1)};
         }},
        {"move",
         [](Arguments& a) -> Command {
             a.expect(3, 3, "ID X Y");
             return Move{a.finger(0), a.point(1)};
         }},
        {"up",
         [](Arguments& a) -> Command {
             a.expect(1, 1, "ID");
             return Up{a.finger(0)};
         }},
        {"back",
         [](Arguments& a) -> Command {
             a.expect(0, 0, "");
             return Back{};
         }},
        {"background",
         [](Arguments& a) -> Command {
             a.expect(0, 0, "");
             return Background{};
         }},
        {"foreground",
         [](Arguments& a) -> Command {
             a.expect(0, 0, "");
             return Foreground{};
         }},
        {"pilot",
         [](Arguments& a) -> Command {
             a.expect(1, 1, "on|off");
             const std::string word = a.text(0, "on|off");
             // Any other word would come out as off below, so the failure recorded here is what
             // keeps it from being carried out.
             if (word != "on" && word != "off") a.fail("say on or off, not '" + word + "'");
             return Pilot{word == "on"};
         }},
        {"monkey",
         [](Arguments& a) -> Command {
             a.expect(2, 2, "SEED N");
             return Monkey{a.seed(0), a.count(1, "N")};
         }},
        {"shot",
         [](Arguments& a) -> Command {
             // Words end at spaces and there is no quoting, so a file name with a space counts as
             // two arguments and fails.
             a.expect(1, 1, "FILE");
             return Shot{a.text(0, "FILE")};
         }},
        {"state",
         [](Arguments& a) -> Command {
             a.expect(0, 0, "");
             return State{};
         }},
    };
    return readers;
}

}  // namespace

ParsedLine ParseLine(std::string_view line) {
    // A '#' starts a comment even in the middle of a word: "shot a#b" asks for the file "a". A
    // line with only a comment gives no command and no error.
    std::vector<std::string_view> words = Words(line.substr(0, line.find('#')));
    if (words.empty()) return std::monostate{};
    // The view is copied out before the erase, which shifts the remaining words down so that
    // argument 0 is the word after the name.
    const std::string_view name = words.front();
    words.erase(words.begin());
    const auto reader = Readers().find(name);
    if (reader == Readers().end()) return ParseError{"unknown command '" + std::string(name) + "'"};
    Arguments arguments(name, std::move(words));
    Command command = reader->second(arguments);
    if (arguments.error()) return ParseError{*arguments.error()};
    return command;
}

}  // namespace drive
