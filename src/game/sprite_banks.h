// The stage banks SetSprite (game/upcalls.h) switches between: the packaged image each bank places and
// the graphics addresses its map tiles cover. The host loads them; the package's tests load them the same
// way.
#pragma once

#include <array>
#include <cstdint>

namespace game {

struct BankImage {
    const char* file;  // null: the bank places nothing
    std::uint32_t adjust;
    std::uint32_t finish;
};

inline constexpr std::array<BankImage, 13> kBanks{{
    {"rom/Stage0.img", 0xF14E00, 0xF19000},
    {"rom/Stage1.img", 0x34A100, 0x533600},
    {"rom/Stage2.img", 0x533600, 0x6E2200},
    {"rom/Stage3.img", 0x6E2200, 0x8B1200},
    {"rom/Stage4.img", 0x8B1200, 0xB23E00},
    {"rom/Stage5.img", 0xB23E00, 0xDC4100},
    {"rom/Stage6.img", 0xCEC300, 0x1048000},
    {"rom/Stage7.img", 0x1048000, 0x124E400},
    {nullptr, 0, 0},  // the test mode's dump
    {nullptr, 0, 0},  // select, ranking and prize screens
    {"rom/LogoS.img", 0x1250400, 0x173AD00},
    {"rom/LogoM.img", 0x124E400, 0x1250400},
    {"rom/LogoE.img", 0x173AD00, 0x17BF700},
}};

// The bank that also places "rom/Dagger.img" beside its stage image.
inline constexpr int kDaggerBank = 6;
inline constexpr const char* kDaggerImage = "rom/Dagger.img";

}  // namespace game
