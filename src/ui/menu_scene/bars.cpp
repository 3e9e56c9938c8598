/*
 * Builds the bars of a menu screen and answers presses on their buttons. MenuUIInit adds the
 * pictures, buttons and labels and keeps in the layer the tags and shown numbers that editGold,
 * editRuby and editMail need to refresh them later. On the main menu it ends by handing every bar
 * element to MenuUIDrag, which slides it in. The handlers open a popup, start a mail request or
 * pass the press on to the game manager.
 */
#include <array>

#include "engine/actions/composite.h"
#include "engine/actions/ease.h"
#include "engine/actions/interval.h"
#include "services/game_manager.h"
#include "services/native_utils.h"
#include "storage/build_settings.h"
#include "storage/records.h"
#include "ui/format/text.h"
#include "ui/menu_scene.h"
#include "ui/upcalls.h"

namespace ui {

namespace {

constexpr float kBarPressScale = 1.05f;
constexpr engine::Color3 kWhite{255, 255, 255};
constexpr engine::Color3 kBlack{0, 0, 0};
constexpr float kBarLabelSize = 25;
constexpr int kBarLabelPlace = Align::kRight | Align::kMiddle;
constexpr float kBarLabelStroke = 10;
constexpr engine::Vec2 kGoldLabelOffset{-55, 3};
constexpr engine::Vec2 kRubyLabelOffset{-56, -3};

constexpr float kBadgeLabelSize = 16;
constexpr int kCentred = Align::kCentre | Align::kMiddle;
constexpr engine::Vec2 kBadgeLabelOffset{0, 1};
constexpr engine::Color3 kBadgeLabelColour{255, 233, 155};
constexpr float kBadgeLabelStroke = 20;

// The message box that asks the player to sign in before the gift list, and its argument.
constexpr int kSignInFirstBox = 0x2004;
constexpr int kSignInForGifts = 8;
constexpr std::int32_t kKoreaCountry = 1;

// The wait and the move take 0.6 + 0.5 = 1.1 seconds together, so a button starts to accept hits
// 0.4 seconds after it has come to rest.
constexpr float kDragNoHitSeconds = 1.5f;
constexpr float kDragWaitSeconds = 0.6f;
constexpr float kDragSeconds = 0.5f;
constexpr float kDragEaseRate = 2;

struct Z {
    static constexpr int kTopBar = 801;
    static constexpr int kBottomBar = 802;
    static constexpr int kGold = 811;
    static constexpr int kRuby = 812;
    static constexpr int kOption = 813;
    static constexpr int kQuitOrBack = 814;
    static constexpr int kMore = 821;
    static constexpr int kFace = 822;
    static constexpr int kLogin = 823;
    static constexpr int kShare = 824;
    static constexpr int kReview = 825;
    static constexpr int kAttend = 825;
    static constexpr int kMail = 826;
    static constexpr int kGiftBadge = 827;
    static constexpr int kNewGift = 828;
};

// A button of the bottom bar: its frame (the last digit replaced by `state` when there is one), z-order
// and handlers; `tag` receives its tag when set.
struct BottomButton {
    // When `state` is set, the frame name must end in a character that strKind may overwrite.
    const char* frame;
    std::int8_t (*state)();
    int z;
    ButtonHandler first;
    ButtonHandler second;
    // A pointer to a data member, so that the table can name the field and the loop in MenuUIInit
    // can fill it; null means that the tag is not kept in the layer.
    std::int32_t MenuScene::*tag;
};

std::int8_t SignInState() { return services::NativeUtils::isSignedIn() ? 1 : 0; }

// The attendance button is lit (0) while the day's chest waits, and shows a tick (1) once it is opened.
std::int8_t AttendanceState() { return storage::userInfo->cheston ? 0 : 1; }

// A sprite of `name` in the holder `holder`, placed as its button is: both cover the design canvas.
engine::Node* AddToHolder(engine::Node& holder, std::string_view name, int z, int tag) {
    const engine::Node* button = holder.childByTag(kButtonContentTag);
    auto sprite = SpriteButton::createWithSpriteFrameName(name);
    // Null tells the caller that the holder has no button to copy the place from, or that the
    // sprite could not be made; callers then leave out whatever belongs to it.
    if (!button || !sprite) return nullptr;
    sprite->setAnchorPoint(button->anchorPoint());
    sprite->setPosition(button->position());
    holder.addChild(sprite, z, tag);
    // The holder keeps the sprite as its child, so the plain pointer stays usable after the local
    // reference is gone.
    return sprite.get();
}

float FrameHeight(const engine::Node* node) {
    // The cast also yields null for a null node, so a missing bar counts as height 0 and the slide
    // then has no distance.
    const auto* sprite = dynamic_cast<const engine::Sprite*>(node);
    return sprite ? FrameLayout(*sprite).size.height : 0;
}

}  // namespace

void MenuUIDrag(engine::Node* node, float dy) {
    if (!node) return;
    auto* button = dynamic_cast<SpriteButton*>(node);
    // A node that is not itself a button may be the holder of one. A bar picture has neither and
    // is only moved.
    if (!button) button = dynamic_cast<SpriteButton*>(node->childByTag(kButtonContentTag));
    if (button) button->noHit(kDragNoHitSeconds);
    // The node must already stand at its final place, because the jump and the relative move
    // cancel out: with dy 80, y goes from 500 to 580 and back to 500. A negative dy starts below
    // the final place instead.
    node->setPosition(node->position() + engine::Vec2{0, dy});
    node->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kDragWaitSeconds),
         engine::EaseInOut(engine::MoveBy::create(kDragSeconds, {0, -dy}), kDragEaseRate)}));
}

void MenuScene::MenuUIInit(int mode) {
    // Set on the class and not on one button, so the press scale is shared beyond this screen.
    SpriteButton::m_scaleBigger = kBarPressScale;
    // The user record must be loaded before the bars are built. gameInfo may still be null; the
    // gift count is then taken as 0 and the new-gift mark stays hidden.
    const storage::UserInfo& user = *storage::userInfo;

    // The top bar.
    const int topTag = addChildTop("ui_top", Z::kTopBar, {0, 0});
    goldTag = addButtonTop("ui_gold", Z::kGold, Handler(&MenuScene::onGold_B), nullptr);
    // The same sum that editGold compares with, so its next call leaves the label alone unless the
    // gold or the offset has changed.
    shownGold = user.gold + goldOffset;
    goldLabelTag = addLabelTTFOnButton(intToComma(shownGold), kBarLabelSize, goldTag, kBarLabelPlace,
                                       kBarLabelPlace, kGoldLabelOffset, kWhite, kBarLabelStroke, kBlack);
    rubyTag = addButtonTop("ui_gem", Z::kRuby, Handler(&MenuScene::onRuby_B), nullptr);
    shownRuby = user.ruby;
    rubyLabelTag = addLabelTTFOnButton(intToComma(shownRuby), kBarLabelSize, rubyTag, kBarLabelPlace,
                                       kBarLabelPlace, kRubyLabelOffset, kWhite, kBarLabelStroke, kBlack);
    const int optionTag = addButtonTop("ui_option", Z::kOption, Handler(&MenuScene::onOption_B), nullptr);
    const int backTag = addButtonTop(mode == BarMode::kMainMenu ? "ui_end" : "ui_back", Z::kQuitOrBack,
                                     Handler(&MenuScene::onBack_B), nullptr);
    // Without a bottom bar this call sets neither loginTag, mailTag nor mailLabelTag.
    if (mode != BarMode::kWithBottom && mode != BarMode::kMainMenu) return;

    // The bottom bar.
    const int bottomTag = addChildBottom("ui_bottom", Z::kBottomBar, {0, 0});
    const std::array<BottomButton, 7> buttons{
        BottomButton{"ui_more", nullptr, Z::kMore, nullptr, Handler(&MenuScene::onMore_B), nullptr},
        BottomButton{"ui_face", nullptr, Z::kFace, nullptr, Handler(&MenuScene::onFace_B), nullptr},
        BottomButton{"ui_gplus0", &SignInState, Z::kLogin, nullptr, Handler(&MenuScene::onLogin_B),
                     &MenuScene::loginTag},
        BottomButton{"ui_share", nullptr, Z::kShare, nullptr, Handler(&MenuScene::onShare_B), nullptr},
        BottomButton{"ui_review", nullptr, Z::kReview, nullptr, Handler(&MenuScene::onReview_B), nullptr},
        BottomButton{"ui_attend00", &AttendanceState, Z::kAttend, Handler(&MenuScene::onPopupAttend_B),
                     nullptr, nullptr},
        BottomButton{"ui_gift000", nullptr, Z::kMail, nullptr, Handler(&MenuScene::onMail_B),
                     &MenuScene::mailTag},
    };
    std::array<int, buttons.size()> bottomTags{};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const BottomButton& b = buttons[i];
        // strKind returns a ring slot, so the view is used up at once in the next line and must
        // not be kept. "ui_attend00" with state 1 becomes "ui_attend01"; a frame without a state
        // function is used as written, digits included.
        const std::string_view frame = b.state ? strKind(b.frame, b.state()) : b.frame;
        bottomTags[i] = addButtonBottom(frame, b.z, b.first, b.second);
        if (b.tag) this->*b.tag = bottomTags[i];
    }

    // The gift badge and the new-gift mark ride in the mail button's holder, so they slide in with it.
    if (engine::Node* mailHolder = childByTag(mailTag)) {
        const std::int32_t gifts = storage::gameInfo ? storage::gameInfo->mail_no : 0;
        if (engine::Node* badge = AddToHolder(*mailHolder, "ui_gift001", Z::kGiftBadge, kGiftBadgeTag)) {
            // The badge and its label are built even for 0 gifts and merely hidden, so editMail
            // only has to change the text and the visibility when gifts arrive.
            badge->setVisible(gifts != 0);
            mailLabelTag =
                addLabelTTFOnSprite(intToComma(gifts), kBadgeLabelSize, badge, kCentred, kCentred,
                                    kBadgeLabelOffset, kBadgeLabelColour, kBadgeLabelStroke, kBlack);
            // Recorded only when there is a badge that shows the number; editMail then skips the
            // label until the count changes.
            shownMail = gifts;
        }
        if (engine::Node* newGift = AddToHolder(*mailHolder, "ui_gift_new", Z::kNewGift, kNewGiftTag))
            newGift->setVisible(storage::gameInfo && storage::gameInfo->mail_new != 0);
    }
    if (mode != BarMode::kMainMenu) return;

    // The main menu slides the bars in from beyond the window's edges.
    const float topHeight = FrameHeight(childByTag(topTag));
    // Every element moves by the height of the bar picture and not by its own, so the bar and its
    // buttons travel as one piece.
    for (const int tag : {topTag, goldTag, rubyTag, optionTag, backTag})
        MenuUIDrag(childByTag(tag), topHeight);
    const float bottomHeight = FrameHeight(childByTag(bottomTag));
    // Negative, so the bottom elements start below their places and rise.
    MenuUIDrag(childByTag(bottomTag), -bottomHeight);
    for (const int tag : bottomTags) MenuUIDrag(childByTag(tag), -bottomHeight);
}

void MenuScene::onGold_B(SpriteButton*) {
    // Written before the popup is created, so the shop already finds its tab while it is being
    // built: 0 from the gold balance, 1 from the rubies.
    storage::userInfo->shopTab = 0;
    addPopup(PopupShopCreate(), SceneId::kShopFromBar);
}

void MenuScene::onRuby_B(SpriteButton*) {
    storage::userInfo->shopTab = 1;
    addPopup(PopupShopCreate(), SceneId::kShopFromBar);
}

void MenuScene::onOption_B(SpriteButton*) { addPopup(PopupOptionCreate(), SceneId::kOptions); }

void MenuScene::onLogin_B(SpriteButton*) { addPopup(PopupLoginCreate(), SceneId::kGamesService); }

void MenuScene::onPopupAttend_B(SpriteButton*) { addPopup(PopupAttendCreate(), SceneId::kAttendance); }

void MenuScene::onMail_B(SpriteButton*) {
    // Without a sign-in no request is sent and no overlay goes up; the player gets the message box
    // instead.
    if (!services::NativeUtils::isSignedIn()) {
        addPopup(PopupBoxCreate(kSignInFirstBox, kSignInForGifts), SceneId::kMessageBox);
        return;
    }
    // The overlay goes up before the request starts, so the wait is covered from its beginning.
    // This method does not take it down again.
    networkOn();
    services::GameManager::getInstance()->requestH7261MailList();
}

void MenuScene::onReview_B(SpriteButton*) { services::GameManager::getInstance()->OpenReview(); }

void MenuScene::onShare_B(SpriteButton*) { services::GameManager::getInstance()->OpenShare(); }

void MenuScene::onFace_B(SpriteButton*) {
    services::GameManager* manager = services::GameManager::getInstance();
    // Country code 1 opens the Korean page, and every other code opens the general one.
    manager->OpenUrl(manager->getCountryCode() == kKoreaCountry ? storage::settings::kSocialPageKorea
                                                                : storage::settings::kSocialPage);
}

}  // namespace ui
