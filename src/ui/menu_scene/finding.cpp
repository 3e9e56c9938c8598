/*
 * Finds the current screen as the child tagged kScreenTag of the running scene, giving null when
 * there is no such MenuScene.
 */
#include "engine/director.h"
#include "engine/transition.h"
#include "ui/menu_scene.h"

namespace ui {

namespace {

MenuScene* ScreenOf(const engine::Scene* scene) {
    return scene ? dynamic_cast<MenuScene*>(scene->childByTag(kScreenTag)) : nullptr;
}

}  // namespace

MenuScene* MenuScene::getScene() {
    engine::Scene* running = engine::Director::instance().runningScene();
    // During a transition the running scene is the transition object, so the incoming scene is
    // searched instead.
    if (const auto* transition = dynamic_cast<const engine::TransitionScene*>(running)) {
        return ScreenOf(transition->inScene());
    }
    return ScreenOf(running);
}

MenuScene* MenuScene::getSceneNoTransition() {
    engine::Scene* running = engine::Director::instance().runningScene();
    if (dynamic_cast<const engine::TransitionScene*>(running)) return nullptr;
    return ScreenOf(running);
}

// The result can still be null when the stack is empty.
MenuScene* MenuScene::getPopup() { return popupArray.empty() ? getScene() : popupArray.back(); }

}  // namespace ui
