/*
 * Tests the animation objects and the priority manager that turn image patterns into hardware
 * sprites. The fixture writes patterns into a small test image, creates objects that point at
 * them, and attaches its own video memory. A frame runs `AnmObjManager`, which writes sprite
 * attributes and the sorted normal list, and then `PriorityManager`, which merges that list with
 * the other producers' lists into the final sprite list. Tests read the result back from video
 * memory in drawing order, back to front. Most of the state lives in globals, so `SetUp`
 * initialises what the tests rely on and later cases call `AnmObjInit` again.
 */
#include "arcade/anmobj.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "arcade/actv.h"
#include "arcade/assert.h"
#include "arcade/image.h"
#include "arcade/vdc.h"
#include "video/memory.h"

namespace arcade {
namespace {

// One pattern cell as the test image holds it (native order, as after ByteOrder).
struct Cell {
    // Both offsets may be negative; `Pattern` stores their low 10 bits, so -3 becomes 0x3FD.
    int v = 0;
    int h = 0;
    std::uint8_t height = 0;  // attribute byte +4; bit 5 takes the flash and blink palettes
    std::uint8_t width = 0;   // attribute byte +6
    std::uint8_t palette = 0;
    std::uint8_t depth = 0;
    std::uint16_t tile = 0;
    // Stored as bit 10 of the first word; `blink` is bit 15 of the same word.
    bool shadow = false;
    bool blink = false;
};

constexpr std::uint8_t kTakesEffects = 0x20;

struct Report {
    std::string location;
    std::string message;
    bool operator==(const Report&) const = default;
};

class AnmObjTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // `next_` only moves forward, by 12 bytes a cell, and `AnmObjInit` does not rewind it, so
        // the patterns of one whole test have to fit in this buffer.
        bytes_.assign(0x4000, 0);
        Image().attach(bytes_);
        next_ = kImageFirst + 0x100;
        memory_ = std::make_unique<video::Memory>();
        // Must come before `AnmObjInit`, which writes the clip entries and registers into the
        // attached memory.
        AttachVideoMemory(memory_.get());
        SetAssertObserver([this](std::string_view where, std::string_view what) {
            reports_.push_back({std::string(where), std::string(what)});
        });
        AnmObjInit();
        NowPause = 0;
        NowFrame = 0;
        Atb_Cnt = video::kClipEntries;
        HitRegionDisp = 0;
        HitPrtCnt = 0;
    }
    // The globals are cut loose here because `memory_`, `bytes_` and `reports_` are destroyed
    // right afterwards.
    void TearDown() override {
        SetAssertObserver({});
        AttachVideoMemory(nullptr);
        Image().detach();
    }

    // Writes a pattern into the test image and returns the address of its first cell.
    ImageAddress Pattern(const std::vector<Cell>& cells) {
        const ImageAddress first = next_;
        for (const Cell& c : cells) {
            // Only the first cell carries the pattern's cell count, in the bits above the 10-bit
            // offset: two cells give 2 << 10 = 0x800. Six bits are available, so a pattern can
            // have at most 63 cells.
            const auto count = static_cast<std::uint16_t>(next_ == first ? cells.size() << 10 : 0);
            Image().setNe16(next_,
                            static_cast<std::uint16_t>((static_cast<unsigned>(c.v) & 0x3FF) |
                                                       (c.shadow ? 0x400 : 0) | (c.blink ? 0x8000 : 0)));
            Image().setNe16(next_ + 2,
                            static_cast<std::uint16_t>((static_cast<unsigned>(c.h) & 0x3FF) | count));
            Image().setU8(next_ + 4, c.height);
            Image().setU8(next_ + 6, c.width);
            Image().setU8(next_ + 8, c.palette);
            Image().setU8(next_ + 9, c.depth);
            Image().setNe16(next_ + 10, c.tile);
            next_ += 12;
        }
        return first;
    }
    // An animation of `count` one-cell patterns showing tiles 100, 101, ...
    ImageAddress Animation(int count) {
        // Each call appends its cell directly behind the previous one, so the patterns lie back to
        // back, each with a count of 1.
        const ImageAddress first = Pattern({{.tile = 100}});
        for (int i = 1; i < count; ++i) Pattern({{.tile = static_cast<std::uint16_t>(100 + i)}});
        return first;
    }
    // A shown still object.
    int Still(ImageAddress data, int x = 100, int y = 50) {
        const int obj = AnmObjAwake();
        ObjSet(obj, x, y, data);
        ObjDisp(obj);
        return obj;
    }

    // One frame of the managers; the drawn sprites in drawing order.
    std::vector<video::SpriteAttribute> Frame() {
        // The first entries belong to the clip sprites, so attribute numbers for objects start
        // after them in each frame.
        Atb_Cnt = video::kClipEntries;
        AnmObjManager();
        PriorityManager();
        std::vector<video::SpriteAttribute> drawn;
        // The clip entries at the head of the list are skipped. The mask keeps the low 10 bits,
        // which hold the attribute number.
        for (std::size_t i = video::kClipEntries; i < Prt_Cnt; ++i) {
            drawn.push_back(memory_->attribute(memory_->spriteList(i) & 0x3FF));
        }
        return drawn;
    }
    // Runs a whole frame, so each call also moves animations and effect counters on.
    std::vector<int> Tiles() {
        std::vector<int> tiles;
        for (const auto& a : Frame()) tiles.push_back(a.tile);
        return tiles;
    }
    // Reads the last merged list, clip entries included, without running a frame.
    std::vector<std::uint16_t> SpriteList() const {
        std::vector<std::uint16_t> list;
        for (std::size_t i = 0; i < Prt_Cnt; ++i) list.push_back(memory_->spriteList(i));
        return list;
    }

    std::vector<std::uint8_t> bytes_;
    ImageAddress next_ = 0;
    std::unique_ptr<video::Memory> memory_;
    std::vector<Report> reports_;
};

TEST_F(AnmObjTest, InitWritesTheClipEntriesAndRegisters) {
    // A non-zero value first, so that the 0 expected below must have been written by `AnmObjInit`.
    memory_->reg(0xE3) = 9;
    AnmObjInit();
    const video::SpriteAttribute clip0 = memory_->attribute(0);
    const video::SpriteAttribute clip1 = memory_->attribute(1);
    EXPECT_EQ(clip0.vertical, 448);
    EXPECT_EQ(clip0.horizontal, 512);
    EXPECT_EQ(clip0.tile, 3);
    EXPECT_EQ(clip0.zoomV, 63);
    EXPECT_EQ(clip1.vertical, 0);
    EXPECT_EQ(clip1.height, 13);
    EXPECT_EQ(clip1.width, 0x31);
    EXPECT_EQ(memory_->reg(0xE3), 0);
    EXPECT_EQ(memory_->reg(0xE8), 0x13);
    EXPECT_EQ(memory_->reg(0xE9), 0x67);
    // The text entries are filled from the top of `Normal_Prt` downwards, so an empty list has its
    // counter at the last index.
    EXPECT_EQ(StringPrtCnt, 1023);
    EXPECT_EQ(StrBlankPtr, 255);
    EXPECT_EQ(PrtJiki, 12);
}

TEST_F(AnmObjTest, AwakeTakesAndInawakeKeepsTheTakenIndexesPacked) {
    for (int i = 0; i < 5; ++i) EXPECT_EQ(AnmObjAwake(), i);
    const AnmObj& obj = AnmObjBuf[3];
    EXPECT_EQ(obj.flags, 0xA030);
    EXPECT_EQ(obj.hard, 1);
    EXPECT_EQ(obj.prt, 16);
    EXPECT_EQ(obj.state, kObjAnimating);
    // The phase alternates between objects, which spreads shadows and blinking cells over odd and
    // even frames.
    EXPECT_NE(AnmObjBuf[0].blinkPhase, AnmObjBuf[1].blinkPhase);  // 1 and 2 in turn

    AnmObjInawake(1);
    EXPECT_EQ(AnmObjTakenCount(), 4);
    // The taken indexes are the first `AnmObjTakenCount()` entries of `BufBlank`. With 0 to 4
    // taken, giving back 1 moves 4 into its place and the count drops to 4.
    EXPECT_EQ(BufBlank[1], 4);  // the last taken index moved into the gap
    EXPECT_EQ(AnmObjBuf[1].state, kObjFree);
    // A second return must not lower the count again, or an object still in use would fall out of
    // the taken part.
    AnmObjInawake(1);  // not taken any more: left alone
    AnmObjInawake(kSpareObject);
    EXPECT_EQ(AnmObjTakenCount(), 4);
    // The index given back last is the next one handed out.
    EXPECT_EQ(AnmObjAwake(), 1);
    EXPECT_TRUE(reports_.empty());
}

// Callers of a full pool get a real record to write to instead of an error value. Setting it up,
// showing it and changing its priority must neither add a sprite nor touch object 0.
TEST_F(AnmObjTest, AFullPoolHandsOutTheSpareRecordWhichNothingDraws) {
    const ImageAddress data = Pattern({{.tile = 7}});
    for (int i = 0; i < kAnmObjCount; ++i) ASSERT_EQ(Still(data), i);
    EXPECT_EQ(AnmObjAwake(), kSpareObject);
    EXPECT_EQ(reports_.back(), (Report{"AnmObjAwake", "AnmObjBuf is OverFlow"}));
    ObjSet(kSpareObject, 1, 1, data);
    ObjDisp(kSpareObject);
    AnmPrtSet(kSpareObject, 100);
    EXPECT_EQ(Frame().size(), static_cast<std::size_t>(kAnmObjCount));
    EXPECT_EQ(AnmObjBuf[0].prt, 16);
}

TEST_F(AnmObjTest, AnimationSteps) {
    struct Case {
        const char* name;
        int count;
        int wait;
        std::uint16_t mode;
        // An animation steps before it is drawn, so with wait 0 the first frame shows pattern 1.
        // Running backwards starts from the last pattern: with four patterns, 3 steps to 2 and
        // tile 102 appears first.
        std::vector<int> tiles;  // shown in successive frames
        ObjState last;
    };
    const std::vector<Case> cases{
        {"wait 0 advances every frame, first showing pattern 1", 4, 0, 0, {101, 102, 103, 103}, kObjStill},
        {"wait 2 holds each pattern two frames", 3, 2, 0, {100, 100, 101, 101, 102, 102, 102}, kObjStill},
        {"forward loop", 3, 0, objflag::kLoop, {101, 102, 100, 101}, kObjAnimating},
        {"backwards ends on pattern 0", 4, 0, objflag::kBackwards, {102, 101, 100, 100}, kObjStill},
        {"backwards loop", 3, 0, objflag::kBackwards | objflag::kLoop, {101, 100, 102, 101}, kObjAnimating},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnmObjInit();
        const int obj = AnmObjAwake();
        AnmSet(obj, 10, 10, Animation(c.count), c.count, c.wait, c.mode);
        // `AnmSet` leaves the object hidden, and nothing is drawn until `ObjDisp`.
        EXPECT_TRUE(AnmObjBuf[obj].flags & objflag::kHidden);
        ObjDisp(obj);
        std::vector<int> shown;
        for (std::size_t f = 0; f < c.tiles.size(); ++f) {
            NowFrame = f % 2;
            const auto tiles = Tiles();
            // A frame without sprites is recorded as -1, which keeps one entry per frame and
            // avoids reading an empty vector.
            shown.push_back(tiles.empty() ? -1 : tiles[0]);
        }
        EXPECT_EQ(shown, c.tiles);
        EXPECT_EQ(AnmObjBuf[obj].state, c.last);
    }
}

TEST_F(AnmObjTest, PauseLevelsStopAnimationsAndShowBothParities) {
    struct Case {
        std::uint16_t pause;
        std::uint16_t frame;
        // The object is drawn only in frames of this parity while the pause level is at most 20.
        // From 21 on it is drawn in both, and the animation still moves up to level 29; at 30 it
        // stands still and tile 100 stays.
        std::uint16_t parity;  // objflag::kShowOdd / kShowEven
        std::vector<int> tiles;
    };
    const std::vector<Case> cases{
        {0, 0, objflag::kShowEven, {101}}, {0, 1, objflag::kShowEven, {}},
        {0, 1, objflag::kShowOdd, {101}},  {20, 0, objflag::kShowOdd, {}},
        {21, 0, objflag::kShowOdd, {101}}, {29, 1, objflag::kShowOdd, {101}},
        {30, 1, objflag::kShowOdd, {100}}, {31, 0, objflag::kShowEven, {100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "pause " << c.pause << " frame " << c.frame);
        AnmObjInit();
        const int obj = AnmObjAwake();
        AnmSet(obj, 10, 10, Animation(3), 3, 0, objflag::kLoop);
        // `kHidden` is in the mask but not in the new value, so this call also shows the object
        // and no `ObjDisp` is needed.
        AnmTypeSet(obj, objflag::kShowOdd | objflag::kShowEven | objflag::kHidden, c.parity);
        NowPause = c.pause;
        NowFrame = c.frame;
        EXPECT_EQ(Tiles(), c.tiles);
    }
}

TEST_F(AnmObjTest, CellAttributes) {
    const Cell base{
        .v = 5, .h = -3, .height = 0x01, .width = 0x02, .palette = 7, .depth = 0x81, .tile = 0x1234};
    struct Case {
        const char* name;
        Cell cell;
        // `x` goes into the vertical position and `y` into the horizontal one: 100 + 5 = 105 and
        // 50 - 3 = 47.
        int x, y;
        // The hard priority replaces bits 4 and 5 of the width byte: 1 with width 0x02 gives 0x12,
        // and 0 with 0x3F gives 0x0F. A non-zero palette replaces the cell's own, and the shade
        // bits are added to the depth: 0x81 with 0x50 gives 0xD1.
        std::uint8_t flips, hardPriority, zoomV, zoomH, palette, shade;
        video::SpriteAttribute want;
    };
    // A flip negates the offset and subtracts the sprite's size of 16 times the code plus one:
    // vertically 100 - 5 - 32 = 63, horizontally 50 + 3 - 48 = 5. Zoom scales offsets by (zoom +
    // 1) / 64: 127 doubles 5 to 10, and 31 halves -3 to -1, rounding towards zero. Positions keep
    // 10 bits, so 2 - 5 becomes 0x3FD.
    const std::vector<Case> cases{
        {"as the cell says",
         base,
         100,
         50,
         0,
         1,
         63,
         63,
         0,
         0,
         {.vertical = 105,
          .horizontal = 47,
          .height = 0x01,
          .zoomV = 63,
          .width = 0x12,
          .zoomH = 63,
          .palette = 7,
          .depth = 0x81,
          .tile = 0x1234}},
        {"object palette and alpha select",
         base,
         100,
         50,
         0,
         3,
         63,
         63,
         9,
         0x50,
         {.vertical = 105,
          .horizontal = 47,
          .height = 0x01,
          .zoomV = 63,
          .width = 0x32,
          .zoomH = 63,
          .palette = 9,
          .depth = 0xD1,
          .tile = 0x1234}},
        {"vertical flip mirrors about the height",
         base,
         100,
         50,
         objhard::kFlipV,
         1,
         63,
         63,
         0,
         0,
         {.vertical = 63,
          .horizontal = 47,
          .height = 0x81,
          .zoomV = 63,
          .width = 0x12,
          .zoomH = 63,
          .palette = 7,
          .depth = 0x81,
          .tile = 0x1234}},
        {"horizontal flip mirrors about the width",
         base,
         100,
         50,
         objhard::kFlipH,
         0,
         63,
         63,
         0,
         0,
         {.vertical = 105,
          .horizontal = 5,
          .height = 0x01,
          .zoomV = 63,
          .width = 0x82,
          .zoomH = 63,
          .palette = 7,
          .depth = 0x81,
          .tile = 0x1234}},
        {"zoom scales the offsets",
         base,
         100,
         50,
         0,
         1,
         127,
         31,
         0,
         0,
         {.vertical = 110,
          .horizontal = 49,
          .height = 0x01,
          .zoomV = 127,
          .width = 0x12,
          .zoomH = 31,
          .palette = 7,
          .depth = 0x81,
          .tile = 0x1234}},
        {"positions wrap at 10 bits",
         {.v = -5, .h = 0x3F0, .width = 0x3F},
         2,
         3,
         0,
         0,
         63,
         63,
         0,
         0,
         {.vertical = 0x3FD,
          .horizontal = 0x3F3,
          .height = 0,
          .zoomV = 63,
          .width = 0x0F,
          .zoomH = 63,
          .palette = 0,
          .depth = 0,
          .tile = 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnmObjInit();
        const int obj = Still(Pattern({c.cell}), c.x, c.y);
        AnmInvSet(obj, c.flips);
        AnmHardPrtSet(obj, c.hardPriority);
        AnmZoomSet(obj, c.zoomV, c.zoomH);
        AnmPltSet(obj, c.palette);
        AnmObjBuf[obj].shade = c.shade;
        const auto drawn = Frame();
        // Stops here when the count is wrong, since the first element is read next.
        ASSERT_EQ(drawn.size(), 1u);
        const video::SpriteAttribute& a = drawn[0];
        EXPECT_EQ(a.vertical, c.want.vertical);
        EXPECT_EQ(a.horizontal, c.want.horizontal);
        EXPECT_EQ(a.height, c.want.height);
        EXPECT_EQ(a.zoomV, c.want.zoomV);
        EXPECT_EQ(a.width, c.want.width);
        EXPECT_EQ(a.zoomH, c.want.zoomH);
        EXPECT_EQ(a.palette, c.want.palette);
        EXPECT_EQ(a.depth, c.want.depth);
        EXPECT_EQ(a.tile, c.want.tile);
    }
}

TEST_F(AnmObjTest, ClassesSortAndTheFirstTakenOfAClassIsInFront) {
    Still(Pattern({{.tile = 1}}));  // class 16
    const int low = Still(Pattern({{.tile = 2}}));
    Still(Pattern({{.tile = 3}}));  // class 16
    const int top = Still(Pattern({{.tile = 4}, {.tile = 5}}));
    AnmPrtSet(low, 5);
    AnmPrtSet(top, 200);  // above the highest class: drawn with class 127
    // Class 5 comes first, then class 16 with the later object behind the earlier one, then the
    // highest class. The cells of one object are also listed in reverse, so its first cell ends up
    // in front.
    EXPECT_EQ(Tiles(), (std::vector<int>{2, 3, 1, 5, 4}));
}

TEST_F(AnmObjTest, FlashAndBlinkPalettes) {
    struct Case {
        const char* name;
        std::uint16_t flags;
        std::int16_t flashCount;
        std::vector<int> palettes;  // of the cell that takes effects, frame by frame
        // The running counter moves one step towards zero per frame: 3 is 1 after two frames. A
        // negative one steps before it is tested, so -4 becomes -3, which is odd and flashes with
        // palette 16.
        std::int16_t flashAfter;
    };
    // The flags are overwritten as a whole below, so both parity bits must be included for the
    // object to be drawn in each frame.
    constexpr std::uint16_t kShown = objflag::kShowOdd | objflag::kShowEven;
    const std::vector<Case> cases{
        {"a flash request flashes once", kShown | objflag::kFlashRequest, 0, {16, 7, 7}, 6},
        {"a request while the counter runs is dropped", kShown | objflag::kFlashRequest, 3, {7, 7}, 1},
        {"a negative counter flashes on odd values", kShown, -4, {16, 7, 16, 7}, 0},
        {"blink type 1 blinks every 7 frames", kShown | 1, 0, {32, 7, 7, 7, 7, 7, 7, 32, 7}, 0},
        {"effects off", kShown | objflag::kNoEffects | objflag::kFlashRequest | 1, -3, {7, 7}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnmObjInit();
        const int obj =
            Still(Pattern({{.height = kTakesEffects, .palette = 7, .tile = 1}, {.palette = 7, .tile = 2}}));
        AnmObjBuf[obj].flags = c.flags;
        AnmObjBuf[obj].flashCount = c.flashCount;
        std::vector<int> palettes;
        for (std::size_t f = 0; f < c.palettes.size(); ++f) {
            NowFrame = f % 2;
            const auto drawn = Frame();
            ASSERT_EQ(drawn.size(), 2u);
            EXPECT_EQ(drawn[1].tile, 1);
            EXPECT_EQ(drawn[0].palette, 7);  // the cell without the effect bit keeps its palette
            palettes.push_back(drawn[1].palette);
        }
        EXPECT_EQ(palettes, c.palettes);
        // A request is used up even when a running counter makes it ineffective. With effects off
        // it stays set, although the counter still moves, from -3 to -1 in two frames.
        EXPECT_EQ(AnmObjBuf[obj].flags & objflag::kFlashRequest,
                  c.flags & objflag::kNoEffects ? objflag::kFlashRequest : 0);
        EXPECT_EQ(AnmObjBuf[obj].flashCount, c.flashAfter);
    }
}

TEST_F(AnmObjTest, ShadowLiesAtTheOffsetsUnderTheObject) {
    ShadowSize = 63;
    ShadowLengthV = 4;
    ShadowLengthH = -6;
    const int obj =
        Still(Pattern({{.v = 5, .h = -3, .width = 0x01, .palette = 7, .tile = 9, .shadow = true}}));
    // Set by hand, because the phase from `AnmObjAwake` depends on how many objects were taken
    // before.
    AnmObjBuf[obj].blinkPhase = 1;
    AnmPrtSet(obj, 10);
    // The shadow is sorted by this class and not by its object's, so 8 against 10 puts it first in
    // the list.
    UnderSubAnmPrt = 8;  // the shadow's class, below the object's

    NowFrame = 0;  // phase 1 & (NowFrame + 1): shown
    auto drawn = Frame();
    ASSERT_EQ(drawn.size(), 2u);
    // The object's position, the cell's offset and the shadow length add up to 109; horizontally
    // they give 41.
    EXPECT_EQ(drawn[0].vertical, 100 + 5 + 4);
    EXPECT_EQ(drawn[0].horizontal, 50 - 3 - 6);
    EXPECT_EQ(drawn[0].palette, 48);
    EXPECT_EQ(drawn[0].tile, 9);
    EXPECT_EQ(drawn[0].width, 0x11);
    EXPECT_EQ(drawn[1].palette, 7);

    ShadowSize = 127;  // half the distance of the cell offsets
    drawn = Frame();
    ASSERT_EQ(drawn.size(), 2u);
    // At size 127 the cell's offset of 5 becomes 10, while the shadow length of 4 is added
    // unscaled. Only the shadow takes this zoom; the object keeps 63.
    EXPECT_EQ(drawn[0].vertical, 100 + 10 + 4);
    EXPECT_EQ(drawn[0].zoomV, 127);
    EXPECT_EQ(drawn[1].zoomV, 63);

    NowFrame = 1;  // other phase: no shadow
    EXPECT_EQ(Frame().size(), 1u);
}

// A cell skipped by its blink bit leaves no hole in the sorted list: only written entries are listed.
TEST_F(AnmObjTest, SkippedCellsLeaveNoStaleEntries) {
    // 700 is far above the attribute numbers used here, so an old entry left in the list would
    // fail the comparison with `Atb_Cnt`.
    Normal_Prt.fill(700);
    const int obj = Still(Pattern({{.tile = 1}, {.tile = 2, .blink = true}, {.tile = 3}}));
    AnmObjBuf[obj].blinkPhase = 2;
    Still(Pattern({{.tile = 4}}));
    NowFrame = 1;  // phase 2 & 2: the blinking cell is skipped
    EXPECT_EQ(Tiles(), (std::vector<int>{4, 3, 1}));
    for (std::uint16_t entry : SpriteList()) EXPECT_LT(entry, Atb_Cnt);
    // Phase 2 & (0 + 1) is 0, so the blinking cell is drawn this time.
    NowFrame = 0;
    EXPECT_EQ(Tiles(), (std::vector<int>{4, 3, 2, 1}));
}

TEST_F(AnmObjTest, SpritesBeyondTheAttributeRegionAreDropped) {
    const ImageAddress four = Pattern({{.tile = 1}, {.tile = 2}, {.tile = 3}, {.tile = 4}});
    // More cells than there are attribute entries; the surplus must vanish without a report.
    for (int i = 0; i < 230; ++i) Still(four);  // 920 cells
    Frame();
    const auto list = SpriteList();
    ASSERT_EQ(list.size(), video::kAttributeEntries);
    // Leaves out the two clip entries. A set as large as the remaining list shows that no
    // attribute is listed twice, and its highest member that none lies past the region.
    const std::set<std::uint16_t> distinct(list.begin() + 2, list.end());
    EXPECT_EQ(distinct.size(), video::kAttributeEntries - 2);
    EXPECT_EQ(*distinct.rbegin(), video::kAttributeEntries - 1);
    EXPECT_TRUE(reports_.empty());
}

TEST_F(AnmObjTest, OwnStatesAreKeptAndNotDrawn) {
    const ImageAddress data = Pattern({{.tile = 1}});
    const int obj = Still(data);
    // The set functions keep an object within its own pair of states: `ObjSet` leaves
    // `kObjOwnStill`, and `AnmSet` changes it to `kObjOwnAnimating`. Only `InitAnmObjBuf` brings
    // it back to an ordinary state.
    AnmObjBuf[obj].state = kObjOwnStill;
    ObjSet(obj, 1, 2, data);
    EXPECT_EQ(AnmObjBuf[obj].state, kObjOwnStill);
    AnmSet(obj, 1, 2, data, 1, 0, 0);
    EXPECT_EQ(AnmObjBuf[obj].state, kObjOwnAnimating);
    ObjDisp(obj);
    EXPECT_TRUE(Frame().empty());

    InitAnmObjBuf(obj);
    EXPECT_EQ(AnmObjBuf[obj].state, kObjStill);
    AnmObjBuf[obj].flags = 0x70FF;
    AnmSet(obj, 1, 2, data, 1, 0, 0x0F00 | 0xF0FF);
    EXPECT_EQ(AnmObjBuf[obj].flags, 0xFFFF);
    // The mode replaces just bits 8 to 11 of the flags: 0xFFFF keeps 0xF0FF and gains 0x0200,
    // which makes 0xF2FF.
    AnmSet(obj, 1, 2, data, 1, 0, 0x0200);
    EXPECT_EQ(AnmObjBuf[obj].flags, 0xF2FF);
}

TEST_F(AnmObjTest, PriorityManagerMergesTheProducersInOrder) {
    // Normal_Prt: entries 10..15 of which SubInt = 2 and JikiInt = 4; text entries 90, 91 from the top.
    for (int i = 0; i < 6; ++i) Normal_Prt[static_cast<std::size_t>(i)] = static_cast<std::uint16_t>(10 + i);
    NormalPrtCnt = 6;
    // `SubInt` and `JikiInt` are positions in the normal list where other producers are inserted.
    // They cut 10 to 15 into 10, 11, then 12, 13, then 14, 15.
    SubInt = 2;
    JikiInt = 4;
    Normal_Prt[1023] = 90;
    Normal_Prt[1022] = 91;
    StringPrtCnt = 1021;
    Item_Prt[39] = 20;  // under
    // Lists filled from the top keep the next free index, so one entry at 39 leaves 38. Both ends
    // share one array, with the under entries at the top and the others at the bottom.
    ItemUnderPrtCnt = 38;
    Item_Prt[0] = 21;
    ItemPrtCnt = 1;
    Sub_Prt[223] = 30;  // under
    Sub_Prt[222] = 31;
    SubUnderPrtCnt = 221;
    Sub_Prt[0] = 32;
    Sub_Prt[1] = 33;  // top
    SubPrtCnt = 1;
    // The top entries sit directly behind the ordinary ones in `Sub_Prt`, so entry 33 is found at
    // index `SubPrtCnt`.
    TopSubCnt = 1;
    Shot_Prt[0] = 40;
    ShotPrtCnt = 1;
    Shot_Prt[255] = 41;  // upper
    ShotUpperPrtCnt = 254;
    Info_Prt[0] = 50;
    InfoPrtCnt = 1;
    Hit_Prt[0] = 60;
    HitPrtCnt = 1;
    HitRegionDisp = 1;

    PriorityManager();
    EXPECT_EQ(SpriteList(), (std::vector<std::uint16_t>{0,  1,  10, 11, 20, 30, 31, 12, 13, 32,
                                                        40, 14, 15, 21, 33, 41, 50, 90, 91, 60}));
    // Each source is reset to empty after merging, which for those filled from the top means the
    // last index.
    EXPECT_EQ(ItemUnderPrtCnt, 39);
    EXPECT_EQ(SubUnderPrtCnt, 223);
    EXPECT_EQ(ShotUpperPrtCnt, 255);
    EXPECT_EQ(StringPrtCnt, 1023);
    EXPECT_EQ(SubPrtCnt + TopSubCnt + ShotPrtCnt + ItemPrtCnt + InfoPrtCnt + HitPrtCnt, 0);

    // Once emptied, the sources add nothing; the hit areas wait while their display is off.
    Hit_Prt[0] = 61;
    HitPrtCnt = 1;
    HitRegionDisp = 0;
    PriorityManager();
    // The normal list is the exception: merging does not empty it, so 10 to 15 appear again.
    EXPECT_EQ(SpriteList(), (std::vector<std::uint16_t>{0, 1, 10, 11, 12, 13, 14, 15}));
    EXPECT_EQ(HitPrtCnt, 1);
    EXPECT_TRUE(reports_.empty());
}

TEST_F(AnmObjTest, ThePlayerSplitBelowTheSubSplitListsNothingTwice) {
    const int ship = Still(Pattern({{.tile = 1}}));
    const int under = Still(Pattern({{.tile = 2}}));
    Still(Pattern({{.tile = 3}}));
    AnmPrtSet(ship, 12);
    AnmPrtSet(under, 8);
    Sub_Prt[0] = 700;
    SubPrtCnt = 1;
    // The ship's split at class 10 lies below the sub-animations' split at 12, the reverse of the
    // usual order. A merge that simply copied from one split to the next could list the same
    // entries twice.
    PrtJiki = 10;
    UnderSubAnmPrt = 12;
    Frame();
    const auto list = SpriteList();
    // Two clip entries, three objects and one sub-animation.
    EXPECT_EQ(list.size(), 6u);
    EXPECT_EQ(std::set<std::uint16_t>(list.begin() + 2, list.end()).size(), 4u);

    PrtJiki = 47;  // the usual split: sub-animations between the classes below and the ship's
    AnmPrtSet(ship, 47);
    // The previous merge emptied the sub list, so the entry is supplied again.
    Sub_Prt[0] = 700;
    SubPrtCnt = 1;
    EXPECT_EQ(Tiles(), (std::vector<int>{2, 3, 0, 1}));  // the sub entry 700 is still zeroed
}

TEST_F(AnmObjTest, TheSpriteListStopsWhenFull) {
    HitRegionDisp = 1;
    // As many hit entries as the whole list can hold, so it overflows after the clip and info
    // entries.
    HitPrtCnt = 1024;
    Info_Prt.fill(5);
    InfoPrtCnt = 128;
    PriorityManager();
    EXPECT_EQ(Prt_Cnt, 1024);
    EXPECT_EQ(memory_->spriteList(1023), 0);  // a hit entry; the info entries came first
    // The 128 info entries follow the two clip entries and fill positions 2 to 129. They are
    // reported as too many but listed all the same.
    EXPECT_EQ(memory_->spriteList(129), 5);
    EXPECT_EQ(reports_, (std::vector<Report>{{"anmobj.c  PritorityManager", "Info Priority Work OverFlow"},
                                             {"PriorityManager", "Too Many Object"}}));
}

}  // namespace
}  // namespace arcade
