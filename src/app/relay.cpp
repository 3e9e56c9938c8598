// The continue screen: plane choice, balances, the best score, the price of the continue, and the
// countdown that gives up by itself.
#include <algorithm>

#include "app/main_inplay.h"
#include "app/main_relay.h"
#include "app/main_scene.h"
#include "arcade/sound.h"
#include "engine/sprite.h"
#include "game/player.h"
#include "game/stage.h"
#include "scenes/popup_plane_buy.h"
#include "services/game_manager.h"
#include "storage/save_manager.h"
#include "ui/format/text.h"
#include "ui/metrics.h"

namespace app {

namespace {

using ui::CVDNGrp;

constexpr int kPlateZ = 1;
constexpr int kPlaneZ = 2;
constexpr int kButtonZ = 3;
constexpr int kDigitZ = 4;
constexpr int kPictureZ = -2;
// One above the picture, so that the lock covers the plane it belongs to.
constexpr int kLockZ = -1;
constexpr float kButtonPressScale = 1.1f;
constexpr engine::Rect kPlaneExtraHit{{-4, -4}, {8, 8}};
constexpr float kSelectFadeSeconds = 0.14f;
constexpr engine::Vec2 kDigitRise{0, 120};
constexpr float kDigitRiseSeconds = 0.4f;

constexpr int kRightMiddle = ui::Align::kRight | ui::Align::kMiddle;
constexpr int kLeftMiddle = ui::Align::kLeft | ui::Align::kMiddle;
constexpr float kBalanceLabelSize = 21;
constexpr engine::Vec2 kBalanceLabelOffset{-14, 0};
constexpr float kBalanceOutline = 10;
constexpr engine::Vec2 kBestLabelOffset{-16, 0};
constexpr float kPriceLabelSize = 22;
constexpr engine::Vec2 kPriceLabelOffset{8, 0};
constexpr float kPriceOutline = 8;

// A returning ship: in the game and coming back, shown, hidden from the arcade until it flies in.
constexpr std::int16_t kShipShown = 1;

engine::Vec2 Centre(const engine::Rect& r) {
    return {r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2};
}

}  // namespace

// Gives null when init fails, so a caller gets either a complete screen or none.
engine::RefPtr<MainRelay> MainRelay::create() {
    auto layer = engine::MakeRef<MainRelay>();
    if (!layer->init()) return nullptr;
    return layer;
}

// A level above 0 is what counts as owning a plane. Missing records and an index out of range both
// answer false, so callers may pass a selection they have not checked.
bool MainRelay::owned(int plane) const {
    if (!storage::userInfo || plane < 0 || plane >= storage::kPlaneCount) return false;
    return storage::userInfo->hero[static_cast<std::size_t>(plane)].level > 0;
}

// Builds the whole screen from the loaded records; storage::userInfo must be set, as it is read
// without a test. The one failing return comes before GameDiplaySave, so each save here meets its
// restore.
bool MainRelay::init() {
    if (!MenuScene::init(ui::SceneId::kContinue, false)) return false;
    m_pending = storage::kNoPlane;
    CVDNGrp::GameDiplaySave();
    setScale(CVDNGrp::fGameScaleX, CVDNGrp::fGameScaleY);

    const storage::UserInfo& user = *storage::userInfo;
    // m_nextTag names the node that the next add call makes, so it has to be set just before that
    // call. Later code finds the nodes again by these tags.
    m_nextTag = Tag::kPlaneFrame;
    addChildMove("relay_air_frame", kPlateZ, {0, 0});
    m_nextTag = Tag::kBest;
    addChildMove("relay_best", kPlateZ, {0, 0});
    m_nextTag = Tag::kGold;
    goldTag = addChildMove("relay_gold", kPlateZ, {0, 0});
    goldLabelTag = addLabelTTFOnButton(ui::intToComma(user.gold), kBalanceLabelSize, goldTag, kRightMiddle,
                                       kRightMiddle, kBalanceLabelOffset, engine::kWhite, kBalanceOutline);
    shownGold = user.gold;
    m_nextTag = Tag::kRuby;
    rubyTag = addChildMove("relay_ruby", kPlateZ, {0, 0});
    rubyLabelTag = addLabelTTFOnButton(ui::intToComma(user.ruby), kBalanceLabelSize, rubyTag, kRightMiddle,
                                       kRightMiddle, kBalanceLabelOffset, engine::kWhite, kBalanceOutline);
    shownRuby = user.ruby;
    const std::int32_t score = game::Player1 ? game::Player1->score : 0;
    const auto mode =
        static_cast<std::size_t>(std::clamp(game::difficultyMode, 0, storage::kRecordModeCount - 1));
    // Shows the running score once it beats the stored one: with 120000 on record and 150000 now,
    // the label reads 150000. Nothing is written to the record here.
    const std::int32_t best = std::max(score, storage::recoInfo ? storage::recoInfo->modeScore[mode] : 0);
    addLabelBMFOnButton(ui::intToComma(best), "inplay_n", Tag::kBest, kRightMiddle, kRightMiddle,
                        kBestLabelOffset, engine::kWhite);

    m_selected = user.planeInGame;
    // A static member of SpriteButton, so the value applies beyond this screen until something
    // else sets it.
    ui::SpriteButton::m_scaleBigger = kButtonPressScale;
    auto lock = engine::Sprite::createWithSpriteFrameName("relay_lock");
    // This first lock is made just to be measured and is not added to the screen.
    const engine::Vec2 lockCentre = lock ? Centre(ui::FrameLayout(*lock)) : engine::Vec2{};
    for (int i = 0; i < storage::kPlaneCount; ++i) {
        const auto plane = static_cast<std::int8_t>(i);
        // Tags run on from kFirstPlane in plane order, which lets onSelect_B turn a pressed button
        // back into a plane index.
        m_nextTag = Tag::kFirstPlane + i;
        const int tag = addButtonCenter(ui::strKind("relay_air_sel0", plane), kPlaneZ,
                                        ui::Handler(&MainRelay::onSelect_B), nullptr, kPlaneExtraHit);
        m_planeTags[static_cast<std::size_t>(i)] = tag;
        ui::SpriteButton* button = buttonOf(tag);
        if (!button) continue;
        // The button's own image marks the selection, so it starts transparent and is faded in for
        // the chosen plane. The plane picture is a separate child.
        button->setOpacity(0);
        if (auto picture = engine::Sprite::createWithSpriteFrameName(ui::strKind("relay_air0", plane))) {
            picture->setAnchorPoint({0, 0});
            button->addChild(picture, kPictureZ, kPictureTag);
        }
        // The lock is drawn over the first slot; each slot shows it over its own plane.
        if (auto slotLock = engine::Sprite::createWithSpriteFrameName("relay_lock")) {
            slotLock->setAnchorPoint({0, 0});
            // Shifts the lock by the distance between the two centres. With the lock drawn around
            // (60, 200) and a slot centred on (180, 200), it moves by (120, 0).
            slotLock->setPosition(Centre(ui::FrameLayout(*button)) - lockCentre);
            slotLock->setVisible(!owned(i));
            button->addChild(slotLock, kLockZ, kLockTag);
        }
    }
    // The plane in play may not be an owned one. Then the current plane of the records is taken if
    // it is owned, and plane 0 otherwise; onRelay_B still checks ownership before it charges.
    if (!owned(m_selected)) {
        const int current = storage::recoInfo ? storage::recoInfo->cur_hero : 0;
        m_selected = owned(current) ? current : 0;
    }
    fadeIn(m_planeTags[static_cast<std::size_t>(std::clamp(m_selected, 0, storage::kPlaneCount - 1))],
           kSelectFadeSeconds);

    m_nextTag = Tag::kGiveUp;
    addButtonCenter("relay_button_result", kButtonZ, ui::Handler(&MainRelay::onClose_B), nullptr);
    m_nextTag = Tag::kContinue;
    addButtonCenter("relay_button_continue", kButtonZ, ui::Handler(&MainRelay::onRelay_B), nullptr);
    m_price = relay::ContinuePrice(user.relays);
    if (ui::SpriteButton* button = buttonOf(Tag::kContinue)) {
        // The sign of the price picks the currency: -5 shows the ruby picture and the text 5,
        // while 5000 shows the gold picture.
        const bool rubies = m_price < 0;
        if (auto coin = engine::Sprite::createWithSpriteFrameName(rubies ? "relay_button_contruby"
                                                                         : "relay_button_contgold")) {
            coin->setAnchorPoint({0, 0});
            button->addChild(coin, 1);
            // Widened before the sign is turned, because the lowest 32-bit value has no positive
            // counterpart in 32 bits.
            const std::int64_t amount = rubies ? -static_cast<std::int64_t>(m_price) : m_price;
            addLabelTTFOnSprite(ui::intToComma(amount), kPriceLabelSize, coin.get(), kRightMiddle,
                                kLeftMiddle, kPriceLabelOffset, engine::kWhite, kPriceOutline);
        }
    }

    timerFull();
    scheduleUpdate();
    // Stays set while the offer is open; allDone and onClose_B, the two ways out, clear it.
    MainScene::touchPause = true;
    CVDNGrp::GameDiplayRestore();
    return true;
}

void MainRelay::showDigit(int digit) {
    // A tag of 0 means that no digit is on show yet.
    if (m_digitTag != 0) removeChildByTag(m_digitTag);
    m_nextTag = Tag::kDigit;
    // Saves and restores for itself, since update calls this outside init's own pair.
    CVDNGrp::GameDiplaySave();
    m_digitTag = addChildMove(ui::strKind("relay_cnt0", static_cast<std::int8_t>(digit)), kDigitZ, {0, 0});
    CVDNGrp::GameDiplayRestore();
}

void MainRelay::timerFull() {
    m_countdown.restart();
    showDigit(m_countdown.digit());
}

void MainRelay::update(float dt) {
    if (MenuScene::noBack()) return;
    // The countdown stands still while another popup lies on top, so the player loses no time in
    // the purchase popup.
    if (!popupArray.empty() && popupArray.back() != this) return;
    switch (m_countdown.advance(dt)) {
        case relay::Countdown::Tick::kNone:
            return;
        case relay::Countdown::Tick::kRunOut:
            // Running out is the same as pressing the give-up button; onClose_B does not use its
            // argument.
            onClose_B(nullptr);
            return;
        case relay::Countdown::Tick::kNextDigit:
            showDigit(m_countdown.digit());
            CVDNGrp::GameDiplaySave();
            // Needs the tag that showDigit has just stored. The first digit comes from timerFull
            // and so appears without this effect.
            addEffectClock(m_digitTag, kDigitRise, kDigitRiseSeconds);
            CVDNGrp::GameDiplayRestore();
            return;
    }
}

void MainRelay::onSelect_B(ui::SpriteButton* button) {
    const int i = pushButton(Tag::kFirstPlane, button);
    if (i < 0 || i >= storage::kPlaneCount) return;
    if (owned(i)) {
        selectHero(i);
        return;
    }
    // Remembered for postPopup, which selects the plane if the purchase made it owned.
    m_pending = i;
    auto popup = scenes::PopupPlaneBuy::create();
    if (!popup) return;
    popup->init(i, false);
    addPopup(popup, ui::SceneId::kPlanePurchase);
}

void MainRelay::selectHero(int plane) {
    // Choosing the selected plane again does nothing, as it would otherwise be faded out and in at
    // once. Ownership is not tested here; both callers do that first.
    if (plane == m_selected || plane < 0 || plane >= storage::kPlaneCount) return;
    if (m_selected >= 0 && m_selected < storage::kPlaneCount)
        fadeOut(m_planeTags[static_cast<std::size_t>(m_selected)], kSelectFadeSeconds,
                ui::FadeOutMode::kLeave);
    fadeIn(m_planeTags[static_cast<std::size_t>(plane)], kSelectFadeSeconds);
    m_selected = plane;
}

void MainRelay::refreshLocks() {
    for (int i = 0; i < storage::kPlaneCount; ++i) {
        ui::SpriteButton* button = buttonOf(m_planeTags[static_cast<std::size_t>(i)]);
        if (engine::Node* lock = button ? button->childByTag(kLockTag) : nullptr) lock->setVisible(!owned(i));
    }
}

void MainRelay::postPopup() {
    if (m_pending != storage::kNoPlane && owned(m_pending)) selectHero(m_pending);
    // Cleared whether or not the plane was bought, so a later popup cannot select it by surprise.
    m_pending = storage::kNoPlane;
    refreshLocks();
}

void MainRelay::onRelay_B(ui::SpriteButton*) {
    // Tested before subCost, so a plane that is not owned costs nothing.
    if (!owned(m_selected)) return;
    if (MenuScene::subCost(m_price)) {
        allDone();
    } else {
        lackCost(m_price);
    }
}

// Runs once the price is paid: writes and saves the records, puts the player back into the game,
// and then takes the screen down.
void MainRelay::allDone() {
    relay::RecordContinue(m_selected);
    storage::SaveManager::getInstance()->saveDataRecord();

    if (game::Player1) {
        // Planes count from 0 here and from 1 in the call, so plane 2 is passed as 3.
        game::PlayerStartSet(0, m_selected % storage::kPlaneCount + 1);
        game::_player& p = *game::Player1;
        game::RetryTimer[0] = 0;
        p.state = game::playerstate::kReturningInGame;
        p.shipDisplay = kShipShown;
        p.control |= game::control::kHidden;
        // Makes both inputs equal, so a button held during the offer does not look newly pressed.
        p.previousInput = p.input;
    }

    services::GameManager::getInstance()->easyTracker("SingleRelay", 0, " ", " ", " ", " ");
    arcade::EffectUnload();

    MainScene* scene = RunningMainScene();
    // Leaving may drop the last outside reference to this object, so one is held until the
    // function ends.
    const engine::RefPtr<MainRelay> self(this);
    leave();
    if (scene) {
        // A missing node or one of another type gives null, and the step is skipped.
        if (auto* hud = dynamic_cast<MainInplay*>(scene->childByTag(ui::SceneId::kHeadUpDisplay)))
            hud->enableTouch();
    }
    MainScene::touchPause = false;
}

void MainRelay::leave() {
    // removePopup may release this object, yet removeFromParent is still to be called on it.
    const engine::RefPtr<MainRelay> self(this);
    removePopup();
    removeFromParent();
}

void MainRelay::onClose_B(ui::SpriteButton*) {
    const engine::RefPtr<MainRelay> self(this);
    leave();
    for (game::_player* p : {game::Player1, game::Player2}) {
        // Clears the in-game bit alone and keeps the other state bits; a player that does not
        // exist is passed over.
        if (p) p->state = static_cast<std::uint16_t>(p->state & ~game::playerstate::kInGame);
    }
    MainScene::touchPause = false;
}

void MainRelay::keyBackClicked() {
    engine::Layer::keyBackClicked();
    if (MenuScene::noBack()) return;
    onClose_B(nullptr);
}

}  // namespace app
