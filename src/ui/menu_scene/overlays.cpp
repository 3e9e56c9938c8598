/*
 * Blocks input on the current screen through its m_busy flag, which noBack reads, and shows a
 * shade and the loading indicator for network waits. The on and off calls act on whichever screen
 * getScene finds at that moment, while the delayed ones run as actions of the layer they are
 * called on.
 */
#include "engine/actions/composite.h"
#include "engine/actions/instant.h"
#include "engine/actions/interval.h"
#include "engine/color_layer.h"
#include "ui/menu_scene.h"
#include "ui/metrics.h"

namespace ui {

namespace {

constexpr engine::Color4 kNetworkShade{0, 0, 0, 96};
constexpr float kHeedSeconds = 1.5f;

void RemoveNetworkLayer(MenuScene& screen) {
    if (screen.childByTag(kNetworkLayerTag)) screen.removeChildByTag(kNetworkLayerTag);
}

// Runs `work` on the frame thread after `seconds`, as an action of `node`.
void After(engine::Node& node, float seconds, std::function<void()> work) {
    node.runAction(engine::Sequence::create(
        {engine::DelayTime::create(seconds), engine::CallFunc::create(std::move(work))}));
}

}  // namespace

void MenuScene::networkOn() {
    MenuScene* screen = getScene();
    // A screen that is already busy gets no second shade, so networkOn after notouchOn shows
    // nothing.
    if (!screen || screen->m_busy) return;
    screen->m_busy = true;
    screen->addChild(engine::LayerColor::create(kNetworkShade), kNetworkLayerTag, kNetworkLayerTag);
    CVDNGrp::ShowLoading();
}

void MenuScene::networkOff() {
    MenuScene* screen = getScene();
    if (screen && screen->m_busy) {
        screen->m_busy = false;
        RemoveNetworkLayer(*screen);
    }
    // Runs even without a busy screen, so the indicator also goes away when the screen has changed
    // since networkOn.
    CVDNGrp::HideLoading();
}

void MenuScene::notouchOn() {
    MenuScene* screen = getScene();
    if (!screen) return;
    // The flag stays set while the shade and indicator go, which turns a network wait into a plain
    // block.
    screen->m_busy = true;
    RemoveNetworkLayer(*screen);
    CVDNGrp::HideLoading();
}

void MenuScene::notouchOff() {
    MenuScene* screen = getScene();
    if (!screen) return;
    screen->m_busy = false;
    RemoveNetworkLayer(*screen);
    CVDNGrp::HideLoading();
}

// With `later` the block begins after `t` seconds and is not ended here; otherwise it begins at
// once and lasts `t` seconds.
void MenuScene::networkDelay(float t, bool later) {
    if (later) {
        After(*this, t, [] { networkOn(); });
        return;
    }
    networkOn();
    After(*this, t, [] { networkOff(); });
}

void MenuScene::notouchDelay(float t) {
    if (MenuScene* screen = getScene()) screen->m_busy = true;
    After(*this, t, [] { networkOff(); });
}

void MenuScene::delayHeed(int n) {
    After(*this, kHeedSeconds, [this, n] { callHeed(n); });
}

void MenuScene::callHeed(int) {}

void MenuScene::checkOn(std::uint32_t bit) {
    // The test must precede the set: with onceIn 1, bit 2 gives firstTime true and onceIn 3, and a
    // repeat gives false.
    firstTime = (onceIn & bit) == 0;
    onceIn |= bit;
}

}  // namespace ui
