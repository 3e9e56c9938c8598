/*
 * Drives items from creation to release: pool and hit box accounting, movement, bouncing, aiming,
 * drawing, pickup, timed drops, and the head-up list writer. Make turns an item record of the test
 * image into a pool entry, Frame runs one manager step, and Touch calls the item's hit action as
 * if a ship had met it. The pools and counters are globals, so tests that loop over a table
 * initialise the pools before each row. A larger y is higher on the screen.
 */
#include "game/item.h"

#include <gtest/gtest.h>

#include <cstddef>

#include "arcade/actv.h"
#include "arcade/anmobj.h"
#include "arcade/vdc.h"
#include "effects_fixture.h"
#include "game/hit.h"
#include "game/pixel.h"
#include "game/player.h"
#include "game/seq/task.h"
#include "game/stage.h"
#include "game/subanm.h"

namespace game {
namespace {

using effectstest::ItemRecord;
using effectstest::PictureOf;

// Records 0 and 1 are the drops (power-up, bomb); the tests write the others.
constexpr int kFixedPowerUp = 2;
constexpr int kFixedBomb = 3;
constexpr int kFixedGold = 4;
// For gold the speed decides: with 0, as here, it needs a carrier to follow, while a bar with a
// speed flies by itself and is made without one.
constexpr int kCarriedGold = 5;
constexpr int kMovingGold = 6;
constexpr int kUnknownKind = 7;
constexpr int kAimed = 8;
constexpr std::uint16_t kFixed0 = itemdt::kFixedAngle | 0;

// The animation words of the labels.
constexpr int kPowerUpLabel = 200;
int LabelOf(int points) {
    switch (points) {
        case 200:
            return 188;
        case 1000:
            return 192;
        case 2000:
            return 194;
        case 4000:
            return 196;
        default:
            return 198;
    }
}

void Idle() {}
const arcade::ActvEntry kCarrierTask{&Idle};

// Gives the tests a common set of item records. Speeds are 16.16 fixed point, so 0x10000 is one
// pixel a frame; angle 0 points straight up.
class ItemTest : public effectstest::EffectsWorld {
  protected:
    void SetUp() override {
        EffectsWorld::SetUp();
        image_.Item(0, 0x10000, kFixed0, kItemPowerUp);
        image_.Item(1, 0x10000, kFixed0, kItemBomb);
        image_.Item(kFixedPowerUp, 0, kFixed0, kItemPowerUp);
        image_.Item(kFixedBomb, 0, kFixed0, kItemBomb);
        image_.Item(kFixedGold, 0x10000, kFixed0, kItemGold);
        image_.Item(kCarriedGold, 0, kFixed0, kItemGold);
        image_.Item(kMovingGold, -2 * 0x10000, kFixed0, kItemGold);
        image_.Item(kUnknownKind, 0, kFixed0, 5);
    }
    static ItemEntry& Item(int i) { return ItemBuf[static_cast<std::size_t>(i)]; }
    static int Make(int record, int x = 100, int y = 100, arcade::ActvHandle carrier = {}) {
        return NewItem(ItemRecord(record), x, y, carrier);
    }
    // Both draw counters are set back before the step. The two lists share one array from opposite
    // ends: power-ups and bombs fill it upwards from 0, gold downwards from 39, so one gold bar
    // leaves the lower counter at 38.
    static void Frame() {
        arcade::ItemPrtCnt = 0;
        arcade::ItemUnderPrtCnt = static_cast<std::int16_t>(arcade::kItemPrtEntries - 1);
        arcade::Atb_Cnt = 2;
        ItemManager();
    }
    // Player 0's ship touches item i.
    static void Touch(int i, int player = 0) {
        HitEntry ship{};
        ship.action = &HitActP;
        ship.owner =
            HitOwner{.kind = HitOwnerKind::Ship, .index = static_cast<std::int16_t>(player), .task = {}};
        // The item's action learns who touched it from HitPartner, so this must be set before the
        // call. The entry lives on this stack frame, so the pointer has to be cleared before
        // returning.
        HitPartner = &ship;
        HitActI(HitOwner{.kind = HitOwnerKind::Item, .index = static_cast<std::int16_t>(i), .task = {}},
                HitCode::Contact);
        HitPartner = nullptr;
    }
};

TEST_F(ItemTest, PoolHandsOutInOrderAndAnswersNoItemWhenFull) {
    for (int i = 0; i < kItems; ++i) ASSERT_EQ(Make(kFixedBomb), i);
    EXPECT_EQ(Make(kFixedPowerUp), kNoItem);
    EXPECT_EQ(ItemAwake(), kNoItem);
    EXPECT_EQ(ItemBlankPtr, kItems);
    EXPECT_EQ(HitBlankPtr, kItems);  // the refused item took no hit box
    EXPECT_EQ(PowerItemNum, 0);
    // Freeing one entry from the middle leaves 5 as the single blank one, so the next item must
    // get that index. A picture of 0 marks the entry as free.
    ItemInawake(5);
    EXPECT_EQ(HitBlankPtr, kItems - 1);
    EXPECT_EQ(Item(5).picture, 0u);
    EXPECT_EQ(Make(kFixedPowerUp), 5);
    EXPECT_EQ(PowerItemNum, 1);
    EXPECT_TRUE(reports_.empty());
}

// Uses up the hit boxes but not the item pool, so NewItem fails for want of a box. The item entry
// must come back and the power-up must not be counted.
TEST_F(ItemTest, NoHitBoxFreeGivesBackTheEntry) {
    for (int i = 0; i < kHitBoxes; ++i) ASSERT_NE(HitAwake(), kNoHitBox);
    EXPECT_EQ(Make(kFixedPowerUp), kNoItem);
    EXPECT_EQ(ItemBlankPtr, 0);
    EXPECT_EQ(PowerItemNum, 0);
    HitInawake(0);
    EXPECT_EQ(Make(kFixedPowerUp), 0);  // the entry it had taken is the first handed out again
    EXPECT_EQ(Item(0).hitEntry, 0);
}

TEST_F(ItemTest, FreeingWithNothingInUseIsReported) {
    ItemInawake(0);
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_EQ(reports_[0], "item.c  ItemInawake(): ItemBuf UnderFlow");
}

TEST_F(ItemTest, CarriedGoldBarNeedsALiveCarrierAndFollowsIt) {
    EXPECT_EQ(Make(kCarriedGold), kNoItem);
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_EQ(reports_[0], "item.c  NewItem(): Illegal Kinkai");
    EXPECT_EQ(ItemBlankPtr, 0);
    EXPECT_EQ(HitBlankPtr, 0);

    arcade::Actv* carrier = arcade::Summon(kCarrierTask, nullptr);
    TaskOf(*carrier).x = 100;
    TaskOf(*carrier).y = 100;
    // The bar keeps its offset from the carrier: 110 - 100 = 10 columns and 90 - 100 = -10 rows.
    // With the carrier moved to (50, 60) it must stand at (60, 50).
    const int i = Make(kCarriedGold, 110, 90, arcade::HandleOf(carrier));
    ASSERT_EQ(i, 0);
    TaskOf(*carrier).x = 50;
    TaskOf(*carrier).y = 60;
    Frame();
    EXPECT_EQ(PixelOf(Item(i).x), 60);
    EXPECT_EQ(PixelOf(Item(i).y), 50);
    // Its carrier is gone, even once the record lives again.
    arcade::dismiss(carrier);
    // The new task has to land in the record just dismissed; otherwise the next frame would not
    // show that the bar tells its old carrier from a new one at the same address.
    ASSERT_EQ(arcade::Summon(kCarrierTask, nullptr), carrier);
    Frame();
    EXPECT_EQ(ItemBlankPtr, 0);
    EXPECT_EQ(HitBlankPtr, 0);
}

// At two pixels a frame the bar is at row -16 after eight frames and still in the pool; the ninth
// takes it to -18 and frees it. Column 241 is already outside, so that bar goes on its first
// frame.
TEST_F(ItemTest, MovingGoldBarLeavesOnlyBelowTheBottomOrSideways) {
    const int i = Make(kMovingGold, 100, 0);
    EXPECT_EQ(Item(i).vx, 0);
    EXPECT_EQ(Item(i).vy, -2 * 0x10000);
    for (int f = 0; f < 8; ++f) Frame();
    EXPECT_EQ(PixelOf(Item(i).y), -16);
    EXPECT_EQ(ItemBlankPtr, 1);
    Frame();
    EXPECT_EQ(ItemBlankPtr, 0);
    Make(kMovingGold, 241, 100);
    Frame();
    EXPECT_EQ(ItemBlankPtr, 0);
    Make(kMovingGold, 100, 400);  // far above the top it stays
    Frame();
    EXPECT_EQ(ItemBlankPtr, 1);
}

TEST_F(ItemTest, BouncingFollowsTheWallsAndTheBounceRows) {
    // Power-up rows: weak → ItemMovePoint[0] is 0, so [4]; strong → [1]. Bombs: [4] or [5].
    ItemMovePoint = {0, 100, 200, 200, 40, 60, 200, 200};
    struct Case {
        int record;
        int mainLevel;
        int x, y, vx, vy, bounces;
        int vxAfter, vyAfter, bouncesAfter;
        bool freed;
    };
    // The item moves first and is then compared, so x 16 with speed -2 is judged at 14. The limit
    // of 10 bounces is looked at once for both axes: from 9 the item still takes wall and row in
    // one frame and ends at 11, while from 10 it takes neither.
    const Case cases[] = {
        {kFixedPowerUp, 0, 16, 150, -2, 0, 0, -2, 0, 0, false},  // x 14: not yet
        {kFixedPowerUp, 0, 14, 150, -1, 0, 0, 1, 0, 1, false},   // x 13: off the left wall
        {kFixedPowerUp, 0, 209, 150, 1, 0, 0, -1, 0, 1, false},  // x 210: off the right wall
        {kFixedPowerUp, 0, 208, 150, 1, 0, 0, 1, 0, 0, false},
        {kFixedPowerUp, 0, 100, 41, 0, -2, 0, 0, 2, 1, false},   // row 39 below row 40
        {kFixedPowerUp, 1, 100, 41, 0, -1, 0, 0, -1, 0, false},  // row 40 is not below
        {kFixedPowerUp, 2, 100, 101, 0, -2, 0, 0, 2, 1, false},  // strong: row 100
        {kFixedBomb, 2, 100, 61, 0, -2, 0, 0, 2, 1, false},      // bomb, strong: row 60
        {kFixedBomb, 0, 100, 274, 0, 1, 0, 0, -1, 1, false},     // row 275 above the top wall
        {kFixedBomb, 0, 5, 20, -1, -1, 0, 1, 1, 2, false},       // both at once
        {kFixedBomb, 0, 5, 20, -1, -1, 9, 1, 1, 11, false},
        {kFixedBomb, 0, 5, 20, -1, -1, 10, -1, -1, 10, false},  // free now: it keeps going
        {kFixedBomb, 0, -16, 20, -1, 0, 10, -1, 0, 10, true},   // and leaves at −17
        {kFixedBomb, 0, 100, 336, 0, 1, 10, 0, 1, 10, true},
    };
    _player& p = InPlay(0, 1);
    for (const Case& c : cases) {
        // Both pools start empty for each row, so a count of 0 after the frame means that this one
        // item was freed.
        ItemManagerInit();
        HitManagerInit();
        p.mainShotLevel = c.mainLevel;
        const int i = Make(c.record, c.x, c.y);
        ItemEntry& item = Item(i);
        item.vx = c.vx * 0x10000;
        item.vy = c.vy * 0x10000;
        item.bounces = static_cast<std::int8_t>(c.bounces);
        Frame();
        const int at = c.x * 100 + c.y;
        EXPECT_EQ(ItemBlankPtr == 0, c.freed) << at;
        if (c.freed) continue;
        EXPECT_EQ(item.vx, c.vxAfter * 0x10000) << at;
        EXPECT_EQ(item.vy, c.vyAfter * 0x10000) << at;
        EXPECT_EQ(item.bounces, c.bouncesAfter) << at;
    }
}

// Angles count 256 to the full turn, clockwise from straight up: 64 is right, 128 down, 192 left.
// The fixed angle 0x1C0 is 448, one turn past 192, and so gives the same speeds.
TEST_F(ItemTest, AimChoosesThePlayerOrAFallbackTarget) {
    struct Case {
        std::uint16_t aim;
        int kind;
        bool player0Plays, player1Plays;
        int angle;
    };
    // The item is at (112, 100); player 0 is straight above it, player 1 to its right.
    const Case cases[] = {
        {itemdt::kAimed | 1, kItemBomb, true, true, 0},
        {itemdt::kAimed | 2, kItemBomb, true, true, 64},
        {itemdt::kAimed | 2, kItemBomb, true, false, 0},     // the other player
        {itemdt::kAimed | 1, kItemBomb, false, false, 128},  // nobody: below the bottom edge
        {itemdt::kAimed | 0, kItemBomb, true, true, 0},      // the player that lives longest: player 0
        {itemdt::kFixedAngle | 0x1C0, kItemBomb, true, true, 192},
        {0, kItemPowerUp, true, true, 0},  // gathering at row ItemMovePoint[2]
        {0, kItemBomb, true, true, 128},   // and [6]
    };
    // The gathering rows lie on opposite sides of the item's row 100: 300 sends the power-up
    // straight up, angle 0, and 20 sends the bomb straight down, angle 128.
    ItemMovePoint = {0, 0, 300, 300, 40, 40, 20, 20};
    for (const Case& c : cases) {
        ItemManagerInit();
        HitManagerInit();
        // Takes the players of the row before out of play, so that a row with nobody playing
        // really has no one to aim at.
        PlayerStartupInit();
        if (c.player0Plays) InPlay(0, 1, 112, 250);
        if (c.player1Plays) InPlay(1, 2, 200, 100);
        image_.Item(kAimed, 0x20000, c.aim, c.kind);
        const int i = Make(kAimed, 112, 100);
        ASSERT_NE(i, kNoItem);
        EXPECT_EQ(Item(i).vx, arcade::DMul(arcade::Sin(c.angle), 0x20000)) << std::hex << c.aim;
        EXPECT_EQ(Item(i).vy, arcade::DMul(arcade::Cos(c.angle), 0x20000)) << std::hex << c.aim;
    }
}

TEST_F(ItemTest, PausedItemsStayButAreDrawnInTheirLists) {
    const int power = Make(0, 50, 60);
    const int bomb = Make(1, 70, 80);
    const int gold = Make(kFixedGold, 90, 100);
    for (const std::uint16_t pause : {20, 19}) {
        arcade::NowPause = pause;
        const arcade::Fixed y = Item(power).y;
        Frame();
        EXPECT_EQ(Item(power).y != y, pause == 19);
        EXPECT_EQ(arcade::ItemPrtCnt, 2);
        EXPECT_EQ(arcade::ItemUnderPrtCnt, 38);
    }
    // The list still holds the last pass, with pause 19. The power-up and the bomb sit at 0 and 1
    // in the order they were made, the gold bar at the far end.
    const auto first = Attribute(arcade::Item_Prt[0]);
    const auto second = Attribute(arcade::Item_Prt[1]);
    const auto under = Attribute(arcade::Item_Prt[39]);
    EXPECT_EQ(first.tile, effectstest::kPowerUpTile);
    EXPECT_EQ(second.tile, effectstest::kBombTile);
    EXPECT_EQ(under.tile, effectstest::kGoldTile);
    EXPECT_EQ(Column(first), PixelOf(Item(power).x) - 8);
    EXPECT_EQ(Row(under), PixelOf(Item(gold).y) - 8);
    EXPECT_EQ(first.palette, 1);
    EXPECT_EQ(first.width & video::attr::kHardwarePriorityMask, 2 << video::attr::kHardwarePriorityShift);
    EXPECT_EQ(under.width & video::attr::kHardwarePriorityMask, 1 << video::attr::kHardwarePriorityShift);
    (void)bomb;
}

TEST_F(ItemTest, AnimationStepsEverySeventhFrame) {
    const int i = Make(kFixedBomb);
    // 56 frames are one round of 8 pictures at 7 frames each: frame 7 is the first to show 1,
    // frame 55 still shows 7, and frame 56 is back at 0.
    for (int f = 1; f <= 56; ++f) {
        Frame();
        EXPECT_EQ(Item(i).frame, (f / 7) % 8) << f;
    }
    // Frames 57 and 64 each come one after a step, so the tile checks hold whether an item is
    // drawn before or after its animation steps.
    Frame();
    EXPECT_EQ(Attribute(arcade::Item_Prt[0]).tile, effectstest::kBombTile);
    for (int f = 0; f < 7; ++f) Frame();
    EXPECT_EQ(Attribute(arcade::Item_Prt[0]).tile, effectstest::kBombTile + 1);
}

TEST_F(ItemTest, PickupByPlayer0) {
    struct Case {
        int record;
        int frame;
        std::int32_t bombs, mainLevel, subLevel;
        int points;
        std::int32_t bombsAfter, mainAfter, subAfter;
        int gold;
        int effect;
        int labels;  // sub-animations made
    };
    // A bomb adds one up to a stock of 9, where it pays 10000 points instead. Gold pays by its
    // animation frame: 200 at 0 and 6, 1000 at 2, 2000 at 3. A power-up raises both shot levels;
    // with the main shot at 4 it pays 4000 points but still lifts a sub shot of 2 to 3.
    const Case cases[] = {
        {kFixedBomb, 0, 3, 0, 0, 0, 4, 0, 0, 0, 107, 0},
        {kFixedBomb, 0, 8, 0, 0, 0, 9, 0, 0, 0, 107, 0},
        {kFixedBomb, 0, 9, 0, 0, 10000, 9, 0, 0, 0, 107, 1},
        {kFixedGold, 0, 2, 0, 0, 200, 2, 0, 0, 1, 103, 1},
        {kFixedGold, 2, 2, 0, 0, 1000, 2, 0, 0, 1, 103, 1},
        {kFixedGold, 3, 2, 0, 0, 2000, 2, 0, 0, 1, 104, 1},
        {kFixedGold, 6, 2, 0, 0, 200, 2, 0, 0, 1, 103, 1},
        {kFixedPowerUp, 0, 2, 1, 1, 0, 2, 2, 2, 0, 71, 1},  // the power-up label
        {kFixedPowerUp, 0, 2, 3, 3, 0, 2, 4, 4, 0, 71, 1},
        {kFixedPowerUp, 0, 2, 4, 2, 4000, 2, 4, 3, 0, 71, 1},
        {kFixedPowerUp, 0, 2, 4, 4, 4000, 2, 4, 4, 0, 71, 1},
    };
    _player& p = InPlay(0, 1);
    for (const Case& c : cases) {
        ItemManagerInit();
        HitManagerInit();
        SubAnmInit();
        NextSoundFrame();
        p.bombs = c.bombs;
        p.mainShotLevel = c.mainLevel;
        p.subShotLevel = c.subLevel;
        p.score = 1000;
        p.powerUpMark = 0;
        StageGoldGet.fill(0);
        const int i = Make(c.record, 40, 50);
        Item(i).frame = static_cast<std::int16_t>(c.frame);
        Touch(i);
        const int at = c.record * 100 + c.frame * 10 + c.bombs + c.mainLevel;
        EXPECT_EQ(p.score, 1000 + c.points) << at;
        EXPECT_EQ(p.bombs, c.bombsAfter) << at;
        EXPECT_EQ(p.mainShotLevel, c.mainAfter) << at;
        EXPECT_EQ(p.subShotLevel, c.subAfter) << at;
        EXPECT_EQ(StageGoldGet[static_cast<std::size_t>(NowStage)], c.gold) << at;
        EXPECT_TRUE(Sounded(c.effect)) << at;
        EXPECT_EQ(SubBlankPtr, c.labels) << at;
        EXPECT_EQ(ItemBlankPtr, 0) << at;
        EXPECT_EQ(HitBlankPtr, 0) << at;
        EXPECT_EQ(PowerItemNum, 0) << at;
        // Decided by the main level before the pickup: below 4 the mark becomes 4 and the power-up
        // label appears, at 4 the points label takes its place.
        const bool raised = c.record == kFixedPowerUp && c.mainLevel < 4;
        EXPECT_EQ(p.powerUpMark, raised ? 4 : 0) << at;
        if (c.labels == 1) {
            const SubAnmEntry& label = SubAnm[static_cast<std::size_t>(SubAnmBlank[0])];
            EXPECT_EQ(label.picture, PictureOf(raised ? kPowerUpLabel : LabelOf(c.points))) << at;
            EXPECT_EQ(PixelOf(label.x), 40) << at;
        }
    }
    EXPECT_TRUE(reports_.empty());
}

TEST_F(ItemTest, PickupOnlyByPlayer0WhileItMayPickUp) {
    _player& p = InPlay(0, 1);
    InPlay(1, 2);
    p.bombs = 2;
    const int i = Make(kFixedBomb);
    // Player 1 is in play too, so its touch is refused for its index and not for being out of the
    // game.
    Touch(i, 1);
    EXPECT_EQ(ItemBlankPtr, 1);
    p.control = control::kNoPickup;
    Touch(i);
    EXPECT_EQ(ItemBlankPtr, 1);
    p.control = 0;
    Touch(i);
    EXPECT_EQ(ItemBlankPtr, 0);
    EXPECT_EQ(p.bombs, 3);
    Touch(i);  // its partner's action still sees the freed item
    EXPECT_EQ(p.bombs, 3);
    EXPECT_TRUE(reports_.empty());
}

// An unknown kind is reported but not refused: it gets gold's picture, is drawn in gold's list and
// is freed on touch. Creating, one frame and one touch give the three reports, in that order.
TEST_F(ItemTest, UnknownKindIsReportedEverywhere) {
    InPlay(0, 1);
    const int i = Make(kUnknownKind);
    ASSERT_EQ(i, 0);
    EXPECT_EQ(Item(i).picture, effectstest::kGoldPicture);
    Frame();
    EXPECT_EQ(arcade::ItemUnderPrtCnt, 38);  // still drawn
    Touch(i);
    EXPECT_EQ(ItemBlankPtr, 0);
    ASSERT_EQ(reports_.size(), 3u);
    EXPECT_EQ(reports_[0], "item.c  NewItem(): Item kind is Unknown");
    EXPECT_EQ(reports_[1], "item.c  ItemManager(): Illegal Item");
    EXPECT_EQ(reports_[2], "hit.c  HitActI(): Item kind is Unknown");
}

TEST_F(ItemTest, DropActivityMakesBombsThenPowerUpsEveryElevenFrames) {
    arcade::Actv* drop = arcade::Summon(NewItemInTime, nullptr);
    // A timer of 10 runs out on the eleventh call and is then loaded again, which puts the drops
    // at 11, 22 and 33. The expiry at 44 finds nothing left and ends the activity, so it is still
    // counted at 43.
    drop->own<NewItemInTimeWork>() =
        NewItemInTimeWork{.bombs = 2, .powerUps = 1, .x = 100, .y = 150, .timer = 10};
    std::vector<int> madeAt;
    std::vector<int> kinds;
    for (int f = 1; f <= 50; ++f) {
        const int before = ItemBlankPtr;
        // ItemManager is not run here, so the items stay where they were made, and the column
        // check at the end sees the spread of the drop itself.
        arcade::ActvManager();
        if (ItemBlankPtr != before) {
            madeAt.push_back(f);
            kinds.push_back(Item(ItemBlankPtr - 1).kind);  // nothing was freed: the pool hands out 0, 1, 2
        }
        if (f == 43) {
            EXPECT_EQ(arcade::ActvCnt, 1);  // it ends at the next expiry after the last drop
        }
    }
    EXPECT_EQ(madeAt, (std::vector<int>{11, 22, 33}));
    EXPECT_EQ(kinds, (std::vector<int>{kItemBomb, kItemBomb, kItemPowerUp}));
    EXPECT_EQ(arcade::ActvCnt, 0);
    for (int n = 0; n < 3; ++n) {
        EXPECT_GE(PixelOf(Item(n).x), 100 - 16);
        EXPECT_LT(PixelOf(Item(n).x), 100 + 16);
    }
}

TEST_F(ItemTest, InfoAttributeSetWritesEveryPieceIntoTheHeadUpList) {
    const arcade::ImageAddress picture = PictureOf(1);
    // A picture is a run of 12-byte pieces, the first of which carries the piece count. Offsets
    // are added to the given point: 100 - 3 = 97 and 200 + 5 = 205, then 100 + 16 = 116 and 200 -
    // 20 = 180.
    image_.Piece(picture, 2, -3, 5, 0x11, 0x02, 40, 9);
    image_.Piece(picture + 12, 0, 16, -20, 0x00, 0x41, 41, 9);
    arcade::InfoPrtCnt = 3;
    InfoAttributeSet(picture, 100, 200, 6, 5);
    ASSERT_EQ(arcade::InfoPrtCnt, 5);
    const auto a = Attribute(arcade::Info_Prt[3]);
    const auto b = Attribute(arcade::Info_Prt[4]);
    EXPECT_EQ(Column(a), 97);
    EXPECT_EQ(Row(a), 205);
    EXPECT_EQ(Column(b), 116);
    EXPECT_EQ(Row(b), 180);
    EXPECT_EQ(a.height, 0x11);
    // Priority 5 goes into the upper half of the width byte: 0x02 becomes 0x52. 0x41 becomes 0x51,
    // so it is not added to the bits already there.
    EXPECT_EQ(a.width, 0x52);
    EXPECT_EQ(b.width, 0x51);
    EXPECT_EQ(a.palette, 6);
    EXPECT_EQ(a.tile, 40);
    EXPECT_EQ(b.tile, 41);
    EXPECT_EQ(a.zoomV, 63);
    EXPECT_TRUE(reports_.empty());
    // A priority of 8 is reported, yet both pieces are still written: the count of 7 at the end is
    // 5 plus these two.
    InfoAttributeSet(picture, 0, 0, 0, 8);
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_EQ(reports_[0], "info.c  InfoAttributeSet: Hard Priority is too large");
    image_.Piece(picture, 0, 0, 0, 0, 0, 0);
    InfoAttributeSet(picture, 0, 0, 0, 1);  // no pieces
    EXPECT_EQ(arcade::InfoPrtCnt, 7);
}

}  // namespace
}  // namespace game
