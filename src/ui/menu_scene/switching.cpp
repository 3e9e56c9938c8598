/*
 * Switches screens by way of a loading scene and decides what the back key does. keyBackClicked
 * first asks noBack, then sends a screen to onBack_B and a popup to onClose_B. onBack_B picks the
 * target, forgets the popups, blocks the old screen and only then starts the fade.
 */
#include "engine/director.h"
#include "engine/transition.h"
#include "ui/menu_scene.h"
#include "ui/upcalls.h"

namespace ui {

namespace {

constexpr float kCrossFadeSeconds = 0.14f;
constexpr float kFadeSeconds = 0.28f;
// The message box that asks whether to quit the game.
constexpr int kQuitQuestionBox = 0x2000;

void ShowWithCrossFade(int code) {
    engine::Director::instance().replaceScene(
        engine::TransitionCrossFade::create(kCrossFadeSeconds, LoadingSceneFor(code)));
}

// Where the back button leads from the screen `sceneId`.
int BackCode(int sceneId) {
    switch (sceneId) {
        case SceneId::kCrossPromotion:
            return SceneCode::kTitle;
        case SceneId::kSingleResult:
        case SceneId::kModeSelect:
            return SceneCode::kSingleSelect;
        case SceneId::kMultiResult:
            return MenuMultiPlayMode() != 0 ? SceneCode::kMainMenu : SceneCode::kMultiQuickMatch;
        default:
            return SceneCode::kMainMenu;
    }
}

}  // namespace

engine::RefPtr<engine::Scene> LoadingSceneFor(int code) {
    auto scene = engine::Scene::create();
    // getScene looks the screen up by this tag, so without it the new screen could not be found.
    scene->addChild(MenuLoadCreate(code), 0, kScreenTag);
    return scene;
}

void MenuScene::callOnScene() { ShowWithCrossFade(nextScene); }

void MenuScene::onMore_B(SpriteButton*) {
    engine::Director::instance().replaceScene(
        engine::TransitionFade::create(kFadeSeconds, LoadingSceneFor(SceneCode::kCrossPromotion)));
}

void MenuScene::swapping() {
    MenuScene* screen = getScene();
    if (!screen) return;
    // The busy flag stops the back key and disableTouch stops the buttons, so a second press
    // cannot start another switch.
    screen->m_busy = true;
    screen->disableTouch();
}

void MenuScene::onBack_B(SpriteButton*) {
    MenuScene* screen = getScene();
    if (!screen) return;
    // The main menu has no screen to go back to, so it asks about quitting instead.
    if (screen->m_sceneId == SceneId::kMainMenu) {
        if (MenuScene* holder = getPopup())
            holder->addPopup(PopupBoxCreate(kQuitQuestionBox, 0), SceneId::kMessageBox);
        return;
    }
    const int code = BackCode(screen->m_sceneId);
    // The popups leave with the old scene, so only the stack is emptied; otherwise getPopup would
    // go on returning them.
    clearPopup(false);
    swapping();
    ShowWithCrossFade(code);
}

void MenuScene::keyBackClicked() {
    engine::Layer::keyBackClicked();
    if (noBack()) return;
    if (this == getScene()) {
        onBack_B(nullptr);
    } else {
        onClose_B(nullptr);
    }
}

// A running transition also counts as no back, since getSceneNoTransition then gives null.
bool MenuScene::noBack() {
    const MenuScene* screen = getSceneNoTransition();
    return !screen || screen->m_busy;
}

}  // namespace ui
