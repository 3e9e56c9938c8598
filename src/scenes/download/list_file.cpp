/*
 * Names, reads and checks the files of the cross-promotion download; no network code is here. A
 * list's text passes through LineReader line by line, and ParseEntry cuts each entry line into a
 * picture path, a plain file name and a link. One malformed entry refuses the whole list, so
 * callers get a complete list or nothing. Shuffled then turns the parsed entries into what the
 * screen reads. Folder names must end in a slash, because file names are appended to them
 * directly.
 */
#include "scenes/download/list_file.h"

#include <stdlib.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <ctime>
#include <numeric>
#include <span>

#include "platform/clock.h"
#include "platform/files.h"

namespace scenes::download {
namespace {

constexpr const char* kDayStampFile = "contime.dat";
// Today gives four characters, so reading up to eight keeps a longer stamp different from it
// instead of cutting it down to a match.
constexpr std::size_t kDayStampLength = 8;
// A line this short (an empty one, say) ends the list.
constexpr std::size_t kEndLineLength = 3;

// Store 1 gives each entry's link as four fields, which are joined with ",".
constexpr int kStoreOfLongLinks = 1;
// The picture path plus the four link parts. It also sizes the array in ParseEntry, so it must not
// be smaller than kFields.
constexpr std::size_t kFieldsOfLongLinks = 5;
constexpr std::size_t kFields = 2;

constexpr int kKoreaType = 1;
constexpr int kJapanType = 2;
constexpr int kDefaultStore = 4;

struct ListNames {
    const char* korea;
    const char* japan;
    const char* other;
};
// By store number, from 1.
constexpr std::array kListNames{
    ListNames{"info_skdl.dat", "info_skdl.dat", "info_skdl.dat"},
    ListNames{"info_kt.dat", "info_kt.dat", "info_kt.dat"},
    ListNames{"info_lg.dat", "info_lg.dat", "info_lg.dat"},
    ListNames{"info_gookr.dat", "info_gooen.dat", "info_gooen.dat"},
    ListNames{"info_ss.dat", "info_ss.dat", "info_ss.dat"},
    ListNames{"info_ioskr.dat", "info_iosjp.dat", "info_iosen.dat"},
};

constexpr std::array<std::string_view, 2> kPictureEndings{".png", ".jpg"};

bool PlainNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// The lines of a text, each without its line end (a "\r" before the "\n" included).
class LineReader {
  public:
    explicit LineReader(std::string_view text) : m_rest(text) {}

    // A final line end gives no extra empty line: "a\r\nb\n" gives "a", "b", then nothing. A blank
    // line in between is an empty view, not nothing. The views point into the caller's text, which
    // must outlive them.
    std::optional<std::string_view> next() {
        if (m_rest.empty()) return std::nullopt;
        const std::size_t end = std::min(m_rest.find('\n'), m_rest.size());
        std::string_view line = m_rest.substr(0, end);
        // When no line end is left, end + 1 would pass the size of the rest, which remove_prefix
        // does not allow.
        m_rest.remove_prefix(std::min(end + 1, m_rest.size()));
        if (line.ends_with('\r')) line.remove_suffix(1);
        return line;
    }

  private:
    std::string_view m_rest;
};

// A picture path may name folders on the server, but never one above the area it is asked in.
bool InsideArea(std::string_view path) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = path.find('/', start);
        // Only a whole part equal to ".." is refused: "a/../b.png" fails at its second part, while
        // "a..b/c.png" passes.
        if (path.substr(start, slash == std::string_view::npos ? slash : slash - start) == "..") return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

// One entry line: its comma-terminated fields, the text after the last of them ignored.
std::optional<ListEntry> ParseEntry(std::string_view line, const ListRules& rules) {
    const std::size_t count = rules.store == kStoreOfLongLinks ? kFieldsOfLongLinks : kFields;
    std::array<std::string_view, kFieldsOfLongLinks> fields;
    std::size_t start = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t comma = line.find(',', start);
        // The last field needs its comma too, and an empty field refuses the line. For store 1,
        // "p/a.png,w,x,y,z," gives the link "w,x,y,z".
        if (comma == std::string_view::npos || comma == start) return std::nullopt;
        fields[i] = line.substr(start, comma - start);
        start = comma + 1;
    }
    ListEntry entry;
    entry.imagePath = fields[0];
    // Without a slash rfind gives npos, and adding 1 wraps it to 0, so the whole path is the name.
    entry.imageName = entry.imagePath.substr(entry.imagePath.rfind('/') + 1);
    if (!InsideArea(entry.imagePath) || !PlainImageName(entry.imageName)) return std::nullopt;
    entry.link = fields[1];
    for (std::size_t i = 2; i < count; ++i) {
        entry.link += ',';
        entry.link += fields[i];
    }
    return entry;
}

}  // namespace

std::string ListFileName(int store, int countryType) {
    const bool known = store >= 1 && store <= static_cast<int>(kListNames.size());
    const ListNames& names = kListNames[static_cast<std::size_t>((known ? store : kDefaultStore) - 1)];
    if (countryType == kKoreaType) return names.korea;
    if (countryType == kJapanType) return names.japan;
    return names.other;
}

bool PlainImageName(std::string_view name) {
    if (name.size() > kMaxImageName) return false;
    for (const std::string_view ending : kPictureEndings) {
        // An ending alone, such as ".png", is no name. The dot is not a plain character, so
        // "a.b.png" is refused as well.
        if (!name.ends_with(ending) || name.size() == ending.size()) continue;
        name.remove_suffix(ending.size());
        return std::all_of(name.begin(), name.end(), PlainNameCharacter);
    }
    return false;
}

std::string VersionOf(std::string_view text) {
    return std::string(LineReader(text).next().value_or("").substr(0, kVersionLength));
}

std::optional<List> ParseList(std::string_view text, const ListRules& rules) {
    LineReader lines(text);
    const auto first = lines.next();
    if (!first || first->size() <= kEndLineLength || first->size() > kMaxLineLength) return std::nullopt;
    List list{std::string(first->substr(0, kVersionLength)), {}};
    while (const auto line = lines.next()) {
        if (line->size() > kMaxLineLength) return std::nullopt;
        if (line->size() <= kEndLineLength) break;
        // An empty package id would be found in every line and drop all entries, hence the first
        // test. A skipped line need not have valid fields, since it never reaches ParseEntry.
        if (!rules.ownPackage.empty() && line->find(rules.ownPackage) != std::string_view::npos) continue;
        auto entry = ParseEntry(*line, rules);
        if (!entry) return std::nullopt;
        list.entries.push_back(std::move(*entry));
    }
    return list;
}

bool PicturesPresent(const List& list, const std::string& folder) {
    return std::all_of(list.entries.begin(), list.entries.end(), [&](const ListEntry& entry) {
        return platform::FileExists(folder + entry.imageName);
    });
}

std::vector<DLInfo> Shuffled(const std::vector<ListEntry>& entries, std::int64_t seedTime) {
    srand48(static_cast<long>(seedTime));
    std::vector<std::size_t> slots(entries.size());
    std::iota(slots.begin(), slots.end(), 0);
    std::vector<DLInfo> shown(entries.size());
    for (const ListEntry& entry : entries) {
        // The slots still free shrink by one per entry, so there is always one to pick. With three
        // entries and a first pick of 1, entry 0 goes to place 1 and the slots become {0, 2}; a
        // next pick of 1 then means place 2.
        const auto pick = static_cast<std::size_t>(lrand48()) % slots.size();
        shown[slots[pick]] = DLInfo{entry.imageName, entry.link};
        slots.erase(slots.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    return shown;
}

std::string Today() {
    const auto now = static_cast<std::time_t>(platform::WallSeconds());
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, 16> text{};
    // tm_mon counts from 0, so 5 March gives "0305".
    std::snprintf(text.data(), text.size(), "%.2d%.2d", local.tm_mon + 1, local.tm_mday);
    return text.data();
}

std::optional<std::string> ReadDayStamp(const std::string& folder) {
    const auto bytes = platform::ReadWholeFile(folder + kDayStampFile);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->begin() + static_cast<std::ptrdiff_t>(
                                                            std::min(bytes->size(), kDayStampLength)));
}

bool WriteDayStamp(const std::string& folder, const std::string& today) {
    std::string error;
    const std::span bytes(reinterpret_cast<const std::uint8_t*>(today.data()), today.size());
    return platform::ReplaceFile(folder + kDayStampFile, bytes, error);
}

}  // namespace scenes::download
