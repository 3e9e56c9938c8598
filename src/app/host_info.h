// What the hosts (the desktop window, the driver) learn from the application: where the bomb and charge
// buttons are for the desktop's key fingers, whether a multiplayer room is open (the window then keeps
// playing without the focus), the figures the driver's `state` prints, whether a server request is under
// way, where the button that confirms closing the game is, whether the screen refuses touches, and why a
// start failed. The application sets them as its screens change; until it does, the hosts see nothing
// (no targets, no room, no figures, no requests). Everything here is used on the frame thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/geometry.h"

namespace app {

// Window points of the in-game buttons a desktop key presses; none while no game shows them.
struct KeyFingerTargets {
    std::optional<engine::Vec2> bomb;
    std::optional<engine::Vec2> charge;
};
void SetKeyFingerTargets(const KeyFingerTargets& targets);
const KeyFingerTargets& GetKeyFingerTargets();

void SetInMultiplayerRoom(bool inRoom);
bool InMultiplayerRoom();

// The player's figures; a field the application cannot tell yet stays empty.
struct PlayState {
    std::optional<std::int64_t> gold;
    std::optional<std::int64_t> ruby;
    std::optional<std::int64_t> score;
    std::optional<std::int64_t> lives;
    std::optional<std::int64_t> continues;
    std::optional<std::int64_t> stage;  // the difficulty stage
    std::optional<std::int64_t> gameMode;
    std::optional<std::int64_t> gameTimer;
    std::optional<std::int64_t> participants;
};
void SetPlayStateProvider(std::function<PlayState()> provider);
PlayState CurrentPlayState();

// Server requests sent whose completion has not run yet.
void SetRequestCounter(std::function<std::size_t()> counter);
std::size_t RequestsUnderWay();

// The window rectangle of the button that would confirm closing the game, while one shows.
void SetCloseConfirmButton(std::function<std::optional<engine::Rect>()> button);
std::optional<engine::Rect> CloseConfirmButton();

// True while the current screen refuses every touch (it waits for the network or swaps screens).
void SetScreenBusy(std::function<bool()> busy);
bool ScreenBusy();

// The one line a host prints when the application cannot start (a missing or damaged packaged file),
// naming the file and the remedy. The first report stands.
void ReportStartFailure(std::string line);
const std::optional<std::string>& StartFailure();

// Forgets everything above (a host that shuts down, and tests).
void ResetHostInfo();

}  // namespace app
