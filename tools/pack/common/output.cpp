/*
 * Collects a command's outputs in memory, then passes each to WriteOutput, which compares it with
 * the file on disk before replacing it.
 */
#include "pack/common/output.h"

#include <stdexcept>

#include "platform/files.h"

namespace pack {

void Outputs::add(std::filesystem::path path, std::vector<std::uint8_t> bytes) {
    files_.push_back({std::move(path), std::move(bytes)});
}

void Outputs::add(std::filesystem::path path, std::string_view text) {
    add(std::move(path), std::vector<std::uint8_t>(text.begin(), text.end()));
}

void Outputs::write() const {
    for (const File& f : files_) WriteOutput(f.path, f.bytes);
}

void WriteOutput(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    // The sizes must be compared first, because std::equal reads as many new bytes as the old file
    // holds.
    if (const auto old = platform::ReadWholeFile(path.string());
        old && old->size() == bytes.size() && std::equal(old->begin(), old->end(), bytes.begin()))
        return;
    // The result is not looked at, as ReplaceFile reports whether the file could be written.
    std::error_code ignored;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ignored);
    std::string error;
    if (!platform::ReplaceFile(path.string(), bytes, error))
        throw std::runtime_error("cannot write " + path.string() + ": " + error);
}

}  // namespace pack
