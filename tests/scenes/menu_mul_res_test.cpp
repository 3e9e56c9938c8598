/*
 * Runs the multiplayer result screen through waiting for peers, sorting the bars, paying points
 * and leaving the room. seat() fills the shared multiHero records and must come before enter(),
 * which builds the screen from them. Tests then change those records or multiStateNew as the room
 * would and advance time with frames() or seconds(). They compare the bars, labels, stored totals
 * and recorded Java calls with what the places should give.
 */
#include "scenes/menu_mul_res.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/label_ttf.h"
#include "game/multi.h"
#include "scenes/interstitial.h"
#include "scenes/popup_box.h"
#include "scenes/popup_insignia.h"
#include "scenes/screen_fixture.h"
#include "services/multi_state.h"
#include "storage/records.h"
#include "ui/format/text.h"
#include "ui/metrics.h"
#include "ui/sheets.h"

namespace scenes {
namespace {

using testing::Recorded;
using testing::ScreenFixture;

// Indexed by place, with 0 as the first. After a tie the next place is skipped: two seats in place
// 1 get 20 points each and the seat behind them is in place 3 with 0.
constexpr std::array<std::int32_t, 4> kPlacePoints{40, 20, 10, 0};
// While the room is in this state, the screen goes on waiting for peers who are not done.
constexpr std::int32_t kPlaying = 4;
constexpr std::int32_t kRoomLost = 15;

// Packs a two-letter code with the first letter in the low byte: "de" is 0x64 and 0x65, giving
// 0x6564. The array of three takes the two letters and the terminator, so a literal of another
// length does not compile.
constexpr std::int32_t Country(const char (&code)[3]) {
    return static_cast<std::uint8_t>(code[0]) | static_cast<std::uint8_t>(code[1]) << 8;
}

// A participant as the room left it in its seat; `rank` is the order of the seeds.
struct Participant {
    std::int32_t rank;
    std::int32_t score;
    std::int32_t done = 1;
    std::int32_t plane = 0;
    std::int32_t boost = 0;
    std::int32_t country = Country("de");
};

class MenuMulResTest : public ScreenFixture {
  protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        storage::initTable->multiRankPoints = kPlacePoints;
        // No daily stage is reached by a result's points unless a test asks for it.
        storage::initTable->gaugeStepSize.fill(1000);
        storage::userInfo->totalpt = 0;
        storage::userInfo->todaypt = 0;
        storage::userInfo->planeChosen = 1;
        storage::recoInfo->red_baron = 0;
        storage::recoInfo->sum_reward = 0;
        storage::achiInfo.reset();
        // Old and new are equal, so no change of state is pending when the screen opens.
        services::multiStateNew = services::multiStateOld = kPlaying;
        services::multiIcon = 0;
        java->answers["isSignedIn"] = services::JavaValue{true};
    }
    void TearDown() override {
        // The screen is released before the base fixture takes down what it was built on.
        result = nullptr;
        services::multiStateNew = services::multiStateOld = 0;
        services::multiIcon = 0;
        ScreenFixture::TearDown();
    }
    // Seats the participants, the local one first; the other seats are empty.
    void seat(const std::vector<Participant>& participants) {
        // Goes over every seat, not just the given ones, so nobody from an earlier case stays
        // seated.
        for (std::size_t i = 0; i < storage::multiHero.size(); ++i) {
            storage::MultiHeroRecord& hero = storage::multiHero[i];
            hero = {};
            // A rank of -1 marks an empty seat. The test of a leaving participant writes the same
            // value.
            hero.rank = -1;
            if (i >= participants.size()) continue;
            const Participant& p = participants[i];
            hero.id = "p" + std::to_string(i);
            hero.name = i == 0 ? "Me" : "Peer " + std::to_string(i);
            hero.rank = p.rank;
            hero.score = p.score;
            hero.done = p.done;
            hero.plane = p.plane;
            hero.boost = p.boost;
            hero.country = p.country;
        }
        game::multiCount = static_cast<std::int32_t>(participants.size());
        // The local player's score is kept apart from its seat, so both are set to the same
        // number. The list must not be empty, because front() needs a first element.
        storage::gameInfo->lastScore = participants.front().score;
    }
    void enter() {
        result = nullptr;
        show(ui::SceneId::kLoading);
        // The sheets are loaded before create(), which needs their pictures to build the screen.
        for (const char* sheet :
             {"misc", "background", "backharvond", "mmulres", "hplane", "cloud", "insignia"})
            ui::loadPList(sheet);
        result = MenuMulRes::create();
        ASSERT_TRUE(result);
        showLayer(result);
        frames(2);
    }
    // Waits past the longest wait and the medals' and bars' moves.
    void untilFinal() {
        // The wait for peers ends after 20 seconds at the latest, so 21 is enough even if nobody
        // reports.
        seconds(21);
        ASSERT_TRUE(result->finished());
    }
    // The bar showing seat `seat`.
    const MenuMulRes::Bar* barOf(int seat) const {
        // Bars are searched by seat because their index need not match it. The result points into
        // the current screen and must not be used after the next enter().
        for (int i = 0; i < result->barCount(); ++i)
            if (result->bar(i).seat == seat) return &result->bar(i);
        return nullptr;
    }
    std::string labelText(engine::Node* node, int labelTag) const {
        engine::Node* wrapper = node ? node->childByTag(labelTag) : nullptr;
        auto* label = wrapper ? dynamic_cast<engine::LabelTTF*>(wrapper->childByTag(ui::kLabelTag)) : nullptr;
        // A missing node, wrapper or label gives a text no label shows, so a comparison fails with
        // a readable message instead of a crash.
        return label ? label->string() : "<none>";
    }
    std::string pointsOf(int seat) const {
        const MenuMulRes::Bar* bar = barOf(seat);
        return bar ? labelText(result->childByTag(bar->tag), bar->pointLabelTag) : "<no bar>";
    }
    // How far down from the top row a seat's bar is drawn, in rows.
    float rowOf(int seat) const {
        const MenuMulRes::Bar* bar = barOf(seat);
        const engine::Node* holder = bar ? result->childByTag(bar->tag) : nullptr;
        if (!holder) return -1;
        // Y grows upwards, so a bar moved down has a smaller y than its base. A row is 110 units
        // times the menu rate: a bar 220 scaled units below the base is in row 2. The -1 above
        // means there is no bar.
        return (bar->base.y - holder->position().y) / (110 * ui::CVDNGrp::fMenuRate);
    }
    std::vector<std::string> unlocked() const {
        std::vector<std::string> ids;
        // Collects the ids in call order and keeps repeats, so tests can count how often one was
        // unlocked.
        for (const auto& [method, args] : java->calls)
            if (method == "unlockAchievement") ids.push_back(std::get<std::string>(args.at(0)));
        return ids;
    }
    static std::string achievement(int number) { return storage::achiId[static_cast<std::size_t>(number)]; }

    engine::RefPtr<MenuMulRes> result;
};

TEST_F(MenuMulResTest, PlacesFollowTheScoresAndTiesShareAPlaceInSeedOrder) {
    struct Case {
        const char* name;
        std::vector<Participant> seats;
        std::vector<float> rows;           // by seat
        std::vector<std::int32_t> places;  // by seat
        std::int32_t localPoints;
    };
    // In the third case seats 0 and 2 both have 3000. Seat 0 has the larger seed rank, 2 against
    // 1, so it is drawn in row 1 and seat 2 in row 2. Both hold place 1 and get 20 points, and
    // seat 3 comes out at place 3 with 0.
    const Case cases[] = {
        {"two, the local one ahead", {{0, 5000}, {1, 3000}}, {0, 1}, {0, 1}, 40},
        {"two, the same score: the larger seed rank goes first", {{0, 700}, {1, 700}}, {1, 0}, {0, 0}, 40},
        {"four with a tie for second",
         {{2, 3000}, {0, 5000}, {1, 3000}, {3, 1000}},
         {1, 0, 2, 3},
         {1, 0, 1, 3},
         20},
        {"four, the local one last", {{0, 10}, {1, 400}, {2, 300}, {3, 200}}, {3, 0, 1, 2}, {3, 0, 1, 2}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case from zero, so the total at the end equals the points of that case
        // alone.
        storage::userInfo->totalpt = 0;
        seat(c.seats);
        enter();
        ASSERT_EQ(result->barCount(), static_cast<int>(c.seats.size()));
        untilFinal();
        for (std::size_t s = 0; s < c.seats.size(); ++s) {
            SCOPED_TRACE(s);
            const int seatIndex = static_cast<int>(s);
            EXPECT_FLOAT_EQ(rowOf(seatIndex), c.rows[s]);
            EXPECT_EQ(barOf(seatIndex)->place, c.places[s]);
            EXPECT_EQ(pointsOf(seatIndex),
                      ui::strFormat("+%d Point", kPlacePoints[static_cast<std::size_t>(c.places[s])]));
        }
        // The large medal shows the local player's place, not the row, so a tie for first still
        // gives medal 0.
        EXPECT_EQ(spritesOf(ui::strFormat("mmulres_medal00%d", c.places[0])).size(), 1u);
        EXPECT_EQ(storage::userInfo->totalpt, c.localPoints);
        EXPECT_EQ(labelText(result->childByTag(result->scoreTag()), result->pointLabelTag()),
                  ui::strFormat("+%d Point", c.localPoints));
    }
}

TEST_F(MenuMulResTest, TheGamesCountOfParticipantsNeverReachesPastTheFourSeats) {
    struct Case {
        std::int32_t count;
        int bars;
    };
    // Three seats are taken. A count of 9 is held to those three, while 0 and -5 still leave one
    // bar for the local player.
    for (const Case& c : {Case{0, 1}, Case{2, 2}, Case{9, 3}, Case{-5, 1}}) {
        SCOPED_TRACE(c.count);
        seat({{0, 500}, {1, 900}, {2, 300}});
        game::multiCount = c.count;
        enter();
        EXPECT_EQ(result->barCount(), c.bars);
        untilFinal();
        for (int i = 0; i < result->barCount(); ++i) {
            EXPECT_GE(result->bar(i).position, 0);
            // A lone bar may hold a position among all four rows; otherwise positions stay below
            // the number of bars.
            EXPECT_LT(result->bar(i).position, c.bars == 1 ? 4 : c.bars);
        }
    }
}

TEST_F(MenuMulResTest, WaitsForTheOthersUntilTheRoomEndsOrTwentySeconds) {
    struct Case {
        const char* name;
        float waiting;       // seconds still waiting
        std::int32_t state;  // the room state then
        float then;          // seconds until the places are final
    };
    // In the first case state 5 ends the wait almost at once. In the second the state stays as it
    // was: 19.5 seconds is still inside the limit, and 0.7 more makes 20.2, just past it.
    for (const Case& c :
         {Case{"the room reports the end", 1, 5, 0.1f}, Case{"nobody reports", 19.5f, kPlaying, 0.7f}}) {
        SCOPED_TRACE(c.name);
        storage::userInfo->totalpt = 0;
        // The peer's done value of 0 is what keeps the screen waiting. With 500 against 900 the
        // local player comes second, hence the 20 points expected below.
        seat({{0, 500}, {1, 900, 0}});
        enter();
        seconds(c.waiting);
        EXPECT_FALSE(result->finished());
        EXPECT_FALSE(result->isEnabled(result->okTag()));
        EXPECT_FALSE(result->isEnabled(result->backTag()));
        Recorded().loads.clear();
        result->keyBackClicked();
        frames(2);
        EXPECT_TRUE(Recorded().loads.empty()) << "the back key waits for the places";
        EXPECT_EQ(storage::userInfo->totalpt, 0);
        services::multiStateNew = c.state;
        seconds(c.then);
        EXPECT_TRUE(result->finished());
        EXPECT_TRUE(result->isEnabled(result->okTag()));
        EXPECT_TRUE(result->isEnabled(result->backTag()));
        EXPECT_EQ(storage::userInfo->totalpt, 20);
        EXPECT_EQ(storage::multiHero[1].done, 1) << "a participant not heard from counts as done";
        // State 5 must not carry over, or the next case would not start out waiting.
        services::multiStateNew = services::multiStateOld = kPlaying;
    }
}

TEST_F(MenuMulResTest, ArrivingScoresResortTheBarsAndAFinishUnlocksItsBar) {
    // Both peers are still playing, so two loading signs show, and seat 1 with the lowest score
    // starts in the bottom row.
    seat({{0, 500}, {1, 100, 0, 3}, {2, 300, 0, 4}});
    enter();
    EXPECT_EQ(spritesOf("mmulres_rank_loading").size(), 2u);
    EXPECT_FLOAT_EQ(rowOf(1), 2);
    ASSERT_TRUE(barOf(1));
    // Node and button are fetched once and checked again after the scores change, so this also
    // requires the bar to be updated in place and not rebuilt.
    engine::Node* peer = result->childByTag(barOf(1)->tag);
    auto* plane = dynamic_cast<ui::SpriteButton*>(peer->childByTag(1));
    ASSERT_TRUE(plane);
    EXPECT_FALSE(plane->isEnabled());

    storage::multiHero[1].score = 800;
    storage::multiHero[1].done = 1;
    // Leaves the bars time to slide; rowOf() reads the drawn position, which lies between rows
    // during a move.
    seconds(1);
    EXPECT_FLOAT_EQ(rowOf(1), 0);
    EXPECT_FLOAT_EQ(rowOf(0), 1);
    EXPECT_FLOAT_EQ(rowOf(2), 2);
    EXPECT_EQ(labelText(peer, barOf(1)->scoreLabelTag), "800");
    // Points are shown by the current order even before the places are final.
    EXPECT_EQ(pointsOf(1), "+40 Point");
    EXPECT_EQ(pointsOf(0), "+20 Point");
    EXPECT_EQ(spritesOf("mmulres_rank_loading").size(), 1u);
    EXPECT_TRUE(plane->isEnabled());
    EXPECT_TRUE(plane->children().empty()) << "the Waiting text is gone";
    // Seat 2 is still playing, so one peer's finish must not end the wait.
    EXPECT_FALSE(result->finished());
}

TEST_F(MenuMulResTest, AParticipantWhoLeftDropsBelowTheOthersAndIsPaidNoPlace) {
    // Seat 1 leads at first. Once it has left, the local player moves up to first and is paid 40
    // instead of 20.
    seat({{0, 500}, {1, 900}, {2, 300}, {3, 100}});
    enter();
    EXPECT_FLOAT_EQ(rowOf(1), 0);
    // The room empties the seat of a participant who leaves.
    storage::multiHero[1].rank = -1;
    storage::multiHero[1].score = 0;
    untilFinal();
    seconds(1.5f);  // the last medal drops 1.2 s after the places
    EXPECT_FLOAT_EQ(rowOf(0), 0);
    EXPECT_FLOAT_EQ(rowOf(2), 1);
    EXPECT_FLOAT_EQ(rowOf(3), 2);
    EXPECT_FLOAT_EQ(rowOf(1), 3);
    EXPECT_EQ(labelText(result->childByTag(barOf(1)->tag), barOf(1)->scoreLabelTag), "900")
        << "its bar keeps what it showed";
    EXPECT_EQ(storage::userInfo->totalpt, 40);
    // Counts the bars' small medals over all four places: three for those who stayed and none for
    // the one who left.
    std::size_t medals = 0;
    for (int place = 0; place < 4; ++place)
        medals += spritesOf(ui::strFormat("mmulres_rank_medal00%d", place)).size();
    EXPECT_EQ(medals, 3u);

    // A seat taken by someone else is not shown on the old participant's bar.
    storage::multiHero[1].rank = 1;
    storage::multiHero[1].id = "newcomer";
    storage::multiHero[1].score = 5000;
    // The newcomer's 5000 would be the top score, so if the bar followed the seat and not the
    // participant, it would climb from row 3.
    frames(2);
    EXPECT_FLOAT_EQ(rowOf(1), 3);
}

TEST_F(MenuMulResTest, PointsAreCreditedOnceAndSaved) {
    // Starts above zero, so the checks tell adding from overwriting: 100 + 40 is 140, and the
    // reward sum goes from 7 to 47.
    storage::userInfo->totalpt = 100;
    storage::recoInfo->sum_reward = 7;
    seat({{1, 900}, {0, 100}});
    enter();
    untilFinal();
    // Keeps the screen running after the places are final, so that a second payment would show in
    // the totals.
    seconds(3);
    EXPECT_EQ(storage::userInfo->totalpt, 140);
    EXPECT_EQ(storage::userInfo->todaypt, 40);
    EXPECT_EQ(storage::recoInfo->sum_reward, 47);
    EXPECT_EQ(java->count("submitScore"), 1);

    // Clears the values in memory, so the numbers checked after loading can only come from the
    // saved data.
    storage::userInfo->totalpt = 0;
    storage::recoInfo->sum_reward = 0;
    ASSERT_TRUE(storage::SaveManager::getInstance()->loadDataStruct());
    ASSERT_TRUE(storage::SaveManager::getInstance()->loadDataRecord());
    EXPECT_EQ(storage::userInfo->totalpt, 140);
    EXPECT_EQ(storage::recoInfo->sum_reward, 47);
}

TEST_F(MenuMulResTest, TheWinStreakCountsFirstPlacesInARow) {
    constexpr int kWinStreak = 11;
    struct Case {
        const char* name;
        std::int32_t before;
        bool first;
        bool achieved;
        std::int32_t after;
        bool unlocks;
    };
    // A first place adds one and any other place resets the streak to 0. The fifth in a row
    // unlocks the achievement. Once it is achieved the counter is left alone: in the last case it
    // stays at 2 even after a second place.
    for (const Case& c :
         {Case{"a first place", 2, true, false, 3, false}, Case{"a second place", 2, false, false, 0, false},
          Case{"the fifth in a row", 4, true, false, 5, true},
          Case{"the streak already achieved", 2, false, true, 2, false}}) {
        SCOPED_TRACE(c.name);
        // Unlock calls of the previous case must go, since the counts below cover the whole call
        // list.
        java->calls.clear();
        storage::recoInfo->red_baron = c.before;
        storage::achiInfo.reset();
        if (c.achieved) {
            // The record is made only for the case that needs an earlier unlock; the other cases
            // run without one.
            storage::achiInfo = std::make_unique<storage::AchiInfo>();
            storage::achiInfo->unlocked[kWinStreak] = 1;
        }
        seat({{0, c.first ? 900 : 100}, {1, 500}});
        enter();
        untilFinal();
        EXPECT_EQ(storage::recoInfo->red_baron, c.after);
        const auto ids = unlocked();
        EXPECT_EQ(std::count(ids.begin(), ids.end(), achievement(kWinStreak)), c.unlocks ? 1 : 0);
        EXPECT_EQ(std::count(ids.begin(), ids.end(), achievement(6)), 1) << "both places pay points";
    }
}

TEST_F(MenuMulResTest, ARankUpOpensTheInsigniaPopupOrWaitsForTheDailyRubies) {
    for (const bool rubiesOpen : {false, true}) {
        SCOPED_TRACE(rubiesOpen);
        // With 10 points at the start, 20 more make 30. The first rank uses up 15 of them, so the
        // second shows 15 of 30.
        storage::userInfo->totalpt = 10;  // the first rank takes 15, the second 30 more
        seat({{0, 100}, {1, 900}});       // second place: 20 points
        enter();
        ASSERT_EQ(result->insignia(), 0);
        engine::RefPtr<ui::MenuScene> rubies;
        if (rubiesOpen) {
            rubies = PopupMultiRuby::create();
            // A popup that is already open holds the insignia popup back, which then stays pending
            // until the other one closes.
            result->addPopup(rubies, ui::SceneId::kDailyRubies);
        }
        untilFinal();
        seconds(4);
        EXPECT_EQ(result->insignia(), 1);
        EXPECT_EQ(result->current(), 15);
        EXPECT_EQ(result->next(), 30);
        const auto popupIsInsignia = [] {
            // The emptiness check comes first because back() needs at least one element.
            return !ui::MenuScene::popupArray.empty() &&
                   dynamic_cast<PopupMultiInsignia*>(ui::MenuScene::popupArray.back());
        };
        EXPECT_EQ(popupIsInsignia(), !rubiesOpen);
        EXPECT_EQ(result->insigniaPopupPending(), rubiesOpen);
        if (!rubiesOpen) continue;
        // Closes the popup by calling its handler. The waiting one is opened by the screen itself
        // during the next frames.
        rubies->onClose_B(nullptr);
        frames(2);
        EXPECT_TRUE(popupIsInsignia()) << "it follows when the daily rubies close";
        EXPECT_FALSE(result->insigniaPopupPending());
    }
}

// Each way out must close the room once and let the display sleep again. Only the OK button goes
// through the interstitial, which finds its target in nextScene; the back key and the back button
// load the scene directly.
TEST_F(MenuMulResTest, EveryWayOutOnceFinalLeavesTheRoom) {
    enum class Way { kOk, kBackKey, kBackButton };
    for (const Way way : {Way::kOk, Way::kBackKey, Way::kBackButton}) {
        SCOPED_TRACE(static_cast<int>(way));
        seat({{0, 900}, {1, 100}});
        enter();
        untilFinal();
        // Calls and loads made before leaving are dropped, so the counts of one belong to the exit
        // alone.
        java->calls.clear();
        Recorded().loads.clear();
        switch (way) {
            case Way::kOk:
                tapFrame("mmulres_button_ok");
                break;
            case Way::kBackKey:
                result->keyBackClicked();
                break;
            case Way::kBackButton:
                tapFrame("ui_back");
                break;
        }
        seconds(0.5f);
        EXPECT_EQ(java->count("JniCloseRoom"), 1);
        EXPECT_EQ(java->count("JniStopScreenOn"), 1);
        if (way == Way::kOk) {
            EXPECT_NE(dynamic_cast<Interstitial*>(ui::MenuScene::getScene()), nullptr);
            EXPECT_EQ(ui::MenuScene::nextScene, ui::SceneCode::kMultiQuickMatch);
        } else {
            EXPECT_EQ(Recorded().loads, std::vector<int>{ui::SceneCode::kMultiQuickMatch});
        }
    }
}

TEST_F(MenuMulResTest, EmotesShowOnTheirBarsAndTheLocalOneIsSent) {
    seat({{0, 900}, {1, 100, 0}, {2, 300, 0}});
    enter();
    storage::multiHero[1].emote = 2;
    storage::multiHero[2].emote = 5;  // no face of its own
    frames(2);
    const auto facesOn = [&](int seat, const char* frame) {
        // Searches only below the given seat's bar, since the same face may show on several bars.
        return spritesOf(frame, result->childByTag(barOf(seat)->tag)).size();
    };
    // A face alternates between two pictures, so either may be up after two frames, but exactly
    // one of them.
    EXPECT_EQ(facesOn(1, "mmulres_list_emo1_00") + facesOn(1, "mmulres_list_emo1_01"), 1u);
    // The emote is set back to 0 once it has been taken from the seat, even for a number without a
    // face; otherwise it would be taken again on each frame.
    EXPECT_EQ(storage::multiHero[1].emote, 0);
    EXPECT_EQ(storage::multiHero[2].emote, 0);
    EXPECT_TRUE(spritesOf("mmulres_list_emo1_00", result->childByTag(barOf(2)->tag)).empty());

    java->calls.clear();
    seconds(0.5f);  // a new button takes no touch at first
    tapFrame("mmulres_emo_btn");
    ASSERT_TRUE(result->emoticonBoxOpen());
    tapFrame("mmulres_emo3_00");
    EXPECT_FALSE(result->emoticonBoxOpen());
    // Choosing a face closes the box, sends it to the room once, clears the pending icon and shows
    // it on the player's own bar too.
    EXPECT_EQ(java->count("JniSendData"), 1);
    EXPECT_EQ(services::multiIcon, 0);
    EXPECT_EQ(facesOn(0, "mmulres_list_emo3_00") + facesOn(0, "mmulres_list_emo3_01"), 1u);

    tapFrame("mmulres_emo_btn");
    seconds(3.5f);
    EXPECT_FALSE(result->emoticonBoxOpen()) << "the box closes by itself";
}

TEST_F(MenuMulResTest, ALostRoomShowsItsBoxAndFreezesTheScreen) {
    seat({{0, 900}, {1, 100, 0}});
    enter();
    services::multiStateNew = kRoomLost;
    frames(2);
    ASSERT_FALSE(ui::MenuScene::popupArray.empty());
    EXPECT_NE(dynamic_cast<PopupBox*>(ui::MenuScene::popupArray.back()), nullptr);
    // Longer than the 20 second limit, after which a screen still running would settle the places
    // and pay the points.
    seconds(21);
    EXPECT_FALSE(result->finished());
    EXPECT_EQ(storage::userInfo->totalpt, 0);
    services::multiStateNew = services::multiStateOld = kPlaying;
}

class MenuMulResWindowTest : public MenuMulResTest,
                             public ::testing::WithParamInterface<testing::WindowSize> {};

TEST_P(MenuMulResWindowTest, FourParticipantsLayOutInsideTheWindow) {
    const testing::WindowSize& size = GetParam();
    storage::userInfo->totalpt = 50;
    storage::userInfo->gold = 12'345;
    storage::userInfo->ruby = 67;
    // A peer's plane and country words outside their tables show the first plane and the stand-in flag.
    seat({{2, 123'450, 1, 1, 1, Country("kr")},
          {0, 256'000, 1, 4, 0, Country("fr")},
          {1, 98'700, 0, 200, 1, 0x7f7f7f7f},
          {3, 12'000, 0, 5, 0, Country("jp")}});
    useWindow(size.width, size.height);
    enter();
    seconds(0.8f);
    storage::multiHero[0].emote = 1;
    storage::multiHero[1].emote = 4;
    frames(30);
    writePng(std::string("menu_mul_res_waiting_") + size.name);
    // Among the bars' planes, 000 belongs to the peer whose plane number is 200; the others are
    // drawn with the number they were given.
    for (const char* frame : {"mmulres_frame", "mmulres_score", "mmulres_air001", "mmulres_rank_air001",
                              "mmulres_rank_air004", "mmulres_rank_air000", "mmulres_rank_air005",
                              "mmulres_button_ok", "mmulres_button_leader", "mmulres_emo_btn", "ui_back"})
        EXPECT_TRUE(insideWindow(frame));
    EXPECT_EQ(spritesOf("mmulres_rank_loading").size(), 2u);
    untilFinal();
    seconds(2);
    writePng(std::string("menu_mul_res_final_") + size.name);
    // The local score of 123,450 is second to 256,000, hence the large medal for place 1.
    EXPECT_TRUE(insideWindow("mmulres_medal001"));
    for (int place = 0; place < 4; ++place)
        EXPECT_TRUE(insideWindow(ui::strFormat("mmulres_rank_medal00%d", place)));
    tapFrame("mmulres_button_ok");
    EXPECT_EQ(ui::MenuScene::nextScene, ui::SceneCode::kMultiQuickMatch);
}

INSTANTIATE_TEST_SUITE_P(Windows, MenuMulResWindowTest, ::testing::ValuesIn(testing::kWindowSizes),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace scenes
