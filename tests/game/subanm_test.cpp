/*
 * Exercises the pool of small animations, from the functions that create an entry to the sprite
 * lists it is drawn into. A New... call or ShellErase takes an entry from SubAnmBlank, and
 * SubAnmManager then moves, animates, draws and frees the entries once a frame. The tests step
 * that manager through Frame, which also resets the list counters and flips NowFrame. They then
 * read the entries, the pool pointer SubBlankPtr and the written sprite attributes.
 */
#include "game/subanm.h"

#include <gtest/gtest.h>

#include <cstddef>

#include "arcade/actv.h"
#include "arcade/anmobj.h"
#include "arcade/vdc.h"
#include "effects_fixture.h"
#include "game/pixel.h"
#include "game/seq/task.h"

namespace game {
namespace {

using effectstest::PictureOf;

class SubAnmTest : public effectstest::EffectsWorld {
  protected:
    static SubAnmEntry& Entry(int i) { return SubAnm[static_cast<std::size_t>(i)]; }
    // Takes a position in SubAnmBlank, not an entry's index: positions below SubBlankPtr hold the
    // indices in use, the others the free ones. After a free the two numbers no longer agree, so
    // go through this to reach the n-th entry in use.
    static int InUse(int position) { return SubAnmBlank[static_cast<std::size_t>(position)]; }
    // One frame step: the manager, then the sprite lists and attributes start again as PriorityManager would.
    static void Frame() {
        // The counters are reset before the manager runs, so that a test can still read what the
        // frame listed. The lower list fills downwards from the last place, hence its different
        // start. NowFrame flips last: two successive calls show one odd and one even frame.
        arcade::SubPrtCnt = 0;
        arcade::TopSubCnt = 0;
        arcade::SubUnderPrtCnt = static_cast<std::int16_t>(arcade::kSubPrtEntries - 1);
        arcade::Atb_Cnt = 2;
        SubAnmManager();
        arcade::NowFrame ^= 1u;
    }
    // The lower list's counter stands at 223 when empty and drops by one per piece: 222 means one
    // piece.
    static int Listed() { return arcade::SubPrtCnt + arcade::TopSubCnt + (223 - arcade::SubUnderPrtCnt); }
};

TEST_F(SubAnmTest, PoolHandsOutInOrderKeepsOneFreeAndSwapsOnFree) {
    for (int i = 0; i < 3; ++i) NewSmallRing(10, 10);
    EXPECT_EQ(SubBlankPtr, 3);
    EXPECT_EQ(InUse(0), 0);
    EXPECT_EQ(InUse(2), 2);
    // Positions 0, 1, 2 hold 0, 1, 2. Freeing position 0 swaps it with the last in use, giving 2,
    // 1, 0 with two in use, so the next entry made gets index 0.
    SubAnmInawake(0);
    EXPECT_EQ(SubBlankPtr, 2);
    EXPECT_EQ(InUse(0), 2);  // the last one in use took the freed place
    EXPECT_EQ(InUse(2), 0);
    EXPECT_EQ(Entry(0).frame, -1);
    NewSmallRing(10, 10);
    EXPECT_EQ(InUse(2), 0);  // the freed index is taken again first

    // Asks for more entries than there are: the calls beyond kSubAnmUsable must do nothing, and do
    // it without a report.
    for (int i = SubBlankPtr; i < kSubAnms + 5; ++i) NewSmallRing(10, 10);
    EXPECT_EQ(SubBlankPtr, kSubAnmUsable);
    EXPECT_EQ(Entry(InUse(kSubAnms - 1)).frame, -1);  // the 224th entry is never used
    EXPECT_TRUE(reports_.empty());
}

TEST_F(SubAnmTest, FreeingWithNothingInUseIsReported) {
    SubAnmInawake(0);
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_EQ(reports_[0], "subanm.c  SubAnmInawake(): SubAnmBuf UnderFlow");
    EXPECT_EQ(SubBlankPtr, 0);
}

TEST_F(SubAnmTest, ConsecutiveEntriesFlickerButLabelsAndSparksShowEveryFrame) {
    NewSmallRing(50, 50);  // spawn 0: odd frames
    NewSmallRing(60, 60);  // spawn 1: even frames
    EXPECT_EQ(Entry(0).showFlags & subshow::kEveryFrame, subshow::kOddFrames);
    EXPECT_EQ(Entry(1).showFlags & subshow::kEveryFrame, subshow::kEvenFrames);
    NewBonusPoint(500, 70, 70);
    NewHitMarkPosi(80, 80);
    ShellErase(2, 90, 90);
    for (int i = 2; i < 5; ++i)
        EXPECT_EQ(Entry(i).showFlags & subshow::kEveryFrame, subshow::kEveryFrame) << i;
    // Every picture has one piece in its first two frames: on each frame one ring and the three others are
    // drawn.
    for (const int w : {77, 58, 190, 239})
        for (unsigned f = 0; f < 2; ++f) image_.Piece(PictureOf(w) + 12 * f, 1, 0, 0, 0, 0, 1);
    // A mirrored piece is drawn at another column, so the random mirror bits are cleared to make
    // the column equal the spawn position.
    for (int i = 0; i < 2; ++i) Entry(i).showFlags &= subshow::kEveryFrame;  // rings mirror at random
    Frame();
    EXPECT_EQ(Listed(), 4);
    EXPECT_EQ(Column(Attribute(arcade::Sub_Prt[223])), 60);  // the even-frame ring, in the lower list
    Frame();
    EXPECT_EQ(Listed(), 4);
    // The step before flipped NowFrame, so now the odd-frame ring takes the lower list's first
    // place.
    EXPECT_EQ(Column(Attribute(arcade::Sub_Prt[223])), 50);
}

TEST_F(SubAnmTest, PointsLabelRisesAlternatesAndEndsAfter36Frames) {
    NewBonusPoint(200, 100, 40);
    const SubAnmEntry& e = Entry(0);
    EXPECT_EQ(e.picture, PictureOf(188));
    for (int f = 1; f <= 35; ++f) {
        Frame();
        ASSERT_EQ(SubBlankPtr, 1) << f;
        EXPECT_EQ(PixelOf(e.y), 40 + f);
        EXPECT_EQ(PixelOf(e.x), 100);
        // The picture changes every ten frames: f = 9 gives 0, f = 10 gives 1, f = 20 gives 0
        // again and f = 35 gives 1.
        EXPECT_EQ(e.frame, (f / 10) % 2) << f;
    }
    Frame();
    EXPECT_EQ(SubBlankPtr, 0);
}

TEST_F(SubAnmTest, UnknownAmountsAndTypesAreReportedAndMakeNothing) {
    NewBonusPoint(300, 0, 0);
    NewExplosion(ExplosionDt{.mode = 7, .period = 1, .angle = 0, .speed = 0, .follow = 0, .list = 0}, 0, 0,
                 0);
    NewExplosion(ExplosionDt{.mode = 0, .period = 1, .angle = 0, .speed = 0, .follow = 0, .list = 0}, 0, 0,
                 0);
    EXPECT_EQ(SubBlankPtr, 0);
    // One report for each refused call. Type 0 is refused just as 7 is, and no entry stays taken.
    ASSERT_EQ(reports_.size(), 3u);
    EXPECT_EQ(reports_[0], "subanm.c  NewBonusPoint(): Point is Unknown");
    EXPECT_EQ(reports_[1], "subanm.c  NewExplosion(): Unknown Expl Mode");
}

TEST_F(SubAnmTest, HitSparksAreOnePerFrame) {
    NewHitMarkPosi(10, 10);
    // Both functions share the NowTick_HitMark flag: the first spark sets it, the next two calls
    // make nothing, and the manager's step clears it.
    NewHitMarkPosi(20, 20);
    NewHitMark();
    EXPECT_EQ(SubBlankPtr, 1);
    EXPECT_EQ(NowTick_HitMark, 1);
    Frame();
    EXPECT_EQ(NowTick_HitMark, 0);
    // A region 4 wide and 0 high: x may fall on 30 to 33, while y can only be 40.
    HitRegion = HitRect{.left = 30, .bottom = 40, .right = 34, .top = 40};
    NewHitMark();
    ASSERT_EQ(SubBlankPtr, 2);
    const SubAnmEntry& e = Entry(InUse(1));
    EXPECT_GE(PixelOf(e.x), 30);
    EXPECT_LT(PixelOf(e.x), 34);
    EXPECT_EQ(PixelOf(e.y), 40);  // the top is not above the bottom
    EXPECT_EQ(e.picture, PictureOf(58));
}

TEST_F(SubAnmTest, ExplosionDataGivesTypePictureZoomAndMovement) {
    // Type 3, zoom 31, period 5, angle 64 + 256 (toward +x), speed 32/16 pixel.
    const ExplosionDt data{
        .mode = 0x1F03, .period = 5, .angle = 64 + 256, .speed = 32, .follow = 0, .list = 2};
    // Mirroring is random, so one explosion could pass by luck; eight make a wrong mirror along y
    // likely to show. The low byte of mode 0x1F03 is the type, 3, and the high byte the zoom, 31.
    // The angle 320 acts as 64, a full turn being 256.
    for (int i = 0; i < 8; ++i) NewExplosion(data, 100, 100, 1);
    for (int i = 0; i < 8; ++i) {
        const SubAnmEntry& e = Entry(i);
        EXPECT_EQ(e.picture, PictureOf(30));
        EXPECT_EQ(e.frameCount, 16);
        EXPECT_EQ(e.framePeriod, 5);
        EXPECT_EQ(e.zoomX, 31);
        EXPECT_EQ(e.zoomY, 31);
        EXPECT_EQ(e.list, kSubListTop);
        EXPECT_EQ(e.endMode, kSubEndAfterLast);
        EXPECT_EQ(e.showFlags & subshow::kMirrorY, 0);  // type 3 is never mirrored along y
        EXPECT_EQ(e.showFlags & subshow::kEveryFrame, subshow::kEveryFrame);
        EXPECT_EQ(e.vx, 2 * arcade::kFixedOne);
        EXPECT_EQ(e.vy, 0);
    }
    // It ends after its 16th picture: 16 × 5 frames.
    for (int f = 0; f < 16 * 5 - 1; ++f) Frame();
    // Still there after 79 frames; the 80th frees all eight, since they share their timing.
    EXPECT_EQ(SubBlankPtr, 8);
    Frame();
    EXPECT_EQ(SubBlankPtr, 0);
}

TEST_F(SubAnmTest, DebrisPiecesAreMadeOverTimeAndSettleAtTheSlowestSpeed) {
    using effectstest::kDebrisArea;
    const arcade::ImageAddress list = kDebrisArea;
    const arcade::ImageAddress piece = kDebrisArea + 0x40;
    // Two pieces at once, then one 3 frames later, then the end.
    image_.be32(list + 0, piece);
    // The word after the pointer is the wait after that piece. With 0 the second piece follows in
    // the same run, and its 3 holds the third back until the fourth run. The third's 1 lets the
    // fifth run reach the null pointer that ends the list.
    image_.be16(list + 4, 0);
    image_.be32(list + 8, piece);
    image_.be16(list + 12, 3);
    image_.be32(list + 16, piece);
    image_.be16(list + 20, 1);
    image_.be32(list + 24, 0);
    // The offsets are signed bytes added to the position given: 50 - 5 = 45 and 60 + 7 = 67.
    image_.byte(piece + debris::kPieceOffsetX, static_cast<std::uint8_t>(-5));
    image_.byte(piece + debris::kPieceOffsetY, 7);
    image_.byte(piece + debris::kPieceType, 40);  // becomes type 9
    image_.byte(piece + debris::kPieceAngle, 0);
    image_.be16(piece + debris::kPiecePeriod, 100);
    image_.be16(piece + debris::kPieceSpeed, 20);
    image_.be16(piece + debris::kPieceSlowing, 7);

    NewManyPiece(list, 50, 60, 9);
    arcade::ActvManager();
    ASSERT_EQ(SubBlankPtr, 2);
    const SubAnmEntry& e = Entry(0);
    EXPECT_EQ(PixelOf(e.x), 45);
    EXPECT_EQ(PixelOf(e.y), 67);
    EXPECT_EQ(e.picture, PictureOf(160));
    EXPECT_EQ(e.frameCount, 8);
    EXPECT_EQ(e.bank, 9);
    EXPECT_EQ(e.list, kSubListLower);
    // Angle 0 points along +y, and speed counts sixteenths of a pixel: 20 is 1.25 pixels a frame.
    EXPECT_EQ(e.vy, 20 * arcade::kFixedOne / 16);
    arcade::ActvManager();
    arcade::ActvManager();
    EXPECT_EQ(SubBlankPtr, 2);
    arcade::ActvManager();
    EXPECT_EQ(SubBlankPtr, 3);
    EXPECT_EQ(arcade::ActvCnt, 1);
    arcade::ActvManager();
    EXPECT_EQ(arcade::ActvCnt, 0);  // the list ended

    // 20 → 13 → 6 → below 4: it settles at 4 and slows no more.
    for (int f = 0; f < 12; ++f) Frame();
    EXPECT_EQ(e.speed, 4);
    EXPECT_EQ(e.slowingStep, 0);
    EXPECT_EQ(e.vy, 4 * arcade::kFixedOne / 16);
    for (int f = 0; f < 20; ++f) Frame();
    EXPECT_EQ(e.speed, 4);
}

// The task does nothing, so its position changes only when the test writes it.
void Idle() {}
const arcade::ActvEntry kCarrierTask{&Idle};

TEST_F(SubAnmTest, FollowingExplosionFollowsItsTaskAndEndsWithIt) {
    arcade::Actv* task = arcade::Summon(kCarrierTask, nullptr);
    ASSERT_NE(task, nullptr);
    TaskOf(*task).x = 100;
    TaskOf(*task).y = 50;
    // The explosion follows the task that is current when it is made, so NowActv has to be set
    // before the call.
    arcade::NowActv = task;
    NewExplosion(
        ExplosionDt{
            .mode = 0x3F01, .period = 50, .angle = 0, .speed = 0, .follow = kSubFollowTask, .list = 0},
        110, 45, 0);
    arcade::NowActv = nullptr;
    TaskOf(*task).x = 20;
    TaskOf(*task).y = 30;
    Frame();
    ASSERT_EQ(SubBlankPtr, 1);
    // The offset from the task is kept from the start: 110 - 100 = 10 and 45 - 50 = -5. With the
    // task at 20, 30 that gives 30, 25.
    EXPECT_EQ(PixelOf(Entry(0).x), 30);
    EXPECT_EQ(PixelOf(Entry(0).y), 25);
    arcade::dismiss(task);
    Frame();
    EXPECT_EQ(SubBlankPtr, 0);
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_EQ(reports_[0], "subanm.c  SubAnmManager(): SyncPtr Sequencer is lost !");
}

TEST_F(SubAnmTest, HighPauseFreezesEverythingButDrawsIt) {
    image_.Piece(PictureOf(188), 1, 0, 0, 0, 0, 1);
    for (int f = 0; f < 10; ++f)
        image_.Piece(PictureOf(77) + 12 * static_cast<unsigned>(f), 1, 0, 0, 0, 0, 1);
    NewBonusPoint(200, 10, 10);
    NewSmallRing(20, 20);  // the second spawn: drawn on even frames only, while the pause level is 30 or less
    struct Case {
        std::uint16_t pause;
        bool moves;
        int listedOnOddFrame;
    };
    for (const Case c : {Case{30, true, 1}, Case{31, true, 2}, Case{40, false, 2}, Case{39, true, 2}}) {
        arcade::NowPause = c.pause;
        // Set again for each case because Frame flips it. On an odd frame the ring is listed only
        // when the pause level overrides its flicker.
        arcade::NowFrame = 1;
        const arcade::Fixed y = Entry(0).y;
        const std::int16_t life = Entry(0).lifetime;
        Frame();
        EXPECT_EQ(Entry(0).y != y, c.moves) << c.pause;
        EXPECT_EQ(Entry(0).lifetime != life, c.moves) << c.pause;
        EXPECT_EQ(Listed(), c.listedOnOddFrame) << c.pause;
    }
}

TEST_F(SubAnmTest, EntriesFillTheirListsAndTheTopListIsCut) {
    image_.Piece(PictureOf(188), 1, 0, 0, 0, 0, 1);
    for (int f = 0; f < 10; ++f)
        image_.Piece(PictureOf(77) + 12 * static_cast<unsigned>(f), 1, 0, 0, 0, 0, 1);
    image_.Piece(PictureOf(238), 1, 0, 0, 0, 0, 1);
    NewBonusPoint(200, 1, 1);                          // normal
    for (int i = 0; i < 2; ++i) NewSmallRing(2, 2);    // lower (one of them shows this frame)
    // Five more than the top list counts: 40 are listed, but all 45 take an attribute.
    for (int i = 0; i < 45; ++i) ShellErase(1, 3, 3);  // top
    NewBonusPoint(200, 4, 4);
    Frame();
    EXPECT_EQ(arcade::SubPrtCnt, 2);
    EXPECT_EQ(arcade::SubUnderPrtCnt, 222);
    EXPECT_EQ(arcade::TopSubCnt, 40);
    EXPECT_EQ(arcade::Atb_Cnt, 2 + 2 + 1 + 45);  // the uncounted top entries are still written
    EXPECT_EQ(Column(Attribute(arcade::Sub_Prt[0])), 1);
    EXPECT_EQ(Column(Attribute(arcade::Sub_Prt[1])), 4);
    EXPECT_EQ(Column(Attribute(arcade::Sub_Prt[223])), 2);
    // The top pieces stand right behind the two normal ones, in places 2 to 41.
    for (int t = 0; t < 40; ++t)
        EXPECT_EQ(Column(Attribute(arcade::Sub_Prt[static_cast<std::size_t>(2 + t)])), 3);
    EXPECT_EQ(Attribute(arcade::Sub_Prt[2]).palette, 77);  // the erase flash's bank
}

TEST_F(SubAnmTest, PiecesAreMirroredAndZoomed) {
    // Size nibble 1 and attribute nibble 2: 32 and 48 pixels.
    image_.Piece(PictureOf(188), 1, 8, 10, 0x31, 0x42, 7, 5);
    struct Case {
        std::uint8_t flags;
        std::uint8_t zoom;
        int dx;
        int dy;
    };
    // Mirroring turns the piece about the entry's position, so its size counts too: -(8 + 32) =
    // -40 and -(10 + 48) = -58. Zoom 63 is full size and 31 is half, as (31 + 1) / 64.
    const Case cases[] = {
        {subshow::kEveryFrame, 63, 8, 10},
        {subshow::kEveryFrame | subshow::kMirrorX, 63, -40, 10},
        {subshow::kEveryFrame | subshow::kMirrorY, 63, 8, -58},
        {subshow::kEveryFrame | subshow::kMirrorX | subshow::kMirrorY, 31, -19,
         -28},                             // −40 × 32 / 64 + 1, −58 → −28
        {subshow::kEveryFrame, 31, 4, 4},  // (10 − 1) × 32 / 64
    };
    for (const Case& c : cases) {
        SubAnmInit();
        NewBonusPoint(200, 100, 200);
        SubAnmEntry& e = Entry(0);
        e.showFlags = c.flags;
        e.zoomX = c.zoom;
        e.zoomY = c.zoom;
        // A label rises one pixel a frame, which would shift every expected row.
        e.vy = 0;
        Frame();
        const video::SpriteAttribute a = Attribute(arcade::Sub_Prt[0]);
        EXPECT_EQ(Column(a), 100 + c.dx) << int{c.flags} << " " << int{c.zoom};
        EXPECT_EQ(Row(a), 200 + c.dy) << int{c.flags} << " " << int{c.zoom};
        // The mask leaves 0x01 of 0x31, and kMirrorX adds the top bit: 0x81. In the width 0x42
        // passes whole and 0x20 is added, so it is 0x62, or 0xE2 with kMirrorY.
        EXPECT_EQ(a.height, (0x31 & 0x4F) | ((c.flags & subshow::kMirrorX) ? 0x80 : 0));
        EXPECT_EQ(a.width, ((c.flags & subshow::kMirrorY) ? 0x80 : 0) | 0x20 | (0x42 & 0x4F));
        EXPECT_EQ(a.zoomV, c.zoom);
        EXPECT_EQ(a.palette, 5);
        EXPECT_EQ(a.tile, 7);
    }
}

}  // namespace
}  // namespace game
