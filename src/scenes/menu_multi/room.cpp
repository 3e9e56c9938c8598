// The selection's side of the room: asking for it on start, waiting while it forms, and what each state
// the games service reports leads to.
#include "arcade/random.h"
#include "engine/director.h"
#include "engine/transition.h"
#include "game/multi.h"
#include "scenes/menu_multi.h"
#include "scenes/menu_multi/layout.h"
#include "scenes/menu_multi/wait_panel.h"
#include "scenes/popup_box.h"
#include "services/game_manager.h"
#include "services/multi_state.h"
#include "services/native_utils.h"
#include "storage/init_table.h"
#include "storage/records.h"

namespace scenes {

namespace {

constexpr float kCrossFadeSeconds = 0.14f;
// Room states the selection acts on; every state above kLastLiveRoomState is a failed or closed room.
constexpr std::int32_t kRoomNone = 0;
constexpr std::int32_t kRoomComplete = 4;
constexpr std::int32_t kConnectionLost = 13;
constexpr std::int32_t kConnectionLostInRoom = 14;
// The sign-in box's follow-up for this screen: once signed in, the multiplayer game with the chosen plane.
constexpr int kSignInForMultiplayerPlane = 4;

MultiWaitPanel* OpenPanelOf(const ui::MenuScene& screen) {
    return dynamic_cast<MultiWaitPanel*>(screen.childByTag(multi::kWaitPanelId));
}

}  // namespace

void MenuMulti::onStart_B(ui::SpriteButton*) {
    if (m_waiting || m_leaving) return;
    const bool random = shownPlane == kRandomPlane;
    const int price = storage::initTable->randomPlanePrice;
    if (random && !checkCost(price, false)) {
        lackCost(price);
        return;
    }
    storage::UserInfo& user = *storage::userInfo;
    user.planeChosen = random ? static_cast<std::int32_t>(arcade::Random(kPlaneCount)) : shownPlane;
    // The random price itself is charged by the loading scene when the game starts.
    user.randomPlane = random ? 1 : 0;
    services::multiStateNew = services::multiStateOld = kRoomNone;
    if (!services::NativeUtils::isSignedIn()) {
        addPopup(PopupBox::create(BoxFlags::kNoYes | BoxMessage::kSignInFirst, kSignInForMultiplayerPlane),
                 ui::SceneId::kMessageBox);
        return;
    }
    // Only a room keeps the screen on: a player who declines to sign in stays on a menu that may sleep.
    services::GameManager::getInstance()->keepScreenOn();
    m_waiting = true;
    openWaitPanel();
    services::NativeUtils::startMultiGame(user.planeChosen, playMode);
}

void MenuMulti::roomChanged(std::int32_t state) {
    // A state of a room nobody waits for (one left, failed or from an earlier screen) changes nothing.
    if (!m_waiting) return;
    if (state > services::kLastLiveRoomState) {
        m_waiting = false;
        closeWaitPanel();
        networkOff();
        services::GameManager::getInstance()->stopScreenOn();
        if (state == kConnectionLost || state == kConnectionLostInRoom) {
            if (auto box = PopupBox::create(BoxFlags::kOk | BoxMessage::kRoomLost, 0))
                addPopup(box, ui::SceneId::kMessageBox);
        }
        return;
    }
    if (state != kRoomComplete) return;
    m_waiting = false;
    m_leaving = true;
    game::multiCount = services::partiCount;
    unscheduleUpdate();
    closeWaitPanel();
    engine::Director::instance().replaceScene(
        engine::TransitionCrossFade::create(kCrossFadeSeconds, ui::LoadingSceneFor(ui::SceneCode::kGame)));
}

void MenuMulti::leaveRoom() {
    if (!m_waiting) return;
    m_waiting = false;
    services::NativeUtils::multiCloseRoom();
    closeWaitPanel();
    services::GameManager::getInstance()->stopScreenOn();
}

void MenuMulti::openWaitPanel() {
    if (OpenPanelOf(*this)) return;
    if (auto panel = MultiWaitPanel::create(this)) addPopup(panel, multi::kWaitPanelId);
}

void MenuMulti::closeWaitPanel() {
    if (MultiWaitPanel* panel = OpenPanelOf(*this)) panel->onRemove(nullptr);
}

}  // namespace scenes
