// The texts every screen builds: printf-style texts, frame names with a state number, resource paths,
// numbers, count-downs, dates and display names cut to a width. Every text result lives in one shared ring
// of eight slots, so callers never free one: a result stays valid until seven more have been produced,
// and the eighth takes its slot. Texts longer than a slot holds are cut on a character boundary.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ui {

inline constexpr std::size_t kRingSlotCount = 8;
inline constexpr std::size_t kRingSlotBytes = 512;
inline constexpr std::size_t kRingTextMax = kRingSlotBytes - 1;  // bytes before the terminator

// ---- Texts in the ring ----

// printf-style formatting.
const char* strFormat(const char* format, ...) __attribute__((format(printf, 1, 2)));
// `name` with its last character replaced by the digit state % 10 and, when state is above 9, the
// character before it by the digit state / 10 ("btn_00" with 12 gives "btn_12"). Only 0 to 99 are used.
const char* strKind(std::string_view name, std::int8_t state);
// "<name>.pkm".
const char* strExt(std::string_view name);
const char* intToStr(std::int64_t value);
// Decimal with a "," between groups of three digits (1234567 gives "1,234,567"); a sign stays in front.
const char* intToComma(std::int64_t value);
// Days, hours and minutes in words; a negative value counts as 0.
const char* intToDate(std::int32_t seconds, bool detailed);
// A count-down: "m:ss", or "h:mm:ss" from an hour on; whole days are dropped and a negative value is
// "0:00".
const char* intToTime(std::int32_t seconds);
// The text cut to a display width of n full-width characters (an ASCII character is two thirds of one),
// never inside a character, with "…" appended when anything was cut.
const char* splitUTF8(std::string_view text, int n);
// The local date and time, "2026-12-29 16:05:09"; the local date, "2026-12-29".
const char* nowTime();
const char* nowDate();
// The path of a bitmap font in the folder of the current menu scale ("fhd/NAME.txt" or "fsd/NAME.txt").
const char* fontFile(std::string_view name);
// The picture of a country flag, "flag/f_CC.png". `code` holds the two letters as its bytes, the first in
// the lowest byte and a zero byte after them; any other word (it comes from a peer) gives the stand-in
// "flag/f_non.png".
const char* strFlagPng(std::int32_t code);

// ---- Values ----

// The leading hexadecimal digits among the first two characters (0 to 255; 0 when there is none).
int strToHex2(std::string_view text);
// The four-digit number in characters 3 to 6 (counted from 0); a character that is not a decimal digit,
// or is missing, counts 0.
int codeToInt(std::string_view text);
// Seconds since the epoch of 00:00:00 local time on that day (month 1 to 12), as a 32-bit value.
std::int32_t secDate(int year, int month, int day);
// Blocks the calling thread.
void milliSleep(int milliseconds);

}  // namespace ui
