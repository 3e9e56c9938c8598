// The game-server requests over real HTTP on loopback: each reply kind and what it does to the records,
// and the failure path for every way a reply can go wrong, which must leave every record as it was.
#include <gtest/gtest.h>
#include <httplib.h>
#include <json/value.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "fixture.h"
#include "platform/files.h"
#include "services/game_manager.h"
#include "services/game_server/address.h"
#include "services/game_server/http_manager.h"
#include "services/game_server/json_manager.h"
#include "services/game_server/protocol.h"
#include "storage/cipher.h"
#include "storage/keys.h"
#include "storage/save_json.h"

namespace services::test {
namespace {

using namespace std::chrono_literals;
namespace gs = game_server;

// What the stand-in server answers to one request.
struct Answer {
    // The default is a successful reply, so a test names a status when it wants another one.
    int status = 200;
    std::string body;     // sent as it is
    bool silent = false;  // holds the connection until the test ends
};

Answer Body(std::string body) { return {200, std::move(body), false}; }
Answer Status(int status) { return {status, "", false}; }
Answer Silence() { return {200, "", true}; }
// Builds a reply the way the client expects it: compact JSON, enciphered, then written as base64.
Answer Enciphered(const Json::Value& reply) {
    return Body(storage::encrypt_base64(storage::CompactJson(reply)));
}

// A game server on the loopback address whose answers the test gives; it keeps the requests it read.
class StandInServer {
  public:
    StandInServer() {
        // Accepts a POST to any path and keeps the path, so a wrong address shows up in a
        // comparison and not as a missing page. The handler runs on the server's threads, which is
        // why it shares its state with the test under the mutex.
        m_server.Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
            Answer answer;
            {
                std::unique_lock lock(m_mutex);
                // A body that cannot be deciphered and parsed is kept as a null value, so requests
                // and paths stay the same length.
                const auto parsed = storage::ParseJsonObject(storage::decrypt_base64(request.body));
                m_requests.push_back(parsed.value_or(Json::Value()));
                m_paths.push_back(request.path);
                // The test's function runs with the mutex held, so it must not call back into this
                // server's own accessors. Until a test gives one, the answer is 500.
                answer = m_answer ? m_answer(m_requests.back()) : Status(500);
                // The wait lets go of the mutex, so the destructor can set the flag and the test
                // can still read the requests. Ten seconds is the limit if no one releases it.
                if (answer.silent) m_released.wait_for(lock, 10s, [this] { return m_release; });
            }
            response.status = answer.status;
            response.set_content(answer.body, "text/plain");
        });
        // One request per connection, so no connection stays open between requests.
        m_server.set_keep_alive_max_count(1);
        // The system picks a free port, and binding here rather than in the thread means that
        // host() is right as soon as the constructor ends.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running()) std::this_thread::sleep_for(1ms);
    }
    ~StandInServer() {
        {
            std::lock_guard lock(m_mutex);
            // Silent handlers are let go before the server is stopped. Otherwise the shutdown
            // could wait for one of them until its ten seconds are over.
            m_release = true;
        }
        m_released.notify_all();
        m_server.stop();
        m_thread.join();
    }
    std::string host() const { return "127.0.0.1:" + std::to_string(m_port); }
    // May be called again between requests; the next one to arrive gets the new answer.
    void answer(std::function<Answer(const Json::Value&)> answer) {
        std::lock_guard lock(m_mutex);
        m_answer = std::move(answer);
    }
    // Returns a copy made under the mutex, so the caller can go through it while the server goes
    // on.
    std::vector<Json::Value> requests() {
        std::lock_guard lock(m_mutex);
        return m_requests;
    }
    std::vector<std::string> interfaces() {
        std::vector<std::string> ids;
        // requests() takes the mutex itself. Locking here as well would stop the thread for good,
        // since the mutex is not recursive.
        for (const Json::Value& r : requests()) ids.push_back(r[gs::field::kInterface].asString());
        return ids;
    }
    std::vector<std::string> paths() {
        std::lock_guard lock(m_mutex);
        return m_paths;
    }

  private:
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_released;
    // Read and written under m_mutex; it tells a real release from a chance wake-up.
    bool m_release = false;
    std::function<Answer(const Json::Value&)> m_answer;
    std::vector<Json::Value> m_requests;
    std::vector<std::string> m_paths;
};

// The least that each reply carries, the interface it answers and the result. Tests add the
// remaining fields.
Json::Value Reply(gs::Interface interface, std::int32_t result) {
    Json::Value reply(Json::objectValue);
    reply[gs::field::kInterface] = std::string(gs::IdOf(interface));
    reply[gs::field::kResult] = result;
    return reply;
}

// A positive amount is a gift of gold and a negative one a gift of rubies.
Json::Value Mail(std::int64_t number, std::int32_t amount, const std::string& message) {
    Json::Value mail(Json::objectValue);
    // The number goes in as 64 bits, because the gift list is tested with numbers far beyond 32.
    mail[gs::field::kMailNumber] = Json::Int64{number};
    mail[gs::field::kItemCount] = amount;
    mail[gs::field::kMailMessage] = message;
    return mail;
}

// Everything a reply may change, to compare before and after.
struct Snapshot {
    std::int32_t gold, ruby, mailNo, mailNew, mailArrived, score, totalStage;
    std::vector<std::int64_t> mails;
    // The saved files byte by byte, or nothing when one cannot be read. Comparing them finds a
    // change that reached the disk but not the records in memory.
    std::optional<std::vector<std::uint8_t>> settingsFile, recordsFile;
    friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

class GameServerTest : public ServicesTest {
  protected:
    void SetUp() override {
        // The base comes first because it creates the tables and records that the lines below fill
        // in.
        ServicesTest::SetUp();
        storage::netwKey1();
        storage::netwKey2();
        storage::netwKey3();
        storage::netwKey4();
        // This is the gold that a player is put back to after a finished save.
        storage::initTable->startGold = 100;
        storage::initTable->serverAddressPattern = "http://192.0.2.1:7261/h7261/%s";
        // The host must be set before SetUrl, which builds the page address from the pattern and
        // this host.
        SetServerHost(server.host());
        manager().SetUrl();
        manager().setAccountName("pilot@example.org");
        storage::mailInfo.clear();
        // Writes both files now, so that a snapshot has contents to compare from the start.
        saves->saveDataStruct();
        saves->saveDataRecord();
        // The client is shared by all tests and the failure tests shorten this time, so it is set
        // again for each one. It is longer than the ten seconds of SettleRequests, so a hanging
        // reply shows as a failed settle.
        HttpManager::getInstance()->client().setTimeoutForRead(45s);
    }
    void TearDown() override {
        SetServerHost("");
        manager().setAccountName("");
        storage::mailInfo.clear();
        // Done before the base class frees the records that replies write to.
        HttpManager::getInstance()->cleanAll();
        ServicesTest::TearDown();
    }
    GameManager& manager() { return *GameManager::getInstance(); }

    // An ASSERT inside a helper leaves the helper and not the test. After a timeout the test goes
    // on with its checks and is reported as failed.
    void settle() { ASSERT_TRUE(SettleRequests()) << "a request never completed"; }
    // Takes the records in memory and the files together, so one comparison covers both.
    Snapshot snapshot() {
        Snapshot s{storage::userInfo->gold,
                   storage::userInfo->ruby,
                   storage::gameInfo->mail_no,
                   storage::gameInfo->mail_new,
                   storage::gameInfo->mailCountArrived,
                   storage::recoInfo->modeScore[0],
                   storage::recoInfo->total_stage,
                   {},
                   platform::ReadWholeFile(saves->structPath),
                   platform::ReadWholeFile(saves->recordPath)};
        for (const storage::MailRecord& m : storage::mailInfo) s.mails.push_back(m.mailno);
        return s;
    }
    void giveMails(std::vector<storage::MailRecord> mails) {
        // The count is read before the list is moved away; afterwards the source would be empty
        // and the count wrong.
        storage::gameInfo->mail_no = static_cast<std::int32_t>(mails.size());
        storage::mailInfo = std::move(mails);
    }
    const std::vector<std::string>& calls() { return TheScreens().calls; }

    // Created with the fixture, so it already listens when SetUp asks for its host, and each test
    // has a server of its own.
    StandInServer server;
};

TEST_F(GameServerTest, RequestsGoToThePageOfThePatternAtTheHostsAddress) {
    EXPECT_EQ(manager().m_strUrl, "http://" + server.host() + "/h7261/Dovovara7261.aspx");
    server.answer([](const Json::Value&) { return Enciphered(Reply(gs::Interface::kMailCount, 1)); });
    manager().requestH7261MailCnt();
    settle();
    EXPECT_EQ(server.paths(), std::vector<std::string>{"/h7261/Dovovara7261.aspx"});
    // Stops before the first request is read when none arrived.
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0][gs::field::kUser].asString(), "pilot@example.org");
}

// The page name replaces %s and nothing else: %n, %d and %x come through as they are, which a
// printf-style call would not allow. A given host replaces both host and port, an empty one keeps
// the pattern's, and a pattern without a placeholder gets the new host and no page.
TEST(ServerPageAddress, PutsThePageInPlaceOfThePlaceholderAndNeverFormats) {
    struct Case {
        const char* pattern;
        const char* host;
        const char* address;
    };
    for (const Case& c : {
             Case{"http://a.example:80/x/%s", "", "http://a.example:80/x/Dovovara7261.aspx"},
             Case{"http://a.example/%n%d/%s?%x", "", "http://a.example/%n%d/Dovovara7261.aspx?%x"},
             Case{"http://a.example:80/x/%s", "127.0.0.1:5000", "http://127.0.0.1:5000/x/Dovovara7261.aspx"},
             Case{"https://a.example/%s", "[::1]:9", "https://[::1]:9/Dovovara7261.aspx"},
             Case{"http://a.example", "h:1", "http://h:1"},
         }) {
        SCOPED_TRACE(std::string(c.pattern) + " at " + c.host);
        EXPECT_EQ(ServerPageAddress(c.pattern, c.host), c.address);
    }
}

TEST_F(GameServerTest, LoadAppliesBothCopiesSavesThemAndConfirms) {
    storage::userInfo->gold = 4321;
    storage::recoInfo->modeScore[0] = 98765;
    // The copies are taken while the records hold 4321 and 98765. The values are then overwritten,
    // so those numbers can return by way of the reply alone.
    const std::string settings = saves->saveStringStruct();
    const std::string records = saves->saveStringRecord();
    storage::userInfo->gold = 5;
    storage::recoInfo->modeScore[0] = 0;
    server.answer([&](const Json::Value& request) {
        Json::Value reply = Reply(gs::Interface::kLoadConfirm, 1);
        // The same function serves both steps: the load gets the two copies, and whatever follows
        // gets the plain confirmation.
        if (request[gs::field::kInterface] == std::string(gs::IdOf(gs::Interface::kLoad))) {
            reply = Reply(gs::Interface::kLoad, 1);
            reply[gs::field::kSettings] = settings;
            reply[gs::field::kRecords] = records;
        }
        return Enciphered(reply);
    });
    manager().requestH7261Load();
    settle();
    // One call by the test led to two requests, because the confirmation is sent once both copies
    // have been applied.
    EXPECT_EQ(server.interfaces(), (std::vector<std::string>{"H7261VV_LOAD", "H7261VV_LOAD_CONFIRM"}));
    EXPECT_EQ(calls(), std::vector<std::string>{"AfterH7261Load 1"});
    // Clears the values in memory, so the checks below read what the files hold.
    storage::userInfo->gold = 0;
    storage::recoInfo->modeScore[0] = 0;
    ASSERT_TRUE(saves->loadDataStruct());
    ASSERT_TRUE(saves->loadDataRecord());
    EXPECT_EQ(storage::userInfo->gold, 4321) << "the loaded settings were saved";
    EXPECT_EQ(storage::recoInfo->modeScore[0], 98765) << "the loaded records were saved";
}

// A reply without the records field is still a finished load: the settings are applied and saved
// and the screen is told 1, but the server gets no confirmation.
TEST_F(GameServerTest, LoadWithoutRecordsKeepsTheSettingsAndSendsNoConfirmation) {
    storage::userInfo->gold = 777;
    const std::string settings = saves->saveStringStruct();
    storage::userInfo->gold = 5;
    server.answer([&](const Json::Value&) {
        Json::Value reply = Reply(gs::Interface::kLoad, 1);
        reply[gs::field::kSettings] = settings;
        return Enciphered(reply);
    });
    manager().requestH7261Load();
    settle();
    EXPECT_EQ(server.interfaces(), std::vector<std::string>{"H7261VV_LOAD"});
    EXPECT_EQ(calls(), std::vector<std::string>{"AfterH7261Load 1"});
    storage::userInfo->gold = 0;
    ASSERT_TRUE(saves->loadDataStruct());
    EXPECT_EQ(storage::userInfo->gold, 777);
}

TEST_F(GameServerTest, LoadWithNoCopyChangesNothing) {
    storage::userInfo->gold = 55;
    // Saved before the snapshot, so file and memory agree on 55 and a later difference must come
    // from the reply.
    saves->saveDataStruct();
    const Snapshot before = snapshot();
    server.answer([](const Json::Value&) { return Enciphered(Reply(gs::Interface::kLoad, 0)); });
    manager().requestH7261Load();
    settle();
    // A result of 0 is a valid answer for a load and reaches the screen as such, not as a network
    // failure.
    EXPECT_EQ(calls(), std::vector<std::string>{"AfterH7261Load 0"});
    EXPECT_EQ(snapshot(), before);
}

class SaveResultTest : public GameServerTest, public ::testing::WithParamInterface<int> {};

// Runs once for each result. After a done save the local progress is given up, because it now lies
// on the server, while the running totals stay.
TEST_P(SaveResultTest, ADoneSaveResetsTheProgressButNotTheTotals) {
    const int result = GetParam();
    // Both 1 and -2 count as done; with 0 the player keeps everything.
    const bool done = result == 1 || result == -2;
    storage::userInfo->gold = 9000;
    storage::userInfo->ruby = 40;
    storage::userInfo->hero[3].level = 2;
    storage::recoInfo->modeScore[1] = 1234;
    storage::recoInfo->total_stage = 17;
    storage::recoInfo->red_baron = 3;
    // Writes the progress to disk first, so that the read further down would show 9000 if a done
    // save did not write its reset.
    saves->saveDataStruct();
    saves->saveDataRecord();
    server.answer([result](const Json::Value&) { return Enciphered(Reply(gs::Interface::kSave, result)); });
    manager().requestH7261Save();
    settle();
    ASSERT_EQ(server.requests().size(), 1u);
    const Json::Value sent = server.requests()[0];
    // The settings travel as text inside the JSON message, so the gold is looked for as a piece of
    // that text.
    EXPECT_NE(sent[gs::field::kSettings].asString().find("9000"), std::string::npos);
    // With single quotes the copy can sit inside a JSON string without escapes; the load replies
    // carry it in the same form.
    EXPECT_EQ(sent[gs::field::kSettings].asString().find('"'), std::string::npos) << "quotes made single";
    EXPECT_NE(sent[gs::field::kRecords].asString().find("1234"), std::string::npos);
    EXPECT_EQ(calls(), std::vector<std::string>{"AfterH7261Save " + std::to_string(result)});

    // Reads the files back, so the checks below are about what was saved and not just what is in
    // memory.
    ASSERT_TRUE(saves->loadDataStruct());
    ASSERT_TRUE(saves->loadDataRecord());
    EXPECT_EQ(storage::userInfo->gold, done ? 100 : 9000);
    EXPECT_EQ(storage::userInfo->ruby, done ? 0 : 40);
    EXPECT_EQ(storage::userInfo->hero[3].level, done ? 0 : 2);
    EXPECT_EQ(storage::recoInfo->modeScore[1], done ? 0 : 1234);
    // The stage total and the count below are the same for all three results.
    EXPECT_EQ(storage::recoInfo->total_stage, 17);
    EXPECT_EQ(storage::recoInfo->red_baron, 3);
}

INSTANTIATE_TEST_SUITE_P(Results, SaveResultTest, ::testing::Values(1, -2, 0), [](const auto& param) {
    // A test name may hold letters, digits and underscores but no minus sign, so -2 needs a name
    // of its own.
    return param.param < 0 ? "Minus2" : "Result" + std::to_string(param.param);
});

TEST_F(GameServerTest, MailCountMarksNewMailAndKeepsTheCount) {
    // The stored count is 1 and the server says 3, so there must be new mail.
    storage::gameInfo->mail_no = 1;
    server.answer([](const Json::Value&) {
        Json::Value reply = Reply(gs::Interface::kMailCount, 1);
        reply[gs::field::kMailCount] = 3;
        return Enciphered(reply);
    });
    manager().requestH7261MailCnt();
    settle();
    EXPECT_EQ(calls(), std::vector<std::string>{"AfterH7261MailCnt 1"});
    EXPECT_EQ(storage::gameInfo->mail_no, 3);
    EXPECT_EQ(storage::gameInfo->mail_new, 1);
    EXPECT_EQ(storage::gameInfo->mailCountArrived, 1);
    // Wiped first, so that the 3 below can come from the file alone.
    storage::gameInfo->mail_no = 0;
    ASSERT_TRUE(saves->loadDataRecord());
    EXPECT_EQ(storage::gameInfo->mail_no, 3) << "saved";
}

// The list ends at the smaller of two numbers, the count in the reply and the entries it carries:
// 3 counted of 5 carried keeps 3, 5 of 2 keeps 2, and 0 of 2 keeps none.
TEST_F(GameServerTest, MailListHoldsWhatTheReplyCarriesUpToItsCount) {
    struct Case {
        int count;
        int carried;
        std::size_t kept;
    };
    // A message of 130 two-byte characters.
    std::string longMessage;
    // Makes 260 bytes, well past the room for a message.
    for (int i = 0; i < 130; ++i) longMessage += "é";
    for (const Case& c : {Case{3, 5, 3}, Case{5, 2, 2}, Case{0, 2, 0}}) {
        SCOPED_TRACE(std::to_string(c.count) + " counted, " + std::to_string(c.carried) + " carried");
        TheScreens().calls.clear();
        // Set in each round, so that the reset to 0 by a received list can be seen.
        storage::gameInfo->mail_new = 1;
        server.answer([&](const Json::Value&) {
            Json::Value reply = Reply(gs::Interface::kMailList, 1);
            reply[gs::field::kMailCount] = c.count;
            Json::Value& list = reply[gs::field::kMailList] = Json::Value(Json::arrayValue);
            // Numbers from a million million upwards do not fit 32 bits, so a narrowing on the way
            // would show.
            for (int i = 0; i < c.carried; ++i)
                list.append(Mail(1'000'000'000'000 + i, 10 * (i + 1), longMessage));
            return Enciphered(reply);
        });
        manager().requestH7261MailList();
        settle();
        EXPECT_EQ(calls(), std::vector<std::string>{"AfterH7261MailList 1"});
        ASSERT_EQ(storage::mailInfo.size(), c.kept);
        // The stored count follows the gifts kept: a reply that counts 5 but carries 2 leaves 2.
        EXPECT_EQ(storage::gameInfo->mail_no, static_cast<std::int32_t>(c.kept));
        EXPECT_EQ(storage::gameInfo->mail_new, 0);
        for (std::size_t i = 0; i < c.kept; ++i) {
            EXPECT_EQ(storage::mailInfo[i].mailno, 1'000'000'000'000 + static_cast<std::int64_t>(i));
            EXPECT_EQ(storage::mailInfo[i].itemcnt, 10 * static_cast<int>(i + 1));
            // Of the 260 bytes 238 remain, which is 119 whole characters.
            EXPECT_EQ(storage::mailInfo[i].mailmsg, longMessage.substr(0, 2 * 119))
                << "cut between characters";
        }
    }
}

// One way to collect a gift. The result is what the server would say, and sent tells whether it
// was asked at all.
struct CollectCase {
    const char* name;
    std::int64_t asked;  // the mail tapped
    int result;          // the server's result
    std::int32_t gold;   // the balance before
    bool sent;           // whether the request went out
    // The hand-overs to the screens, in the order in which they must come.
    std::vector<std::string> calls;
    std::int32_t goldAfter;
    std::vector<std::int64_t> mailsAfter;
    // Has failure reports print the case's name, where GoogleTest would otherwise dump the bytes
    // of the struct.
    friend void PrintTo(const CollectCase& c, std::ostream* os) { *os << c.name; }
};

class CollectTest : public GameServerTest, public ::testing::WithParamInterface<CollectCase> {};

// Collecting has two steps: a check against the cap before anything is sent, then the credit and
// the removal from the list when the reply arrives.
TEST_P(CollectTest, CollectsAGift) {
    const CollectCase& c = GetParam();
    // Gift 7 brings 500 gold and gift 8 brings 20 rubies, written as -20.
    giveMails(
        {{.mailno = 7, .itemcnt = 500, .mailmsg = "gold"}, {.mailno = 8, .itemcnt = -20, .mailmsg = "ruby"}});
    storage::userInfo->gold = c.gold;
    server.answer(
        [&](const Json::Value&) { return Enciphered(Reply(gs::Interface::kMailReceive, c.result)); });
    manager().requestH7261MailRecv(c.asked);
    settle();
    // With nothing sent the list must be empty; the check inside the next branch then has no
    // request to read.
    ASSERT_EQ(server.requests().size(), c.sent ? 1u : 0u);
    if (c.sent) {
        EXPECT_EQ(server.requests()[0][gs::field::kMailNumber].asInt64(), c.asked);
    }
    EXPECT_EQ(calls(), c.calls);
    EXPECT_EQ(storage::userInfo->gold, c.goldAfter);
    std::vector<std::int64_t> left;
    for (const storage::MailRecord& m : storage::mailInfo) left.push_back(m.mailno);
    EXPECT_EQ(left, c.mailsAfter);
    // The count is kept in step with the list, whichever way the collecting went.
    EXPECT_EQ(storage::gameInfo->mail_no, static_cast<std::int32_t>(left.size()));
}

// The two cap cases lie one apart. With 499 of room, 500 gold would end one above the cap, so the
// gift is refused before the request. With 500 of room it ends exactly on the cap and goes
// through. A gift already taken, result -3, leaves the list without a credit, and one that is not
// in the list is reported with an amount of 0.
INSTANTIATE_TEST_SUITE_P(
    Gifts, CollectTest,
    ::testing::Values(
        CollectCase{"Credited", 7, 1, 1000, true, {"CreditGift 500", "AfterH7261MailRecv 1 500"}, 1500, {8}},
        CollectCase{"NotInTheList", 99, 1, 1000, true, {"AfterH7261MailRecv 1 0"}, 1000, {7, 8}},
        CollectCase{"AlreadyTaken", 8, -3, 1000, true, {"AfterH7261MailRecv -3 0"}, 1000, {7}},
        CollectCase{"PastTheCapStaysOnTheServer",
                    7,
                    1,
                    storage::kMaxGold - 499,
                    false,
                    {"GiftTooMany"},
                    storage::kMaxGold - 499,
                    {7, 8}},
        CollectCase{"UpToTheCap",
                    7,
                    1,
                    storage::kMaxGold - 500,
                    true,
                    {"CreditGift 500", "AfterH7261MailRecv 1 500"},
                    storage::kMaxGold,
                    {8}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(GameServerTest, AGiftRefusedByTheCapAfterTheRequestIsNotAnnounced) {
    giveMails({{.mailno = 7, .itemcnt = 500, .mailmsg = "gold"}});
    server.answer([](const Json::Value&) { return Enciphered(Reply(gs::Interface::kMailReceive, 1)); });
    manager().requestH7261MailRecv(7);
    // The completion runs on this thread inside settle, so this change is certain to come after
    // the check before sending and before the reply is applied.
    storage::userInfo->gold = storage::kMaxGold;  // a purchase credited while the request was away
    settle();
    // The refusal is the one hand-over: no credit and no AfterH7261MailRecv.
    EXPECT_EQ(calls(), std::vector<std::string>{"GiftTooMany"});
    EXPECT_EQ(storage::userInfo->gold, storage::kMaxGold);
}

// An empty account name is caught before the network, and the player sees the same failure box as
// for a lost connection.
TEST_F(GameServerTest, WithoutAnAccountNothingIsSent) {
    manager().setAccountName("");
    server.answer([](const Json::Value&) { return Enciphered(Reply(gs::Interface::kMailList, 1)); });
    manager().requestH7261MailList();
    settle();
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(calls(), std::vector<std::string>{"ShowNetworkFailure"});
}

// The ways a reply to the gift list or a load goes wrong.
struct FailureCase {
    const char* name;
    gs::Interface interface;
    // A function and not a finished answer, because the table is built before any SetUp has run,
    // while the reply is made when the request arrives.
    std::function<Answer()> answer;
    friend void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }
};

// Starts from a list reply with two good gifts and lets the case spoil one thing, so that this one
// change is what the client must refuse.
Answer ListWith(const std::function<void(Json::Value&)>& change) {
    Json::Value reply = Reply(gs::Interface::kMailList, 1);
    reply[gs::field::kMailCount] = 2;
    // The field does not exist yet; the first append turns it into an array.
    reply[gs::field::kMailList].append(Mail(1, 10, "a"));
    reply[gs::field::kMailList].append(Mail(2, 20, "b"));
    change(reply);
    // The change is made before enciphering, so the message deciphers and parses well and the
    // fault lies in its fields.
    return Enciphered(reply);
}

// The same for a load: both copies are present and the case changes one of them.
Answer LoadWith(const std::function<void(Json::Value&)>& change) {
    Json::Value reply = Reply(gs::Interface::kLoad, 1);
    reply[gs::field::kSettings] = "{'gold':5}";
    reply[gs::field::kRecords] = "{}";
    change(reply);
    return Enciphered(reply);
}

class FailureTest : public GameServerTest, public ::testing::WithParamInterface<FailureCase> {};

// A bad reply must be refused as a whole. The snapshot holds one gift, some gold and both files,
// so a reply that was applied in part would show.
TEST_P(FailureTest, TakesTheFailurePathAndChangesNoRecord) {
    const FailureCase& c = GetParam();
    giveMails({{.mailno = 42, .itemcnt = 5, .mailmsg = "kept"}});
    storage::userInfo->gold = 1234;
    // Memory and files agree before the snapshot, so that a save during the failure would not be
    // the first to write the 1234.
    saves->saveDataStruct();
    saves->saveDataRecord();
    const Snapshot before = snapshot();
    // The silent server never answers in time, and this short wait lets the client give up long
    // before settle does.
    HttpManager::getInstance()->client().setTimeoutForRead(300ms);
    server.answer([&](const Json::Value&) { return c.answer(); });
    if (c.interface == gs::Interface::kLoad) {
        manager().requestH7261Load();
    } else {
        manager().requestH7261MailList();
    }
    settle();
    // Exactly one hand-over: the failure is shown once, and no result is reported beside it.
    EXPECT_EQ(calls(), std::vector<std::string>{"ShowNetworkFailure"});
    EXPECT_EQ(snapshot(), before);
}

// Properly enciphered text that is not JSON, so it passes the first two steps of reading and must
// be stopped by the parser.
std::string GarbledBase64() { return storage::encrypt_base64("not json at all"); }

// The cases go inwards through the layers of a reply: no answer, HTTP status, base64, cipher,
// JSON, the interface and the result, and then the types and ranges of single fields.
INSTANTIATE_TEST_SUITE_P(
    Replies, FailureTest,
    ::testing::Values(
        FailureCase{"Silent", gs::Interface::kMailList, [] { return Silence(); }},
        FailureCase{"HttpError", gs::Interface::kMailList,
                    [] {
                        return Answer{500, "oops", false};
                    }},
        FailureCase{"NotBase64", gs::Interface::kMailList, [] { return Body("%%%not base64%%%"); }},
        FailureCase{"NotEnciphered", gs::Interface::kMailList, [] { return Body("QUJDRA=="); }},
        FailureCase{"NotJson", gs::Interface::kMailList, [] { return Body(GarbledBase64()); }},
        FailureCase{
            "OtherInterface", gs::Interface::kMailList,
            [] { return ListWith([](Json::Value& r) { r[gs::field::kInterface] = "H7261VV_MAILCNT"; }); }},
        FailureCase{"NoInterface", gs::Interface::kMailList,
                    [] { return ListWith([](Json::Value& r) { r.removeMember(gs::field::kInterface); }); }},
        FailureCase{"ResultAsText", gs::Interface::kMailList,
                    [] { return ListWith([](Json::Value& r) { r[gs::field::kResult] = "1"; }); }},
        FailureCase{"ResultNotDone", gs::Interface::kMailList,
                    [] { return ListWith([](Json::Value& r) { r[gs::field::kResult] = 0; }); }},
        FailureCase{"CountAsText", gs::Interface::kMailList,
                    [] { return ListWith([](Json::Value& r) { r[gs::field::kMailCount] = "2"; }); }},
        FailureCase{"NegativeCount", gs::Interface::kMailList,
                    [] { return ListWith([](Json::Value& r) { r[gs::field::kMailCount] = -1; }); }},
        FailureCase{
            "ListAsObject", gs::Interface::kMailList,
            [] { return ListWith([](Json::Value& r) { r[gs::field::kMailList] = Json::objectValue; }); }},
        FailureCase{"SecondMailNumberAsText", gs::Interface::kMailList,
                    [] {
                        // The first gift is good and the second is not. The kept list must still
                        // be the old one, so the entries have to be checked before any of them is
                        // stored.
                        return ListWith(
                            [](Json::Value& r) { r[gs::field::kMailList][1][gs::field::kMailNumber] = "2"; });
                    }},
        FailureCase{"MessageAsNumber", gs::Interface::kMailList,
                    [] {
                        return ListWith(
                            [](Json::Value& r) { r[gs::field::kMailList][0][gs::field::kMailMessage] = 3; });
                    }},
        FailureCase{"AmountTooLarge", gs::Interface::kMailList,
                    [] {
                        return ListWith([](Json::Value& r) {
                            // Two to the power of 40 is a valid JSON number but does not fit the
                            // 32-bit amount, and it must be refused rather than cut down.
                            r[gs::field::kMailList][0][gs::field::kItemCount] = Json::Int64{1} << 40;
                        });
                    }},
        FailureCase{"AboveOneMebibyte", gs::Interface::kMailList,
                    [] {
                        // The padding alone is as long as the longest message allowed, so with the
                        // other fields around it the reply is past the limit. The client ignores
                        // the unknown name, and the size is what counts.
                        return ListWith(
                            [](Json::Value& r) { r["pad"] = std::string(gs::kMaxMessageBytes, 'x'); });
                    }},
        FailureCase{"LoadSettingsAsNumber", gs::Interface::kLoad,
                    [] { return LoadWith([](Json::Value& r) { r[gs::field::kSettings] = 5; }); }},
        FailureCase{
            "LoadRecordsAsArray", gs::Interface::kLoad,
            [] { return LoadWith([](Json::Value& r) { r[gs::field::kRecords] = Json::arrayValue; }); }}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(GameServerTest, ARefusedConnectionTakesTheFailurePath) {
    giveMails({{.mailno = 42, .itemcnt = 5, .mailmsg = "kept"}});
    const Snapshot before = snapshot();
    SetServerHost("127.0.0.1:1");
    // The address is built once and kept, so a new host has an effect after this call.
    manager().SetUrl();
    manager().requestH7261MailList();
    settle();
    EXPECT_EQ(calls(), std::vector<std::string>{"ShowNetworkFailure"});
    EXPECT_EQ(snapshot(), before);
}

// The count is asked for in the background, so neither an HTTP error nor an unreadable reply may
// show a box or touch a record.
TEST_F(GameServerTest, AFailedCountOfTheGiftsIsQuiet) {
    for (const Answer& answer : {Status(500), Body(GarbledBase64())}) {
        // The answer is captured by value, because the server keeps this function after the round
        // has ended.
        server.answer([answer](const Json::Value&) { return answer; });
        const Snapshot before = snapshot();
        manager().requestH7261MailCnt();
        settle();
        EXPECT_TRUE(calls().empty());
        EXPECT_EQ(snapshot(), before);
    }
}

// A request posted with a resend kind keeps its address and text under that kind until a reply is
// accepted, so that it can be sent again unchanged.
TEST_F(GameServerTest, ARememberedRequestIsSentAgainUntilItIsAnswered) {
    HttpManager& http = *HttpManager::getInstance();
    server.answer([](const Json::Value&) { return Status(503); });
    // Builds the text directly instead of going through the manager, so that it can be compared
    // with the remembered one.
    const std::string text = JsonManager::getInstance()->requestH7261MailCnt("H7261VV_MAILCNT");
    http.httpPost(manager().m_strUrl, kTagMarker, "H7261VV_MAILCNT", text, kResendKindNine);
    settle();
    EXPECT_EQ(HttpManager::m_last_data9, text) << "kept after a failure";
    // Each kind has its own place; that of kind one stays empty.
    EXPECT_FALSE(HttpManager::m_last_url1);

    server.answer([](const Json::Value&) {
        Json::Value reply = Reply(gs::Interface::kMailCount, 1);
        reply[gs::field::kMailCount] = 4;
        return Enciphered(reply);
    });
    // A retry with nothing remembered sends nothing, which the count of two requests below
    // confirms.
    http.httpRetry(kResendKindOne);  // none of that kind
    http.httpRetry(kResendKindNine);
    settle();
    // One request that failed with 503 and one retry that was answered.
    EXPECT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(storage::gameInfo->mail_no, 4);
    EXPECT_FALSE(HttpManager::m_last_url9) << "forgotten once answered";
    // The answered request is gone from memory, so this retry leaves the count at two.
    http.httpRetry(kResendKindNine);
    settle();
    EXPECT_EQ(server.requests().size(), 2u);
}

}  // namespace
}  // namespace services::test
