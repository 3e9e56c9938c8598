// The cloud save through the whole application, over real sockets on the loopback address: one device
// saves its progress to the game server and another loads it, and a load from a server that refuses,
// keeps silent, answers junk or answers another request's reply ends in the network-failure box with
// every record as it was. The game server lives in the test, so that it outlives each driver run.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <json/value.h>
#include <json/writer.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "desktop/game_server/server.h"
#include "driver_run.h"
#include "services/game_server/protocol.h"
#include "storage/cipher.h"
#include "storage/init_table.h"
#include "storage/keys.h"
#include "storage/records.h"
#include "storage/save_json.h"
#include "storage/save_manager.h"

namespace play {
namespace {

namespace fs = std::filesystem;
namespace gs = services::game_server;
using namespace std::chrono_literals;

const fs::path kBuild = HARVOND_BUILD_DIR;
constexpr const char* kAccount = "Ada";
constexpr const char* kSavingDevice = "0123456789abcdef";
constexpr const char* kLoadingDevice = "fedcba9876543210";

// From the launch to the cloud save, its note read: the first visit asks for the sign-in.
constexpr const char* kToCloudSave = R"(
until MoreGames 900
tap more_btn_start_en0
until LogoTitle
tap 320 500
until MenuMain
frames 60
tap ui_option
until PopupOption
tap poption_save
until PopupBox
tap popup_btn_yes
frames 60
until PopupOption
tap poption_save
until PopupBox
tap popup_btn_ok
until PopupSave
)";

// Asks for the save or the load, says yes, waits for the answer and reads it; then back to the menu.
std::string Request(const char* button) {
    return std::string(kToCloudSave) + "tap " + button + R"(
until PopupBox
tap popup_btn_yes
until PopupFlex
until PopupBox
state
tap popup_btn_ok
until PopupSave
back
until MenuMain
state
)";
}

// The progress a player has made: what a load must bring and a failed one must leave alone.
struct Progress {
    std::int32_t gold = 0;
    std::int32_t ruby = 0;
    std::int32_t thirdPlaneLevel = 0;
    std::int32_t bestScore = 0;
    std::int32_t sensitivity = 0;
    friend bool operator==(const Progress&, const Progress&) = default;
};
constexpr Progress kMade{
    .gold = 123456, .ruby = 789, .thirdPlaneLevel = 3, .bestScore = 4567890, .sensitivity = 3};

Progress Current() {
    return {.gold = storage::userInfo->gold,
            .ruby = storage::userInfo->ruby,
            .thirdPlaneLevel = storage::userInfo->hero[2].level,
            .bestScore = storage::recoInfo->modeScore[1],
            .sensitivity = storage::userInfo->option_speed};
}

std::ostream& operator<<(std::ostream& out, const Progress& p) {
    return out << "{gold " << p.gold << ", ruby " << p.ruby << ", plane " << p.thirdPlaneLevel << ", best "
               << p.bestScore << ", sensitivity " << p.sensitivity << "}";
}

class CloudSave : public WholeGameTest {
  protected:
    // The copy the server keeps for the account, as a load would hand it out.
    struct SaveCopy {
        std::string settings;
        std::string records;
    };
    SaveCopy CopyOnServer() const {
        desktop::game_server::AccountStore accounts(folder.string() + "/" +
                                                    std::string(desktop::game_server::kServerFolder));
        Json::Value request(Json::objectValue);
        request[gs::field::kInterface] = std::string(gs::IdOf(gs::Interface::kLoad));
        request[gs::field::kUser] = kAccount;
        const auto reply = desktop::game_server::ReplyTo(accounts, storage::CompactJson(request));
        const auto parsed = storage::ParseJsonObject(reply.value_or(""));
        if (!parsed) return {};
        return {(*parsed)[gs::field::kSettings].asString(), (*parsed)[gs::field::kRecords].asString()};
    }

    fs::path data(const std::string& device) const { return folder / device / "data"; }

    // Leaves the saves of a device that has made kMade.
    void makeProgress(const std::string& device) {
        fs::create_directories(data(device));
        LoadSaves(kBuild / "package", data(device), device);
        storage::userInfo->gold = kMade.gold;
        storage::userInfo->ruby = kMade.ruby;
        storage::userInfo->hero[2].level = kMade.thirdPlaneLevel;
        storage::recoInfo->modeScore[1] = kMade.bestScore;
        storage::userInfo->option_speed = kMade.sensitivity;
        storage::SaveManager::getInstance()->saveDataStruct();
        storage::SaveManager::getInstance()->saveDataRecord();
        ForgetSaves();
    }
    // The saves of a device, read as the game reads them at start.
    Progress progressOf(const std::string& device) {
        LoadSaves(kBuild / "package", data(device), device);
        const Progress p = Current();
        return p;
    }

    DriverRun drive(const std::string& device, const std::string& script, const std::string& server) {
        return RunDriver(kBuild / "harvond-drive", kBuild / "package", folder / device, script, device,
                         std::string("--account ") + kAccount + " --server " + server);
    }
};

TEST_F(CloudSave, WhatOneDeviceSavesAnotherLoads) {
    const auto server = desktop::game_server::GameServer::start(folder.string() + "/");
    ASSERT_TRUE(server);
    makeProgress(kSavingDevice);

    const DriverRun saving = drive(kSavingDevice, Request("psave_save_button"), server->host());
    ExpectClean(saving, 2);
    EXPECT_EQ(saving.states[0]["top"].asString(), "PopupBox");
    const Progress fresh = progressOf(kSavingDevice);
    EXPECT_EQ(fresh.gold, storage::initTable->startGold) << "the saving device starts afresh";
    EXPECT_EQ(fresh.thirdPlaneLevel, storage::kStartingPlaneLevel[2]);
    EXPECT_EQ(fresh.bestScore, 0);
    ForgetSaves();
    const SaveCopy copy = CopyOnServer();

    const DriverRun loading = drive(kLoadingDevice, Request("psave_load_button"), server->host());
    ExpectClean(loading, 2);
    EXPECT_EQ(loading.states[0]["top"].asString(), "PopupBox");
    EXPECT_EQ(loading.states[1]["gold"].asInt(), kMade.gold) << "the menu's bar shows the loaded gold";
    EXPECT_EQ(progressOf(kLoadingDevice), kMade);
    EXPECT_EQ(storage::SaveManager::getInstance()->saveStringStruct(), copy.settings);
    EXPECT_EQ(storage::SaveManager::getInstance()->saveStringRecord(), copy.records);
}

// A server that gets the load wrong: how it answers a connection, and the address the game is given.
class BadServer {
  public:
    virtual ~BadServer() = default;
    virtual std::string host() const = 0;
};

// Nothing listens on the port.
class Refusing final : public BadServer {
  public:
    Refusing() {
        // A port that was free a moment ago and is closed now: bound, never listened on, closed.
        const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (probe >= 0 && ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            m_port = ntohs(address.sin_port);
        if (probe >= 0) ::close(probe);
    }
    std::string host() const override { return "127.0.0.1:" + std::to_string(m_port); }

  private:
    int m_port = 0;
};

// Answers every request with what `answer` makes of its deciphered text; an empty answer keeps the
// connection open, unanswered, until the server stops.
class Answering final : public BadServer {
  public:
    using Answer = std::function<std::string(const Json::Value& request)>;
    explicit Answering(Answer answer) : m_answer(std::move(answer)) {
        for (void (*store)() : {storage::netwKey1, storage::netwKey2, storage::netwKey3, storage::netwKey4})
            store();
        m_server.Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
            const auto parsed = storage::ParseJsonObject(storage::decrypt_base64(request.body));
            const std::string body = m_answer(parsed.value_or(Json::Value()));
            if (body.empty()) {
                std::unique_lock lock(m_mutex);
                m_stopped.wait(lock, [this] { return m_stopping; });
            }
            response.set_content(body, "text/plain");
        });
        m_server.set_keep_alive_max_count(1);
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        while (!m_server.is_running()) std::this_thread::sleep_for(1ms);
    }
    ~Answering() override {
        {
            std::lock_guard lock(m_mutex);
            m_stopping = true;
        }
        m_stopped.notify_all();
        m_server.stop();
        m_thread.join();
    }
    std::string host() const override { return "127.0.0.1:" + std::to_string(m_port); }

  private:
    Answer m_answer;
    httplib::Server m_server;
    int m_port = 0;
    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_stopped;
    bool m_stopping = false;
};

bool AsksToLoad(const Json::Value& request) {
    return request[gs::field::kInterface].asString() == gs::IdOf(gs::Interface::kLoad);
}

std::string Enciphered(const Json::Value& reply) {
    return storage::encrypt_base64(storage::CompactJson(reply));
}

// A done save reply that carries a copy of other progress: taken as a load, or dispatched as a save, it
// would change the records.
std::string SaveReplyWithACopy() {
    Json::Value reply(Json::objectValue);
    reply[gs::field::kInterface] = std::string(gs::IdOf(gs::Interface::kSave));
    reply[gs::field::kResult] = gs::result::kDone;
    reply[gs::field::kSettings] = "{'gold':1,'ruby':1}";
    reply[gs::field::kRecords] = "{}";
    return Enciphered(reply);
}

struct BadCase {
    const char* name;
    std::function<std::unique_ptr<BadServer>()> start;
};
void PrintTo(const BadCase& c, std::ostream* out) { *out << c.name; }

class FailedLoad : public CloudSave, public ::testing::WithParamInterface<BadCase> {};

TEST_P(FailedLoad, ShowsTheNetworkFailureAndChangesNoRecord) {
    const auto server = GetParam().start();
    makeProgress(kLoadingDevice);
    const DriverRun run = drive(kLoadingDevice, Request("psave_load_button"), server->host());
    ExpectClean(run, 2);
    EXPECT_EQ(run.states[0]["top"].asString(), "PopupBox");
    EXPECT_EQ(run.states[1]["gold"].asInt(), kMade.gold);
    EXPECT_EQ(progressOf(kLoadingDevice), kMade);
}

INSTANTIATE_TEST_SUITE_P(
    Servers, FailedLoad,
    ::testing::Values(
        BadCase{"Refused", [] { return std::make_unique<Refusing>(); }},
        // Silent to the load only: the launch's own requests fail at once instead of holding every frame.
        BadCase{"Silent",
                [] {
                    return std::make_unique<Answering>(
                        [](const Json::Value& request) { return AsksToLoad(request) ? "" : "junk"; });
                }},
        BadCase{"Garbled",
                [] {
                    return std::make_unique<Answering>(
                        [](const Json::Value&) { return std::string("%%% not a reply %%%"); });
                }},
        BadCase{"WrongInterface",
                [] {
                    return std::make_unique<Answering>([](const Json::Value& request) {
                        return AsksToLoad(request) ? SaveReplyWithACopy() : std::string("junk");
                    });
                }}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace play
