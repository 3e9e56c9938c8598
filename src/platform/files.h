// The game's files: packaged files read whole from the package folder, and the writable data folder,
// whose files are replaced whole so that a crash or a full disk never leaves half a file.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The folders, set by the host at start. A folder name is kept with a trailing "/" (an empty one stays
// empty, the current folder), so a file's path is the folder followed directly by the file name.
void SetPackageFolder(std::string folder);
const std::string& PackageFolder();
void SetDataFolder(std::string folder);
const std::string& DataFolder();

// The whole file; nothing when it cannot be opened or read.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const std::string& path);
// A packaged file by its name inside the package, such as "rom/seq.bin".
std::optional<std::vector<std::uint8_t>> ReadPackagedFile(std::string_view name);

bool FileExists(const std::string& path);

// Replaces the file at `path` with `bytes`: writes "<path>.<process id>.tmp", syncs it and renames it over
// the file, so the file holds the old or the new bytes at every moment, whatever stops the process. On
// failure the old file is left as it was and `error` tells why. Callers in one process serialise the
// replacements of one path.
bool ReplaceFile(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error);

// Renames `from` to `to`, replacing `to`.
bool RenameFile(const std::string& from, const std::string& to, std::string& error);

// A file name made of an outside name (an account, a player id): letters, digits, "@", ".", "_" and "-"
// stand as they are, any other byte becomes "%" and two hex digits. Distinct names give distinct file
// names, and none holds a "/".
std::string EscapedFileName(std::string_view name);

}  // namespace platform
