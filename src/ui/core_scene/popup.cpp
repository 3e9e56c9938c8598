/*
 * Builds the parts of a popup, its dimming film, panel and close button, and runs the fades of
 * buttons. addPopupBackground stacks these parts by z order and returns the close button's tag,
 * which the fade methods accept. fadeIn and fadeOut share one action tag, so a new fade replaces a
 * running one. effectButtonVisible instead runs a delayed sequence that ends in a callback on the
 * scene.
 */
#include "engine/actions/composite.h"
#include "engine/actions/ease.h"
#include "engine/actions/instant.h"
#include "engine/actions/interval.h"
#include "engine/nine_slice.h"
#include "ui/core_scene.h"
#include "ui/metrics.h"

namespace ui {

namespace {

// The film covers 20 window sizes, centred, so it stays over the screen under any popup scale.
constexpr float kFilmCover = 20;
constexpr float kFilmShift = -10;

constexpr float kPopupFilmSeconds = 0.24f;
constexpr std::uint8_t kPopupFilmOpacity = 124;
constexpr int kPopupFilmZ = 1;
constexpr int kPanelZ = 11;
constexpr int kShadowZ = 12;
constexpr int kCloseZ = 500;
constexpr float kPanelCap = 36;
constexpr float kPanelCapInner = 4;
constexpr engine::Vec2 kCloseCornerShift{-38, -3};
constexpr engine::Vec2 kCloseButtonShift{2.5f, 2.5f};
constexpr float kCloseScaleBigger = 1.1f;

constexpr float kFadeEaseRate = 1.8f;
constexpr float kButtonVisibleEaseRate = 1.5f;

// The tag must be on the action before it runs, so that stopActionByTag can find it later.
engine::RefPtr<engine::Action> Tagged(engine::RefPtr<engine::Action> action, int tag) {
    action->setTag(tag);
    return action;
}

}  // namespace

// The sign of t picks the direction: above zero the film fades from clear to the opacity, below
// zero from solid to the opacity over -t seconds, and zero sets it at once. So -0.5 starts at 255
// and takes half a second.
void CoreScene::addFilm(float t, std::uint8_t opacity, int z) {
    auto film = engine::LayerColor::create({0, 0, 0, 0});
    const engine::Size window = film->contentSize();
    // A window 640 wide gives a film 12800 wide, placed at -6400.
    film->changeWidthAndHeight(window.width * kFilmCover, window.height * kFilmCover);
    film->setPosition(kFilmShift * window.width, kFilmShift * window.height);
    addChild(film, z, kFilmTag);
    if (t > 0) {
        film->setOpacity(0);
        film->runAction(engine::FadeTo::create(t, opacity));
    } else if (t < 0) {
        film->setOpacity(255);
        film->runAction(engine::FadeTo::create(-t, opacity));
    } else {
        film->setOpacity(opacity);
    }
}

int CoreScene::addPopupBackground(engine::Vec2 offset, engine::Size size, bool close, ButtonHandler first,
                                  ButtonHandler second) {
    addFilm(kPopupFilmSeconds, kPopupFilmOpacity, kPopupFilmZ);
    // The offset is added as given, not multiplied by the menu rate as in addChildCenter.
    const engine::Vec2 at = CVDNGrp::ptMenuCenter + offset;
    CVDNGrp::ccsRate(size);
    const float rate = CVDNGrp::fMenuRate;
    auto panel = engine::NineSliceSprite::create(
        "popup_9", {{kPanelCap * rate, kPanelCap * rate}, {kPanelCapInner * rate, kPanelCapInner * rate}});
    if (panel) {
        panel->setPreferredSize(size);
        panel->setAnchorPoint(CVDNGrp::ptAnchorCenter);
        panel->setPosition(at);
        addChild(panel, kPanelZ);
    }
    // Without a close button there is no tag to return, so the result is 0.
    if (!close) return 0;

    // For a panel of 600 by 400 at (320, 480) and rate 1, the corner is (582, 677), and the
    // button's holder goes to (584.5, 679.5).
    const engine::Vec2 corner = at + engine::Vec2{size.width / 2, size.height / 2} + kCloseCornerShift * rate;
    if (auto shadow = SpriteButton::createWithSpriteFrameName("popup_shadow")) {
        shadow->setPosition(corner);
        addChild(shadow, kShadowZ);
    }

    const int tag = takeTag();
    // The scale is shared by all buttons, so it is changed only while this one is created. It is
    // put back before the null check, so that the early return cannot leave 1.1 behind for later
    // buttons.
    const float savedScale = SpriteButton::m_scaleBigger;
    SpriteButton::m_scaleBigger = kCloseScaleBigger;
    auto button = SpriteButton::createWithSpriteFrameName("popup_close");
    SpriteButton::m_scaleBigger = savedScale;
    if (!button) return tag;
    auto holder = engine::Node::create();
    holder->setAnchorPoint(CVDNGrp::ptAnchorCenter);
    holder->setPosition(corner + kCloseButtonShift * rate);
    button->setAnchorPoint(CVDNGrp::ptAnchorCenter);
    button->setTarget(this, first ? first : closeHandler(), second,
                      ButtonKind::kNormal | ButtonKind::kAnchorRelative);
    holder->addChild(button, 0, kButtonContentTag);
    addChild(holder, kCloseZ, tag);
    registerButton(button, second);
    return tag;
}

ButtonHandler CoreScene::closeHandler() const { return nullptr; }

void CoreScene::fadeIn(int tag, float t) {
    if (tag <= 0) return;
    Node* child = childByTag(tag);
    SpriteButton* button = buttonOf(tag);
    if (!child || !button) return;
    child->setVisible(true);
    // Stops a fade still running from either method; otherwise both would write the opacity in
    // turn.
    button->stopActionByTag(kFadeActionTag);
    button->setOpacity(0);
    button->runAction(Tagged(engine::EaseInOut(engine::FadeIn::create(t), kFadeEaseRate), kFadeActionTag));
    // The two differ when the button sits inside a holder node.
    if (child != button) button->noHit(t);
}

void CoreScene::fadeOut(int tag, float t, int mode) {
    if (tag <= 0) return;
    Node* child = childByTag(tag);
    SpriteButton* button = buttonOf(tag);
    if (!child || !button) return;
    engine::RefPtr<engine::FiniteTimeAction> fade =
        engine::EaseInOut(engine::FadeOut::create(t), kFadeEaseRate);
    // The callback keeps a counted reference, so the child still exists when the fade ends. It
    // acts on the child, so a holder is removed or hidden together with its button.
    engine::RefPtr<engine::Node> target(child);
    engine::RefPtr<engine::FiniteTimeAction> after;
    // Modes from kRemove up remove the child and kHide hides it; with another mode the child stays
    // in place, faded out but still visible to the engine.
    if (mode >= FadeOutMode::kRemove) {
        after = engine::CallFunc::create([target] { target->removeFromParent(); });
    } else if (mode == FadeOutMode::kHide) {
        after = engine::CallFunc::create([target] { target->setVisible(false); });
    }
    button->stopActionByTag(kFadeActionTag);
    button->runAction(Tagged(after ? engine::RefPtr<engine::Action>(engine::Sequence::create({fade, after}))
                                   : engine::RefPtr<engine::Action>(fade),
                             kFadeActionTag));
    if (child != button) button->noHit(t);
}

void CoreScene::effectButtonVisible(int tag, bool show, float delay, float t) {
    SpriteButton* button = buttonOf(tag);
    if (!button) return;
    // A hidden button has nothing to fade, so neither the sequence nor its callback runs.
    if (!show && !button->isVisible()) return;
    // Serves only to bring the tag to the callback, which receives a node; it is not added to the
    // scene.
    auto carrier = engine::Node::create();
    carrier->setTag(tag);
    engine::RefPtr<engine::FiniteTimeAction> wait = engine::DelayTime::create(delay);
    if (show) {
        button->setVisible(true);
        button->setOpacity(0);
        // Disabled before the delay starts, so the button stays off during both the wait and the
        // fade.
        changeDisable(tag, true);
        button->runAction(engine::Sequence::create(
            {wait, engine::EaseInOut(engine::FadeIn::create(t), kButtonVisibleEaseRate),
             engine::CallFunc::create(this, &CoreScene::callButtonOn, carrier)}));
    } else {
        changeDisable(tag, true);
        button->runAction(engine::Sequence::create(
            {wait, engine::EaseInOut(engine::FadeOut::create(t), kButtonVisibleEaseRate),
             engine::CallFunc::create(this, &CoreScene::callButtonOff, carrier)}));
    }
}

// Sets the opacity of every descendant, level by level, but leaves the node itself as it is.
void CoreScene::childOpacity(engine::Node* node, std::uint8_t opacity) {
    if (!node) return;
    for (const auto& child : node->children()) {
        child->setOpacity(opacity);
        childOpacity(child.get(), opacity);
    }
}

}  // namespace ui
