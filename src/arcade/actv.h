// The activity scheduler. Everything in the arcade game that lives longer than one call (an enemy's
// script, a screen fade, a bonus effect) is an activity: a record of a fixed pool with up to 16 task
// slots that ActvManager calls once a frame, four claimable work areas, and pause and dismiss handlers.
// Activities form a tree (parent and children) and a run list in creation order, which is the order
// they run in.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <new>
#include <span>
#include <type_traits>

namespace arcade {

// Tasks, handlers and init functions take nothing: they find their activity in NowActv and their
// parameters in FuncWorkPtr.
using TaskFn = void (*)();

void EmptyFunc();  // marks a free task slot
void DummyFunc();  // stands in for a missing handler

inline constexpr std::size_t kActvPool = 128;
inline constexpr int kActvMaxLive = 127;
inline constexpr int kTaskSlots = 16;
inline constexpr int kSummonExMaxTasks = 12;
inline constexpr int kWorkAreas = 4;
inline constexpr std::size_t kOwnWorkBytes = 224;
inline constexpr std::size_t kWorkAreaWords = 32;
// Above this pause level the activities run their pause handlers instead of their tasks.
inline constexpr std::uint16_t kPauseHandlerLevel = 30;

// Checks that T may live in raw, zeroed activity storage of `capacity` bytes.
template <class T, std::size_t capacity>
constexpr bool kFitsStorage =
    sizeof(T) <= capacity &&
    alignof(T) <= 8 && std::is_trivially_copyable_v<T>&& std::is_trivially_default_constructible_v<T>;

// One work area: 32 words a task claims with ActvTaskSetWorkGet (the script tasks keep their script
// control blocks here).
struct WorkArea {
    alignas(8) std::array<std::uint32_t, kWorkAreaWords> words{};

    template <class T>
    T& as() {
        static_assert(kFitsStorage<T, sizeof words>);
        return *std::launder(reinterpret_cast<T*>(words.data()));
    }
};

// A task slot's three parameters. For a task given a work area by ActvTaskSetWorkGet, parameter 2
// holds the index (0-3) of that area in its activity.
struct TaskParams {
    std::int32_t p0 = 0;
    std::int32_t p1 = 0;
    std::int32_t p2 = 0;
};

struct ActvTask {
    TaskParams param;
    TaskFn fn = EmptyFunc;
};

struct Actv {
    Actv* parent = nullptr;
    Actv* lastChild = nullptr;
    Actv* nextSibling = nullptr;
    Actv* prevSibling = nullptr;
    Actv* runPrev = nullptr;
    Actv* runNext = nullptr;
    std::uint16_t taskCount = 0;                      // slots 0 to count - 1 are run, gaps included
    std::uint16_t serial = 0;                         // 0: free; else the number of this life of the record
    std::array<std::int8_t, kWorkAreas> workOwner{};  // 0 free, else owning slot + 1
    alignas(8) std::array<std::byte, kOwnWorkBytes> ownWork{};
    std::array<WorkArea, kWorkAreas> work{};
    std::array<ActvTask, kTaskSlots> task{};
    TaskFn spare = nullptr;  // written only by SummonEx
    TaskFn pause = nullptr;
    TaskFn dismiss = nullptr;  // null: never filled by Summon

    bool live() const { return serial != 0; }

    // The activity's own work, seen as the owner's record type (zeroed at creation).
    template <class T>
    T& own() {
        static_assert(kFitsStorage<T, kOwnWorkBytes>);
        return *std::launder(reinterpret_cast<T*>(ownWork.data()));
    }
};

// Names one life of one activity record. It goes stale when the activity is dismissed, also after the
// record has been reused, and then resolves to null. As a 32-bit register value: index | serial << 16.
struct ActvHandle {
    std::uint16_t index = 0;
    std::uint16_t serial = 0;

    constexpr std::uint32_t word() const {
        return static_cast<std::uint32_t>(index) | std::uint32_t{serial} << 16;
    }
    static constexpr ActvHandle FromWord(std::uint32_t w) {
        return {static_cast<std::uint16_t>(w & 0xFFFF), static_cast<std::uint16_t>(w >> 16)};
    }
    constexpr bool operator==(const ActvHandle&) const = default;
};

ActvHandle HandleOf(const Actv* actv);  // the null handle for null
Actv* Resolve(ActvHandle handle);       // null when stale or null

// The descriptor Summon starts an activity from. A null pause or dismiss handler becomes DummyFunc; a
// null init function is not called.
struct ActvEntry {
    TaskFn task = nullptr;
    TaskFn pause = nullptr;
    TaskFn init = nullptr;
    TaskFn dismiss = nullptr;
};

// The pool, allocated by the host for each game; ActvInit clears it.
using ActvPool = std::array<Actv, kActvPool>;
extern ActvPool* ActvBlank;

extern std::int16_t ActvCnt;
extern Actv* ActivityTop;
extern Actv* ActivityBottom;
extern Actv* NowActv;         // the activity whose code is running
extern Actv* PrivateNowActv;  // the activity ActvManager is running
extern ActvTask* NowFunc;     // the task slot being run
extern TaskParams* FuncWorkPtr;
extern std::uint16_t NowPause;  // this frame's pause level

void ActvInit();
Actv* Summon(const ActvEntry& entry, Actv* parent);  // parent null: a root activity
Actv* Summon(const ActvEntry& entry);                // under NowActv
// list: init, dismiss handler, pause handler, spare, task 0, task 1, ..., null.
Actv* SummonEx(std::span<const TaskFn> list, Actv* parent);
Actv* SummonEx(std::span<const TaskFn> list);
void dismiss(Actv* actv);
void RemoveAllProcess();
void RemoveProcess(TaskFn fn);
void ActvManager();
void ActvAddTask(Actv* actv, TaskFn fn, std::int32_t p0, std::int32_t p1, std::int32_t p2);
// The claimed, zeroed work area, its index in *areaIndexOut; null when no area or slot is free.
WorkArea* ActvTaskSetWorkGet(Actv* actv, TaskFn fn, std::int32_t p0, std::int32_t p1, int* areaIndexOut);
void ActvDelAllTask(Actv* actv);
void ActvDelTask(Actv* actv, TaskFn fn);
void ActvDelTaskDirect(Actv* actv, ActvTask* slot);
ActvTask* ActvChkTask(Actv* actv, TaskFn fn);
int ActvChkDel(TaskFn fn, unsigned mask, std::int16_t h0, std::int16_t h1, std::int16_t h2, std::int16_t h3,
               std::int16_t h4, std::int16_t h5);
void AllActvProcess(TaskFn fn, TaskFn callback);
void AllActvProcessChange(TaskFn oldFn, TaskFn newFn);
void SetPause(std::uint16_t level);
void DisPause();

// The work area that a running task's parameter 2 names, in NowActv.
WorkArea& TaskWorkArea();

}  // namespace arcade
