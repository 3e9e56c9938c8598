// The games service, the ad network and the multiplayer room, asked through static methods of the utility
// class: sign-in, achievements, leaderboards, the ad view and interstitial ads, rooms and their messages.
// The answers come back through the callbacks of callbacks.h and services/multi/.
#pragma once

#include <cstdint>
#include <string_view>

namespace services {

// The games service's leaderboards.
std::string_view SingleBoard();
std::string_view MultiBoard();

// The pending action kind after sign-in that also sets the local participant's plane.
inline constexpr int kAfterSignInMultiPlane = 7;

class NativeUtils {
  public:
    static bool isSignedIn();
    static void signIn();
    static void signOut();
    static void submitScore(std::string_view board, std::int32_t score);
    static void revealAchievement(std::string_view id);
    static void unlockAchievement(std::string_view id);
    static void unlockAchievement(int number, bool condition);
    static void incrementAchievement(std::string_view id, std::int32_t n);
    static void incrementAchievement(int number, std::int32_t n, std::int32_t goal);
    static void showAchievements();
    static void showLeaderboards();
    static void showLeaderboard(std::string_view board);
    static void afterSignIn(int kind, std::string_view text, std::int32_t n);
    static void initAd();
    static void showAd();
    static void hideAd();
    static void preloadInterstitialAd();
    static int showInterstitialAd();

    // The multiplayer room (services/multi/): starts a quick match (mode 0), a game with friends (1) or
    // the invitation inbox, accepting the invitation that waits, with the local participant on `plane`;
    // the caller shows the busy overlay. The room state starts afresh.
    static void startMultiGame(int plane, int mode);
    // Messages to every other participant: the local plane's packed position (x in bits 16-27, y in bits
    // 0-11) with its events (1 hit, 2 power down, 4 power up), its score and the emote waiting; the finish
    // with the final score; the emote alone.
    static void multiSendActive(std::int32_t score, std::int32_t position, std::uint32_t events);
    static void multiSendDone(std::int32_t score);
    static void multiSendAlive();
    static void multiCloseRoom();
    // Declines the invitation that waits, if any.
    static void multiClearInvite();
    // The multiplayer screens' and the gameplay scene's frame hook: the room needs no frame work.
    static void multiMainThread();
};

}  // namespace services
