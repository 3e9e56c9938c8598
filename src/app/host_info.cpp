/*
 * Keeps one process-wide record, g_info, of values and callbacks that some code sets and other
 * code queries. Plain values are handed back as stored, while an installed callback runs anew on
 * each query. Without one, the query answers a default: a value-initialized play state, zero
 * requests, no button, not busy.
 */
#include "app/host_info.h"

namespace app {
namespace {

struct HostInfo {
    KeyFingerTargets keyTargets;
    bool inRoom = false;
    std::function<PlayState()> playState;
    std::function<std::size_t()> requests;
    std::function<std::optional<engine::Rect>()> closeConfirm;
    std::function<bool()> busy;
    std::optional<std::string> startFailure;
};

HostInfo g_info;

}  // namespace

void SetKeyFingerTargets(const KeyFingerTargets& targets) { g_info.keyTargets = targets; }
const KeyFingerTargets& GetKeyFingerTargets() { return g_info.keyTargets; }

void SetInMultiplayerRoom(bool inRoom) { g_info.inRoom = inRoom; }
bool InMultiplayerRoom() { return g_info.inRoom; }

void SetPlayStateProvider(std::function<PlayState()> provider) { g_info.playState = std::move(provider); }
PlayState CurrentPlayState() { return g_info.playState ? g_info.playState() : PlayState{}; }

void SetRequestCounter(std::function<std::size_t()> counter) { g_info.requests = std::move(counter); }
std::size_t RequestsUnderWay() { return g_info.requests ? g_info.requests() : 0; }

void SetCloseConfirmButton(std::function<std::optional<engine::Rect>()> button) {
    g_info.closeConfirm = std::move(button);
}
std::optional<engine::Rect> CloseConfirmButton() {
    return g_info.closeConfirm ? g_info.closeConfirm() : std::nullopt;
}

void SetScreenBusy(std::function<bool()> busy) { g_info.busy = std::move(busy); }
bool ScreenBusy() { return g_info.busy && g_info.busy(); }

void ReportStartFailure(std::string line) {
    // The first failure wins: after "A" and then "B", StartFailure still gives "A" until
    // ResetHostInfo clears it.
    if (!g_info.startFailure) g_info.startFailure = std::move(line);
}
const std::optional<std::string>& StartFailure() { return g_info.startFailure; }

// Assigning a fresh record also drops the callbacks, so they must be installed again afterwards.
void ResetHostInfo() { g_info = HostInfo{}; }

}  // namespace app
