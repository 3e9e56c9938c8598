// The two time bases and the daily check: the attendance chest follows network days, today's points the
// device clock's days, and a second network midnight in one run asks for the time again.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "arcade/actv.h"
#include "fixture.h"
#include "game/boot.h"
#include "game/mode.h"
#include "game/multi.h"
#include "game/player.h"
#include "platform/clock.h"
#include "services/callbacks.h"
#include "services/game_manager.h"
#include "services/game_server/http_manager.h"
#include "storage/keys.h"

namespace services::test {
namespace {

constexpr std::int64_t kDay = kSecondsPerDay;
// As a number this is 1,728,028,800, which still fits the 32-bit seconds that nativeReceiveUTC
// takes, also with one day added.
constexpr std::int64_t kMorning = 20'000 * kDay + 8 * 3600;  // a wall time, 08:00 on day 20000

// Puts a virtual clock under the device time, so that a test moves the wall time with setWall and
// the network time with nativeReceiveUTC, each without the other.
class DaysTest : public ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        setWall(kMorning);
    }
    void TearDown() override {
        // The platform holds a bare pointer to the clock that this fixture owns, so it is taken
        // back before the fixture is destroyed.
        platform::SetClock(nullptr);
        ServicesTest::TearDown();
    }
    // Jumps to a wall time by installing a new clock that starts there. The manager notices once
    // getClock is called again.
    void setWall(std::int64_t seconds) {
        clock_ = std::make_unique<platform::VirtualClock>(std::chrono::seconds(seconds));
        platform::SetClock(clock_.get());
    }
    GameManager& manager() { return *GameManager::getInstance(); }

  private:
    std::unique_ptr<platform::VirtualClock> clock_;
};

TEST_F(DaysTest, MovingTheDeviceClockResetsTodaysPointsButNotTheChest) {
    manager().getClock();
    EXPECT_EQ(manager().checkNewday(), 1) << "the first check of a fresh save takes the day";
    EXPECT_EQ(manager().checkNewday(), 0);
    // A value other than zero, so that the reset on the next device day can be seen.
    storage::userInfo->todaypt = 40;
    setWall(kMorning + kDay);
    manager().getClock();
    EXPECT_EQ(manager().checkNewday(), 1);
    EXPECT_EQ(storage::userInfo->todaypt, 0);
    EXPECT_EQ(storage::userInfo->cheston, 0) << "no network time, no chest";
    // From 08:00 to midnight are 16 hours, counted on the device clock.
    EXPECT_EQ(manager().getRemainClock(), 16 * 3600);
    // Without network time the remaining time reads as a whole day and the date as zero.
    EXPECT_EQ(manager().getRemainUTC(), kSecondsPerDay);
    EXPECT_EQ(manager().getUTCDate(), 0);
}

TEST_F(DaysTest, TwoNetworkMidnightsInOneRun) {
    // Network time is carried on by the device's uptime from the moment it is received, so the
    // test sets the uptime first.
    java->uptime = 500;
    nativeReceiveUTC(static_cast<std::int32_t>(kMorning));
    manager().checkNewday();
    EXPECT_EQ(storage::userInfo->lastday, 20'000);
    EXPECT_EQ(storage::userInfo->cheston, 1);
    EXPECT_EQ(manager().getRemainUTC(), 16 * 3600);
    // Takes the chest away as if it had been opened, so that a second one can be told from the
    // first.
    storage::userInfo->cheston = 0;

    // A day later the time may be stale: it is asked again and the day waits for the answer.
    java->uptime += static_cast<std::int32_t>(kDay);
    // Clears the list so that the new time request is the one entry left after the check.
    java->calls.clear();
    manager().checkNewday();
    EXPECT_EQ(java->methods(), std::vector<std::string>{"JniGetAsyncUTC"});
    EXPECT_EQ(storage::userInfo->lastday, 20'000);
    EXPECT_EQ(storage::userInfo->cheston, 0);
    EXPECT_EQ(manager().getUTCDate(), 0);

    // The fresh answer lets the waiting day through: the date moves from 20,000 to 20,001 and the
    // chest returns.
    nativeReceiveUTC(static_cast<std::int32_t>(kMorning + kDay));
    manager().checkNewday();
    EXPECT_EQ(storage::userInfo->lastday, 20'001);
    EXPECT_EQ(storage::userInfo->cheston, 1);
}

TEST_F(DaysTest, TheGiftCountIsAskedOnceANetworkDayWhenSignedIn) {
    for (void (*store)() : {storage::netwKey1, storage::netwKey2, storage::netwKey3, storage::netwKey4})
        store();
    manager().setAccountName("pilot@example.org");
    // Nothing listens there: the request fails, and a failed count of the gifts tells no one.
    manager().m_strUrl = "http://127.0.0.1:1/Dovovara7261.aspx";
    java->answers["isSignedIn"] = [](auto) { return JavaValue{true}; };
    nativeReceiveUTC(static_cast<std::int32_t>(kMorning));
    manager().checkNewday();
    manager().checkNewday();
    // Two checks on the same network day leave one request under way, because the first stored the
    // day in lastday_mail.
    EXPECT_EQ(HttpManager::getInstance()->client().pending(), 1u);
    EXPECT_EQ(storage::userInfo->lastday_mail, 20'000);
    EXPECT_TRUE(SettleRequests());
    EXPECT_TRUE(TheScreens().calls.empty());
    // The manager outlives the test and SetUp does not touch these two, so a later test would
    // otherwise start with this account and address.
    manager().setAccountName("");
    manager().m_strUrl.clear();
}

// A country maps to its continent's pool; "gb" and an empty country take the worldwide one.
TEST_F(DaysTest, TimeServersByRegionInTurn) {
    struct Case {
        const char* country;
        const char* pool;
    };
    for (const Case& c : {Case{"kr", "0.asia.pool.ntp.org"}, Case{"gb", "0.pool.ntp.org"},
                          Case{"us", "0.north-america.pool.ntp.org"}, Case{"cy", "0.europe.pool.ntp.org"},
                          Case{"", "0.pool.ntp.org"}, Case{"vu", "0.oceania.pool.ntp.org"}}) {
        EXPECT_EQ(TimeServerHost(c.country, 0), c.pool) << c.country;
    }
    // Each request while no time is known takes the next of the four servers.
    nativeISO3166Code("br");
    manager().getAsyncUTC();
    manager().getAsyncUTC();
    ASSERT_EQ(java->calls.size(), 2u);
    // Reads the server's number from the first character of the host and checks the region on the
    // way.
    const auto server = [&](std::size_t i) {
        const std::string host = std::get<std::string>(java->calls[i].args.at(0));
        EXPECT_NE(host.find(".south-america."), std::string::npos) << host;
        return host.front() - '0';
    };
    // The turn may stand anywhere when the test starts, so the step is compared and not the
    // number. After 3 comes 0.
    EXPECT_EQ(server(1), (server(0) + 1) % 4);
    nativeReceiveUTC(1'800'000'000);
    manager().getAsyncUTC();
    EXPECT_EQ(java->calls.size(), 2u) << "no request while network time is known";
}

// The first row meets every condition for a freeze, and each later row breaks exactly one of them,
// so a failing row names the check that went wrong.
TEST_F(DaysTest, PauseOnlyFreezesAGameInPlay) {
    game::_player local{};
    game::Player1 = &local;
    struct Case {
        const char* name;
        std::int32_t multi;
        std::int16_t system;
        std::uint32_t mode;
        std::uint16_t pause;
        std::uint16_t state;
        bool gameplay;
        bool freezes;
    };
    const Case cases[] = {
        {"in play", 0, game::kSystemGame, game::GameModeGame, 0, game::playerstate::kInPlay, true, true},
        {"multiplayer", 1, game::kSystemGame, game::GameModeGame, 0, game::playerstate::kInPlay, true, false},
        {"attract", 0, game::kSystemIdol, game::GameModeGame, 0, game::playerstate::kInPlay, true, false},
        {"stage intro", 0, game::kSystemGame, game::GameModeStageDemo, 0, game::playerstate::kInPlay, true,
         false},
        {"arcade paused", 0, game::kSystemGame, game::GameModeGame, 40, game::playerstate::kInPlay, true,
         false},
        {"ship lost", 0, game::kSystemGame, game::GameModeGame, 0, game::playerstate::kWaiting, true, false},
        {"another screen", 0, game::kSystemGame, game::GameModeGame, 0, game::playerstate::kInPlay, false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // What counts is whether a freeze was recorded in this round, so the last round's calls
        // must go.
        TheScreens().calls.clear();
        game::multiMode = c.multi;
        game::SystemMode = c.system;
        game::NowGameMode = c.mode;
        arcade::NowPause = c.pause;
        local.state = c.state;
        TheScreens().gameplay = c.gameplay;
        manager().Pause();
        EXPECT_EQ(!TheScreens().calls.empty(), c.freezes);
    }
    // The player is a local of this test, so the global pointer must not outlive it.
    game::Player1 = nullptr;
    game::multiMode = 0;
    arcade::NowPause = 0;
}

}  // namespace
}  // namespace services::test
