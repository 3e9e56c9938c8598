// Start-up, the per-frame entry and the three frame steps.
#include "game/boot.h"

#include <array>
#include <span>

#include "arcade/actv.h"
#include "arcade/anmobj.h"
#include "arcade/assert.h"
#include "arcade/bg.h"
#include "arcade/color.h"
#include "arcade/input.h"
#include "arcade/layout.h"
#include "arcade/settings.h"
#include "arcade/sound.h"
#include "arcade/text.h"
#include "arcade/vdc.h"
#include "game/fire.h"
#include "game/gamedata.h"
#include "game/hiscore.h"
#include "game/hit.h"
#include "game/item.h"
#include "game/mode.h"
#include "game/player_manager.h"
#include "game/shot.h"
#include "game/subanm.h"
#include "game/upcalls.h"
#include "video/memory.h"

namespace game {

std::int16_t SystemMode = kSystemIdol;
std::uint32_t SystemTimer = 0;
std::uint32_t National = 0;
std::uint32_t V_BlankIn = 0;

namespace {

// Boot palettes: palette 0 the text colours, palette 1 the reds.
constexpr arcade::PaletteColours strcolor{0x21524A, 0xFFFFFF, 0xEFEFEF, 0xDEDEDE, 0xCECECE, 0xBDBDBD,
                                          0x7B7BFF, 0x0000FF, 0x0000DE, 0x0000B5, 0x7BFFFF, 0x52E7E7,
                                          0x31C6C6, 0x946B6B, 0x845A5A, 0};
constexpr arcade::PaletteColours redcolor{0x8A, 0xFF, 0xEB, 0xD3, 0xBE, 0xA6, 0x69, 0x59,
                                          0xFF, 0xFF, 0xD7, 0x9E, 0xFF, 0xE7, 0xBF, 0};

constexpr std::uint32_t kRegionAtBoot = 2;
constexpr std::uint32_t kRegionFirstSet = 0;
constexpr std::uint32_t kRegionAskEeprom = 1;
constexpr std::uint8_t kEepRegionMask = 0x0F;
constexpr int kBootEffect = 151;
constexpr int kBootObjectX = 60;
constexpr int kBootObjectY = 266;
constexpr std::uint8_t kDebugButtons = 0x0E;  // buttons 1 to 3
constexpr std::uint16_t kFirstSpriteEntry = video::kClipEntries;
constexpr int kDebugLoopResult = 3;

// VDC_Init's register values.
struct RegisterValue {
    std::size_t number;
    std::uint8_t value;
};
constexpr std::array kBootRegisters{
    RegisterValue{0xEE, 0x20}, RegisterValue{0xEA, 0x20}, RegisterValue{0xEF, 0x38},
    RegisterValue{0xEC, 0x0F}, RegisterValue{0xED, 0x10},
};
constexpr std::array kBootRegistersAfterStatus{
    RegisterValue{0xF4, 0x83},
    RegisterValue{0xF7, 0x0E},
    RegisterValue{video::reg::kSpritePriority01, 0x35},
    RegisterValue{video::reg::kSpritePriority23, 0x67},
};
constexpr std::array kBootRegistersAfterVideoMode{
    RegisterValue{0xF1, 0xAA},
    RegisterValue{video::reg::kFadeControl, 0x87},
    RegisterValue{video::reg::kFadeBank, 8},
    RegisterValue{0xF0, 0},
    RegisterValue{0xF2, 0x30},
};
constexpr std::array kBootRegistersLast{
    RegisterValue{0xF5, 0xFF},
    RegisterValue{video::reg::kLayerMode01, 0},
    RegisterValue{video::reg::kLayerMode23, 0},
};
constexpr std::size_t kVideoModeRegister = 0xEE;
constexpr std::uint8_t kOtherVideoMode = 0xE0;
constexpr std::uint8_t kStatusClear = 0x01;
constexpr std::uint8_t kStatusSet = 0x84;
constexpr std::uint8_t kFrameStatusKeep = 0x7F;
constexpr std::uint8_t kFrameStatusSet = 0x80;
constexpr std::uint8_t kFrameDone = 0x01;

constexpr std::size_t kBlankedPaletteWords = 16 * 1024 / 4;  // palettes 0 to 255
constexpr std::uint32_t kBlankColour = 0xFFFFFFFF;
constexpr std::uint16_t kClipPosition = 0xFFF0;
constexpr std::uint16_t kSecondClipListEntry = 0x4000;

void SetRegisters(video::Memory& vdc, std::span<const RegisterValue> values) {
    for (const RegisterValue& r : values) vdc.reg(r.number) = r.value;
}

// Which managers a frame step runs besides those of every frame.
enum class FrameKind { Plain, Play };

// A null pointer means live input. Otherwise the recorded pair replaces Key1 and Key2 during
// PlayerManager alone, so the managers that run after it see the real input again.
void RunPlayers(const std::uint8_t* demoKeys) {
    if (demoKeys == nullptr) {
        PlayerManager();
        return;
    }
    const std::uint8_t key1 = arcade::Key1;
    const std::uint8_t key2 = arcade::Key2;
    arcade::Key1 = demoKeys[0];
    arcade::Key2 = demoKeys[1];
    PlayerManager();
    arcade::Key1 = key1;
    arcade::Key2 = key2;
}

// demoKeys: the recorded bytes of players 1 and 2 that PlayerManager sees in place of Key1 and Key2.
void RunFrameStep(FrameKind kind, const std::uint8_t* demoKeys) {
    // Plain frames leave out players, items and collisions but still run ShotManager and
    // FireManager, so bullets keep moving and being drawn in them.
    const bool play = kind == FrameKind::Play;
    arcade::KeyManager();
    // Taken from SystemTimer before it goes up at the end of the step, so the parity stays the
    // same for all managers of one frame: timer 0 gives 0, timer 1 gives 1, timer 2 gives 0 again.
    arcade::NowFrame = static_cast<std::uint16_t>(SystemTimer & 1u);
    arcade::ActvManager();
    if (play) RunPlayers(demoKeys);
    arcade::AnmObjManager();
    SubAnmManager();
    if (play) ItemManager();
    ShotManager();
    FireManager();
    arcade::BgManager();
    // Comes after FireManager, so collisions are worked out once this frame's bullets have moved
    // and those outside the field have been dropped.
    if (play) HitManager();
    arcade::StringManager();
    arcade::PriorityManager();
    // The next frame's sprites start again after the two clip entries.
    arcade::Atb_Cnt = kFirstSpriteEntry;
    arcade::StringValueInawake();
    arcade::VblankManager();
    arcade::CycleManager();
    arcade::MixManager();
    V_BlankIn = 0;
    ++SystemTimer;
    arcade::Vdc().reg(video::reg::kFrameStatus) |= kFrameDone;
    // Has to stay last: the frame is handed over with its done bit set and after all managers have
    // run. SystemTimer already holds the next frame's number here.
    DisplayUpdate();
}

void PlaceBootObject() {
    const int object = arcade::AnmObjAwake();
    arcade::ObjSet(object, kBootObjectX, kBootObjectY, SysGraphEntry(sysgraph::kBootPattern));
}

}  // namespace

// The arcade layer is initialised first, then palettes and the boot object are put into it; an
// init call moved further down could wipe what was placed before it. SystemMode stays idle during
// the boot and gets its real start value in the last line.
void GameMain() {
    SysGraph = arcade::layout::SequenceTable(arcade::layout::seq::kSysGraph);
    National = kRegionAtBoot;
    SystemTimer = 0;
    arcade::V_FuncNo = 0;
    arcade::Atb_Cnt = kFirstSpriteEntry;
    arcade::SoundInit();
    arcade::Effect(kBootEffect);
    arcade::ActvInit();
    VDC_Init();
    arcade::BgInit();
    arcade::CycleInit();
    arcade::AnmObjInit();
    SubAnmInit();
    arcade::BgManInit();
    DataAddressInit();
    Hi_Score();
    arcade::DisPause();
    SystemMode = kSystemIdol;
    // Must follow VDC_Init, which paints palettes 0 to 255 with the blank colour and would wipe
    // both boot palettes if it ran later.
    arcade::PltSet(0, strcolor);
    arcade::PltSet(1, redcolor);
    arcade::StringPltSet(0);
    arcade::FadeColorSet(0, 0);
    arcade::FadeSet(0);
    PlaceBootObject();
    if (National == kRegionAskEeprom && (arcade::EEP & kEepRegionMask) == 0) National = kRegionFirstSet;
    // National selects the constant set loaded here, so its value has to be settled before this
    // call.
    GameDataInit();
    // All three buttons must be held together: a Key1 of 0x0E or 0x0F gives 1, while 0x06, with
    // only two of them, gives 0.
    arcade::DebugOk = (arcade::Key1 & kDebugButtons) == kDebugButtons ? 1 : 0;
    // The test input is active low: a set bit means it is not pressed and starts the attract
    // machine, a cleared bit leaves kSystemTest.
    SystemMode = (arcade::ExKey & arcade::kExTest) != 0 ? kSystemIdol : kSystemTest;
}

// Each machine's step returns the mode for the next call, so a change of machine takes effect one
// call later and never in the middle of a frame.
int MainLoop() {
    switch (SystemMode) {
        case kSystemIdol:
            SystemMode = static_cast<std::int16_t>(IdolLoop());
            break;
        case kSystemGame:
            SystemMode = static_cast<std::int16_t>(GameLoop());
            break;
        default:
            // AssertLog reports when its condition is true, the reverse of assert. Any mode
            // without a machine, kSystemTest included, ends here: no step runs in this call and
            // the next one starts the attract machine.
            arcade::AssertLog(true, "MainLoop", "Unknown SystemMode");
            SystemMode = kSystemIdol;
            break;
    }
    return SystemMode;
}

void WaitDisplayFrame() { RunFrameStep(FrameKind::Plain, nullptr); }

void WaitDisplayFrame_G() { RunFrameStep(FrameKind::Play, nullptr); }

void WaitDisplayFrame_D(std::uint8_t key1, std::uint8_t key2) {
    // Lives on the stack of this call, which is long enough because RunFrameStep uses the pointer
    // only until it returns.
    const std::array<std::uint8_t, 2> recorded{key1, key2};
    RunFrameStep(FrameKind::Play, recorded.data());
}

void VDC_Init() {
    video::Memory& vdc = arcade::Vdc();
    SetRegisters(vdc, kBootRegisters);
    std::uint8_t& status = vdc.reg(video::reg::kStatus);
    // Changed in place rather than overwritten: bit 0 is cleared, bits 2 and 7 are set and the
    // others keep what they held, so 0x41 becomes 0xC4.
    status = static_cast<std::uint8_t>((status & ~kStatusClear) | kStatusSet);
    SetRegisters(vdc, kBootRegistersAfterStatus);
    // kBootRegisters has already put 0x20 into this register, so the override has to come after
    // that group. Any setting other than 1 leaves the 0x20 standing.
    if (arcade::EEPROM_Setting[arcade::setting::kVideoMode] == 1)
        vdc.reg(kVideoModeRegister) = kOtherVideoMode;
    SetRegisters(vdc, kBootRegistersAfterVideoMode);
    std::uint8_t& frame = vdc.reg(video::reg::kFrameStatus);
    // Only bit 7 is forced on; the lower seven bits survive, so 0x01 becomes 0x81.
    frame = static_cast<std::uint8_t>((frame & kFrameStatusKeep) | kFrameStatusSet);
    SetRegisters(vdc, kBootRegistersLast);
    for (std::size_t i = 0; i < video::reg::kAlphaCount; ++i) vdc.reg(video::reg::kAlpha + i) = 0;

    // 4096 words, which is 256 palettes of 16 colours.
    for (std::size_t i = 0; i < kBlankedPaletteWords; ++i) vdc.setColour(i, kBlankColour);

    arcade::Atb_Cnt = kFirstSpriteEntry;
    const video::SpriteAttribute clip{.vertical = kClipPosition,
                                      .horizontal = kClipPosition,
                                      .zoomV = arcade::kZoomOne,
                                      .zoomH = arcade::kZoomOne};
    // Entries 0 and 1 are written once, at boot. They last because the frame step restarts Atb_Cnt
    // at kFirstSpriteEntry, behind them, and not at 0.
    vdc.setAttribute(0, clip);
    vdc.setAttribute(1, clip);
    vdc.setSpriteList(0, 0);
    vdc.setSpriteList(1, kSecondClipListEntry);
}

void FRC_Init() {}
void FRC_Set() {}
void NogoDebugerInit() {}
void NogoDebuger() {}
int DebugLoop() { return kDebugLoopResult; }
int BreakPointCheck() { return 0; }

}  // namespace game
