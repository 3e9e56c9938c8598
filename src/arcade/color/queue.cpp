#include "arcade/assert.h"
#include "arcade/color.h"

namespace arcade {

std::array<VblankEntry, kVblankEntries> V_FuncBuf{};
std::uint16_t V_FuncNo = 0;

void QueueVblank(VblankFunc fn, std::uint32_t a0, std::uint32_t a1, std::uint32_t a2) {
    if (V_FuncNo < kVblankEntries) V_FuncBuf[V_FuncNo] = VblankEntry{fn, {a0, a1, a2}};
    // Saturates, so that a flood of requests cannot wrap the count and overwrite kept entries.
    if (V_FuncNo != UINT16_MAX) ++V_FuncNo;
}

void VblankManager() {
    // An entry may queue further entries; they run in this same pass.
    for (std::uint16_t i = 0; i < V_FuncNo && i < kVblankEntries; ++i) {
        const VblankEntry entry = V_FuncBuf[i];
        if (entry.fn != nullptr) entry.fn(entry.arg[0], entry.arg[1], entry.arg[2]);
    }
    AssertLog(V_FuncNo > kVblankEntries, "color.c  VblankManager()", "Vblank Function is too many");
    V_FuncNo = 0;
}

void VblankFuncClear() { V_FuncNo = 0; }

}  // namespace arcade
