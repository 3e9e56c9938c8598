// The functions the Java side calls: the load hook, the renderer's natives and the callbacks of the
// activity and the utility classes. Each is a thin conversion in front of a plain function.
#include <jni.h>

#include <memory>
#include <vector>

#include "app/app_shell.h"
#include "app/host_info.h"
#include "app/natives.h"
#include "jni/java_side.h"
#include "jni/strings.h"
#include "services/callbacks.h"
#include "services/java.h"
#include "services/multi/invitation.h"
#include "services/multi/room.h"
#include "storage/init_table.h"

namespace {

// A finger array of the renderer: ids and positions in three parallel arrays (cut to the shortest).
std::vector<engine::TouchPoint> Touches(JNIEnv* env, jintArray ids, jfloatArray xs, jfloatArray ys) {
    // JNI array calls need a real array, so all three references are checked before any length is
    // asked for. One missing array gives an empty list, since an id without its position, or the
    // reverse, is of no use.
    if (!ids || !xs || !ys) return {};
    // Reading a region past an array's end raises a Java exception, so the smallest length bounds
    // all three reads. With lengths 3, 2 and 2, n is 2 and the third id is dropped.
    const jsize n = std::min({env->GetArrayLength(ids), env->GetArrayLength(xs), env->GetArrayLength(ys)});
    // The buffers must have their full size before the region calls, which write n elements
    // through the raw pointer and cannot grow a vector. With n at 0 nothing is copied and the
    // result is empty.
    std::vector<jint> id(static_cast<std::size_t>(n));
    std::vector<jfloat> x(static_cast<std::size_t>(n)), y(static_cast<std::size_t>(n));
    // The region calls copy into memory owned here, so unlike GetIntArrayElements there is nothing
    // to release on return.
    env->GetIntArrayRegion(ids, 0, n, id.data());
    env->GetFloatArrayRegion(xs, 0, n, x.data());
    env->GetFloatArrayRegion(ys, 0, n, y.data());
    std::vector<engine::TouchPoint> points(static_cast<std::size_t>(n));
    // Index i means the same finger in all three arrays. Ids {4, 7}, xs {10, 20} and ys {30, 40}
    // become {4, {10, 30}} and {7, {20, 40}}.
    for (std::size_t i = 0; i < points.size(); ++i) points[i] = {id[i], {x[i], y[i]}};
    return points;
}

// The words of a multiplayer message: at most the nine a message has, so that an over-long array costs
// nothing; a shorter one stays short, and the room drops it.
std::vector<std::int32_t> MessageWords(JNIEnv* env, jintArray message) {
    // A missing message becomes an empty one, so callers need no null test of their own and the
    // room sees it as a message that is too short.
    if (!message) return {};
    // The limit is applied before the buffer is allocated, so the sender's length never decides
    // how much memory is taken. 12 words are cut to the first 9, while 5 stay 5 without padding.
    // The cast gives std::min two arguments of the same type.
    const jsize n = std::min(env->GetArrayLength(message), static_cast<jsize>(services::kMessageWords));
    std::vector<jint> words(static_cast<std::size_t>(n));
    env->GetIntArrayRegion(message, 0, n, words.data());
    // The braces choose the vector's iterator-range constructor, which converts each jint to the
    // int32_t the services take.
    return {words.begin(), words.end()};
}

// A start that failed (a packaged file missing or damaged) ends the process with its one line.
void EndOnStartFailure() {
    // Does nothing while no failure is recorded. The callers run it after the app call has
    // returned, so a failure that call recorded is acted on in the same callback.
    if (const auto& failure = app::StartFailure()) storage::ExitOnStartFailure({*failure});
}

}  // namespace

extern "C" {

// The virtual machine runs this once while the library loads. The JavaVM pointer is valid in the
// whole process and may be kept, whereas a JNIEnv belongs to one thread, which is why only the
// former is stored. The order is pointer first, then the Java side, then the shell, so both of the
// earlier pieces are in place when the shell is installed.
JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    jni::SetVirtualMachine(vm);
    // Ownership of the bridge object passes to the services; nothing here keeps a pointer to it.
    services::InstallJavaSide(std::make_unique<jni::JniJavaSide>());
    app::InstallAppShell();
    // The return value tells the virtual machine which JNI version the library needs; a version it
    // does not support makes the load fail.
    return JNI_VERSION_1_4;
}

// The renderer (the GL thread).
JNIEXPORT void JNICALL Java_com_quorvel_engine_HarvondRenderer_nativeInit(JNIEnv*, jobject, jint width,
                                                                          jint height) {
    // The check has to follow this call: placed before it, a failure recorded during
    // initialisation would go unnoticed until a later callback.
    app::nativeInit(width, height);
    EndOnStartFailure();
}
// JNI finds this function by its exported name, built from the Java package, class and method.
// Renaming either side alone still compiles but fails when Java first calls the method.
JNIEXPORT void JNICALL Java_com_quorvel_engine_HarvondRenderer_nativeRender(JNIEnv*, jobject) {
    app::nativeRender();
    // Repeated for every frame, so a failure recorded after nativeInit also ends the process at
    // the end of the frame in which it shows.
    EndOnStartFailure();
}
// Begin and end report one finger per call with plain values; move and cancel below carry several
// fingers and so go through Touches.
JNIEXPORT void JNICALL Java_com_quorvel_engine_HarvondRenderer_nativeTouchesBegin(JNIEnv*, jobject, jint id,
                                                                                  jfloat x, jfloat y) {
    app::nativeTouchesBegin(id, x, y);
}
JNIEXPORT void JNICALL Java_com_quorvel_engine_HarvondRenderer_nativeTouchesEnd(JNIEnv*, jobject, jint id,
                                                                                jfloat x, jfloat y) {
    app::nativeTouchesEnd(id, x, y);
}
JNIEXPORT void JNICALL Java_com_quorvel_engine_HarvondRenderer_nativeTouchesMove(JNIEnv* env, jobject,
                                                                                 jintArray ids,
                                                                                 jfloatArray xs,
                                                                                 jfloatArray ys) {
    // The list lives only until this function returns, so code that needs the points later must
    // copy them. It may be empty, and the call below is still made then.
    const std::vector<engine::TouchPoint> points = Touches(env, ids, xs, ys);
    app::nativeTouchesMove(points);
}
JNIEXPORT void JNICALL Java_com_quorvel_engine_HarvondRenderer_nativeTouchesCancel(JNIEnv* env, jobject,
                                                                                   jintArray ids,
                                                                                   jfloatArray xs,
                                                                                   jfloatArray ys) {
    const std::vector<engine::TouchPoint> points = Touches(env, ids, xs, ys);
    app::nativeTouchesCancel(points);
}
JNIEXPORT void JNICALL Java_com_quorvel_engine_HarvondRenderer_nativeBackKey(JNIEnv*, jobject) {
    app::nativeBackKey();
}
JNIEXPORT void JNICALL Java_com_quorvel_engine_HarvondRenderer_nativeOnPause(JNIEnv*, jobject) {
    app::nativeOnPause();
}
JNIEXPORT void JNICALL Java_com_quorvel_engine_HarvondRenderer_nativeOnResume(JNIEnv*, jobject) {
    app::nativeOnResume();
}

// The activity.
JNIEXPORT void JNICALL Java_com_quorvel_h7261vv_1gg_Harvond7261VV_nativeAgreed(JNIEnv*, jobject) {
    services::nativeAgreed();
}
// In the exported name, _1 is JNI's escape for an underscore, so h7261vv_1gg stands for the
// package part h7261vv_gg. Dropping the 1 would make it read as two nested packages.
JNIEXPORT void JNICALL Java_com_quorvel_h7261vv_1gg_Harvond7261VV_nativePurchase(JNIEnv* env, jobject,
                                                                                 jstring productId) {
    // The jstring is a local reference that ends with this call, so the converted text is passed
    // on and never the reference itself.
    services::nativePurchase(jni::Utf8Of(env, productId));
}
JNIEXPORT void JNICALL Java_com_quorvel_h7261vv_1gg_Harvond7261VV_nativePurchaseError(JNIEnv*, jobject,
                                                                                      jint code) {
    services::nativePurchaseError(code);
}
JNIEXPORT void JNICALL Java_com_quorvel_h7261vv_1gg_Harvond7261VV_nativeCountryCode(JNIEnv*, jobject,
                                                                                    jint code) {
    services::nativeCountryCode(code);
}
JNIEXPORT void JNICALL Java_com_quorvel_h7261vv_1gg_Harvond7261VV_nativeISO3166Code(JNIEnv* env, jobject,
                                                                                    jstring code) {
    services::nativeISO3166Code(jni::Utf8Of(env, code));
}
JNIEXPORT void JNICALL Java_com_quorvel_h7261vv_1gg_Harvond7261VV_nativeDeviceId(JNIEnv* env, jobject,
                                                                                 jstring id) {
    services::nativeDeviceId(jni::Utf8Of(env, id));
}
JNIEXPORT void JNICALL Java_com_quorvel_h7261vv_1gg_Harvond7261VV_nativeReceiveUTC(JNIEnv*, jobject,
                                                                                   jint time) {
    // A jint is a signed 32-bit number, so the Java side can deliver no time above 2147483647
    // through this callback.
    services::nativeReceiveUTC(time);
}

// The utility activity and the utility class.
JNIEXPORT void JNICALL Java_com_quorvel_utils_UtilActivity_nativeLeaveSignIn(JNIEnv* env, jobject,
                                                                             jstring account, jint result) {
    services::nativeLeaveSignIn(jni::Utf8Of(env, account), result);
}
JNIEXPORT void JNICALL Java_com_quorvel_utils_UtilActivity_nativeAccountName(JNIEnv* env, jobject,
                                                                             jstring name) {
    services::nativeAccountName(jni::Utf8Of(env, name));
}
JNIEXPORT void JNICALL Java_com_quorvel_utils_UtilActivity_nativeLeaveInterstitial(JNIEnv*, jobject) {
    services::nativeLeaveInterstitial();
}
JNIEXPORT void JNICALL Java_com_quorvel_utils_UtilActivity_nativeLeaveAdMiddle(JNIEnv*, jobject) {
    services::nativeLeaveAdMiddle();
}
// The second parameter is a jclass because the Java method is static. The exported name does not
// show the difference, so the two declarations have to be kept in step by hand.
JNIEXPORT void JNICALL Java_com_quorvel_utils_NativeUtils_nativeUnlockedAchievement(JNIEnv* env, jclass,
                                                                                    jstring id) {
    services::nativeUnlockedAchievement(jni::Utf8Of(env, id));
}

// The multiplayer room and its invitations (the utility activity).
JNIEXPORT void JNICALL Java_com_quorvel_utils_UtilActivity_nativeMultiState(JNIEnv*, jobject, jint state,
                                                                            jint others) {
    services::nativeMultiState(state, others);
}
JNIEXPORT void JNICALL Java_com_quorvel_utils_UtilActivity_multiInitPlayer(JNIEnv* env, jobject, jstring id,
                                                                           jstring name) {
    // Both arguments have the same type after conversion, so the compiler would not notice a swap;
    // the id comes first, then the name.
    services::multiInitPlayer(jni::Utf8Of(env, id), jni::Utf8Of(env, name));
}
JNIEXPORT void JNICALL Java_com_quorvel_utils_UtilActivity_multiRemovePlayer(JNIEnv* env, jobject,
                                                                             jstring id) {
    services::multiRemovePlayer(jni::Utf8Of(env, id));
}
// The two send callbacks take their values as separate integers, while the receive callbacks below
// get a whole message as an array.
JNIEXPORT void JNICALL Java_com_quorvel_utils_UtilActivity_multiSendRandom(JNIEnv*, jobject, jint to,
                                                                           jint seed, jint value) {
    services::multiSendRandom(to, seed, value);
}
JNIEXPORT void JNICALL Java_com_quorvel_utils_UtilActivity_multiSendBegin(JNIEnv*, jobject, jint to,
                                                                          jint seed1, jint seed2) {
    services::multiSendBegin(to, seed1, seed2);
}
JNIEXPORT void JNICALL Java_com_quorvel_utils_UtilActivity_multiRecvRandom(JNIEnv* env, jobject, jstring id,
                                                                           jstring name, jintArray message) {
    // C++ leaves the order of these three conversions open, so none of them may depend on another
    // having run. The word list can hold fewer than nine entries, and its length must be checked
    // before a word is read by index.
    services::multiRecvRandom(jni::Utf8Of(env, id), jni::Utf8Of(env, name), MessageWords(env, message));
}
JNIEXPORT void JNICALL Java_com_quorvel_utils_UtilActivity_multiRecvBegin(JNIEnv* env, jobject, jstring id,
                                                                          jstring name, jintArray message) {
    services::multiRecvBegin(jni::Utf8Of(env, id), jni::Utf8Of(env, name), MessageWords(env, message));
}
// Active, done and alive messages identify their sender by id alone; only the random and begin
// messages also bring a name.
JNIEXPORT void JNICALL Java_com_quorvel_utils_UtilActivity_multiRecvActive(JNIEnv* env, jobject, jstring id,
                                                                           jintArray message) {
    services::multiRecvActive(jni::Utf8Of(env, id), MessageWords(env, message));
}
JNIEXPORT void JNICALL Java_com_quorvel_utils_UtilActivity_multiRecvDone(JNIEnv* env, jobject, jstring id,
                                                                         jintArray message) {
    services::multiRecvDone(jni::Utf8Of(env, id), MessageWords(env, message));
}
JNIEXPORT void JNICALL Java_com_quorvel_utils_UtilActivity_multiRecvAlive(JNIEnv* env, jobject, jstring id,
                                                                          jintArray message) {
    services::multiRecvAlive(jni::Utf8Of(env, id), MessageWords(env, message));
}
JNIEXPORT void JNICALL Java_com_quorvel_utils_UtilActivity_multiInvitationStarted(JNIEnv* env, jobject,
                                                                                  jstring inviter,
                                                                                  jstring id) {
    // The inviter comes before the invitation's id, here and in the received callback; both are
    // strings, so exchanging them would still compile.
    services::multiInvitationStarted(jni::Utf8Of(env, inviter), jni::Utf8Of(env, id));
}
JNIEXPORT void JNICALL Java_com_quorvel_utils_UtilActivity_multiInvitationReceived(JNIEnv* env, jobject,
                                                                                   jstring inviter,
                                                                                   jstring id) {
    services::multiInvitationReceived(jni::Utf8Of(env, inviter), jni::Utf8Of(env, id));
}
JNIEXPORT void JNICALL Java_com_quorvel_utils_UtilActivity_multiInvitationRemoved(JNIEnv* env, jobject,
                                                                                  jstring id) {
    // Only the id is passed, so the invitation has to be found by the same id with which it was
    // reported.
    services::multiInvitationRemoved(jni::Utf8Of(env, id));
}
JNIEXPORT void JNICALL Java_com_quorvel_utils_UtilActivity_multiInvitationClosed(JNIEnv*, jobject) {
    services::multiInvitationClosed();
}

}  // extern "C"
