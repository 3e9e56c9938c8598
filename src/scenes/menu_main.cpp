/*
 * Builds the main menu from the kPictures table and reacts to its four cards. The backdrop is set
 * up in init, but the cards are added only when the entering transition has finished, each as a
 * plate and a button that pictureDraw flies into place. The single and multiplayer cards swing in
 * their first handler and leave through leaveFor in their second; the other two do their work in
 * the first. Once the cards have landed, a timer leads to postPopup for a waiting purchase, the
 * hint or the chest finger. storage::userInfo and storage::recoInfo must point at records by then.
 */
#include "scenes/menu_main.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "arcade/sound.h"
#include "engine/actions/composite.h"
#include "engine/actions/ease.h"
#include "engine/actions/interval.h"
#include "engine/director.h"
#include "engine/transition.h"
#include "services/game_manager.h"
#include "services/multi/invitation.h"
#include "services/native_utils.h"
#include "storage/init_table.h"
#include "storage/records.h"
#include "storage/save_manager.h"
#include "ui/metrics.h"
#include "ui/upcalls.h"

namespace scenes {

namespace {

using Handler = void (MenuMain::*)(ui::SpriteButton*);

// The main menu's bit in MenuScene::onceIn.
constexpr std::uint32_t kMainMenuOnce = 4;

// The sign-in question before leaderboards, achievements and multiplayer.
constexpr int kSignInBox = 0x2004;
struct SignInFor {
    static constexpr int kLeaderboards = 0;
    static constexpr int kAchievements = 1;
    static constexpr int kMultiplayer = 2;
};

// A flight into place: offset in sizes of the picture, turn in degrees, seconds.
struct Flight {
    // Counted towards the resting place: 1.4 starts the picture 1.4 widths to the left and moves
    // it right.
    float dx;
    float dy;
    float turn;
    float time;
    float delay;
};

// One card. Plate and button are separate nodes with their own flights, so the button can follow
// its plate; the caption is attached to the button and has no flight of its own.
struct Picture {
    const char* plate;
    const char* button;
    float pressAngle;
    engine::Rect extraHit;
    Flight plateFlight;
    Flight buttonFlight;
    const char* text;
    int firstText;
    int lastText;
    Handler first;
    Handler second;
};

constexpr std::array kPictures{
    Picture{.plate = "mmenu_single_bg",
            .button = "mmenu_single_button",
            .pressAngle = -21,
            .extraHit = {},
            .plateFlight = {1.4f, -0.4f, 90, 0.4f, 0},
            .buttonFlight = {1.4f, -0.5f, 140, 0.4f, 0.3f},
            .text = "mmenu_single_text",
            .firstText = 8,
            .lastText = 21,
            .first = &MenuMain::onSingle_B,
            .second = &MenuMain::onSingle_P},
    Picture{.plate = "mmenu_leader_bg",
            .button = "mmenu_leader_button",
            .pressAngle = 15,
            .extraHit = {},
            .plateFlight = {-1.4f, -0.6f, -110, 0.3f, 0},
            .buttonFlight = {-1.4f, -0.7f, -180, 0.3f, 0.2f},
            .text = "mmenu_leader_text",
            .firstText = 4,
            .lastText = 17,
            .first = &MenuMain::onLeader_B,
            .second = &MenuMain::onLeader_P},
    Picture{.plate = "mmenu_achieve_bg",
            .button = "mmenu_achieve_button",
            .pressAngle = -18,
            .extraHit = {},
            .plateFlight = {1.4f, 0.6f, 110, 0.35f, 0},
            .buttonFlight = {1.4f, 0.7f, 180, 0.3f, 0.25f},
            .text = "mmenu_achieve_text",
            .firstText = 10,
            .lastText = 23,
            .first = &MenuMain::onAchieve_B,
            .second = &MenuMain::onAchieve_P},
    // The multiplayer card's touch reaches further up and down than its picture.
    Picture{.plate = "mmenu_multi_bg",
            .button = "mmenu_multi_button",
            .pressAngle = 11,
            .extraHit = {{0, 35}, {0, -70}},
            .plateFlight = {-1.4f, 0.4f, -90, 0.45f, 0},
            .buttonFlight = {-1.4f, 0.5f, -140, 0.4f, 0.35f},
            .text = "mmenu_multi_text",
            .firstText = 6,
            .lastText = 19,
            .first = &MenuMain::onMulti_B,
            .second = &MenuMain::onMulti_P},
};

constexpr int kPlateZ = 1;
constexpr int kButtonZ = 2;
constexpr int kDecorationZ = 0;
constexpr int kHintZ = 10;
constexpr int kTextTag = 161;

constexpr float kPictureScaleBigger = 1.17f;
constexpr float kFlightEaseRate = 2;
constexpr float kTextFrameSeconds = 0.1f;
// Equals the arrival of the slowest button, the multiplayer card's 0.35 s delay plus 0.4 s flight.
// If a flight in kPictures grows longer than that, this must grow with it.
constexpr float kTextHiddenSeconds = 0.75f;
constexpr float kTextFadeInSeconds = 0.4f;
// Later than the last landing at 0.75 s, so that no finger or purchase message comes up over
// flying cards.
constexpr float kNewDaySeconds = 1.1f;

// The bullet belts part from the centre line as the window grows shorter than 1.8 heights per width.
constexpr float kBeltRatio = 1.8f;
constexpr float kBeltMaxShift = 0.21f;
constexpr float kBeltSpan = 240;
constexpr float kBeltSide = 1;

constexpr float kSwingSeconds = 0.3f;
constexpr float kSwingRest = 0.28f;
constexpr float kSwingEaseRate = 2;
// Falls inside the rest at the far end of the swing, which lasts from 0.3 to 0.58 s.
constexpr float kSwingReleaseDelay = 0.48f;
// Covers the whole swing, 0.3 + 0.28 + 0.3 = 0.88 s, so that no touch starts another one while the
// card moves.
constexpr float kSwingNoTouchSeconds = 1.0f;

constexpr engine::Vec2 kHintFinger{-50, -50};
constexpr engine::Vec2 kChestFinger{0, -30};
constexpr float kFingerDelay = 0.28f;
constexpr float kLeaveFadeSeconds = 0.28f;

ui::ButtonHandler AsButtonHandler(Handler handler) { return ui::Handler(handler); }

void ShowBox(int kind, int argument) {
    if (ui::MenuScene* holder = ui::MenuScene::getPopup())
        holder->addPopup(ui::PopupBoxCreate(kind, argument), ui::SceneId::kMessageBox);
}

// Scales the centred backdrop up so that it fills windows taller or wider than its design.
void CoverWindow(engine::Node* backdrop) {
    if (!backdrop) return;
    const engine::Size size = backdrop->contentSize();
    if (size.width <= 0 || size.height <= 0 || ui::CVDNGrp::fMenuScaleX <= 0 || ui::CVDNGrp::fMenuScaleY <= 0)
        return;
    // The menu layer is itself scaled by fMenuScaleX and fMenuScaleY, so the window is divided by
    // them first. A 720 by 1600 window at scales of 1.5 is 480 by 1066.7 units; a 480 by 800
    // backdrop then needs max(1, 1, 1.33) = 1.33. The floor of 1 keeps the backdrop from
    // shrinking.
    const engine::Size window = ui::CVDNGrp::szWindow;
    backdrop->setScale(std::max({1.0f, window.width / ui::CVDNGrp::fMenuScaleX / size.width,
                                 window.height / ui::CVDNGrp::fMenuScaleY / size.height}));
}

}  // namespace

engine::RefPtr<MenuMain> MenuMain::create() {
    auto layer = engine::MakeRef<MenuMain>();
    if (!layer->init()) return nullptr;
    return layer;
}

MenuMain::~MenuMain() { unload(); }

bool MenuMain::init() {
    if (!MenuScene::init(ui::SceneId::kMainMenu, true)) return false;
    services::GameManager* manager = services::GameManager::getInstance();
    manager->easyTracker("MenuMain", 0, " ", " ", " ", " ");
    manager->checkNewday();
    checkOn(kMainMenuOnce);
    setScale(ui::CVDNGrp::fMenuScaleX, ui::CVDNGrp::fMenuScaleY);
    // Both marks belong to this one menu: a purchase is offered at most once per menu, and the
    // hint waits until postPopup gets to it.
    m_hintPending = true;
    m_purchaseOffered = false;

    addBackground("mmenu_bg");
    // The backdrop is looked up by its tag, so it has to be added before this call.
    CoverWindow(childByTag(ui::kBackgroundTag));
    addChildCenter("mmenu_clip", kDecorationZ, {0, 0});
    const engine::Size window = ui::CVDNGrp::szWindow;
    // A window 1.6 times as high as wide gives 1.8 - 1.6 = 0.2, which moves the belts 48 units
    // each way; at 1.5 the 0.3 is capped at 0.21, or 50.4 units. Above 1.8 the shift turns
    // negative, without a lower cap, and the belts move the opposite ways.
    const float shift = std::min(kBeltRatio - window.height / window.width, kBeltMaxShift);
    addChildCenter("mmenu_bg_bullet1", kDecorationZ, {kBeltSide, -kBeltSpan * shift});
    addChildCenter("mmenu_bg_bullet2", kDecorationZ, {-kBeltSide, kBeltSpan * shift});

    arcade::MusicTitle();
    return true;
}

void MenuMain::onEnterTransitionDidFinish() {
    MenuScene::onEnterTransitionDidFinish();

    for (const Picture& picture : kPictures) {
        const int tag = addChildMove(picture.plate, kPlateZ, {0, 0});
        const Flight& f = picture.plateFlight;
        pictureDraw(tag, f.dx, f.dy, f.turn, f.time, f.delay);
    }
    // This belongs to the class, not to one button, so it keeps this value after the menu is gone
    // until other code sets it.
    ui::SpriteButton::m_scaleBigger = kPictureScaleBigger;
    for (const Picture& picture : kPictures) {
        const int tag =
            addPictureCenter(picture.button, kButtonZ, AsButtonHandler(picture.first),
                             AsButtonHandler(picture.second), picture.pressAngle, picture.extraHit);
        const Flight& f = picture.buttonFlight;
        pictureDraw(tag, f.dx, f.dy, f.turn, f.time, f.delay);
        // The caption shows once the card has landed.
        addAnimation(picture.text, picture.firstText, picture.lastText, ui::AnimationType::kForever, {0, 0},
                     kTextFrameSeconds, tag, kTextTag);
        engine::Node* holder = childByTag(tag);
        engine::Node* card = holder ? holder->childByTag(ui::kButtonContentTag) : nullptr;
        if (card) {
            if (engine::Node* text = holder->childByTag(kTextTag)) {
                // The captions are drawn where they show on the design canvas: they sit on the card's
                // canvas, which turns and flies with it.
                text->setAnchorPoint(card->anchorPoint());
                text->setPosition(card->position());
                text->runAction(engine::Sequence::create({engine::FadeOut::create(0),
                                                          engine::DelayTime::create(kTextHiddenSeconds),
                                                          engine::FadeIn::create(kTextFadeInSeconds)}));
            }
        }
    }

    MenuUIInit(ui::BarMode::kMainMenu);
    scheduleOnce(&MenuMain::newDay, kNewDaySeconds);

    // A pending invitation goes before signing in, and its mark is cleared before the call so that
    // it is handled once.
    if (services::invitationAsk) {
        services::invitationAsk = false;
        friendInvitation(nullptr);
    } else if (firstTime && storage::SaveManager::getInstance()->loginApp) {
        services::NativeUtils::signIn();
    }
    services::GameManager::getInstance()->getAsyncUTC();
}

// Puts the node back by the offset and turns it by -turn, then animates both the other way, so it
// ends where it was added and at rotation 0. With a width of 200 and dx 1.4 it starts 280 to the
// left. Call it once per node, while the node stands at its goal, since the current position is
// taken as the goal.
void MenuMain::pictureDraw(int tag, float dx, float dy, float turn, float time, float delay) {
    engine::Node* child = childByTag(tag);
    if (!child) return;
    const engine::Node* picture = child->childByTag(ui::kButtonContentTag);
    // Without a picture inside the node the offset is zero, and only the turn is seen.
    const engine::Size size = picture ? picture->contentSize() : engine::Size{};
    const engine::Vec2 offset{size.width * dx, size.height * dy};
    child->setRotation(-turn);
    child->setPosition(child->position() - offset);
    child->runAction(engine::Sequence::create(
        {engine::DelayTime::create(delay),
         engine::Spawn::create({engine::EaseOut(engine::MoveBy::create(time, offset), kFlightEaseRate),
                                engine::EaseOut(engine::RotateBy::create(time, turn), kFlightEaseRate)})}));
}

// Swings the button's parent rather than the button. The move is taken back with -swing, but the
// turn is not, so the card keeps its new angle.
void MenuMain::pictureSelect(ui::SpriteButton* button, float x, float y, float angle) {
    if (!button) return;
    if (engine::Node* holder = button->parent()) {
        const engine::Vec2 swing = engine::Vec2{x, y} * ui::CVDNGrp::fMenuRate;
        holder->runAction(engine::Sequence::create(
            {engine::Spawn::create(
                 {engine::EaseInOut(engine::MoveBy::create(kSwingSeconds, swing), kSwingEaseRate),
                  engine::EaseInOut(engine::RotateTo::create(kSwingSeconds, angle), kSwingEaseRate)}),
             engine::DelayTime::create(kSwingRest),
             engine::EaseInOut(engine::MoveBy::create(kSwingSeconds, -swing), kSwingEaseRate)}));
    }
    button->setReleaseDelay(kSwingReleaseDelay);
    notouchDelay(kSwingNoTouchSeconds);
}

void MenuMain::onSingle_B(ui::SpriteButton* button) { pictureSelect(button, 70, -90, -11); }

void MenuMain::onSingle_P(ui::SpriteButton*) {
    storage::UserInfo& user = *storage::userInfo;
    // A cur_hero below 0 becomes plane 0.
    user.planeChosen = std::max(storage::recoInfo->cur_hero, 0);
    user.randomPlane = 0;
    leaveFor(ui::SceneCode::kSingleSelect);
}

void MenuMain::onMulti_B(ui::SpriteButton* button) {
    services::GameManager::getInstance()->getAsyncUTC();
    if (services::NativeUtils::isSignedIn()) {
        pictureSelect(button, -75, -40, 35);
        return;
    }
    // A set state keeps this release from reaching onMulti_P.
    if (button) button->setState(1);
    ShowBox(kSignInBox, SignInFor::kMultiplayer);
}

void MenuMain::onMulti_P(ui::SpriteButton*) {
    storage::UserInfo& user = *storage::userInfo;
    user.planeChosen = std::max(storage::recoInfo->cur_hero, 0);
    user.randomPlane = 0;
    leaveFor(ui::SceneCode::kMultiQuickMatch);
}

// The page or the question opens in this first handler, which leaves onLeader_P empty; the
// achievements pair works the same way.
void MenuMain::onLeader_B(ui::SpriteButton*) {
    if (services::NativeUtils::isSignedIn()) {
        services::NativeUtils::showLeaderboards();
    } else {
        ShowBox(kSignInBox, SignInFor::kLeaderboards);
    }
}

void MenuMain::onAchieve_B(ui::SpriteButton*) {
    if (services::NativeUtils::isSignedIn()) {
        services::NativeUtils::showAchievements();
    } else {
        ShowBox(kSignInBox, SignInFor::kAchievements);
    }
}

void MenuMain::onLeader_P(ui::SpriteButton*) {}

void MenuMain::onAchieve_P(ui::SpriteButton*) {}

void MenuMain::newDay(float) { postPopup(); }

// Does at most one thing per call. When a purchase takes its turn the hint stays pending for the
// next call, and the chest finger comes only when no hint is due.
void MenuMain::postPopup() {
    if (firstTime && m_hintPending) {
        if (creditWaitingPurchase()) return;
        m_hintPending = false;
        const int hint = addChildCenter("mmenu_hit", kHintZ, {0, 0});
        addEffectFinger(hint, kHintFinger * ui::CVDNGrp::fMenuRate, kFingerDelay);
        return;
    }
    if (storage::userInfo->cheston != 0) {
        const int finger = addChildBottom("ui_finger", kHintZ, {0, 0});
        addEffectFinger(finger, kChestFinger * ui::CVDNGrp::fMenuRate, kFingerDelay);
    }
}

bool MenuMain::creditWaitingPurchase() {
    storage::UserInfo& user = *storage::userInfo;
    const std::int32_t waiting = user.firstruby;
    // The field holds the pack number plus 1, with 0 for nothing waiting: 3 means pack 2.
    if (waiting <= 0 || m_purchaseOffered) return false;
    // Set before the attempt, so that a refused credit, whose mark is put back below, is not tried
    // again by this menu.
    m_purchaseOffered = true;
    const int pack = waiting - 1;
    if (!storage::initTable || pack >= storage::kRubyPackCount) {
        // No pack of that number exists to credit: the mark is dropped rather than kept for ever.
        user.firstruby = 0;
        storage::SaveManager::getInstance()->saveDataStruct();
        return false;
    }
    // The credit and the cleared mark reach the settings file in one save, so that no moment on disk
    // has the purchase neither waiting nor credited.
    user.firstruby = 0;
    const bool credited = addCost(storage::initTable->rubyPackRubies[static_cast<std::size_t>(pack)]);
    // The mark was already cleared for addCost, so a refusal restores it from the copy taken at
    // the top.
    if (!credited) user.firstruby = waiting;
    costSuccess(pack, credited);
    return true;
}

// The fade leads to the loading scene made for the code, not straight to the target screen.
void MenuMain::leaveFor(int code) {
    engine::Director::instance().replaceScene(
        engine::TransitionFade::create(kLeaveFadeSeconds, ui::LoadingSceneFor(code)));
}

}  // namespace scenes
