// Reading script sources: a file and the files it includes, without comments and with macros expanded,
// as one list of statements, each with the file and line it came from. Also the splitting of statement text
// and the reserved names that the assembler's passes share.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/seq/forms.h"
#include "pack/asm/assembler.h"

namespace pack {

struct Location {
    std::string file;
    int line = 0;
};

// A mistake in a source; assembling stops at the first one.
struct Failure {
    Diagnostic diagnostic;
};

[[noreturn]] void Fail(const Location& where, std::string message);

// One statement or one label ("name:"), without its comment.
struct Line {
    Location where;
    std::string text;
};

struct Sources {
    std::vector<Line> lines;
    std::vector<std::string> files;  // every file read, the first one first
};

// Includes are looked for beside the including file, then in each folder of the search path in turn.
Sources ReadSources(std::string_view text, const std::filesystem::path& file, const SourceReader& reader,
                    const SearchPath& searchPath = {});

std::string_view Trim(std::string_view s);
// Splits at the commas outside quotes and parentheses.
std::vector<std::string> SplitOperands(std::string_view s);
// The first word of a statement and the rest.
std::pair<std::string_view, std::string_view> SplitHead(std::string_view s);
// The text between double quotes.
std::optional<std::string> StringLiteral(std::string_view s);

bool IsDirective(std::string_view name);
// The operation of a table name; none for the name the numbers without an operation share.
const game::OperationForm* FindOperation(std::string_view name);

}  // namespace pack
