// The embedded game server, spoken to by the game's own requests over HTTP on loopback: progress saved
// from one data folder and loaded into another, the welcome gift of a new account, collecting gifts, and
// the requests it refuses.
#include "desktop/game_server/server.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "desktop/game_server/connect.h"
#include "platform/files.h"
#include "services/fixture.h"
#include "services/game_manager.h"
#include "services/game_server/address.h"
#include "storage/cipher.h"
#include "storage/keys.h"

namespace desktop::game_server {
namespace {

namespace fs = std::filesystem;
using services::test::TheScreens;

// Runs a real server inside the test process. Its folder and the folders of the devices lie side
// by side, so a test can change the device or restart the server without touching the other's
// data.
class EmbeddedServerTest : public services::test::ServicesTest {
  protected:
    void SetUp() override {
        ServicesTest::SetUp();
        storage::initTable->startGold = 100;
        // The host in this pattern is from a range reserved for documentation, so requests reach
        // the test server only after restartServer has put the real host in place.
        storage::initTable->serverAddressPattern = "http://192.0.2.1:7261/h7261/%s";
        serverFolder = folder / "server-data";
        fs::create_directories(serverFolder);
        restartServer();
        manager().setAccountName("pilot@example.org");
        storage::mailInfo.clear();
    }
    // The server stops before the base class cleans up. Host, account name and mail list are
    // shared by the whole process and are emptied so that the next test does not inherit them.
    void TearDown() override {
        server.reset();
        services::SetServerHost("");
        manager().setAccountName("");
        storage::mailInfo.clear();
        ServicesTest::TearDown();
    }
    services::GameManager& manager() { return *services::GameManager::getInstance(); }
    // The old server is gone before the new one opens the same folder. The host is taken from the
    // new server, whose port may differ, and SetUrl comes last so that the manager builds its
    // address from that host. A failed ASSERT leaves only this function; the calling test goes on.
    void restartServer() {
        server.reset();
        server = GameServer::start(serverFolder.string() + "/");
        ASSERT_TRUE(server);
        services::SetServerHost(server->host());
        manager().SetUrl();
    }
    // The game as it starts on another device: its own data folder, its save files loaded.
    void useDevice(const std::string& name) {
        // A name used before leads to the same folder, so calling this twice with one name reads
        // back what the game wrote there.
        const fs::path device = folder / name;
        fs::create_directories(device);
        platform::SetDataFolder(device.string() + "/");
        saves->load("fedcba9876543210");
    }
    // Requests are answered later, so their results and the entries in calls() may be checked only
    // after this.
    void settle() { ASSERT_TRUE(services::test::SettleRequests()); }
    // The log of what the screens were told, each entry with its result. It grows through a test,
    // so tests clear it before a step they want to check alone.
    std::vector<std::string>& calls() { return TheScreens().calls; }

    fs::path serverFolder;
    std::unique_ptr<GameServer> server;
};

TEST_F(EmbeddedServerTest, ProgressSavedOnOneDeviceLoadsOnAnotherOnce) {
    useDevice("first");
    storage::userInfo->gold = 4242;
    storage::userInfo->hero[2].level = 3;
    storage::recoInfo->modeScore[0] = 31337;
    storage::recoInfo->total_stage = 9;
    manager().requestH7261Save();
    settle();
    EXPECT_EQ(calls(), std::vector<std::string>{"AfterH7261Save 1"});
    // A confirmed save sets the gold back to startGold, 100, while the records in recoInfo stay.
    EXPECT_EQ(storage::userInfo->gold, 100) << "the first device starts afresh";
    EXPECT_EQ(storage::recoInfo->total_stage, 9);

    restartServer();  // the copy was on disk when the save was answered
    useDevice("second");
    // Makes sure the second device starts with its own fresh data; otherwise the 4242 below might
    // be left over in memory.
    ASSERT_EQ(storage::userInfo->gold, 100);
    calls().clear();
    manager().requestH7261Load();
    settle();
    EXPECT_EQ(calls(), std::vector<std::string>{"AfterH7261Load 1"});
    EXPECT_EQ(storage::userInfo->gold, 4242);
    EXPECT_EQ(storage::userInfo->hero[2].level, 3);
    EXPECT_EQ(storage::recoInfo->modeScore[0], 31337);
    useDevice("second");  // read back from the second device's files
    EXPECT_EQ(storage::userInfo->gold, 4242);

    // The server hands a saved copy out once. The second device has taken it, so this load is
    // answered with 0 and the gold stays at 100.
    useDevice("third");
    calls().clear();
    manager().requestH7261Load();
    settle();
    EXPECT_EQ(calls(), std::vector<std::string>{"AfterH7261Load 0"}) << "the confirmed copy moved";
    EXPECT_EQ(storage::userInfo->gold, 100);
}

// The account is made by its first request, here the count, and already holds one gift. Fetching
// the list marks the gift as seen: mail_new goes from 1 to 0.
TEST_F(EmbeddedServerTest, ANewAccountFindsItsWelcomeGiftInItsMailList) {
    manager().requestH7261MailCnt();
    settle();
    EXPECT_EQ(storage::gameInfo->mail_no, 1);
    EXPECT_EQ(storage::gameInfo->mail_new, 1);
    manager().requestH7261MailList();
    settle();
    EXPECT_EQ(calls(), (std::vector<std::string>{"AfterH7261MailCnt 1", "AfterH7261MailList 1"}));
    ASSERT_EQ(storage::mailInfo.size(), 1u);
    EXPECT_EQ(storage::mailInfo[0].itemcnt, kWelcomeGold);
    EXPECT_EQ(storage::mailInfo[0].mailmsg, kWelcomeMessage);
    EXPECT_EQ(storage::gameInfo->mail_new, 0);
}

TEST_F(EmbeddedServerTest, AGiftIsCollectedOnceAndTheAccountsAreApart) {
    storage::userInfo->gold = 50;
    manager().requestH7261MailList();
    settle();
    ASSERT_EQ(storage::mailInfo.size(), 1u);
    const std::int64_t welcome = storage::mailInfo[0].mailno;
    // Collecting removes the record from mailInfo, so a copy is kept to play the device that has
    // not listed again.
    const storage::MailRecord gift = storage::mailInfo[0];
    calls().clear();
    manager().requestH7261MailRecv(welcome);
    settle();
    // The gold is credited before the screen hears of it, and the balance becomes 50 + 3000.
    EXPECT_EQ(calls(), (std::vector<std::string>{"CreditGift 3000", "AfterH7261MailRecv 1 3000"}));
    EXPECT_EQ(storage::userInfo->gold, 50 + kWelcomeGold);
    EXPECT_TRUE(storage::mailInfo.empty());

    // A second device still shows the gift until it lists again: the server says it is taken.
    storage::mailInfo = {gift};
    calls().clear();
    // With a new server process state, the refusal below can come only from what was stored on
    // disk.
    restartServer();
    manager().requestH7261MailRecv(welcome);
    settle();
    // The second attempt is answered with -3 and an amount of 0, and no CreditGift comes before
    // it.
    EXPECT_EQ(calls(), std::vector<std::string>{"AfterH7261MailRecv -3 0"});
    EXPECT_EQ(storage::userInfo->gold, 50 + kWelcomeGold);
    manager().requestH7261MailList();
    settle();
    EXPECT_TRUE(storage::mailInfo.empty());

    manager().setAccountName("wingmate");
    manager().requestH7261MailList();
    settle();
    EXPECT_EQ(storage::mailInfo.size(), 1u) << "another account has its own welcome gift";
}

TEST(EmbeddedServerReplies, RefusesMalformedRequests) {
    // The process id keeps test runs that overlap from sharing a folder, and remove_all clears
    // what an earlier run with the same id may have left.
    const fs::path folder = fs::temp_directory_path() / ("embedded-server-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    AccountStore accounts(folder.string() + "/");
    // One byte over the limit, the shortest user id that must be refused for its length.
    const std::string tooLong(kMaxUserIdBytes + 1, 'a');
    for (const char* request : {
             "not json",
             R"(["H7261VV_MAILCNT"])",
             R"({"ifid":"H7261VV_MAILCNT"})",
             R"({"ifid":"H7261VV_MAILCNT","userid":""})",
             R"({"ifid":"H7261VV_MAILCNT","userid":5})",
             R"({"ifid":"H7261VV_UNKNOWN","userid":"a"})",
             R"({"ifid":"H7261VV_SAVE","userid":"a","data1":"{}"})",
             R"({"ifid":"H7261VV_SAVE","userid":"a","data1":"{}","data2":7})",
             R"({"ifid":"H7261VV_MAILRECV","userid":"a","mailno":"1"})",
         }) {
        // These go straight to ReplyTo, without HTTP. Wrong types count as malformed just like
        // missing fields: a number as user id or as data2 is refused, and so is a mail number sent
        // as a string.
        SCOPED_TRACE(request);
        EXPECT_FALSE(ReplyTo(accounts, request));
    }
    EXPECT_FALSE(ReplyTo(accounts, R"({"ifid":"H7261VV_MAILCNT","userid":")" + tooLong + "\"}"));
    EXPECT_TRUE(ReplyTo(accounts, R"({"ifid":"H7261VV_MAILCNT","userid":"a"})"));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1)
        << "only the well-formed request made an account";
    fs::remove_all(folder);
}

// A slash becomes %2F, so a user id cannot name another folder. The percent sign is escaped too:
// "a b" gives a%20b and "a%20b" gives a%2520b, so the two never share a file.
TEST(EmbeddedServerReplies, AccountFilesStayInTheirFolderAndApart) {
    struct Case {
        const char* userId;
        const char* file;
    };
    for (const Case& c : {Case{"pilot@example.org", "pilot@example.org.account.json"},
                          Case{"../../etc/passwd", "..%2F..%2Fetc%2Fpasswd.account.json"},
                          Case{"a b", "a%20b.account.json"}, Case{"a%20b", "a%2520b.account.json"}}) {
        SCOPED_TRACE(c.userId);
        EXPECT_EQ(AccountFileName(c.userId), c.file);
    }
}

TEST(ConnectGameServer, UsesTheNamedServerOrStartsOneOnLoopback) {
    Settings settings;
    settings.dataDir = (fs::temp_directory_path() / ("connect-" + std::to_string(::getpid()))).string();
    // With a server named, ConnectGameServer only sets the host and returns nothing to own. The
    // IPv6 address gets brackets, which keep its colons apart from the one before the port.
    settings.server = Endpoint{"::1", 9000};
    EXPECT_FALSE(ConnectGameServer(settings));
    EXPECT_EQ(services::ServerHost(), "[::1]:9000");

    // Without a named server the caller gets one to own, and the host carries the port it really
    // listens on.
    settings.server.reset();
    const auto embedded = ConnectGameServer(settings);
    ASSERT_TRUE(embedded);
    EXPECT_GT(embedded->port(), 0);
    EXPECT_EQ(services::ServerHost(), "127.0.0.1:" + std::to_string(embedded->port()));
    EXPECT_TRUE(fs::is_directory(fs::path(settings.dataDir) / kServerFolder))
        << "its data in the data folder";
    services::SetServerHost("");
    fs::remove_all(settings.dataDir);
}

}  // namespace
}  // namespace desktop::game_server
