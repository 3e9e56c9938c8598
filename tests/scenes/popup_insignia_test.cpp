/*
 * Opens the daily ruby popup and the insignia popup on a fixture screen and checks the sprites
 * they draw, the countdown text and the OK button. The inputs are global: a test writes points
 * into storage::userInfo, or changes the faked Java clock answer, and then looks for sprites by
 * frame name. Points are set before the popup is created, while the clock may also change under an
 * open popup, whose label follows within a frame.
 */
#include "scenes/popup_insignia.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/label_ttf.h"
#include "screen_fixture.h"
#include "services/game_manager.h"
#include "storage/records.h"
#include "ui/format/ranks.h"
#include "ui/format/text.h"
#include "ui/upcalls.h"

namespace scenes {
namespace {

using testing::ScreenFixture;

// Key under which the fake Java side keeps its answer to the uptime call; setRemaining replaces
// that answer.
constexpr char kUptime[] = "JniGetSystemUptime";

class PopupNoticeTest : public ScreenFixture {
  protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        // The multiplayer screens these popups open over hold the insignia's sheet.
        ui::loadPList("insignia");
        // With both clock values at zero, the faked uptime alone decides how much of the day is
        // left.
        services::GameManager::getInstance()->m_nClockOffset = 0;
        storage::userInfo->lastday_clock = 0;
        setRemaining(3725);
    }
    // The device clock leaves `seconds` until the daily reset.
    void setRemaining(std::int32_t seconds) {
        java->answers[kUptime] = std::int32_t{services::kSecondsPerDay - seconds};
    }
    // A failed create is reported with EXPECT and a null return, because ASSERT cannot be used in
    // a function that returns a value. The raw pointer is good for as long as the screen holds the
    // popup.
    template <class Popup>
    Popup* open() {
        auto popup = Popup::create();
        EXPECT_TRUE(popup);
        if (!popup) return nullptr;
        screen->addPopup(popup, ui::SceneId::kDailyRubies);
        frames(40);
        return popup.get();
    }
    // The points with which today's gauge has reached `stage`.
    static std::int32_t pointsForStage(int stage) {
        // Counting up from zero finds the smallest total for the stage and keeps the thresholds
        // themselves out of the test. If no total below 1,000,000 gives the stage, the test is
        // marked as failed and goes on with 0.
        for (std::int32_t points = 0; points < 1'000'000; ++points)
            if (ui::todayPointToRuby(points) == stage) return points;
        ADD_FAILURE() << "no points reach stage " << stage;
        return 0;
    }
    static std::string timeText(const ui::MenuScene& popup) {
        const engine::LabelTTF* label = findLabel(popup);
        return label ? label->string() : std::string();
    }
    // Searches depth first, testing the node before its children, so the first label in child
    // order is the one returned.
    static const engine::LabelTTF* findLabel(const engine::Node& node) {
        if (const auto* label = dynamic_cast<const engine::LabelTTF*>(&node)) return label;
        for (const auto& child : node.children())
            if (const engine::LabelTTF* label = findLabel(*child)) return label;
        return nullptr;
    }
};

TEST_F(PopupNoticeTest, DailyRubiesMarkThePaidStagesAndTheNextOne) {
    // Runs one round more than there are stages, from none reached to all reached. With 2 reached,
    // two stages carry the paid mark and the next mark hangs on the stage with index 2.
    for (int reached = 0; reached <= ui::kGaugeStageCount; ++reached) {
        SCOPED_TRACE(reached);
        show(ui::SceneId::kModeSelect);
        storage::userInfo->todaypt = pointsForStage(reached);
        open<PopupMultiRuby>();
        for (int stage = 0; stage < ui::kGaugeStageCount; ++stage)
            EXPECT_EQ(spritesOf(ui::strKind("pmulti_ruby0", static_cast<std::int8_t>(stage))).size(), 1u);
        EXPECT_EQ(spritesOf("pmulti_ruby_get").size(), static_cast<std::size_t>(reached));
        const auto next = spritesOf("pmulti_ruby_next");
        ASSERT_EQ(next.size(), reached < ui::kGaugeStageCount ? 1u : 0u);
        // With all stages reached there is no next mark, and front() on an empty vector would be
        // undefined.
        if (next.empty()) continue;
        // The mark is put on the stage it names.
        const auto stage = spritesOf(ui::strKind("pmulti_ruby0", static_cast<std::int8_t>(reached)));
        ASSERT_EQ(stage.size(), 1u);
        EXPECT_EQ(next.front()->parent(), stage.front());
    }
}

TEST_F(PopupNoticeTest, DailyRubiesCountDownToTheReset) {
    PopupMultiRuby* popup = open<PopupMultiRuby>();
    ASSERT_TRUE(popup);
    EXPECT_EQ(timeText(*popup), "1:02:05");
    // The faked clock stands still, so thirty more frames must not change the text: the label
    // reads the clock and does not count frames.
    frames(30);
    EXPECT_EQ(timeText(*popup), "1:02:05");
    setRemaining(3724);
    frames(1);
    EXPECT_EQ(timeText(*popup), "1:02:04");
    // Under an hour the hours part is dropped, while the minutes remain as a single 0.
    setRemaining(59);
    frames(1);
    EXPECT_EQ(timeText(*popup), "0:59");
}

TEST_F(PopupNoticeTest, InsigniaShowsTheRankOfTheTotalPoints) {
    struct Case {
        std::int32_t points;
        const char* insignia;
    };
    // 14 and 15 sit on either side of the first step between ranks; a billion still fits in 32
    // bits and must give insignia_14.
    const Case cases[] = {{0, "insignia_00"},
                          {14, "insignia_00"},
                          {15, "insignia_01"},
                          {45, "insignia_02"},
                          {1'000'000'000, "insignia_14"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        show(ui::SceneId::kMultiResult);
        storage::userInfo->totalpt = c.points;
        open<PopupMultiInsignia>();
        EXPECT_EQ(spritesOf(c.insignia).size(), 1u);
        // Summing over the whole range of ranks catches a second insignia drawn beside the
        // expected one.
        int shown = 0;
        for (int rank = 0; rank < ui::kInsigniaRankCount; ++rank)
            shown += static_cast<int>(
                spritesOf(ui::strKind("insignia_00", static_cast<std::int8_t>(rank))).size());
        EXPECT_EQ(shown, 1);
        const auto medallion = spritesOf("pmulti_rank");
        ASSERT_EQ(medallion.size(), 1u);
        EXPECT_EQ(medallion.front()->opacity(), 0);
    }
}

TEST_F(PopupNoticeTest, OkClosesOnceItHasFadedIn) {
    for (const bool insignia : {false, true}) {
        SCOPED_TRACE(insignia);
        show(ui::SceneId::kMultiResult);
        // Both branches become the same RefPtr type, as the conditional operator requires. Holding
        // this reference also keeps the popup alive after it closes, so parent() can still be
        // read.
        auto created = insignia ? engine::RefPtr<ui::MenuScene>(PopupMultiInsignia::create())
                                : engine::RefPtr<ui::MenuScene>(PopupMultiRuby::create());
        ASSERT_TRUE(created);
        screen->addPopup(created, ui::SceneId::kDailyRubies);
        frames(6);
        tapFrame("pmulti_ok");
        EXPECT_EQ(created->parent(), screen.get()) << "the button takes no touch while it fades in";
        frames(30);
        tapFrame("pmulti_ok");
        EXPECT_EQ(created->parent(), nullptr);
        EXPECT_EQ(screen->postPopups, 1);
    }
}

TEST_F(PopupNoticeTest, TheToolkitOpensTheDailyRubies) {
    EXPECT_TRUE(dynamic_cast<PopupMultiRuby*>(ui::PopupMultiRubyCreate().get()));
}

TEST_F(PopupNoticeTest, FitEveryWindow) {
    for (const testing::WindowSize& window : testing::kWindowSizes) {
        SCOPED_TRACE(window.name);
        useWindow(window.width, window.height);
        storage::userInfo->todaypt = pointsForStage(2);
        open<PopupMultiRuby>();
        for (const char* frame : {"pmulti_ruby0", "pmulti_ruby5", "pmulti_time", "pmulti_ok"})
            EXPECT_TRUE(insideWindow(frame));
        writePng(std::string("popup_ruby_") + window.name);
        show(ui::SceneId::kMultiResult);
        storage::userInfo->totalpt = 700;
        open<PopupMultiInsignia>();
        for (const char* frame : {"pmulti_rank_up", "pmulti_ok"}) EXPECT_TRUE(insideWindow(frame));
        writePng(std::string("popup_insignia_") + window.name);
    }
}

}  // namespace
}  // namespace scenes
