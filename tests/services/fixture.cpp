/*
 * Stands in for both neighbours of the services, the screens above and the Java side below, and
 * records what each is asked. The hand-over functions write one line of text per call into the
 * shared Screens, which also holds the flags that tests set to steer the answers. Calls to Java
 * pass through FakeJava, which looks the method up in a table of answers. SetUp builds this ground
 * anew for each test and TearDown takes it down; in between, SettleRequests must be called for the
 * completions of game-server requests to run.
 */
#include "fixture.h"

#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/director.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "services/game_manager.h"
#include "services/game_server/http_manager.h"
#include "services/upcalls.h"
#include "support/scratch.h"

namespace services {

// The screens' side of the hand-overs, recorded.
bool ScreenUp() { return test::TheScreens().screenUp; }
// Needs both flags, so a test can have a screen up that is still in transition.
bool ScreenUpWithoutTransition() {
    return test::TheScreens().screenUp && test::TheScreens().withoutTransition;
}
bool MainMenuShown() { return test::TheScreens().mainMenuShown; }
void NetworkOff() { test::TheScreens().calls.push_back("NetworkOff"); }
void AskAboutInvitation() { test::TheScreens().calls.push_back("AskAboutInvitation"); }
void CostSuccess(int pack, bool credited) {
    test::TheScreens().calls.push_back("CostSuccess " + std::to_string(pack) +
                                       (credited ? " credited" : " waiting"));
}
void CostFailed(int code) { test::TheScreens().calls.push_back("CostFailed " + std::to_string(code)); }
void LoginDelay(int result) { test::TheScreens().calls.push_back("LoginDelay " + std::to_string(result)); }
void DelayOnScene(int sceneCode) {
    test::TheScreens().calls.push_back("DelayOnScene " + std::to_string(sceneCode));
}
bool FreezeGameplayScene() {
    // Leaves no record when gameplay is not on screen, so an empty list means that nothing was
    // frozen.
    if (!test::TheScreens().gameplay) return false;
    test::TheScreens().calls.push_back("FreezeGameplayScene");
    return true;
}
void AfterH7261Load(int result) {
    test::TheScreens().calls.push_back("AfterH7261Load " + std::to_string(result));
}
void AfterH7261Save(int result) {
    test::TheScreens().calls.push_back("AfterH7261Save " + std::to_string(result));
}
void AfterH7261MailCnt(int result) {
    test::TheScreens().calls.push_back("AfterH7261MailCnt " + std::to_string(result));
}
void AfterH7261MailList(int result) {
    test::TheScreens().calls.push_back("AfterH7261MailList " + std::to_string(result));
}
void AfterH7261MailRecv(int result, std::int32_t amount) {
    test::TheScreens().calls.push_back("AfterH7261MailRecv " + std::to_string(result) + " " +
                                       std::to_string(amount));
}
void ShowNetworkFailure() { test::TheScreens().calls.push_back("ShowNetworkFailure"); }
void GiftTooMany() { test::TheScreens().calls.push_back("GiftTooMany"); }
// As the currency functions credit: within the caps, saved at once.
bool CreditGift(std::int32_t cost) {
    // The sign of the cost picks the currency: zero and above is gold, below zero is ruby.
    storage::UserInfo& user = *storage::userInfo;
    const bool gold = cost >= 0;
    // Counts in 64 bits so that a sum past the 32-bit range still compares correctly with the cap.
    // A ruby gift is subtracted because it is negative: 30 rubies and a cost of -20 make 50.
    const std::int64_t after = gold ? std::int64_t{user.gold} + cost : std::int64_t{user.ruby} - cost;
    // A balance that lands exactly on the cap passes. A refusal changes, saves and records
    // nothing.
    if (after > (gold ? storage::kMaxGold : storage::kMaxRuby)) return false;
    (gold ? user.gold : user.ruby) = static_cast<std::int32_t>(after);
    storage::SaveManager::getInstance()->saveDataStruct();
    test::TheScreens().calls.push_back("CreditGift " + std::to_string(cost));
    return true;
}

namespace test {

// One object for the whole run. SetUp assigns a fresh value into it, so references to it stay
// valid from test to test.
Screens& TheScreens() {
    static Screens screens;
    return screens;
}

// Completions wait in the director's queue for the frame thread, and no frames run in a test, so
// this thread runs them. Looking at the pending count in a loop also covers a completion that
// starts another request, as a load does with its confirmation.
bool SettleRequests() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (HttpManager::getInstance()->client().pending() > 0) {
        engine::Director::instance().postQueue().runPosted();
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

std::optional<JavaValue> FakeJava::answer(std::string_view className, std::string_view method,
                                          std::string_view signature, std::span<const JavaValue> args) {
    const auto found = answers.find(method);
    // A missing method returns before it is recorded, so the list of calls holds those that Java
    // would have run.
    if (found == answers.end() && !allMethods) return std::nullopt;
    // The arguments are copied because the span refers to values of the caller that may be gone
    // when the test looks.
    calls.push_back({std::string(className), std::string(method), std::string(signature),
                     std::vector<JavaValue>(args.begin(), args.end())});
    // A method without an entry exists but answers with an empty value.
    if (found == answers.end()) return JavaValue{};
    return found->second(args);
}

std::optional<JavaValue> FakeJava::callStatic(std::string_view className, std::string_view method,
                                              std::string_view signature, std::span<const JavaValue> args) {
    return answer(className, method, signature, args);
}

std::optional<JavaValue> FakeJava::callActivity(std::string_view className, std::string_view method,
                                                std::string_view signature, std::span<const JavaValue> args) {
    // Uptime comes from the field and is not recorded, which keeps the clock's questions out of
    // the call lists that tests compare.
    if (method == "JniGetSystemUptime") return JavaValue{uptime};
    return answer(className, method, signature, args);
}

std::vector<std::string> FakeJava::methods() const {
    std::vector<std::string> names;
    for (const JavaCall& c : calls) names.push_back(c.method);
    return names;
}

void ServicesTest::SetUp() {
    TheScreens() = Screens{};
    auto side = std::make_unique<FakeJava>();
    // The pointer is taken before ownership moves on. The installed side owns the object, and java
    // just looks at it.
    java = side.get();
    InstallJavaSide(std::move(side));
    folder = testsupport::ScratchFolder("services-test");
    // Removes what a run that was cut short may have left, so that each test starts with an empty
    // save folder.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    platform::SetDataFolder(folder.string());
    storage::userInfo = std::make_unique<storage::UserInfo>();
    storage::recoInfo = std::make_unique<storage::RecoInfo>();
    storage::gameInfo = std::make_unique<storage::GameInfo>();
    // Left empty on purpose: a sign-in has to fill it, and tests check for that.
    storage::achiInfo.reset();
    storage::initTable = std::make_unique<storage::InitTable>();
    for (std::size_t i = 0; i < kProducts.size(); ++i) {
        storage::initTable->rubyPackProductCode[i] = kProducts[i];
        storage::initTable->rubyPackRubies[i] = kPackRubies[i];
    }
    saves = storage::SaveManager::getInstance();
    // Comes after the data folder and the fresh records are in place.
    saves->load("0123456789abcdef");
    saves->achievePath.clear();
    saves->loginApp = false;
    GameManager* manager = GameManager::getInstance();
    // The manager lives as long as the process, so network time, clock offset and language left by
    // an earlier test are undone by hand.
    manager->m_nUtcOffset = 0;
    manager->m_nClockOffset = 0;
    manager->m_nLanguage = -1;
}

void ServicesTest::TearDown() {
    // Gives up the fake Java side; java must not be used after this.
    InstallJavaSide(nullptr);
    storage::userInfo.reset();
    storage::recoInfo.reset();
    storage::gameInfo.reset();
    storage::achiInfo.reset();
    storage::initTable.reset();
    // The save manager outlives the test, so its paths must not go on pointing into the folder
    // removed below.
    saves->structPath.clear();
    saves->recordPath.clear();
    saves->achievePath.clear();
    std::filesystem::remove_all(folder);
}

}  // namespace test
}  // namespace services
