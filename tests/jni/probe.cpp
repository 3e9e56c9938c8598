// The probe library of the bridge check: stands in for the screens (the services' hand-overs, recorded)
// and for the game's host (the recording hooks), and offers the check natives that make the library call
// the Java side or read what the callbacks wrote.
#include <jni.h>

#include <mutex>
#include <string>
#include <vector>

#include "engine/frame_lock.h"
#include "jni/strings.h"
#include "platform/files.h"
#include "services/game_manager.h"
#include "services/java.h"
#include "services/jni_bridge.h"
#include "services/multi/invitation.h"
#include "services/multi_state.h"
#include "services/native_utils.h"
#include "services/upcalls.h"
#include "storage/init_table.h"
#include "storage/records.h"
#include "storage/save_manager.h"

namespace {

// Held by both the writer, Record, and the reader, Java_BridgeCheck_screenCalls, so a hand-over
// arriving on another thread cannot change the list while it is being read.
std::mutex g_callsMutex;
std::vector<std::string> g_screenCalls;

// Takes the text by value and moves it into the list, so the temporaries built by the hand-overs
// below are not copied under the lock.
void Record(std::string call) {
    std::lock_guard lock(g_callsMutex);
    g_screenCalls.push_back(std::move(call));
}

}  // namespace

namespace services {

// The three screen questions have fixed answers and leave no record, so only the hand-overs show
// up in the list the check reads.
bool ScreenUp() { return true; }
bool ScreenUpWithoutTransition() { return true; }
bool MainMenuShown() { return true; }
void NetworkOff() { Record("NetworkOff"); }
void AskAboutInvitation() { Record("AskAboutInvitation"); }
// The flag is written as a digit after the pack: pack 2 credited gives "CostSuccess 2 1", and not
// credited "CostSuccess 2 0". The check compares plain text, so a changed format changes what it
// reads.
void CostSuccess(int pack, bool credited) {
    Record("CostSuccess " + std::to_string(pack) + (credited ? " 1" : " 0"));
}
void CostFailed(int code) { Record("CostFailed " + std::to_string(code)); }
void LoginDelay(int result) { Record("LoginDelay " + std::to_string(result)); }
void DelayOnScene(int sceneCode) { Record("DelayOnScene " + std::to_string(sceneCode)); }
bool FreezeGameplayScene() { return false; }

}  // namespace services

extern "C" {

// Must run before the natives that read storage::userInfo, such as rubies and frames, because they
// dereference it without a null test. The folder is set and the fresh records exist before the
// load at the end; a second call replaces the records and frees the old ones.
JNIEXPORT void JNICALL Java_BridgeCheck_setUp(JNIEnv* env, jclass, jstring folder) {
    platform::SetDataFolder(jni::Utf8Of(env, folder));
    storage::userInfo = std::make_unique<storage::UserInfo>();
    storage::recoInfo = std::make_unique<storage::RecoInfo>();
    storage::gameInfo = std::make_unique<storage::GameInfo>();
    storage::initTable = std::make_unique<storage::InitTable>();
    constexpr const char* kProducts[] = {"ruby_s", "ruby_m", "ruby_l", "ruby_xl", "ruby_xx"};
    // kProducts holds five names, so kRubyPackCount must not exceed five. Ruby amounts are stored
    // negative: pack 0 gets -10 and pack 4 gets -50.
    for (int i = 0; i < storage::kRubyPackCount; ++i) {
        storage::initTable->rubyPackProductCode[static_cast<std::size_t>(i)] = kProducts[i];
        storage::initTable->rubyPackRubies[static_cast<std::size_t>(i)] = -10 * (i + 1);
    }
    storage::SaveManager::getInstance()->load("0123456789abcdef");
}

// The language kept in m_nLanguage is overwritten with -1 between the new device language and the
// toast, so a value left by an earlier toast is not carried into this one.
JNIEXPORT void JNICALL Java_BridgeCheck_toast(JNIEnv* env, jclass, jint message, jstring language) {
    services::SetDeviceLanguage(jni::Utf8Of(env, language));
    services::GameManager::getInstance()->m_nLanguage = -1;
    services::GameManager::getInstance()->toast(message);
}

JNIEXPORT void JNICALL Java_BridgeCheck_track(JNIEnv*, jclass) {
    services::GameManager::getInstance()->easyTracker("SingleStart", 0, " ", " ", " ", " ");
}

JNIEXPORT jint JNICALL Java_BridgeCheck_uptime(JNIEnv*, jclass) {
    return services::GameManager::getInstance()->getSystemUptime();
}

JNIEXPORT jint JNICALL Java_BridgeCheck_utcDate(JNIEnv*, jclass) {
    return services::GameManager::getInstance()->getUTCDate();
}

JNIEXPORT jstring JNICALL Java_BridgeCheck_deviceId(JNIEnv* env, jclass) {
    return jni::JavaStringOf(env, services::GameManager::getDeviceId());
}

JNIEXPORT jstring JNICALL Java_BridgeCheck_iso(JNIEnv* env, jclass) {
    return jni::JavaStringOf(env, services::GameManager::getISO3166Text());
}

JNIEXPORT jstring JNICALL Java_BridgeCheck_account(JNIEnv* env, jclass) {
    return jni::JavaStringOf(env, services::GameManager::getInstance()->getAccountName());
}

// Reads the balance under the frame lock, the same lock the frames loop takes around its read.
JNIEXPORT jint JNICALL Java_BridgeCheck_rubies(JNIEnv*, jclass) {
    std::lock_guard lock(engine::TheFrameLock());
    return storage::userInfo->ruby;
}

// Gives one line per recorded call, oldest first. The list is not emptied, so a later read repeats
// the earlier calls.
JNIEXPORT jstring JNICALL Java_BridgeCheck_screenCalls(JNIEnv* env, jclass) {
    std::string all;
    {
        // The inner block ends the lock before the Java string is made, so no JNI call runs while
        // Record could be waiting.
        std::lock_guard lock(g_callsMutex);
        for (const std::string& call : g_screenCalls) all += call + "\n";
    }
    return jni::JavaStringOf(env, all);
}

JNIEXPORT void JNICALL Java_BridgeCheck_unlock(JNIEnv*, jclass, jint number) {
    services::NativeUtils::unlockAchievement(number, true);
}

// Gives -1 while there are no achievement records, which setUp itself does not create. The number
// must be a valid index: at() throws for one past the end, and a negative number turns into a huge
// index and throws too.
JNIEXPORT jint JNICALL Java_BridgeCheck_progress(JNIEnv*, jclass, jint number) {
    return storage::achiInfo ? storage::achiInfo->value.at(static_cast<std::size_t>(number)) : -1;
}

JNIEXPORT jint JNICALL Java_BridgeCheck_unlocked(JNIEnv*, jclass, jint number) {
    return storage::achiInfo ? storage::achiInfo->unlocked.at(static_cast<std::size_t>(number)) : -1;
}

JNIEXPORT void JNICALL Java_BridgeCheck_submit(JNIEnv*, jclass, jint score) {
    services::NativeUtils::submitScore(services::SingleBoard(), score);
}

// Nine different words, so one that is dropped or lands in the wrong place shows on the Java side.
JNIEXPORT void JNICALL Java_BridgeCheck_roomMessage(JNIEnv*, jclass) {
    services::JniBridge::jniCommonVoidCall("sendRoomMessage", services::CLASS_NAME, 2,
                                           services::MessageWords{1, 2, 3, 4, 5, 6, 7, 8, 9});
}

// Tries an unknown method, a known name with an extra int argument, and an unknown class. Each
// result is stored before the "or", so all three calls run even when an early one gives true; the
// expected answer is false.
JNIEXPORT jboolean JNICALL Java_BridgeCheck_callMissing(JNIEnv*, jclass) {
    const bool method = services::JniBridge::jniCommonBoolCall("noSuchMethod", services::CLASS_NAME);
    const bool signature = services::JniBridge::jniCommonBoolCall("isSignedIn", services::CLASS_NAME, 3);
    const bool cls = services::JniBridge::jniCommonBoolCall("isSignedIn", "com/quorvel/NoSuchClass");
    return method || signature || cls ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_BridgeCheck_callThrowing(JNIEnv*, jclass) {
    services::JniBridge::jniCommonVoidCall("throwing", services::CLASS_NAME);
}

// Takes and releases the frame lock on every turn, which lets callbacks on other threads in
// between, as frames would. The volatile copy keeps the compiler from dropping the read.
JNIEXPORT void JNICALL Java_BridgeCheck_frames(JNIEnv*, jclass, jint count) {
    for (jint i = 0; i < count; ++i) {
        std::lock_guard lock(engine::TheFrameLock());
        volatile std::int32_t ruby = storage::userInfo->ruby;
        (void)ruby;
    }
}

// The multiplayer room, as the screens start it and read it.
JNIEXPORT void JNICALL Java_BridgeCheck_startRoom(JNIEnv*, jclass, jint plane, jint mode) {
    std::lock_guard lock(engine::TheFrameLock());
    services::NativeUtils::startMultiGame(plane, mode);
}

// The first line is the participant count, then one line per seat with id, name and score. Seats
// with a negative rank are left out, so there can be fewer lines than the count says.
JNIEXPORT jstring JNICALL Java_BridgeCheck_seats(JNIEnv* env, jclass) {
    std::string all;
    {
        std::lock_guard lock(engine::TheFrameLock());
        all = std::to_string(services::partiCount) + " participants\n";
        for (const storage::MultiHeroRecord& seat : storage::multiHero)
            if (seat.rank >= 0) all += seat.id + " " + seat.name + " " + std::to_string(seat.score) + "\n";
    }
    return jni::JavaStringOf(env, all);
}

// Gives the id, a space, the alias, and " ask" only when the question flag is set. The lock is
// held until the Java string exists, so all three values come from the same moment.
JNIEXPORT jstring JNICALL Java_BridgeCheck_invitation(JNIEnv* env, jclass) {
    std::lock_guard lock(engine::TheFrameLock());
    return jni::JavaStringOf(env, services::invitationId + " " + services::invitationAlias +
                                      (services::invitationAsk ? " ask" : ""));
}

}  // extern "C"
