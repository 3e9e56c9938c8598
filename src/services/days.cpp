// The day counters of GameManager: two time bases (network time and the device clock, both kept as
// offsets from the uptime so that they run on while the device clock is changed), the daily check, the
// network-time request and the pause of a running game.
#include <algorithm>
#include <array>
#include <random>
#include <string>
#include <string_view>

#include "arcade/actv.h"
#include "game/boot.h"
#include "game/mode.h"
#include "game/multi.h"
#include "game/player.h"
#include "platform/clock.h"
#include "services/game_manager.h"
#include "services/java.h"
#include "services/native_utils.h"
#include "services/upcalls.h"
#include "storage/build_settings.h"
#include "storage/records.h"
#include "storage/save_manager.h"

namespace services {
namespace {

constexpr int kTimeServers = 4;  // servers 0-3 of each pool

// The codes in countries are two lower-case letters with one space between, so each starts at a
// multiple of three. Where a list is split over several literals, each piece but the last must end
// in a space, or the codes after the join would no longer be found.
struct Region {
    std::string_view pool;  // the pool's name in the host name; empty: the global pool
    std::string_view countries;
};

constexpr std::array<Region, 6> kRegions{{
    {"africa", "tz za ao mg ug eg ly tn ma bw"},
    {"asia", "ph my tr sg in hk ae jp bd il kr th ir tw cn id vn pk om uz lk kg kh qa sa iq kz mv kw jo"},
    {"europe",
     "at ch de dk es fr it lu nl no pl se si uk fi ie ru be pt gr hu bg ro cz yu ee by sk ua lt mk md lv hr "
     "rs ba am "
     "is li al me gi az im cy"},
    {"north-america", "ca us mx gt pa bs cr sv gu"},
    {"oceania", "au nz nc vu"},
    {"south-america", "br cl ar ve pe uy co ec"},
}};

// The server asked last, or -1 before the first request.
int g_timeServer = -1;

// Offset plus uptime is the present time in seconds, and the division drops the part of the day
// gone by. An offset of 1700000000 with an uptime of 5000 gives day 19675. The sum is unsigned so
// that times beyond the signed 32-bit range still count upwards.
std::uint32_t DayNumber(std::int32_t offset, std::int32_t uptime) {
    return (static_cast<std::uint32_t>(offset) + static_cast<std::uint32_t>(uptime)) /
           static_cast<std::uint32_t>(kSecondsPerDay);
}

// Seconds until the day after lastDay begins. For day 19675, offset 1700000000 and uptime 5000,
// that is 1700006400 - 1700005000 = 1400. The result is negative once that day has begun and
// lastDay has not been moved on.
std::int32_t Remaining(std::int32_t lastDay, std::int32_t offset, std::int32_t uptime) {
    const std::uint32_t nextDay = (static_cast<std::uint32_t>(lastDay) + 1u) * kSecondsPerDay;
    return static_cast<std::int32_t>(nextDay - static_cast<std::uint32_t>(offset) -
                                     static_cast<std::uint32_t>(uptime));
}

std::string_view PoolOf(std::string_view country) {
    if (country.size() != 2) return {};
    for (const Region& region : kRegions) {
        for (std::size_t at = 0; at + 2 <= region.countries.size(); at += 3)
            if (region.countries.substr(at, 2) == country) return region.pool;
    }
    return {};
}

}  // namespace

// Country "us" with index 2 gives "2.north-america." before the pool's domain; a country in no
// region gives just "2." before it.
std::string TimeServerHost(std::string_view country, int index) {
    const std::string_view pool = PoolOf(country);
    std::string host = std::to_string(index) + ".";
    if (!pool.empty()) host.append(pool).append(".");
    return host + storage::settings::kTimePool;
}

std::int32_t GameManager::getUTCDate() {
    // Read once, so that the zero test and the sum use the same value. An offset of 0 means that
    // the network time is not known.
    const std::int32_t offset = m_nUtcOffset;
    if (offset == 0) return 0;
    return static_cast<std::int32_t>(DayNumber(offset, getSystemUptime()));
}

std::int32_t GameManager::getRemainUTC() {
    const std::int32_t offset = m_nUtcOffset;
    // Without a network time or records, a whole day is reported as remaining.
    if (offset == 0 || !storage::userInfo) return kSecondsPerDay;
    return Remaining(storage::userInfo->lastday, offset, getSystemUptime());
}

// Measures the device clock's offset afresh and returns that offset, not the time. getClockDate
// and getRemainClock use the stored value, so a changed device clock reaches them only after
// another call of this.
std::int32_t GameManager::getClock() {
    m_nClockOffset = static_cast<std::int32_t>(static_cast<std::uint32_t>(platform::WallSeconds()) -
                                               static_cast<std::uint32_t>(getSystemUptime()));
    return m_nClockOffset;
}

std::int32_t GameManager::getClockDate() {
    return static_cast<std::int32_t>(DayNumber(m_nClockOffset, getSystemUptime()));
}

std::int32_t GameManager::getRemainClock() {
    if (!storage::userInfo) return kSecondsPerDay;
    return Remaining(storage::userInfo->lastday_clock, m_nClockOffset, getSystemUptime());
}

// Returns 1 only when the device clock's day has changed; a new network day is recorded without
// showing in the result. Days are compared for inequality, so a step backwards counts as a change
// too. The records must be loaded before the call.
int GameManager::checkNewday() {
    storage::UserInfo& user = *storage::userInfo;
    if (m_nUtcOffset != 0) {
        const std::int32_t day = getUTCDate();
        if (day != user.lastday) {
            if (user.newDayTaken == 1) {
                // A second day change in one run: the time may be stale, so ask again and take the change
                // at the first check after the answer.
                m_nUtcOffset = 0;
                user.newDayTaken = 0;
                // The offset has to be 0 by now, since getAsyncUTC returns at once while a time is
                // known. Clearing newDayTaken lets the next check accept the day that the new
                // answer gives.
                getAsyncUTC();
            } else {
                user.lastday = day;
                user.newDayTaken = 1;
                user.cheston = 1;
                storage::SaveManager::getInstance()->saveDataStruct();
            }
        }
        // The offset is tested again because the branch above may have just cleared it, which
        // makes day doubtful.
        if (m_nUtcOffset != 0 && NativeUtils::isSignedIn() && day != user.lastday_mail) {
            user.lastday_mail = day;
            requestH7261MailCnt();
        }
    }
    const std::int32_t clockDay = getClockDate();
    if (clockDay == user.lastday_clock) return 0;
    user.lastday_clock = clockDay;
    user.todaypt = 0;
    storage::SaveManager::getInstance()->saveDataStruct();
    return 1;
}

void GameManager::getAsyncUTC() {
    if (m_nUtcOffset != 0) return;
    if (g_timeServer < 0) {
        std::random_device device;
        g_timeServer = static_cast<int>(device() % kTimeServers);
    } else {
        // Later requests move to the next server and wrap from 3 to 0, so one that gave no answer
        // is not asked twice running.
        g_timeServer = (g_timeServer + 1) % kTimeServers;
    }
    const std::array<JavaValue, 1> args{TimeServerHost(getISO3166Text(), g_timeServer)};
    CallStatic(ACTIVITY_NAME, "JniGetAsyncUTC", "(Ljava/lang/String;)V", args);
}

void GameManager::Pause() {
    // Freezes only a running game with multiMode 0 that is not paused already. Player1 is tested
    // for null before its state is read, so the order of the last two conditions matters.
    const bool playing = game::multiMode == 0 && game::SystemMode == game::kSystemGame &&
                         game::NowGameMode == game::GameModeGame && arcade::NowPause == 0 &&
                         game::Player1 != nullptr &&
                         (game::Player1->state & game::playerstate::kPlaying) != 0;
    if (playing) FreezeGameplayScene();
}

}  // namespace services
