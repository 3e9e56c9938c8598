/*
 * Answers the hosts in two ways. InstallHostReports hands over callbacks that read the records,
 * the game and the popup stack at the moment a host asks, so no copy of them goes stale.
 * ReportInGameButtons works the other way round: the display pushes the button centres, taken from
 * the rectangles kept in the main scene, and the hosts read the last ones set.
 */
#include "app/host_reports.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "app/host_info.h"
#include "app/machine.h"
#include "app/main_scene.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "game/mode.h"
#include "game/multi.h"
#include "game/player.h"
#include "game/stage.h"
#include "scenes/popup_box.h"
#include "storage/records.h"
#include "ui/menu_scene.h"

namespace app {
namespace {

constexpr const char* kYesFrame = "popup_btn_yes";

PlayState CurrentFigures() {
    PlayState state;
    if (storage::userInfo) {
        state.gold = storage::userInfo->gold;
        state.ruby = storage::userInfo->ruby;
        state.continues = storage::userInfo->relays;
    }
    // The machine is tested before Player1 is read. Without a game these fields stay empty, while
    // the figures above depend on the user record alone.
    if (MachineExists() && game::Player1) {
        state.score = game::Player1->score;
        state.lives = game::Player1->lives;
        state.stage = game::difficultyStage;
        state.gameMode = game::NowGameMode;
        state.gameTimer = game::GameTimer;
        // A count of 0 is reported as 1, a count of 3 as 3.
        state.participants = std::max<std::int32_t>(game::multiCount, 1);
    }
    return state;
}

// The window rectangle a sprite covers.
engine::Rect WindowRect(const engine::Sprite& sprite) {
    const engine::Quad quad = sprite.quad(sprite.nodeToWorldTransform());
    // The transform may turn or mirror the sprite, so no fixed corner is the lowest or leftmost;
    // the extremes of the corners give the upright box around it.
    float left = std::numeric_limits<float>::max(), bottom = left;
    float right = std::numeric_limits<float>::lowest(), top = right;
    for (const engine::Vertex& corner : quad) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        bottom = std::min(bottom, corner.y);
        top = std::max(top, corner.y);
    }
    return {{left, bottom}, {right - left, top - bottom}};
}

std::optional<engine::Rect> CloseConfirmation() {
    if (ui::MenuScene::popupArray.empty()) return std::nullopt;
    // Only the topmost popup counts; a popup of another type makes the cast null.
    const auto* box = dynamic_cast<const scenes::PopupBox*>(ui::MenuScene::popupArray.back());
    if (!box || box->message() != scenes::BoxMessage::kCloseGame) return std::nullopt;
    const auto yes = engine::SpriteFrameCache::instance().findSpriteFrame(kYesFrame);
    if (!yes) return std::nullopt;
    for (const auto& button : box->m_buttons) {
        if (button->isFrameDisplayed(yes.get()) && button->isVisible()) return WindowRect(*button);
    }
    return std::nullopt;
}

std::optional<engine::Vec2> CentreOf(const engine::Rect& rect) {
    return engine::Vec2{rect.origin.x + rect.size.width / 2, rect.origin.y + rect.size.height / 2};
}

}  // namespace

void InstallHostReports() {
    SetPlayStateProvider(CurrentFigures);
    SetScreenBusy([] { return ui::MenuScene::getSceneNoTransition() && ui::MenuScene::noBack(); });
    SetCloseConfirmButton(CloseConfirmation);
}

void ReportInGameButtons(bool bombShown, bool chargeShown) {
    const MainScene* scene = RunningMainScene();
    // Starts empty, so a hidden button or a missing scene clears the target set before.
    KeyFingerTargets targets;
    if (scene && bombShown) targets.bomb = CentreOf(scene->bombRect);
    if (scene && chargeShown) targets.charge = CentreOf(scene->chargeRect);
    SetKeyFingerTargets(targets);
}

}  // namespace app
