/*
 * Checks the text, ranking and label functions of the ui code, from number formatting up to the
 * pixels of outlined labels and rich text pictures. Most tests are tables of inputs and expected
 * results walked by one loop, so a new case is usually one new row. The text functions return
 * pointers into a shared ring of slots, which the first tests pin down before the later ones rely
 * on it. The ranking tests fill global storage and clear it again at their end. The label tests
 * share a fixture that puts a font into a package folder, draws a node for one frame and reads
 * pixels back, with rows counted from the bottom.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/gl_fixture.h"
#include "engine/label_ttf.h"
#include "engine/render_texture.h"
#include "engine/sprite.h"
#include "engine/texture.h"
#include "storage/init_table.h"
#include "storage/records.h"
#include "ui/format/labels.h"
#include "ui/format/ranks.h"
#include "ui/format/text.h"
#include "ui/metrics.h"

namespace ui {
namespace {

using engine::testing::GlFixture;
using engine::testing::Near;
using engine::testing::Rgb;
using Rgba = std::array<std::uint8_t, 4>;

// A text is whole UTF-8 characters: every sequence complete.
::testing::AssertionResult WholeUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        // The cast matters where char is signed: a byte such as 0xED would otherwise compare as
        // negative and pass for ASCII.
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80    ? 1
                                   : lead >= 0xF0 ? 4
                                   : lead >= 0xE0 ? 3
                                   : lead >= 0xC0 ? 2
                                                  : 0;
        // Length 0 means a continuation byte stands where a character should start. The size test
        // comes before the loop reads the following bytes: with three bytes left of a four-byte
        // character it fails here and never indexes past the end.
        if (length == 0 || i + length > text.size())
            return ::testing::AssertionFailure() << "broken character at byte " << i << " of " << text.size();
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                return ::testing::AssertionFailure() << "broken character at byte " << i;
        }
        i += length;
    }
    return ::testing::AssertionSuccess();
}

std::string Repeat(std::string_view piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i) text += piece;
    return text;
}

// One word in each of the nine languages of the messages.
struct LanguageText {
    const char* language;
    const char* text;
};
constexpr LanguageText kNineLanguages[] = {
    {"English", "Commander"},   {"Korean", "하늘의전사"}, {"Chinese", "天空战士们"},
    {"Japanese", "こんにちは"}, {"French", "Éléphant"},   {"German", "Größe"},
    {"Spanish", "España"},      {"Russian", "Привет"},    {"Portuguese", "Ação"},
};

// ---- The ring ----

TEST(FormatRing, ResultStaysValidForSevenMoreAndTheNinthTakesTheFirstSlot) {
    // Pointers are kept, not copies, because the test is about which slot each call returns. With
    // eight slots, call 8 lands on the slot of call 0, so results[0] now reads "result 8" while
    // results 1 to 7 still hold their own texts.
    std::vector<const char*> results;
    for (int i = 0; i < 9; ++i) results.push_back(strFormat("result %d", i));
    EXPECT_EQ(results[8], results[0]);
    EXPECT_STREQ(results[0], "result 8");
    for (int i = 1; i < 8; ++i)
        EXPECT_STREQ(results[static_cast<std::size_t>(i)], ("result " + std::to_string(i)).c_str());
}

TEST(FormatRing, OverlongTextsAreCutOnACharacterBoundaryAndLeaveTheOtherSlotsAlone) {
    // 600 bytes in characters of one, two, three and four bytes, so that byte 511 falls inside one.
    struct Case {
        // The leading "x", "xy" or "xyz" shifts the multi-byte characters against the limit. With
        // 511 bytes of room, plain Korean stops at 170 characters or 510 bytes, and after "xy" it
        // stops at 2 + 169 × 3 = 509.
        const char* what;
        std::string text;
    };
    const Case cases[] = {
        {"ASCII", std::string(600, 'a')},
        {"Russian", "x" + Repeat("Я", 300)},
        {"Korean", Repeat("하", 200)},
        {"Korean after one byte", "x" + Repeat("하", 200)},
        {"Korean after two bytes", "xy" + Repeat("하", 200)},
        {"four-byte characters", "xyz" + Repeat("\U0001F680", 150)},
    };
    using Producer = const char* (*)(const std::string&);
    // The lambdas capture nothing, so they convert to one plain function pointer type although the
    // functions behind them take different arguments. The width of 1000 given to splitUTF8 is far
    // more than these texts need, which leaves the slot size as the limit that cuts them.
    const std::pair<const char*, Producer> producers[] = {
        {"strFormat", [](const std::string& t) { return strFormat("%s", t.c_str()); }},
        {"strExt", [](const std::string& t) { return strExt(t); }},
        {"fontFile", [](const std::string& t) { return fontFile(t); }},
        {"splitUTF8", [](const std::string& t) { return splitUTF8(t, 1000); }},
    };
    for (const auto& [name, produce] : producers) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(name) + ", " + c.what);
            std::vector<const char*> others;
            // Seven texts plus the one under test fill the ring exactly. A producer that ran over
            // the end of its slot, or that used a second slot for itself, would damage one of the
            // seven and fail the comparison below.
            for (int i = 0; i < 7; ++i) others.push_back(strFormat("other %d", i));
            // Copied into a string at once, so the checks that follow do not depend on how long
            // the slot stays valid.
            const std::string result = produce(c.text);
            EXPECT_LE(result.size(), kRingTextMax);
            // The lower bound catches a cut that throws away too much. Stepping back to a boundary
            // costs at most three bytes, since the longest character has four.
            EXPECT_GE(result.size(), kRingTextMax - 4);
            EXPECT_TRUE(WholeUtf8(result));
            for (int i = 0; i < 7; ++i)
                EXPECT_STREQ(others[static_cast<std::size_t>(i)], ("other " + std::to_string(i)).c_str());
        }
    }
}

TEST(FormatRing, AnOverlongFrameNameIsCutBeforeItsStateIsPutIn) {
    // The order matters: the name is cut to the limit first and its last two characters then
    // become the state. Putting the state in before cutting would lose the "12" at the far end of
    // the 600 characters.
    const std::string result = strKind(std::string(600, 'a'), 12);
    EXPECT_EQ(result, std::string(kRingTextMax - 2, 'a') + "12");
}

TEST(FormatRing, ACutDisplayNameKeepsItsEllipsisInsideTheSlot) {
    // 301 characters are far below a width of 1000, so it is the slot that forces this cut. The
    // three bytes of the ellipsis have to be reserved before the text is cut, or they would not
    // fit or would be split themselves.
    const std::string result = splitUTF8("x" + Repeat("하", 300), 1000);
    ASSERT_GE(result.size(), 3u);
    EXPECT_LE(result.size(), kRingTextMax);
    EXPECT_EQ(result.substr(result.size() - 3), "…");
    EXPECT_TRUE(WholeUtf8(result));
}

// ---- Texts ----

TEST(FormatText, KindPutsTheStateIntoTheLastOneOrTwoCharacters) {
    struct Case {
        const char* name;
        std::int8_t state;
        const char* expected;
    };
    // A state below 10 replaces one character and leaves a preceding zero alone, so "x00" with 9
    // gives "x09". A state of two digits replaces two characters whatever they are: "relay_cnt0"
    // with 12 loses its "t" as well. A name too short keeps what fits, so "a" with 12 becomes "2"
    // and an empty name stays empty.
    const Case cases[] = {
        {"ui_gplus0", 1, "ui_gplus1"},
        {"btn_0", 7, "btn_7"},
        {"stage00", 15, "stage15"},
        {"ui_attend00", 0, "ui_attend00"},
        {"x00", 9, "x09"},
        {"ind_title0", 3, "ind_title3"},
        {"relay_cnt0", 12, "relay_cn12"},
        {"a", 12, "2"},
        {"", 5, ""},
        {"msingle_select_air000", 6, "msingle_select_air006"},
    };
    // The state is widened to int for the message because a std::int8_t would be printed as a
    // character.
    for (const Case& c : cases)
        EXPECT_STREQ(strKind(c.name, c.state), c.expected) << c.name << " " << int{c.state};
}

TEST(FormatText, NumbersAsDecimalAndWithThousandsSeparators) {
    struct Case {
        std::int64_t value;
        const char* plain;
        const char* grouped;
    };
    // The negative rows check that the sign is not counted as a digit: -123456 must not become
    // "-,123,456". The smallest 64-bit value has no positive counterpart, so code that simply
    // negates its input overflows on the last row.
    const Case cases[] = {
        {0, "0", "0"},
        {999, "999", "999"},
        {1000, "1000", "1,000"},
        {100000, "100000", "100,000"},
        {1234567, "1234567", "1,234,567"},
        {-1, "-1", "-1"},
        {-123, "-123", "-123"},
        {-1234, "-1234", "-1,234"},
        {-123456, "-123456", "-123,456"},
        {999999999, "999999999", "999,999,999"},
        {std::numeric_limits<std::int64_t>::max(), "9223372036854775807", "9,223,372,036,854,775,807"},
        {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808", "-9,223,372,036,854,775,808"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(intToStr(c.value), c.plain);
        EXPECT_STREQ(intToComma(c.value), c.grouped);
    }
}

TEST(FormatText, CountDownsAndDurations) {
    struct Time {
        std::int32_t seconds;
        const char* expected;
    };
    // Whole days are dropped, not carried into the hours: 90000 - 86400 = 3600 gives "1:00:00".
    // The largest value leaves 2147483647 mod 86400 = 11647 seconds, which is 3:14:07. Negative
    // input counts as zero.
    const Time times[] = {
        {0, "0:00"},        {59, "0:59"},
        {61, "1:01"},       {3599, "59:59"},
        {3600, "1:00:00"},  {86399, "23:59:59"},
        {90000, "1:00:00"}, {-1, "0:00"},
        {-90000, "0:00"},   {std::numeric_limits<std::int32_t>::max(), "3:14:07"},
    };
    for (const Time& t : times) EXPECT_STREQ(intToTime(t.seconds), t.expected) << t.seconds;

    struct Date {
        std::int32_t seconds;
        bool detailed;
        const char* expected;
    };
    // The detailed form puts the days in front only when there are some: 90061 is 86400 + 3600 +
    // 61, hence one day, one hour and one minute. The short form shows just the largest unit, days
    // or else hours, rounded down, so 86399 is 23 hours. Negative input again counts as zero.
    const Date dates[] = {
        {0, true, "0시간 0분"},   {3660, true, "1시간 1분"}, {90061, true, "1일 1시간 1분"},
        {-5, true, "0시간 0분"},  {90061, false, "1일"},     {7200, false, "2시간"},
        {86399, false, "23시간"}, {-5, false, "0시간"},
    };
    for (const Date& d : dates) EXPECT_STREQ(intToDate(d.seconds, d.detailed), d.expected) << d.seconds;
}

TEST(FormatText, DisplayNamesAreCutToTheirWidthInEveryLanguage) {
    // Width 4: twelve units, an ASCII character taking two and any other three.
    struct Case {
        const char* language;
        const char* expected;
    };
    // "Größe" takes 2 + 2 + 3 + 3 + 2 = 12 units and just fits. "España" reaches 11 with its ñ,
    // and the last "a" would make 13, so it is cut there. The ellipsis is not charged to the
    // width: "Comman" already uses all twelve units.
    const Case cases[] = {
        {"English", "Comman…"},    {"Korean", "하늘의전…"}, {"Chinese", "天空战士…"},
        {"Japanese", "こんにち…"}, {"French", "Éléph…"},    {"German", "Größe"},
        {"Spanish", "Españ…"},     {"Russian", "Прив…"},    {"Portuguese", "Ação"},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // The expected texts are matched to kNineLanguages by index, so this stops the test if one
        // of the two tables is reordered without the other.
        ASSERT_STREQ(kNineLanguages[i].language, cases[i].language);
        EXPECT_STREQ(splitUTF8(kNineLanguages[i].text, 4), cases[i].expected) << cases[i].language;
    }

    struct Edge {
        const char* text;
        int n;
        const char* expected;
    };
    // A width of n gives 3n units. At width 1 the "a" takes two of three and "b" no longer fits,
    // and at width 0 nothing is left but the ellipsis.
    const Edge edges[] = {
        {"", 6, ""},
        {"abcdefghi", 6, "abcdefghi"},  // nine ASCII characters fill six full widths
        {"abcdefghij", 6, "abcdefghi…"},
        {"여섯글자이름", 6, "여섯글자이름"},  // six syllables fit, a seventh does not
        {"일곱글자의이름", 6, "일곱글자의이…"},
        {"abc", 0, "…"},
        {"abc", 1, "a…"},
    };
    for (const Edge& e : edges) EXPECT_STREQ(splitUTF8(e.text, e.n), e.expected) << e.text << " " << e.n;
}

TEST(FormatText, PathsOfFontsPicturesAndFlags) {
    // The rate is a global that other code reads as well, so it is put back by hand below. The
    // checks in between are EXPECT, not ASSERT, because an early return would skip that restore.
    const float savedRate = CVDNGrp::fMenuRate;
    CVDNGrp::fMenuRate = 1.0f;
    EXPECT_STREQ(fontFile("inplay_n"), "fhd/inplay_n.txt");
    CVDNGrp::fMenuRate = 0.75f;
    EXPECT_STREQ(fontFile("inplay_n"), "fsd/inplay_n.txt");
    CVDNGrp::fMenuRate = savedRate;
    EXPECT_STREQ(strExt("logo"), "logo.pkm");

    // Packs four bytes with the first in the lowest position. The shifts are done on unsigned
    // values, so a top byte of 0xFF does not overflow before the cast.
    const auto word = [](unsigned b0, unsigned b1, unsigned b2, unsigned b3) {
        return static_cast<std::int32_t>(b0 | b1 << 8 | b2 << 16 | b3 << 24);
    };
    struct Flag {
        const char* what;
        std::int32_t code;
        const char* expected;
    };
    // A code is accepted when its first two bytes are ASCII letters and the third is zero. The
    // fourth byte is ignored, as the 0xFF row shows, and the case of the letters is kept.
    // Everything else in the table falls back to the same picture, so slashes and dots do not get
    // into the path.
    const Flag flags[] = {
        {"Korea", word('k', 'r', 0, 0), "flag/f_kr.png"},
        {"capitals", word('U', 'S', 0, 0), "flag/f_US.png"},
        {"a last byte after the terminator", word('d', 'e', 0, 0xFF), "flag/f_de.png"},
        {"the stand-in's own word", 0x6E6F6E, "flag/f_non.png"},
        {"no country", 0, "flag/f_non.png"},
        {"one letter", word('k', 0, 0, 0), "flag/f_non.png"},
        {"three letters", word('k', 'o', 'r', 0), "flag/f_non.png"},
        {"a folder step", word('.', '.', '/', 0), "flag/f_non.png"},
        {"a slash", word('/', 'x', 0, 0), "flag/f_non.png"},
        {"digits", word('1', '2', 0, 0), "flag/f_non.png"},
        {"a byte above ASCII", word(0xC3, 0xA9, 0, 0), "flag/f_non.png"},
        {"all bits", -1, "flag/f_non.png"},
    };
    for (const Flag& f : flags) EXPECT_STREQ(strFlagPng(f.code), f.expected) << f.what;
}

TEST(FormatText, HexadecimalPairsAndFourDigitCodes) {
    struct Hex {
        const char* text;
        int expected;
    };
    // At most two digits are read, so "abc" gives 0xAB = 171. Reading stops at the first character
    // that is no hexadecimal digit, and a sign is not accepted.
    const Hex hexes[] = {{"ff", 255}, {"7F", 127}, {"0a", 10}, {"abc", 171}, {"7", 7},
                         {"1g", 1},   {"g1", 0},   {"", 0},    {"-1", 0}};
    for (const Hex& h : hexes) EXPECT_EQ(strToHex2(h.text), h.expected) << h.text;

    struct Code {
        const char* text;
        int expected;
    };
    // The first three characters are skipped and up to four digits are read, each with the weight
    // of its position. For "abc9x8" that is 9 × 1000, nothing for the "x", 8 × 10 and nothing for
    // the missing last digit, hence 9080. Characters after the fourth digit are ignored.
    const Code codes[] = {
        {"H7212345", 1234}, {"abc0042", 42}, {"abc9x8", 9080}, {"ab", 0}, {"abc12345678", 1234}};
    for (const Code& c : codes) EXPECT_EQ(codeToInt(c.text), c.expected) << c.text;
}

// Sets the time zone for one test.
class TimeZone {
  public:
    explicit TimeZone(const char* zone) {
        // The old value is copied into a string because setenv may invalidate the pointer getenv
        // returned. An empty optional records that TZ was not set at all, which the destructor
        // restores differently from an empty value.
        if (const char* old = std::getenv("TZ")) m_old = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    // TZ belongs to the whole process, so it has to be put back even when a test returns early.
    // The tzset call makes the C library take up the restored zone.
    ~TimeZone() {
        if (m_old) {
            ::setenv("TZ", m_old->c_str(), 1);
        } else {
            ::unsetenv("TZ");
        }
        ::tzset();
    }

  private:
    std::optional<std::string> m_old;
};

TEST(FormatText, LocalDatesAndTimes) {
    {
        // Each zone lives in its own block, so it is undone before the next one is set.
        const TimeZone utc("UTC0");
        EXPECT_EQ(secDate(1970, 1, 1), 0);
        // 1798502400 is 20816 whole days of 86400 seconds, so this is midnight at the start of the
        // day.
        EXPECT_EQ(secDate(2026, 12, 29), 1798502400);
        EXPECT_EQ(secDate(2026, 12, 30) - secDate(2026, 12, 29), 86400);
    }
    {
        // In a TZ string the offset is what must be added to local time to reach UTC, so a zone
        // east of Greenwich has a minus sign. Its midnight comes nine hours earlier than the one
        // in UTC.
        const TimeZone seoul("KST-9");  // nine hours ahead, no daylight time
        EXPECT_EQ(secDate(2026, 12, 29), 1798502400 - 9 * 3600);
    }
    EXPECT_TRUE(std::regex_match(nowTime(), std::regex(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2})")))
        << nowTime();
    EXPECT_TRUE(std::regex_match(nowDate(), std::regex(R"(\d{4}-\d{2}-\d{2})"))) << nowDate();
}

TEST(FormatText, SleepBlocksForTheTime) {
    const auto start = std::chrono::steady_clock::now();
    milliSleep(30);
    // Only the lower bound is checked, since a loaded machine may wake the thread much later. The
    // steady clock is not affected by changes of the system time.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
}

// ---- Standings and gauges ----

TEST(FormatRanks, SeatsAreRankedByScoreWithTiesToTheLargerRankValue) {
    constexpr std::int32_t kEmpty = -1;
    // A value no ranking of these seats can produce, so a seat that still holds it was not written
    // by sortScore.
    constexpr std::int32_t kUntouched = 77;
    struct Seat {
        std::int32_t rank;
        std::int32_t score;
        // scoreRank is a distinct place among the occupied seats, 0 for the best, while scoreAbove
        // counts the seats with a strictly higher score. They differ only on ties: two seats with
        // 500 points get places 0 and 1, but both have a scoreAbove of 0.
        std::int32_t scoreRank;
        std::int32_t scoreAbove;
    };
    struct Case {
        const char* what;
        std::array<Seat, storage::kMultiParticipantCount> seats;
    };
    // In the row with all seats tied the places run against the rank values, so rank 3 comes first
    // and rank 0 last. In the row with empty seats a score of 999 in an unoccupied seat pushes
    // nobody down.
    const Case cases[] = {
        {"all different", {{{0, 100, 2, 2}, {1, 300, 0, 0}, {2, 200, 1, 1}, {3, 50, 3, 3}}}},
        {"a tie of two", {{{0, 500, 1, 0}, {1, 500, 0, 0}, {2, 100, 3, 3}, {3, 200, 2, 2}}}},
        {"all tied", {{{0, 7, 3, 0}, {1, 7, 2, 0}, {2, 7, 1, 0}, {3, 7, 0, 0}}}},
        {"empty seats are not counted",
         {{{0, 10, 1, 1},
           {kEmpty, 999, kUntouched, kUntouched},
           {2, 20, 0, 0},
           {kEmpty, 0, kUntouched, kUntouched}}}},
        {"seat order is not rank order", {{{3, 10, 0, 0}, {0, 10, 1, 0}, {2, 5, 2, 2}, {1, 1, 3, 3}}}},
    };
    for (const Case& c : cases) {
        for (std::size_t i = 0; i < storage::multiHero.size(); ++i) {
            storage::multiHero[i].rank = c.seats[i].rank;
            storage::multiHero[i].score = c.seats[i].score;
            storage::multiHero[i].scoreRank = kUntouched;
            storage::multiHero[i].scoreAbove = kUntouched;
        }
        sortScore();
        for (std::size_t i = 0; i < storage::multiHero.size(); ++i) {
            EXPECT_EQ(storage::multiHero[i].scoreRank, c.seats[i].scoreRank) << c.what << ", seat " << i;
            EXPECT_EQ(storage::multiHero[i].scoreAbove, c.seats[i].scoreAbove) << c.what << ", seat " << i;
        }
    }
    // The seats are global, so they are emptied again for whatever test runs next.
    storage::multiHero = {};
}

TEST(FormatRanks, InsigniaRankAndItsBar) {
    struct Case {
        std::int32_t points;
        std::int32_t rank;
        std::int32_t current;
        std::int32_t next;
    };
    // The bar shows the points gained within the rank and the size of that rank: 20 points are 5
    // of 30 in rank 1, which starts at 15. The last rank has no next step and reports 1 of 1, a
    // full bar. Negative points stay in rank 0 and are passed on as they are, so current can be
    // below zero.
    const Case cases[] = {
        {0, 0, 0, 15},           {14, 0, 14, 15},
        {15, 1, 0, 30},          {20, 1, 5, 30},
        {44, 1, 29, 30},         {45, 2, 0, 90},
        {12504, 13, 2999, 3000}, {12505, 14, 1, 1},
        {20000, 14, 1, 1},       {std::numeric_limits<std::int32_t>::max(), 14, 1, 1},
        {-5, 0, -5, 15},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(totalPointToInsignia(c.points), c.rank) << c.points;
        EXPECT_EQ(totalPointToCurrent(c.points), c.current) << c.points;
        EXPECT_EQ(totalPointToNext(c.points), c.next) << c.points;
    }
    // The points at which ranks 1 to 14 begin.
    const std::int32_t thresholds[] = {15,   45,   135,  255,  405,  705,  1205,
                                       1805, 2505, 3505, 5005, 7005, 9505, 12505};
    // Testing the point just below and the point exactly at each threshold catches a comparison
    // that is off by one.
    for (std::int32_t rank = 1; rank <= 14; ++rank) {
        const std::int32_t from = thresholds[rank - 1];
        EXPECT_EQ(totalPointToInsignia(from - 1), rank - 1) << from;
        EXPECT_EQ(totalPointToInsignia(from), rank) << from;
        // Rank 14 is left out because its bar is always full, so current is 1 there and not 0.
        if (rank < 14) {
            EXPECT_EQ(totalPointToCurrent(from), 0) << from;
        }
    }
}

TEST(FormatRanks, DailyGaugeStagesFollowTheConstantsTable) {
    auto table = std::make_unique<storage::InitTable>();
    // The sizes are steps, not totals: the stages begin at 10, 30, 60, 100, 150 and 210 points.
    table->gaugeStepSize = {10, 20, 30, 40, 50, 60};
    storage::initTable = std::move(table);
    struct Case {
        std::int32_t points;
        std::int32_t stage;
        std::int32_t current;
        std::int32_t next;
    };
    // 209 points are 59 into the step that began at 150, one short of the sixth stage. From 210 on
    // the gauge stays at stage 6 and shows the last step as full, 60 of 60.
    const Case cases[] = {
        {0, 0, 0, 10},  {9, 0, 9, 10},    {10, 1, 0, 20},   {29, 1, 19, 20},
        {30, 2, 0, 30}, {209, 5, 59, 60}, {210, 6, 60, 60}, {1000, 6, 60, 60},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(todayPointToRuby(c.points), c.stage) << c.points;
        EXPECT_EQ(todayPointToCurrent(c.points), c.current) << c.points;
        EXPECT_EQ(todayPointToNext(c.points), c.next) << c.points;
    }
    // Frees the table and leaves the global pointer null again, so a later test cannot pick up
    // these step sizes by accident.
    storage::initTable.reset();
}

// ---- Label pictures ----

constexpr const char* kInstalledFont = "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf";
constexpr Rgba kWhitePixel{255, 255, 255, 255};
constexpr Rgba kClearPixel{0, 0, 0, 0};

// Gives each label test a package with a real font and a Director that knows where to draw. The
// tests need the font installed at kInstalledFont on the machine that runs them.
class FormatLabelTest : public GlFixture {
  protected:
    void SetUp() override {
        // The base comes first, because the package folder, the renderer and the canvas used below
        // belong to it.
        GlFixture::SetUp();
        std::filesystem::create_directories(package / "font");
        // copy_file creates no folders, hence the line above. It throws when the source is missing
        // or the target already exists, and the test then fails in its set-up.
        std::filesystem::copy_file(kInstalledFont, package / CVDNGrp::font);
        engine::Director::instance().setDrawing(&renderer, &canvas);
    }
    void TearDown() override {
        // The Director holds plain pointers to the renderer and canvas, so they are cleared before
        // the base takes its set-up down.
        engine::Director::instance().setDrawing(nullptr, nullptr);
        GlFixture::TearDown();
    }

    void draw(engine::Node& node) {
        beginFrame();
        node.visit(renderer, engine::Transform::identity());
        endFrame();
    }

    // A white block of `width` × `height` with `clearRowsBelow` transparent rows under it.
    engine::RefPtr<engine::Sprite> block(int width, int height, int clearRowsBelow = 0) {
        // Rows are written from the top down, so the transparent ones come last and end up below
        // the white ones on screen.
        const int rows = height + clearRowsBelow;
        std::vector<std::uint8_t> pixels;
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < width; ++x)
                for (std::uint8_t byte : y < height ? kWhitePixel : kClearPixel) pixels.push_back(byte);
        return engine::Sprite::createWithTexture(
            engine::Texture::createWithPixels(std::move(pixels), width, rows, true));
    }

    // An icon picture of `width` × `height` in the package, solid white.
    void writeIcon(const char* name, int width, int height) {
        writePicture(std::string("img/cut_") + name + ".png", width, height,
                     [](int, int) { return kWhitePixel; });
    }

    // A missing picture gets a size no real one can have, so a comparison fails with a readable
    // message and no null pointer is followed.
    static engine::Size SizeOf(const engine::RefPtr<engine::RenderTexture>& picture) {
        return picture ? picture->contentSize() : engine::Size{-1, -1};
    }
};

TEST_F(FormatLabelTest, NoStrokeForAWidthOfZeroOrLess) {
    // The user value is set beforehand because createStroke writes it when it does draw an
    // outline. Finding the 9 again shows that it returned without touching the label.
    for (float width : {0.0f, -3.0f}) {
        auto label = block(8, 8);
        label->setPosition(5, 6);
        label->setUserValue(9);
        createStroke(*label, width, {255, 0, 0, 255}, false);
        EXPECT_EQ(label->childrenCount(), 0u) << width;
        EXPECT_EQ(label->userValue(), 9) << width;
        EXPECT_EQ(label->position(), (engine::Vec2{5, 6})) << width;
    }
}

TEST_F(FormatLabelTest, StrokeSurroundsTheLabelAndItsLookIsRestored) {
    struct Case {
        const char* what;
        engine::Vec2 anchor;
        engine::Vec2 position;  // of the block's lower-left corner
    };
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {28, 28}},
        {"lower-left", {0, 0}, {20, 30}},
        {"top-right", {1, 1}, {33, 18}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto label = block(8, 8);
        label->setAnchorPoint(c.anchor);
        // Moves the position by the anchor's share of the 8 pixels, so the block covers the
        // intended square whatever its anchor: for the centred case {28, 28} + {4, 4} = {32, 32}.
        const engine::Vec2 placed = c.position + engine::Vec2{8 * c.anchor.x, 8 * c.anchor.y};
        label->setPosition(placed);
        // Colour, opacity and blending are given unusual values here so that a stroke which
        // changed them and did not put them back would be noticed.
        label->setColor({200, 210, 220});
        label->setOpacity(250);
        label->setBlendFunc(engine::kBlendAdditive);
        createStroke(*label, 20, {255, 0, 0, 255}, false);  // radius 2

        EXPECT_EQ(label->position(), placed);
        EXPECT_EQ(label->color(), (engine::Color3{200, 210, 220}));
        EXPECT_EQ(label->opacity(), 250);
        EXPECT_EQ(label->blendFunc(), engine::kBlendAdditive);
        EXPECT_TRUE(label->isVisible());
        EXPECT_EQ(label->userValue(), 2000);
        ASSERT_EQ(label->childrenCount(), 1u);
        auto* stroke = dynamic_cast<engine::RenderTexture*>(label->children().back().get());
        ASSERT_TRUE(stroke);
        // A negative order draws the outline behind its parent, so the label's own ink stays on
        // top.
        EXPECT_EQ(stroke->zOrder(), -1);
        EXPECT_EQ(stroke->clearColor()[0], 1.0f);
        EXPECT_EQ(stroke->clearColor()[1], 0.0f);
        // 8 pixels of block plus a radius of 2 on both sides.
        EXPECT_EQ(stroke->contentSize(), (engine::Size{12, 12}));

        // The look has been checked by now. Plain white with ordinary blending makes the expected
        // pixel colours independent of it.
        label->setColor(engine::kWhite);
        label->setOpacity(255);
        label->setBlendFunc(engine::kBlendPremultiplied);
        draw(*label);
        const int x0 = static_cast<int>(c.position.x);
        const int y0 = static_cast<int>(c.position.y);
        const int middle = 4;
        EXPECT_TRUE(Near(pixel(x0 + middle, y0 + middle), {255, 255, 255}));
        // Two pixels of outline on every side, black beyond.
        const std::pair<int, int> outline[] = {{-1, middle}, {-2, middle}, {8, middle},
                                               {9, middle},  {middle, -1}, {middle, 8}};
        for (const auto& [dx, dy] : outline)
            EXPECT_TRUE(Near(pixel(x0 + dx, y0 + dy), {255, 0, 0}, 40)) << dx << ", " << dy;
        // The block covers 0 to 7 and its outline reaches -2 and 9. The checks start at -4 and 11,
        // leaving one pixel of margin for a soft edge.
        const std::pair<int, int> beyond[] = {{-4, middle}, {11, middle}, {middle, -4}, {middle, 11}};
        for (const auto& [dx, dy] : beyond)
            EXPECT_TRUE(Near(pixel(x0 + dx, y0 + dy), {0, 0, 0}, 8)) << dx << ", " << dy;
    }
}

TEST_F(FormatLabelTest, StrokeFollowsTheShapeUpsideUpWithAndWithoutFlip) {
    // Ink only in the top half: an outline drawn upside down would show in the empty bottom half.
    for (bool flipY : {false, true}) {
        SCOPED_TRACE(flipY ? "flipY" : "no flip");
        // The block is 16 high with its lower edge on row 20, so the ink fills rows 30 to 35. Rows
        // 29 and 37 are in the outline, and row 23 would be green if the outline were mirrored.
        // The same pixels are expected with and without flipY.
        auto label = block(8, 6, 10);
        label->setAnchorPoint({0, 0});
        label->setPosition(20, 20);
        createStroke(*label, 20, {0, 255, 0, 255}, flipY);
        draw(*label);
        EXPECT_TRUE(Near(pixel(24, 33), {255, 255, 255}));
        EXPECT_TRUE(Near(pixel(24, 29), {0, 255, 0}, 40));
        EXPECT_TRUE(Near(pixel(24, 37), {0, 255, 0}, 40));
        EXPECT_TRUE(Near(pixel(24, 23), {0, 0, 0}, 8));
    }
}

TEST_F(FormatLabelTest, StrokeOfATextLabelWidensItsInkByTheRadius) {
    auto label = engine::LabelTTF::create("안녕", CVDNGrp::font, 20);
    ASSERT_TRUE(label);
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition(32, 32);
    // Drawn once without the stroke to measure the bare ink, which depends on the font. The second
    // drawing is compared with that box: 3 pixels further out on each side, so 6 more in width and
    // height.
    draw(*label);
    const engine::PixelRect text = inkBox({0, 0, 0});
    ASSERT_GT(text.width, 0);
    createStroke(*label, 30, {0, 0, 255, 255}, false);  // radius 3
    draw(*label);
    const engine::PixelRect outlined = inkBox({0, 0, 0});
    EXPECT_NEAR(outlined.x, text.x - 3, 1);
    EXPECT_NEAR(outlined.y, text.y - 3, 1);
    EXPECT_NEAR(outlined.width, text.width + 6, 2);
    EXPECT_NEAR(outlined.height, text.height + 6, 2);
}

TEST_F(FormatLabelTest, RichTextOfOneLineIsAsLargeAsItsLabelInEveryLanguage) {
    for (const LanguageText& language : kNineLanguages) {
        SCOPED_TRACE(language.language);
        auto label = engine::LabelTTF::create(language.text, CVDNGrp::font, 16);
        ASSERT_TRUE(label);
        auto picture = createVariedLabelTTF(language.text, 16, 1, {255, 0, 0}, engine::TextHAlignment::kLeft);
        ASSERT_TRUE(picture);
        // Without this check a language the font lacks could pass unnoticed, since label and
        // picture would share the same wrong glyphs.
        EXPECT_EQ(label->metrics().missingGlyphs, 0);
        // A picture has whole pixels, so the label's fractional size is rounded up and its last
        // column and row are not cut off.
        EXPECT_EQ(SizeOf(picture), (engine::Size{std::ceil(label->contentSize().width),
                                                 std::ceil(label->contentSize().height)}));
        draw(*picture);
        EXPECT_GT(pixelsOtherThan({0, 0, 0}), 30);
        // Red text: no green or blue anywhere.
        const engine::PixelRect ink = inkBox({0, 0, 0});
        for (int x = ink.x; x < ink.x + ink.width; ++x) EXPECT_LT(pixel(x, ink.y + ink.height / 2)[1], 8);
    }
}

TEST_F(FormatLabelTest, RichTextSizesLinesAndBlankLines) {
    const auto labelSize = [](const char* text, float size) {
        auto label = engine::LabelTTF::create(text, CVDNGrp::font, size);
        return label->contentSize();
    };
    const engine::Size a = labelSize("A", 20);
    const engine::Size b = labelSize("Bb", 20);
    struct Case {
        const char* text;
        engine::Size expected;
    };
    // The third argument of createVariedLabelTTF is the points per size step. With 2, "+5" makes
    // 20 + 5 × 2 = 30, and letters go on after 9 in either case: "a" is 10 and gives 40, "Z" is 35
    // and gives 90. Lines are a fifth of the size apart, here 4, and a blank line adds 20 + 4. A
    // line break at the very end adds nothing. A colour ends only with a bell before the brace, so
    // a bare "}" is text.
    const Case cases[] = {
        {"A\nBb", {std::ceil(std::max(a.width, b.width)), std::ceil(a.height + b.height + 4)}},
        {"A\n\nBb", {std::ceil(std::max(a.width, b.width)), std::ceil(a.height + b.height + 4 + 24)}},
        {"\nA", {std::ceil(a.width), std::ceil(24 + a.height)}},
        {"A\n", {std::ceil(a.width), std::ceil(a.height)}},
        {"ABb", {std::ceil(labelSize("ABb", 20).width), std::ceil(a.height)}},
        {"A\a+5A", {std::ceil(a.width + labelSize("A", 30).width), std::ceil(labelSize("A", 30).height)}},
        {"\a+aA", {std::ceil(labelSize("A", 40).width), std::ceil(labelSize("A", 40).height)}},
        {"\a+ZA", {std::ceil(labelSize("A", 90).width), std::ceil(labelSize("A", 90).height)}},
        {"\a-5A", {std::ceil(labelSize("A", 10).width), std::ceil(labelSize("A", 10).height)}},
        {"\a+9\a=A", {std::ceil(a.width), std::ceil(a.height)}},
        {"\a+?A", {std::ceil(a.width), std::ceil(a.height)}},                   // not a step: no change
        {"\a!A", {std::ceil(labelSize("!A", 20).width), std::ceil(a.height)}},  // unknown code: kept as text
        {"\a{0000FFA\a}", {std::ceil(a.width), std::ceil(a.height)}},
        {"\a{0000FF}", {std::ceil(labelSize("}", 20).width), std::ceil(labelSize("}", 20).height)}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SizeOf(createVariedLabelTTF(c.text, 20, 2, engine::kWhite, engine::TextHAlignment::kLeft)),
                  c.expected)
            << c.text;
    }
    // Codes and line breaks alone leave nothing to draw, and the result is then null, not an empty
    // picture. Callers have to check for it.
    for (const char* nothing : {"", "\n\n", "\a=", "\a{00FF00", "\a+5\a}"})
        EXPECT_FALSE(createVariedLabelTTF(nothing, 20, 2, engine::kWhite, engine::TextHAlignment::kLeft))
            << nothing;
}

TEST_F(FormatLabelTest, RichTextColourChangesAndReturns) {
    struct Case {
        const char* text;
        Rgb expected;
    };
    // The colour is given as red, green and blue in hexadecimal, in either case, and holds until
    // it is closed. The second row closes it before the block, which is therefore drawn in the
    // base colour passed below.
    const Case cases[] = {
        {"\a{00FF00\xE2\x96\x88", {0, 255, 0}},  // a full block, so that its middle is solid
        {"\a{00ff00\a}\xE2\x96\x88", {255, 0, 0}},
        {"\xE2\x96\x88", {255, 0, 0}},
    };
    for (const Case& c : cases) {
        auto picture = createVariedLabelTTF(c.text, 24, 1, {255, 0, 0}, engine::TextHAlignment::kLeft);
        ASSERT_TRUE(picture) << c.text;
        draw(*picture);
        const engine::PixelRect ink = inkBox({0, 0, 0});
        ASSERT_GT(ink.width, 0);
        EXPECT_TRUE(Near(pixel(ink.x + ink.width / 2, ink.y + ink.height / 2), c.expected, 30)) << c.text;
    }
}

TEST_F(FormatLabelTest, RichTextIconsAreScaledToTheSizeAndMissingOnesLeftOut) {
    writeIcon("gold", 20, 32);  // 20 high without its trim: scale 1 at size 20
    struct Case {
        const char* text;
        float size;
        engine::Size expected;
    };
    // The trim is 12 of the 32 rows, and it counts in the result although not in the scale. At
    // size 10 the scale is 0.5, so two icons are 2 × 10 wide and 16 high. An icon without a
    // picture takes no room.
    const Case cases[] = {
        {"\x02", 20, {20, 32}},
        {"\x02", 40, {40, 64}},
        {"\x02\x02", 10, {20, 16}},
        {"\x02\x04", 20, {20, 32}},  // no bomb picture
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            SizeOf(createVariedLabelTTF(c.text, c.size, 1, engine::kWhite, engine::TextHAlignment::kLeft)),
            c.expected)
            << c.size;
    EXPECT_FALSE(createVariedLabelTTF("\x04", 20, 1, engine::kWhite, engine::TextHAlignment::kLeft));
}

TEST_F(FormatLabelTest, RichTextHoldsFortyPiecesOnTwentyLines) {
    writeIcon("gold", 2, 14);  // 2 × 2 at size 2
    const auto sizeOf = [&](const std::string& text) {
        return SizeOf(createVariedLabelTTF(text, 2, 1, engine::kWhite, engine::TextHAlignment::kLeft));
    };
    EXPECT_EQ(sizeOf(Repeat("\x02", 40)), (engine::Size{80, 14}));
    // Pieces after the fortieth are dropped, so the width stays at 40 × 2 = 80.
    EXPECT_EQ(sizeOf(Repeat("\x02", 45)), (engine::Size{80, 14}));
    // Twenty lines of 14 with nineteen gaps of 0.4.
    EXPECT_EQ(sizeOf(Repeat("\x02\n", 25)), (engine::Size{2, std::ceil(20 * 14 + 19 * 0.4f)}));
}

TEST_F(FormatLabelTest, RichTextCutShortOrOverlongReadsNoFurtherThanItsEnd) {
    const engine::Size a =
        SizeOf(createVariedLabelTTF("A", 20, 2, engine::kWhite, engine::TextHAlignment::kLeft));
    // Each text ends inside a code. The unfinished code must add nothing, so the picture is as
    // large as that of "A" alone.
    for (std::string text : {"A\a", "A\a+", "A\a{12", "A\a{12345", "A\a-"}) {
        // Exactly as long as the text, with no terminator after it.
        auto bytes = std::make_unique<char[]>(text.size());
        // The copy has its own allocation of the exact length, so a memory checker can report any
        // read beyond it. A std::string would hide that behind its terminator.
        std::copy(text.begin(), text.end(), bytes.get());
        EXPECT_EQ(SizeOf(createVariedLabelTTF(std::string_view(bytes.get(), text.size()), 20, 2,
                                              engine::kWhite, engine::TextHAlignment::kLeft)),
                  a)
            << text;
    }
    // Only the first 511 bytes count, cut before a character that does not fit whole.
    const std::string korean = "xy" + Repeat("하", 300);
    // 2 + 169 × 3 = 509 bytes; one more syllable would end at 512.
    const engine::Size expected =
        engine::LabelTTF::create(korean.substr(0, 509), CVDNGrp::font, 4)->contentSize();
    EXPECT_EQ(SizeOf(createVariedLabelTTF(korean, 4, 1, engine::kWhite, engine::TextHAlignment::kLeft)),
              (engine::Size{std::ceil(expected.width), std::ceil(expected.height)}));
}

TEST_F(FormatLabelTest, RichTextPlacesItsPiecesByAlignmentAndRoom) {
    writeIcon("gold", 8, 20);  // scale 1 at size 8
    const auto inked = [&](int x, int y) { return pixel(x, y)[0] > 128; };

    // Two icons over one: the second line starts at the left, in the middle or at the right.
    struct Align {
        engine::TextHAlignment alignment;
        int secondLineFrom;
    };
    // The first line is 16 wide and the second 8, which leaves 8 to share out: 0, 4 or 8 pixels go
    // to its left. The last row passes a value outside the named alignments and expects the left
    // one.
    const Align aligns[] = {{engine::TextHAlignment::kLeft, 0},
                            {engine::TextHAlignment::kCenter, 4},
                            {engine::TextHAlignment::kRight, 8},
                            {static_cast<engine::TextHAlignment>(3), 0}};
    for (const Align& c : aligns) {
        SCOPED_TRACE(static_cast<int>(c.alignment));
        auto picture = createVariedLabelTTF("\x02\x02\n\x02", 8, 1, engine::kWhite, c.alignment);
        ASSERT_EQ(SizeOf(picture), (engine::Size{16, 42}));  // 20 + 1.6 + 20
        draw(*picture);
        // The first line fills rows 22 to 41, the second 0.4 to 20.4.
        EXPECT_TRUE(inked(1, 30) && inked(14, 30));
        EXPECT_FALSE(inked(8, 21));
        EXPECT_TRUE(inked(c.secondLineFrom + 1, 10));
        EXPECT_TRUE(inked(c.secondLineFrom + 6, 10));
        // With no room on a side the checked pixel would lie outside the 16-wide picture, so it is
        // skipped: at the left for 0, at the right for 8.
        if (c.secondLineFrom > 0) {
            EXPECT_FALSE(inked(c.secondLineFrom - 1, 10));
        }
        if (c.secondLineFrom < 8) {
            EXPECT_FALSE(inked(c.secondLineFrom + 9, 10));
        }
    }

    // A blank line between: 52 high; the lower line's room takes the blank line in, so its icon sits a
    // third of the spare room up, on rows 4 to 24.
    auto spaced = createVariedLabelTTF("\x02\n\n\x02", 8, 1, engine::kWhite, engine::TextHAlignment::kLeft);
    // Two icons of 20, one gap of 1.6 and 8 + 1.6 for the blank line make 51.2, rounded up.
    ASSERT_EQ(SizeOf(spaced), (engine::Size{8, 52}));
    draw(*spaced);
    EXPECT_FALSE(inked(4, 2));
    EXPECT_TRUE(inked(4, 5));
    EXPECT_TRUE(inked(4, 23));
    EXPECT_FALSE(inked(4, 26));
    EXPECT_TRUE(inked(4, 33));

    // A half-size icon beside a full one sits a third of the spare height up: rows 3.3 to 13.3.
    auto mixed = createVariedLabelTTF("\x02\a-4\x02", 8, 1, engine::kWhite, engine::TextHAlignment::kLeft);
    // One point per step here, so "-4" turns size 8 into 4 and the second icon is 4 wide and 10
    // high. It takes columns 8 to 11, which is why column 10 is probed, and a third of the 10
    // spare rows lies below it.
    ASSERT_EQ(SizeOf(mixed), (engine::Size{12, 20}));
    draw(*mixed);
    EXPECT_FALSE(inked(10, 2));
    EXPECT_TRUE(inked(10, 4));
    EXPECT_TRUE(inked(10, 12));
    EXPECT_FALSE(inked(10, 15));
}

}  // namespace
}  // namespace ui
