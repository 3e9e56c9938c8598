// The places become final: medals, the local player's points and what they count towards (the daily
// gauge, the leaderboard, the win streak, achievements), and the insignia gauge that fills with them.
#include <algorithm>
#include <limits>

#include "engine/actions/ease.h"
#include "engine/actions/interval.h"
#include "scenes/menu_mul_res.h"
#include "scenes/menu_mul_res/parts.h"
#include "scenes/popup_insignia.h"
#include "services/multi/seats.h"
#include "services/native_utils.h"
#include "storage/records.h"
#include "storage/save_manager.h"
#include "ui/format/ranks.h"
#include "ui/format/text.h"
#include "ui/metrics.h"

namespace scenes {

using namespace mulres;

namespace {

// Settles the local player's result once and then animates the insignia gauge. finish() orders the
// bars a last time, turns the local place into points and hands the same place and points to the
// medal, the total, the streak and the achievements. payPoints() sets m_finished, after which
// update() calls fillInsignia() instead of finish(). From then on the gauge moves towards
// m_current / m_next until the insignia that totalpt stands for is shown. drawInsignia() has to
// come first, because it creates the tags that the later steps edit.
constexpr float kGaugeCap = 5;
constexpr float kGaugeSpeed = 0.3f;
constexpr const char* kProgressFormat = "%d／%d";  // U+FF0F, the full-width solidus
constexpr float kProgressSize = 16;
constexpr engine::Vec2 kProgressOffset{120, -16.5f};
constexpr int kInsigniaPictureTag = 1;

// The local medal lands in its well from three times its size; the first three places shine.
constexpr engine::Vec2 kMedalOffset{0, -27};
constexpr float kMedalStartScale = 3;
constexpr float kMedalLandSeconds = 0.4f;
constexpr std::int32_t kLastShiningPlace = 2;
constexpr std::uint8_t kShineLow = 80;
constexpr std::uint8_t kShineHigh = 224;

// Achievements of the result, by number.
struct Achievement {
    static constexpr int kFirstPoints = 6;
    static constexpr int kPoints25 = 7;
    static constexpr int kPoints50 = 8;
    static constexpr int kPoints500 = 9;
    static constexpr int kPoints1000 = 10;
    static constexpr int kWinStreak = 11;
};
struct PointsGoal {
    int achievement;
    std::int32_t goal;
};
constexpr std::array kPointsGoals{
    PointsGoal{Achievement::kPoints25, 25},
    PointsGoal{Achievement::kPoints50, 50},
    PointsGoal{Achievement::kPoints500, 500},
    PointsGoal{Achievement::kPoints1000, 1000},
};
// First places in a row that unlock the streak achievement: more than this.
constexpr std::int32_t kStreakBelowAchievement = 4;

// A need of zero or less gives an empty gauge instead of a division by zero; 30 of 120 gives 0.25.
float Ratio(std::int32_t current, std::int32_t next) {
    return next > 0 ? static_cast<float>(current) / static_cast<float>(next) : 0.0f;
}

// A total that a damaged save may already hold near its limit.
std::int32_t Added(std::int32_t total, std::int32_t points) {
    // The sum is taken in 64 bits so that it cannot overflow before the clamp: 2147483600 + 100
    // becomes 2147483647 and does not wrap to a negative total.
    const std::int64_t sum = static_cast<std::int64_t>(total) + points;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// The insignia picture on the holder's sprite, as wide as the holder's graphic.
void PutInsignia(engine::Sprite& holder, std::int32_t insignia) {
    // Removing the old picture first lets a second call replace it. It is gone even when one of
    // the returns below leaves the holder without a new one.
    holder.removeChildByTag(kInsigniaPictureTag);
    auto picture = engine::Sprite::createWithSpriteFrameName(
        ui::strKind("insignia_00", static_cast<std::int8_t>(insignia)));
    if (!picture) return;
    const engine::Rect under = ui::FrameLayout(holder);
    const engine::Rect over = ui::FrameLayout(*picture);
    const engine::Size canvas = picture->contentSize();
    // These sizes are divisors below, so an empty canvas or graphic ends here.
    if (canvas.width <= 0 || canvas.height <= 0 || over.size.width <= 0) return;
    // The anchor is the centre of the graphic, not of its canvas, so uneven empty margins do not
    // shift it. A graphic 40 wide that starts at 20 on a canvas 100 wide gets the anchor 0.4.
    picture->setAnchorPoint({(over.origin.x + over.size.width / 2) / canvas.width,
                             (over.origin.y + over.size.height / 2) / canvas.height});
    picture->setPosition(under.origin + engine::Vec2{under.size.width / 2, under.size.height / 2});
    // One factor from the widths serves both axes, which keeps the proportions: 60 under 40 gives
    // 1.5.
    picture->setScale(under.size.width / over.size.width);
    holder.addChild(picture, 1, kInsigniaPictureTag);
}

// Looks for the popup id in the shared popup array; an empty array gives false. The insignia popup
// is added under the same id as the daily rubies.
bool DailyRubiesOpen() {
    return std::any_of(ui::MenuScene::popupArray.begin(), ui::MenuScene::popupArray.end(),
                       [](const ui::MenuScene* popup) { return popup->tag() == ui::SceneId::kDailyRubies; });
}

}  // namespace

// Reads m_insignia, m_current, m_next and m_atTop, so initMulRes() must have set them.
void MenuMulRes::drawInsignia() {
    m_insigniaTag = addChildMove("mmulres_insignia", Z::kInsignia, {0, 0});
    if (engine::Sprite* holder = ContentOf(*this, m_insigniaTag)) {
        // Only the holder's own picture: the insignia it carries stays.
        holder->setOpacity(0);
        PutInsignia(*holder, m_insignia);
    }
    m_gaugeTag = addGageCenter("mmulres_insignia_gage0", Z::kGauge, kGaugeCap, {0, 0});
    // The gauge starts at the share held before this game, so the later animation shows what the
    // game added.
    calcGage(m_gaugeTag, Ratio(m_current, m_next));
    // At the top rank there is no next insignia to count towards, so no label is made;
    // showProgress() takes a zero tag to mean that.
    if (!m_atTop)
        m_progressLabelTag =
            addLabelTTFOnChild(ui::strFormat(kProgressFormat, m_current, m_next), kProgressSize,
                               m_insigniaTag, kCentre, kCentre, kProgressOffset, kWhite);
}

// update() calls this while m_finished is false, and payPoints() sets the flag, so the points are
// paid once per screen. countStreak() must stay before countAchievements(), which reads the streak
// it has just updated.
void MenuMulRes::finish() {
    // Step 4.1: whoever has not reported by now is counted with the score last heard.
    for (storage::MultiHeroRecord& hero : storage::multiHero)
        if (services::multi::Seated(hero)) hero.done = 1;
    sortRankBar(false);

    // Steps 4.2-4.6.
    dropMedals();
    // The place counts from 0 for the first. PlaceIndex() clamps it, so with places 0 to 3 a
    // stored 7 is treated as 3.
    const std::int32_t place = PlaceIndex(storage::multiHero[services::multi::kLocalSeat].scoreAbove);
    showLocalMedal(place);
    const std::int32_t points = PlacePoints(place);
    payPoints(points);
    countStreak(place);
    countAchievements(points);
}

void MenuMulRes::showLocalMedal(std::int32_t place) {
    m_medalTag = addChildMove(ui::strKind("mmulres_medal000", static_cast<std::int8_t>(place)), Z::kMedal,
                              kMedalOffset);
    // Places 0, 1 and 2 shine; place 3 gets its medal without the shine.
    if (place <= kLastShiningPlace) addShine(m_medalTag, "mmulres_shine", kShineLow, kShineHigh);
    if (engine::Node* medal = childByTag(m_medalTag)) {
        medal->setScale(kMedalStartScale);
        // The back easing overshoots, so the medal shrinks slightly below full size before it
        // settles at 1.
        medal->runAction(engine::EaseBackOut(engine::ScaleTo::create(kMedalLandSeconds, 1)));
    }
}

// Saves the new total before the gauge, the labels and the buttons follow.
void MenuMulRes::payPoints(std::int32_t points) {
    storage::userInfo->totalpt = Added(storage::userInfo->totalpt, points);
    storage::SaveManager::getInstance()->saveDataStruct();
    // Capped at the need of the present insignia, so the gauge first fills to its end: 95 of 100
    // plus 10 points shows 100. The 5 points over are not lost, as fillInsignia() works them out
    // again from totalpt.
    m_current = std::min(Added(m_current, points), m_next);
    todayFire(points, false);
    services::NativeUtils::submitScore(services::MultiBoard(), storage::userInfo->totalpt);

    showProgress();
    editLabelOnChild(ui::intToComma(storage::gameInfo->lastScore), m_scoreTag, m_scoreLabelTag, true);
    editLabelOnChild(ui::strFormat(kPointFormat, points), m_scoreTag, m_pointLabelTag, true);
    for (const int tag : {m_okTag, m_leaderTag, m_postingTag}) changeEnable(tag, true);
    // The back button has no tag until the enter transition has ended. If the places are final
    // before that, onEnterTransitionDidFinish() enables it from m_finished.
    if (m_backTag != 0) changeEnable(m_backTag, true);
    m_finished = true;
}

void MenuMulRes::countStreak(std::int32_t place) const {
    storage::RecoInfo& records = *storage::recoInfo;
    // Without achievement data the streak counts as not yet achieved.
    const bool streakAchieved =
        storage::achiInfo &&
        storage::achiInfo->unlocked[static_cast<std::size_t>(Achievement::kWinStreak)] != 0;
    // A first place adds one and another place resets the count: 3 becomes 4 or 0. Once the
    // achievement is unlocked the count is left as it is, so a later loss does not clear it.
    if (!streakAchieved) records.red_baron = place == 0 ? Added(records.red_baron, 1) : 0;
    storage::SaveManager::getInstance()->saveDataRecord();
}

void MenuMulRes::countAchievements(std::int32_t points) const {
    storage::RecoInfo& records = *storage::recoInfo;
    services::NativeUtils::unlockAchievement(Achievement::kFirstPoints, points > 0);
    records.sum_reward = Added(records.sum_reward, points);
    // The full points go to each goal, and each goal has its own target.
    for (const PointsGoal& goal : kPointsGoals)
        services::NativeUtils::incrementAchievement(goal.achievement, points, goal.goal);
    storage::SaveManager::getInstance()->saveDataRecord();
    // With the limit at 4, the fifth first place in a row is the first to pass.
    services::NativeUtils::unlockAchievement(Achievement::kWinStreak,
                                             records.red_baron > kStreakBelowAchievement);
}

// Runs each frame after finish() and does nothing more until calcGageAnimation() reports true for
// the present target.
void MenuMulRes::fillInsignia(float dt) {
    if (m_atTop) return;
    if (!calcGageAnimation(m_gaugeTag, Ratio(m_current, m_next), dt * kGaugeSpeed)) return;
    const std::int32_t total = storage::userInfo->totalpt;
    const std::int32_t reached = ui::totalPointToInsignia(total);
    if (reached <= m_insignia) {
        // Besides the top rank, m_atTop also means that nothing is left to fill: the total reaches
        // no higher insignia, so later frames return at once.
        m_atTop = true;
        return;
    }
    // The rank comes from the whole total, so points that cross two ranks jump straight to the
    // second, with one popup. The gauge then restarts from empty and the next frames fill it to
    // the new share.
    m_insignia = reached;
    m_current = ui::totalPointToCurrent(total);
    m_next = ui::totalPointToNext(total);
    calcGage(m_gaugeTag, 0);
    showProgress();
    if (engine::Sprite* holder = ContentOf(*this, m_insigniaTag)) PutInsignia(*holder, m_insignia);
    openInsigniaPopup();
}

void MenuMulRes::showProgress() {
    if (m_progressLabelTag == 0) return;
    if (m_insignia >= ui::kInsigniaRankCount - 1) {
        // The label goes away on reaching the top rank, and the zeroed tag makes later calls
        // return before they touch it.
        removeLabelOnChild(m_insigniaTag, m_progressLabelTag);
        m_progressLabelTag = 0;
        return;
    }
    editLabelOnChild(ui::strFormat(kProgressFormat, m_current, m_next), m_insigniaTag, m_progressLabelTag,
                     true);
}

void MenuMulRes::openInsigniaPopup() {
    // An open popup under this id delays the insignia popup; the flag makes postPopup() open it
    // later.
    if (DailyRubiesOpen()) {
        m_insigniaPending = true;
        return;
    }
    addPopup(PopupMultiInsignia::create(), ui::SceneId::kDailyRubies);
}

}  // namespace scenes
