/*
 * Tests the daily gauge, which turns a running total of points into stages, fills a bar over time
 * and pays rubies when a stage is done. Each test builds the gauge from a total, adds points with
 * todayFire and then, where the bar has to move, runs frames and reads the screen's fields, labels
 * and the ruby balance. The wallet, tables, popup list and Recorded() are global, so the fixture
 * sets them up afresh for each test.
 */
#include "ui/daily_gauge.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/director.h"
#include "engine/gl_fixture.h"
#include "engine/label_ttf.h"
#include "engine/scene.h"
#include "engine/sprite_frame_cache.h"
#include "storage/init_table.h"
#include "storage/records.h"
#include "ui/menu_scene.h"
#include "ui/metrics.h"
#include "ui/recorded_upcalls.h"

namespace ui {
namespace {

using engine::RefPtr;
using engine::testing::FrameSpec;
using engine::testing::GlFixture;
using testing::Recorded;

constexpr float kFrameSeconds = 1.0f / 60;

class DailyGaugeTest : public GlFixture {
  protected:
    void SetUp() override {
        GlFixture::SetUp();
        std::vector<FrameSpec> frames;
        float x = 0;
        // Five frames of 8 by 6 pixels lie side by side and fill the 40 by 6 sheet exactly;
        // another name needs a wider sheet.
        for (const char* name : {"today_gage0", "today_gage1", "today_lock", "today_ruby", "today_shine"}) {
            frames.push_back(
                {.name = name, .rect = {{x, 0}, {8, 6}}, .offset = {10, 20}, .sourceSize = {64, 64}});
            x += 8;
        }
        ASSERT_TRUE(engine::SpriteFrameCache::instance().addSpriteFramesWithFile(writeSheet(
            "today", 40, 6,
            [](int, int) {
                return std::array<std::uint8_t, 4>{255, 255, 255, 255};
            },
            frames)));
        storage::initTable = std::make_unique<storage::InitTable>();
        // A stage's size counts from the end of the one before, so the stages end at totals of 10,
        // 30, 60, 100, 150 and 210.
        storage::initTable->gaugeStepSize = {10, 20, 30, 40, 50, 60};
        storage::initTable->gaugeStepRubies = {-1, -2, -3, -4, -5, -6};
        storage::userInfo = std::make_unique<storage::UserInfo>();
        // A round start makes payments easy to read: 103 means that three rubies were paid.
        storage::userInfo->ruby = 100;
        Recorded() = {};
        MenuScene::popupArray.clear();
        auto& director = engine::Director::instance();
        director.reset();
        director.setDrawing(&renderer, &canvas);
        screen_ = engine::MakeRef<MenuScene>();
        ASSERT_TRUE(screen_->init(SceneId::kModeSelect, false));
        auto scene = engine::Scene::create();
        scene->addChild(screen_, 0, kScreenTag);
        director.replaceScene(scene);
        director.step(0);
    }
    void TearDown() override {
        // Teardown runs against the order of SetUp, with the base last, so the frames are removed
        // while what it set up still stands.
        engine::Director::instance().reset();
        MenuScene::popupArray.clear();
        storage::initTable.reset();
        storage::userInfo.reset();
        engine::SpriteFrameCache::instance().removeSpriteFrames();
        GlFixture::TearDown();
    }

    // The total must be set before todayInit, which works out the stage and the points inside it.
    // Call this before reading any label.
    void build(std::int32_t todaypt) {
        storage::userInfo->todaypt = todaypt;
        screen_->todayInit();
        screen_->todayDraw(nullptr);
    }
    // Runs the gauge for `seconds` of frames.
    void run(float seconds) {
        // Advances in whole frames, so run(kFrameSeconds) is exactly one; todayCalc is called by
        // hand before each director step.
        for (float t = 0; t < seconds; t += kFrameSeconds) {
            screen_->todayCalc(kFrameSeconds);
            engine::Director::instance().step(kFrameSeconds);
        }
    }
    std::string counter() const { return labelText(screen_->todayLockTag, screen_->todayCounterTag); }
    std::string rewardLabel() const { return labelText(screen_->todayRubyTag, screen_->todayRubyLabelTag); }
    std::uint8_t lockOpacity() const { return screen_->childByTag(screen_->todayLockTag)->opacity(); }

    RefPtr<MenuScene> screen_;

  private:
    std::string labelText(int childTag, int labelTag) const {
        // The outer two children must exist, while a last child that isn't a LabelTTF gives an
        // empty string.
        const auto* label = dynamic_cast<const engine::LabelTTF*>(
            screen_->childByTag(childTag)->childByTag(labelTag)->childByTag(kLabelTag));
        return label ? label->string() : "";
    }
};

TEST_F(DailyGaugeTest, PointsPastAStageFillItThenStartTheNextAndPayItsReward) {
    build(7);
    // The separator is a full-width slash, so an ASCII one would not match.
    EXPECT_EQ(counter(), "7／10");
    EXPECT_EQ(rewardLabel(), "1");
    EXPECT_EQ(lockOpacity(), 0);
    EXPECT_FLOAT_EQ(screen_->gageRatio(screen_->todayGaugeTag), 0.7f);

    screen_->todayFire(5, false);
    EXPECT_EQ(storage::userInfo->todaypt, 12);
    // The total is 12 at once, but the counter stops at the stage's 10 and the reward waits until
    // the bar is full.
    EXPECT_EQ(counter(), "10／10");
    EXPECT_EQ(storage::userInfo->ruby, 100);

    run(1.1f);  // 0.3 of the gauge a second: the last 0.3 take a second
    EXPECT_EQ(screen_->todayStage, 1);
    EXPECT_EQ(screen_->todayCurrent, 2);
    EXPECT_EQ(screen_->todayNext, 20);
    EXPECT_EQ(counter(), "2／20");
    EXPECT_EQ(rewardLabel(), "2");
    EXPECT_EQ(storage::userInfo->ruby, 101);
    EXPECT_EQ(Recorded().dailyRubyPopups, 1);
    ASSERT_FALSE(MenuScene::popupArray.empty());
    EXPECT_EQ(MenuScene::popupArray.back()->m_sceneId, SceneId::kDailyRubies);
    EXPECT_FALSE(screen_->todayIdle);

    run(1.0f);
    EXPECT_TRUE(screen_->todayIdle);
    // 2 of 20 points is 0.1 of the new stage, and filling that pays nothing more.
    EXPECT_FLOAT_EQ(screen_->gageRatio(screen_->todayGaugeTag), 0.1f);
    EXPECT_EQ(storage::userInfo->ruby, 101);
}

TEST_F(DailyGaugeTest, FireFlushesWaitingPointsAndDoesNothingWithoutAny) {
    build(7);
    screen_->todayFire(0, false);
    EXPECT_FALSE(screen_->todayMoving);
    EXPECT_EQ(storage::userInfo->todaypt, 7);

    // Waiting points join the total even when none are fired: 7 + 2 = 9. They are cleared so that
    // they count once.
    storage::userInfo->rewardpt = 2;
    screen_->todayFire(0, false);
    EXPECT_TRUE(screen_->todayMoving);
    EXPECT_EQ(storage::userInfo->todaypt, 9);
    EXPECT_EQ(storage::userInfo->rewardpt, 0);
    EXPECT_EQ(counter(), "9／10");
}

TEST_F(DailyGaugeTest, ImmediateJumpOverStagesPaysTheStageReachedOnly) {
    build(7);
    screen_->todayFire(60, true);  // 67: stages 0, 1 and 2 done, 7 inside stage 3
    EXPECT_EQ(screen_->todayStage, 3);
    EXPECT_EQ(screen_->todayCurrent, 7);
    EXPECT_EQ(screen_->todayNext, 40);
    // Only stage 2, the last one finished, pays its 3 rubies; paying all three stages would give
    // 106.
    EXPECT_EQ(storage::userInfo->ruby, 103);
    EXPECT_EQ(Recorded().dailyRubyPopups, 1);
}

TEST_F(DailyGaugeTest, AllStagesDoneShowsTheLockAndThenTheCountDown) {
    // 210 is the sum of all stages, so the gauge starts out locked, with the last stage shown as
    // full.
    build(210);
    EXPECT_TRUE(screen_->todayIdle);
    EXPECT_EQ(lockOpacity(), 255);
    EXPECT_FALSE(screen_->isVisibled(screen_->todayRubyTag));
    EXPECT_FALSE(screen_->isVisibled(screen_->todayShineTag));
    EXPECT_EQ(counter(), "60／60");

    screen_->todayFire(5, false);
    // One frame is enough to replace the points with a time, recognized by its colon.
    run(kFrameSeconds);
    EXPECT_NE(counter().find(':'), std::string::npos) << counter();
    EXPECT_EQ(storage::userInfo->ruby, 100);
}

TEST_F(DailyGaugeTest, LastStageLocksTheGaugeWhenReached) {
    // 205 is 55 points into the last stage of 60. Adding 10 passes the end at 210, and the missing
    // twelfth of the bar fills in about 0.3 seconds.
    build(205);
    screen_->todayFire(10, false);
    run(1.5f);
    EXPECT_EQ(screen_->todayStage, kTodayAllDone);
    EXPECT_TRUE(screen_->todayIdle);
    EXPECT_EQ(lockOpacity(), 255);
    EXPECT_FALSE(screen_->isVisibled(screen_->todayRubyTag));
    EXPECT_EQ(storage::userInfo->ruby, 106);
}

TEST_F(DailyGaugeTest, RewardWaitsWhileADailyRubiesPopupIsOpen) {
    build(7);
    auto open = engine::MakeRef<MenuScene>();
    open->init(SceneId::kDailyRubies, false);
    screen_->addPopup(open, SceneId::kDailyRubies);
    screen_->todayFire(5, false);
    run(1.5f);
    // The ruby is paid on time; only the popup that announces it is held back.
    EXPECT_EQ(storage::userInfo->ruby, 101);
    EXPECT_EQ(Recorded().dailyRubyPopups, 0);
    EXPECT_TRUE(screen_->todayRewardWaiting);

    open->onClose_B(nullptr);
    // False means that this call opened the waiting popup; the next call returns true, with
    // nothing left to show, and doesn't open it twice.
    EXPECT_FALSE(screen_->todayPost());
    EXPECT_EQ(Recorded().dailyRubyPopups, 1);
    EXPECT_NE(screen_->childByTag(SceneId::kDailyRubies), nullptr);
    EXPECT_TRUE(screen_->todayPost());
    EXPECT_EQ(Recorded().dailyRubyPopups, 1);
}

}  // namespace
}  // namespace ui
