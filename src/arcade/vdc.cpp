#include "arcade/vdc.h"

#include "arcade/assert.h"

namespace arcade {
namespace {
video::Memory* g_memory = nullptr;
// Stands in while no game runs, so that a stray write lands somewhere harmless.
video::Memory g_spare;
}  // namespace

std::uint16_t Atb_Cnt = video::kClipEntries;
std::uint16_t Prt_Cnt = 0;

void AttachVideoMemory(video::Memory* memory) { g_memory = memory; }

video::Memory& Vdc() { return g_memory != nullptr ? *g_memory : g_spare; }

bool HasVideoMemory() { return g_memory != nullptr; }

std::uint16_t WriteAttribute(const video::SpriteAttribute& attribute) {
    if (Atb_Cnt >= video::kAttributeEntries) return kNoAttribute;
    const std::uint16_t entry = Atb_Cnt++;
    Vdc().setAttribute(entry, attribute);
    return entry;
}

}  // namespace arcade
