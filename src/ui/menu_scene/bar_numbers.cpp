/*
 * Brings the gold and ruby numbers on the visible bar up to date with the user record. Both
 * methods ask BarLayer for a layer that has the label, then rewrite it only if the balance differs
 * from the number that layer last showed.
 */
#include "storage/records.h"
#include "ui/format/text.h"
#include "ui/menu_scene.h"
#include "ui/upcalls.h"

namespace ui {

namespace {

// The layer whose bar shows the balances: the current screen, or the continue screen over the game.
template <class HasLabel>
MenuScene* BarLayer(HasLabel hasLabel) {
    MenuScene* screen = MenuScene::getScene();
    if (!screen) return nullptr;
    if (hasLabel(*screen)) return screen;
    // Only a gameplay layer without the label is searched for a continue screen.
    if (!IsGameplayLayer(screen)) return nullptr;
    auto* continueScreen = dynamic_cast<MenuScene*>(screen->childByTag(SceneId::kContinue));
    return continueScreen && hasLabel(*continueScreen) ? continueScreen : nullptr;
}

}  // namespace

void MenuScene::editGold() {
    MenuScene* layer = BarLayer([](const MenuScene& l) { return l.goldTag != 0 && l.goldLabelTag != 0; });
    if (!layer) return;
    // The offset changes the display alone: 1000 gold with an offset of -200 shows 800.
    const std::int32_t shown = storage::userInfo->gold + layer->goldOffset;
    if (shown == layer->shownGold) return;
    layer->shownGold = shown;
    layer->editLabelOnButton(intToComma(shown), layer->goldTag, layer->goldLabelTag, true);
}

void MenuScene::editRuby() {
    MenuScene* layer = BarLayer([](const MenuScene& l) { return l.rubyTag != 0 && l.rubyLabelTag != 0; });
    if (!layer) return;
    const std::int32_t shown = storage::userInfo->ruby;
    if (shown == layer->shownRuby) return;
    layer->shownRuby = shown;
    layer->editLabelOnButton(intToComma(shown), layer->rubyTag, layer->rubyLabelTag, true);
}

}  // namespace ui
