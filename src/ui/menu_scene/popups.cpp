/*
 * Keeps popupArray in step with the node tree as popups open and close. addPopup takes touch from
 * the layer underneath, attaches the popup and pushes it; removePopup gives touch back and takes
 * it off the stack, leaving the detaching to its callers. A gameplay layer keeps its touch state
 * throughout.
 */
#include <algorithm>
#include <array>

#include "engine/actions/ease.h"
#include "engine/actions/interval.h"
#include "ui/menu_scene.h"
#include "ui/metrics.h"
#include "ui/upcalls.h"

namespace ui {

namespace {

// The pop-in of a popup, by kind: it starts at `startFactor` of its scale and grows back.
struct Pop {
    float startFactor;
    float seconds;
};
constexpr std::array kPops{
    Pop{.startFactor = 0.6f, .seconds = 0.16f},
    Pop{.startFactor = 0.9f, .seconds = 0.16f},
    Pop{.startFactor = 0.5f, .seconds = 0.24f},
    Pop{.startFactor = 0.4f, .seconds = 0.3f},
};

void TakeOffStack(const MenuScene* popup) {
    const auto at = std::find(MenuScene::popupArray.rbegin(), MenuScene::popupArray.rend(), popup);
    // A reverse iterator's base() points one element further on, hence the next: for the top
    // popup, next(rbegin()).base() is end() - 1.
    if (at != MenuScene::popupArray.rend()) MenuScene::popupArray.erase(std::next(at).base());
}

}  // namespace

void MenuScene::addPopup(const engine::RefPtr<MenuScene>& popup, int id) {
    if (!popup) return;
    // A save-progress popup is replaced, not covered: the new popup goes under the same parent,
    // whose touch is left as it is.
    if (IsSaveProgressPopup(this)) {
        engine::Node* holder = parent();
        if (!holder) return;
        const engine::RefPtr<MenuScene> self(this);  // the parent is its last owner
        TakeOffStack(this);
        removeFromParent();
        holder->addChild(popup, id, id);
    } else {
        if (!IsGameplayLayer(this)) disableTouch();
        addChild(popup, id, id);
    }
    popupArray.push_back(popup.get());
}

void MenuScene::removePopup() {
    auto* holder = dynamic_cast<MenuScene*>(parent());
    if (holder && !IsGameplayLayer(holder)) holder->enableTouch();
    TakeOffStack(this);
}

void MenuScene::onClose_B(SpriteButton*) {
    auto* holder = dynamic_cast<MenuScene*>(parent());
    if (!holder) return;
    // Detaching may drop the last other reference while this method still runs.
    const engine::RefPtr<MenuScene> self(this);
    removePopup();
    // The popup is already off the stack but still attached here, so getPopup no longer returns
    // it.
    holder->postPopup();
    removeFromParent();
}

// Unlike onClose_B this needs no MenuScene parent and does not call postPopup.
void MenuScene::onRemove(SpriteButton*) {
    const engine::RefPtr<MenuScene> self(this);
    removePopup();
    removeFromParent();
}

void MenuScene::clearPopup(bool remove) {
    if (remove) {
        // Top down: a popup may hold the ones above it.
        while (!popupArray.empty()) {
            MenuScene* top = popupArray.back();
            // Popped before the removal, which may destroy the popup and so run a destructor that
            // edits this same array.
            popupArray.pop_back();
            top->removeFromParent();
        }
    }
    popupArray.clear();
}

void MenuScene::Popping(int kind, bool recentre) {
    if (kind < 0 || kind >= static_cast<int>(kPops.size())) return;
    const Pop& pop = kPops[static_cast<std::size_t>(kind)];
    // The present scale is the target, so it is read before shrinking: kind 0 at scale 1.5 starts
    // at 0.9 and is back at 1.5 after 0.16 seconds.
    const float sx = scaleX();
    const float sy = scaleY();
    if (recentre) {
        setAnchorPoint({CVDNGrp::ptAnchorCenter.x / CVDNGrp::fMenuScaleX,
                        CVDNGrp::ptAnchorCenter.y / CVDNGrp::fMenuScaleX});
    }
    setScale(sx * pop.startFactor, sy * pop.startFactor);
    runAction(engine::EaseBackOut(engine::ScaleTo::create(pop.seconds, sx, sy)));
}

void MenuScene::scalePopup() {
    MenuScene* screen = getScene();
    if (!screen || !IsGameplayLayer(screen) || popupArray.empty()) return;
    const int top = popupArray.back()->m_sceneId;
    if (top != SceneId::kHeadUpDisplay && top != SceneId::kContinue) return;
    // The pair is run for its side effect: the restore puts the menu metrics back but leaves
    // fGameScaleX and fGameScaleY freshly computed for the division below. Menu scale 1.5 over
    // game scale 1.2 gives 1.25.
    CVDNGrp::GameDiplaySave();
    CVDNGrp::GameDiplayRestore();
    setScale(CVDNGrp::fMenuScaleX / CVDNGrp::fGameScaleX, CVDNGrp::fMenuScaleY / CVDNGrp::fGameScaleY);
}

}  // namespace ui
