/*
 * Tests the activity scheduler through its public functions and globals. Each test builds
 * activities with `Summon` or the fixture's `Make`, runs a frame with `ActvManager`, and compares
 * the trace written by the tasks and handlers with the expected order. A test steers the inside of
 * a frame by placing a function in `g_action`, which the matching task calls once after it has
 * traced itself. The trace, the actions and the id-to-record table are globals because task
 * functions are plain pointers without captures, so the fixture clears them before each test.
 */
#include "arcade/actv.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "arcade/assert.h"

namespace arcade {
namespace {

// Each test activity carries a number in its own work, and its tasks write "number:slot" to the trace.
struct Tag {
    // Doubles as the index into `g_action` and `g_actv`, so it must stay between 0 and 15.
    int id;
};

std::vector<std::string> g_trace;
// What the task of activity `id` does after tracing itself (run once, then forgotten).
std::array<std::function<void()>, 16> g_action;
// Holds the last record made for an id. Dismissing does not clear the entry, so the pointer may
// later refer to a record that another activity has taken.
std::array<Actv*, 16> g_actv{};

int IdOf(Actv* actv) { return actv->own<Tag>().id; }

// The slot number is the distance of `NowFunc` from the start of the running activity's task
// array. The id is read first because the action may dismiss the activity or hand its record to a
// new one.
void TracingTask() {
    const int id = IdOf(NowActv);
    g_trace.push_back(std::to_string(id) + ":" + std::to_string(NowFunc - NowActv->task.data()));
    // The action is moved out before it is called, so it can dismiss its own activity or store a
    // new action without destroying the function that is running.
    if (auto action = std::move(g_action[static_cast<std::size_t>(id)])) {
        // A moved-from `std::function` has an unspecified value, so it is emptied explicitly to
        // make sure the action runs only once.
        g_action[static_cast<std::size_t>(id)] = nullptr;
        action();
    }
}
void TracingPause() { g_trace.push_back("pause " + std::to_string(IdOf(NowActv))); }
void TracingDismiss() { g_trace.push_back("dismiss " + std::to_string(IdOf(NowActv))); }
void OtherTask() {}
void ThirdTask() {}

// There is no init handler: `Make` writes the id only after `Summon` returns, so a tracing init
// would read an id that is not set yet.
constexpr ActvEntry kTracing{
    .task = TracingTask, .pause = TracingPause, .init = nullptr, .dismiss = TracingDismiss};

struct Report {
    std::string location;
    std::string message;
    bool operator==(const Report&) const = default;
};

class ActvTest : public ::testing::Test {
  protected:
    // `ActvBlank` must point at the pool before `ActvInit`, which works on the records behind it.
    // A new pool for each test keeps records from leaking between tests.
    void SetUp() override {
        pool_ = std::make_unique<ActvPool>();
        ActvBlank = pool_.get();
        ActvInit();
        g_trace.clear();
        g_action = {};
        g_actv = {};
        // The observer captures the fixture, so `TearDown` has to remove it before `reports_` is
        // destroyed.
        SetAssertObserver([this](std::string_view where, std::string_view what) {
            reports_.push_back({std::string(where), std::string(what)});
        });
    }
    void TearDown() override {
        SetAssertObserver({});
        ActvBlank = nullptr;
    }

    // A root activity (or one under `parent`) tagged `id`, also kept in g_actv[id].
    static Actv* Make(int id, Actv* parent = nullptr) {
        Actv* actv = Summon(kTracing, parent);
        if (actv != nullptr) {
            actv->own<Tag>().id = id;
            g_actv[static_cast<std::size_t>(id)] = actv;
        }
        return actv;
    }
    // The trace is cleared first, so the result holds only this frame's entries and not dismissals
    // made while the test was setting up.
    static std::vector<std::string> Frame() {
        g_trace.clear();
        ActvManager();
        return g_trace;
    }
    // Walks the run list from the top. Every linked activity needs a `Tag`, since the id is read
    // from its work.
    static std::vector<int> RunOrder() {
        std::vector<int> ids;
        for (Actv* a = ActivityTop; a != nullptr; a = a->runNext) ids.push_back(IdOf(a));
        return ids;
    }
    // Siblings are linked from the last child backwards. Inserting each id at the front turns that
    // into creation order: visiting 4, 3, 2 yields 2, 3, 4.
    static std::vector<int> Children(Actv* parent) {
        std::vector<int> ids;
        for (Actv* c = parent->lastChild; c != nullptr; c = c->prevSibling) ids.insert(ids.begin(), IdOf(c));
        return ids;
    }

    std::unique_ptr<ActvPool> pool_;
    std::vector<Report> reports_;
};

using Trace = std::vector<std::string>;

// The frame loop when a running task removes or creates activities. Activities 1-4 run in this order;
// activity 2's task does the action. Whatever happens, every live activity runs once and no freed one.
TEST_F(ActvTest, FrameRunsEveryLiveActivityOnceWhateverTheTasksDo) {
    struct Case {
        const char* name;
        std::function<void()> action;
        Trace frame;
        int live;
    };
    // A summoned activity joins the end of the run order even when it reuses a record from the
    // middle. After 2 dismisses itself and 5 takes its record, the frame goes on with 3 and 4 and
    // reaches 5 last, still within the same frame.
    const std::vector<Case> cases{
        {"nothing", [] {}, {"1:0", "2:0", "3:0", "4:0"}, 4},
        {"dismiss itself", [] { dismiss(NowActv); }, {"1:0", "2:0", "dismiss 2", "3:0", "4:0"}, 3},
        {"dismiss the next", [] { dismiss(g_actv[3]); }, {"1:0", "2:0", "dismiss 3", "4:0"}, 3},
        {"dismiss one that ran", [] { dismiss(g_actv[1]); }, {"1:0", "2:0", "dismiss 1", "3:0", "4:0"}, 3},
        {"dismiss itself, then the next",
         [] {
             dismiss(NowActv);
             dismiss(g_actv[3]);
         },
         {"1:0", "2:0", "dismiss 2", "dismiss 3", "4:0"},
         2},
        {"dismiss itself, then summon into its record",
         [] {
             // The pointer is kept before the dismissal, so the comparison does not depend on what
             // `NowActv` holds afterwards.
             Actv* const own = NowActv;
             dismiss(own);
             EXPECT_EQ(Make(5), own);
         },
         {"1:0", "2:0", "dismiss 2", "3:0", "4:0", "5:0"},
         4},
        {"dismiss the next, then summon into its record",
         [] {
             Actv* const next = g_actv[3];
             dismiss(next);
             EXPECT_EQ(Make(5), next);
         },
         {"1:0", "2:0", "dismiss 3", "4:0", "5:0"},
         4},
        {"dismiss the rest, then summon",
         [] {
             dismiss(g_actv[3]);
             dismiss(g_actv[4]);
             Make(5);
         },
         {"1:0", "2:0", "dismiss 3", "dismiss 4", "5:0"},
         3},
        {"summon two",
         [] {
             Make(5);
             Make(6);
         },
         {"1:0", "2:0", "3:0", "4:0", "5:0", "6:0"},
         6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one pool, so each starts from an empty one. Ids 1 to 4 then overwrite
        // the old entries in `g_actv`.
        ActvInit();
        for (int id = 1; id <= 4; ++id) Make(id);
        g_action[2] = c.action;
        EXPECT_EQ(Frame(), c.frame);
        EXPECT_EQ(ActvCnt, c.live);
        // Counting the linked activities separately from `ActvCnt` catches a record that was freed
        // but left in the run list, or the reverse.
        EXPECT_EQ(static_cast<int>(RunOrder().size()), c.live);
        EXPECT_EQ(NowActv, nullptr);
    }
    EXPECT_TRUE(reports_.empty());
}

TEST_F(ActvTest, DismissingAFreeActivityDoesNothing) {
    Make(1);
    Actv* const second = Make(2);
    Make(3);
    dismiss(second);
    // Drops the entry of the first, genuine dismissal, so that any entry found below comes from
    // the second call.
    g_trace.clear();
    dismiss(second);
    EXPECT_TRUE(g_trace.empty());  // the dismiss handler does not run again
    EXPECT_EQ(ActvCnt, 2);
    EXPECT_EQ(RunOrder(), (std::vector<int>{1, 3}));
    EXPECT_TRUE(reports_.empty());

    dismiss(nullptr);
    EXPECT_EQ(reports_, (std::vector<Report>{{"dismiss()", "NULL DELETED"}}));
}

// `Make` fills slot 0 and the two additions fill slots 1 and 2, which then run as 2, 1, 0. When
// slot 1 dismisses the activity, slot 0 is skipped but the next activity still gets its turn.
TEST_F(ActvTest, TasksRunFromTheHighestSlotAndStopWhenTheirActivityGoes) {
    Actv* const first = Make(1);
    ActvAddTask(first, TracingTask, 0, 0, 0);
    ActvAddTask(first, TracingTask, 0, 0, 0);
    Make(2);
    EXPECT_EQ(Frame(), (Trace{"1:2", "1:1", "1:0", "2:0"}));

    ActvTask* const middle = &first->task[1];
    // Only the function is replaced, so the task keeps its slot and its place in the order.
    middle->fn = [] {
        g_trace.push_back("1:1 dismisses");
        dismiss(NowActv);
    };
    EXPECT_EQ(Frame(), (Trace{"1:2", "1:1 dismisses", "dismiss 1", "2:0"}));
}

TEST_F(ActvTest, AFullPoolRefusesAndChangesNothing) {
    // The pool holds more activities than there are tags, so ids repeat modulo 16 to stay inside
    // `g_actv`.
    for (int i = 0; i < kActvMaxLive; ++i) ASSERT_NE(Make(i % 16), nullptr);
    Actv* const bottom = ActivityBottom;
    EXPECT_EQ(Summon(kTracing, nullptr), nullptr);
    // The first four entries are init, dismiss, pause and spare; the tasks start at index 4 and
    // end at the null.
    const TaskFn list[] = {DummyFunc, nullptr, nullptr, nullptr, OtherTask, nullptr};
    EXPECT_EQ(SummonEx(list, nullptr), nullptr);
    EXPECT_EQ(ActvCnt, kActvMaxLive);
    EXPECT_EQ(ActivityBottom, bottom);
    // A refused summon must not leave a half-linked record behind the last activity.
    EXPECT_EQ(bottom->runNext, nullptr);
}

TEST_F(ActvTest, SerialsSkipZeroAndSurviveActvInit) {
    Actv* a = Summon(kTracing, nullptr);
    // The starting value depends on what ran earlier in the process, because `ActvInit` does not
    // reset the counter. The test therefore compares with the serial it finds, and allows for it
    // being the last one.
    const std::uint16_t first = a->serial;
    dismiss(a);
    ActvInit();
    a = Summon(kTracing, nullptr);
    EXPECT_EQ(a->serial, first == 0xFFFF ? 1 : first + 1);

    // Run the counter up to its last value: the life after 65535 is 1.
    while (a->serial != 0xFFFF) {
        // Each turn frees the record and uses up one serial, so the loop ends after fewer than
        // 65536 turns.
        dismiss(a);
        a = Summon(kTracing, nullptr);
    }
    dismiss(a);
    EXPECT_EQ(Summon(kTracing, nullptr)->serial, 1);
    EXPECT_EQ(Summon(kTracing, nullptr)->serial, 2);
}

TEST_F(ActvTest, HandlesGoStaleWithTheirLife) {
    Actv* const a = Make(1);
    const ActvHandle handle = HandleOf(a);
    EXPECT_EQ(Resolve(handle), a);
    // A handle must survive being packed into a word and unpacked again.
    EXPECT_EQ(Resolve(ActvHandle::FromWord(handle.word())), a);
    dismiss(a);
    EXPECT_EQ(Resolve(handle), nullptr);
    // An assertion, because the stale handle is only put to the test if the new activity really
    // occupies the old record.
    ASSERT_EQ(Make(2), a);  // the same record, another life
    EXPECT_EQ(Resolve(handle), nullptr);
    EXPECT_EQ(Resolve(HandleOf(nullptr)), nullptr);
    EXPECT_EQ(Resolve(ActvHandle{.index = 200, .serial = 1}), nullptr);
}

TEST_F(ActvTest, DismissedParentHandsItsChildrenToTheGrandparentInItsPlace) {
    struct Case {
        const char* name;
        int dismissed;
        // In creation order. Dismissing 3 puts its children 5 and 6 where it stood between 2 and
        // 4, giving 2, 5, 6, 4.
        std::vector<int> children;  // of the root afterwards
    };
    // Root 1 has children 2, 3, 4; 3 has children 5, 6; 4 has child 7.
    const std::vector<Case> cases{
        {"a middle child", 3, {2, 5, 6, 4}},
        {"the last child", 4, {2, 3, 7}},
        {"a child without children", 2, {3, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActvInit();
        Actv* const root = Make(1);
        Make(2, root);
        Make(3, root);
        Make(4, root);
        Make(5, g_actv[3]);
        Make(6, g_actv[3]);
        Make(7, g_actv[4]);
        dismiss(g_actv[static_cast<std::size_t>(c.dismissed)]);
        EXPECT_EQ(Children(root), c.children);
        for (int id : c.children) EXPECT_EQ(g_actv[static_cast<std::size_t>(id)]->parent, root) << id;
        // The children keep running.
        EXPECT_EQ(static_cast<int>(Frame().size()), 6);
    }
}

// The child takes the record its dismissed parent has just given up. If `NowActv` were still
// accepted as the parent, the record would become its own parent and child.
TEST_F(ActvTest, SummonUnderADismissedParentMakesARoot) {
    Actv* const a = Make(1);
    g_action[1] = [] {
        dismiss(NowActv);
        Actv* const child = Summon(kTracing);  // under NowActv, which is gone
        // The child runs later in the same frame, and its task uses the id as an index, so it has
        // to be tagged here. `g_action[2]` is empty, so it only traces.
        child->own<Tag>().id = 2;
        EXPECT_EQ(child->parent, nullptr);
    };
    Frame();
    EXPECT_EQ(ActivityTop, a);  // the freed record was taken again
    EXPECT_EQ(a->parent, nullptr);
    EXPECT_EQ(a->lastChild, nullptr);
}

// `taskCount` is one past the highest used slot, not the number of tasks. Freeing slot 3 of five
// leaves a gap and a count of 5, the next addition fills that gap, and freeing slot 4 lowers the
// count to 4.
TEST_F(ActvTest, TaskSlotsFillGapsAndRefuseASeventeenth) {
    Actv* const a = Make(1);
    for (int i = 1; i < 5; ++i) ActvAddTask(a, OtherTask, i, 0, 0);
    ASSERT_EQ(a->taskCount, 5);

    ActvDelTaskDirect(a, &a->task[3]);
    EXPECT_EQ(a->taskCount, 5);
    EXPECT_EQ(a->task[3].fn, EmptyFunc);
    ActvAddTask(a, ThirdTask, 7, 8, 9);
    EXPECT_EQ(a->task[3].fn, ThirdTask);
    EXPECT_EQ(a->task[3].param.p2, 9);
    EXPECT_EQ(a->taskCount, 5);

    ActvDelTaskDirect(a, &a->task[4]);  // the last counted slot shortens the count
    EXPECT_EQ(a->taskCount, 4);

    while (a->taskCount < kTaskSlots) ActvAddTask(a, OtherTask, 0, 0, 0);
    // A copy of the slots, to show that the refused addition overwrote none of them.
    const auto before = a->task;
    ActvAddTask(a, ThirdTask, 1, 2, 3);
    EXPECT_EQ(a->taskCount, kTaskSlots);
    for (int i = 0; i < kTaskSlots; ++i) EXPECT_EQ(a->task[i].fn, before[i].fn) << i;
    EXPECT_EQ(reports_, (std::vector<Report>{{"ActvAddTask", "Task is Too Many"}}));
}

// The slots start as tracing, `OtherTask`, `ThirdTask`, `OtherTask`. Deleting by function clears
// the lowest match, slot 1, and leaves slot 3 in place.
TEST_F(ActvTest, DeletingTasks) {
    Actv* const a = Make(1);
    ActvAddTask(a, OtherTask, 0, 0, 0);
    ActvAddTask(a, ThirdTask, 0, 0, 0);
    ActvAddTask(a, OtherTask, 0, 0, 0);

    EXPECT_EQ(ActvChkTask(a, OtherTask), &a->task[1]);
    ActvDelTask(a, OtherTask);  // the first one
    EXPECT_EQ(a->task[1].fn, EmptyFunc);
    EXPECT_EQ(a->task[3].fn, OtherTask);
    EXPECT_EQ(ActvChkTask(a, OtherTask), &a->task[3]);

    // No slot holds `DummyFunc`, so this is reported and changes nothing.
    ActvDelTask(a, DummyFunc);
    ActvDelTaskDirect(a, &a->task[0]);  // reported, and done all the same
    EXPECT_EQ(a->task[0].fn, EmptyFunc);
    EXPECT_EQ(reports_, (std::vector<Report>{{"ActvDelTask", "Process is Unknown"},
                                             {"actv.c  ActvDelTaskDirect()", "Illegal Function Deleting!"}}));

    ActvDelAllTask(a);
    EXPECT_EQ(a->taskCount, 0);
    EXPECT_EQ(ActvChkTask(a, ThirdTask), nullptr);
    ActvAddTask(a, ThirdTask, 0, 0, 0);
    EXPECT_EQ(a->taskCount, 1);
    EXPECT_EQ(a->task[0].fn, ThirdTask);
}

TEST_F(ActvTest, WorkAreasAreClaimedZeroedAndFreedWithTheirTask) {
    Actv* const a = Make(1);
    // Filled with a pattern so that a zero read later proves the claim cleared the area.
    for (auto& area : a->work) area.words.fill(0xDEADBEEF);
    for (int i = 0; i < kWorkAreas; ++i) {
        int index = -1;
        WorkArea* const area = ActvTaskSetWorkGet(a, OtherTask, 10 + i, 20 + i, &index);
        ASSERT_EQ(area, &a->work[static_cast<std::size_t>(i)]);
        EXPECT_EQ(index, i);
        EXPECT_EQ(area->words[5], 0u);
        const ActvTask& slot = a->task[static_cast<std::size_t>(i + 1)];
        EXPECT_EQ(slot.fn, OtherTask);
        EXPECT_EQ(slot.param.p0, 10 + i);
        EXPECT_EQ(slot.param.p1, 20 + i);
        EXPECT_EQ(slot.param.p2, i);
        // The owner is stored as slot plus one, with 0 meaning free. Area 0 belongs to slot 1 and
        // so holds 2.
        EXPECT_EQ(a->workOwner[static_cast<std::size_t>(i)], i + 2);
    }
    int index = -1;
    // With all areas claimed the call fails as a whole: no task is added, and the count stays at
    // the tracing task plus four.
    EXPECT_EQ(ActvTaskSetWorkGet(a, ThirdTask, 0, 0, &index), nullptr);
    EXPECT_EQ(a->taskCount, 5);
    EXPECT_EQ(ActvChkTask(a, ThirdTask), nullptr);

    ActvDelTaskDirect(a, &a->task[3]);  // owner of area 2
    EXPECT_EQ(a->workOwner[2], 0);
    // Dirties the freed area to show that it is zeroed when claimed, not only at the start.
    a->work[2].words[0] = 77;
    EXPECT_EQ(ActvTaskSetWorkGet(a, ThirdTask, 0, 0, &index), &a->work[2]);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(a->work[2].words[0], 0u);
    EXPECT_EQ(a->task[3].fn, ThirdTask);

    // A running task finds its area through its parameters.
    static WorkArea* seen;
    seen = nullptr;
    // Replacing just the function leaves `param.p2` at 2, the index of the claimed area.
    a->task[3].fn = [] { seen = &TaskWorkArea(); };
    Frame();
    EXPECT_EQ(seen, &a->work[2]);
    EXPECT_TRUE(reports_.empty());
}

// Mask bit n selects half n, where even halves are the low and odd halves the high 16 bits of p0,
// p1 and p2. Mask 0x0A has bits 1 and 3 set, so it compares the high halves of p0 and p1. The
// result is the slot that was cleared, or -1.
TEST_F(ActvTest, ChkDelMatchesTheSelectedParameterHalves) {
    struct Case {
        const char* name;
        TaskFn fn;
        unsigned mask;
        std::array<std::int16_t, 6> halves;
        int slot;
    };
    // Slot 1: p0 = (2 << 16) | 1, p1 = (-1 << 16) | 3, p2 = (5 << 16) | 4; slot 2 the same but h0 = 9.
    const std::vector<Case> cases{
        {"no mask: the first slot with the task", OtherTask, 0, {}, 1},
        {"h0 of the second slot", OtherTask, 0x01, {9, 0, 0, 0, 0, 0}, 2},
        {"h1 and h3, compared signed", OtherTask, 0x0A, {0, 2, 0, -1, 0, 0}, 1},
        {"all six halves", OtherTask, 0x3F, {1, 2, 3, -1, 4, 5}, 1},
        {"h5 differs", OtherTask, 0x20, {0, 0, 0, 0, 0, 6}, -1},
        {"another task", ThirdTask, 0, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActvInit();
        Actv* const a = Make(1);
        ActvAddTask(a, OtherTask, 0x00020001, static_cast<std::int32_t>(0xFFFF0003u), 0x00050004);
        ActvAddTask(a, OtherTask, 0x00020009, static_cast<std::int32_t>(0xFFFF0003u), 0x00050004);
        // `ActvChkDel` takes no activity and searches the current one, so it is set by hand and
        // reset after the case.
        NowActv = a;
        const auto& h = c.halves;
        EXPECT_EQ(ActvChkDel(c.fn, c.mask, h[0], h[1], h[2], h[3], h[4], h[5]), c.slot);
        if (c.slot > 0) {
            EXPECT_EQ(a->task[static_cast<std::size_t>(c.slot)].fn, EmptyFunc);
        }
        NowActv = nullptr;
    }
}

TEST_F(ActvTest, PauseTakesEffectAtTheNextFrame) {
    Make(1);
    Make(2);
    // Set by activity 1 in the middle of a frame; activity 2 still runs its task in that frame, so
    // a frame never mixes tasks and pause handlers.
    g_action[1] = [] { SetPause(kPauseHandlerLevel + 1); };
    EXPECT_EQ(Frame(), (Trace{"1:0", "2:0"}));
    EXPECT_EQ(NowPause, 0);
    EXPECT_EQ(Frame(), (Trace{"pause 1", "pause 2"}));
    EXPECT_EQ(NowPause, kPauseHandlerLevel + 1);
    SetPause(kPauseHandlerLevel);  // at the threshold the tasks still run
    EXPECT_EQ(Frame(), (Trace{"1:0", "2:0"}));
    DisPause();
    // `DisPause` is also only a request, and a frame has to pass before `NowPause` shows it.
    Frame();
    EXPECT_EQ(NowPause, 0);

    // `ActvInit` discards a request that no frame has taken up yet, so the task runs in the first
    // frame.
    SetPause(40);
    ActvInit();
    Make(1);
    EXPECT_EQ(Frame(), (Trace{"1:0"}));
}

TEST_F(ActvTest, SummonExFillsTheTaskSlotsFromTheList) {
    static Actv* initialised;
    initialised = nullptr;
    const TaskFn init = [] { initialised = NowActv; };
    struct Case {
        const char* name;
        std::vector<TaskFn> list;
        int tasks;
        std::vector<Report> reports;
    };
    std::vector<TaskFn> fourteen{init, TracingDismiss, TracingPause, ThirdTask};
    // Fourteen tasks follow the four leading entries; only the first `kSummonExMaxTasks` are taken
    // and the rest are dropped without a report.
    for (int i = 0; i < 14; ++i) fourteen.push_back(OtherTask);
    fourteen.push_back(nullptr);
    const std::vector<Case> cases{
        {"two tasks", {init, TracingDismiss, TracingPause, ThirdTask, OtherTask, ThirdTask, nullptr}, 2, {}},
        {"more than twelve", fourteen, kSummonExMaxTasks, {}},
        {"no task", {init, nullptr, nullptr, nullptr, nullptr}, 0, {{"SummonEx", "Task is Too little"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ActvInit();
        reports_.clear();
        Actv* const parent = Make(1);
        // `SummonEx` is called without a parent below and then uses the current activity.
        NowActv = parent;
        Actv* const a = SummonEx(c.list);
        NowActv = nullptr;
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(initialised, a);
        EXPECT_EQ(a->parent, parent);
        EXPECT_EQ(a->taskCount, c.tasks);
        for (int i = 0; i < c.tasks; ++i) EXPECT_EQ(a->task[static_cast<std::size_t>(i)].fn, c.list[4 + i]);
        // The slot after the last task must be empty, so nothing beyond the limit was written.
        EXPECT_EQ(a->task[static_cast<std::size_t>(c.tasks)].fn, EmptyFunc);
        EXPECT_EQ(a->spare, c.list[3]);
        // A null pause or dismiss entry becomes `DummyFunc`, while the spare entry above is stored
        // as it is, even when null.
        EXPECT_EQ(a->pause, c.list[2] != nullptr ? c.list[2] : DummyFunc);
        EXPECT_EQ(a->dismiss, c.list[1] != nullptr ? c.list[1] : DummyFunc);
        EXPECT_EQ(reports_, c.reports);
    }
}

// The init handler runs inside `Summon` with `NowActv` set to the new activity, and the previous
// value, null here, is back afterwards.
TEST_F(ActvTest, SummonSetsUpTheEntryAndRunsItsInit) {
    static Actv* initialised;
    initialised = nullptr;
    const ActvEntry entry{
        .task = OtherTask, .pause = nullptr, .init = [] { initialised = NowActv; }, .dismiss = nullptr};
    Actv* const a = Summon(entry, nullptr);
    EXPECT_EQ(initialised, a);
    EXPECT_EQ(NowActv, nullptr);
    EXPECT_EQ(a->taskCount, 1);
    EXPECT_EQ(a->task[0].fn, OtherTask);
    EXPECT_EQ(a->pause, DummyFunc);
    EXPECT_EQ(a->dismiss, DummyFunc);
    EXPECT_EQ(a->workOwner, (std::array<std::int8_t, 4>{}));
}

TEST_F(ActvTest, ProcessWideOperations) {
    for (int id = 1; id <= 4; ++id) Make(id);
    ActvAddTask(g_actv[2], OtherTask, 0, 0, 0);
    ActvAddTask(g_actv[4], OtherTask, 0, 0, 0);

    static std::vector<int> visited;
    visited.clear();
    // Set to an activity that the call does not visit, to show that `AllActvProcess` restores
    // `NowActv` after its walk.
    NowActv = g_actv[1];
    AllActvProcess(OtherTask, [] { visited.push_back(IdOf(NowActv)); });
    EXPECT_EQ(visited, (std::vector<int>{2, 4}));
    EXPECT_EQ(NowActv, g_actv[1]);
    NowActv = nullptr;

    AllActvProcessChange(OtherTask, ThirdTask);
    EXPECT_EQ(g_actv[2]->task[1].fn, ThirdTask);
    EXPECT_EQ(g_actv[4]->task[1].fn, ThirdTask);

    g_trace.clear();
    // Dismisses each activity that holds the task in any slot, not just the task.
    RemoveProcess(ThirdTask);
    EXPECT_EQ(g_trace, (Trace{"dismiss 2", "dismiss 4"}));
    EXPECT_EQ(RunOrder(), (std::vector<int>{1, 3}));

    // A dismiss handler that removes the next activity: each one is dismissed once.
    Make(5);
    // The run order is now 1, 3, 5. Dismissing 3 from the handler of 1 removes the very record the
    // walk would go to next, and the walk must continue with 5.
    g_actv[1]->dismiss = [] {
        TracingDismiss();
        dismiss(g_actv[3]);
    };
    g_trace.clear();
    RemoveAllProcess();
    EXPECT_EQ(g_trace, (Trace{"dismiss 1", "dismiss 3", "dismiss 5"}));
    EXPECT_EQ(ActvCnt, 0);
    EXPECT_EQ(ActivityTop, nullptr);
    EXPECT_EQ(ActivityBottom, nullptr);
    EXPECT_TRUE(reports_.empty());
}

TEST_F(ActvTest, ActvInitClearsEverything) {
    Actv* const a = Make(1);
    Make(2, a);
    // Left pending on purpose, so that the frame below shows whether `ActvInit` dropped it.
    SetPause(50);
    ActvInit();
    EXPECT_EQ(ActvCnt, 0);
    EXPECT_EQ(ActivityTop, nullptr);
    EXPECT_EQ(ActivityBottom, nullptr);
    for (const Actv& record : *ActvBlank) EXPECT_FALSE(record.live());
    EXPECT_TRUE(Frame().empty());
    EXPECT_EQ(NowPause, 0);
    Actv* const fresh = Make(3);
    // Getting the former parent's record back makes the next check meaningful: its old child link
    // must be gone.
    EXPECT_EQ(fresh, a);
    EXPECT_EQ(fresh->lastChild, nullptr);
    EXPECT_EQ(fresh->task[1].fn, EmptyFunc);
}

}  // namespace
}  // namespace arcade
