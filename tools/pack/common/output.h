// The outputs of one command, gathered in memory and written together once the whole product is good.
// Each file is replaced whole, and a file whose bytes have not changed is left untouched, so that what
// depends on it is not rebuilt.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pack {

class Outputs {
  public:
    void add(std::filesystem::path path, std::vector<std::uint8_t> bytes);
    void add(std::filesystem::path path, std::string_view text);
    // Writes every file (making folders as needed); throws std::runtime_error naming a file it cannot write.
    void write() const;

  private:
    struct File {
        std::filesystem::path path;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<File> files_;
};

// Writes one file as Outputs does.
void WriteOutput(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace pack
