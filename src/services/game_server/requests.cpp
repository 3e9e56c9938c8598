// The six requests of the game server. Each first checks that a games-service account is signed in;
// without one the busy overlay ends and the network-failure box opens, and nothing is sent.
#include <cstdint>
#include <string>

#include "services/game_manager.h"
#include "services/game_server/http_manager.h"
#include "services/game_server/json_manager.h"
#include "services/game_server/protocol.h"
#include "services/upcalls.h"
#include "storage/records.h"

namespace services {
namespace {

namespace gs = game_server;

// Builds the request text of `interface` with `build` and posts it, when there is an account.
template <class Build>
void Request(gs::Interface interface, Build build) {
    GameManager* manager = GameManager::getInstance();
    if (manager->getAccountName().empty()) {
        ShowNetworkFailure();
        return;
    }
    const std::string_view ifid = gs::IdOf(interface);
    const std::string text = build(*JsonManager::getInstance(), ifid);
    HttpManager::getInstance()->httpPost(manager->m_strUrl, kTagMarker, ifid, text, kPlainKind);
}

// Whether crediting `cost` keeps the balance within its cap (a negative cost is rubies).
bool FitsUnderCap(std::int32_t cost) {
    const storage::UserInfo& user = *storage::userInfo;
    if (cost >= 0) return std::int64_t{user.gold} + cost <= storage::kMaxGold;
    return std::int64_t{user.ruby} - std::int64_t{cost} <= storage::kMaxRuby;
}

}  // namespace

void GameManager::requestH7261Load() {
    Request(gs::Interface::kLoad,
            [](JsonManager& json, std::string_view id) { return json.requestH7261Load(id); });
}

void GameManager::requestH7261Confirm() {
    Request(gs::Interface::kLoadConfirm,
            [](JsonManager& json, std::string_view id) { return json.requestH7261Confirm(id); });
}

void GameManager::requestH7261Save() {
    Request(gs::Interface::kSave,
            [](JsonManager& json, std::string_view id) { return json.requestH7261Save(id); });
}

void GameManager::requestH7261MailCnt() {
    Request(gs::Interface::kMailCount,
            [](JsonManager& json, std::string_view id) { return json.requestH7261MailCnt(id); });
}

void GameManager::requestH7261MailList() {
    Request(gs::Interface::kMailList,
            [](JsonManager& json, std::string_view id) { return json.requestH7261MailList(id); });
}

void GameManager::requestH7261MailRecv(std::int64_t mailno) {
    // A gift the balance cannot take stays on the server, where it can be collected later.
    for (const storage::MailRecord& mail : storage::mailInfo) {
        if (mail.mailno == mailno && !FitsUnderCap(mail.itemcnt)) {
            GiftTooMany();
            return;
        }
    }
    Request(gs::Interface::kMailReceive, [mailno](JsonManager& json, std::string_view id) {
        return json.requestH7261MailRecv(id, mailno);
    });
}

}  // namespace services
