/*
 * Settles a finished single-player game and presents the outcome. init runs initSinRes before any
 * drawing, since the labels and the map read the best score, best stage and winnings it leaves in
 * the members; the records and the player's data are saved there too. Achievements, their running
 * totals and the leaderboard score follow in onEnterTransitionDidFinish. Both halves read the same
 * globals, the difficulty values of game and the records of storage, and both add to stored
 * totals, so running either again counts the same game again.
 */
#include "scenes/menu_sin_res.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "arcade/sound.h"
#include "engine/actions/composite.h"
#include "engine/actions/ease.h"
#include "engine/actions/interval.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "engine/sprite_frame_cache.h"
#include "engine/transition.h"
#include "game/stage.h"
#include "scenes/interstitial.h"
#include "services/game_manager.h"
#include "services/native_utils.h"
#include "storage/init_table.h"
#include "storage/records.h"
#include "storage/save_manager.h"
#include "ui/format/text.h"
#include "ui/metrics.h"
#include "ui/upcalls.h"

namespace scenes {

namespace {

// The result screen's bit in MenuScene::onceIn.
constexpr std::uint32_t kResultOnce = 32;
constexpr int kPlaneSelection = ui::SceneCode::kSingleSelect;
constexpr float kCrossFadeSeconds = 0.14f;
// The box that asks to sign in first; after sign-in the total goes to the leaderboard.
constexpr int kSignInFirstBox = 0x2004;
constexpr int kSignInForLeaderboard = 3;

// The sign and size of a code select the currency, so these bounds must fit the reward table:
// -9999 is still rubies, -10000 is the first code for points.
constexpr std::int32_t kLowestRubyCode = -9999;  // below it, a code counts points
constexpr std::int32_t kPointsPerCode = -10000;
constexpr std::int32_t kScorePerGold = 1000;
constexpr std::int32_t kHighScore = 600'000;

struct Z {
    static constexpr int kTitle = 10;
    static constexpr int kFrame = 20;
    static constexpr int kBullet = 21;
    static constexpr int kScore = 30;
    static constexpr int kShine = 31;
    static constexpr int kPlane = 32;
    static constexpr int kMedallion = 40;
    static constexpr int kArrow = 41;
    static constexpr int kStageLight = 42;
    static constexpr int kStagePlane = 43;
    static constexpr int kButton = 50;
};
// Fixed tags that replace the ones the button factory hands out, so the two buttons can be found
// without a member for each.
constexpr int kOkTag = 491;
constexpr int kLeaderTag = 492;
constexpr float kResultScaleBigger = 1.1f;

// The clouds drifting behind the plane: the shared cloud frames, backwards, in a narrower window.
constexpr int kCloudFirst = 19;
constexpr int kCloudLast = 0;
constexpr float kCloudFrameSeconds = 1.0f / 30;
constexpr engine::Vec2 kCloudOffset{-141, -24};
constexpr float kCloudScaleX = 80.0f / 101;
constexpr float kCloudScaleY = 56.0f / 65;
constexpr int kCloudTag = 1;
constexpr float kPlaneBob = 11;

constexpr engine::Color3 kWhite{255, 255, 255};
constexpr int kRightMiddle = ui::Align::kRight | ui::Align::kMiddle;
constexpr int kCentre = ui::Align::kCentre | ui::Align::kMiddle;
constexpr float kScoreSize = 26;
constexpr engine::Vec2 kBestOffset{-24, 90};
constexpr engine::Vec2 kThisScoreOffset{-24, 46};
constexpr float kWonSize = 22;
constexpr std::array<engine::Vec2, 3> kWonOffsets{{{-81, -96}, {2, -96}, {85, -96}}};  // rubies, gold, points
constexpr float kRewardSize = 20;
constexpr engine::Vec2 kRewardOffset{-2.5f, -38};

// The reached-stage marker: the turn of the map has a picture of its own, the way back is mirrored.
constexpr int kTurnStage = 4;
constexpr float kRockDegrees = 7;
constexpr float kRockSeconds = 1.1f;
constexpr float kRockEaseRate = 1.8f;

// Achievements of the result, by number.
struct Achievement {
    static constexpr int kFirstClear = 0;
    static constexpr int kFifthStage = 1;
    static constexpr int kEasyDone = 2;
    static constexpr int kNormalDone = 3;
    static constexpr int kProDone = 4;
    static constexpr int kMasterDone = 5;
    static constexpr int kAllPlanes = 12;
    static constexpr int kTenStages = 13;
    static constexpr int kHundredStages = 14;
    static constexpr int kTenRelays = 15;
    static constexpr int kTenPartners = 16;
    static constexpr int kFiveBoosters = 17;
    // First of a run with one number per plane: plane 2 reports as 18 + 2 = 20.
    static constexpr int kHighWithPlane0 = 18;
};
// A stage reached (difficultyStage at least `stage`) in `mode`.
struct StageGoal {
    int achievement;
    int mode;
    std::int32_t stage;
};
// One game can meet several goals. In mode 0 with stage 8 reached, the first three all hold.
constexpr std::array kStageGoals{
    StageGoal{Achievement::kFirstClear, 0, 1}, StageGoal{Achievement::kFifthStage, 0, 5},
    StageGoal{Achievement::kEasyDone, 0, 8},   StageGoal{Achievement::kNormalDone, 1, 16},
    StageGoal{Achievement::kProDone, 2, 24},   StageGoal{Achievement::kMasterDone, 3, 32},
};
// The game's conditions (gameInfo.conditions) and the stage past which each counts.
constexpr std::array<std::int32_t, storage::kConditionCount> kConditionStages{15, 10, 11};

// A missing table or a stage outside it gives 0, which StageRewardOf reads as zero gold, so
// callers need no check of their own.
std::int32_t RewardCode(std::int32_t stage) {
    if (!storage::initTable || stage < 0 ||
        stage >= static_cast<std::int32_t>(storage::initTable->stageReward.size()))
        return 0;
    return storage::initTable->stageReward[static_cast<std::size_t>(stage)];
}

// The reached stage itself is not counted: a start at 8 and a reached stage of 11 make 3 stages
// played.
std::int32_t StagesPlayed() { return game::difficultyStage - game::difficultyStart; }

// Used as an index into the per-mode records without a check, so difficultyMode must be a valid,
// non-negative mode.
std::size_t ModeIndex() { return static_cast<std::size_t>(game::difficultyMode); }

// Where the frame `pattern` of map stage `i` lies from stage 0's: the pieces shared by all stages are drawn
// on the first stage and moved to the others.
engine::Vec2 StageShift(const char* pattern, int i) {
    auto& cache = engine::SpriteFrameCache::instance();
    const auto first = cache.findSpriteFrame(ui::strFormat(pattern, 0));
    const auto frame = cache.findSpriteFrame(ui::strFormat(pattern, i));
    // Without both frames there is nothing to compare, and the piece stays where it is drawn for
    // the first stage.
    if (!first || !frame) return {};
    return frame->offset() - first->offset();
}
constexpr const char* kPlatePattern = "msinres_mb_0%d";
constexpr const char* kMarkerPlacePattern = "msinres_mb_plane0%d";

// A sprite of `name` on `carrier` (a sprite over the design canvas, as every sheet frame is), moved by
// `shift`; it turns and mirrors about its graphic's centre.
engine::Sprite* AddOn(engine::Node* carrier, std::string_view name, engine::Vec2 shift) {
    auto sprite = engine::Sprite::createWithSpriteFrameName(name);
    if (!carrier || !sprite) return nullptr;
    const engine::Rect layout = ui::FrameLayout(*sprite);
    const engine::Size canvas = sprite->contentSize();
    const engine::Vec2 centre{layout.origin.x + layout.size.width / 2,
                              layout.origin.y + layout.size.height / 2};
    // Turns the graphic's centre into a fraction of the frame, as the anchor requires. A centre at
    // 150 in a canvas 600 wide gives 0.25. Rocking and mirroring the marker depend on this; with
    // another anchor it would swing about a point outside its picture.
    if (canvas.width > 0 && canvas.height > 0)
        sprite->setAnchorPoint({centre.x / canvas.width, centre.y / canvas.height});
    sprite->setPosition(centre + shift);
    carrier->addChild(sprite, 1);
    // The carrier holds the sprite from here on, so the plain pointer is good for as long as the
    // sprite stays its child.
    return sprite.get();
}

// The sprite of a holder made by the movable factory.
engine::Node* ContentOf(const ui::CoreScene& layer, int tag) {
    engine::Node* holder = layer.childByTag(tag);
    return holder ? holder->childByTag(ui::kButtonContentTag) : nullptr;
}

}  // namespace

// Examples: -30000 is 3 points, -50 is 50 rubies, 200 is 200 gold and 0 is no gold. The points
// test must come first, because those codes are negative too and would otherwise be taken for
// rubies.
StageReward StageRewardOf(std::int32_t code) {
    if (code < kLowestRubyCode) return {StageReward::Kind::kPoints, code / kPointsPerCode};
    if (code < 0) return {StageReward::Kind::kRubies, -code};
    return {StageReward::Kind::kGold, code};
}

std::int32_t LeaderboardTotal(int mode, std::int32_t score) {
    const storage::RecoInfo& records = *storage::recoInfo;
    // Summed in 64 bits, because several 32-bit scores can exceed 32 bits together. Two modes at
    // 1,500,000,000 add up to 3,000,000,000, which is returned as 2,147,483,647.
    std::int64_t total = 0;
    for (int m = 0; m < storage::kRecordModeCount; ++m)
        total += m == mode ? score : records.modeScore[static_cast<std::size_t>(m)];
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(total, 0, std::numeric_limits<std::int32_t>::max()));
}

engine::RefPtr<MenuSinRes> MenuSinRes::create() {
    auto layer = engine::MakeRef<MenuSinRes>();
    if (!layer->init()) return nullptr;
    return layer;
}

MenuSinRes::~MenuSinRes() { unload(); }

void MenuSinRes::initSinRes() {
    storage::RecoInfo& records = *storage::recoInfo;
    const std::int32_t score = storage::gameInfo->lastScore;
    const std::size_t mode = ModeIndex();

    // Steps 1-3: the mode's best score and stage, the stages advanced; the records file.
    records.modeScore[mode] = std::max(records.modeScore[mode], score);
    // Read back after the maximum is taken, so a new record already shows as the best.
    m_bestScore = records.modeScore[mode];
    // difficultyStage is the stage reached but not cleared, hence the 1 taken off: a game that
    // ends on stage 5 records stage 4.
    records.modeStage[mode] = std::max(records.modeStage[mode], game::difficultyStage - 1);
    m_bestStage = records.modeStage[mode];
    records.total_stage += StagesPlayed();
    storage::SaveManager::getInstance()->saveDataRecord();

    // Steps 4-5: the score's gold is paid here, up to the cap (it is saved again with step 6); the cleared
    // stages' rewards were paid as each
    // stage was cleared and are only counted for the display.
    m_rubiesWon = 0;
    m_pointsWon = 0;
    // Integer division drops the remainder: a score of 12,999 earns 12 gold.
    m_goldWon = score / kScorePerGold;
    // Has to stay ahead of the loop. At this point m_goldWon holds the score's gold alone; once
    // the loop has added the stage rewards, paying it out would pay those a second time.
    addReward(m_goldWon);
    // The end is exclusive, as only cleared stages count: from 8 to a reached stage of 10, the
    // rewards of 8 and 9 are added.
    for (std::int32_t stage = game::difficultyStart; stage < game::difficultyStage; ++stage) {
        const StageReward reward = StageRewardOf(RewardCode(stage));
        switch (reward.kind) {
            case StageReward::Kind::kPoints:
                m_pointsWon += reward.amount;
                break;
            case StageReward::Kind::kRubies:
                m_rubiesWon += reward.amount;
                break;
            case StageReward::Kind::kGold:
                m_goldWon += reward.amount;
                break;
        }
    }

    // Step 6.
    storage::SaveManager::getInstance()->saveDataStruct();
    todayInit();
}

bool MenuSinRes::init() {
    if (!MenuScene::init(ui::SceneId::kSingleResult, true)) return false;
    services::GameManager::getInstance()->easyTracker("SingleResult", 0, " ", " ", " ", " ");
    checkOn(kResultOnce);
    setScale(ui::CVDNGrp::fMenuScaleX, ui::CVDNGrp::fMenuScaleY);

    // Fills the members that drawResult and drawStage read, so it cannot move below them.
    initSinRes();
    addBackground();
    addBackharvond();

    ui::SpriteButton::m_scaleBigger = kResultScaleBigger;
    if (engine::Node* ok = childByTag(
            addButtonBottom("msinres_button_ok", Z::kButton, nullptr, ui::Handler(&MenuSinRes::onOk))))
        ok->setTag(kOkTag);
    if (engine::Node* leader = childByTag(addButtonBottom("msinres_button_leader", Z::kButton, nullptr,
                                                          ui::Handler(&MenuSinRes::onLeader))))
        leader->setTag(kLeaderTag);

    addChildCenter(ui::strKind("msinres_title0", static_cast<std::int8_t>(game::difficultyMode)), Z::kTitle,
                   {0, 0});
    drawResult();
    todayDraw(ui::Handler(&MenuSinRes::onToday_B));
    drawStageMap();
    return true;
}

void MenuSinRes::drawResult() {
    const int frameTag = addChildMove("msinres_result_frame", Z::kFrame, {0, 0});
    addAnimation("cloud_", kCloudFirst, kCloudLast, ui::AnimationType::kForever, kCloudOffset,
                 kCloudFrameSeconds, frameTag, kCloudTag);
    if (engine::Node* frame = childByTag(frameTag))
        if (engine::Node* clouds = frame->childByTag(kCloudTag)) clouds->setScale(kCloudScaleX, kCloudScaleY);
    addChildMove("msinres_result_bullet", Z::kBullet, {0, 0});

    // The score picture carries all five labels, so their offsets are relative to it.
    m_scoreTag = addChildCenter("msinres_result_score", Z::kScore, {0, 0});
    m_scoreLabels[0] = addLabelTTFOnChild(ui::intToComma(m_bestScore), kScoreSize, m_scoreTag, kRightMiddle,
                                          kRightMiddle, kBestOffset, kWhite);
    m_scoreLabels[1] = addLabelTTFOnChild(ui::intToComma(storage::gameInfo->lastScore), kScoreSize,
                                          m_scoreTag, kRightMiddle, kRightMiddle, kThisScoreOffset, kWhite);
    // The order is shared with kWonOffsets and with scoreLabelTags, where these three follow the
    // best and this game's score as entries 2 to 4.
    const std::array<std::int32_t, 3> won{m_rubiesWon, m_goldWon, m_pointsWon};
    for (std::size_t i = 0; i < won.size(); ++i)
        m_scoreLabels[2 + i] = addLabelTTFOnChild(ui::intToComma(won[i]), kWonSize, m_scoreTag, kCentre,
                                                  kCentre, kWonOffsets[i], kWhite);

    addLight("msinres_result_shine", Z::kShine);
    const std::int32_t plane = storage::userInfo->planeChosen;
    const int planeTag =
        addChildMove(ui::strKind("msinres_info_air0", static_cast<std::int8_t>(plane)), Z::kPlane, {0, 0});
    addAnimHero(childByTag(planeTag), kPlaneBob);
}

void MenuSinRes::drawStageMap() {
    // Stays -1 when the reached stage lies past the map. With a start of 0 and all eight stages
    // cleared, the reached stage is 8 while the last one drawn is 7.
    m_markerStage = -1;
    for (int i = 0; i < kStagesPerMode; ++i) drawStage(i);
}

void MenuSinRes::drawStage(int i) {
    const std::int32_t stage = game::difficultyStart + i;
    // The reached stage is not ahead. With a start of 8 and stage 10 reached, index 2 uses
    // msinres_mb_02 and index 3, which is stage 11, uses msinres_mb_13.
    const bool ahead = stage > game::difficultyStage;
    const int medallionTag =
        addChildMove(ui::strFormat("msinres_mb_%d%d", ahead ? 1 : 0, i), Z::kMedallion, {0, 0});
    m_medallions[static_cast<std::size_t>(i)] = medallionTag;
    // An arrow leads from each stage to the next, so the last stage has none.
    if (i < kStagesPerMode - 1)
        addChildCenter(ui::strKind("msinres_mb_arrow00", static_cast<std::int8_t>(i)), Z::kArrow, {0, 0});

    engine::Node* medallion = ContentOf(*this, medallionTag);
    const engine::Vec2 shift = StageShift(kPlatePattern, i);
    const StageReward reward = StageRewardOf(RewardCode(stage));
    // The numeric value of the kind is part of the frame name, so renumbering StageReward::Kind
    // would swap the icons.
    AddOn(medallion, ui::strKind("msinres_mb_reward0", static_cast<std::int8_t>(reward.kind)), shift);
    addLabelTTFOnSprite(ui::intToComma(reward.amount), kRewardSize, medallion, kCentre, kCentre,
                        kRewardOffset, kWhite);
    if (reward.kind != StageReward::Kind::kPoints)
        addLight(ui::strKind("msinres_mb_shine0", static_cast<std::int8_t>(i)), Z::kStageLight);
    // Each stage has a title picture of its own, already drawn in its place, so it takes no shift,
    // unlike the shared pieces.
    AddOn(medallion, ui::strKind("msinres_mb_title1", static_cast<std::int8_t>(i + 1)), {});
    // m_bestStage already includes this game. After a new record the mark falls on the last
    // cleared stage, one before the reached one.
    if (stage == m_bestStage) AddOn(medallion, "msinres_mb_best", shift);
    if (stage < game::difficultyStage) AddOn(medallion, "msinres_mb_clear", shift);

    const int planeTag =
        addChildMove(ui::strKind("msinres_mb_plane00", static_cast<std::int8_t>(i)), Z::kStagePlane, {0, 0});
    // Every stage gets its plane holder, but only the reached one goes on to receive the marker.
    if (stage != game::difficultyStage) return;
    m_markerStage = i;
    const std::int32_t plane = storage::userInfo->planeInGame;
    // The first digit selects the turn's picture: plane 2 is msinres_mb_air12 at index 4 and
    // msinres_mb_air02 elsewhere.
    engine::Sprite* marker =
        AddOn(ContentOf(*this, planeTag), ui::strFormat("msinres_mb_air%d%d", i == kTurnStage ? 1 : 0, plane),
              StageShift(kMarkerPlacePattern, i));
    if (!marker) return;
    if (i > kTurnStage) marker->setScaleX(-1);
    // The first swing goes from upright to 7 degrees; after that the marker rocks between 7 and
    // -7, each way taking 1.1 seconds.
    marker->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::EaseInOut(engine::RotateTo::create(kRockSeconds, kRockDegrees), kRockEaseRate),
         engine::EaseInOut(engine::RotateTo::create(kRockSeconds, -kRockDegrees), kRockEaseRate)})));
}

void MenuSinRes::onEnterTransitionDidFinish() {
    MenuScene::onEnterTransitionDidFinish();
    MenuUIInit(ui::BarMode::kTopOnly);
    services::GameManager* manager = services::GameManager::getInstance();
    // The stage is padded to two digits, so stage 7 is tracked as SingleEnd_07.
    manager->easyTracker(ui::strFormat("SingleEnd_%02d", game::difficultyStage), 0, " ", " ", " ", " ");
    reportAchievements();
    todayFire(0, false);

    // Step 9: this game's score stands for its mode even when it is below the best.
    services::NativeUtils::submitScore(services::SingleBoard(),
                                       LeaderboardTotal(game::difficultyMode, storage::gameInfo->lastScore));
    arcade::MusicResult();
    manager->stopScreenOn();
}

void MenuSinRes::reportAchievements() const {
    const storage::UserInfo& user = *storage::userInfo;
    const storage::GameInfo& info = *storage::gameInfo;
    storage::RecoInfo& records = *storage::recoInfo;
    const std::int32_t stage = game::difficultyStage;

    // Every goal is passed on with its condition, met or not. The mode must match exactly: stage
    // 16 reached in mode 2 does not meet the goal of mode 1.
    for (const StageGoal& goal : kStageGoals)
        services::NativeUtils::unlockAchievement(goal.achievement,
                                                 stage >= goal.stage && game::difficultyMode == goal.mode);
    const bool allPlanes = std::all_of(user.hero.begin(), user.hero.end(),
                                       [](const storage::HeroRecord& hero) { return hero.level != 0; });
    services::NativeUtils::unlockAchievement(Achievement::kAllPlanes, allPlanes);

    // Steps 4-6: the totals, their achievements and the records file.
    const std::int32_t played = StagesPlayed();
    // A negative partnerInGame means that no partner flew, so a game adds either 0 or 1 here.
    const std::int32_t withPartner = user.partnerInGame >= 0 ? 1 : 0;
    const std::int32_t withBooster = info.boostInUse != 0 ? 1 : 0;
    records.sum_stage += played;
    records.sum_relay += user.relays;
    records.sum_partner += withPartner;
    records.sum_booster += withBooster;
    // The increments are this game's share, not the new sums, and the same stages count towards
    // both the goal of ten and the goal of a hundred.
    services::NativeUtils::incrementAchievement(Achievement::kTenStages, played, 10);
    services::NativeUtils::incrementAchievement(Achievement::kHundredStages, played, 100);
    services::NativeUtils::incrementAchievement(Achievement::kTenRelays, user.relays, 10);
    services::NativeUtils::incrementAchievement(Achievement::kTenPartners, withPartner, 10);
    services::NativeUtils::incrementAchievement(Achievement::kFiveBoosters, withBooster, 5);
    // The save in initSinRes ran before these four sums changed, so they need one of their own.
    storage::SaveManager::getInstance()->saveDataRecord();

    // Step 7: a high score with one plane throughout, and the game's conditions.
    const bool high = info.lastScore >= kHighScore;
    // planeChosen equals one plane at most, so a single game can meet the condition for no more
    // than one of these achievements.
    for (int plane = 0; plane < storage::kPlaneCount; ++plane)
        services::NativeUtils::unlockAchievement(Achievement::kHighWithPlane0 + plane,
                                                 info.onePlane != 0 && user.planeChosen == plane && high);
    // The comparison is strict, unlike the one for the stage goals: with a bound of 15, the first
    // condition counts from stage 16 on.
    for (std::size_t i = 0; i < kConditionStages.size(); ++i)
        services::NativeUtils::unlockAchievement(storage::kFirstConditionAchievement + static_cast<int>(i),
                                                 info.conditions[i] != 0 && stage > kConditionStages[i]);
}

void MenuSinRes::update(float dt) {
    CoreScene::update(dt);
    todayCalc(dt);
}

void MenuSinRes::postPopup() { todayPost(); }

void MenuSinRes::onOk(ui::SpriteButton*) {
    // Set before the interstitial is created, so the destination is already in place when that
    // scene starts.
    nextScene = kPlaneSelection;
    auto scene = engine::Scene::create();
    scene->addChild(Interstitial::create(), 0, ui::kScreenTag);
    engine::Director::instance().replaceScene(engine::TransitionCrossFade::create(kCrossFadeSeconds, scene));
}

void MenuSinRes::onLeader(ui::SpriteButton*) {
    if (services::NativeUtils::isSignedIn()) {
        services::NativeUtils::showLeaderboard(services::SingleBoard());
        return;
    }
    // Reached only when not signed in; the second argument tells the box what the sign-in is for.
    addPopup(ui::PopupBoxCreate(kSignInFirstBox, kSignInForLeaderboard), ui::SceneId::kMessageBox);
}

void MenuSinRes::onToday_B(ui::SpriteButton*) {
    // A null popup is skipped, so the press then has no effect.
    if (auto popup = ui::PopupMultiRubyCreate()) addPopup(popup, ui::SceneId::kDailyRubies);
}

void MenuSinRes::onPosting(ui::SpriteButton*) {}

}  // namespace scenes
