/*
 * Turns numbers, times, names and UTF-8 texts into terminated C strings, and reads small numbers
 * back out of texts. The text functions take a slot from NextSlot by one of three routes:
 * strFormat prints into it through FormatV, Store copies into it, and splitUTF8 fills its own.
 * Each route bounds its length so that the terminator fits and no character is left half written.
 * The ring is the state they share, so a pointer returned here is a loan that later calls
 * overwrite. The value readers at the end, secDate and milliSleep do not touch the ring.
 */
#include "ui/format/text.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <thread>

#include "ui/format/utf8.h"
#include "ui/metrics.h"

namespace ui {
namespace {

struct TextRing {
    // Atomic because splitUTF8 also runs on a platform thread; the slots themselves have no lock.
    std::atomic<std::uint32_t> counter{0};
    std::array<std::array<char, kRingSlotBytes>, kRingSlotCount> slots{};
};

TextRing strRing;

constexpr std::uint32_t kSlotMask = kRingSlotCount - 1;
static_assert((kRingSlotCount & kSlotMask) == 0, "the slot is picked with a mask");

char* NextSlot() {
    // fetch_add returns the old count, so concurrent callers get different numbers and the first
    // text goes to slot 0. Relaxed order is enough for that, but it does not order the writes to
    // the slots. With 8 slots the mask is 7, so count 8 is slot 0 again, and the wrap at 2^32
    // keeps the sequence unbroken.
    return strRing.slots[strRing.counter.fetch_add(1, std::memory_order_relaxed) & kSlotMask].data();
}

constexpr std::string_view kEllipsis = "\u2026";

using utf8::IsContinuationByte;
using utf8::WholeCharacters;

// Bytes of the sequence a lead byte opens (1 for ASCII and for stray continuation bytes).
std::size_t SequenceLength(char c) {
    // Plain char may be signed; without the cast a lead byte such as 0xE2 would be negative and
    // fail every comparison below.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0xF0) return 4;
    if (byte >= 0xE0) return 3;
    if (byte >= 0xC0) return 2;
    return 1;
}

// Drops a character whose last bytes were cut off the end of `text` (length bytes, terminated).
void DropCutCharacter(char* text, std::size_t length) {
    constexpr std::size_t kMaxContinuationBytes = 3;
    // Steps back over the trailing continuation bytes to the lead byte and compares the length it
    // promises with the bytes present. If E2 80 is left of a three-byte character, 3 > 2 cuts the
    // text at E2; with all three bytes there, 3 > 3 fails and the character stays.
    std::size_t lead = length;
    while (lead > 0 && length - lead < kMaxContinuationBytes && IsContinuationByte(text[lead - 1])) --lead;
    if (lead == 0) return;
    --lead;
    if (SequenceLength(text[lead]) > length - lead) text[lead] = '\0';
}

char* Store(std::string_view text) {
    char* slot = NextSlot();
    const std::size_t kept = WholeCharacters(text, kRingTextMax);
    std::memcpy(slot, text.data(), kept);
    slot[kept] = '\0';
    return slot;
}

const char* FormatV(const char* format, std::va_list args) {
    char* slot = NextSlot();
    // The result is the length the whole text needs without its terminator: 511 fits, while 512 or
    // more means that the slot holds only the first 511 bytes. A negative result is an error and
    // gives an empty text.
    const int needed = std::vsnprintf(slot, kRingSlotBytes, format, args);
    if (needed < 0) {
        slot[0] = '\0';
    } else if (static_cast<std::size_t>(needed) > kRingTextMax) {
        DropCutCharacter(slot, kRingTextMax);
    }
    return slot;
}

// Precision for "%.*s", which stops printf at the end of a view that need not be terminated. The
// cap keeps the cast to int in range.
int Length(std::string_view text) { return static_cast<int>(std::min(text.size(), kRingTextMax)); }

char Digit(int value) { return static_cast<char>('0' + value); }

constexpr std::int32_t kSecondsPerMinute = 60;
constexpr std::int32_t kSecondsPerHour = 3600;
constexpr std::int32_t kSecondsPerDay = 86400;
constexpr std::int32_t kMinutesPerHour = 60;
constexpr std::int32_t kHoursPerDay = 24;

// splitUTF8 measures in thirds of a full-width character.
constexpr std::int64_t kUnitsPerCharacter = 3;
constexpr std::int64_t kAsciiUnits = 2;
constexpr std::int64_t kLeadByteUnits = 3;

// A character's whole width is charged to its first byte and its continuation bytes add 0, so in
// splitUTF8 the limit can only be passed at the start of a character.
std::int64_t Units(char c) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) return kAsciiUnits;
    if (byte >= 0xC0) return kLeadByteUnits;
    return 0;
}

constexpr std::size_t kCountryLetters = 2;
constexpr std::string_view kUnknownCountry = "non";

bool IsAsciiLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::tm LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

constexpr int kTmYearBase = 1900;

}  // namespace

const char* strFormat(const char* format, ...) {
    std::va_list args;
    va_start(args, format);
    const char* text = FormatV(format, args);
    va_end(args);
    return text;
}

const char* strKind(std::string_view name, std::int8_t state) {
    // The digits are written into the copy in the slot, never into `name`. A state below 10 leaves
    // the tens place as the name has it: "btn_12" with 5 gives "btn_15". An empty name stays
    // empty.
    char* slot = Store(name);
    const std::size_t length = std::strlen(slot);
    if (length >= 1) slot[length - 1] = Digit(state % 10);
    if (state > 9 && length >= 2) slot[length - 2] = Digit(state / 10);
    return slot;
}

const char* strExt(std::string_view name) { return strFormat("%.*s.pkm", Length(name), name.data()); }

const char* intToStr(std::int64_t value) { return strFormat("%lld", static_cast<long long>(value)); }

const char* intToComma(std::int64_t value) {
    constexpr int kGroup = 3;
    // 19 digits, 6 commas and the sign of the lowest 64-bit value.
    std::array<char, 32> text{};
    std::size_t at = text.size() - 1;  // the terminator stays in the last place
    // Negated as unsigned, because the lowest 64-bit value has no positive signed counterpart.
    std::uint64_t magnitude =
        value < 0 ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
    int digits = 0;
    // Digits are written from right to left, with a comma just before the 4th, 7th and further
    // digits, so 123 gets none and 1234 becomes "1,234". The test comes last so that 0 still
    // yields one digit.
    do {
        if (digits > 0 && digits % kGroup == 0) text[--at] = ',';
        text[--at] = Digit(static_cast<int>(magnitude % 10));
        magnitude /= 10;
        ++digits;
    } while (magnitude != 0);
    if (value < 0) text[--at] = '-';
    return Store(std::string_view(&text[at]));
}

const char* intToDate(std::int32_t seconds, bool detailed) {
    if (seconds < 0) seconds = 0;
    // 90000 seconds are 1 day, 25 % 24 = 1 hour and 1500 % 60 = 0 minutes. The short form shows
    // only the largest part, so that value reads as one day, and anything under an hour reads as 0
    // hours.
    const std::int32_t days = seconds / kSecondsPerDay;
    const std::int32_t hours = seconds / kSecondsPerHour % kHoursPerDay;
    const std::int32_t minutes = seconds / kSecondsPerMinute % kMinutesPerHour;
    if (detailed) {
        if (days == 0) return strFormat("%d시간 %d분", hours, minutes);
        return strFormat("%d일 %d시간 %d분", days, hours, minutes);
    }
    if (days > 0) return strFormat("%d일", days);
    return strFormat("%d시간", hours);
}

const char* intToTime(std::int32_t seconds) {
    if (seconds < 0) return strFormat("%d:%02d", 0, 0);
    // Each part subtracts what the larger unit already covers: 90061 seconds give 25 - 24 = 1 hour
    // and 1501 - 1500 = 1 minute, hence "1:01:01". As the day is dropped first, 86405 seconds have
    // no hour left and show "0:05".
    const std::int32_t hoursInDay = seconds / kSecondsPerHour - seconds / kSecondsPerDay * kHoursPerDay;
    const std::int32_t minutes = seconds / kSecondsPerMinute - seconds / kSecondsPerHour * kMinutesPerHour;
    const std::int32_t secs = seconds % kSecondsPerMinute;
    if (hoursInDay == 0) return strFormat("%d:%02d", minutes, secs);
    return strFormat("%d:%02d:%02d", hoursInDay, minutes, secs);
}

const char* splitUTF8(std::string_view text, int n) {
    // The 64-bit factor keeps the product from overflowing for any n. With n = 2 the limit is 6
    // units: "abc" fits exactly, and "abcd" reaches 8 at the "d" and becomes "abc…". The ellipsis
    // is not counted in the width.
    const std::int64_t limit = kUnitsPerCharacter * n;
    std::int64_t width = 0;
    std::size_t kept = text.size();
    for (std::size_t i = 0; i < text.size(); ++i) {
        width += Units(text[i]);
        if (width > limit) {
            kept = i;
            break;
        }
    }
    char* slot = NextSlot();
    // A text that is narrow enough but too long for the slot also takes the cut path below.
    if (kept == text.size() && kept <= kRingTextMax) {
        std::memcpy(slot, text.data(), kept);
        slot[kept] = '\0';
        return slot;
    }
    // Cut: the ellipsis must fit in the slot too.
    kept = WholeCharacters(text.substr(0, kept), kRingTextMax - kEllipsis.size());
    // At most 508 bytes of text, 3 of the ellipsis and the terminator fill the 512-byte slot
    // exactly.
    std::memcpy(slot, text.data(), kept);
    std::memcpy(slot + kept, kEllipsis.data(), kEllipsis.size());
    slot[kept + kEllipsis.size()] = '\0';
    return slot;
}

const char* nowTime() {
    const std::tm now = LocalNow();
    return strFormat("%d-%02d-%02d %02d:%02d:%02d", now.tm_year + kTmYearBase, now.tm_mon + 1, now.tm_mday,
                     now.tm_hour, now.tm_min, now.tm_sec);
}

const char* nowDate() {
    const std::tm now = LocalNow();
    return strFormat("%4d-%02d-%02d", now.tm_year + kTmYearBase, now.tm_mon + 1, now.tm_mday);
}

const char* fontFile(std::string_view name) {
    // The full-scale fonts serve the 640-wide menu design only.
    const char* folder = CVDNGrp::fMenuRate == 1.0f ? "hd" : "sd";
    return strFormat("f%s/%.*s.txt", folder, Length(name), name.data());
}

const char* strFlagPng(std::int32_t code) {
    const auto word = static_cast<std::uint32_t>(code);
    const std::array<char, kCountryLetters> letters{static_cast<char>(word & 0xFFu),
                                                    static_cast<char>((word >> 8) & 0xFFu)};
    // Only ASCII letters pass, so no separator or control byte from the word can get into the
    // path. The bytes 0x4B, 0x52, 0 give "flag/f_KR.png"; the letters keep their case.
    const bool twoLetters = IsAsciiLetter(static_cast<unsigned char>(letters[0])) &&
                            IsAsciiLetter(static_cast<unsigned char>(letters[1])) &&
                            ((word >> 16) & 0xFFu) == 0;
    const std::string_view country =
        twoLetters ? std::string_view(letters.data(), letters.size()) : kUnknownCountry;
    return strFormat("flag/f_%.*s.png", static_cast<int>(country.size()), country.data());
}

int strToHex2(std::string_view text) {
    constexpr std::size_t kDigits = 2;
    int value = 0;
    for (std::size_t i = 0; i < kDigits && i < text.size(); ++i) {
        const int digit = HexValue(text[i]);
        // Stops at the first character that is not a hexadecimal digit and keeps what was read:
        // "1G" gives 1, "F" gives 15.
        if (digit < 0) break;
        value = value * 16 + digit;
    }
    return value;
}

int codeToInt(std::string_view text) {
    constexpr std::size_t kFirst = 3;
    constexpr std::size_t kDigits = 4;
    int value = 0;
    for (std::size_t i = kFirst; i < kFirst + kDigits; ++i) {
        const char c = i < text.size() ? text[i] : '\0';
        // A bad or missing character still takes up its decimal place, so "ABC12" gives 1200, not
        // 12.
        value = value * 10 + (c >= '0' && c <= '9' ? c - '0' : 0);
    }
    return value;
}

std::int32_t secDate(int year, int month, int day) {
    std::tm local{};
    local.tm_year = year - kTmYearBase;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    // Makes mktime read the fields as standard time instead of working out daylight saving itself.
    // mktime also carries fields that are out of range, so month 13 becomes January of the next
    // year.
    local.tm_isdst = 0;
    return static_cast<std::int32_t>(std::mktime(&local));
}

void milliSleep(int milliseconds) {
    if (milliseconds > 0) std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace ui
