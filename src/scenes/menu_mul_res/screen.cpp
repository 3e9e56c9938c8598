// The multiplayer result's build, its frame work and its buttons.
#include <algorithm>

#include "arcade/sound.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "engine/sprite_frame_cache.h"
#include "engine/transition.h"
#include "game/multi.h"
#include "scenes/interstitial.h"
#include "scenes/menu_mul_res.h"
#include "scenes/menu_mul_res/parts.h"
#include "scenes/popup_insignia.h"
#include "services/game_manager.h"
#include "services/multi_state.h"
#include "services/native_utils.h"
#include "storage/records.h"
#include "ui/format/ranks.h"
#include "ui/format/text.h"
#include "ui/metrics.h"
#include "ui/upcalls.h"

namespace scenes {

using namespace mulres;

namespace {

// The result screen's bit in MenuScene::onceIn.
constexpr std::uint32_t kResultOnce = 512;
constexpr float kCrossFadeSeconds = 0.14f;
constexpr float kResultScaleBigger = 1.1f;
// The message boxes: sign in first (for the leaderboard), and the room's connection was lost.
constexpr int kSignInFirstBox = 0x2004;
constexpr int kSignInForLeaderboard = 5;
constexpr int kConnectionLostBox = 0x100E;
constexpr std::int32_t kRoomLostState = 15;

// The clouds drifting behind the plane: the shared cloud frames, backwards, in a narrower window.
constexpr int kCloudFirst = 19;
constexpr int kCloudLast = 0;
constexpr float kCloudFrameSeconds = 1.0f / 30;
constexpr engine::Vec2 kCloudOffset{-141, -24};
// Width and height shrink by different factors, about 0.79 and 0.86.
constexpr float kCloudScaleX = 80.0f / 101;
constexpr float kCloudScaleY = 56.0f / 65;
constexpr int kCloudTag = 1;
constexpr float kPlaneBob = 11;

constexpr float kScoreSize = 26;
constexpr engine::Vec2 kScoreOffset{-12, 31};
constexpr engine::Vec2 kPointOffset{-12, -29};
constexpr float kMyNameSize = 22;
constexpr engine::Size kMyNameBox{196, 35};

constexpr engine::Rect kEmoticonHit{-2, -2, 4, 4};

}  // namespace

// Returns null when init() fails; the reference then releases the half-built layer.
engine::RefPtr<MenuMulRes> MenuMulRes::create() {
    auto layer = engine::MakeRef<MenuMulRes>();
    if (!layer->init()) return nullptr;
    return layer;
}

MenuMulRes::~MenuMulRes() { unload(); }

// Sets the state that drawing and update() start from. The total is read before this game's points
// are paid, so the rank and the gauge show the standing before the game.
void MenuMulRes::initMulRes() {
    const std::int32_t total = storage::userInfo->totalpt;
    m_insignia = ui::totalPointToInsignia(total);
    m_current = ui::totalPointToCurrent(total);
    m_next = ui::totalPointToNext(total);
    m_finished = false;
    m_insigniaPending = false;
    m_frozen = false;
    m_elapsed = 0;
    m_atTop = m_insignia >= ui::kInsigniaRankCount - 1;
    todayInit();
    // -1 lies outside the places 0 to 3, so no bar starts out as already placed.
    for (Bar& bar : m_bars) bar.position = -1;
}

// Builds the screen in an order the parts depend on: initMulRes() before drawHeader() and
// todayDraw(), which show its values, and drawBars() before the first sortRankBar(). A false from
// the base class makes create() return null.
bool MenuMulRes::init() {
    if (!MenuScene::init(ui::SceneId::kMultiResult, true)) return false;

    // Step 1.
    services::GameManager::getInstance()->easyTracker("MultiResult", 0, " ", " ", " ", " ");
    checkOn(kResultOnce);
    setScale(ui::CVDNGrp::fMenuScaleX, ui::CVDNGrp::fMenuScaleY);
    initMulRes();
    addBackground();
    addBackharvond();

    // Step 2: nothing leads away before the places are final.
    ui::SpriteButton::m_scaleBigger = kResultScaleBigger;
    m_okTag = addButtonBottom("mmulres_button_ok", Z::kButton, nullptr, ui::Handler(&MenuMulRes::onOk));
    m_leaderTag =
        addButtonBottom("mmulres_button_leader", Z::kButton, nullptr, ui::Handler(&MenuMulRes::onLeader));
    m_postingTag =
        addButtonBottom("mmulres_button_posting", Z::kButton, nullptr, ui::Handler(&MenuMulRes::onPosting));
    // payPoints() enables these three again once the places are final.
    for (const int tag : {m_okTag, m_leaderTag, m_postingTag}) changeEnable(tag, false);
    changeVisible(m_postingTag, false);

    // Steps 3-10.
    drawHeader();
    todayDraw(ui::Handler(&MenuMulRes::onToday_B));
    drawBars();
    sortRankBar(true);
    // Unlike the buttons above, this one is not disabled, so the emotes can be used while the
    // scores are still coming in.
    addButtonCenter("mmulres_emo_btn", Z::kEmoticonButton, nullptr, ui::Handler(&MenuMulRes::onEmoticon_B),
                    kEmoticonHit);
    initEmoticonBox();
    return true;
}

// Draws the local player's part of the screen and keeps the tags of the score and point labels,
// which payPoints() rewrites.
void MenuMulRes::drawHeader() {
    const int frameTag = addChildMove("mmulres_frame", Z::kFrame, {0, 0});
    addAnimation("cloud_", kCloudFirst, kCloudLast, ui::AnimationType::kForever, kCloudOffset,
                 kCloudFrameSeconds, frameTag, kCloudTag);
    // Both lookups may find nothing, in which case the clouds are simply not scaled.
    if (engine::Node* frame = childByTag(frameTag))
        if (engine::Node* clouds = frame->childByTag(kCloudTag)) clouds->setScale(kCloudScaleX, kCloudScaleY);
    addChildMove("mmulres_title_bullet", Z::kTitleBullet, {0, 0});

    drawInsignia();

    m_scoreTag = addChildCenter("mmulres_score", Z::kScore, {0, 0});
    m_scoreLabelTag = addLabelTTFOnChild(ui::intToComma(storage::gameInfo->lastScore), kScoreSize, m_scoreTag,
                                         kCentre, kRightMiddle, kScoreOffset, kWhite);
    // The word stands alone until the points are known; for 25 points payPoints() then writes "+25
    // Point".
    m_pointLabelTag =
        addLabelTTFOnChild("Point", kScoreSize, m_scoreTag, kCentre, kRightMiddle, kPointOffset, kWhite);

    // PlaneDigit() turns a stored plane outside the known ones into 0, so the frame name stays
    // within the planes.
    const int planeTag = addChildMove(
        ui::strKind("mmulres_air000", PlaneDigit(storage::userInfo->planeChosen)), Z::kPlane, {0, 0});
    addAnimHero(childByTag(planeTag), kPlaneBob);

    const storage::MultiHeroRecord& local = storage::multiHero[0];
    const int idTag = addChildCenter("mmulres_my_id", Z::kMyId, {0, 0});
    addLabelSYSOnChild(local.name, kMyNameSize, idTag, kCentre, kCentre, {0, 0}, kNameColour, 0, kBlack,
                       kMyNameBox.width, kMyNameBox.height);
    // A test of one bit, so other bits in boost do not matter: 3 shows the booster and 2 does not.
    if ((local.boost & kBoostFlies) != 0) addChildCenter("mmulres_my_booster", Z::kMyBooster, {0, 0});
}

void MenuMulRes::onEnterTransitionDidFinish() {
    MenuScene::onEnterTransitionDidFinish();
    MenuUIInit(ui::BarMode::kTopOnly);
    // The bar's back button is the last the top bar adds; it waits for the places as the back key does,
    // and leaves the room as the key does.
    const int lastTag = m_nextTag - 1;
    ui::SpriteButton* back = buttonOf(lastTag);
    const auto backFrame = engine::SpriteFrameCache::instance().findSpriteFrame("ui_back");
    // Comparing the picture confirms that the last child really is the back button. If it is not,
    // m_backTag stays unset and no button is redirected.
    if (back && backFrame && back->spriteFrame() == backFrame) {
        m_backTag = lastTag;
        back->setTarget(this, ui::Handler(&MenuMulRes::onBack), nullptr, back->kind());
        // Takes the present state, so a screen that is already final gets a working button and a
        // waiting one gets a disabled button.
        changeEnable(m_backTag, m_finished);
    }
    services::NativeUtils::multiSendDone(storage::gameInfo->lastScore);
    arcade::MusicResult();
}

// Each frame handles a change of the room first, then either waits for the places, makes them
// final or animates the result, and deals with the emotes last.
void MenuMulRes::update(float dt) {
    // Step 1.
    CoreScene::update(dt);
    m_elapsed += dt;
    services::NativeUtils::multiMainThread();

    // Step 2: a lost room freezes the screen under its box.
    if (services::multiStateNew != services::multiStateOld) {
        // Storing the new state makes each change act once and not in every frame that follows.
        services::multiStateOld = services::multiStateNew;
        if (services::multiStateNew == kRoomLostState) {
            m_frozen = true;
            // The box goes on the popup that is open, or on this screen when there is none.
            MenuScene* holder = getPopup();
            if (!holder) holder = this;
            holder->addPopup(ui::PopupBoxCreate(kConnectionLostBox, 0), ui::SceneId::kMessageBox);
            // Stops the frames that follow, and the return ends this one. Without the return the
            // state 15, being above 4, would lead on to finish() on a screen still waiting.
            unscheduleUpdate();
            return;
        }
    }

    // Steps 3-5.
    constexpr std::int32_t kLastPlayingState = 4;
    constexpr float kLongestWaitSeconds = 20;
    // While waiting, the bars are sorted anew each frame. A state above 4 or more than 20 seconds
    // on this screen ends the wait: state 4 after 12 seconds still sorts, state 5 or 20.1 seconds
    // calls finish().
    if (m_finished) {
        fillInsignia(dt);
        todayCalc(dt);
    } else if (services::multiStateNew > kLastPlayingState || m_elapsed > kLongestWaitSeconds) {
        finish();
    } else {
        sortRankBar(false);
    }

    // Steps 6-7.
    sendLocalEmote();
    showEmotes();
}

// A delayed insignia popup goes before todayPost(), which is not reached in that call. The flag is
// cleared first so that the popup opens once.
void MenuMulRes::postPopup() {
    if (m_insigniaPending) {
        m_insigniaPending = false;
        addPopup(PopupMultiInsignia::create(), ui::SceneId::kDailyRubies);
        return;
    }
    todayPost();
}

void MenuMulRes::keyBackClicked() {
    // The key does nothing before the places are final or while noBack() forbids it.
    if (!m_finished || noBack()) return;
    leaveRoom();
}

void MenuMulRes::onBack(ui::SpriteButton*) {
    if (m_finished) leaveRoom();
}

// The shared way out for the back key and the bar's back button. The screen-on request and the
// room are given up before onBack_B() leaves the scene.
void MenuMulRes::leaveRoom() {
    services::GameManager::getInstance()->stopScreenOn();
    if (services::NativeUtils::isSignedIn()) services::NativeUtils::multiCloseRoom();
    onBack_B(nullptr);
}

// Gives up the room as leaveRoom() does, but goes on to another multiplayer game instead of back.
void MenuMulRes::onOk(ui::SpriteButton*) {
    services::GameManager::getInstance()->stopScreenOn();
    if (services::NativeUtils::isSignedIn()) services::NativeUtils::multiCloseRoom();
    // The play mode is added to the quick match code: mode 0 keeps it and mode 1 gives the next
    // one. It is set before the interstitial is created.
    nextScene = ui::SceneCode::kMultiQuickMatch + ui::MenuMultiPlayMode();
    auto scene = engine::Scene::create();
    scene->addChild(Interstitial::create(), 0, ui::kScreenTag);
    engine::Director::instance().replaceScene(engine::TransitionCrossFade::create(kCrossFadeSeconds, scene));
}

// Opens the board that payPoints() submits the total to; without a sign-in a message box comes
// instead.
void MenuMulRes::onLeader(ui::SpriteButton*) {
    if (services::NativeUtils::isSignedIn()) {
        services::NativeUtils::showLeaderboard(services::MultiBoard());
        return;
    }
    addPopup(ui::PopupBoxCreate(kSignInFirstBox, kSignInForLeaderboard), ui::SceneId::kMessageBox);
}

void MenuMulRes::onPosting(ui::SpriteButton*) {}

void MenuMulRes::onToday_B(ui::SpriteButton*) {
    // With no popup to show, the tap does nothing. An open one makes DailyRubiesOpen() true and so
    // holds back the insignia popup.
    if (auto popup = ui::PopupMultiRubyCreate()) addPopup(popup, ui::SceneId::kDailyRubies);
}

}  // namespace scenes
