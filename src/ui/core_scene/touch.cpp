/*
 * Ties a touch to one button from press to release. The press stores the button it hits in
 * m_pressedButton, and the move and release handlers act on that button alone, doing nothing when
 * none is held.
 */
#include "engine/touch.h"
#include "ui/core_scene.h"

namespace ui {

namespace {

constexpr int kFirstFinger = 0;

CoreScene::CurrentScreenQuery g_currentScreen = nullptr;

bool CurrentScreenIsBusy() {
    const CoreScene* screen = g_currentScreen ? g_currentScreen() : nullptr;
    return screen && screen->m_busy;
}

// Visibility is checked on the button and its direct parent, no further up.
bool TakesTouch(const SpriteButton& button) {
    return button.isEnabled() && button.isVisible() && button.parent() && button.parent()->isVisible();
}

}  // namespace

void CoreScene::setCurrentScreenQuery(CurrentScreenQuery query) { g_currentScreen = query; }

SpriteButton* CoreScene::hitButton(engine::Vec2 point) const {
    // Where buttons overlap, the earlier one in m_buttons wins, whatever its z-order.
    for (const auto& button : m_buttons) {
        if (button->hitTest(point) && TakesTouch(*button)) return button.get();
    }
    return nullptr;
}

bool CoreScene::ccTouchBegan(engine::Touch* touch) {
    if (touch->id() != kFirstFinger && !m_multiTouch) return false;
    if (CurrentScreenIsBusy()) return false;
    if (m_buttons.empty()) return false;
    engine::RefPtr<SpriteButton> winner(hitButton(convertTouchToNodeSpace(*touch)));
    if (!winner) return false;
    // With m_multiTouch a second finger can press while a button is still held, so the old one is
    // cancelled first.
    if (m_pressedButton) m_pressedButton->cancel();
    m_pressedButton = winner;
    if ((winner->kind() & ButtonKind::kBehaviourMask) == ButtonKind::kPress) winner->beginner();
    winner->bigger();
    return true;
}

void CoreScene::ccTouchMoved(engine::Touch* touch) {
    if (!m_pressedButton) return;
    if (m_pressedButton->hitTest(convertTouchToNodeSpace(*touch))) {
        m_pressedButton->bigger();
    } else {
        m_pressedButton->smaller();
    }
}

void CoreScene::ccTouchEnded(engine::Touch* touch) {
    if (!m_pressedButton) return;
    // The handlers may remove the button or this layer; both stay alive until the release is done.
    engine::RefPtr<CoreScene> self(this);
    engine::RefPtr<SpriteButton> button = std::move(m_pressedButton);
    // Emptied before choice() or cancel() runs, so a handler that comes back here finds no button
    // held.
    m_pressedButton = nullptr;
    if (button->hitTest(convertTouchToNodeSpace(*touch))) {
        button->choice();
    } else {
        button->cancel();
    }
}

}  // namespace ui
