// The bridge's requests and the Java side's answers: names and signatures as the Java classes have them,
// the texts that come back cut to their room, the games service's achievements and the web view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixture.h"
#include "platform/log.h"
#include "services/callbacks.h"
#include "services/game_manager.h"
#include "services/jni_bridge.h"
#include "services/native_utils.h"
#include "services/web_view.h"

namespace services::test {
namespace {

using Calls = std::vector<std::string>;

// Goes from device language to the game's number: "ko" gives 1, "zh" 2 and "pt" 8, while "it",
// "nl" and an empty text fall back to 0.
TEST_F(ServicesTest, LanguagesFollowTheDevice) {
    struct Case {
        const char* device;
        int language;
    };
    for (const Case& c :
         {Case{"ko", 1}, Case{"zh", 2}, Case{"pt", 8}, Case{"it", 0}, Case{"nl", 0}, Case{"", 0}}) {
        SetDeviceLanguage(c.device);
        // Minus one stands for "not asked yet". Without this reset the second case would get the 1
        // that "ko" left behind.
        GameManager::getInstance()->m_nLanguage = -1;
        EXPECT_EQ(GameManager::getInstance()->getLanguageCode(), c.language) << c.device;
    }
    // There is no reset before this question, so the 0 kept from the last case must come back
    // although the device now says "ja".
    SetDeviceLanguage("ja");
    EXPECT_EQ(GameManager::getInstance()->getLanguageCode(), 0) << "the language is asked once";
}

TEST_F(ServicesTest, TextsFromJavaAreCutToTheirRoom) {
    // The text is longer than sixteen bytes, and the first sixteen are kept.
    nativeDeviceId("0123456789abcdefTOO-LONG");
    EXPECT_EQ(GameManager::getDeviceId(), "0123456789abcdef");
    // Fifteen ASCII bytes and a two-byte "é" make seventeen. Cutting at sixteen would leave half a
    // character, so the whole "é" goes and fifteen bytes remain.
    nativeDeviceId("0123456789abcdeé");  // the last character would end past the sixteenth byte
    EXPECT_EQ(GameManager::getDeviceId(), "0123456789abcde");
    nativeDeviceId("");
    EXPECT_EQ(GameManager::getDeviceId(), "");

    nativeISO3166Code("kr-KR");
    EXPECT_EQ(GameManager::getISO3166Text(), "kr");
    // The first letter sits in the low byte and the second in the next one: 'k' is 0x6B and 'r' is
    // 0x72, which makes 0x726B.
    EXPECT_EQ(GameManager::getISO3166Code(), 'k' | ('r' << 8));
    nativeISO3166Code("x");
    EXPECT_EQ(GameManager::getISO3166Text(), "kr") << "a short code is ignored";

    // Each of these syllables takes three bytes in UTF-8, so a room of four holds one and leaves
    // the last byte unused.
    EXPECT_EQ(CutText("한국어", 4), "한");
    EXPECT_EQ(CutText("abc", 8), "abc");

    // The getter does not hand back the number received: 450 comes out as 1 and 310 as 0.
    nativeCountryCode(450);
    EXPECT_EQ(GameManager::getInstance()->getCountryCode(), 1);
    nativeCountryCode(310);
    EXPECT_EQ(GameManager::getInstance()->getCountryCode(), 0);
}

TEST_F(ServicesTest, RequestsUseTheActivitysNamesAndSignatures) {
    // SetUp put the stored language back to "not asked", so the toast below asks the device and
    // gets its French text.
    SetDeviceLanguage("fr");
    GameManager& manager = *GameManager::getInstance();
    manager.toast(static_cast<int>(Toast::kLackRuby));
    manager.inAppPurchase(3);
    manager.easyTracker("SingleStart", 0, " ", " ", " ", " ");
    manager.OpenUrl("https://example.org/");
    // Stops the test here when a call is missing, because the lines below index into the list.
    ASSERT_EQ(java->calls.size(), 4u);
    EXPECT_EQ(java->calls[0].className, ACTIVITY_NAME);
    EXPECT_EQ(java->calls[0].signature, "(Ljava/lang/String;)V");
    EXPECT_EQ(std::get<std::string>(java->calls[0].args[0]),
              "Rubis insuffisants.\nVeuillez aller à la boutique.");
    // Pack 3 counts from zero through the product codes that SetUp copied from kProducts, which
    // makes it the fourth one.
    EXPECT_EQ(std::get<std::string>(java->calls[1].args[0]), "ruby_xl");
    EXPECT_EQ(java->calls[2].method, "sendEasyTracker");
    EXPECT_EQ(java->calls[2].args.size(), 6u);
    // The 0 is passed second, right after the event name, but reaches Java behind the four texts
    // as the sixth argument.
    EXPECT_EQ(std::get<std::int32_t>(java->calls[2].args[5]), 0) << "the value comes last";
    EXPECT_EQ(java->calls[3].method, "JniOpenUrl");
}

TEST_F(ServicesTest, BridgeFormsCarryTheirSignatures) {
    JniBridge::jniCommonVoidCall("submitScore", CLASS_NAME, "board", std::int64_t{-5});
    JniBridge::jniCommonVoidCall("sendMessage", CLASS_NAME, 2, MessageWords{1, 2, 3, 4, 5, 6, 7, 8, 9});
    JniBridge::jniCommonVoidCall("afterSignIn", CLASS_NAME, "x", 7, 3);
    java->answers["isSignedIn"] = [](auto) { return JavaValue{true}; };
    EXPECT_TRUE(JniBridge::jniCommonBoolCall("isSignedIn", CLASS_NAME));
    // From here a name outside the answer table counts as a missing method. The bridge must turn
    // that into false or 0 for its caller.
    java->allMethods = false;
    EXPECT_FALSE(JniBridge::jniCommonBoolCall("missing", CLASS_NAME));
    EXPECT_EQ(JniBridge::jniCommonIntCall("missing", CLASS_NAME, "t"), 0);
    // Takes the three void calls by position. The isSignedIn question was recorded behind them as
    // the fourth.
    const std::vector<std::string> signatures{java->calls[0].signature, java->calls[1].signature,
                                              java->calls[2].signature};
    EXPECT_EQ(signatures, (Calls{"(Ljava/lang/String;J)V", "(I[I)V", "(Ljava/lang/String;II)V"}));
    EXPECT_EQ(std::get<std::int64_t>(java->calls[0].args[1]), -5);
    EXPECT_EQ(std::get<MessageWords>(java->calls[1].args[1])[8], 9);
}

class AchievementTest : public ServicesTest {
  protected:
    void signIn() {
        // The answer reads signedIn each time it is asked, so a test can sign the player out later
        // by changing the flag alone.
        java->answers["isSignedIn"] = [this](auto) { return JavaValue{signedIn}; };
        signedIn = true;
        nativeLeaveSignIn("pilot@example.org", 0);
        // Drops what the sign-in itself asked of Java, so that the tests count calls from zero.
        java->calls.clear();
    }
    bool signedIn = false;
};

TEST_F(AchievementTest, AnUnlockAskedTwiceSavesTheMarkerOnceAndAsksTwice) {
    signIn();
    ASSERT_TRUE(storage::achiInfo);
    NativeUtils::unlockAchievement(4, true);
    // The second request must leave this write time as it is, which shows that the file was not
    // written again.
    const auto firstSave = std::filesystem::last_write_time(saves->achievePath);
    NativeUtils::unlockAchievement(4, true);
    EXPECT_EQ(java->methods(), (Calls{"isSignedIn", "unlockAchievement", "isSignedIn", "unlockAchievement"}));
    EXPECT_EQ(std::get<std::string>(java->calls[1].args[0]), "harvond.achieve.04");
    // The two fields move at different times: value is set with the request, unlocked when the
    // confirmation below arrives.
    EXPECT_EQ(storage::achiInfo->value[4], 1);
    EXPECT_EQ(storage::achiInfo->unlocked[4], 0) << "unlocked only when the service confirms";
    EXPECT_EQ(std::filesystem::last_write_time(saves->achievePath), firstSave);

    nativeUnlockedAchievement("harvond.achieve.04");
    EXPECT_EQ(storage::achiInfo->unlocked[4], 1);
    java->calls.clear();
    NativeUtils::unlockAchievement(4, true);
    NativeUtils::incrementAchievement(4, 3, 10);
    // Both calls still ask whether the player is signed in, then stop at the unlocked mark.
    EXPECT_EQ(java->methods(), (Calls{"isSignedIn", "isSignedIn"})) << "an unlocked one asks nothing";
}

// Progress goes 5, 3, 0. The 3 is sent to the service but does not lower the stored 5, and the 0
// ends after the sign-in question.
TEST_F(AchievementTest, IncrementsKeepTheHighestProgress) {
    signIn();
    NativeUtils::incrementAchievement(7, 5, 10);
    NativeUtils::incrementAchievement(7, 3, 10);
    NativeUtils::incrementAchievement(7, 0, 10);
    EXPECT_EQ(storage::achiInfo->value[7], 5);
    EXPECT_EQ(java->methods(), (Calls{"isSignedIn", "incrementAchievement", "isSignedIn",
                                      "incrementAchievement", "isSignedIn"}));
}

TEST_F(AchievementTest, AfterSigningOutNothingIsAskedOrSaved) {
    signIn();
    NativeUtils::signOut();
    signedIn = false;
    EXPECT_TRUE(saves->achievePath.empty());
    java->calls.clear();
    NativeUtils::unlockAchievement(2, true);
    NativeUtils::submitScore(SingleBoard(), 1000);
    // One sign-in question for the achievement and one for the score, with no request after
    // either.
    EXPECT_EQ(java->methods(), (Calls{"isSignedIn", "isSignedIn"}));
    EXPECT_EQ(storage::achiInfo->value[2], 0);
}

TEST_F(ServicesTest, ASignInBeforeTheMenuOnlyLoadsTheAchievements) {
    TheScreens().mainMenuShown = false;
    nativeLeaveSignIn("pilot", 0);
    // SetUp leaves achiInfo empty, so a filled one proves that this sign-in loaded it, even with
    // the menu not yet shown.
    EXPECT_TRUE(storage::achiInfo);
    EXPECT_FALSE(saves->loginApp);
    EXPECT_TRUE(TheScreens().calls.empty());

    TheScreens().mainMenuShown = true;
    nativeLeaveSignIn("pilot", 0);
    EXPECT_TRUE(saves->loginApp);
    EXPECT_EQ(TheScreens().calls, (Calls{"NetworkOff", "LoginDelay 0"}));

    TheScreens().calls.clear();
    nativeLeaveSignIn("pilot", -1);
    EXPECT_FALSE(saves->loginApp) << "a failed sign-in once the menu was shown";
}

TEST_F(ServicesTest, TheAgreementAndTheInterstitialMoveTheScreenOn) {
    const std::int32_t launches = saves->countApp;
    nativeAgreed();
    nativeLeaveInterstitial();
    // The two hand-overs together add one launch, not two.
    EXPECT_EQ(saves->countApp, launches + 1);
    EXPECT_EQ(TheScreens().calls, (Calls{"DelayOnScene 10", "DelayOnScene 0"}));
    TheScreens().screenUp = false;
    TheScreens().calls.clear();
    nativeLeaveInterstitial();
    EXPECT_TRUE(TheScreens().calls.empty());
}

TEST_F(ServicesTest, TheWebViewNamesAMissingMethod) {
    std::vector<std::string> log;
    platform::SetLogSink([&](platform::LogLevel, std::string_view line) { log.emplace_back(line); });
    java->allMethods = false;
    // An entry in the table makes this method exist although its answer is empty; displayWebView
    // has none and is therefore missing.
    java->answers["updateURL"] = [](auto) { return JavaValue{}; };
    QJWebView view;
    view.showWebView("https://example.org/", 10.7f, 20.2f, 300.9f, 400.0f);
    // The sink holds a reference to the local log, so it is taken out before the test returns.
    platform::SetLogSink({});
    EXPECT_EQ(log, Calls{"jni:displayWebView 函数不存在"});
    EXPECT_EQ(java->methods(), Calls{"updateURL"}) << "the address call is still tried";
}

}  // namespace
}  // namespace services::test
