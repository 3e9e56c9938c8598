// The head-up display's refresh, once per drawn frame: during stage play it follows the player's record
// (score, stage, lives, charge, bombs), fades what lies near the ship, and shows the reward plate at a
// stage end; outside play it hides itself, the pad and the markers, and its buttons take no touches.
#include <algorithm>
#include <utility>

#include "app/host_reports.h"
#include "app/hud/parts.h"
#include "app/hud/rules.h"
#include "app/main_inplay.h"
#include "app/main_scene.h"
#include "app/stage_reward.h"
#include "engine/actions/composite.h"
#include "engine/actions/ease.h"
#include "engine/actions/instant.h"
#include "engine/actions/interval.h"
#include "engine/sprite_frame_cache.h"
#include "game/boot.h"
#include "game/gamedata.h"
#include "game/mode.h"
#include "game/multi.h"
#include "game/player.h"
#include "game/stage.h"
#include "game/upcalls.h"
#include "ui/format/text.h"
#include "ui/metrics.h"

namespace app {

namespace {

using ui::CVDNGrp;

// Positions and the charge are fixed-point with 16 fraction bits, so shifting right by 16 leaves
// the whole part: 0x00280000 gives 40.
constexpr int kFixedShift = 16;
constexpr int kChargeWordsPerCharacter = 3;
// The markers' playfield rows start at the playfield's lower edge in the picture.
constexpr int kMarkerRowBase = 24;

constexpr float kPressedScale = 1.07f;
// The gauge grows by 5 for each step and is drawn 175 wide once full, both before fMenuRate is
// applied; 35 steps of 5 make the same 175.
constexpr float kGaugeStepWidth = 5;
constexpr float kGaugeFullWidth = 175;
constexpr float kBlinkSeconds = 0.05f;
constexpr int kLastDigitFrame = 9;

constexpr float kSideBarEnterDelay = 1;
constexpr float kSideBarEnterSeconds = 1;
constexpr float kSideBarEnterRate = 1.8f;
constexpr float kSideBarOffScreen = 1.1f;  // widths
constexpr engine::Vec2 kFingerOffset{30, -10};
constexpr float kFingerDelay = 0.9f;

constexpr int kRewardZ = 5;
constexpr float kRewardLabelSize = 48;
// Below the plate's coin.
constexpr engine::Vec2 kRewardLabelOffset{0, -60};
constexpr float kRewardOutline = 10;
constexpr float kRewardFadeSeconds = 0.3f;
constexpr engine::Vec2 kRewardRise{0, 120};
constexpr float kRewardRiseSeconds = 0.4f;

int PixelOf(arcade::Fixed v) { return v >> kFixedShift; }

// Both bits must be set, so masking and comparing with the whole mask is needed; a plain non-zero
// test would pass with only one of them.
bool Alive(const game::_player& p) {
    constexpr std::uint16_t kAlive = game::playerstate::kInGame | game::playerstate::kPlaying;
    return (p.state & kAlive) == kAlive;
}

// Measured in whole playfield pixels. With no first player the distance is 0, so callers get the
// opacity that belongs to a ship right on the spot. The differences are widened to 64 bits before
// they are squared.
std::int64_t DistanceSquaredToShip(int x, int y) {
    if (!game::Player1) return 0;
    const std::int64_t dx = PixelOf(game::Player1->x) - x;
    const std::int64_t dy = PixelOf(game::Player1->y) - y;
    return dx * dx + dy * dy;
}

std::uint8_t OpacityAt(int x, int y) { return hud::ProximityOpacity(DistanceSquaredToShip(x, y)); }

// Characters count from 1 and each owns three consecutive words, so character 2 reads word + 3 and
// character 3 reads word + 6. A character below 1 would index before the table's first group and
// gets 0 instead.
std::int32_t ChargeStep(const game::_player& p, int word) {
    if (p.character < 1) return 0;
    return game::ConstWord(word + kChargeWordsPerCharacter * (p.character - 1));
}

hud::ChargeThresholds ThresholdsOf(const game::_player& p) {
    return {.first = p.chargeThreshold1,
            .second = p.chargeThreshold2,
            .third = p.chargeThreshold3,
            .step1 = ChargeStep(p, game::constword::kChargeStep1),
            .step2 = ChargeStep(p, game::constword::kChargeStep2),
            .step3 = ChargeStep(p, game::constword::kChargeStep3)};
}

// Places a marker over a plane and fades it near the player's ship.
void FollowPlane(engine::Sprite* marker, const game::_player& p, bool fades) {
    // Used for every marker, in single and multiplayer. A plane that is not alive only has its
    // marker hidden; position and opacity wait until it lives again.
    if (!marker) return;
    if (!Alive(p)) {
        marker->setVisible(false);
        return;
    }
    const int x = PixelOf(p.x);
    const int y = PixelOf(p.y);
    marker->setVisible(true);
    // Converts playfield pixels to the picture: the row base is taken off first, then the scale,
    // then the margin. A plane at y 124 sits 100 scaled rows above the margin.
    marker->setPosition(
        static_cast<float>(x) * CVDNGrp::fPlayScaleX + CVDNGrp::ptPlayMargin.x,
        static_cast<float>(y - kMarkerRowBase) * CVDNGrp::fPlayScaleY + CVDNGrp::ptPlayMargin.y);
    if (!fades) return;
    // The distance is taken from the first player's ship to this plane, not from the marker's
    // place on screen. The child with tag 1 gets the same value by its own call.
    const std::uint8_t opacity = OpacityAt(x, y);
    marker->setOpacity(opacity);
    if (engine::Node* flag = marker->childByTag(1)) flag->setOpacity(opacity);
}

}  // namespace

// Runs one of three paths per frame: not playing, the first playing frame, or a normal refresh.
// The refreshes compare the game's values with the m_shown fields, so labels and frames are
// rebuilt only when something changed.
void MainInplay::visit(engine::Renderer& renderer, const engine::Transform& parentWorld) {
    const bool playing = game::SystemMode == game::kSystemGame && game::NowGameMode == game::GameModeGame;
    if (!playing) {
        // Called on every frame outside play, not only on the change, so it has to be harmless
        // when repeated.
        leavePlay();
        ReportInGameButtons(false, false);
        MenuScene::visit(renderer, parentWorld);
        return;
    }
    if (!m_inPlay) {
        // The first playing frame only sets up and returns, without refreshes, button report or
        // base visit. The next frame finds m_inPlay set, turns the layer visible and draws.
        enterPlay();
        return;
    }
    if (!isVisible()) setVisible(true);
    if (game::multiMode != 0) sortSideBar();
    refreshMarkers();
    if (game::multiMode == 0) refreshHearts();
    refreshNumbers();
    // The gauge goes before the charge button, which reads the m_shownChargeLevel stored here.
    // Swapped, the button would follow the level of the frame before.
    refreshGauge();
    refreshBombStock();
    refreshBombButton();
    refreshChargeButton();
    refreshPad();
    if (game::multiMode == 0) refreshRewardPlate();
    ReportInGameButtons(showBomb(), showTame());
    MenuScene::visit(renderer, parentWorld);
}

// Undone by leavePlay. Both swap the same two button lists, and m_inPlay keeps the swaps in pairs;
// an extra swap would leave the wrong list active.
void MainInplay::enterPlay() {
    m_inPlay = true;
    std::swap(m_buttons, m_spareButtons);
    if (game::multiMode != 0) {
        for (const Seat& seat : m_seats) {
            engine::Node* bar = seat.barTag != 0 ? childByTag(seat.barTag) : nullptr;
            const engine::Sprite* content = seat.barTag != 0 ? hud::ContentOf(*this, seat.barTag) : nullptr;
            if (!bar || !content) continue;
            // Each side bar is moved out by 1.1 of its content's width and then eased back by
            // exactly that vector, so it ends where it was laid out. A bar 200 wide starts 220 to
            // the right, waits one second and slides in for one more.
            const engine::Vec2 away{ui::FrameLayout(*content).size.width * kSideBarOffScreen, 0};
            bar->setPosition(bar->position() + away);
            bar->runAction(engine::Sequence::create(
                {engine::DelayTime::create(kSideBarEnterDelay),
                 engine::EaseInOut(engine::MoveBy::create(kSideBarEnterSeconds, -away), kSideBarEnterRate)}));
        }
    }
    // A non-zero layout mirrors the finger's horizontal offset: (30, -10) becomes (-30, -10).
    const engine::Vec2 finger =
        m_layout != 0 ? engine::Vec2{-kFingerOffset.x, kFingerOffset.y} : kFingerOffset;
    for (int& guide : m_guideTags) {
        if (guide != 0 && childByTag(guide))
            addEffectFinger(guide, CVDNGrp::ccpRate(finger.x, finger.y), kFingerDelay);
        // Cleared whether or not the child was found, so a guide gets its finger at most once and
        // later stages skip it.
        guide = 0;
    }
}

// The first block runs only on the frame that ends play; the rest repeats on every frame outside
// it. Pad and markers belong to the main scene, so hiding this layer does not hide them.
void MainInplay::leavePlay() {
    if (m_inPlay) {
        m_inPlay = false;
        setVisible(false);
        std::swap(m_buttons, m_spareButtons);
    }
    if (MainScene* scene = RunningMainScene()) {
        if (scene->padBase) scene->padBase->setVisible(false);
        if (scene->padKnob) scene->padKnob->setVisible(false);
        for (engine::Sprite* marker : scene->markers) {
            if (marker) marker->setVisible(false);
        }
    }
    // The tag must go back to 0 with the plate, because refreshRewardPlate takes a non-zero tag to
    // mean that the plate already stands.
    if (m_rewardTag != 0) {
        removeChildByTag(m_rewardTag);
        m_rewardTag = 0;
    }
}

// In multiplayer the marker is chosen by seat but the plane by the record's playerIndex, and the
// two may differ. A record with a negative rank or an index outside the player table is skipped
// before the table is read.
void MainInplay::refreshMarkers() {
    MainScene* scene = RunningMainScene();
    if (!scene) return;
    if (game::multiMode != 0) {
        for (std::size_t seat = 0; seat < storage::multiHero.size(); ++seat) {
            const storage::MultiHeroRecord& hero = storage::multiHero[seat];
            const int index = hero.playerIndex;
            if (hero.rank < 0 || index < 0 || index >= game::kPlayers) continue;
            // Seat 0's marker keeps its opacity; the others fade near the first player's ship.
            FollowPlane(scene->markers[seat], game::Player[static_cast<std::size_t>(index)], seat != 0);
        }
        return;
    }
    // In single play the second marker is the partner plane's.
    if (game::Player2) FollowPlane(scene->markers[1], *game::Player2, true);
}

// The lives last shown are kept, so the hearts are switched only when the count changes.
void MainInplay::refreshHearts() {
    if (!game::Player1 || game::Player1->lives == m_shownLives) return;
    m_shownLives = game::Player1->lives;
    for (int i = 0; i < hud::kHeartCount; ++i)
        changeVisible(Tag::kFirstHeart + i, hud::HeartShown(i, m_shownLives));
}

void MainInplay::refreshNumbers() {
    if (game::Player1 && game::Player1->score != m_shownScore) {
        m_shownScore = game::Player1->score;
        editLabelOnButton(ui::intToComma(m_shownScore), Tag::kScorePlate, m_scoreLabelTag, true);
    }
    if (game::difficultyStage != m_shownStage) {
        m_shownStage = game::difficultyStage;
        // Stages count from 0 and loop every eight, so stage 10 is shown as 3.
        editLabelOnButton(ui::intToStr(m_shownStage % 8 + 1), Tag::kStagePlate, m_stageLabelTag, true);
    }
}

// Turns the whole part of the charge and the character's thresholds into a step and a level. The
// step decides whether anything is redrawn at all; the level, compared only after that, drives the
// label and the charge button's picture.
void MainInplay::refreshGauge() {
    if (!game::Player1) return;
    const hud::ChargeGauge gauge =
        hud::ChargeGaugeOf(game::Player1->charge >> kFixedShift, ThresholdsOf(*game::Player1));
    if (gauge.step == m_shownGaugeStep) return;
    m_shownGaugeStep = gauge.step;
    if (gauge.level != m_shownChargeLevel) {
        m_shownChargeLevel = gauge.level;
        editLabelOnButton(ui::intToStr(gauge.level), Tag::kGauge, m_gaugeLabelTag, true);
        // The picture's name joins layout and level: layout 1 at level 2 asks for in_charge12.
        if (m_chargeTag != 0) changeChild(m_chargeTag, ui::strFormat("in_charge%d%d", m_layout, gauge.level));
    }
    engine::Sprite* gaugeSprite = hud::ContentOf(*this, Tag::kGauge);
    auto* bar = gaugeSprite ? dynamic_cast<engine::Sprite*>(gaugeSprite->childByTag(kGaugeBarTag)) : nullptr;
    if (!bar || !bar->spriteFrame()) return;
    const engine::SpriteFrame& frame = *bar->spriteFrame();
    // The blink of a full gauge may stop in its additive half, so the actions are ended first and
    // the normal blend restored after. In the other order the running blink could set the blend
    // again.
    bar->stopAllActions();
    blendNormal(bar);
    const bool full = gauge.step >= hud::kGaugeFullStep;
    // Step 10 is 50 wide and a full gauge 175, each times fMenuRate.
    const float width =
        CVDNGrp::fMenuRate * (full ? kGaugeFullWidth : kGaugeStepWidth * static_cast<float>(gauge.step));
    // The bar is cropped, not scaled: origin and height come from the sprite frame and only the
    // width changes, so the artwork is not squeezed.
    bar->setTextureRect({frame.rect().origin, {width, frame.rect().size.height}}, frame.isRotated(),
                        frame.originalSize());
    if (!full) return;
    // Switches between additive and normal blending every 0.05 seconds until the next change of
    // step stops it. The callbacks hold a plain pointer to the sprite that runs them.
    bar->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::CallFunc::create([bar] { blendAdditive(bar); }), engine::DelayTime::create(kBlinkSeconds),
         engine::CallFunc::create([bar] { blendNormal(bar); }), engine::DelayTime::create(kBlinkSeconds)})));
}

// Shows the count while bombs are in stock and the coin once they are gone. The shown values are
// stored only after the button is found, so a missing button is tried again next frame.
void MainInplay::refreshBombStock() {
    if (!game::Player1 || !storage::userInfo) return;
    const std::int32_t stock = game::Player1->bombs;
    const std::int32_t bought = storage::userInfo->goldBombs;
    if (stock == m_shownStock && bought == m_shownBought) return;
    engine::Node* bomb = childByTag(m_bombTag);
    if (!bomb) return;
    // Has to be worked out before m_shownBought is overwritten below, or it would always be false.
    const bool boughtChanged = bought != m_shownBought;
    m_shownStock = stock;
    m_shownBought = bought;
    const bool inStock = stock > 0;
    for (const int part : {BombPart::kTimes, BombPart::kDigit}) {
        if (engine::Node* sprite = bomb->childByTag(part)) sprite->setVisible(inStock);
    }
    if (engine::Node* coin = bomb->childByTag(BombPart::kCoin)) coin->setVisible(!inStock);
    if (inStock) {
        if (auto* digit = dynamic_cast<engine::Sprite*>(bomb->childByTag(BombPart::kDigit))) {
            // There is one digit, so larger stocks stop at 9: a stock of 12 shows 9.
            const auto shown = static_cast<std::int8_t>(std::min(stock, kLastDigitFrame));
            digit->setSpriteFrame(
                engine::SpriteFrameCache::instance().findSpriteFrame(ui::strKind("in_bomb_0", shown)));
        }
    } else if (boughtChanged) {
        refreshBombPrice();
    }
}

// Without parts only the button's content child is changed. With parts every direct child is, and
// the coin's own children too, through childOpacity.
void MainInplay::applyOpacity(int holderTag, std::uint8_t opacity, bool withParts) {
    engine::Node* holder = childByTag(holderTag);
    if (!holder) return;
    for (const auto& child : holder->children()) {
        if (!withParts && child->tag() != ui::kButtonContentTag) continue;
        child->setOpacity(opacity);
    }
    if (!withParts) return;
    if (engine::Node* coin = holder->childByTag(BombPart::kCoin)) childOpacity(coin, opacity);
}

// A held button grows to 1.07 and turns fully opaque, even with the ship beside it. Released, it
// returns to scale 1 and fades by the ship's distance from the given point, which is in playfield
// pixels, not screen units.
void MainInplay::setButtonLook(int tag, bool pressed, int pointX, int pointY, bool withParts) {
    engine::Node* holder = childByTag(tag);
    if (!holder) return;
    holder->setScale(pressed ? kPressedScale : 1);
    applyOpacity(tag, pressed ? 255 : OpacityAt(pointX, pointY), withParts);
}

// Gathers the stock, the price of the next bomb, the bomb timer, the lock bit and the touch state,
// and leaves the decision to hud::BombButtonShown. While hidden, scale and opacity keep their last
// values.
void MainInplay::refreshBombButton() {
    engine::Node* bomb = childByTag(m_bombTag);
    if (!bomb || !game::Player1 || !storage::userInfo) return;
    const std::int32_t bought = storage::userInfo->goldBombs;
    const bool shown =
        hud::BombButtonShown({.stock = game::Player1->bombs,
                              .bought = bought,
                              .affordable = game::CheckCost(hud::BombPrice(bought)) != 0,
                              .bombTimer = game::Player1->bombTimer,
                              .bombsLocked = (game::Player1->control & game::control::kNoBomb) != 0,
                              .layerTakesTouch = layerTakesTouch()});
    bomb->setVisible(shown);
    if (!shown) return;
    const hud::PixelPoint at = hud::BombButtonPoint(m_layout);
    setButtonLook(m_bombTag, MainScene::touchBomb != nullptr, at.x, at.y, true);
}

// Uses the level stored by refreshGauge instead of working it out again. Its look is applied
// without parts, so only the content child fades.
void MainInplay::refreshChargeButton() {
    engine::Node* charge = childByTag(m_chargeTag);
    if (!charge) return;
    const bool shown =
        hud::ChargeButtonShown(m_shownChargeLevel, MainScene::touchKey1wait, layerTakesTouch());
    charge->setVisible(shown);
    if (!shown) return;
    const hud::PixelPoint at = hud::ChargeButtonPoint(m_layout);
    setButtonLook(m_chargeTag, MainScene::touchTame != nullptr, at.x, at.y, false);
}

// The pad needs both the control option and a layer that takes touches. Without a first player it
// may be shown, but with opacity 0.
void MainInplay::refreshPad() {
    MainScene* scene = RunningMainScene();
    if (!scene) return;
    const bool padControl = storage::userInfo && storage::userInfo->option_control != 0;
    const bool shown = padControl && layerTakesTouch();
    std::uint8_t opacity = 0;
    if (shown && game::Player1) {
        opacity = hud::PadOpacity(MainScene::touchMove >= 0, PixelOf(game::Player1->x),
                                  PixelOf(game::Player1->y), m_layout);
    }
    for (engine::Sprite* pad : {scene->padBase, scene->padKnob}) {
        if (!pad) continue;
        pad->setVisible(shown);
        if (shown) pad->setOpacity(opacity);
    }
}

// Called every frame, but builds the plate once per stage end: the stored tag blocks a second one,
// and StageEnd returning to 0 removes the plate and clears the tag.
void MainInplay::refreshRewardPlate() {
    if (game::StageEnd == 0) {
        if (m_rewardTag != 0) removeChildByTag(m_rewardTag);
        m_rewardTag = 0;
        return;
    }
    if (m_rewardTag != 0) return;
    const StageReward reward = StageRewardOf(StageRewardCode(game::difficultyStage));
    // Plate and label are built between this call and the restore below. A new early return in
    // between would have to restore as well.
    CVDNGrp::GameDiplaySave();
    m_rewardTag = addFrame(Tag::kRewardPlate,
                           ui::strKind("in_reward0", static_cast<std::int8_t>(reward.kind)), kRewardZ);
    addLabelTTFOnButton(ui::strFormat("+%d", reward.amount), kRewardLabelSize, m_rewardTag,
                        ui::Align::kCentre | ui::Align::kMiddle, ui::Align::kCentre | ui::Align::kMiddle,
                        kRewardLabelOffset, engine::kWhite, kRewardOutline);
    fadeIn(m_rewardTag, kRewardFadeSeconds);
    addEffectClock(m_rewardTag, kRewardRise, kRewardRiseSeconds);
    CVDNGrp::GameDiplayRestore();
}

}  // namespace app
