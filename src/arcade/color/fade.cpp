/*
 * Fades the screen by writing a colour and a level to each line of the fade table, and fills the
 * back colour table with gradients. ScreenFadeSet prepares one activity, reached through NowFade,
 * and FadeActv then moves its level by a fixed step per call until it passes the end; FadeDest
 * writes the final state and clears NowFade. These three reach the video chip through QueueVblank,
 * whose entries run the functions ending in V. DisplayOn, DisplayOff and BackColorSet write at
 * once, ahead of requests still in the queue.
 */
#include <utility>

#include "arcade/assert.h"
#include "arcade/color.h"
#include "arcade/vdc.h"

namespace arcade {
namespace {

constexpr std::uint32_t kFadeLevelBits = 0xFF;  // the solid bit and the level
constexpr std::uint32_t kFadeTransparent = 0x00;
constexpr std::uint32_t kFadeSolidFull = 0xFF;
constexpr std::uint16_t kDefaultStartLevel = 128;
constexpr std::uint16_t kMaxStartLevel = 254;
constexpr std::uint16_t kLevelSteps = 128;       // a fade passes 128 levels in `time` frames
constexpr std::uint16_t kLongestTrueStep = 128;  // times above this give a step below one level a frame
constexpr int kLevelShift = 16;                  // the accumulator is 16.16
constexpr std::int32_t kTopLevel = 127;

struct FadeStart {
    std::uint32_t fadeWord;
    FadeDirection direction;
};

// Colour and direction of each fade type (types 0-3).
constexpr std::array<FadeStart, 4> kFadeStarts{
    FadeStart{0x000000FF, FadeDirection::Down},  // in from black
    FadeStart{0xFFFFFFFF, FadeDirection::Down},  // in from white
    FadeStart{0x00000000, FadeDirection::Up},    // out to black
    FadeStart{0xFFFFFF00, FadeDirection::Up},    // out to white
};

void FillFadeTable(std::uint32_t fadeWord) {
    video::Memory& vdc = Vdc();
    for (int line = 0; line < kFadeLines; ++line) vdc.setVdc32(kFadeTable + 4 * line, fadeWord);
}

// Replaces the priority bits alone; the register's other bits are read back and kept.
void SetFadePriority(std::uint32_t priority) {
    std::uint8_t& control = Vdc().reg(video::reg::kFadeControl);
    control = static_cast<std::uint8_t>((control & ~kFadePriorityMask) | (priority & kFadePriorityMask));
}

std::uint32_t WithLevel(std::uint32_t fadeWord, std::uint32_t level) {
    return (fadeWord & ~kFadeLevelBits) | (level & kFadeLevelBits);
}

// Rounds towards minus infinity: 0x0001FFFF gives 1 and 0xFFFFFFFF gives -1, so an accumulator
// just below zero already counts as a negative level.
std::int32_t LevelOf(std::uint32_t accumulator) {
    // The arithmetic shift of a negative accumulator, written without shifting a negative value.
    const auto a = static_cast<std::int32_t>(accumulator);
    return a >= 0 ? a >> kLevelShift : ~(~a >> kLevelShift);
}

Actv* RunningFade() { return Resolve(NowFade); }

// A fade already running is handed out again and its state overwritten, so that a single fade
// drives the table. Null when Summon gives no activity.
Actv* TakeFade() {
    if (Actv* running = RunningFade()) {
        AssertLog(true, "color.c  ScreenFadeSet()", "Now Fading");
        return running;
    }
    Actv* fade = Summon(FadeEntry, nullptr);
    NowFade = HandleOf(fade);
    return fade;
}

}  // namespace

// Task and pause share one function, so a fade steps in the same way under either.
const ActvEntry FadeEntry{.task = FadeActv, .pause = FadeActv, .init = nullptr, .dismiss = FadeDest};
ActvHandle NowFade{};

void FadeSet(std::uint32_t n) {
    QueueVblank([](std::uint32_t a, std::uint32_t, std::uint32_t) { FadeSetV(a); }, n);
}

void FadePrioSet(std::uint32_t priority) {
    QueueVblank([](std::uint32_t a, std::uint32_t, std::uint32_t) { FadePrioSetV(a); }, priority);
}

void FadeColorSet(std::uint32_t fadeWord, std::uint32_t unused) {
    QueueVblank([](std::uint32_t a, std::uint32_t, std::uint32_t) { FadeColorSetV(a); }, fadeWord, unused);
}

void FadeSetV(std::uint32_t) { Vdc().reg(video::reg::kFadeBank) = kFadeBankNumber; }

void FadePrioSetV(std::uint32_t priority) {
    AssertLog(priority > kTopFadePriority, "color.c  FadePrioSet()", "Prioryty is Too large");
    SetFadePriority(priority);
}

void FadeColorSetV(std::uint32_t fadeWord) { FillFadeTable(fadeWord); }

void ScreenFadeSet(int type, std::uint16_t time, std::uint16_t start, std::uint32_t priority) {
    if (type == static_cast<int>(FadeType::Cancel)) {
        if (Actv* running = RunningFade()) dismiss(running);
        NowFade = {};
        return;
    }
    Actv* actv = TakeFade();
    if (actv == nullptr) return;  // no activity could be created
    ScreenFade& fade = actv->own<ScreenFade>();

    // The direction is kept apart from the step, so that every time gives a fade that ends.
    const std::uint16_t frames = time == 0 ? 1 : time;
    // A time of 64 gives 0x20000, two levels a frame: going down from level 128, the 64th step
    // reaches 0 and ends the fade. A time of 0 counts as one frame.
    fade.accumulatorStep = (std::uint32_t{kLevelSteps} << kLevelShift) / frames;
    AssertLog(frames > kLongestTrueStep, "color.c  ScreenFade()", "FadeTime is so long");
    AssertLog(start > kMaxStartLevel, "color.c  ScreenFade()", "Cannot Continue Fade");

    FadeSet(0);
    FadePrioSet(priority);

    std::uint32_t level = start;
    if (type >= 0 && static_cast<std::size_t>(type) < kFadeStarts.size()) {
        const FadeStart& kind = kFadeStarts[static_cast<std::size_t>(type)];
        fade.fadeWord = kind.fadeWord;
        fade.direction = kind.direction;
        // Level 0 is already the end of a downward fade, so a start of 0 stands for level 128.
        if (kind.direction == FadeDirection::Down && start == 0) level = kDefaultStartLevel;
    } else {
        AssertLog(true, "color.c  ScreenFadeSet()", "Fade Mode Illegal");
        fade.direction = FadeDirection::Up;
        // An unknown type carries on from the level the activity already holds, without its
        // fraction, and leaves the colour alone.
        level = static_cast<std::uint32_t>(LevelOf(fade.accumulator));
    }
    fade.accumulator = level << kLevelShift;
    FadeColorSet(fade.fadeWord, 0);
}

void FadeActv() {
    ScreenFade& fade = NowActv->own<ScreenFade>();
    if (fade.direction == FadeDirection::Up) {
        fade.accumulator += fade.accumulatorStep;
    } else {
        fade.accumulator -= fade.accumulatorStep;
    }
    const std::int32_t level = LevelOf(fade.accumulator);
    const bool ended = fade.direction == FadeDirection::Up ? level > kTopLevel : level <= 0;
    // The level past the end is not written here; FadeDest, the entry's dismiss function, sets the
    // closing word.
    if (ended) {
        dismiss(NowActv);
        return;
    }
    fade.fadeWord = WithLevel(fade.fadeWord, static_cast<std::uint32_t>(level));
    FadeColorSet(fade.fadeWord, 0);
}

void FadeDest() {
    ScreenFade& fade = NowActv->own<ScreenFade>();
    // Fading in ends on a clear screen, fading out on the solid colour.
    fade.fadeWord =
        WithLevel(fade.fadeWord, fade.direction == FadeDirection::Down ? kFadeTransparent : kFadeSolidFull);
    FadeColorSet(fade.fadeWord, 0);
    NowFade = {};
}

void DisplayOn() {
    SetFadePriority(kTopFadePriority);
    FillFadeTable(0);
}

void DisplayOff() {
    SetFadePriority(kTopFadePriority);
    FillFadeTable(kFadeSolidFull);
}

void BackColorSet(std::uint32_t a, std::uint32_t b, std::uint8_t start, std::uint8_t end) {
    // The colours are swapped along with the lines, so each stays at its own end of the gradient.
    if (end < start) {
        std::swap(a, b);
        std::swap(start, end);
    }
    constexpr std::array<int, 3> kChannelShifts{8, 16, 24};
    const int length = end - start;
    video::Memory& vdc = Vdc();
    // Line `end` itself is not written, and equal lines write nothing, which also keeps a zero
    // length out of the division below. A channel going from 0 to 100 over 4 lines gets 0, 25, 50
    // and 75.
    for (int k = 0; k < length; ++k) {
        std::uint32_t word = 0;
        for (const int shift : kChannelShifts) {
            const int from = static_cast<int>((a >> shift) & 0xFF);
            const int to = static_cast<int>((b >> shift) & 0xFF);
            const int channel = from + k * (to - from) / length;
            word |= (static_cast<std::uint32_t>(channel) & 0xFF) << shift;
        }
        vdc.setVdc32(kBackColorTable + 4 * static_cast<std::uint32_t>(start + k), word);
    }
}

}  // namespace arcade
