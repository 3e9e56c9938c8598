// The games service and the ad network, asked through static methods of the utility class: sign-in,
// achievements, leaderboards, the ad view and interstitial ads. The answers come back through the
// callbacks of callbacks.h.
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
};

}  // namespace services
