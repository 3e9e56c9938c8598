/*
 * Blends pairs of palettes and writes the result to palette RAM, once or as a timed run. MixSet
 * queues a single blend of consecutive palettes, which MixSetV carries out. MixTimeSet copies both
 * palettes into SrcPal and DstPal and sets up a FadeWork entry; MixManager then steps the active
 * entries, one per palette, and writes to palette RAM directly. MixStop and MixRestart hold and
 * release the timed mixes together, without losing their place.
 */
#include "arcade/assert.h"
#include "arcade/color.h"
#include "arcade/color/colours.h"

namespace arcade {
namespace {

constexpr std::uint32_t kPaletteMask = 0xFF;
constexpr int kCountShift = 16;
constexpr int kScaleShift = 24;
constexpr int kChannelBits = 6;  // a mix works on each channel's top 6 bits
constexpr int kChannelLowBits = 2;
constexpr std::uint32_t kChannelMask = (1u << kChannelBits) - 1;
constexpr std::array<int, 3> kColourChannelShifts{0, 8, 16};  // red, green, blue
// Mixes rest while the game is paused for touch input and above.
constexpr std::uint16_t kMixPauseLimit = 29;

bool g_mixStopped = false;

void WriteMix(std::uint32_t palette, const PaletteColours& from, const PaletteColours& to, int scale) {
    PaletteColours mixed{};
    for (std::size_t c = 0; c < mixed.size(); ++c) mixed[c] = MixColour(from[c], to[c], scale);
    colours::WritePalette(palette, mixed);
}

// Brings a scale that has passed its end back as the mode says.
void TurnAtEnd(MixWork& mix) {
    switch (mix.mode & kMixNumberMask) {
        case kMixRepeat:
            mix.scale = 0;
            break;
        case kMixBackForth:
            // Both ends are written twice: with end 64 and step 16 the scales run 0, 16, 32, 48,
            // 64, 64, 48 and so on.
            mix.scale = mix.step >= 1 ? mix.end : 0;
            mix.step = static_cast<std::int16_t>(-mix.step);
            break;
        case kMixDownRepeat:
            mix.scale = mix.end;
            break;
        case kMixOnce:
        case kMixDownOnce:
            // Without the active bit MixManager no longer steps the entry, and the last blend
            // written stays in palette RAM.
            mix.mode &= static_cast<std::uint16_t>(~kMixActive);
            mix.scale = mix.end;
            break;
        default:
            AssertLog(true, "MixManager", "Unknown Mix Mode");
            break;
    }
}

void StepMix(std::uint32_t palette, MixWork& mix) {
    mix.counter = static_cast<std::int16_t>(mix.counter - 1);
    if (mix.counter > 0) return;
    mix.counter = static_cast<std::int16_t>(mix.interval);
    // The blend is written before the scale moves on, so the first write shows the starting scale.
    WriteMix(palette, SrcPal[palette], DstPal[palette], mix.scale);
    mix.scale = static_cast<std::int16_t>(mix.scale + mix.step);
    const bool passed = (mix.step >= 1 && mix.scale > mix.end) || (mix.step <= -1 && mix.scale < 0);
    if (passed) TurnAtEnd(mix);
}

}  // namespace

std::array<MixWork, kPalettes> FadeWork{};
std::array<PaletteColours, kPalettes> SrcPal{};
std::array<PaletteColours, kPalettes> DstPal{};

// A channel of 255 mixed halfway with 0 becomes 63, then 31, and goes back in place as 124. The
// low two bits of a channel are lost even at scale 0.
std::uint32_t MixColour(std::uint32_t from, std::uint32_t to, int scale) {
    std::uint32_t mixed = 0;  // the fourth byte stays 0
    for (const int shift : kColourChannelShifts) {
        const int a = static_cast<int>((from >> (shift + kChannelLowBits)) & kChannelMask);
        const int b = static_cast<int>((to >> (shift + kChannelLowBits)) & kChannelMask);
        const int channel = (scale * b + (kMixScaleFull - scale) * a) / kMixScaleFull;
        mixed |= (static_cast<std::uint32_t>(channel) & kChannelMask) << (shift + kChannelLowBits);
    }
    return mixed;
}

void MixSet(std::uint32_t first, std::uint32_t count, std::uint32_t scale, ImageAddress from,
            ImageAddress to) {
    // A queue entry carries three words and the addresses take two, so the numbers share one:
    // first 2, count 3 and scale 16 pack to 0x10030002.
    const std::uint32_t packed = (first & kPaletteMask) | (count & kPaletteMask) << kCountShift |
                                 (scale & kPaletteMask) << kScaleShift;
    QueueVblank([](std::uint32_t a, std::uint32_t b, std::uint32_t c) { MixSetV(a, b, c); }, packed, from,
                to);
}

void MixSetV(std::uint32_t packed, ImageAddress from, ImageAddress to) {
    const std::uint32_t first = packed & kPaletteMask;
    const std::uint32_t count = (packed >> kCountShift) & kPaletteMask;
    // The cast makes the top byte signed again, so 0xF0 is -16.
    const auto scale = static_cast<std::int8_t>(packed >> kScaleShift);
    AssertLog(count > kMaxPalettesPerCopy, "FadeSet", "Color Palette is too many");
    AssertLog(scale > kMixScaleMax, "FadeSet", "Fade Scale is too big");
    for (std::uint32_t i = 0; i < count; ++i) {
        WriteMix(first + i, colours::PaletteAt(from + kPaletteBytes * i),
                 colours::PaletteAt(to + kPaletteBytes * i), scale);
    }
}

void MixTimeSet(std::uint8_t palette, ImageAddress from, ImageAddress to, std::uint16_t interval,
                std::uint16_t mode, std::int16_t step, std::int16_t end) {
    AssertLog(end > kMixScaleMax, "MixTimeSet", "ScaleEnd is Too Big");
    AssertLog(step == 0, "MixTimeSet", "Step is ZERO");
    MixWork& mix = FadeWork[palette];
    mix.interval = interval;
    // From 0 the counter drops to -1 on the first step, so the first blend is written without
    // waiting out the interval.
    mix.counter = 0;
    mix.mode = mode;
    mix.end = end;
    switch (mode) {
        case kMixDownRepeat:
        case kMixDownOnce:
            // The downward modes negate the step they are given and run from `end` to 0.
            mix.scale = end;
            mix.step = static_cast<std::int16_t>(-step);
            break;
        case kMixOnce:
        case kMixRepeat:
        case kMixBackForth:
            mix.scale = 0;
            mix.step = step;
            break;
        default:
            AssertLog(true, "MixFadeSet", "Unknown Mix Mode");
            break;
    }
    // The colours are copied now, so later steps do not read the image again.
    SrcPal[palette] = colours::PaletteAt(from);
    DstPal[palette] = colours::PaletteAt(to);
}

void MixClear(int palette) {
    constexpr auto kOff = static_cast<std::uint16_t>(~kMixActive);
    // A number past the last palette turns off every mix, as PltInit does with kPalettes; a
    // negative one does nothing.
    if (palette >= kPalettes) {
        for (MixWork& mix : FadeWork) mix.mode &= kOff;
    } else if (palette >= 0) {
        FadeWork[static_cast<std::size_t>(palette)].mode &= kOff;
    }
}

void MixStop() { g_mixStopped = true; }

void MixRestart() { g_mixStopped = false; }

void MixManager() {
    for (std::uint32_t p = 0; p < kPalettes; ++p) {
        MixWork& mix = FadeWork[p];
        if ((mix.mode & kMixActive) != 0 && !g_mixStopped && NowPause <= kMixPauseLimit) {
            StepMix(p, mix);
        } else if ((mix.mode & kMixCopyRequest) != 0) {
            colours::WritePalette(p, SrcPal[p]);
            // Dropping the bit makes this a single copy. A request waits while its entry is being
            // stepped.
            mix.mode &= static_cast<std::uint16_t>(~kMixCopyRequest);
        }
    }
}

}  // namespace arcade
