/*
 * Flattens a script and its includes into one list of statements. Source reads a file line by
 * line, collects macro bodies, and hands an include to Include, which calls Source again for the
 * file it finds. Other lines go to Statement, which splits off labels and expands macros by
 * calling itself. One Reader carries the macros, the file list and the output through the whole
 * recursion, so a macro must be defined before the line that uses it, but may come from an earlier
 * include. Mistakes leave by exception through Fail.
 */
#include "pack/asm/source.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>

#include "pack/asm/expression.h"

namespace pack {
namespace {

// Ends the expansion of a macro that calls itself, directly or through others.
constexpr int kMaxMacroDepth = 16;

// A '#' or ';' inside quotes is text, so in: bytes "a;b" ; note, only the part from the second ';'
// is cut.
std::string_view StripComment(std::string_view s) {
    bool quoted = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '"') quoted = !quoted;
        if (!quoted && (s[i] == '#' || s[i] == ';')) return s.substr(0, i);
    }
    return s;
}

// "name: rest" gives name and rest.
std::optional<std::pair<std::string, std::string_view>> SplitLabel(std::string_view s) {
    const std::size_t colon = s.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    const std::string_view name = Trim(s.substr(0, colon));
    // A colon inside a string does not make a label: in bytes "a:b" the part before the colon
    // holds a space and a quote, so it is no name.
    if (!IsName(name)) return std::nullopt;
    return std::pair{std::string(name), Trim(s.substr(colon + 1))};
}

// The body lines are stored trimmed and without comments, but are not examined until the macro is
// used.
struct Macro {
    Location where;
    std::vector<std::string> params;
    std::vector<std::string> body;
};

// Replaces each parameter name standing as a whole name outside quotes by its argument.
std::string Substitute(std::string_view text, const Macro& macro, const std::vector<std::string>& args) {
    std::string out;
    bool quoted = false;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        const bool starts = std::isalpha(static_cast<unsigned char>(c)) || c == '_' || c == '.';
        if (c == '"') quoted = !quoted;
        if (quoted || !starts) {
            out += c;
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && IsName(text.substr(i, end - i + 1))) ++end;
        const std::string_view name = text.substr(i, end - i);
        const auto param = std::find(macro.params.begin(), macro.params.end(), name);
        out += param == macro.params.end() ? std::string(name) : args[param - macro.params.begin()];
        i = end;
    }
    return out;
}

class Reader {
  public:
    Reader(const SourceReader& reader, const SearchPath& searchPath)
        : reader_(reader), searchPath_(searchPath) {}

    void Source(std::string_view text, const std::filesystem::path& file) {
        // Normalised so that two spellings of one path, such as x/../a and a, count as the same
        // file.
        const std::string name = file.lexically_normal().generic_string();
        // Only files still being read are looked at, so including a file twice in a row is no
        // cycle. The mistake is placed at the include line that closes the loop.
        if (std::find(open_.begin(), open_.end(), name) != open_.end())
            Fail(including_, "include cycle: '" + name + "'");
        open_.push_back(name);
        if (std::find(files_.begin(), files_.end(), name) == files_.end()) files_.push_back(name);
        std::istringstream in{std::string(text)};
        std::string raw;
        Location where{name, 0};
        // Local to this call, so a macro must end in the file where it began.
        std::optional<std::pair<std::string, Macro>> defining;
        while (std::getline(in, raw)) {
            ++where.line;
            const std::string_view s = Trim(StripComment(raw));
            if (s.empty()) continue;
            const auto [head, rest] = SplitHead(s);
            if (defining) {
                if (head == "macro") Fail(where, "macro inside macro '" + defining->first + "'");
                // Only a bare "end" closes the macro; with anything after it, the line becomes
                // part of the body.
                if (head == "end" && rest.empty()) {
                    // The name becomes known only here. Define has already refused a duplicate, so
                    // insert does not meet an existing entry.
                    macros_.insert(std::move(*defining));
                    defining.reset();
                } else {
                    defining->second.body.emplace_back(s);
                }
            } else if (head == "include") {
                Include(where, rest, file);
            } else if (head == "macro") {
                defining = Define(where, rest);
            } else {
                Statement(where, s, 0);
            }
        }
        if (defining) Fail(defining->second.where, "macro '" + defining->first + "' has no end");
        open_.pop_back();
    }

    Sources Take() { return {std::move(lines_), std::move(files_)}; }

  private:
    void Include(const Location& where, std::string_view rest, const std::filesystem::path& file) {
        const std::optional<std::string> name = StringLiteral(rest);
        if (!name) Fail(where, "include takes one quoted file name");
        const std::filesystem::path beside = (file.parent_path() / *name).lexically_normal();
        std::filesystem::path path = beside;
        // The file beside the including one wins over the search path. An empty file still counts
        // as found, because only an empty optional moves the search on.
        std::optional<std::string> text = reader_(path);
        for (std::size_t i = 0; !text && i < searchPath_.size(); ++i) {
            path = (searchPath_[i] / *name).lexically_normal();
            text = reader_(path);
        }
        if (!text && searchPath_.empty()) Fail(where, "cannot read '" + beside.generic_string() + "'");
        if (!text) {
            std::string folders;
            for (const std::filesystem::path& folder : searchPath_)
                folders += (folders.empty() ? "" : ", ") + folder.generic_string();
            Fail(where, "cannot read '" + *name + "': not beside the file nor in " + folders);
        }
        const Location saved = including_;
        // Set before Source, which reports a cycle at this line, and put back afterwards for the
        // file that goes on being read.
        including_ = where;
        Source(*text, path);
        including_ = saved;
    }

    std::pair<std::string, Macro> Define(const Location& where, std::string_view rest) {
        const auto [name, params] = SplitHead(rest);
        if (!IsName(name)) Fail(where, "macro needs a name");
        // Statement looks for macros before anything else, so a macro with such a name would hide
        // the directive or operation.
        if (IsDirective(name) || FindOperation(name))
            Fail(where, "the name '" + std::string(name) + "' is taken");
        // This also stops a file that defines a macro from being included twice.
        if (const auto before = macros_.find(name); before != macros_.end())
            Fail(where, "macro '" + std::string(name) + "' is defined twice (first at " +
                            before->second.where.file + ":" + std::to_string(before->second.where.line) +
                            ")");
        Macro macro{where, SplitOperands(params), {}};
        for (const std::string& param : macro.params)
            if (!IsName(param)) Fail(where, "bad macro parameter '" + param + "'");
        return {std::string(name), std::move(macro)};
    }

    // Appends what one statement yields: "loop: wait 1" gives the lines "loop:" and "wait 1". The
    // depth grows only with macro expansion, not with labels.
    void Statement(const Location& where, std::string_view s, int depth) {
        if (const auto label = SplitLabel(s)) {
            lines_.push_back({where, label->first + ":"});
            if (!label->second.empty()) Statement(where, label->second, depth);
            return;
        }
        const auto [head, rest] = SplitHead(s);
        const auto macro = macros_.find(std::string(head));
        if (macro == macros_.end()) {
            lines_.push_back({where, std::string(s)});
            return;
        }
        if (depth == kMaxMacroDepth) Fail(where, "macros nested too deep in '" + macro->first + "'");
        const std::vector<std::string> args = SplitOperands(rest);
        if (args.size() != macro->second.params.size())
            Fail(where, "wrong operand count for macro '" + macro->first +
                            "': " + std::to_string(args.size()) + " given, " +
                            std::to_string(macro->second.params.size()) + " expected");
        // Lines from a macro keep the location of the outermost call, so a later mistake points at
        // the line that used the macro. Each line goes through Statement again, so a body may hold
        // labels and further macro calls.
        for (const std::string& body : macro->second.body)
            Statement(where, Substitute(body, macro->second, args), depth + 1);
    }

    const SourceReader& reader_;
    const SearchPath& searchPath_;
    // The chain of files being read, outermost first; Source pushes on entry and pops at its end.
    std::vector<std::string> open_;
    std::vector<std::string> files_;
    Location including_;
    // The transparent comparison lets Define search with a string_view.
    std::map<std::string, Macro, std::less<>> macros_;
    std::vector<Line> lines_;
};
}  // namespace

// Failure does not derive from std::exception, so a handler for that type does not catch it.
[[noreturn]] void Fail(const Location& where, std::string message) {
    throw Failure{{where.file, where.line, std::move(message)}};
}

Sources ReadSources(std::string_view text, const std::filesystem::path& file, const SourceReader& reader,
                    const SearchPath& searchPath) {
    Reader sources(reader, searchPath);
    sources.Source(text, file);
    return sources.Take();
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Empty text gives no operands, but an empty place between commas counts: "1,,2" gives three
// parts, the second empty. For 1, (2, 3), "a,b" the result is also three parts.
std::vector<std::string> SplitOperands(std::string_view s) {
    std::vector<std::string> parts;
    s = Trim(s);
    if (s.empty()) return parts;
    bool quoted = false;
    int depth = 0;
    std::size_t start = 0;
    // Runs one step past the end, so that the last operand is added by the same code as the
    // others.
    for (std::size_t i = 0; i <= s.size(); ++i) {
        if (i < s.size()) {
            const char c = s[i];
            if (c == '"') quoted = !quoted;
            if (quoted) continue;
            if (c == '(') ++depth;
            if (c == ')') --depth;
            if (c != ',' || depth > 0) continue;
        }
        parts.emplace_back(Trim(s.substr(start, i - start)));
        start = i + 1;
    }
    return parts;
}

// Expects trimmed text, since a leading space would give an empty head. Both views point into s.
std::pair<std::string_view, std::string_view> SplitHead(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size() && !std::isspace(static_cast<unsigned char>(s[i]))) ++i;
    return {s.substr(0, i), Trim(s.substr(i))};
}

std::optional<std::string> StringLiteral(std::string_view s) {
    // The length test keeps a lone quote from serving as both the opening and the closing one.
    if (s.size() < 2 || s.front() != '"' || s.back() != '"') return std::nullopt;
    const std::string_view inner = s.substr(1, s.size() - 2);
    if (inner.find('"') != std::string_view::npos) return std::nullopt;
    return std::string(inner);
}

// Define uses this list to keep macros off these names, including those that Source itself does
// not act on.
bool IsDirective(std::string_view name) {
    static constexpr std::string_view kDirectives[] = {"const", "include", "macro", "end", "wait", "word",
                                                       "long",  "address", "bytes", "org", "align"};
    return std::find(std::begin(kDirectives), std::end(kDirectives), name) != std::end(kDirectives);
}

const game::OperationForm* FindOperation(std::string_view name) {
    if (name == game::kNotImplementedName) return nullptr;
    for (const game::OperationForm& op : game::kOperationForms)
        if (op.name == name) return &op;
    return nullptr;
}

}  // namespace pack
