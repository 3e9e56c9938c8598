// One stage-play frame step of the game with every pool full and nothing rendered: 127 script tasks
// (three of them on tile-map layers), every display object text leaves, every player shot, enemy bullet,
// hit box, item and sub-animation, and a full deferred-write queue. The frame must allocate nothing;
// its cost is compared with the screen update's in the same run.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "alloc_counter.h"
#include "arcade/actv.h"
#include "arcade/anmobj.h"
#include "arcade/assert.h"
#include "arcade/bg.h"
#include "arcade/color.h"
#include "arcade/image.h"
#include "arcade/layout.h"
#include "arcade/vdc.h"
#include "game/boot.h"
#include "game/fire.h"
#include "game/hit.h"
#include "game/item.h"
#include "game/mode.h"
#include "game/pool.h"
#include "game/seq/code.h"
#include "game/seq/forms.h"
#include "game/seq/task.h"
#include "game/shot.h"
#include "game/subanm.h"
#include "game/upcalls.h"
#include "video/memory.h"

// ---- the host hooks: nothing is presented, every cost can be paid ----

namespace game {
void SetSprite(int) {}
void GameStart() {}
void MultiStart() {}
void GameEnd() {}
void GameRelay() {}
void UsedGoldBomb() {}
void RewardBonus() {}
void FadeOut() {}
int CheckCost(int) { return 1; }
void DisplayUpdate() {}
int IdolLoop() { return 0; }
int G_Ranking() { return GameModeExit; }
int G_Prize() { return GameModeExit; }
}  // namespace game

namespace {

using arcade::ImageAddress;
using namespace game;

// ---- the data image ----

// Every table of the sequence header names one shared table whose entries all name one picture, so any
// record the managers look up reads as a single 16 × 16 cell; the constants read as zero.
constexpr ImageAddress kSeq = arcade::kSequencePtr;
constexpr ImageAddress kHeaderBytes = 0x40;
constexpr ImageAddress kSharedTable = kSeq + kHeaderBytes;
constexpr int kSharedEntries = 256;
constexpr ImageAddress kZeros = kSharedTable + 4 * kSharedEntries;  // the constants
constexpr ImageAddress kZeroBytes = 4 * arcade::layout::kConstWords;
constexpr ImageAddress kPicture = kZeros + kZeroBytes;
constexpr int kPictureCells = 8;  // frames of an animated picture, one cell each
constexpr ImageAddress kCellBytes = arcade::layout::cell::kBytes;
constexpr ImageAddress kAttackerBox = kPicture + kPictureCells * kCellBytes;
constexpr ImageAddress kTargetBox = kAttackerBox + hitareadt::kBytes;
constexpr ImageAddress kContactBox = kTargetBox + hitareadt::kBytes;
constexpr ImageAddress kScript = kContactBox + hitareadt::kBytes;
constexpr ImageAddress kImageEnd = kScript + 0x10;

constexpr std::uint8_t kOneCell = 0x11;  // 2 × 2 tiles
constexpr std::uint16_t kCellTile = 1;
constexpr std::uint16_t kOneCellCount = 1u << arcade::layout::cell::kCountShift;
constexpr std::int16_t kBoxSide = 8;
constexpr std::uint16_t kWaitOneFrame = static_cast<std::uint16_t>(-1);
constexpr std::uint16_t OperationNumber(std::string_view name) {
    for (const OperationForm& op : kOperationForms)
        if (op.name == name) return op.number;
    return 0;
}
constexpr std::uint16_t kJumpOperation = OperationNumber("JumpCode");
static_assert(kJumpOperation != 0);

class ImageBytes {
  public:
    ImageBytes() : bytes_(kImageEnd - arcade::kImageFirst) {}
    void u8(ImageAddress at, std::uint32_t v) {
        bytes_[at - arcade::kImageFirst] = static_cast<std::uint8_t>(v);
    }
    void be16(ImageAddress at, std::uint32_t v) {
        u8(at, v >> 8);
        u8(at + 1, v);
    }
    void be32(ImageAddress at, std::uint32_t v) {
        be16(at, v >> 16);
        be16(at + 2, v);
    }
    void box(ImageAddress at, std::uint16_t flags) {
        be16(at + hitareadt::kOffsetX, static_cast<std::uint16_t>(-kBoxSide / 2));
        be16(at + hitareadt::kOffsetY, static_cast<std::uint16_t>(-kBoxSide / 2));
        u8(at + hitareadt::kFlags, flags);
        u8(at + hitareadt::kWidth, kBoxSide);
        u8(at + hitareadt::kCount, 1);
        u8(at + hitareadt::kHeight, kBoxSide);
    }
    std::vector<std::uint8_t>& bytes() { return bytes_; }

  private:
    std::vector<std::uint8_t> bytes_;
};

std::vector<std::uint8_t> BuildImage() {
    ImageBytes b;
    for (ImageAddress field = 0; field < kHeaderBytes; field += 4) b.be32(kSeq + field, kSharedTable);
    b.be32(kSeq + arcade::layout::seq::kConstTbl, kZeros);
    for (int i = 0; i < kSharedEntries; ++i)
        b.be32(kSharedTable + 4 * static_cast<ImageAddress>(i), kPicture);
    for (int c = 0; c < kPictureCells; ++c) {
        const ImageAddress cell = kPicture + kCellBytes * static_cast<ImageAddress>(c);
        b.be16(cell + arcade::layout::cell::kHorizontal, kOneCellCount);
        b.u8(cell + arcade::layout::cell::kSize, kOneCell);
        b.be16(cell + arcade::layout::cell::kTile, kCellTile);
    }
    b.box(kAttackerBox, hitflag::kAttacker);
    b.box(kTargetBox, hitflag::kTarget);
    b.box(kContactBox, hitflag::kContact);
    // Every task: wait a frame, then start again.
    b.be16(kScript, kWaitOneFrame);
    b.be16(kScript + 2, kJumpOperation);
    b.be32(kScript + 4, kScript);
    return std::move(b.bytes());
}

// ---- the full pools ----

// Where each kind lies: far enough apart that no attacker meets a target, so that a frame frees nothing.
struct Area {
    int left, bottom, columns;
};
constexpr Area kTaskArea{150, 30, 8};  // tasks, their boxes (targets) and the bars they carry
constexpr Area kShotArea{10, 230, 16};
constexpr Area kFireArea{10, 30, 16};
constexpr Area kEffectArea{60, 150, 16};  // sub-animations and display objects
constexpr int kSpacing = 6;
// A bullet at rest is reported; one 1/65536 pixel a frame stays in its area for millions of frames.
constexpr arcade::Fixed kCreep = 1;

int XOf(const Area& a, int n) { return a.left + kSpacing * (n % a.columns); }
int YOf(const Area& a, int n) { return a.bottom + kSpacing * (n / a.columns % 12); }
arcade::Fixed Fx(int pixels) { return static_cast<arcade::Fixed>(static_cast<std::uint32_t>(pixels) << 16); }

constexpr int kLayerTasks = arcade::kBgLayers;
constexpr int kBoxedTasks = 40;
constexpr int kItemCount = kItems;
constexpr int kShotBoxes = 88;
constexpr int kFireBoxes = kHitBoxes - kBoxedTasks - kItemCount - kShotBoxes;  // 88

std::vector<arcade::ActvHandle> g_tasks;

void PlaceTask(arcade::Actv& actv, int n) {
    SeqCtrl& thread = ThreadOf(actv, kMainThreadSlot);
    thread.x = Fx(XOf(kTaskArea, n));
    thread.y = Fx(YOf(kTaskArea, n));
}

void MakeTasks() {
    g_tasks.clear();
    for (int n = 0; n < arcade::kActvMaxLive; ++n) {
        arcade::Actv* actv = SequenceAwake(n < kLayerTasks ? kSeqLayer : -1, kScript);
        if (actv == nullptr) break;
        PlaceTask(*actv, n);
        g_tasks.push_back(arcade::HandleOf(actv));
    }
    for (int n = 0; n < kBoxedTasks && n < static_cast<int>(g_tasks.size()); ++n)
        NewHitBox(kTargetBox, &HitActD,
                  HitOwner{HitOwnerKind::Task, -1, g_tasks[static_cast<std::size_t>(n)]});
}

// Up to the objects the text has taken from the top, less the one record the pool keeps: taking that one
// is reported as an overflow.
void MakeObjects() {
    for (int n = 0; arcade::AnmObjTakenCount() < arcade::StrBlankPtr - 1; ++n) {
        const int object = arcade::AnmObjAwake();
        arcade::AnmSet(object, XOf(kEffectArea, n), YOf(kEffectArea, n), kPicture, kPictureCells, 2, 0);
    }
}

void MakeShots() {
    for (int n = 0;; ++n) {
        const int i = ShotAwake();
        if (i == kNoShot) break;
        ShotEntry& s = ShotBuf[static_cast<std::size_t>(i)];
        s = ShotEntry{};
        s.sprite = kPicture;
        s.x = Fx(XOf(kShotArea, n));
        s.y = Fx(YOf(kShotArea, n));
        s.owner = 0;
        s.kind = kShotBomb;  // counted on no ship
        s.index = static_cast<std::int16_t>(i);
        if (n < kShotBoxes)
            s.hitBox = static_cast<std::int16_t>(
                NewHitBox(kAttackerBox, &HitActS, {HitOwnerKind::Shot, static_cast<std::int16_t>(i), {}}));
    }
}

void MakeFires() {
    for (int n = 0;; ++n) {
        const int i = FireAwake();
        if (i == kNoFire) break;
        FireEntry& f = FireBuf[static_cast<std::size_t>(i)];
        f = FireEntry{};
        f.sprite = kPicture;
        f.x = Fx(XOf(kFireArea, n));
        f.y = Fx(YOf(kFireArea, n));
        f.vx = kCreep;
        f.frame = 1;
        f.frameCount = kPictureCells;
        f.index = static_cast<std::int16_t>(i);
        if (n < kFireBoxes)
            f.hitBox = static_cast<std::int16_t>(
                NewHitBox(kAttackerBox, &HitActF, {HitOwnerKind::Fire, static_cast<std::int16_t>(i), {}}));
    }
}

// Gold bars carried by the boxed tasks: they stay while their carrier lives.
void MakeItems() {
    for (int n = 0;; ++n) {
        const int i = ItemAwake();
        if (i == kNoItem) break;
        ItemEntry& item = ItemBuf[static_cast<std::size_t>(i)];
        item = ItemEntry{};
        item.kind = kItemGold;
        item.picture = kPicture;
        item.index = static_cast<std::int16_t>(i);
        item.carrier = g_tasks[static_cast<std::size_t>(n) % g_tasks.size()];
        item.offsetX = 2;
        item.x = Fx(XOf(kTaskArea, n));
        item.y = Fx(YOf(kTaskArea, n));
        item.hitEntry = static_cast<std::int16_t>(
            NewHitBox(kContactBox, &HitActI, {HitOwnerKind::Item, static_cast<std::int16_t>(i), {}}));
    }
}

void MakeSubAnimations() {
    for (int n = 0; SubBlankPtr < kSubAnmUsable; ++n) {
        const int i = pool::Take(SubAnmBlank, SubBlankPtr);
        SubAnmEntry& e = SubAnm[static_cast<std::size_t>(i)];
        e = SubAnmEntry{};
        e.picture = kPicture;
        e.x = Fx(XOf(kEffectArea, n));
        e.y = Fx(YOf(kEffectArea, n));
        e.frame = 0;
        e.frameCount = kPictureCells;
        e.framePeriod = 2;
        e.frameTimer = 2;
        e.endMode = kSubRepeat;
        e.showFlags = subshow::kEveryFrame;
    }
}

constexpr std::uint32_t kFirstRepaintedColour = 16;

// Repaints a palette entry: the deferred write of a colour change.
void WriteColour(std::uint32_t index, std::uint32_t colour, std::uint32_t) {
    arcade::Vdc().setColour(index, colour);
}

// The writes a frame queues by itself, found by one frame run on an emptied queue.
int WritesOfAFrame() {
    arcade::V_FuncBuf.fill({});
    WaitDisplayFrame_G();
    int queued = 0;
    for (const arcade::VblankEntry& e : arcade::V_FuncBuf) queued += e.fn != nullptr ? 1 : 0;
    return queued;
}

// Fills the queue up with the frame's own writes still to come.
void QueueWrites(int ownWrites) {
    for (int n = ownWrites; n < arcade::kVblankEntries; ++n) {
        const auto colour = static_cast<std::uint32_t>(n);
        arcade::QueueVblank(&WriteColour, kFirstRepaintedColour + colour, colour);
    }
}

struct Counts {
    int tasks, objects, shots, fires, hitBoxes, items, subAnms;
    bool operator==(const Counts&) const = default;
};

int LiveTasks() {
    int live = 0;
    for (const arcade::ActvHandle h : g_tasks) live += arcade::Resolve(h) != nullptr ? 1 : 0;
    return live;
}

Counts Measure() {
    return {LiveTasks(), arcade::AnmObjTakenCount(), ShotBlankPtr, FireBlankPtr, HitBlankPtr, ItemBlankPtr,
            SubBlankPtr};
}

class FullMachine {
  public:
    FullMachine()
        : image_(BuildImage()),
          memory_(std::make_unique<video::Memory>()),
          pool_(std::make_unique<arcade::ActvPool>()) {
        arcade::Image().attach(image_);
        arcade::ByteOrder();
        arcade::AttachVideoMemory(memory_.get());
        arcade::ActvBlank = pool_.get();
        arcade::SetAssertObserver([this](std::string_view where, std::string_view what) {
            // Kept without allocating, since reports may come from the timed frames.
            if (reportCount_++ == 0) {
                std::snprintf(firstReport_.data(), firstReport_.size(), "%.*s: %.*s",
                              static_cast<int>(where.size()), where.data(), static_cast<int>(what.size()),
                              what.data());
            }
        });
        GameMain();
        G_StageInit();
        MakeTasks();
        MakeObjects();
        MakeShots();
        MakeFires();
        MakeItems();
        MakeSubAnimations();
        ownWrites_ = WritesOfAFrame();
        full_ = Measure();
    }
    ~FullMachine() {
        arcade::SetAssertObserver({});
        arcade::ActvBlank = nullptr;
        arcade::AttachVideoMemory(nullptr);
        arcade::Image().detach();
    }

    const Counts& full() const { return full_; }
    int ownWrites() const { return ownWrites_; }
    int reportCount() const { return reportCount_; }
    const char* firstReport() const { return firstReport_.data(); }

  private:
    std::vector<std::uint8_t> image_;
    std::unique_ptr<video::Memory> memory_;
    std::unique_ptr<arcade::ActvPool> pool_;
    Counts full_{};
    int ownWrites_ = 0;
    int reportCount_ = 0;
    std::array<char, 160> firstReport_{};
};

void LogicFull(benchmark::State& state) {
    FullMachine machine;
    const Counts& full = machine.full();
    const Counts wanted{arcade::kActvMaxLive, arcade::kAnmObjCount - 2, kShots, kFires, kHitBoxes, kItems,
                        kSubAnmUsable};
    if (!(full == wanted)) {
        state.SkipWithError("the pools are not full");
        return;
    }
    std::size_t allocations = 0;
    for (auto _ : state) {
        QueueWrites(machine.ownWrites());
        {
            const support::AllocationCount counting;
            WaitDisplayFrame_G();
            allocations += counting.count();
        }
        if (!(Measure() == full)) {
            state.SkipWithError("a frame freed pool entries");
            break;
        }
    }
    state.counters["allocations"] = static_cast<double>(allocations);
    state.counters["tasks"] = full.tasks;
    state.counters["objects"] = full.objects;
    state.counters["shots"] = full.shots;
    state.counters["bullets"] = full.fires;
    state.counters["hitboxes"] = full.hitBoxes;
    state.counters["items"] = full.items;
    state.counters["subanms"] = full.subAnms;
    state.counters["writes"] = arcade::kVblankEntries;
    state.counters["frame_writes"] = machine.ownWrites();
    if (allocations != 0) state.SkipWithError("the frame allocated");
    if (machine.reportCount() != 0)
        state.SkipWithError((std::string("reported: ") + machine.firstReport()).c_str());
}

}  // namespace

BENCHMARK(LogicFull)->Name("logic/full")->Unit(benchmark::kMicrosecond);
