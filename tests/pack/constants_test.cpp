/*
 * Builds the game's constants table from JSON texts and checks it by reading the bytes back
 * through storage::ParseInitTable, the game's own reader. EveryField writes a complete source with
 * a different number in each place, so the tests can tell which word a value reached. The error
 * tests swap or drop one field of that source and compare the whole message, with LineOf supplying
 * the line. Both helpers walk Fields(), so the expected lines follow its order, while the numbers
 * in the first test are written out and must be changed with it.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "pack/common/diagnostic.h"
#include "pack/constants/fields.h"
#include "pack/constants/table.h"
#include "storage/init_table.h"

namespace pack::constants {
namespace {

// One file that gives every field, one field a line from line 2 in the order of Fields(): the k-th value
// overall is k (from 1), as gold when odd and rubies when even (a reward cycles gold, rubies, points), so a
// value written to the wrong word shows. `field` is given `value` instead, or left out when that is empty.
std::string EveryField(std::string_view field = "", std::string_view value = "") {
    std::vector<std::string> lines;
    int v = 1;
    for (const Field& f : Fields()) {
        std::string values;
        // The counter also advances through a field that is replaced or left out below, so the
        // other fields keep their usual values.
        for (int k = 0; k < f.count; ++k, ++v) {
            const std::string n = std::to_string(v);
            if (k) values += ", ";
            switch (f.kind) {
                case FieldKind::Amount:
                case FieldKind::Rubies:
                    values += n;
                    break;
                case FieldKind::Cost:
                    values += v % 2 ? "{\"gold\": " + n + "}" : "{\"ruby\": " + n + "}";
                    break;
                case FieldKind::Reward:
                    // Value 70 leaves 1 and is gold, 71 leaves 2 and is rubies, 72 leaves 0 and is
                    // points.
                    values += v % 3 == 0   ? "{\"points\": " + n + "}"
                              : v % 3 == 1 ? "{\"gold\": " + n + "}"
                                           : "{\"ruby\": " + n + "}";
                    break;
                case FieldKind::Text:
                    values += "\"t" + n + "\"";
                    break;
            }
        }
        // Only lists get brackets. The replacement comes after this step and is used as it stands,
        // so a replaced list must bring its own brackets; it may even hold a line break and a
        // further field.
        if (f.count > 1) values = "[" + values + "]";
        if (f.name == field) values = value;
        if (!values.empty()) lines.push_back("  \"" + std::string(f.name) + "\": " + values);
    }
    std::string text = "{\n";
    // Commas are placed only after the omitted field is gone, because JSON allows none after the
    // last entry.
    for (std::size_t i = 0; i < lines.size(); ++i) text += lines[i] + (i + 1 < lines.size() ? ",\n" : "\n");
    return text + "}\n";
}

// The line EveryField gives a field on.
int LineOf(std::string_view field) {
    int line = 2;
    for (const Field& f : Fields()) {
        if (f.name == field) return line;
        ++line;
    }
    return 0;
}

// Prices and rewards keep their currency in the sign: gold is positive and rubies negative. The
// expected numbers are the running count over all fields, so inserting a field shifts every number
// after it.
TEST(Constants, EveryFieldReachesItsWordThroughTheGamesReader) {
    const std::vector<std::uint8_t> bytes = BuildTable({{"constants/all.json", EveryField()}});
    ASSERT_EQ(bytes.size(), storage::kInitTableBytes);
    const std::optional<storage::InitTable> t = storage::ParseInitTable(bytes);
    ASSERT_TRUE(t) << "the check word does not match";
    EXPECT_EQ(t->startGold, 1);
    EXPECT_EQ(t->startRuby, 2);
    EXPECT_EQ(t->randomPlanePrice, 3);  // odd: gold
    EXPECT_EQ(t->boostPrice, -4);       // even: rubies
    EXPECT_EQ(t->boostsPerPurchase, 5);
    EXPECT_EQ(t->partnerRollPrice, -6);
    EXPECT_EQ(t->partnerRerollPrice, 7);
    EXPECT_EQ(t->planePrice, (std::array<std::int32_t, 6>{-8, 9, -10, 11, -12, 13}));
    EXPECT_EQ(t->goldPackGold, (std::array<std::int32_t, 5>{14, 15, 16, 17, 18}));
    EXPECT_EQ(t->rubyPackRubies, (std::array<std::int32_t, 5>{-19, -20, -21, -22, -23}));
    EXPECT_EQ(t->goldPackPrice[0], -24);
    // Checking one end of a long list is enough to fix its place: continuePrice covers 29 to 38,
    // so its last entry is the even 38, rubies, stored as -38.
    EXPECT_EQ(t->continuePrice[9], -38);
    EXPECT_EQ(t->bombPrice, (std::array<std::int32_t, 3>{39, -40, 41}));
    EXPECT_EQ(t->chestGold[7], 49);
    EXPECT_EQ(t->multiRankPoints[0], 50);
    EXPECT_EQ(t->gaugeStepSize[5], 59);
    EXPECT_EQ(t->gaugeStepRubies[0], -60);
    EXPECT_EQ(t->modePrice, (std::array<std::int32_t, 4>{-66, 67, -68, 69}));
    // Rewards from 70: gold, rubies, points by value modulo 3.
    EXPECT_EQ(t->stageReward[0], 70);
    EXPECT_EQ(t->stageReward[1], -71);
    // Points share the negative side with rubies and are told apart by size: 72 points are stored
    // as -72 * 10000. That is why a ruby count may not go past 9999.
    EXPECT_EQ(t->stageReward[2], -720000);
    EXPECT_EQ(t->stageReward[31], -101);
    EXPECT_EQ(t->rubyPackProductCode, (std::array<std::string, 5>{"t102", "t103", "t104", "t105", "t106"}));
    EXPECT_EQ(t->serverAddressPattern, "t107");
}

// The first file lacks startGold and the second holds nothing else. The bytes must equal those of
// the single file, so neither the split nor the file order may leave a trace.
TEST(Constants, FieldsMayBeSplitOverFilesInAnyOrder) {
    const std::vector<std::uint8_t> one = BuildTable({{"c/all.json", EveryField()}});
    EXPECT_EQ(BuildTable({{"c/b.json", EveryField("startGold")}, {"c/a.json", "{\"startGold\": 1}"}}), one);
}

TEST(Constants, AFieldInTwoFilesNamesBothPlaces) {
    try {
        BuildTable({{"c/a.json", EveryField()}, {"c/b.json", "{\n  \"startGold\": 3\n}"}});
        ADD_FAILURE() << "no error";
    } catch (const SourceError& e) {
        EXPECT_EQ(e.text(), "c/b.json:2: 'startGold' is given twice (also at c/a.json:2)");
    }
}

struct ErrorCase {
    const char* what;
    std::string text;
    std::string expected;
    friend void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.what; }
};

class ConstantsErrors : public testing::TestWithParam<ErrorCase> {};

// Only a SourceError is caught here; an exception of another type fails the case.
TEST_P(ConstantsErrors, NameFileAndLine) {
    try {
        BuildTable({{"c/all.json", GetParam().text}});
        ADD_FAILURE() << "no error";
    } catch (const SourceError& e) {
        EXPECT_EQ(e.text(), GetParam().expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ConstantsErrors,
    testing::Values(
        ErrorCase{"unknown field", EveryField("startRuby", "2,\n  \"planePrise\": 3"),
                  "c/all.json:" + std::to_string(LineOf("startRuby") + 1) + ": unknown field 'planePrise'"},
        ErrorCase{"missing field", EveryField("bombPrice"), "c: the field 'bombPrice' is given in no file"},
        ErrorCase{
            "short list", EveryField("bombPrice", "[{\"gold\": 1}, {\"gold\": 2}]"),
            "c/all.json:" + std::to_string(LineOf("bombPrice")) + ": bombPrice takes a list of 3 values"},
        ErrorCase{"ruby beyond the points range",
                  EveryField("bombPrice", "[{\"gold\": 1}, {\"ruby\": 10000}, {\"gold\": 2}]"),
                  "c/all.json:" + std::to_string(LineOf("bombPrice")) +
                      ": a ruby count must be a whole number from 1 to 9999"},
        ErrorCase{"points on a price", EveryField("boostPrice", "{\"points\": 1}"),
                  "c/all.json:" + std::to_string(LineOf("boostPrice")) +
                      ": boostPrice takes {\"gold\": N} or {\"ruby\": N}"},
        ErrorCase{"negative amount", EveryField("startRuby", "-5"),
                  "c/all.json:" + std::to_string(LineOf("startRuby")) +
                      ": startRuby must be a whole number from 0 to 2147483647"},
        ErrorCase{
            "text too long",
            EveryField("serverAddressPattern", "\"http://a.very.long.host.name.example.org/%s\""),
            "c/all.json:" + std::to_string(LineOf("serverAddressPattern")) +
                ": serverAddressPattern: \"http://a.very.long.host.name.example.org/%s\" is longer than 39 "
                "bytes"},
        ErrorCase{"not JSON", "{\n\"startGold\": 5,\n}",
                  "c/all.json:3: not JSON: Missing '}' or object member name"}),
    [](const testing::TestParamInfo<ErrorCase>& param_info) {
        // The name generator must give names of letters, digits and underscores that differ from
        // each other, so the what texts must stay distinct after the replacement.
        std::string name = param_info.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

}  // namespace
}  // namespace pack::constants
