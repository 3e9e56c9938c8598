/*
 * Forwards requests for sign-in, scores, achievements and ads to static Java methods through the
 * JNI bridge. The numbered achievement calls add local bookkeeping: they map a number to an id,
 * record progress in achiInfo, save it when it changes, and then hand over to the overloads that
 * take an id. Those overloads drop an empty id, so an achievement without one never reaches Java.
 */
#include "services/native_utils.h"

#include "services/jni_bridge.h"
#include "storage/build_settings.h"
#include "storage/records.h"
#include "storage/save_manager.h"

namespace services {
namespace {

using JniBridge::jniCommonBoolCall;
using JniBridge::jniCommonVoidCall;

// Null for a number outside the table; both numbered overloads then return without doing anything.
const std::string* AchievementId(int number) {
    if (number < 0 || number >= storage::kAchievementCount) return nullptr;
    return &storage::achiId[static_cast<std::size_t>(number)];
}

}  // namespace

std::string_view SingleBoard() { return storage::settings::kBoardSingle; }
std::string_view MultiBoard() { return storage::settings::kBoardMulti; }

bool NativeUtils::isSignedIn() { return jniCommonBoolCall("isSignedIn", CLASS_NAME); }

void NativeUtils::signIn() { jniCommonVoidCall("gameServicesSignIn", CLASS_NAME); }

void NativeUtils::signOut() {
    jniCommonVoidCall("gameServicesSignOut", CLASS_NAME);
    storage::SaveManager* saves = storage::SaveManager::getInstance();
    saves->achievePath.clear();
    // The save is written only when the flag really changes, so a repeated sign-out costs no
    // write.
    if (saves->loginApp) {
        saves->loginApp = false;
        saves->saveDataStruct();
    }
}

void NativeUtils::submitScore(std::string_view board, std::int32_t score) {
    if (!isSignedIn()) return;
    jniCommonVoidCall("submitScore", CLASS_NAME, board, std::int64_t{score});
}

void NativeUtils::revealAchievement(std::string_view id) {
    if (!id.empty()) jniCommonVoidCall("revealAchievement", CLASS_NAME, id);
}

void NativeUtils::unlockAchievement(std::string_view id) {
    if (!id.empty()) jniCommonVoidCall("unlockAchievement", CLASS_NAME, id);
}

// Once the unlocked flag is set nothing more is sent; until then each call with a true condition
// asks the service again, so a lost request is repeated.
void NativeUtils::unlockAchievement(int number, bool condition) {
    const std::string* id = AchievementId(number);
    if (!id || !isSignedIn()) return;
    storage::AchiInfo* achievements = storage::achiInfo.get();
    // Without a loaded record there is nothing to compare or save, so the request goes straight to
    // the service.
    if (!achievements) {
        if (condition) unlockAchievement(*id);
        return;
    }
    const auto slot = static_cast<std::size_t>(number);
    if (achievements->unlocked[slot] != 0 || !condition) return;
    // The progress marker is saved once; the unlocked flag waits for the service's confirmation.
    if (achievements->value[slot] == 0) {
        achievements->value[slot] = 1;
        storage::SaveManager::getInstance()->saveDataAchieve();
    }
    unlockAchievement(*id);
}

void NativeUtils::incrementAchievement(std::string_view id, std::int32_t n) {
    if (!id.empty()) jniCommonVoidCall("incrementAchievement", CLASS_NAME, id, n);
}

// The stored value keeps the highest n seen, while the service receives n itself each time. With 5
// stored, a call with 3 saves nothing but still sends 3; a call with 8 stores 8, saves and sends
// 8. The goal is ignored.
void NativeUtils::incrementAchievement(int number, std::int32_t n, std::int32_t /*goal*/) {
    const std::string* id = AchievementId(number);
    if (!id || !isSignedIn()) return;
    storage::AchiInfo* achievements = storage::achiInfo.get();
    if (!achievements) {
        if (n != 0) incrementAchievement(*id, n);
        return;
    }
    const auto slot = static_cast<std::size_t>(number);
    if (achievements->unlocked[slot] != 0 || n == 0) return;
    if (n > achievements->value[slot]) {
        achievements->value[slot] = n;
        storage::SaveManager::getInstance()->saveDataAchieve();
    }
    incrementAchievement(*id, n);
}

void NativeUtils::showAchievements() { jniCommonVoidCall("showAchievements", CLASS_NAME); }
void NativeUtils::showLeaderboards() { jniCommonVoidCall("showLeaderboards", CLASS_NAME); }
void NativeUtils::showLeaderboard(std::string_view board) {
    jniCommonVoidCall("showLeaderboard", CLASS_NAME, board);
}

// For kAfterSignInMultiPlane, n doubles as the plane number and is stored in the local
// participant's seat; for other kinds it is just passed along.
void NativeUtils::afterSignIn(int kind, std::string_view text, std::int32_t n) {
    jniCommonVoidCall("afterSignIn", CLASS_NAME, text, std::int32_t{kind}, n);
    if (kind == kAfterSignInMultiPlane) storage::multiHero[0].plane = n;
}

void NativeUtils::initAd() {}
void NativeUtils::showAd() { jniCommonVoidCall("showAd", CLASS_NAME); }
void NativeUtils::hideAd() { jniCommonVoidCall("hideAd", CLASS_NAME); }
void NativeUtils::preloadInterstitialAd() { jniCommonVoidCall("preloadInterstitialAd", CLASS_NAME); }

// Returns 1 whatever the Java side does, so the result does not tell whether an ad appeared.
int NativeUtils::showInterstitialAd() {
    jniCommonVoidCall("showInterstitialAd", CLASS_NAME);
    return 1;
}

}  // namespace services
