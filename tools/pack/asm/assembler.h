// The script assembler: turns script sources (one statement a line, with labels, constants, includes and
// macros) into the data image's big-endian words at a given base address, with the labels' addresses.
// Operation names and operand forms come from the interpreter's own table. A mistake in a source gives
// "file:line: message" and no output.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pack {

// Reads an included source; empty when it cannot be read.
using SourceReader = std::function<std::optional<std::string>(const std::filesystem::path& path)>;

// Folders in which an include that is not found beside its including file is looked for, in order.
using SearchPath = std::vector<std::filesystem::path>;

// Reads sources from the file system.
std::optional<std::string> ReadSourceFile(const std::filesystem::path& path);

struct Diagnostic {
    std::string file;
    int line = 0;
    std::string message;

    std::string Text() const;  // "file:line: message"
};

struct Assembly {
    std::uint32_t base = 0;
    std::vector<std::uint8_t> bytes;                           // big-endian words, starting at base
    std::map<std::string, std::uint32_t, std::less<>> labels;  // data-image addresses
    std::vector<std::string> sources;                          // every file read, the first one first
};

struct AssembleResult {
    std::optional<Assembly> assembly;  // empty when there is an error
    std::optional<Diagnostic> error;
};

struct AssembleOptions {
    SourceReader reader = ReadSourceFile;
    SearchPath searchPath{};  // for includes not found beside the including file
    // The first address the image may not reach; the statement that would reach it is the mistake.
    std::uint64_t end = std::uint64_t{1} << 32;
};

// Assembles text, named file for messages and for includes (beside the including file, else in the
// search path), at base (even).
AssembleResult Assemble(std::string_view text, const std::filesystem::path& file, std::uint32_t base,
                        const AssembleOptions& options);
AssembleResult AssembleFile(const std::filesystem::path& file, std::uint32_t base,
                            const AssembleOptions& options);
AssembleResult Assemble(std::string_view text, const std::filesystem::path& file, std::uint32_t base,
                        const SourceReader& reader = ReadSourceFile);
AssembleResult AssembleFile(const std::filesystem::path& file, std::uint32_t base,
                            const SourceReader& reader = ReadSourceFile);

// For tests that build data images from a few script lines: the bytes of text assembled at base; throws
// std::runtime_error with the message of a mistake.
std::vector<std::uint8_t> AssembleToImage(std::string_view text, std::uint32_t base);

}  // namespace pack
