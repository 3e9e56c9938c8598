// The download's files in the writable folder: the list of other applications (its name by store and
// country, its lines and fields, the names a picture may have), the order the screen shows it in, and
// "contime.dat", the day of the last check.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scenes/download/download.h"

namespace scenes::download {

inline constexpr std::size_t kMaxLineLength = 127;
inline constexpr std::size_t kMaxImageName = 15;
inline constexpr std::size_t kVersionLength = 8;
inline constexpr std::size_t kMaxPackageId = 47;

// What a list is read against.
struct ListRules {
    std::string ownPackage;  // lines holding it are left out
    int store = 0;           // store 1's links are four fields long
};

struct ListEntry {
    std::string imagePath;  // as the server names the picture
    std::string imageName;  // its last part: the picture's file in the writable folder
    std::string link;
};

struct List {
    std::string version;
    std::vector<ListEntry> entries;
};

// The list's file name for `store` and `countryType`.
std::string ListFileName(int store, int countryType);

// A picture file name the download may write: letters, digits, "_" and "-", then ".png" or ".jpg", at
// most 15 characters in all.
bool PlainImageName(std::string_view name);

// The first 8 characters of the list's first line.
std::string VersionOf(std::string_view text);

// The list in `text`; nothing when it breaks the format (a line over 127 characters, no version line, an
// entry without its fields, a picture path with a ".." part or a picture name that is not plain).
std::optional<List> ParseList(std::string_view text, const ListRules& rules);

// Whether every picture of `list` is a file in `folder`.
bool PicturesPresent(const List& list, const std::string& folder);

// The entries as the screen reads them, in a random order drawn with srand48 from `seedTime`.
std::vector<DLInfo> Shuffled(const std::vector<ListEntry>& entries, std::int64_t seedTime);

// Today as four digits, month then day, in local time on the program's clock.
std::string Today();

// The first 8 bytes of "contime.dat" in `folder`; nothing when it cannot be read.
std::optional<std::string> ReadDayStamp(const std::string& folder);
// Notes `today` as the day of the last check.
bool WriteDayStamp(const std::string& folder, const std::string& today);

}  // namespace scenes::download
