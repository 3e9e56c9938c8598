// What a layer shows: its scroll and control words, the line functions of its line modes, and its
// plug-ins.
#include "arcade/bg.h"
#include "arcade/bg/records.h"
#include "arcade/fixed.h"
#include "arcade/vdc.h"

namespace arcade {
namespace {

using bg::FloorShift;
using bg::LayerAt;

constexpr int kMiddleLine = kLineCount / 2;  // 112: the first line below the middle
constexpr int kLastLine = kLineCount - 1;
constexpr std::int32_t kStretchUnit = 64;
constexpr int kParamBankShift = 16;  // line function 1 carries parameter 1's low byte here
constexpr std::uint32_t kLowByte = 0xFF;
constexpr std::uint32_t kHiddenLine = 0x80;  // a control word with this bank bit is never drawn
constexpr std::int32_t kWaveAmplitudeScale = 1 << 12;
constexpr int kFixedShift = 16;

// The horizontal scroll: minus the map pixel at the screen's left edge.
std::uint32_t ScrollX(const BgLayer& layer) {
    return 0u - layer.finishedPixels -
           static_cast<std::uint32_t>(static_cast<std::int32_t>(layer.horizontal));
}

std::int32_t ScrollY(const BgLayer& layer) { return -static_cast<std::int32_t>(layer.vertical); }

std::uint32_t LayerScrollWord(const BgLayer& layer) {
    return bg::ScrollWord(static_cast<std::uint32_t>(ScrollY(layer)), ScrollX(layer));
}

std::uint32_t LayerControlWord(const BgLayer& layer) {
    return bg::ControlWord(layer.priority, layer.shade,
                           layer.mapBank + kBgBufferBanks * layer.currentScreen) |
           (layer.cfd != 0 ? video::control::kPerPen : 0);
}

void SetLine(const BgLayer& layer, int line, std::uint32_t scroll, std::uint32_t control) {
    video::Memory& vdc = Vdc();
    const auto n = static_cast<std::uint32_t>(line);
    vdc.setVdc32(layer.lineTable + 4 * n, scroll);
    vdc.setVdc32(layer.lineTable + 4 * (kLineControlWords + n), control);
}

// The offset of line functions 2 and 3 in pixels: a sine or cosine times the amplitude, given in 16ths
// of a pixel.
std::int32_t Wave(Fixed wave, std::int16_t amplitude) {
    return FloorShift(DMul(wave, amplitude * kWaveAmplitudeScale), kFixedShift);
}

// One half of line function 1's stretch, from the middle out by `direction` (+1 down, -1 up).
void Stretch(const BgLayer& layer, int from, int to, int direction, std::uint32_t control) {
    const std::int32_t rate = layer.lineParam[0];
    std::int32_t accumulator = 0;
    std::int32_t offset = 0;
    for (int line = from; line != to + direction; line += direction) {
        if (accumulator < rate) {
            accumulator += kStretchUnit;
            offset += direction;
        } else {
            accumulator -= rate;
        }
        SetLine(layer, line,
                bg::ScrollWord(static_cast<std::uint32_t>(ScrollY(layer) + offset), ScrollX(layer)), control);
    }
}

}  // namespace

void BgLineModeFunc1(BgLayer& layer) {
    const std::uint32_t control =
        LayerControlWord(layer) | (static_cast<std::uint32_t>(layer.lineParam[1]) & kLowByte)
                                      << kParamBankShift;
    Stretch(layer, kMiddleLine, kLastLine, +1, control);
    Stretch(layer, kMiddleLine - 1, 0, -1, control);
}

void BgLineModeFunc2(BgLayer& layer) {
    const std::uint32_t control = LayerControlWord(layer);
    const auto y = static_cast<std::uint32_t>(ScrollY(layer));
    for (int line = 0; line < kLineCount; ++line) {
        const std::int32_t wave = Wave(Sin(line + layer.lineParam[0]), layer.lineParam[1]);
        SetLine(layer, line, bg::ScrollWord(y, ScrollX(layer) - static_cast<std::uint32_t>(wave)), control);
    }
}

void BgLineModeFunc3(BgLayer& layer) {
    const std::uint32_t control = LayerControlWord(layer);
    const std::int32_t y = ScrollY(layer);
    for (int line = 0; line < kLineCount; ++line) {
        const std::int32_t wave = Wave(Cos(line + layer.lineParam[0]), layer.lineParam[1]);
        // Where the wave would take the line past the screen's last line it stays unmoved.
        const bool past = line + layer.vertical + wave > kLastLine;
        SetLine(layer, line, bg::ScrollWord(static_cast<std::uint32_t>(past ? y : y - wave), ScrollX(layer)),
                control);
    }
}

void BgLineModeFunc4(BgLayer& layer) {
    const std::uint32_t shown = LayerControlWord(layer);
    const std::uint32_t hidden = shown | kHiddenLine;
    const std::uint32_t scroll = LayerScrollWord(layer);
    const std::int16_t first = layer.lineParam[0];
    const std::int16_t hiddenRun = layer.lineParam[1];
    const std::int16_t last = layer.lineParam[2];
    int run = 0;
    for (int line = 0; line < kLineCount; ++line) {
        bool show = false;
        if (line >= first && line <= last) {
            show = run >= hiddenRun;
            run = show ? 0 : run + 1;
        }
        SetLine(layer, line, scroll, show ? shown : hidden);
    }
}

void BgViewSetV(std::uint32_t number) {
    BgLayer* layer = LayerAt(number);
    if (layer == nullptr) return;
    if (layer->lineMode != 0 && layer->lineFunc != nullptr) layer->lineFunc(*layer);
    // The screen update reads only these two words of a line bank, so they carry the whole layer in a line
    // mode too (the line functions leave them alone).
    video::Memory& vdc = Vdc();
    vdc.setVdc32(layer->lineTable + 4 * (kLayerScrollWord + number), LayerScrollWord(*layer));
    vdc.setVdc32(layer->lineTable + 4 * (kLayerControlWord + number), LayerControlWord(*layer));
}

void BgPlugInFuncV(std::uint32_t number) {
    BgLayer* layer = LayerAt(number);
    if (layer == nullptr) return;
    if (layer->pluginOnce != nullptr) {
        layer->pluginOnce(ScriptArgument{.value = 0, .layer = layer});
        layer->pluginOnce = nullptr;
    } else if (layer->pluginEvery != nullptr) {
        layer->pluginEvery(ScriptArgument{.value = 0, .layer = layer});
    }
}

}  // namespace arcade
