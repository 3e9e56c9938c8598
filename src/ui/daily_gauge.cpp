/*
 * Runs the daily-points gauge of the menu: it adds earned points to the stored total, moves the
 * gauge towards the new value and pays rubies when a stage is filled. todayInit derives the stage
 * and counts from the stored points and has to run before todayDraw, which shows them and keeps
 * the tags that later edits use. todayFire then books points, and todayCalc animates them step by
 * step until todayReach moves on to the next stage. A popup that cannot open at once waits for
 * todayPost.
 */
#include "ui/daily_gauge.h"

#include <algorithm>
#include <cstddef>

#include "services/game_manager.h"
#include "storage/init_table.h"
#include "storage/records.h"
#include "storage/save_manager.h"
#include "ui/format/ranks.h"
#include "ui/format/text.h"
#include "ui/menu_scene.h"
#include "ui/metrics.h"
#include "ui/upcalls.h"

namespace ui {

namespace {

constexpr engine::Color3 kWhite{255, 255, 255};
constexpr const char* kCounterFormat = "%d／%d";  // U+FF0F, the full-width solidus
constexpr std::uint8_t kOpaque = 255;
constexpr std::uint8_t kTransparent = 0;

// Parts of the gauge, in z-order.
struct TodayZ {
    static constexpr int kGauge = 371;
    static constexpr int kLock = 372;
    static constexpr int kRuby = 373;
    static constexpr int kShine = 374;
    static constexpr int kTouch = 411;
};
constexpr float kGaugeCap = 5;
constexpr engine::Vec2 kGaugeOffset{7, 0};
constexpr engine::Vec2 kRubyLabelOffset{8, 0};
constexpr engine::Vec2 kCounterOffset{137, 8};
constexpr float kRubyLabelSize = 26;
constexpr float kCounterSize = 16;
constexpr int kRubyLabelPlace = Align::kRight | Align::kMiddle;
constexpr int kRubyLabelAlign = Align::kLeft | Align::kMiddle;
constexpr int kCentred = Align::kCentre | Align::kMiddle;

float Ratio(std::int32_t current, std::int32_t next) {
    // A size of 0 or less gives an empty gauge instead of a division by zero.
    return next > 0 ? static_cast<float>(current) / static_cast<float>(next) : 0.0f;
}

void Save() { storage::SaveManager::getInstance()->saveDataStruct(); }

}  // namespace

std::int32_t TodayStageReward(std::int32_t stage) {
    if (!storage::initTable || stage < 0 || stage >= kTodayAllDone) return 0;
    // The table keeps these amounts with the opposite sign: an entry of -3 is returned as 3, and
    // todayReach negates it again for addReward.
    return -storage::initTable->gaugeStepRubies[static_cast<std::size_t>(stage)];
}

void MenuScene::todayInit() {
    const std::int32_t points = storage::userInfo->todaypt;
    todayStage = todayPointToRuby(points);
    todayCurrent = todayPointToCurrent(points);
    todayNext = todayPointToNext(points);
    todayIdle = todayStage >= kTodayAllDone;
    todayMoving = false;
    todayRewardWaiting = false;
}

void MenuScene::todayDraw(ButtonHandler handler) {
    const float rate = CVDNGrp::fMenuRate;
    const int touch = addButtonCenter("today_gage0", TodayZ::kTouch, handler, nullptr);
    // Hidden by opacity and not by visibility, because a button that is not visible takes no
    // touches.
    changeOpacity(touch, kTransparent);
    todayGaugeTag = addGageCenter("today_gage0", TodayZ::kGauge, kGaugeCap, kGaugeOffset * rate);
    todayLockTag = addChildMove("today_lock", TodayZ::kLock, {0, 0});
    calcGage(todayGaugeTag, Ratio(todayCurrent, todayNext));
    todayRubyTag = addChildCenter("today_ruby", TodayZ::kRuby, {0, 0});
    todayRubyLabelTag =
        addLabelTTFOnChild(intToStr(TodayStageReward(todayStage)), kRubyLabelSize, todayRubyTag,
                           kRubyLabelPlace, kRubyLabelAlign, kRubyLabelOffset * rate, kWhite);
    todayShineTag = addLight("today_shine", TodayZ::kShine);
    todayCounterTag = addLabelTTFOnChild(strFormat(kCounterFormat, todayCurrent, todayNext), kCounterSize,
                                         todayLockTag, kCentred, kCentred, kCounterOffset * rate, kWhite);
    if (todayStage < kTodayAllDone) {
        // Only the lock's own picture: the counter it carries stays.
        if (engine::Node* lock = childByTag(todayLockTag)) lock->setOpacity(kTransparent);
    } else {
        changeVisible(todayRubyTag, false);
        changeVisible(todayShineTag, false);
    }
}

void MenuScene::todayFire(std::int32_t points, bool immediate) {
    // Points left waiting in rewardpt are collected with the new ones and zeroed, so they count
    // once.
    points += storage::userInfo->rewardpt;
    storage::userInfo->rewardpt = 0;
    if (points <= 0) return;
    todayMoving = true;
    storage::userInfo->todaypt += points;
    // The shown count stops at the stage's size while todaypt keeps the surplus. At 8 of 10, 5
    // more points show 10／10, and todayReach later works out the 3 that belong to the next stage.
    todayCurrent = std::min(todayCurrent + points, todayNext);
    Save();
    if (immediate) {
        // Without animation there is no todayCalc step to notice a filled stage, so it is checked
        // here.
        if (todayPointToRuby(storage::userInfo->todaypt) != todayStage) todayReach(true);
        return;
    }
    editLabelOnChild(strFormat(kCounterFormat, todayCurrent, todayNext), todayLockTag, todayCounterTag, true);
}

void MenuScene::todayCalc(float dt) {
    if (!todayMoving) return;
    if (!todayIdle) {
        // Comes back on later calls until the gauge arrives; a dt of 0.1 lets it move 0.03 of its
        // length.
        if (!calcGageAnimation(todayGaugeTag, Ratio(todayCurrent, todayNext), dt * kTodayGaugeSpeed)) return;
        // The total still lies in the stage shown, so the gauge rests; otherwise that stage was
        // just filled.
        if (todayPointToRuby(storage::userInfo->todaypt) == todayStage) {
            todayIdle = true;
        } else {
            todayReach(false);
        }
        return;
    }
    if (todayStage >= kTodayAllDone) {
        // With all stages done the counter shows the remaining clock in place of the points.
        editLabelOnChild(intToTime(services::GameManager::getInstance()->getRemainClock()), todayLockTag,
                         todayCounterTag, true);
    }
}

// Returns true when nothing was waiting, and false when it has just opened the postponed popup.
bool MenuScene::todayPost() {
    if (!todayRewardWaiting) return true;
    todayRewardWaiting = false;
    addPopup(PopupMultiRubyCreate(), SceneId::kDailyRubies);
    return false;
}

void MenuScene::todayReach(bool immediate) {
    const std::int32_t points = storage::userInfo->todaypt;
    todayStage = todayPointToRuby(points);
    todayCurrent = todayPointToCurrent(points);
    todayNext = todayPointToNext(points);
    if (!immediate) todayRedraw();
    // A jump over several stages pays the stage reached only.
    addReward(-TodayStageReward(todayStage - 1));
    Save();
    editRuby();
    MenuScene* holder = getPopup();
    // A rubies popup already among the children postpones the new one to todayPost. The rubies
    // themselves are paid and saved by now either way.
    if (immediate || !childByTag(SceneId::kDailyRubies)) {
        if (holder) holder->addPopup(PopupMultiRubyCreate(), SceneId::kDailyRubies);
    } else {
        todayRewardWaiting = true;
    }
}

void MenuScene::todayRedraw() {
    if (todayStage < kTodayAllDone) {
        // Back to empty, so that todayCalc fills the new stage from the start with any surplus
        // points.
        calcGage(todayGaugeTag, 0);
        editLabelOnChild(strFormat(kCounterFormat, todayCurrent, todayNext), todayLockTag, todayCounterTag,
                         true);
        editLabelOnChild(intToStr(TodayStageReward(todayStage)), todayRubyTag, todayRubyLabelTag, true);
        return;
    }
    // Stops the gauge animation, which lets todayCalc go on to the clock.
    todayIdle = true;
    if (engine::Node* lock = childByTag(todayLockTag)) lock->setOpacity(kOpaque);
    changeVisible(todayRubyTag, false);
    changeVisible(todayShineTag, false);
}

}  // namespace ui
