/*
 * Runs activities, records from one fixed pool that each hold a list of task functions, in the
 * order they were summoned. Summon takes a free record, links it under its parent and at the end
 * of the run list, and calls its init at once. ActvManager then visits the list, setting NowActv,
 * NowFunc and FuncWorkPtr first, because tasks take no arguments and find their activity and
 * parameters there. dismiss unlinks a record and zeroes its serial, which frees it and makes old
 * handles to it fail.
 */
#include "arcade/actv.h"

#include "arcade/assert.h"

namespace arcade {

// Its address marks a task slot as free, so a slot is emptied by storing it.
void EmptyFunc() {}
void DummyFunc() {}

ActvPool* ActvBlank = nullptr;
std::int16_t ActvCnt = 0;
Actv* ActivityTop = nullptr;
Actv* ActivityBottom = nullptr;
Actv* NowActv = nullptr;
Actv* PrivateNowActv = nullptr;
ActvTask* NowFunc = nullptr;
TaskParams* FuncWorkPtr = nullptr;
// The level for the whole frame; SetPause and DisPause change only the request that ActvManager
// copies here.
std::uint16_t NowPause = 0;

namespace {

std::uint16_t g_requestedPause = 0;
// Tells RunTasks that the record it is looping over has been freed, perhaps already taken again,
// and must not be touched.
bool g_runningDismissed = false;
std::uint16_t g_serialCounter = 0;

// A walk over the run list (the frame loop, RemoveAllProcess, ...) keeps here the first live activity
// after the one it is visiting. dismiss and Summon keep every open cursor right, so that a walk reaches
// each live activity once, those summoned during the walk included, and never a freed one, even when
// a record is freed and taken again before the walk moves on.
struct RunCursor {
    Actv* next = nullptr;
    RunCursor* outer = nullptr;
};
// Walks nest, for instance when a task calls RemoveAllProcess inside the frame loop, so the open
// cursors form a stack with the innermost on top.
RunCursor* g_cursors = nullptr;

class RunWalk {
  public:
    RunWalk() : cursor_{ActivityTop, g_cursors} { g_cursors = &cursor_; }
    // g_cursors holds the address of cursor_, so a walk cannot be copied and must end in reverse
    // order of opening, as scopes do.
    ~RunWalk() { g_cursors = cursor_.outer; }
    RunWalk(const RunWalk&) = delete;
    RunWalk& operator=(const RunWalk&) = delete;

    // The next activity to visit, or null at the end of the run list.
    Actv* take() {
        Actv* actv = cursor_.next;
        // Steps on before the caller sees the activity, so that one may be dismissed without
        // breaking the walk.
        if (actv != nullptr) cursor_.next = actv->runNext;
        return actv;
    }

  private:
    RunCursor cursor_;
};

void CursorsSkip(const Actv* leaving) {
    for (RunCursor* c = g_cursors; c != nullptr; c = c->outer) {
        if (c->next == leaving) c->next = leaving->runNext;
    }
}

// A null cursor stands at the end of the list. While the last of A and B is visited, a summoned C
// becomes its next, so C already runs in the same frame.
void CursorsReach(Actv* arriving) {
    for (RunCursor* c = g_cursors; c != nullptr; c = c->outer) {
        if (c->next == nullptr) c->next = arriving;
    }
}

void CursorsClear() {
    for (RunCursor* c = g_cursors; c != nullptr; c = c->outer) c->next = nullptr;
}

TaskFn OrEmpty(TaskFn fn) { return fn != nullptr ? fn : EmptyFunc; }
TaskFn OrDummy(TaskFn fn) { return fn != nullptr ? fn : DummyFunc; }

int SlotNumber(const Actv& actv, const ActvTask* slot) { return static_cast<int>(slot - actv.task.data()); }

bool HasTask(const Actv& actv, TaskFn fn) {
    for (int i = 0; i < actv.taskCount; ++i) {
        if (actv.task[i].fn == fn) return true;
    }
    return false;
}

std::uint16_t NextSerial() {
    if (g_serialCounter == 0) {
        g_serialCounter = 2;
        return 1;
    }
    return g_serialCounter++;  // wraps to 0 after 65535, and the next life is 1 again
}

void LinkUnderParent(Actv& actv, Actv& parent) {
    actv.parent = &parent;
    actv.prevSibling = parent.lastChild;
    if (parent.lastChild != nullptr) parent.lastChild->nextSibling = &actv;
    parent.lastChild = &actv;
}

void AppendToRunList(Actv& actv) {
    actv.runNext = nullptr;
    if (ActivityBottom == nullptr) {
        actv.runPrev = nullptr;
        ActivityTop = &actv;
    } else {
        actv.runPrev = ActivityBottom;
        ActivityBottom->runNext = &actv;
    }
    ActivityBottom = &actv;
    CursorsReach(&actv);
}

// ActvAwake: a fresh record at the end of the run list, or null when the pool is full.
Actv* ActvAwake(Actv* parent) {
    if (ActvBlank == nullptr || ActvCnt >= kActvMaxLive) return nullptr;
    // A parent that has been dismissed has no place in the tree any more (its record may even be the
    // one taken below), so the new activity becomes a root.
    if (parent != nullptr && !parent->live()) parent = nullptr;
    Actv* actv = nullptr;
    for (Actv& record : *ActvBlank) {
        if (!record.live()) {
            actv = &record;
            break;
        }
    }
    if (actv == nullptr) return nullptr;
    *actv = Actv{};
    if (parent != nullptr) LinkUnderParent(*actv, *parent);
    AppendToRunList(*actv);
    actv->serial = NextSerial();
    ++ActvCnt;
    return actv;
}

// Hands actv's children to its parent in actv's place among the siblings, or closes the gap it leaves.
void UnlinkFromTree(Actv& actv) {
    // With siblings A, X, B and X holding c1 and c2, the result is A, c1, c2, B. Without a parent
    // the children become roots.
    Actv* const parent = actv.parent;
    if (actv.lastChild != nullptr) {
        Actv* const last = actv.lastChild;
        Actv* first = last;
        for (;;) {
            first->parent = parent;
            if (first->prevSibling == nullptr) break;
            first = first->prevSibling;
        }
        first->prevSibling = actv.prevSibling;
        if (actv.prevSibling != nullptr) actv.prevSibling->nextSibling = first;
        last->nextSibling = actv.nextSibling;
        if (actv.nextSibling != nullptr) {
            actv.nextSibling->prevSibling = last;
        } else if (parent != nullptr) {
            parent->lastChild = last;
        }
        return;
    }
    if (actv.prevSibling != nullptr) actv.prevSibling->nextSibling = actv.nextSibling;
    if (actv.nextSibling != nullptr) {
        actv.nextSibling->prevSibling = actv.prevSibling;
    } else if (parent != nullptr) {
        parent->lastChild = actv.prevSibling;
    }
}

// Leaves the record's own run-next as it was: the record is free and nothing follows it any more.
void UnlinkFromRunList(Actv& actv) {
    CursorsSkip(&actv);
    if (actv.runPrev != nullptr) {
        actv.runPrev->runNext = actv.runNext;
    } else {
        ActivityTop = actv.runNext;
    }
    if (actv.runNext != nullptr) {
        actv.runNext->runPrev = actv.runPrev;
    } else {
        ActivityBottom = actv.runPrev;
    }
}

// A free slot for a new task without taking it yet: -1 when all 16 are in use.
int FindFreeSlot(const Actv& actv) {
    if (actv.taskCount == 0) return 0;
    for (int i = 0; i < actv.taskCount; ++i) {
        if (actv.task[i].fn == EmptyFunc) return i;
    }
    if (actv.taskCount < kTaskSlots) return actv.taskCount;
    // AssertLog takes the condition of the failure, so true here reports it.
    AssertLog(true, "ActvAddTask", "Task is Too Many");
    return -1;
}

// taskCount bounds the slots to look at and is not the number of tasks; empty ones may lie below
// it.
void TakeSlot(Actv& actv, int slot) {
    if (slot >= actv.taskCount) actv.taskCount = static_cast<std::uint16_t>(slot + 1);
}

void CheckWorkOwners(const Actv& actv) {
    const auto& owner = actv.workOwner;
    const bool shared = (owner[1] != 0 && (owner[1] == owner[2] || owner[1] == owner[3])) ||
                        (owner[2] != 0 && owner[2] == owner[3]);
    AssertLog(shared, "Error", "Error");
}

void RunTasks(Actv& actv) {
    // Slots run from the highest down to 0. A task added above the current slot waits for the next
    // frame, one placed in an emptied lower slot still runs in this one.
    for (int slot = actv.taskCount - 1; slot >= 0; --slot) {
        NowFunc = &actv.task[slot];
        FuncWorkPtr = &actv.task[slot].param;
        actv.task[slot].fn();
        if (g_runningDismissed) return;
    }
}

}  // namespace

ActvHandle HandleOf(const Actv* actv) {
    if (actv == nullptr || ActvBlank == nullptr) return {};
    return {static_cast<std::uint16_t>(actv - ActvBlank->data()), actv->serial};
}

Actv* Resolve(ActvHandle handle) {
    if (ActvBlank == nullptr || handle.serial == 0 || handle.index >= kActvPool) return nullptr;
    Actv& actv = (*ActvBlank)[handle.index];
    return actv.serial == handle.serial ? &actv : nullptr;
}

// Drops everything without calling the dismiss handlers. g_serialCounter is left running, so new
// activities do not start again at serial 1 and match handles from before.
void ActvInit() {
    g_requestedPause = 0;
    if (ActvBlank != nullptr) *ActvBlank = ActvPool{};
    ActvCnt = 0;
    ActivityTop = nullptr;
    ActivityBottom = nullptr;
    NowActv = nullptr;
    PrivateNowActv = nullptr;
    CursorsClear();
    // Called from a task, the running activity is gone with all the others.
    g_runningDismissed = true;
}

Actv* Summon(const ActvEntry& entry, Actv* parent) {
    Actv* const actv = ActvAwake(parent);
    if (actv == nullptr) return nullptr;
    // NowActv points at the new activity while its init runs, and goes back to the caller
    // afterwards, so summons may nest.
    Actv* const caller = NowActv;
    NowActv = actv;
    actv->dismiss = OrDummy(entry.dismiss);
    actv->pause = OrDummy(entry.pause);
    actv->taskCount = 1;
    actv->task[0] = ActvTask{.param = {}, .fn = OrEmpty(entry.task)};
    if (entry.init != nullptr) entry.init();
    NowActv = caller;
    return actv;
}

Actv* Summon(const ActvEntry& entry) { return Summon(entry, NowActv); }

Actv* SummonEx(std::span<const TaskFn> list, Actv* parent) {
    constexpr std::size_t kInit = 0, kDismiss = 1, kPause = 2, kSpare = 3, kFirstTask = 4;
    const auto at = [&](std::size_t i) { return i < list.size() ? list[i] : nullptr; };
    Actv* const actv = ActvAwake(parent);
    if (actv == nullptr) return nullptr;
    Actv* const caller = NowActv;
    NowActv = actv;
    actv->dismiss = OrDummy(at(kDismiss));
    actv->pause = OrDummy(at(kPause));
    actv->spare = at(kSpare);
    int tasks = 0;
    while (tasks < kSummonExMaxTasks && at(kFirstTask + static_cast<std::size_t>(tasks)) != nullptr) {
        actv->task[tasks].fn = at(kFirstTask + static_cast<std::size_t>(tasks));
        ++tasks;
    }
    AssertLog(tasks == 0, "SummonEx", "Task is Too little");
    // taskCount is set before init runs, so tasks that init adds do not overwrite the listed ones.
    actv->taskCount = static_cast<std::uint16_t>(tasks);
    if (TaskFn init = at(kInit); init != nullptr) init();
    NowActv = caller;
    return actv;
}

Actv* SummonEx(std::span<const TaskFn> list) { return SummonEx(list, NowActv); }

void dismiss(Actv* actv) {
    if (AssertLog(actv == nullptr, "dismiss()", "NULL DELETED")) return;
    // A free record has nothing left to remove: dismissing it twice must not unlink it again.
    if (actv->dismiss == nullptr || !actv->live()) return;
    // The handler runs as the leaving activity, while it is still linked and live, so it can still
    // use its parent and work areas.
    Actv* const caller = NowActv;
    NowActv = actv;
    actv->dismiss();
    NowActv = caller;
    if (!actv->live()) return;  // its dismiss handler dismissed it already
    UnlinkFromTree(*actv);
    UnlinkFromRunList(*actv);
    actv->serial = 0;
    --ActvCnt;
    AssertLog(ActvCnt < 0, "ActvInawake()", "Activity Underflow");
    // Set only when the running activity dismissed itself; after dismissing another, the caller's
    // remaining tasks go on.
    if (actv == caller) g_runningDismissed = true;
}

void RemoveAllProcess() {
    // Activities that dismiss handlers summon on the way join the end of the walk and are
    // dismissed too.
    RunWalk walk;
    while (Actv* actv = walk.take()) dismiss(actv);
}

void RemoveProcess(TaskFn fn) {
    RunWalk walk;
    while (Actv* actv = walk.take()) {
        if (HasTask(*actv, fn)) dismiss(actv);
    }
}

void ActvManager() {
    // Read once, so a task that changes the pause does not split the frame between two levels.
    NowPause = g_requestedPause;
    if (ActivityTop == nullptr) return;
    RunWalk walk;
    while (Actv* actv = walk.take()) {
        NowActv = PrivateNowActv = actv;
        g_runningDismissed = false;
        if (NowPause > kPauseHandlerLevel) {
            actv->pause();
        } else {
            RunTasks(*actv);
        }
        AssertLog(NowActv != PrivateNowActv, "ActvManager()", "NowActv is Changed");
    }
    NowActv = PrivateNowActv = nullptr;
    g_runningDismissed = false;
}

void ActvAddTask(Actv* actv, TaskFn fn, std::int32_t p0, std::int32_t p1, std::int32_t p2) {
    if (actv == nullptr) return;
    const int slot = FindFreeSlot(*actv);
    if (slot < 0) return;
    TakeSlot(*actv, slot);
    actv->task[slot] = ActvTask{.param = {p0, p1, p2}, .fn = OrEmpty(fn)};
}

WorkArea* ActvTaskSetWorkGet(Actv* actv, TaskFn fn, std::int32_t p0, std::int32_t p1, int* areaIndexOut) {
    if (actv == nullptr) return nullptr;
    const int slot = FindFreeSlot(*actv);
    if (slot < 0) return nullptr;
    int area = 0;
    while (area < kWorkAreas && actv->workOwner[area] != 0) ++area;
    // Both a slot and an area must be free before either is taken, so a failure leaves the
    // activity unchanged.
    if (area == kWorkAreas) return nullptr;
    TakeSlot(*actv, slot);
    // Slot numbers are stored plus one, as 0 means free: slot 3 is recorded as 4.
    actv->workOwner[area] = static_cast<std::int8_t>(slot + 1);
    CheckWorkOwners(*actv);
    if (areaIndexOut != nullptr) *areaIndexOut = area;
    actv->work[area] = WorkArea{};
    // The area's index travels in p2, where TaskWorkArea looks for it.
    actv->task[slot] = ActvTask{.param = {p0, p1, area}, .fn = OrEmpty(fn)};
    return &actv->work[area];
}

void ActvDelAllTask(Actv* actv) {
    if (actv == nullptr) return;
    // Lowering taskCount is not enough: when a task calls this, RunTasks is still counting down
    // over these slots and would call them.
    for (int i = 0; i < actv->taskCount; ++i) actv->task[i].fn = EmptyFunc;
    actv->taskCount = 0;
    actv->workOwner = {};
}

void ActvDelTaskDirect(Actv* actv, ActvTask* slot) {
    if (actv == nullptr || slot == nullptr) return;
    const int number = SlotNumber(*actv, slot);
    AssertLog(number == 0, "actv.c  ActvDelTaskDirect()", "Illegal Function Deleting!");
    // Only the last slot shortens the list, and by one. Deleting slot 2 of four and then slot 3
    // leaves a count of 3 with slot 2 empty.
    if (number + 1 == actv->taskCount) actv->taskCount = static_cast<std::uint16_t>(number);
    slot->fn = EmptyFunc;
    for (auto& owner : actv->workOwner) {
        if (owner == number + 1) {
            owner = 0;
            break;
        }
    }
}

void ActvDelTask(Actv* actv, TaskFn fn) {
    ActvTask* const slot = ActvChkTask(actv, fn);
    if (AssertLog(slot == nullptr, "ActvDelTask", "Process is Unknown")) return;
    ActvDelTaskDirect(actv, slot);
}

ActvTask* ActvChkTask(Actv* actv, TaskFn fn) {
    if (actv == nullptr) return nullptr;
    for (int i = 0; i < actv->taskCount; ++i) {
        if (actv->task[i].fn == fn) return &actv->task[i];
    }
    return nullptr;
}

// Bit n of mask compares hn with half n of the parameters; a clear bit accepts anything. Mask 5
// checks h0 against the low half of p0 and h2 against the low half of p1, and mask 0 deletes the
// first task running fn.
int ActvChkDel(TaskFn fn, unsigned mask, std::int16_t h0, std::int16_t h1, std::int16_t h2, std::int16_t h3,
               std::int16_t h4, std::int16_t h5) {
    if (NowActv == nullptr) return -1;
    const std::array<std::int16_t, 6> wanted{h0, h1, h2, h3, h4, h5};
    const auto half = [](const TaskParams& p, int n) {
        const std::int32_t word = n < 2 ? p.p0 : n < 4 ? p.p1 : p.p2;
        const auto bits = static_cast<std::uint32_t>(word);
        return static_cast<std::int16_t>(n % 2 == 0 ? bits & 0xFFFF : bits >> 16);
    };
    Actv& actv = *NowActv;
    for (int slot = 0; slot < actv.taskCount; ++slot) {
        if (actv.task[slot].fn != fn) continue;
        bool matches = true;
        for (int n = 0; n < 6 && matches; ++n) {
            if ((mask & (1u << n)) != 0) matches = half(actv.task[slot].param, n) == wanted[n];
        }
        if (matches) {
            ActvDelTaskDirect(&actv, &actv.task[slot]);
            return slot;
        }
    }
    return -1;
}

// The callback takes no arguments and finds the activity in NowActv; the walk lets it dismiss or
// summon.
void AllActvProcess(TaskFn fn, TaskFn callback) {
    Actv* const caller = NowActv;
    RunWalk walk;
    while (Actv* actv = walk.take()) {
        if (!HasTask(*actv, fn)) continue;
        NowActv = actv;
        callback();
    }
    NowActv = caller;
}

void AllActvProcessChange(TaskFn oldFn, TaskFn newFn) {
    for (Actv* actv = ActivityTop; actv != nullptr; actv = actv->runNext) {
        for (ActvTask& task : actv->task) {
            if (task.fn == oldFn) task.fn = OrEmpty(newFn);
        }
    }
}

void SetPause(std::uint16_t level) { g_requestedPause = level; }

void DisPause() { g_requestedPause = 0; }

WorkArea& TaskWorkArea() {
    // The unsigned remainder keeps the index in range even for a task whose p2 is not an area
    // number.
    const auto index = static_cast<std::uint32_t>(FuncWorkPtr->p2) % kWorkAreas;
    return NowActv->work[index];
}

}  // namespace arcade
