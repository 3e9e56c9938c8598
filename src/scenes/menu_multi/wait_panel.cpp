/*
 * Shows the forming room and keeps its seat lamps in step with services::partiCount, which update
 * polls every frame. The panel holds no room state of its own beyond the number of lamps lit, and
 * passes a cancel on to the selection. init builds the whole picture and lights the first lamp
 * before it starts the pop-in and the frame updates.
 */
#include "scenes/menu_multi/wait_panel.h"

#include <algorithm>

#include "engine/actions/composite.h"
#include "engine/actions/interval.h"
#include "scenes/menu_multi.h"
#include "scenes/menu_multi/layout.h"
#include "services/multi_state.h"
#include "ui/format/text.h"

namespace scenes {
namespace {

constexpr int kPlateZ = 1;
constexpr int kSweepZ = 2;
constexpr int kSeatZ = 3;
constexpr int kCancelZ = 4;
constexpr float kFilmSeconds = 0.2f;
constexpr std::uint8_t kFilmOpacity = 150;
constexpr float kSweepTurnSeconds = 2.4f;
constexpr float kFullTurn = 360;
constexpr float kCancelScaleBigger = 1.08f;
constexpr int kPopKind = 1;

}  // namespace

engine::RefPtr<MultiWaitPanel> MultiWaitPanel::create(MenuMulti* selection) {
    auto panel = engine::MakeRef<MultiWaitPanel>();
    if (!panel->init(selection)) return nullptr;
    return panel;
}

bool MultiWaitPanel::init(MenuMulti* selection) {
    if (!MenuScene::init(multi::kWaitPanelId, false)) return false;
    m_selection = selection;
    addFilm(kFilmSeconds, kFilmOpacity, 0);
    addChildCenter("mmulti_wait_frame", kPlateZ, {0, 0});
    const int sweep = addChildMove("mmulti_wait_sweep", kSweepZ, {0, 0});
    if (engine::Node* holder = childByTag(sweep))
        holder->runAction(
            engine::RepeatForever::create(engine::RotateBy::create(kSweepTurnSeconds, kFullTurn)));
    for (std::size_t seat = 0; seat < m_seatTags.size(); ++seat)
        m_seatTags[seat] =
            addChildCenter(ui::strKind("mmulti_wait_pilot0", static_cast<std::int8_t>(seat)), kSeatZ, {0, 0});
    // A static shared by the button class, so it is set right before this button is made.
    ui::SpriteButton::m_scaleBigger = kCancelScaleBigger;
    addButtonCenter("mmulti_button_cancel", kCancelZ, ui::Handler(&MultiWaitPanel::onCancel_B), nullptr);
    showSeats(1);
    Popping(kPopKind, true);
    scheduleUpdate();
    return true;
}

void MultiWaitPanel::update(float dt) {
    MenuScene::update(dt);
    // The count is held within the lamps that exist: 0 still lights the first seat, and a count
    // above the last seat lights them all.
    showSeats(std::clamp(services::partiCount, 1, storage::kMultiParticipantCount));
}

void MultiWaitPanel::showSeats(int taken) {
    // Skips the work on frames without a change. m_litSeats starts at -1, which no clamped count
    // equals, so the first call sets every lamp.
    if (taken == m_litSeats) return;
    m_litSeats = taken;
    for (std::size_t seat = 0; seat < m_seatTags.size(); ++seat)
        changeVisible(m_seatTags[seat], static_cast<int>(seat) < taken);
}

void MultiWaitPanel::keyBackClicked() {
    engine::Layer::keyBackClicked();
    if (noBack()) return;
    onCancel_B(nullptr);
}

void MultiWaitPanel::onCancel_B(ui::SpriteButton*) {
    if (m_selection) m_selection->leaveRoom();
}

}  // namespace scenes
