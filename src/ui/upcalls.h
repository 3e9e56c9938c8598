// What the menu layer needs from the screens, popups and the loading scene above it. The floors above
// define these; a test of the toolkit links its own.
#pragma once

#include "engine/layer.h"
#include "engine/ref.h"

namespace ui {

class MenuScene;

// The loading layer that builds the scene of SceneCode `code`.
engine::RefPtr<engine::Layer> MenuLoadCreate(int code);
// The message box of `kind` (its text may take `argument`).
engine::RefPtr<MenuScene> PopupBoxCreate(int kind, int argument);
// The daily-rubies popup.
engine::RefPtr<MenuScene> PopupMultiRubyCreate();
// Whether `layer` is the save-progress popup, which the next popup replaces.
bool IsSaveProgressPopup(const MenuScene* layer);
// Whether `layer` is the gameplay layer, whose touch the popups over it leave alone.
bool IsGameplayLayer(const MenuScene* layer);
// The multiplayer selection's play mode (0: quick match).
int MenuMultiPlayMode();
// Refreshes the games-service popup when `popup` is one; otherwise nothing.
void UpdateLoginPopup(MenuScene* popup);
// Asks the game server for the list of gifts waiting.
void RequestMailList();

}  // namespace ui
