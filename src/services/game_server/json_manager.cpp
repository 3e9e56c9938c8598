/*
 * Writes the plain JSON text of each request and checks each reply before a handler sees it. A
 * reply has to pass the size limit, be deciphered and parsed into an object, and name the
 * interface that was asked, and only then does HandleReply get it. Every failure on the way ends
 * in the same network failure message, except for the background gift count, which stays silent.
 */
#include "services/game_server/json_manager.h"

#include "services/game_manager.h"
#include "services/game_server/protocol.h"
#include "services/game_server/replies.h"
#include "services/upcalls.h"
#include "storage/cipher.h"
#include "storage/save_json.h"
#include "storage/save_manager.h"

namespace services {
namespace {

namespace gs = game_server;

std::string Text(const Json::Value& object) { return storage::CompactJson(object); }

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

// One round of the loop takes a lead byte and the continuation bytes after it. For "éa" cut to one
// character, end goes from 0 to 1 and then to 2, so both bytes of the é are kept.
std::string CutCharacters(std::string_view text, std::size_t characters) {
    std::size_t end = 0;
    for (std::size_t counted = 0; end < text.size() && counted < characters; ++counted) {
        ++end;
        while (end < text.size() && IsContinuationByte(text[end])) ++end;
    }
    return std::string(text.substr(0, end));
}

JsonManager* JsonManager::getInstance() {
    static JsonManager* instance = [] {
        auto* manager = new JsonManager();
        manager->retain();
        return manager;
    }();
    return instance;
}

// The account name is read when the text is built, so a request that is sent again keeps the name
// it was built with.
void JsonManager::RequestBase(Json::Value& object, std::string_view ifid) {
    object[gs::field::kInterface] = std::string(ifid);
    object[gs::field::kUser] = GameManager::getInstance()->getAccountName();
}

// Sends the base fields only. Confirm, gift count and gift list reuse it, because their requests
// differ in nothing but the interface id.
std::string JsonManager::requestH7261Load(std::string_view ifid) {
    Json::Value object(Json::objectValue);
    RequestBase(object, ifid);
    return Text(object);
}

std::string JsonManager::requestH7261Confirm(std::string_view ifid) { return requestH7261Load(ifid); }

std::string JsonManager::requestH7261Save(std::string_view ifid) {
    Json::Value object(Json::objectValue);
    RequestBase(object, ifid);
    storage::SaveManager* saves = storage::SaveManager::getInstance();
    // Settings and records go in as strings, each holding a whole serialised structure, and not as
    // nested JSON objects.
    object[gs::field::kSettings] = saves->saveStringStruct();
    object[gs::field::kRecords] = saves->saveStringRecord();
    return Text(object);
}

std::string JsonManager::requestH7261MailCnt(std::string_view ifid) { return requestH7261Load(ifid); }
std::string JsonManager::requestH7261MailList(std::string_view ifid) { return requestH7261Load(ifid); }

std::string JsonManager::requestH7261MailRecv(std::string_view ifid, std::int64_t mailno) {
    Json::Value object(Json::objectValue);
    RequestBase(object, ifid);
    // Written as a 64-bit integer, the type in which the reply's handler reads it back from this
    // text.
    object[gs::field::kMailNumber] = Json::Int64{mailno};
    return Text(object);
}

// object is changed only on success.
int JsonManager::ReceiveIndata(std::string_view text, Json::Value& object) {
    auto parsed = storage::ParseJsonObject(text);
    if (!parsed) return 0;
    object = std::move(*parsed);
    return 1;
}

void JsonManager::ReceiveData(char, std::string_view ifid, std::string_view body, std::size_t length,
                              std::string_view requestText) {
    const bool background = ifid == gs::IdOf(gs::Interface::kMailCount);
    const auto fail = [background] {
        if (!background) ShowNetworkFailure();
    };
    // Checked before the substr, so that exactly length bytes are deciphered and never fewer.
    if (length > gs::kMaxMessageBytes || length > body.size()) return fail();
    Json::Value reply;
    if (!ReceiveIndata(storage::decrypt_base64(body.substr(0, length)), reply)) return fail();
    // A reply that names another interface, or none, is refused, so it cannot be applied by the
    // wrong handler.
    const Json::Value& replyId = reply[gs::field::kInterface];
    if (!replyId.isString() || replyId.asString() != ifid) return fail();
    if (!game_server::HandleReply(ifid, reply, requestText)) fail();
}

}  // namespace services
