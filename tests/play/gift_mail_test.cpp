// Gift mail over real sockets: the built driver runs the whole game with its embedded game server on
// loopback, whose account file the test writes beforehand with a dozen gifts. The player signs in from the
// gift button, collects gifts from the top of the list and from further down after a drag, and meets one
// the wallet cannot take; the balances and the screens are read off `state` lines, and what stays on the
// server off the account file the run leaves.
#include <gtest/gtest.h>
#include <json/reader.h>
#include <json/value.h>
#include <json/writer.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "driver_run.h"

namespace play {
namespace {

namespace fs = std::filesystem;

const fs::path kBuild = HARVOND_BUILD_DIR;
constexpr const char* kDeviceId = "0123456789abcdef";
constexpr const char* kAccount = "pilot7261";
// Where the embedded server keeps the account, under the data folder.
const fs::path kAccountFile = fs::path("game-server") / "pilot7261.account.json";

constexpr int kStartGold = 500;
constexpr int kStartRuby = 5;
// Gift 3 is more gold than any wallet can take.
constexpr std::int64_t kTooMuchGift = 3;
constexpr int kTooMuchGold = 2'000'000'000;

// The gifts: an odd number n carries 500·n gold, an even one 10·n rubies (a negative amount).
int AmountOf(std::int64_t number) {
    if (number == kTooMuchGift) return kTooMuchGold;
    const int n = static_cast<int>(number);
    return n % 2 == 0 ? -10 * n : 500 * n;
}
int Gold(std::int64_t number) { return std::max(AmountOf(number), 0); }
int Rubies(std::int64_t number) { return std::max(-AmountOf(number), 0); }

void WriteAccount(const fs::path& file, int gifts) {
    Json::Value account(Json::objectValue);
    account["gifts"] = Json::Value(Json::arrayValue);
    for (std::int64_t number = 1; number <= gifts; ++number) {
        Json::Value gift(Json::objectValue);
        gift["number"] = Json::Int64{number};
        gift["amount"] = AmountOf(number);
        gift["message"] = "Survey pay, leg " + std::to_string(number);
        account["gifts"].append(gift);
    }
    account["nextGift"] = Json::Int64{gifts + 1};
    fs::create_directories(file.parent_path());
    std::ofstream(file) << Json::writeString(Json::StreamWriterBuilder(), account);
}

std::set<std::int64_t> GiftsLeft(const fs::path& file) {
    std::ifstream in(file);
    Json::Value account;
    std::string why;
    std::set<std::int64_t> left;
    if (!Json::parseFromStream(Json::CharReaderBuilder(), in, &account, &why)) return left;
    for (const Json::Value& gift : account["gifts"]) left.insert(gift["number"].asInt64());
    return left;
}

// To the main menu, then the gift button: the sign-in question, Yes, and the list.
constexpr const char* kToGiftList = R"(
until MoreGames 900
tap more_btn_start_en0
until LogoTitle
tap 320 500
until MenuMain
frames 120
state
tap ui_gift000
until PopupBox
tap popup_btn_yes
until PopupMail
state
)";

// Collects the gift at the top of the list (its row's middle is 284 points above the window's bottom) and
// closes the box that says what came.
constexpr const char* kCollectTopGift = R"(
tap 320 284
until PopupBox
state
tap popup_btn_ok
until PopupMail
)";

// The third gift now tops the list: it is too much, and nothing but the notice answers.
constexpr const char* kTooMuch = R"(
tap 320 284
frames 30
state
)";

// A drag up by three rows (the first 8 points only start it), held before the finger lifts.
constexpr const char* kDragThreeRows = R"(
down 0 320 150
move 0 320 158
move 0 320 443
move 0 320 443
up 0
frames 60
)";

constexpr const char* kClose = R"(
tap popup_close
until MenuMain
tap ui_gift001
until PopupMail
state
)";

class GiftMail : public WholeGameTest {
  protected:
    DriverRun drive(const std::string& script) {
        return RunDriver(kBuild / "harvond-drive", kBuild / "package", folder, script, kDeviceId,
                         std::string("--account ") + kAccount);
    }
    fs::path accountFile() const { return folder / "data" / kAccountFile; }
};

TEST_F(GiftMail, GiftsAreCollectedFromALongListAndOneTooManyStaysOnTheServer) {
    WriteAccount(accountFile(), 12);
    const std::string script = std::string(kToGiftList) + kCollectTopGift + kCollectTopGift + kTooMuch +
                               kDragThreeRows + kCollectTopGift + kClose;
    const DriverRun run = drive(script);
    ExpectClean(run, 7);
    const Json::Value& menu = run.states[0];
    const Json::Value& list = run.states[1];
    const Json::Value& first = run.states[2];
    const Json::Value& second = run.states[3];
    const Json::Value& tooMuch = run.states[4];
    const Json::Value& scrolled = run.states[5];
    const Json::Value& reopened = run.states[6];
    EXPECT_EQ(menu["gold"].asInt(), kStartGold);
    EXPECT_EQ(menu["ruby"].asInt(), kStartRuby);
    EXPECT_EQ(list["top"].asString(), "PopupMail");
    EXPECT_EQ(first["top"].asString(), "PopupBox");
    EXPECT_EQ(first["gold"].asInt(), kStartGold + Gold(1));
    EXPECT_EQ(second["ruby"].asInt(), kStartRuby + Rubies(2));
    EXPECT_EQ(tooMuch["top"].asString(), "PopupMail") << "no box for a gift that was not taken";
    EXPECT_EQ(tooMuch["gold"].asInt(), second["gold"].asInt());
    // After the drag the fourth of the gifts left (numbers 3, 4, 5, 6 ...) tops the view: number 6.
    EXPECT_EQ(scrolled["gold"].asInt(), kStartGold + Gold(1));
    EXPECT_EQ(scrolled["ruby"].asInt(), kStartRuby + Rubies(2) + Rubies(6));
    // The badge still counts the gifts left, so the list opens again from it.
    EXPECT_EQ(reopened["top"].asString(), "PopupMail");

    EXPECT_EQ(GiftsLeft(accountFile()), (std::set<std::int64_t>{3, 4, 5, 7, 8, 9, 10, 11, 12}));
}

TEST_F(GiftMail, TheBadgeGoesWithTheLastGift) {
    WriteAccount(accountFile(), 2);
    const std::string script = std::string(kToGiftList) + kCollectTopGift + kCollectTopGift +
                               "tap popup_close\nuntil MenuMain\nstate\ntap ui_gift001\n";
    const DriverRun run = drive(script);
    ASSERT_EQ(run.states.size(), 5u) << run.errors << "at: " << run.failedLine();
    EXPECT_EQ(run.states[3]["gold"].asInt(), kStartGold + Gold(1));
    EXPECT_EQ(run.states[3]["ruby"].asInt(), kStartRuby + Rubies(2));
    // Nothing is left to count: the badge is hidden, and the tap finds nothing to touch.
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.failedLine(), "tap ui_gift001") << run.errors;
    EXPECT_EQ(run.errors.find("Sanitizer"), std::string::npos) << run.errors;
    EXPECT_EQ(run.errors.find("runtime error"), std::string::npos) << run.errors;
    EXPECT_TRUE(GiftsLeft(accountFile()).empty());
}

}  // namespace
}  // namespace play
