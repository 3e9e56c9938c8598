// The game manager: the one object through which screens ask the Java side for things (purchases, the
// country, toasts, analytics, links, keeping the screen on, network time and uptime), and which holds what
// the Java side reports back. The day counters of the daily rewards are here too. The callbacks through
// which the Java side answers are in callbacks.h.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/ref.h"

namespace services {

inline constexpr int kLanguageCount =
    9;  // English, Korean, Chinese, Japanese, French, German, Spanish, Russian, Portuguese
inline constexpr std::size_t kDeviceIdChars = 16;
inline constexpr std::int32_t kKoreanMobileCountry = 450;
inline constexpr std::int32_t kSecondsPerDay = 86400;

// The toast texts, by message number.
enum class Toast {
    kLackGold = 0,
    kLackRuby = 1,
    kLoginSucceeded = 2,
    kEmpty = 3,
    kClearNormalFifth = 4,
    kClearProFifth = 5
};
inline constexpr int kToastCount = 6;
extern const std::array<const char*, kToastCount * kLanguageCount> popupLackMsg;

// The host name of time server `index` (0-3) of the pool for an ISO 3166 country code.
std::string TimeServerHost(std::string_view country, int index);

// The device's language as the host reports it (two letters); the game's language follows it.
void SetDeviceLanguage(std::string_view code);

class GameManager : public engine::Ref {
  public:
    static GameManager* getInstance();

    // Requests of the Java side.
    void findISO3166Code();
    void agreeInfo();
    void actMarketApp(std::string_view packageName);
    void actQuorvel();
    void inAppPurchaseInit();
    void inAppPurchase(int pack);
    void toast(int message);
    void keepScreenOn();
    void stopScreenOn();
    void OpenUrl(std::string_view url);
    void OpenMarket();
    void OpenShare();
    void OpenReview();
    void easyTracker(std::string_view name, int value, std::string_view text1, std::string_view text2,
                     std::string_view text3, std::string_view text4);
    static void showLoading();
    static void hideLoading();

    // What the Java side reported, and the cached language.
    int getLanguageCode();
    int getCountryCode() const { return m_nCountry.load(); }
    static std::uint32_t getISO3166Code();
    static std::string getISO3166Text();
    static std::string getDeviceId();
    std::string getAccountName() const;
    void setAccountName(std::string_view name);
    int isHD() const { return 0; }
    void loadedValue(int n) { m_nLoadCount.store(n - 1); }
    int loadedCount() { return m_nLoadCount.fetch_sub(1) == 0 ? 1 : 0; }

    // Time bases and days.
    std::int32_t getSystemUptime();
    std::int32_t getUTCDate();
    std::int32_t getRemainUTC();
    std::int32_t getClock();
    std::int32_t getClockDate();
    std::int32_t getRemainClock();
    int checkNewday();
    void getAsyncUTC();
    void Pause();

    // The game server (game_server/): the page address from the constants' pattern, and the requests,
    // whose answers end in the result upcalls (services/upcalls.h).
    void SetUrl();
    void requestH7261Load();
    void requestH7261Confirm();
    void requestH7261Save();
    void requestH7261MailCnt();
    void requestH7261MailList();
    void requestH7261MailRecv(std::int64_t mailno);

    // The callbacks' writes.
    void setCountry(std::int32_t mobileCountryCode);
    static void setISO3166Code(std::string_view code);
    static void setDeviceId(std::string_view id);
    void receiveUTC(std::int32_t networkTime);

    std::atomic<std::int32_t> m_nUtcOffset{0};    // network time minus uptime; 0 none yet
    std::atomic<std::int32_t> m_nClockOffset{0};  // device clock minus uptime
    std::atomic<std::int32_t> m_nLoadCount{0};
    std::atomic<std::int32_t> m_nCountry{-1};  // -1 not reported, 1 Korea, 0 elsewhere
    std::int32_t m_nLanguage = -1;             // cached game language, -1 not asked
    std::string m_strUrl;                      // the server page address (game-server protocol)

  private:
    GameManager() = default;
    std::string m_strAccount;
};

}  // namespace services
