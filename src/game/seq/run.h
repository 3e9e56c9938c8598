// What the script task, the interpreter and the flow and movement operations share inside the script
// engine: the master link, fetching and dispatching one word, groups, and the threads a task has in use.
#pragma once

#include <cstdint>
#include <optional>

#include "arcade/actv.h"
#include "game/seq/task.h"

namespace game {

// Owner byte of work area 0: the main thread claims it itself, not through a task slot.
inline constexpr std::int8_t kOwnedByTask = static_cast<std::int8_t>(0xFF);

// Whether an activity is a script task (its dismiss handler is one of the script tasks').
bool IsScriptTask(const arcade::Actv* actv);
// The running task's master: its parent when that is a live script task, else null.
arcade::Actv* MasterOf(arcade::Actv& task);

// The next word that is not filler at the current thread's pc. Empty when the pc left the image: that
// is reported and the task ended.
std::optional<std::int16_t> FetchWord();
// Runs the operation of an operation word; false when its number has no operation (reported, task ended).
bool RunOperation(std::uint16_t word);

// Leaves the task's group, if any.
void LeaveGroup(SeqTask& task);

// The thread in work area `area` when that area is in use by a live thread, else null.
SeqCtrl* ThreadInUse(arcade::Actv& actv, int area);
// The task slot that owns work area `area`, null for the main thread's area or a free one.
arcade::ActvTask* SlotOfArea(arcade::Actv& actv, int area);

}  // namespace game
