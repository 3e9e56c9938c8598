/*
 * Reads the text list of frame names per sheet and expands numbered runs into single names.
 * ReadFrameList strips the comment from a line, splits it at the colon and passes each word after
 * it to ExpandRun, whose empty result it turns into an error at that line. One map of names spans
 * the whole file, so a repeated name is caught across lines and sheets.
 */
#include "pack/sheet/manifest.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <utility>

#include "pack/common/diagnostic.h"

namespace pack::sheet {
namespace {

// The most names one run may give: {0..99} is accepted and {0..100} is refused.
constexpr int kMaxRun = 100;

// Refusing empty text and signs keeps "{..5}" and "{-1..3}" away from stoi.
bool AllDigits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

std::vector<std::string> ExpandRun(const std::string& pattern) {
    const auto open = pattern.find('{');
    if (open == std::string::npos) {
        // A closing brace without an opening one is malformed, not part of a plain name.
        if (pattern.find('}') != std::string::npos) return {};
        return {pattern};
    }
    const auto dots = pattern.find("..", open);
    const auto close = pattern.find('}', open);
    // The dots must lie inside the braces: in "a{1}..b" they come after the closing one, so the
    // pattern is refused.
    if (dots == std::string::npos || close == std::string::npos || dots > close) return {};
    const std::string from = pattern.substr(open + 1, dots - open - 1);
    const std::string to = pattern.substr(dots + 2, close - dots - 2);
    if (!AllDigits(from) || !AllDigits(to)) return {};
    const int first = std::stoi(from), last = std::stoi(to);
    if (last < first || last - first >= kMaxRun) return {};
    const std::string head = pattern.substr(0, open), tail = pattern.substr(close + 1);
    // A pattern holds one run; "a{1..2}b{1..2}" fails here because its tail has braces.
    if (tail.find_first_of("{}") != std::string::npos) return {};
    std::vector<std::string> names;
    for (int i = first; i <= last; ++i) {
        char number[16];
        // The width comes from the first number as written: "{08..11}" gives 08, 09, 10, 11, while
        // "{8..11}" gives 8, 9, 10, 11.
        std::snprintf(number, sizeof number, "%0*d", static_cast<int>(from.size()), i);
        names.push_back(head + number + tail);
    }
    return names;
}

FrameList ReadFrameList(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw SourceError(file.string(), 0, "cannot read the frame list");
    FrameList list{.file = file, .sheets = {}};
    std::map<std::string, std::pair<std::string, int>> seen;  // sheet and line of each name
    std::string raw;
    for (int line = 1; std::getline(in, raw); ++line) {
        // The comment goes first, so that a colon inside it does not count as the separator.
        if (const auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
        const auto colon = raw.find(':');
        std::istringstream head(raw.substr(0, colon == std::string::npos ? raw.size() : colon));
        std::string sheet, extra;
        // No word before the colon means a blank or comment line, which is skipped, unless a colon
        // stands there without a sheet name.
        if (!(head >> sheet)) {
            if (colon != std::string::npos)
                throw SourceError(file.string(), line, "a sheet name comes before ':'");
            continue;
        }
        if (colon == std::string::npos || (head >> extra))
            throw SourceError(file.string(), line, "expected \"SHEET: NAME ...\"");
        std::istringstream names(raw.substr(colon + 1));
        // This creates the sheet's entry even when no names follow the colon, and a later line for
        // the same sheet appends to it.
        std::vector<ListedFrame>& frames = list.sheets[sheet];
        for (std::string pattern; names >> pattern;) {
            const std::vector<std::string> expanded = ExpandRun(pattern);
            if (expanded.empty())
                throw SourceError(file.string(), line, "'" + pattern + "' is not a name or NAME{A..B}");
            for (const std::string& name : expanded) {
                // The frame cache keeps one frame of a name, so a name in two sheets would hide one.
                if (const auto [at, added] = seen.emplace(name, std::pair(sheet, line)); !added)
                    throw SourceError(file.string(), line,
                                      "frame '" + name + "' is listed for sheet '" + at->second.first +
                                          "' at line " + std::to_string(at->second.second) +
                                          " already; the frame cache keeps one frame of a name");
                frames.push_back({name, line});
            }
        }
    }
    return list;
}

}  // namespace pack::sheet
