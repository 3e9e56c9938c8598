// The recording host hooks of the test program.
#include "game/upcalls.h"

#include "game/hooks_record.h"
#include "game/mode.h"

namespace game::testhooks {

// All hooks below write to this one record, built on first use, so calls, planted callbacks and
// answers carry over until ResetHooks replaces it.
Record& Hooks() {
    static Record record;
    return record;
}

void ResetHooks() { Hooks() = Record{}; }

// Swapping empties only the call list; banks, costs, the frame count and planted callbacks stay.
std::vector<std::string> TakeCalls() {
    std::vector<std::string> calls;
    calls.swap(Hooks().calls);
    return calls;
}

namespace {

// The name is stored before `after` runs, so the callback finds its own call last in the list and
// can change game state before the hook returns.
void Note(const char* name) {
    Record& r = Hooks();
    r.calls.emplace_back(name);
    if (r.after) r.after(r.calls.back());
}

}  // namespace
}  // namespace game::testhooks

namespace game {

using testhooks::Hooks;
using testhooks::Note;

void SetSprite(int bank) {
    Hooks().banks.push_back(bank);
    Note("SetSprite");
}
void GameStart() { Note("GameStart"); }
void MultiStart() { Note("MultiStart"); }
void GameEnd() { Note("GameEnd"); }
void GameRelay() { Note("GameRelay"); }
void UsedGoldBomb() { Note("UsedGoldBomb"); }
void RewardBonus() { Note("RewardBonus"); }
void FadeOut() { Note("FadeOut"); }

int CheckCost(int cost) {
    Hooks().costs.push_back(cost);
    Note("CheckCost");
    // Read after Note, so an `after` callback can still set the answer for this very call.
    return Hooks().costAnswer;
}

// Only counted, without Note: frames neither appear among the calls nor trigger `after`.
void DisplayUpdate() { ++Hooks().frames; }

int IdolLoop() {
    Note("IdolLoop");
    return Hooks().idolLoop ? Hooks().idolLoop() : 0;
}

int G_Ranking() {
    Note("G_Ranking");
    // With no callback planted, the ranking ends at once with GameModeExit.
    return Hooks().ranking ? Hooks().ranking() : GameModeExit;
}

int G_Prize() {
    Note("G_Prize");
    return Hooks().prize ? Hooks().prize() : GameModeExit;
}

}  // namespace game
