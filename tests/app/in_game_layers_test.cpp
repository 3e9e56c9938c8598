/*
 * Tests the head-up display, the continue screen and the stage intro through the state they read
 * and the sprites they show. A test writes the game and storage records, opens a layer, runs
 * frames and then finds sprites by tag to compare their frames, sizes or visibility. The arcade
 * stays frozen under startGame, so the records change only through the test or the layer. Closing
 * the continue screen lifts that freeze, so tests that close it run no more frames or freeze the
 * game again first.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/in_game_layers_fixture.h"
#include "app/main_indemo.h"
#include "app/main_relay.h"
#include "engine/sprite.h"
#include "ui/sprite_button.h"

namespace app::layertest {
namespace {

using Tag = MainInplay::Tag;

// Gives null for a null parent, a missing tag or a child that is not a sprite, so lookups can be
// chained and checked once at the end.
engine::Sprite* SpriteAt(const engine::Node* parent, int tag) {
    return parent ? dynamic_cast<engine::Sprite*>(parent->childByTag(tag)) : nullptr;
}

// A button or holder carries its picture as a child under kButtonContentTag, so finding it takes
// two steps: the holder by its own tag, then the content.
engine::Sprite* ContentAt(const engine::Node* layer, int tag) {
    const engine::Node* holder = layer ? layer->childByTag(tag) : nullptr;
    return SpriteAt(holder, ui::kButtonContentTag);
}

// Compares the frame object itself and not its name or size. A null frame counts as not shown, so
// two missing things do not pass as a match.
bool Shows(const engine::Sprite* sprite, const engine::SpriteFrame* frame) {
    return sprite && frame && sprite->spriteFrame().get() == frame;
}

using HeadUpDisplayTest = InGameLayersTest;

TEST_F(HeadUpDisplayTest, HeartsShowTheShipsBesideTheOneInPlay) {
    startGame();
    const auto hearts = [this] {
        int shown = 0;
        // The hearts have consecutive tags, so adding the index to the first one reaches all five.
        for (int i = 0; i < 5; ++i) shown += hud_->isVisibled(Tag::kFirstHeart + i) ? 1 : 0;
        return shown;
    };
    game::Player1->lives = 1;
    // The display takes over the records while a frame runs, so each change needs one frame before
    // it can be seen.
    frames(1);
    EXPECT_EQ(hearts(), 0);
    game::Player1->lives = 6;
    frames(1);
    EXPECT_EQ(hearts(), 5);
    game::Player1->lives = 3;
    frames(1);
    EXPECT_EQ(hearts(), 2);
}

TEST_F(HeadUpDisplayTest, TheGaugeFillsAndBlinksOnlyAtFullCharge) {
    game::Player1->character = 0;  // no charge steps: the gauge jumps from level to level
    startGame();
    engine::Sprite* bar = SpriteAt(ContentAt(hud_, Tag::kGauge), MainInplay::kGaugeBarTag);
    ASSERT_TRUE(bar);
    // The charge is held in fixed point and the thresholds in whole units, so the value is
    // converted before it is stored.
    game::Player1->charge = game::FixedOf(game::Player1->chargeThreshold3);
    frames(1);
    EXPECT_EQ(hud_->shownGaugeStep(), 34);
    EXPECT_EQ(hud_->shownChargeLevel(), 3);
    // The fill is drawn by cutting the sprite's texture: 175 units wide when full and 30 at step
    // 6, both scaled by the menu rate.
    EXPECT_FLOAT_EQ(bar->textureRect().size.width, 175 * ui::CVDNGrp::fMenuRate);
    EXPECT_EQ(bar->numberOfRunningActions(), 1u) << "blinks at full charge";
    EXPECT_TRUE(Shows(ContentAt(hud_, Tag::kCharge), Frame("in_charge03")));

    game::Player1->charge = game::FixedOf(game::Player1->chargeThreshold1);
    frames(1);
    EXPECT_EQ(hud_->shownGaugeStep(), 6);
    EXPECT_FLOAT_EQ(bar->textureRect().size.width, 30 * ui::CVDNGrp::fMenuRate);
    // Going down from full charge matters here: the blink started above has to be stopped, and the
    // blend it used put back.
    EXPECT_EQ(bar->numberOfRunningActions(), 0u);
    EXPECT_EQ(bar->blendFunc(), engine::kBlendPremultiplied) << "the blink leaves no additive blend behind";
    EXPECT_TRUE(Shows(ContentAt(hud_, Tag::kCharge), Frame("in_charge01")));
}

TEST_F(HeadUpDisplayTest, TheThirdBombCostsRubiesAndAfterThreeTheButtonStaysHidden) {
    // Enough for the second bomb at 600 gold and the third at 5 rubies, so a hidden button cannot
    // come from a lack of money.
    storage::userInfo->gold = 1000;
    storage::userInfo->ruby = 10;
    game::Player1->bombs = 0;
    startGame();
    const engine::Node* bomb = hud_->childByTag(Tag::kBomb);
    ASSERT_TRUE(bomb);
    // Looks the coin up again at each use, so the checks hold even if the display swaps the sprite
    // between frames.
    const auto coin = [bomb] { return SpriteAt(bomb, MainInplay::BombPart::kCoin); };

    // This counts the bombs already bought, so 1 offers the second at 600 gold, 2 offers the third
    // at 5 rubies, and 3 offers nothing more.
    storage::userInfo->goldBombs = 1;
    frames(1);
    EXPECT_TRUE(hud_->showBomb());
    EXPECT_TRUE(Shows(coin(), Frame("in_bomb_gold")));
    storage::userInfo->goldBombs = 2;
    frames(1);
    EXPECT_TRUE(hud_->showBomb());
    EXPECT_TRUE(Shows(coin(), Frame("in_bomb_ruby")));
    storage::userInfo->goldBombs = 3;
    frames(1);
    EXPECT_FALSE(hud_->showBomb());
    game::Player1->bombs = 1;
    frames(1);
    EXPECT_TRUE(hud_->showBomb()) << "a bomb in stock still drops";
    // With a bomb in stock the button shows the number left in place of the coin, as dropping it
    // costs nothing.
    EXPECT_TRUE(SpriteAt(bomb, MainInplay::BombPart::kDigit)->isVisible());
    EXPECT_FALSE(coin()->isVisible());
}

TEST_F(HeadUpDisplayTest, APopupOverTheGameHidesTheBombAndChargeButtonsAndThePad) {
    storage::userInfo->option_control = 1;  // pad steering
    game::Player1->character = 0;
    // The charge button needs at least level 1 to show, so the charge is put right at the first
    // threshold.
    game::Player1->charge = game::FixedOf(game::Player1->chargeThreshold1);
    startGame();
    ASSERT_TRUE(game_->padBase && game_->padKnob);
    frames(1);
    EXPECT_TRUE(hud_->showBomb());
    EXPECT_TRUE(hud_->showTame());
    EXPECT_TRUE(game_->padBase->isVisible());

    auto popup = engine::MakeRef<ui::MenuScene>();
    ASSERT_TRUE(popup->init(ui::SceneId::kOptions, false));
    // The popup is added to the display itself, which stops taking touches while it is open. That
    // one change hides both buttons and the steering pad.
    hud_->addPopup(popup, ui::SceneId::kOptions);
    frames(1);
    EXPECT_FALSE(hud_->showBomb());
    EXPECT_FALSE(hud_->showTame());
    EXPECT_FALSE(game_->padBase->isVisible());
    EXPECT_FALSE(game_->padKnob->isVisible());

    popup->onClose_B(nullptr);
    frames(1);
    EXPECT_TRUE(hud_->showBomb());
    EXPECT_TRUE(game_->padBase->isVisible());
}

TEST_F(HeadUpDisplayTest, OutsideStagePlayTheLayerHidesAndItsButtonsTakeNoTouch) {
    startGame();
    frames(1);
    EXPECT_TRUE(hud_->isVisible());
    // Remembered so the return to play can be checked to bring back the same number of buttons.
    const std::size_t buttons = hud_->m_buttons.size();
    ASSERT_GT(buttons, 0u);
    game::NowGameMode = game::GameModeStageDemo;
    frames(1);
    EXPECT_FALSE(hud_->isVisible());
    // Hiding the layer is not enough: the list has to be empty too, or a touch could still reach a
    // button that cannot be seen.
    EXPECT_TRUE(hud_->m_buttons.empty());
    game::NowGameMode = game::GameModeGame;
    frames(1);
    // The buttons are back one frame before the layer itself is visible again.
    EXPECT_EQ(hud_->m_buttons.size(), buttons);
    EXPECT_FALSE(hud_->isVisible()) << "the first frame of play only starts the hints";
    frames(1);
    EXPECT_TRUE(hud_->isVisible());
}

// Opens the continue offer over a running gameplay scene. The scene owns the offer and relay_ is a
// plain pointer, so it must not be used once the offer has closed.
class ContinueScreenTest : public InGameLayersTest {
  protected:
    void openRelay() {
        startGame();
        auto relay = MainRelay::create();
        ASSERT_TRUE(relay);
        relay_ = relay.get();
        game_->addPopup(relay, ui::SceneId::kContinue);
        frames(1);
    }
    ui::SpriteButton* planeButton(int plane) const {
        return dynamic_cast<ui::SpriteButton*>(ContentAt(relay_, MainRelay::Tag::kFirstPlane + plane));
    }
    // Asks the scene and not relay_, so it can still be called after the offer is gone.
    bool relayOpen() const { return game_->childByTag(ui::SceneId::kContinue) != nullptr; }
    MainRelay* relay_ = nullptr;
};

TEST_F(ContinueScreenTest, TooLittleGoldKeepsTheOfferAndItsCountdown) {
    storage::userInfo->gold = 50;
    openRelay();
    EXPECT_TRUE(MainScene::touchPause) << "the arcade stands still under the offer";
    EXPECT_EQ(relay_->price(), 100);
    // With the frame in openRelay this makes 186 frames, or 3.1 seconds, and takes the digit from
    // 9 to 7. The 92 frames further down bring it to 4.6 seconds and a third change, which fits a
    // digit of a second and a half.
    frames(185);  // two digits
    ASSERT_EQ(relay_->countdown().digit(), 7);
    relay_->onRelay_B(nullptr);
    // The shortage may open the shop over the screen; once it is closed the countdown goes on.
    while (!ui::MenuScene::popupArray.empty() && ui::MenuScene::popupArray.back() != relay_) {
        // Takes popups off the top until the offer is the last one left. The loop ends because
        // onRemove removes the popup from the array.
        ui::MenuScene::popupArray.back()->onRemove(nullptr);
    }
    ASSERT_TRUE(relayOpen());
    // A refused payment changes neither the gold nor the number of continues used.
    EXPECT_EQ(storage::userInfo->gold, 50);
    EXPECT_EQ(storage::userInfo->relays, 0);
    EXPECT_EQ(relay_->countdown().digit(), 7) << "not restarted";
    frames(92);
    EXPECT_EQ(relay_->countdown().digit(), 6);
}

TEST_F(ContinueScreenTest, APlaneBoughtFromTheScreenIsSelectedWhenItsPopupCloses) {
    openRelay();
    ASSERT_EQ(relay_->selected(), 0);
    ASSERT_TRUE(planeButton(1));
    // Choosing a plane the player does not own opens the purchase and only notes the plane as
    // pending; the selection stays on plane 0.
    relay_->onSelect_B(planeButton(1));
    EXPECT_EQ(relay_->pending(), 1);
    EXPECT_EQ(relay_->selected(), 0);
    ASSERT_FALSE(ui::MenuScene::popupArray.empty());
    ui::MenuScene* purchase = ui::MenuScene::popupArray.back();
    ASSERT_NE(purchase, relay_);
    const int digit = relay_->countdown().digit();
    // Two seconds are longer than one digit lasts, so a countdown still running would have moved
    // on.
    frames(120);
    EXPECT_EQ(relay_->countdown().digit(), digit) << "the countdown waits under the popup";

    // Stands for the purchase by writing the level directly. When the popup closes, the screen
    // looks at the pending plane again, selects it and removes its lock.
    storage::userInfo->hero[1].level = 1;
    purchase->onClose_B(nullptr);
    EXPECT_EQ(relay_->selected(), 1);
    EXPECT_EQ(relay_->pending(), storage::kNoPlane);
    EXPECT_FALSE(planeButton(1)->childByTag(MainRelay::kLockTag)->isVisible());
}

TEST_F(ContinueScreenTest, ClosingThePurchaseWithoutBuyingKeepsTheSelection) {
    openRelay();
    relay_->onSelect_B(planeButton(2));
    ASSERT_FALSE(ui::MenuScene::popupArray.empty());
    // The plane still has no level when the popup closes, so the pending choice is given up and
    // the lock stays.
    ui::MenuScene::popupArray.back()->onClose_B(nullptr);
    EXPECT_EQ(relay_->selected(), 0);
    EXPECT_TRUE(planeButton(2)->childByTag(MainRelay::kLockTag)->isVisible());
}

TEST_F(ContinueScreenTest, ALongFrameNeverSkipsADigit) {
    openRelay();
    // Each update passes 3 seconds but counts for only about a tenth of one. Fourteen of them
    // leave the digit at 9, and the fifteenth moves it by a single step.
    for (int i = 0; i < 14; ++i) relay_->update(3.0f);
    EXPECT_EQ(relay_->countdown().digit(), 9);
    relay_->update(3.0f);
    EXPECT_EQ(relay_->countdown().digit(), 8);
    EXPECT_TRUE(Shows(ContentAt(relay_, MainRelay::Tag::kDigit), Frame("relay_cnt8")));
}

TEST_F(ContinueScreenTest, TheCountdownRunningOutGivesUp) {
    openRelay();
    // Frames are run by hand: once the offer is closed the arcade would run again.
    for (int i = 0; i < 200 && relayOpen(); ++i) relay_->update(0.1f);
    // The 200 updates of 0.1 seconds allow 20 seconds, more than ten digits need, so an offer
    // still open here means the countdown does not close it.
    EXPECT_FALSE(relayOpen());
    EXPECT_FALSE(MainScene::touchPause);
    EXPECT_EQ(game::Player1->state & game::playerstate::kInGame, 0);
}

TEST_F(ContinueScreenTest, ContinuingPaysRestartsThePlayerAndUnfreezes) {
    storage::userInfo->gold = 1000;
    // Nine continues already made, so the price is the tenth entry, -50: the rubies go from 70 to
    // 20 and the 1000 gold stays untouched.
    storage::userInfo->relays = 9;  // the tenth continue
    storage::userInfo->ruby = 70;
    storage::userInfo->goldBombs = 3;
    storage::userInfo->planeInGame = 0;
    openRelay();
    hud_->disableTouch();  // as the host hook does when it opens the offer
    EXPECT_EQ(relay_->price(), -50);
    // Selects the plane directly, without the purchase popup that pressing its button could open.
    relay_->selectHero(4);
    relay_->onRelay_B(nullptr);
    EXPECT_FALSE(relayOpen());
    EXPECT_FALSE(MainScene::touchPause);
    EXPECT_TRUE(hud_->m_touchOn);
    const storage::UserInfo& user = *storage::userInfo;
    EXPECT_EQ(user.ruby, 20);
    EXPECT_EQ(user.gold, 1000);
    EXPECT_EQ(user.relays, 10);
    // Continuing starts the count of bought bombs again, so bombs can be bought once more after
    // three purchases.
    EXPECT_EQ(user.goldBombs, 0);
    EXPECT_EQ(user.planeInGame, 4);
    EXPECT_EQ(storage::recoInfo->cur_hero, 4);
    EXPECT_EQ(user.hero[4].inUse, 1);
    EXPECT_EQ(storage::gameInfo->onePlane, 0);
    EXPECT_EQ(game::Player1->state, game::playerstate::kReturningInGame);
    EXPECT_NE(game::Player1->control & game::control::kHidden, 0);
}

// Examines the board as it stands right after creation. Two of the tests never add it to a scene,
// so the pointer board returns is what keeps it alive.
class StageIntroTest : public InGameLayersTest {
  protected:
    engine::RefPtr<MainIndemo> board(int mode, int start, int stage) {
        // The mode, the first stage of the loop and the current stage are read while the board is
        // built, so they are set before create.
        game::difficultyMode = mode;
        game::difficultyStart = start;
        game::difficultyStage = stage;
        auto intro = MainIndemo::create();
        // EXPECT and not ASSERT, because a fatal check cannot be used in a function that returns a
        // value. The callers test the pointer themselves.
        EXPECT_TRUE(intro);
        return intro;
    }
    // Several children share one tag, so finding the first by tag would not do. A null frame
    // counts each child with the tag; otherwise only sprites showing that frame count.
    static int count(const engine::Node& layer, int tag, const char* frame) {
        int n = 0;
        for (const auto& child : layer.children()) {
            if (child->tag() != tag) continue;
            const auto* sprite = dynamic_cast<const engine::Sprite*>(child.get());
            if (!frame || Shows(sprite, Frame(frame))) ++n;
        }
        return n;
    }
};

TEST_F(StageIntroTest, TheFourthModeShowsTheLastLoop) {
    // The loop starts at stage 24 and fills eight plates. Stage 26 is the current one, so 24 and
    // 25 are marked as cleared, plate 2 is reached and plate 3 is still ahead.
    auto intro = board(3, 24, 26);
    ASSERT_TRUE(intro);
    EXPECT_TRUE(Shows(SpriteAt(intro.get(), MainIndemo::Tag::kTitle), Frame("ind_title3")));
    EXPECT_TRUE(Shows(SpriteAt(intro.get(), MainIndemo::Tag::kRound), Frame("ind_round3")));
    EXPECT_EQ(count(*intro, MainIndemo::Tag::kPlate, nullptr), 8);
    EXPECT_EQ(count(*intro, MainIndemo::Tag::kOnPlate, "ind_mb_clear"), 2);
    EXPECT_EQ(count(*intro, MainIndemo::Tag::kPlate, "ind_mb_02"), 1) << "the current stage is reached";
    EXPECT_EQ(count(*intro, MainIndemo::Tag::kPlate, "ind_mb_13"), 1) << "the next one is ahead";
    EXPECT_EQ(count(*intro, MainIndemo::Tag::kPlane, nullptr), 1);
}

TEST_F(StageIntroTest, TheFirstStageOfALoopHasNothingClearedAndTheBestIsTheHigher) {
    // The best stage is the higher of this record and the stage before the current one: of 3 and 7
    // it is 7, outside a loop that starts at 8. A record of 12 falls inside, so the mark appears.
    storage::recoInfo->modeStage[1] = 3;
    auto intro = board(1, 8, 8);
    ASSERT_TRUE(intro);
    EXPECT_EQ(count(*intro, MainIndemo::Tag::kOnPlate, "ind_mb_clear"), 0);
    EXPECT_EQ(count(*intro, MainIndemo::Tag::kOnPlate, "ind_mb_best"), 0)
        << "best is stage 7, before the loop";
    storage::recoInfo->modeStage[1] = 12;
    intro = board(1, 8, 8);
    EXPECT_EQ(count(*intro, MainIndemo::Tag::kOnPlate, "ind_mb_best"), 1);
}

TEST_F(StageIntroTest, TheBoardFadesInOverHalfASecond) {
    startGame();
    auto intro = board(0, 0, 2);
    game_->addChild(intro, ui::SceneId::kStageIntro, ui::SceneId::kStageIntro);
    frames(1);
    EXPECT_LT(intro->fade(), 255);
    // Forty frames are about two thirds of a second, enough for the half-second fade to end.
    frames(40);
    EXPECT_EQ(intro->fade(), 255);
    // The title is checked as well, since the fade has to reach the board's sprites and not just
    // its own counter.
    EXPECT_EQ(SpriteAt(intro.get(), MainIndemo::Tag::kTitle)->opacity(), 255);
}

TEST_F(HeadUpDisplayTest, SideBarsFollowTheStandings) {
    game::multiMode = 1;
    game::multiCount = 3;
    const char* names[] = {"Local", "Second", "Third"};
    for (int seat = 0; seat < 3; ++seat) {
        storage::MultiHeroRecord& hero = storage::multiHero[static_cast<std::size_t>(seat)];
        // The ranks start in seat order and disagree with the scores set below, so the order seen
        // later has to come from the scores.
        hero.rank = seat;
        hero.name = names[seat];
        hero.playerIndex = seat;
        // Two letters packed into one number with the first in the low byte: 'd' and 'e' give
        // 0x6564.
        hero.country = 'd' | ('e' << 8);
        hero.boost = seat == 1 ? 1 : 0;
        game::Player[static_cast<std::size_t>(seat)].state = game::playerstate::kInPlay;
        game::Player[static_cast<std::size_t>(seat)].x = game::FixedOf(60 + 50 * seat);
        game::Player[static_cast<std::size_t>(seat)].y = game::FixedOf(120);
    }
    // Marks the fourth seat as having no standing, in line with the count of three players.
    storage::multiHero[3].rank = -1;
    game::Player1->score = 500;
    storage::multiHero[0].score = 500;  // the local score as the last position message carried it
    storage::multiHero[1].score = 900;
    storage::multiHero[2].score = 100;
    storage::multiHero[2].emote = 2;
    startGame();
    frames(60);
    const auto barY = [this](int display) {
        // Positions grow upwards, so the bar with the larger y is the higher one on screen.
        return hud_->childByTag(Tag::kFirstSideBar + display)->position().y;
    };
    // The bars stack by rank: second first, local next, third last.
    EXPECT_GT(barY(1), barY(0));
    EXPECT_GT(barY(0), barY(2));
    EXPECT_EQ(storage::multiHero[2].emote, 0) << "the emote was shown and taken";
    writePicture("hud-multi-640x1024");

    storage::multiHero[2].score = 2000;
    // Gives the bars a second to move to their new places after the third player passes the
    // second.
    frames(60);
    EXPECT_GT(barY(2), barY(1));
}

// Pictures of the three layers at each window size, for looking at them.
TEST_F(InGameLayersTest, PicturesAtEveryWindowSize) {
    for (const WindowSize size : kWindowSizes) {
        const std::string suffix = std::to_string(size.width) + "x" + std::to_string(size.height);
        SCOPED_TRACE(suffix);
        // Replaces the metrics and sheets before the scene of this turn is created, because the
        // layers are laid out with them.
        useWindow(size);
        // The turn before ended in the stage intro's mode, so play has to be set again or the
        // head-up display would stay hidden.
        game::NowGameMode = game::GameModeGame;
        game::difficultyStage = 2;
        game::Player1->score = 1234560;
        game::Player1->lives = 4;
        game::Player1->bombs = 0;
        game::Player1->charge = game::FixedOf(game::Player1->chargeThreshold3);
        storage::userInfo->goldBombs = 2;
        storage::userInfo->ruby = 40;
        storage::userInfo->gold = 12345;
        storage::userInfo->option_control = 1;
        storage::userInfo->option_button = size.width == 768 || size.width == 480 ? 1 : 0;  // left-handed
        // Stage index 2 is the current one and StageEnd is set below, so the picture is taken at a
        // stage's end with a reward of 500 gold.
        storage::initTable->stageReward[2] = 500;
        game::StageEnd = 1;
        startGame();
        frames(30);
        writePicture("hud-" + suffix);

        auto relay = MainRelay::create();
        ASSERT_TRUE(relay);
        game_->addPopup(relay, ui::SceneId::kContinue);
        frames(30);
        writePicture("relay-" + suffix);
        // Closing the offer lifts the pause, so the flag is set again before the next frames are
        // run.
        relay->onClose_B(nullptr);
        MainScene::touchPause = true;  // no arcade frame runs here

        game::StageEnd = 0;
        game::NowGameMode = game::GameModeStageDemo;
        game::difficultyStart = 0;
        // Covers the three kinds of reward on one board: gold such as 100, rubies such as 5 from
        // -5, and points, where -20000 counts as 2.
        storage::initTable->stageReward = {100, -5, 500, -20000, 800, -10, 1200, -30000};
        auto intro = MainIndemo::create();
        ASSERT_TRUE(intro);
        game_->addChild(intro, ui::SceneId::kStageIntro, ui::SceneId::kStageIntro);
        frames(40);
        writePicture("indemo-" + suffix);
        // Drops this turn's scene before the next window size is set up. The drawing targets are
        // then set again, as in SetUp, and the static popup list is emptied so nothing of the old
        // scene stays in it.
        engine::Director::instance().reset();
        engine::Director::instance().setDrawing(&renderer, &canvas);
        ui::MenuScene::popupArray.clear();
    }
}

}  // namespace
}  // namespace app::layertest
