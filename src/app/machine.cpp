// Building and destroying the arcade machine of one game.
#include "app/machine.h"

#include <chrono>
#include <cstdint>
#include <memory>

#include "app/graphics_space.h"
#include "arcade/actv.h"
#include "arcade/random.h"
#include "arcade/vdc.h"
#include "game/boot.h"
#include "game/mode.h"
#include "game/player.h"
#include "game/upcalls.h"
#include "platform/clock.h"
#include "ui/screen.h"
#include "video/bitmap.h"
#include "video/memory.h"
#include "video/renderer.h"

namespace app {
namespace {

// The blocks the machine owns besides the screen object (ui::g_pGrp) and the renderer's depth buffer.
struct Machine {
    std::unique_ptr<video::Memory> memory = std::make_unique<video::Memory>();  // zeroed
    std::unique_ptr<arcade::ActvPool> activities = std::make_unique<arcade::ActvPool>();
};

std::unique_ptr<Machine> g_machine;

void StartRenderer(const Machine& machine) {
    video::g_state.memory = machine.memory.get();
    video::g_state.spriteCount = &arcade::Prt_Cnt;
    video::g_state.graphics = &Graphics();
    video::g_state.zoomTable = &video::kZoomTable;
    video::g_state.allocateDepthBuffer();
    video::tarnelsh_state_video_start();
}

void MakeScreen() {
    ui::g_pGrp = std::make_unique<ui::CVDNGrp>();
    video::g_bitmap.wrap(ui::g_pGrp->pixels(), video::kScreenWidth, video::kScreenHeight,
                         video::kScreenWidth);
}

// The clock's seconds seed first; the microseconds of the same moment then replace that seed.
void SeedFromClock() {
    const auto now = platform::WallNow();
    arcade::Seed(static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::seconds>(now).count()));
    game::Player1 = &game::Player[0];
    game::Player2 = &game::Player[1];
    game::Player3 = &game::Player[2];
    game::Player4 = &game::Player[3];
    constexpr std::int64_t kMicrosecondsPerSecond = 1'000'000;
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now).count();
    arcade::Seed(static_cast<std::uint32_t>(micros % kMicrosecondsPerSecond));
}

}  // namespace

void BuildMachine() {
    DestroyMachine();
    g_machine = std::make_unique<Machine>();
    arcade::AttachVideoMemory(g_machine->memory.get());
    StartRenderer(*g_machine);
    MakeScreen();
    SeedFromClock();
    arcade::ActvBlank = g_machine->activities.get();
    // A game left without its end leaves its step behind; the new game starts from its first mode.
    game::GameFunc = nullptr;
    game::IdolFunc = nullptr;
    game::GameMain();
    game::SystemMode = game::kSystemGame;
    game::NowGameMode = game::GameModeNone;
}

void DestroyMachine() {
    game::SetSprite(game::bank::kNone);
    if (!g_machine) return;
    arcade::ActvBlank = nullptr;
    arcade::AttachVideoMemory(nullptr);
    video::g_bitmap.wrap(nullptr, 0, 0, 0);
    ui::g_pGrp.reset();
    video::g_state.freeDepthBuffer();
    video::tarnelsh_state_video_end();
    video::g_state.memory = nullptr;
    g_machine.reset();
}

bool MachineExists() { return g_machine != nullptr; }

}  // namespace app
