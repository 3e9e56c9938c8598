/*
 * Drives the colour code and checks what reaches the video chip's tables and registers, along with
 * the messages reported. Setters such as ScreenFadeSet, PltSet and MixSet put their writes in the
 * vblank queue, so the tests run VblankManager() or frame() before reading vdc(). DisplayOn,
 * DisplayOff, BackColorSet, PltInit, MixManager and CycleManager write at once. Queue, fades,
 * mixes and cycles live in globals such as V_FuncNo, NowFade, FadeWork and CycleWork, and the
 * tests count on these being idle at the start.
 */
#include "arcade/color.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "arcade/bg_color_fixture.h"

namespace arcade {
namespace {

using testing::MachineTest;
using testing::Report;

// --- Deferred video-write queue ---

std::vector<std::uint32_t> g_ran;
void Record(std::uint32_t a, std::uint32_t, std::uint32_t) { g_ran.push_back(a); }
void RecordAndQueue(std::uint32_t a, std::uint32_t, std::uint32_t) {
    g_ran.push_back(a);
    QueueVblank(Record, a + 1);
}

class VblankQueueTest : public MachineTest {
  protected:
    void SetUp() override {
        MachineTest::SetUp();
        g_ran.clear();
    }
};

// 33 requests are one more than a frame takes: 0 to 31 run in order, 32 is dropped, and one report
// results. V_FuncNo must be back at 0, or the second round would start with a part-filled queue.
TEST_F(VblankQueueTest, RunsTheFirst32RequestsOfAFrameInOrderAndReportsTheRest) {
    for (std::uint32_t i = 0; i < 33; ++i) QueueVblank(Record, i);
    VblankManager();
    std::vector<std::uint32_t> first32(32);
    for (std::uint32_t i = 0; i < 32; ++i) first32[i] = i;
    EXPECT_EQ(g_ran, first32);
    EXPECT_EQ(reports_, (std::vector<Report>{{"color.c  VblankManager()", "Vblank Function is too many"}}));
    EXPECT_EQ(V_FuncNo, 0);

    g_ran.clear();
    reports_.clear();
    for (std::uint32_t i = 0; i < 32; ++i) QueueVblank(Record, i);
    VblankManager();
    EXPECT_EQ(g_ran, first32);
    EXPECT_TRUE(reports_.empty()) << "32 requests are within the limit";
}

// The request added by the running entry goes behind the 20 that was already waiting, hence 10,
// 20, 11. The second pass adds nothing, so the late entry was taken off the queue too.
TEST_F(VblankQueueTest, AnEntryQueuedByARunningEntryRunsInTheSamePass) {
    QueueVblank(RecordAndQueue, 10);
    QueueVblank(Record, 20);
    VblankManager();
    EXPECT_EQ(g_ran, (std::vector<std::uint32_t>{10, 20, 11}));
    VblankManager();
    EXPECT_EQ(g_ran.size(), 3u) << "the queue is empty after a pass";
}

TEST_F(VblankQueueTest, ClearDropsWhatIsQueued) {
    QueueVblank(Record, 1);
    VblankFuncClear();
    VblankManager();
    EXPECT_TRUE(g_ran.empty());
}

// --- Screen fades ---

class FadeTest : public MachineTest {
  protected:
    // Every line of the fade table holds the same word; returns it.
    std::uint32_t fadeWord() {
        const std::uint32_t word = vdc().vdc32(kFadeTable);
        for (int line = 1; line < kFadeLines; ++line) {
            EXPECT_EQ(vdc().vdc32(kFadeTable + 4 * static_cast<std::uint32_t>(line)), word)
                << "line " << line;
        }
        return word;
    }
    // NowFade is a handle that stops resolving once the fade's actor is gone, which is how the
    // tests recognise the end.
    bool fading() { return Resolve(NowFade) != nullptr; }
};

// One fade and its expected course. The frame count is not simply the time: 20 takes 21 frames and
// 255 takes 254. A start level above 0 shortens the way, as with level 72 and time 30, which ends
// after 14 frames.
struct FadeCase {
    const char* name;
    int type;
    std::uint16_t time;
    std::uint16_t start;
    std::uint32_t startWord;  // the fade word ScreenFadeSet writes, whatever the start level
    int frames;               // until the fade has ended
    std::uint32_t endWord;
    bool tooLong;  // reported as "FadeTime is so long"
};

// Times of 1 and above 128 used to break the fade (a step that overflowed or became 0); 0 counts as 1.
const FadeCase kFadeCases[] = {
    {"OutToBlack", 2, 64, 0, 0x00000000, 64, 0x000000FF, false},
    {"InFromBlack", 0, 64, 0, 0x000000FF, 64, 0x00000000, false},
    {"InFromWhite", 1, 64, 0, 0xFFFFFFFF, 64, 0xFFFFFF00, false},
    {"OutToWhite", 3, 20, 0, 0xFFFFFF00, 21, 0xFFFFFFFF, false},
    {"OutFromALevel", 2, 30, 72, 0x00000000, 14, 0x000000FF, false},
    {"InFromALevel", 0, 32, 64, 0x000000FF, 16, 0x00000000, false},
    {"OutInOneFrame", 2, 1, 0, 0x00000000, 1, 0x000000FF, false},
    {"InInOneFrame", 0, 1, 0, 0x000000FF, 1, 0x00000000, false},
    {"TimeZeroIsOneFrame", 2, 0, 0, 0x00000000, 1, 0x000000FF, false},
    {"OutLong", 2, 200, 0, 0x00000000, 201, 0x000000FF, true},
    {"InLong", 0, 255, 0, 0x000000FF, 254, 0x00000000, true},
};

class FadeCaseTest : public FadeTest, public ::testing::WithParamInterface<FadeCase> {
  protected:
    void SetUp() override { FadeTest::SetUp(); }
    void TearDown() override { FadeTest::TearDown(); }
};

TEST_P(FadeCaseTest, KeepsItsDirectionAndEndsOnItsColour) {
    const FadeCase& c = GetParam();
    ScreenFadeSet(c.type, c.time, c.start, 7);
    VblankManager();
    EXPECT_EQ(fadeWord(), c.startWord);
    EXPECT_EQ(reported("FadeTime is so long"), c.tooLong);

    // Types 2 and 3 raise the level in bits 0-7, 0 and 1 lower it. Bits 8-31 hold the colour and
    // must stay as first written, so the loop checks the two parts separately.
    const bool up = c.type == 2 || c.type == 3;
    std::uint32_t previous = c.startWord & 0xFF;
    int frames = 0;
    // The cap keeps a fade that never ends from hanging the test; the frame count comparison then
    // fails instead.
    while (fading() && frames < 70000) {
        frame();
        ++frames;
        if (!fading()) break;
        const std::uint32_t word = fadeWord();
        EXPECT_EQ(word & 0xFFFFFF00, c.startWord & 0xFFFFFF00) << "frame " << frames;
        const std::uint32_t level = word & 0xFF;
        if (up) {
            EXPECT_GE(level, previous) << "frame " << frames;
        } else {
            EXPECT_LE(level, previous) << "frame " << frames;
        }
        previous = level;
    }
    EXPECT_EQ(frames, c.frames);
    EXPECT_EQ(fadeWord(), c.endWord);
    EXPECT_EQ(ActvCnt, 0);
}

INSTANTIATE_TEST_SUITE_P(Fades, FadeCaseTest, ::testing::ValuesIn(kFadeCases), CaseName<FadeCase>);

// With time 64 the level after frame k is 2k, so frame 63 shows 126. Frame 64 does not go on to
// 128 but jumps to 255 and ends the fade.
TEST_F(FadeTest, OutToBlackRisesTwoLevelsAFrame) {
    ScreenFadeSet(2, 64, 0, 7);
    VblankManager();
    for (std::uint32_t k = 1; k < 64; ++k) {
        frame();
        ASSERT_EQ(fadeWord(), 2 * k) << "frame " << k;
    }
    frame();
    EXPECT_FALSE(fading());
    EXPECT_EQ(fadeWord(), 0x000000FFu) << "solid black";
}

TEST_F(FadeTest, SetsTheFadeBankAndPriority) {
    // Bit 6 is set beforehand to show that only the priority bits change: priority 6 gives 0x46.
    // Priority 9 is reported yet still written, and its low three bits, 1, make 0x41.
    vdc().reg(video::reg::kFadeControl) = 0x40;
    ScreenFadeSet(2, 10, 0, 6);
    VblankManager();
    EXPECT_EQ(vdc().reg(video::reg::kFadeBank), 8);
    EXPECT_EQ(vdc().reg(video::reg::kFadeControl), 0x46);

    FadePrioSet(9);
    VblankManager();
    EXPECT_EQ(reports_, (std::vector<Report>{{"color.c  FadePrioSet()", "Prioryty is Too large"}}));
    EXPECT_EQ(vdc().reg(video::reg::kFadeControl), 0x41) << "bits 0-2 take the priority's low bits";
}

TEST_F(FadeTest, CancelDismissesARunningFadeAndDoesNothingWithoutOne) {
    ScreenFadeSet(4, 20, 0, 6);
    EXPECT_EQ(V_FuncNo, 0);
    EXPECT_EQ(ActvCnt, 0);
    EXPECT_TRUE(reports_.empty());

    ScreenFadeSet(0, 20, 0, 6);
    frame();
    ScreenFadeSet(4, 0, 0, 0);
    EXPECT_FALSE(fading());
    EXPECT_EQ(ActvCnt, 0);
    VblankManager();
    EXPECT_EQ(fadeWord(), 0u) << "a cancelled fade in ends on the clear screen";
}

TEST_F(FadeTest, ASecondFadeTakesOverTheRunningOne) {
    ScreenFadeSet(2, 64, 0, 6);
    frame();
    // Kept to show that the second call reuses the same actor. "Now Fading" is a notice, not a
    // refusal: the new fade ends after its own 4 frames, where the first would have needed 64.
    const Actv* first = Resolve(NowFade);
    ScreenFadeSet(0, 4, 0, 6);
    EXPECT_EQ(reports_, (std::vector<Report>{{"color.c  ScreenFadeSet()", "Now Fading"}}));
    EXPECT_EQ(Resolve(NowFade), first);
    EXPECT_EQ(ActvCnt, 1);
    for (int i = 0; i < 4; ++i) frame();
    EXPECT_FALSE(fading());
    EXPECT_EQ(fadeWord(), 0u);
}

TEST_F(FadeTest, ReportsStrangeTypesAndStarts) {
    ScreenFadeSet(9, 10, 0, 6);
    EXPECT_TRUE(reported("Fade Mode Illegal"));
    // Cancels whatever the first call may have left running, as an active fade would add "Now
    // Fading" to the list compared below.
    ScreenFadeSet(4, 0, 0, 0);
    reports_.clear();
    ScreenFadeSet(0, 10, 255, 6);
    EXPECT_EQ(reports_, (std::vector<Report>{{"color.c  ScreenFade()", "Cannot Continue Fade"}}));
}

TEST_F(FadeTest, RunsWhileTheGameIsPaused) {
    ScreenFadeSet(2, 4, 0, 6);
    SetPause(40);
    for (int i = 0; i < 4; ++i) frame();
    EXPECT_FALSE(fading());
    EXPECT_EQ(fadeWord(), 0xFFu);
}

TEST_F(FadeTest, DisplayOnAndOffWriteAtOnce) {
    vdc().reg(video::reg::kFadeControl) = 0x40;
    // No VblankManager() call follows and V_FuncNo stays 0, since both functions bypass the queue.
    // DisplayOff also sets the priority bits to 7 and keeps bit 6, so 0x40 becomes 0x47.
    DisplayOff();
    EXPECT_EQ(fadeWord(), 0xFFu);
    EXPECT_EQ(vdc().reg(video::reg::kFadeControl), 0x47);
    DisplayOn();
    EXPECT_EQ(fadeWord(), 0u);
    EXPECT_EQ(V_FuncNo, 0);
}

TEST_F(FadeTest, BackColorSetWritesAGradientEitherWayRound) {
    // Channels in bits 8-15, 16-23 and 24-31: one stays, one falls, one rises; bits 0-7 come out 0.
    const std::uint32_t a = 0x00FF40FF;
    const std::uint32_t b = 0x30004000;
    for (const bool swapped : {false, true}) {
        SCOPED_TRACE(swapped ? "swapped" : "in order");
        for (std::uint32_t line = 9; line <= 13; ++line)
            vdc().setVdc32(kBackColorTable + 4 * line, 0xDEADBEEF);
        if (swapped) {
            BackColorSet(b, a, 13, 10);
        } else {
            BackColorSet(a, b, 10, 13);
        }
        for (std::uint32_t k = 0; k < 3; ++k) {
            const std::uint32_t expected = (16 * k) << 24 | (255 - 85 * k) << 16 | 0x40u << 8;
            EXPECT_EQ(vdc().vdc32(kBackColorTable + 4 * (10 + k)), expected) << "line " << 10 + k;
        }
        EXPECT_EQ(vdc().vdc32(kBackColorTable + 4 * 9), 0xDEADBEEF);
        EXPECT_EQ(vdc().vdc32(kBackColorTable + 4 * 13), 0xDEADBEEF) << "the end line is not written";
    }
}

// --- Palettes ---

class PaletteTest : public MachineTest {
  protected:
    static constexpr ImageAddress kColours = kImageFirst + 0x10000;

    // A palette of the image with distinct colours.
    PaletteColours putPalette(ImageAddress at, std::uint32_t seed) {
        // The factor 0x01010101 puts the seed in all four bytes, and the step per colour differs
        // in each of the lower three, so a wrong palette, index or byte order shows up.
        PaletteColours colours{};
        for (std::uint32_t c = 0; c < colours.size(); ++c) {
            colours[c] = seed * 0x01010101u + c * 0x00030507u;
            putColour(at + 4 * c, colours[c]);
        }
        return colours;
    }
    PaletteColours palette(std::uint32_t p) {
        PaletteColours colours{};
        for (std::uint32_t c = 0; c < colours.size(); ++c) colours[c] = vdc().colour(16 * p + c);
        return colours;
    }
};

TEST_F(PaletteTest, PltInitCopiesTheImageBytesUnchanged) {
    for (std::uint32_t i = 0; i < 256 * kPaletteBytes; ++i)
        put8(kColours + i, static_cast<std::uint8_t>(i * 7 + 3));
    // An active mix is planted first, since the last check would prove nothing with all mixes
    // already off. PltInit also fills SrcPal, the copy from which MixManager() serves a
    // kMixCopyRequest.
    FadeWork[9].mode = kMixActive | kMixRepeat;
    PltInit(kColours);
    for (std::size_t i = 0; i < 256 * kPaletteBytes; ++i) {
        ASSERT_EQ(vdc().palette[i], image_[0x10000 + i]) << "byte " << i;
    }
    EXPECT_EQ(SrcPal[255], palette(255));
    EXPECT_EQ(FadeWork[9].mode & kMixActive, 0) << "all mixes off";
}

TEST_F(PaletteTest, PltSetCopiesImagePalettesAtTheQueuesTurn) {
    const PaletteColours first = putPalette(kColours, 1);
    const PaletteColours second = putPalette(kColours + kPaletteBytes, 2);
    PltSet(0x102, 2, kColours);  // palette 2: only the low byte counts
    EXPECT_EQ(palette(2), PaletteColours{}) << "nothing before the queue runs";
    VblankManager();
    EXPECT_EQ(palette(2), first);
    EXPECT_EQ(palette(3), second);
    EXPECT_EQ(palette(4), PaletteColours{});

    PltSetV(0, 17, kColours);
    EXPECT_EQ(reports_, (std::vector<Report>{{"PltSet", "Color Palette is too many"}}));
}

TEST_F(PaletteTest, PltSetOfTheProgramsColoursKeepsEachCallsColours) {
    PaletteColours text{};
    PaletteColours red{};
    for (std::uint32_t c = 0; c < 16; ++c) {
        text[c] = 0x21524A + c;
        red[c] = 0x8A + c;
    }
    // Both requests are still queued when text is wiped, so each has to hold its own 16 colours.
    // One buffer shared between the calls would give palette 0 the colours of red.
    PltSet(0, text);
    PltSet(1, red);
    text.fill(0);  // taken at the call
    VblankManager();
    for (std::uint32_t c = 0; c < 16; ++c) {
        EXPECT_EQ(vdc().colour(c), 0x21524A + c);
        EXPECT_EQ(vdc().colour(16 + c), 0x8A + c);
    }
}

TEST_F(PaletteTest, PltBlockSetSkipsAndEnds) {
    const ImageAddress list = kImageFirst + 0x100;
    const PaletteColours x = putPalette(kColours, 3);
    const PaletteColours y = putPalette(kColours + kPaletteBytes, 4);
    // The list has one word per palette, counting up from 4: an address loads the palette,
    // 0xFFFFFFFF passes over it and 0 ends the list. So 4 gets x, 5 is skipped, 6 gets y, and 7 is
    // not reached.
    put32(list, kColours);
    put32(list + 4, 0xFFFFFFFF);
    put32(list + 8, kColours + kPaletteBytes);
    put32(list + 12, 0);
    put32(list + 16, kColours);  // after the end
    vdc().setColour(16 * 5, 0x123456);
    PltBlockSet(4, list);
    VblankManager();
    EXPECT_EQ(palette(4), x);
    EXPECT_EQ(vdc().colour(16 * 5), 0x123456u) << "a skipped palette keeps its colours";
    EXPECT_EQ(palette(6), y);
    EXPECT_EQ(palette(7), PaletteColours{});
}

TEST_F(PaletteTest, ProgPltSetQueuesABlockPerEntryUntilAnotherOperation) {
    const ImageAddress prog = kImageFirst + 0x200;
    const ImageAddress blocks = kImageFirst + 0x300;
    const PaletteColours x = putPalette(kColours, 5);
    put32(blocks, kColours);
    put32(blocks + 4, 0);
    // An entry is 8 bytes: a 16-bit operation, a 16-bit palette number of which the low byte
    // counts (0x0108 is palette 8), and the address of a block list. The run goes on while the
    // operation is 123; the 124 ends it, so two requests are queued.
    put16(prog, 123);
    put16(prog + 2, 0x0108);
    put32(prog + 4, blocks);
    put16(prog + 8, 123);
    put16(prog + 10, 9);
    put32(prog + 12, blocks);
    put16(prog + 16, 124);
    put16(prog + 18, 10);
    put32(prog + 20, blocks);
    ProgPltSet(prog);
    EXPECT_EQ(V_FuncNo, 2);
    VblankManager();
    EXPECT_EQ(palette(8), x);
    EXPECT_EQ(palette(9), x);
    EXPECT_EQ(palette(10), PaletteColours{});
}

// --- Mixes ---

struct MixColourCase {
    const char* name;
    std::uint32_t from;
    std::uint32_t to;
    int scale;
    std::uint32_t mixed;
};

// Colours are bytes red, green, blue, fourth: red sits in bits 0-7 and must survive a mix.
const MixColourCase kMixColours[] = {
    {"RedWithRedStaysRed", 0x0000FC, 0x0000FC, 32, 0x0000FC},
    {"BlackAtScale0", 0x000000, 0xFFFFFF, 0, 0x000000},
    {"WhiteAtScale64", 0x000000, 0xFFFFFF, 64, 0xFCFCFC},
    {"HalfWay", 0x000000, 0xFFFFFF, 32, 0x7C7C7C},
    {"GreenToRed", 0x00FC00, 0x0000FC, 16, 0x00BC3C},
    {"FourthByteCleared", 0xFF000000, 0xFF0000FC, 64, 0x0000FC},
    {"LowTwoBitsDropped", 0x030303, 0x030303, 40, 0x000000},
};

class MixColourTest : public ::testing::TestWithParam<MixColourCase> {};

// Each channel is weighted by 64 - scale and scale, in 64ths, and cut to a multiple of 4.
// GreenToRed at scale 16: green 252 * 48 / 64 = 189, cut to 0xBC; red 252 * 16 / 64 = 63, cut to
// 0x3C.
TEST_P(MixColourTest, MixesRedGreenAndBlueByTheirTopSixBits) {
    const MixColourCase& c = GetParam();
    EXPECT_EQ(MixColour(c.from, c.to, c.scale), c.mixed);
}

INSTANTIATE_TEST_SUITE_P(Mixes, MixColourTest, ::testing::ValuesIn(kMixColours), CaseName<MixColourCase>);

class MixTest : public PaletteTest {
  protected:
    // SetUp() fills only kWhite. The tests rely on the image reading as zero here, because the
    // expected colours are mixed from 0.
    static constexpr ImageAddress kBlack = kImageFirst + 0x20000;
    static constexpr ImageAddress kWhite = kBlack + kPaletteBytes;
    static constexpr std::uint8_t kPalette = 7;

    void SetUp() override {
        PaletteTest::SetUp();
        for (std::uint32_t c = 0; c < 16; ++c) putColour(kWhite + 4 * c, 0xFFFFFF);
    }
    // Runs `frames` mix frames and returns the scale each one wrote (interval 1 writes every frame).
    std::vector<int> scalesWritten(int frames) {
        std::vector<int> scales;
        for (int i = 0; i < frames; ++i) {
            // Copied before the call because MixManager() writes the colours for the current scale
            // and then steps it, so the old scale is the one visible in the palette.
            const MixWork before = FadeWork[kPalette];
            MixManager();
            if ((before.mode & kMixActive) == 0) continue;
            scales.push_back(before.scale);
            EXPECT_EQ(vdc().colour(16 * kPalette + 3), MixColour(0, 0xFFFFFF, before.scale));
        }
        return scales;
    }
};

// With step 8 and end 63, an upward mix writes 0, 8 and so on to 56, and the next step would give
// 64. Repeat goes back to 0, BackAndForth stops at 63 and turns, Once ends. The downward modes
// start at 63 and restart or end after 7, as another step would pass below 0.
struct MixModeCase {
    const char* name;
    std::uint16_t mode;
    std::vector<int> scales;  // written in the first 18 frames
    bool activeAfter;
};

const MixModeCase kMixModes[] = {
    {"BackAndForth",
     kMixBackForth,
     {0, 8, 16, 24, 32, 40, 48, 56, 63, 55, 47, 39, 31, 23, 15, 7, 0, 8},
     true},
    {"Repeat", kMixRepeat, {0, 8, 16, 24, 32, 40, 48, 56, 0, 8, 16, 24, 32, 40, 48, 56, 0, 8}, true},
    {"Once", kMixOnce, {0, 8, 16, 24, 32, 40, 48, 56}, false},
    {"DownRepeat",
     kMixDownRepeat,
     {63, 55, 47, 39, 31, 23, 15, 7, 63, 55, 47, 39, 31, 23, 15, 7, 63, 55},
     true},
    {"DownOnce", kMixDownOnce, {63, 55, 47, 39, 31, 23, 15, 7}, false},
};

class MixModeTest : public MixTest, public ::testing::WithParamInterface<MixModeCase> {
  protected:
    void SetUp() override { MixTest::SetUp(); }
    void TearDown() override { MixTest::TearDown(); }
};

TEST_P(MixModeTest, StepsTheScaleAsTheModeSays) {
    const MixModeCase& c = GetParam();
    MixTimeSet(kPalette, kBlack, kWhite, 1, c.mode, 8, 63);
    EXPECT_EQ(scalesWritten(18), c.scales);
    EXPECT_EQ((FadeWork[kPalette].mode & kMixActive) != 0, c.activeAfter);
    // A finished mix rests at 63 in both directions: Once gets there without writing that scale,
    // and DownOnce returns to it after 7.
    if (!c.activeAfter) {
        EXPECT_EQ(FadeWork[kPalette].scale, 63);
    }
    EXPECT_TRUE(reports_.empty());
}

INSTANTIATE_TEST_SUITE_P(Mixes, MixModeTest, ::testing::ValuesIn(kMixModes), CaseName<MixModeCase>);

TEST_F(MixTest, WritesEveryIntervalFramesAndRestsWhenStoppedOrPaused) {
    MixTimeSet(kPalette, kBlack, kWhite, 3, kMixRepeat, 8, 63);
    std::vector<int> written;
    for (int frame = 1; frame <= 7; ++frame) {
        const int before = FadeWork[kPalette].scale;
        MixManager();
        // A write is recognised by the scale having moved, as both happen in the same call.
        // Interval 3 writes on the first frame and on every third one after it.
        if (FadeWork[kPalette].scale != before) written.push_back(frame);
    }
    EXPECT_EQ(written, (std::vector<int>{1, 4, 7}));

    // Setting the mix again puts its scale back to 0, so a 0 after MixManager() means that no step
    // was taken. The pause limit lies between the two values used: 30 holds mixes, 29 lets them
    // run.
    MixTimeSet(kPalette, kBlack, kWhite, 1, kMixRepeat, 8, 63);
    MixStop();
    MixManager();
    EXPECT_EQ(FadeWork[kPalette].scale, 0);
    MixRestart();
    NowPause = 30;
    MixManager();
    EXPECT_EQ(FadeWork[kPalette].scale, 0);
    NowPause = 29;
    MixManager();
    EXPECT_EQ(FadeWork[kPalette].scale, 8);
}

TEST_F(MixTest, ReportsBadSettings) {
    MixTimeSet(kPalette, kBlack, kWhite, 1, kMixOnce, 8, 64);
    MixTimeSet(kPalette, kBlack, kWhite, 1, kMixOnce, 0, 63);
    MixTimeSet(kPalette, kBlack, kWhite, 1, 70, 8, 63);
    EXPECT_EQ(reports_, (std::vector<Report>{{"MixTimeSet", "ScaleEnd is Too Big"},
                                             {"MixTimeSet", "Step is ZERO"},
                                             {"MixFadeSet", "Unknown Mix Mode"}}));
}

TEST_F(MixTest, MixSetMixesImageColoursAtTheQueuesTurn) {
    const ImageAddress from = kImageFirst + 0x21000;
    const ImageAddress to = from + 2 * kPaletteBytes;
    for (std::uint32_t c = 0; c < 32; ++c) {
        putColour(from + 4 * c, 0x0000FC);
        putColour(to + 4 * c, 0xFC0000);
    }
    MixSet(10, 2, 16, from, to);
    EXPECT_EQ(vdc().colour(16 * 10), 0u);
    VblankManager();
    for (std::uint32_t c = 0; c < 32; ++c) EXPECT_EQ(vdc().colour(16 * 10 + c), 0x3C00BCu) << c;
    EXPECT_EQ(vdc().colour(16 * 12), 0u);

    // The packed word has the palette count from bit 16 and the scale from bit 24. Both are too
    // big here and both are reported, so the first error does not cut the checks short.
    MixSetV(17u << 16 | 64u << 24, from, to);
    EXPECT_EQ(reports_, (std::vector<Report>{{"FadeSet", "Color Palette is too many"},
                                             {"FadeSet", "Fade Scale is too big"}}));
}

TEST_F(MixTest, CopyRequestRestoresTheSourceAndClearTurnsMixesOff) {
    SrcPal[5].fill(0x00ABCDEF);
    FadeWork[5].mode = kMixCopyRequest;
    MixManager();
    EXPECT_EQ(palette(5), SrcPal[5]);
    EXPECT_EQ(FadeWork[5].mode, 0);

    MixTimeSet(3, kBlack, kWhite, 1, kMixRepeat, 8, 63);
    MixTimeSet(4, kBlack, kWhite, 1, kMixRepeat, 8, 63);
    MixClear(3);
    EXPECT_EQ(FadeWork[3].mode & kMixActive, 0);
    EXPECT_NE(FadeWork[4].mode & kMixActive, 0);
    // 500 is beyond the last palette, 255, yet the call takes effect: it turns off the mix that is
    // still active on palette 4.
    MixClear(500);
    EXPECT_EQ(FadeWork[4].mode & kMixActive, 0);
}

// --- Colour cycles ---

class CycleTest : public MachineTest {
  protected:
    static constexpr ImageAddress kList = kImageFirst + 0x400;
};

TEST_F(CycleTest, CyclesThroughTheListAndMarksItsEndWithTheFourthByte) {
    // Pure red first: its low byte is the red byte, not an end mark, and it is written as red.
    putColour(kList, 0x000000FF);
    putColour(kList + 4, 0x0000FF00);
    putColour(kList + 8, 0x01FF0000);  // the last one
    // Interval 2 delays the first write to the second call and then holds each colour for two
    // calls. Eight calls thus show the old 0 once, red, green and blue twice each, and red again.
    // The end mark is not written to the palette.
    CycleColorSet(2, 5, 2, kList);
    std::vector<std::uint32_t> written;
    for (int frame = 1; frame <= 8; ++frame) {
        CycleManager();
        written.push_back(vdc().colour(16 * 2 + 5));
    }
    EXPECT_EQ(written, (std::vector<std::uint32_t>{0, 0xFF, 0xFF, 0xFF00, 0xFF00, 0xFF0000, 0xFF0000, 0xFF}));
    EXPECT_TRUE(reports_.empty());
}

TEST_F(CycleTest, AListWhoseFirstColourIsMarkedKeepsWritingIt) {
    putColour(kList, 0x80123456);
    putColour(kList + 4, 0x00ABCDEF);
    // The mark on the first colour makes this a list of one, so the second colour is never
    // reached.
    CycleColorSet(0, 1, 1, kList);
    for (int frame = 0; frame < 5; ++frame) {
        CycleManager();
        EXPECT_EQ(vdc().colour(1), 0x00123456u);
    }
}

TEST_F(CycleTest, ReportsBadArgumentsAndAFullTable) {
    putColour(kList, 0x01000000);
    CycleColorSet(0, 16, 1, kList);
    CycleColorSet(256, 0, 1, kList);
    CycleColorSet(0, 0, 128, kList);
    CycleColorSet(0, 0, 0, kList);
    EXPECT_EQ(reports_, (std::vector<Report>{{"color.c  CycleColorSet()", "Illegal Color No"},
                                             {"color.c  CycleColorSet()", "Illegal Palette No"},
                                             {"color.c  CycleColorSet()", "Illegal interval"},
                                             {"color.c  CycleColorSet()", "Illegal interval"}}));
    reports_.clear();
    // Starts at 4 because the four reported calls above still took a slot each; the rest are
    // filled here without a report. The next call finds no free slot and must leave the target of
    // each one alone.
    for (int i = 4; i < kCycleSlots; ++i) CycleColorSet(1, i % 16, 1, kList);
    const auto before = CycleWork;
    CycleColorSet(3, 3, 1, kList);
    EXPECT_EQ(reports_, (std::vector<Report>{{"color.c  CycleColorSet()", "CycleBuffer not remain"}}));
    for (int i = 0; i < kCycleSlots; ++i) EXPECT_EQ(CycleWork[i].target, before[i].target);
}

TEST_F(CycleTest, StopFreesTheSlotOfThatColour) {
    putColour(kList, 0x01000010);
    CycleColorSet(4, 2, 1, kList);
    CycleColorStop(4, 2);
    CycleManager();
    EXPECT_EQ(vdc().colour(16 * 4 + 2), 0u);
    // A list address of 0 marks the slot as free, so the second stop finds no cycle for this
    // colour and is reported.
    EXPECT_EQ(CycleWork[0].list, 0u);
    CycleColorStop(4, 2);
    EXPECT_EQ(reports_, (std::vector<Report>{{"color.c  CycleColorStop()", "Cannot find This Color"}}));
}

}  // namespace
}  // namespace arcade
