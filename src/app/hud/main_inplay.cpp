// The head-up display's life cycle and layout: the plates, labels, gauge and buttons it is built of, the
// bomb and charge buttons of the chosen layout, pause and the back key.
#include "app/main_inplay.h"

#include <algorithm>
#include <string>

#include "app/hud/parts.h"
#include "app/hud/rules.h"
#include "app/main_scene.h"
#include "arcade/actv.h"
#include "arcade/input.h"
#include "engine/actions/composite.h"
#include "engine/actions/instant.h"
#include "engine/director.h"
#include "engine/sprite_frame_cache.h"
#include "game/boot.h"
#include "game/mode.h"
#include "game/multi.h"
#include "game/player.h"
#include "game/stage.h"
#include "scenes/popup_option.h"
#include "ui/format/text.h"
#include "ui/metrics.h"

namespace app {

namespace {

using ui::CVDNGrp;

// The layer's touches are handled after the game's and the popups'.
constexpr int kTouchPriorityShift = 99;
constexpr float kButtonPressScale = 1.1f;
// An origin moved by -2 and a size grown by 4 widen the touch area by 2 on every side.
constexpr engine::Rect kRoundButtonExtraHit{{-2, -2}, {4, 4}};

constexpr int kBarZ = 1;
constexpr int kPlateZ = 2;
constexpr int kButtonZ = 3;
constexpr int kGuideZ = 4;

constexpr float kHeartStep = 26;

// Label placements (design units) and sizes.
constexpr int kRightMiddle = ui::Align::kRight | ui::Align::kMiddle;
constexpr int kCentre = ui::Align::kCentre | ui::Align::kMiddle;
constexpr int kLeftMiddle = ui::Align::kLeft | ui::Align::kMiddle;
constexpr engine::Vec2 kScoreLabelOffset{-16, 0};
constexpr engine::Vec2 kBestLabelOffset{-8.5f, 0};
constexpr engine::Vec2 kStageLabelOffset{-17, -1};
// Between the caption and the trough.
constexpr engine::Vec2 kGaugeLabelOffset{48, -3};
constexpr engine::Vec2 kGaugeBarShift{-68.5f, -11};
constexpr float kPriceLabelSize = 22;
constexpr engine::Vec2 kPriceLabelOffset{14, 0};

const char* const kScoreFont = "inplay_n";
const char* const kSmallFont = "inplay_s";

}  // namespace

engine::RefPtr<MainInplay> MainInplay::create() {
    auto layer = engine::MakeRef<MainInplay>();
    if (!layer->init()) return nullptr;
    return layer;
}

// The tag travels through m_nextTag, which addChildMove gives to the node it makes; callers find
// the holder again by the returned tag. Frames go in at {0, 0}, so their place on the screen comes
// from their own canvas.
int MainInplay::addFrame(int tag, std::string_view name, int z) {
    m_nextTag = tag;
    return addChildMove(name, z, {0, 0});
}

// Builds what stays for the whole game. The bomb and charge buttons are left to initButton, since
// they depend on the chosen layout and may be rebuilt.
bool MainInplay::init() {
    if (!MenuScene::init(ui::SceneId::kHeadUpDisplay, false)) return false;
    setTouchPriority(touchPriority() + kTouchPriorityShift);

    m_inPlay = true;
    m_shownScore = 0;
    m_shownStage = game::difficultyStage;
    // The gauge step runs from 0 to 34 and so never equals -1: a comparison with the shown step
    // finds a difference the first time.
    m_shownLives = -1;
    m_shownGaugeStep = -1;
    m_shownChargeLevel = 0;
    m_rewardTag = 0;
    m_spareButtons.clear();

    CVDNGrp::GameDiplaySave();
    // The layer itself carries the game scale, which is why storeButtonRect multiplies frame sizes
    // by the same two factors.
    setScale(CVDNGrp::fGameScaleX, CVDNGrp::fGameScaleY);
    buildTopBar();
    if (game::multiMode != 0) {
        buildMultiBars();
    } else {
        buildSingleBars();
    }
    buildGauge();

    // This setting is static and shared by all sprite buttons, so it is set again before each
    // group of buttons made here and in initButton.
    ui::SpriteButton::m_scaleBigger = kButtonPressScale;
    // The pause and emote buttons share one tag because a game has only one of them: a multiplayer
    // game cannot be paused from here and gets the emote button instead.
    m_nextTag = Tag::kPauseOrEmote;
    if (game::multiMode != 0) {
        addButtonCenter("in_emo_btn", kButtonZ, ui::Handler(&MainInplay::onEmoticon_B), nullptr,
                        kRoundButtonExtraHit);
        initEmoticonBox();
    } else {
        addButtonCenter("in_pause", kButtonZ, ui::Handler(&MainInplay::onPause_B), nullptr,
                        kRoundButtonExtraHit);
    }
    CVDNGrp::GameDiplayRestore();
    // 0 stands for "not built". Until initButton runs, showBomb and showTame therefore answer
    // false, and initButton finds no old button to remove.
    m_bombTag = 0;
    m_chargeTag = 0;
    m_rewardTag = 0;
    return true;
}

// Plates must exist before their labels, because a label is attached to its plate by tag. The best
// score plate belongs to multiplayer games only, and sortSideBar keeps its label up to date.
void MainInplay::buildTopBar() {
    addFrame(Tag::kTop, "in_top", kBarZ);
    const bool multi = game::multiMode != 0;
    addFrame(Tag::kScorePlate, multi ? "in_score_mul" : "in_score_sin", kPlateZ);
    if (multi) {
        addFrame(Tag::kBestPlate, "in_score_1st", kPlateZ);
        m_bestLabelTag = addLabelBMFOnButton("0", kScoreFont, Tag::kBestPlate, kRightMiddle, kRightMiddle,
                                             kBestLabelOffset, engine::kWhite);
    }
    m_scoreLabelTag = addLabelBMFOnButton("0", kScoreFont, Tag::kScorePlate, kRightMiddle, kRightMiddle,
                                          kScoreLabelOffset, engine::kWhite);
    addFrame(Tag::kStagePlate, "in_stage", kPlateZ);
    // The stage number wraps after eight: difficulty stage 0 shows 1, stage 7 shows 8 and stage 8
    // shows 1 again. The clamp on the mode below keeps the overlay's frame among the four from 0
    // to 3.
    m_stageLabelTag =
        addLabelBMFOnButton(ui::intToStr(game::difficultyStage % 8 + 1), kSmallFont, Tag::kStagePlate,
                            kRightMiddle, kCentre, kStageLabelOffset, engine::kWhite);
    hud::AddOverlay(
        childByTag(Tag::kStagePlate),
        ui::strKind("in_stage_d0", static_cast<std::int8_t>(std::clamp(game::difficultyMode, 0, 3))), 1, 1);
}

void MainInplay::buildSingleBars() {
    for (int i = 0; i < hud::kHeartCount; ++i) {
        m_nextTag = Tag::kFirstHeart + i;
        // Hearts stand in a row 26 units apart, from 0 for the first to 104 for the fifth. Which
        // of them show is a matter for hud::HeartShown.
        addChildCenter("in_heart", kPlateZ, {kHeartStep * static_cast<float>(i), 0});
    }
}

void MainInplay::buildGauge() {
    addFrame(Tag::kGauge, "in_gage000", kPlateZ);
    m_gaugeLabelTag = addLabelBMFOnButton("0", kSmallFont, Tag::kGauge, kLeftMiddle, kCentre,
                                          kGaugeLabelOffset, engine::kWhite);
    engine::Sprite* gauge = hud::ContentOf(*this, Tag::kGauge);
    auto bar = engine::Sprite::createWithSpriteFrameName("in_gage001");
    if (!gauge || !bar) return;
    // With the anchor in the lower-left corner the left end stays put, so a wider texture
    // rectangle extends the bar to the right only.
    bar->setAnchorPoint({0, 0});
    bar->setPosition(CVDNGrp::ccpRate(kGaugeBarShift.x, kGaugeBarShift.y));
    gauge->addChild(bar, 1, kGaugeBarTag);
    // The bar grows from nothing as the charge builds.
    const engine::SpriteFrame& frame = *bar->spriteFrame();
    // Only the width is cut to 0. The frame's origin, height, rotation and original size are
    // passed on unchanged, so that the bar keeps its place in the sheet and on its canvas.
    bar->setTextureRect({frame.rect().origin, {0, frame.rect().size.height}}, frame.isRotated(),
                        frame.originalSize());
}

// The layout-dependent buttons are first built here, together with their guides.
void MainInplay::onEnterTransitionDidFinish() {
    MenuScene::onEnterTransitionDidFinish();
    initButton(true);
}

// Works out the window rectangle of a button from its holder's origin, which is the button's
// centre, and its scaled graphic. A graphic of 80 by 60 at scale 1.5 covers 120 by 90; centred on
// (400, 100) its origin is (340, 55). When the holder or content is missing, the rectangle keeps
// its former value.
void MainInplay::storeButtonRect(int tag, engine::Rect& rect) {
    const engine::Node* holder = childByTag(tag);
    const engine::Sprite* content = hud::ContentOf(*this, tag);
    if (!holder || !content) return;
    const engine::Rect layout = ui::FrameLayout(*content);
    const engine::Size size{layout.size.width * CVDNGrp::fGameScaleX,
                            layout.size.height * CVDNGrp::fGameScaleY};
    const engine::Vec2 centre = holder->convertToWorldSpace({0, 0});
    rect = {{centre.x - size.width / 2, centre.y - size.height / 2}, size};
}

// Can be called again after the layout option changes. The new buttons reuse the fixed tags of the
// old ones, so the old ones have to go first, or a lookup by tag could find the wrong node.
void MainInplay::initButton(bool withGuides) {
    if (m_bombTag != 0) removeButton(m_bombTag);
    if (m_chargeTag != 0) removeButton(m_chargeTag);
    for (int& guide : m_guideTags) {
        if (guide != 0) removeChildByTag(guide);
        guide = 0;
    }
    CVDNGrp::GameDiplaySave();
    ui::SpriteButton::m_scaleBigger = kButtonPressScale;
    // A stored option outside the known layouts is clamped, because the number becomes part of the
    // frame names below; without a user record layout 0 is used.
    m_layout =
        storage::userInfo ? std::clamp(storage::userInfo->option_button, 0, storage::kMaxOptionButton) : 0;
    const auto layout = static_cast<std::int8_t>(m_layout);
    MainScene* scene = RunningMainScene();

    const std::string bombFrame = ui::strKind("in_bomb0", layout);
    // Made as plain frames without a touch handler, unlike the pause button; the scene gets their
    // window rectangles at the end instead.
    m_bombTag = addFrame(Tag::kBomb, bombFrame, kButtonZ);
    engine::Node* bomb = childByTag(m_bombTag);
    // The stock and price are drawn by the right-hand button; the left-hand one carries them alike.
    const engine::Vec2 shift = hud::FrameCentre(bombFrame) - hud::FrameCentre("in_bomb0");
    hud::AddOverlay(bomb, "in_bomb_x", 1, BombPart::kTimes, shift);
    hud::AddOverlay(bomb, "in_bomb_0", 1, BombPart::kDigit, shift);
    hud::AddOverlay(bomb, "in_bomb_gold", 1, BombPart::kCoin, shift);
    // The old price label went away with the old coin. Clearing its tag makes refreshBombPrice
    // create a new label rather than edit one that is gone.
    m_bombPriceLabelTag = 0;
    refreshBombPrice();
    // Matches the digit 0 just laid over the button, whereas -1 is no possible number of bombs
    // bought.
    m_shownStock = 0;
    m_shownBought = -1;

    m_chargeTag =
        addFrame(Tag::kCharge, ui::strFormat("in_charge%d%d", m_layout, m_shownChargeLevel), kButtonZ);

    if (withGuides) {
        for (int i = 0; i < static_cast<int>(m_guideTags.size()); ++i) {
            m_nextTag = Tag::kFirstGuide + i;
            m_guideTags[static_cast<std::size_t>(i)] =
                addChildCenter(ui::strKind("in_guide0", static_cast<std::int8_t>(i)), kGuideZ, {0, 0});
            // The guides are drawn beside the right-hand buttons.
            if (m_layout != 0) {
                if (engine::Node* guide = childByTag(m_guideTags[static_cast<std::size_t>(i)]))
                    guide->setScaleX(-1);
            }
        }
    }
    CVDNGrp::GameDiplayRestore();
    // Done last, when the new holders are in place. These rectangles are also what
    // ReportInGameButtons takes the key finger targets from.
    if (scene) {
        storeButtonRect(m_bombTag, scene->bombRect);
        storeButtonRect(m_chargeTag, scene->chargeRect);
    }
}

void MainInplay::refreshBombPrice() {
    engine::Node* bomb = childByTag(m_bombTag);
    auto* coin = bomb ? dynamic_cast<engine::Sprite*>(bomb->childByTag(BombPart::kCoin)) : nullptr;
    if (!coin) return;
    const std::int32_t bought = storage::userInfo ? storage::userInfo->goldBombs : 0;
    const std::int32_t price = hud::BombPrice(bought);
    // The first two bombs of a game cost gold, the third rubies.
    constexpr std::int32_t kGoldBombs = 2;
    coin->setSpriteFrame(engine::SpriteFrameCache::instance().findSpriteFrame(
        bought < kGoldBombs ? "in_bomb_gold" : "in_bomb_ruby"));
    // A negative price marks rubies and is shown without its sign, so -30 reads 30. It is widened
    // before the negation because the lowest 32-bit value has no positive counterpart.
    const char* text = ui::intToComma(price < 0 ? -static_cast<std::int64_t>(price) : price);
    if (m_bombPriceLabelTag != 0) {
        // The label takes over the coin's visibility, so a refresh does not bring up a price whose
        // coin is hidden.
        editLabelOnSprite(text, coin, m_bombPriceLabelTag, coin->isVisible());
        return;
    }
    CVDNGrp::GameDiplaySave();
    m_bombPriceLabelTag =
        addLabelTTFOnSprite(text, kPriceLabelSize, coin, kCentre, kCentre, kPriceLabelOffset, engine::kWhite);
    CVDNGrp::GameDiplayRestore();
}

bool MainInplay::showBomb() const {
    const engine::Node* bomb = m_bombTag != 0 ? childByTag(m_bombTag) : nullptr;
    return bomb && bomb->isVisible();
}

bool MainInplay::showTame() const {
    const engine::Node* charge = m_chargeTag != 0 ? childByTag(m_chargeTag) : nullptr;
    return charge && charge->isVisible();
}

// The button is not looked at, which lets keyBackClicked call this with null.
void MainInplay::onPause_B(ui::SpriteButton*) {
    MainScene::touchPause = true;
    addPopup(scenes::PopupOption::create(), ui::SceneId::kOptions);
}

void MainInplay::keyBackClicked() {
    engine::Layer::keyBackClicked();
    if (MenuScene::noBack() || game::multiMode != 0) return;
    // Outside play the back key acts as a machine button: start during the ending, shot in the
    // other modes. In play it presses shot while the game is paused and opens the options
    // otherwise. The bits are added with OR, so other keys held in IOKey1 survive.
    if (game::NowGameMode != game::GameModeGame) {
        arcade::IOKey1 |= game::NowGameMode == game::GameModeEnding ? key::kStart : key::kShot;
    } else if (arcade::NowPause != 0) {
        arcade::IOKey1 |= key::kShot;
    } else {
        onPause_B(nullptr);
    }
}

void MainInplay::blendNormal(engine::Sprite* sprite) {
    // Normal blending here means premultiplied alpha: the source colour is added as it is, not
    // multiplied by its alpha again.
    if (sprite) sprite->setBlendFunc(engine::kBlendPremultiplied);
}

void MainInplay::blendAdditive(engine::Sprite* sprite) {
    if (sprite) sprite->setBlendFunc(engine::kBlendAdditive);
}

}  // namespace app
