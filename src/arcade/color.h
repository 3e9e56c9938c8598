// Colour, and the queue of deferred video writes. Palettes are copied into palette RAM, the screen is faded
// through the fade line table, a palette is mixed step by step between two colour sets, single colours
// cycle through a list, and a gradient goes into the back-colour line table. Most writes to the video
// memory are queued and run together by VblankManager near the end of the frame step, after the frame's
// game code.
//
// Colours in the data image (palettes, mix sources, colour lists) are read as the bytes red, green, blue
// and a fourth byte, the order palette RAM holds them in.
#pragma once

#include <array>
#include <cstdint>

#include "arcade/actv.h"
#include "arcade/image.h"
#include "video/memory.h"

namespace arcade {

// --- Deferred video-write queue ---

// A deferred write. Its arguments are numbers or data-image addresses.
using VblankFunc = void (*)(std::uint32_t a0, std::uint32_t a1, std::uint32_t a2);

struct VblankEntry {
    VblankFunc fn = nullptr;
    std::array<std::uint32_t, 3> arg{};
};

inline constexpr std::uint16_t kVblankEntries = 32;

extern std::array<VblankEntry, kVblankEntries> V_FuncBuf;
extern std::uint16_t V_FuncNo;  // requests made this frame; only the first 32 are kept

// Queues fn(a0, a1, a2); requests past the 32nd of a frame are dropped.
void QueueVblank(VblankFunc fn, std::uint32_t a0 = 0, std::uint32_t a1 = 0, std::uint32_t a2 = 0);
void VblankManager();
void VblankFuncClear();

// --- Screen fades and the fade line table ---

// The fade line table: bank 8 from byte 0x400, one fade word per screen line.
inline constexpr std::uint8_t kFadeBankNumber = 8;
inline constexpr std::uint32_t kFadeTable = video::BankOffset(kFadeBankNumber) + video::kFadeTableOffset;
inline constexpr int kFadeLines = 256;
// The back-colour line table, which the screen update does not read.
inline constexpr std::uint32_t kBackColorTable = video::kBgRamOffset;
inline constexpr std::uint8_t kFadePriorityMask = 0x07;
inline constexpr std::uint8_t kTopFadePriority = 7;

enum class FadeType : int { InFromBlack = 0, InFromWhite = 1, OutToBlack = 2, OutToWhite = 3, Cancel = 4 };

enum class FadeDirection : std::uint8_t { Up, Down };

// The fade activity's own work.
struct ScreenFade {
    std::uint32_t fadeWord;
    FadeDirection direction;
    std::uint32_t accumulator;  // 16.16 level
    std::uint32_t accumulatorStep;
};

extern const ActvEntry FadeEntry;
extern ActvHandle NowFade;  // the running screen fade; resolves to null when none runs

void FadeSet(std::uint32_t n);
void FadePrioSet(std::uint32_t priority);
void FadeColorSet(std::uint32_t fadeWord, std::uint32_t unused);
void FadeSetV(std::uint32_t n);
void FadePrioSetV(std::uint32_t priority);
void FadeColorSetV(std::uint32_t fadeWord);

// type: FadeType as a number; time in frames (0 counts as 1); start level, 0 for the default.
void ScreenFadeSet(int type, std::uint16_t time, std::uint16_t start, std::uint32_t priority);
void FadeActv();
void FadeDest();
void DisplayOn();
void DisplayOff();
// A gradient from colour a to colour b (colours in bits 8-31) over lines start to end - 1.
void BackColorSet(std::uint32_t a, std::uint32_t b, std::uint8_t start, std::uint8_t end);

// --- Palettes ---

inline constexpr int kPalettes = 256;
inline constexpr int kPaletteColours = static_cast<int>(video::kColoursPerPalette);
inline constexpr std::uint32_t kPaletteBytes = 4 * video::kColoursPerPalette;
inline constexpr std::uint16_t kMaxPalettesPerCopy = 16;

// Sixteen colour words the program holds itself (red in bits 0-7).
using PaletteColours = std::array<std::uint32_t, video::kColoursPerPalette>;

// All 256 palettes of the data image, written at once rather than queued.
void PltInit(ImageAddress data);
// Queues a copy of `count` palettes of the data image.
void PltSet(std::uint32_t first, std::uint32_t count, ImageAddress colours);
// Queues a copy of one palette the program holds; the colours are taken at the call.
void PltSet(std::uint32_t first, const PaletteColours& colours);
void PltBlockSet(std::uint32_t first, ImageAddress list);
// Queues PltBlockSet for each entry of a list of palette-block entries of the data image.
void ProgPltSet(ImageAddress list);
void PltSetV(std::uint32_t first, std::uint32_t count, ImageAddress colours);
void PltBlockSetV(std::uint32_t first, ImageAddress list);

// --- Mixes ---

inline constexpr std::int16_t kMixScaleFull = 64;
inline constexpr std::int16_t kMixScaleMax = 63;

// Bits of a mix's mode word.
inline constexpr std::uint16_t kMixActive = 0x40;
inline constexpr std::uint16_t kMixCopyRequest = 0x80;
inline constexpr std::uint16_t kMixNumberMask = 0x7F;
enum MixMode : std::uint16_t {
    kMixOnce = 64,        // up to the end, then off
    kMixRepeat = 65,      // up, and again from 0
    kMixBackForth = 66,   // up and down
    kMixDownRepeat = 67,  // down, and again from the end
    kMixDownOnce = 68,    // down to 0, then off
};

struct MixWork {
    std::uint16_t interval = 0;
    std::int16_t counter = 0;
    std::uint16_t mode = 0;
    std::int16_t step = 0;
    std::int16_t scale = 0;
    std::int16_t end = 0;
};

extern std::array<MixWork, kPalettes> FadeWork;
extern std::array<PaletteColours, kPalettes> SrcPal;
extern std::array<PaletteColours, kPalettes> DstPal;

// The colour between from (scale 0) and to (scale 64): each of red, green and blue by its top 6 bits.
std::uint32_t MixColour(std::uint32_t from, std::uint32_t to, int scale);

void MixSet(std::uint32_t first, std::uint32_t count, std::uint32_t scale, ImageAddress from,
            ImageAddress to);
void MixSetV(std::uint32_t packed, ImageAddress from, ImageAddress to);
void MixTimeSet(std::uint8_t palette, ImageAddress from, ImageAddress to, std::uint16_t interval,
                std::uint16_t mode, std::int16_t step, std::int16_t end);
void MixClear(int palette);  // 256 or more: every palette
void MixStop();
void MixRestart();
void MixManager();

// --- Colour cycles ---

inline constexpr int kCycleSlots = 32;
inline constexpr std::uint16_t kCycleMaxInterval = 127;

struct CycleSlot {
    ImageAddress list = 0;     // 0: free
    std::uint32_t target = 0;  // colour word index in palette RAM
    std::uint16_t interval = 0;
    std::uint16_t counter = 0;
    std::uint16_t index = 0;
};

extern std::array<CycleSlot, kCycleSlots> CycleWork;

void CycleInit();
// Cycles colour `colour` of palette `palette` through a colour list of the data image, whose last colour
// has a nonzero fourth byte.
void CycleColorSet(int palette, int colour, std::uint16_t interval, ImageAddress list);
void CycleColorStop(int palette, int colour);
void CycleManager();

}  // namespace arcade
