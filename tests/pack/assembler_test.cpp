/*
 * Assembles short scripts held in memory and compares the resulting 16-bit words, label addresses
 * or error text with values worked out by hand. Single texts go through Assemble, scripts with
 * includes through AssembleFile and the in-memory Files reader, and AssembleToImage is checked for
 * turning an error into an exception. A result is read as either an assembly or an error, so the
 * tests check the error before they touch the assembly. Most scripts start at kBase, which makes
 * an expected label address kBase plus twice the number of words before it.
 */
#include "pack/asm/assembler.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace pack {
namespace {

// Even, as the assembler demands of a base, and not zero, so that a label written as a bare offset
// instead of an address would show: 0x0038 in place of 0x1038.
constexpr std::uint32_t kBase = 0x1000;

// Joins the bytes in pairs with the high byte first: 0x12, 0x34 becomes 0x1234. The loop condition
// also holds for an empty vector, where size() - 1 would wrap around. An odd last byte is not
// turned into a word, but the check on the size reports it.
std::vector<std::uint16_t> Words(const std::vector<std::uint8_t>& bytes) {
    std::vector<std::uint16_t> words;
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        words.push_back(static_cast<std::uint16_t>(bytes[i] << 8 | bytes[i + 1]));
    EXPECT_EQ(bytes.size() % 2, 0u);
    return words;
}

// Sources kept in memory, by path.
struct Files {
    std::map<std::string, std::string> text;

    // The lambda keeps a pointer to this object, so the Files must outlive the reader. A path that
    // is not in the map gives nullopt, which stands for a file that cannot be read.
    // generic_string() uses forward slashes on every platform, so the keys match everywhere.
    SourceReader Reader() const {
        return [this](const std::filesystem::path& path) -> std::optional<std::string> {
            const auto found = text.find(path.generic_string());
            if (found == text.end()) return std::nullopt;
            return found->second;
        };
    }

    AssembleResult Run(const std::string& main) const { return AssembleFile(main, kBase, Reader()); }
};

// After an error the test goes on with an empty list, so the caller's comparison fails as well and
// the empty assembly is not dereferenced. The error text is only evaluated when the expectation
// fails, which is why reading it here is fine.
std::vector<std::uint16_t> AssembleWords(const std::string& text) {
    const AssembleResult result = Assemble(text, "main.s", kBase);
    EXPECT_FALSE(result.error) << result.error->Text();
    return result.assembly ? Words(result.assembly->bytes) : std::vector<std::uint16_t>{};
}

// Covers each way an operand is laid out: word, byte, long, address, and the kind that takes a
// register or a plain value. Values may be expressions, as 0x1ff & 0xff giving 0x00FF shows, and a
// negative word is stored in two's complement, so -2 becomes 0xFFFE.
TEST(Assembler, OperandFormsWordForWord) {
    const std::vector<std::uint16_t> words = AssembleWords(R"(
        # words, bytes, longs and registers
        DummyFunc
        NopCode                          ; 1 alone would be the end word
        AppearPointCode 100, -2          # two words
        AnmPrtSetCode 0x1ff & 0xff       # a byte
        OutAreaSetCode 0x12345678        # a long
        TurnToJKLimit 1, 2, 3, r5, 7     # a register and a plain value
        wait 3
        JumpCode 0x20000
        SoundFadeCode 65535
        end
    )");
    // A register operand is its number with the top bit set, so r5 gives 0x8005 while the plain 7
    // stays 7. A wait has no operation word of its own: it is the frame count negated, 0x10000 - 3
    // = 0xFFFD. NopCode must be 0x0101, because a plain 1 is what "end" writes.
    const std::vector<std::uint16_t> expected{
        0x0100, 0x0101,                        // operations 0 and 1 keep a high byte
        8,      100,    0xFFFE,                //
        21,     0x00FF,                        //
        9,      0x1234, 0x5678,                //
        50,     1,      2,      3, 0x8005, 7,  //
        0xFFFD,                                // wait 3
        3,      0x0002, 0x0000,                //
        16,     0xFFFF,                        //
        1,                                     // end
    };
    EXPECT_EQ(words, expected);
}

// The low two hex digits of the control word hold the modes of A and B. With 0x0490, A has mode 9
// and takes one word, while B has mode 0 and takes a long, so 70000 is split into 0x0001, 0x1170.
// With 0x0299 both are one word, and 5 stays a single word.
TEST(Assembler, SelectorsTakeTheirSizeFromTheControlWord) {
    const std::vector<std::uint16_t> words = AssembleWords(R"(
        const LESS_LOCAL_IMM = 0x0490    ; A < B, A a register (mode 9), B immediate (mode 0)
        here:
        JumpCompareCode LESS_LOCAL_IMM, 3, 70000, here
        JumpCompareCode 0x0299, 4, 5, here              ; both modes 9: one word each
        CalcWorkCode 0x0290, 6, -1                      ; add an immediate long
        CalcWorkCode 0x029A, 6, 2                       ; add GlobalWork[2]
        PosSetCode 0x00, -1, 2                          ; x and y are longs whatever the modes
        after:
        JumpCode after
    )");
    // The closing jump proves the sizes. The five statements before "after" take 7 + 6 + 5 + 4 + 6
    // = 28 words, or 56 bytes, so the label is at 0x1000 + 0x38 = 0x1038. One selector of the
    // wrong size would move it.
    const std::vector<std::uint16_t> expected{
        126, 0x0490, 3,      0x0001, 0x1170, 0x0000, 0x1000,  //
        126, 0x0299, 4,      5,      0x0000, 0x1000,          //
        127, 0x0290, 6,      0xFFFF, 0xFFFF,                  //
        127, 0x029A, 6,      2,                               //
        37,  0x0000, 0xFFFF, 0xFFFF, 0x0000, 0x0002,          //
        3,   0x0000, 0x1038,                                  // after the selectors' sizes
    };
    EXPECT_EQ(words, expected);
}

// Text is packed two characters to a word and followed by a zero word, whether its length is odd
// or even. An odd last character leaves a zero low byte, so "abc" gives 0x6162, 0x6300, 0x0000.
// The two texts take 4 + 5 words, 18 bytes, which puts "table" at 0x1012.
TEST(Assembler, TextAndDataDirectives) {
    const std::vector<std::uint16_t> words = AssembleWords(R"(
        DebugCommentCode "abc"            ; odd: the last character fills a high byte
        SeqAssertCode "ok; #1"            ; comment marks inside quotes are text
        table:
        word 1, -1, 0x8000
        long -2
        address table, 0
        bytes 1, 2, 0xff                  ; padded to a whole word
    )");
    const std::vector<std::uint16_t> expected{
        55,     0x6162, 0x6300, 0x0000,          //
        60,     0x6F6B, 0x3B20, 0x2331, 0x0000,  //
        1,      0xFFFF, 0x8000,                  //
        0xFFFF, 0xFFFE,                          //
        0x0000, 0x1012, 0x0000, 0x0000,          //
        0x0102, 0xFF00,                          //
    };
    EXPECT_EQ(words, expected);
}

// A forward jump needs the address of a label that has not been reached yet, so sizes must be
// settled before addresses are written. LoopCountSetCode takes 4 bytes, which puts "again" at +4;
// the jump, the wait and the loop take 6 + 2 + 6 more, which puts "later" at +18, or 0x1012. A
// label can also be part of an expression: start + 2 is 0x1002.
TEST(Assembler, LabelsForwardAndBackwardAreImageAddresses) {
    const AssembleResult result = Assemble(R"(
        start:  LoopCountSetCode 3
        again:  JumpCode later       ; forward
                wait 1
                LoopCode again       ; backward
        later:
                CallCode start + 2
                end
    )",
                                           "main.s", kBase);
    ASSERT_FALSE(result.error) << result.error->Text();
    // The transparent comparator is part of the map's type, and map equality only compiles when
    // both sides have the same type, so this must follow the type of the assembly's labels.
    const std::map<std::string, std::uint32_t, std::less<>> labels{
        {"start", kBase}, {"again", kBase + 4}, {"later", kBase + 18}};
    EXPECT_EQ(result.assembly->labels, labels);
    EXPECT_EQ(result.assembly->base, kBase);
    const std::vector<std::uint16_t> expected{
        6, 3, 3, 0, 0x1012, 0xFFFF, 7, 0, 0x1004, 4, 0, 0x1002, 1,
    };
    EXPECT_EQ(Words(result.assembly->bytes), expected);
}

// The include is written as "common/moves.s" but read from "stages/common/moves.s", beside the
// file that names it. Constants and macros from the included file can be used after it, and a
// macro argument may be a register, so r1 becomes 0x8001.
TEST(Assembler, IncludesRelativeToTheIncludingFileAndMacros) {
    Files files;
    files.text["stages/reef.s"] = R"(
        include "common/moves.s"
        entry:
        glide 4, 20
        glide 2, r1
        end
    )";
    files.text["stages/common/moves.s"] = R"(
        const FRAMES = 10
        macro glide speed, angle     ; speed then angle, then a pause
            SpeedSetCode speed
            BgShadeSetCode angle
            wait FRAMES
        end
    )";
    const AssembleResult result = files.Run("stages/reef.s");
    ASSERT_FALSE(result.error) << result.error->Text();
    // Each glide expands to five words, the last being the pause of FRAMES: -10 is 0xFFF6. The
    // included file only defines names and writes nothing, so "entry" is still at kBase.
    const std::vector<std::uint16_t> expected{29, 4, 105, 20, 0xFFF6, 29, 2, 105, 0x8001, 0xFFF6, 1};
    EXPECT_EQ(Words(result.assembly->bytes), expected);
    EXPECT_EQ(result.assembly->labels.at("entry"), kBase);
}

// The first word ends at 0x1002, so align 8 adds three zero words to reach 0x1008. Words 2 and 3
// end at 0x100C, since align 2 adds nothing there, and org adds two more zero words to reach
// 0x1010. The third zero after word 3 is the high half of the address 0x1008, not padding.
TEST(Assembler, OrgAndAlignPadWithZerosToTheirAddress) {
    const AssembleResult result = Assemble(R"(
        const HEADER = 0x1010
        word 1                  # at 0x1000
        align 8                 # to 0x1008
        here:
        word 2
        align 2                 # already there
        word 3
        org HEADER              # to 0x1010
        table:
        address here
    )",
                                           "main.s", kBase);
    ASSERT_FALSE(result.error) << result.error->Text();
    const std::vector<std::uint16_t> expected{1, 0, 0, 0, 2, 3, 0, 0, 0, 0x1008};
    EXPECT_EQ(Words(result.assembly->bytes), expected);
    EXPECT_EQ(result.assembly->labels.at("here"), 0x1008u);
    EXPECT_EQ(result.assembly->labels.at("table"), 0x1010u);
}

// Each candidate file holds a different number, so the output tells which one was read. "gen/a.s"
// is not beside image/main.s, so the search path decides and "other" comes before "work", giving
// 3. "local.s" is beside the main file, so it gives 1 although other/local.s exists.
TEST(Assembler, IncludesNotBesideTheFileComeFromTheSearchPathInOrder) {
    Files files;
    files.text["image/main.s"] = "include \"gen/a.s\"\ninclude \"local.s\"\n";
    files.text["image/local.s"] = "word 1\n";
    files.text["work/gen/a.s"] = "word 2\n";
    files.text["other/gen/a.s"] = "word 3\n";
    files.text["other/local.s"] = "word 4\n";  // the file beside the including one wins
    const AssembleResult result = AssembleFile(
        "image/main.s", kBase, AssembleOptions{.reader = files.Reader(), .searchPath = {"other", "work"}});
    ASSERT_FALSE(result.error) << result.error->Text();
    EXPECT_EQ(Words(result.assembly->bytes), (std::vector<std::uint16_t>{3, 1}));
    // The sources are listed in the order they were read, the main file first, under the path
    // where each was found rather than the name in the include.
    EXPECT_EQ(result.assembly->sources,
              (std::vector<std::string>{"image/main.s", "other/gen/a.s", "image/local.s"}));
}

// One script, possibly with included files, and the error it must give. The what text serves as
// the printed parameter and, with its other characters replaced, as the test's name, so it must be
// unique in the list.
struct ErrorCase {
    const char* what;
    std::map<std::string, std::string> files;  // main.s first to be read
    const char* expected;                      // the whole "file:line: message"
    friend void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.what; }
};

class AssemblerErrors : public testing::TestWithParam<ErrorCase> {};

// The whole text is compared, so a change in wording, file or line breaks the case. An error must
// also leave no assembly, not even the part built before the mistake.
TEST_P(AssemblerErrors, NameFileAndLineAndGiveNoOutput) {
    Files files;
    files.text = GetParam().files;
    const AssembleResult result = files.Run("main.s");
    ASSERT_TRUE(result.error) << GetParam().what;
    EXPECT_EQ(result.error->Text(), GetParam().expected);
    EXPECT_FALSE(result.assembly);
}

// Limits follow from the encoding: a plain 0x8000 would read as register r0, and a wait stops at
// 32768 because its negated count must still fit a word with the top bit set. Labels and constants
// share one set of names, even across files, so "a" as both is a duplicate. A mistake in an
// included file carries that file's name and line, while a wrong macro call or endless nesting is
// reported at the call. org needs its address at once, so a later label is undefined there, unlike
// in a jump.
INSTANTIATE_TEST_SUITE_P(
    Kinds, AssemblerErrors,
    testing::Values(
        ErrorCase{"unknown name",
                  {{"main.s", "NopCode\n  FlyAwayCode 3\n"}},
                  "main.s:2: unknown name 'FlyAwayCode'"},
        ErrorCase{"shared name",
                  {{"main.s", "NotImplementedCode\n"}},
                  "main.s:1: 'NotImplementedCode' names no single operation"},
        ErrorCase{"word out of range",
                  {{"main.s", "\n\nSpeedSetCode 65536\n"}},
                  "main.s:3: operand 1 of SpeedSetCode out of range: 65536 is not a word"},
        ErrorCase{"byte out of range",
                  {{"main.s", "AnmZoomSetCode 1, 256\n"}},
                  "main.s:1: operand 2 of AnmZoomSetCode out of range: 256 is not a byte"},
        ErrorCase{"register out of range",
                  {{"main.s", "BgShadeSetCode r24\n"}},
                  "main.s:1: operand 1 of BgShadeSetCode out of range: r24 is not a register r0-r23"},
        ErrorCase{
            "plain value that reads as a register",
            {{"main.s", "BgShadeSetCode 0x8000\n"}},
            "main.s:1: operand 1 of BgShadeSetCode out of range: 32768 is not a value 0-32767 or a register"},
        ErrorCase{"long selector out of range",
                  {{"main.s", "CalcWorkCode 0x0090, 1, 0x100000000\n"}},
                  "main.s:1: operand 3 of CalcWorkCode out of range: 4294967296 is not a long"},
        ErrorCase{"wait of no frames",
                  {{"main.s", "wait 0\n"}},
                  "main.s:1: wait out of range: 0 is not 1-32768 frames"},
        ErrorCase{"too few operands",
                  {{"main.s", "AppearPointCode 1\n"}},
                  "main.s:1: wrong operand count for AppearPointCode: 1 given, 2 expected"},
        ErrorCase{"operands on end",
                  {{"main.s", "end 3\n"}},
                  "main.s:1: wrong operand count for end: 1 given, 0 expected"},
        ErrorCase{"macro arguments",
                  {{"main.s", "macro twice a, b\nword a, b\nend\ntwice 1\n"}},
                  "main.s:4: wrong operand count for macro 'twice': 1 given, 2 expected"},
        ErrorCase{
            "undefined label", {{"main.s", "JumpCode nowhere\n"}}, "main.s:1: undefined label 'nowhere'"},
        ErrorCase{"label twice",
                  {{"main.s", "a:\nNopCode\ninclude \"b.s\"\n"}, {"b.s", "\nconst a = 2\n"}},
                  "b.s:2: 'a' is defined twice (first at main.s:1)"},
        ErrorCase{"macro twice",
                  {{"main.s", "macro m\nend\ninclude \"b.s\"\n"}, {"b.s", "macro m x\nend\n"}},
                  "b.s:1: macro 'm' is defined twice (first at main.s:1)"},
        ErrorCase{"include cycle",
                  {{"main.s", "include \"a.s\"\n"}, {"a.s", "NopCode\ninclude \"main.s\"\n"}},
                  "a.s:2: include cycle: 'main.s'"},
        ErrorCase{"mistake in an included file",
                  {{"main.s", "NopCode\ninclude \"sub/a.s\"\n"}, {"sub/a.s", "\nwait\n"}},
                  "sub/a.s:2: wrong operand count for wait: 0 given, 1 expected"},
        ErrorCase{"missing include", {{"main.s", "include \"gone.s\"\n"}}, "main.s:1: cannot read 'gone.s'"},
        ErrorCase{"org behind the image",
                  {{"main.s", "word 1, 2, 3\norg 0x1004\n"}},
                  "main.s:2: org 0x1004: the image is already at 0x1006"},
        ErrorCase{"org to an odd address",
                  {{"main.s", "org 0x1003\n"}},
                  "main.s:1: org needs an even address: 4099 is not one"},
        ErrorCase{
            "org to a later label", {{"main.s", "org later\nlater:\n"}}, "main.s:1: undefined label 'later'"},
        ErrorCase{"align not a power of two",
                  {{"main.s", "align 6\n"}},
                  "main.s:1: align needs a power of two up to 65536: 6 is not one"},
        ErrorCase{"macro calling itself",
                  {{"main.s", "macro loop\nloop\nend\nloop\n"}},
                  "main.s:4: macros nested too deep in 'loop'"}),
    [](const testing::TestParamInfo<ErrorCase>& param_info) {
        // Test names may hold only letters, digits and underscores, so "word out of range" becomes
        // "word_out_of_range". Two texts that differ only in other characters would clash. The
        // cast matters because isalnum is undefined for negative char values.
        std::string name = param_info.param.what;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST(Assembler, ImageMustStartEvenAndEndInsideTheAddressSpace) {
    const AssembleResult fits = Assemble("word 1\n", "main.s", 0xFFFFFFFE);
    EXPECT_FALSE(fits.error);
    const AssembleResult past = Assemble("word 1\nword 2\n", "main.s", 0xFFFFFFFE);
    ASSERT_TRUE(past.error);
    EXPECT_EQ(past.error->Text(), "main.s:2: the image passes the end of the address space");
    const AssembleResult odd = Assemble("word 1\n", "main.s", 0x1001);
    ASSERT_TRUE(odd.error);
    EXPECT_EQ(odd.error->Text(), "main.s:0: the base address must be even");
}

// The end option is the first address outside the image: with kBase + 8, four words fill 0x1000 to
// 0x1007 and pass. The three texts cross it in different ways: a long from 0x1006 to 0x1009, org
// to 0x100A, and align 16 to 0x1010. The message names the last usable address, one below the
// option.
TEST(Assembler, AStatementOrPaddingPastTheGivenEndIsTheMistake) {
    const AssembleOptions options{.end = kBase + 8};
    EXPECT_FALSE(Assemble("word 1, 2, 3, 4\n", "main.s", kBase, options).error);
    for (const char* text : {"word 1, 2, 3\nlong 4\n", "word 1\norg 0x100A\n", "word 1\nalign 16\n"}) {
        const AssembleResult past = Assemble(text, "main.s", kBase, options);
        ASSERT_TRUE(past.error) << text;
        EXPECT_EQ(past.error->Text(), "main.s:2: the image passes its last address 0x1007") << text;
    }
}

// The bytes come out high byte first: wait 2 is 0xFFFE and end is 0x0001. The text has no file
// name of its own, so errors are reported against "script".
TEST(Assembler, AssembleToImageGivesBytesOrThrowsTheMessage) {
    EXPECT_EQ(AssembleToImage("wait 2\nend\n", 0), (std::vector<std::uint8_t>{0xFF, 0xFE, 0x00, 0x01}));
    try {
        AssembleToImage("NopCode\nJumpCode missing\n", 0);
        // Reached only when nothing was thrown; without it, a call that wrongly succeeds would
        // pass the test.
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "script:2: undefined label 'missing'");
    }
}

}  // namespace
}  // namespace pack
