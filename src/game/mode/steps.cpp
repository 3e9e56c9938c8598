// What the steps of the game-mode machine share: their state and the fades, scripts and registers they use.
#include "game/mode/steps.h"

#include "arcade/color.h"
#include "arcade/layout.h"
#include "game/seq/task.h"

namespace game::modestep {

namespace {
// Keeps the one StepState that the game-mode steps share and wraps the fade, back-colour and
// script calls they make. A script is started from the table address that ReadScreenScripts
// stores, so that read has to come first. A running fade is found through the NowFade handle,
// which resolves to null when there is none.
constexpr std::uint32_t kWordBytes = 4;
constexpr std::uint32_t kBlack = 0;
constexpr std::uint8_t kFirstLine = 0;
constexpr std::uint8_t kLastLine = 255;
}  // namespace

StepState& Steps() {
    static StepState state;
    return state;
}

void Fade(int type, std::uint16_t frames, std::uint16_t start) {
    arcade::ScreenFadeSet(type, frames, start, kScreenFadePriority);
}

bool FadeRunning() { return arcade::Resolve(arcade::NowFade) != nullptr; }

void DismissFade() {
    if (arcade::Actv* fade = arcade::Resolve(arcade::NowFade)) arcade::dismiss(fade);
}

void BackColourBlack() { arcade::BackColorSet(kBlack, kBlack, kFirstLine, kLastLine); }

void ReadScreenScripts() {
    Steps().screenScripts = arcade::layout::SequenceTable(arcade::layout::seq::kScreenScripts);
}

// Table entries are 4-byte pointers, so entry 3 is read at table + 12. The task is remembered as a
// handle, not as a pointer.
arcade::Actv* StartScreenScript(int entry) {
    const arcade::ImageAddress script =
        arcade::Image().pointerAt(Steps().screenScripts + static_cast<std::uint32_t>(entry) * kWordBytes);
    arcade::Actv* task = SequenceAwake(kSeqPlain, script);
    Steps().lastScreenTask = arcade::HandleOf(task);
    return task;
}

void SetLocalWork(arcade::Actv* task, std::size_t word, std::int32_t value) {
    if (task != nullptr) TaskOf(*task).LocalWork[word] = value;
}

}  // namespace game::modestep
