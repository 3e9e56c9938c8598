// The embedded server's side of the six requests: each is checked for its fields, then answered from the
// account, whose changes are on disk before the answer goes out.
#include <json/value.h>

#include <algorithm>
#include <functional>

#include "desktop/game_server/server.h"
#include "services/game_server/protocol.h"
#include "storage/save_json.h"

namespace desktop::game_server {
namespace {

namespace protocol = services::game_server;
namespace field = protocol::field;
namespace result = protocol::result;
using protocol::Interface;

// Every reply starts as the interface's id and a result code; an answer may then overwrite the
// code and add its own fields.
Json::Value Reply(Interface interface, std::int32_t code) {
    Json::Value reply(Json::objectValue);
    reply[field::kInterface] = std::string(protocol::IdOf(interface));
    reply[field::kResult] = code;
    return reply;
}

std::optional<Interface> InterfaceOf(const Json::Value& request) {
    const Json::Value& id = request[field::kInterface];
    if (!id.isString()) return std::nullopt;
    // The position in the id table is the enumerator's value, so the two must stay in the same
    // order.
    for (std::size_t i = 0; i < protocol::kInterfaceIds.size(); ++i)
        if (protocol::kInterfaceIds[i] == id.asString()) return static_cast<Interface>(i);
    return std::nullopt;
}

// Gifts keep the mailbox's order, and their stored numbers are what a later receive request names.
Json::Value GiftList(const Account& account) {
    Json::Value list(Json::arrayValue);
    for (const Gift& gift : account.gifts) {
        Json::Value mail(Json::objectValue);
        mail[field::kMailNumber] = Json::Int64{gift.number};
        mail[field::kItemCount] = gift.amount;
        mail[field::kMailMessage] = gift.message;
        list.append(mail);
    }
    return list;
}

// The answer of one interface: the reply filled from the account, and whether the account changed.
using Answer = std::function<bool(const Json::Value& request, Account& account, Json::Value& reply)>;

// Reads only, so it returns false and an existing account's file is not rewritten. Without a copy
// the result becomes kNoData and no settings or records are added.
bool Load(const Json::Value&, Account& account, Json::Value& reply) {
    if (!account.copy) {
        reply[field::kResult] = result::kNoData;
        return false;
    }
    reply[field::kSettings] = account.copy->settings;
    reply[field::kRecords] = account.copy->records;
    return false;
}

// The device has taken the copy: the progress lives there now, not twice.
bool Confirm(const Json::Value&, Account& account, Json::Value&) {
    // A repeated confirm finds no copy, changes nothing and still answers kDone.
    const bool had = account.copy.has_value();
    account.copy.reset();
    return had;
}

// Replaces any earlier copy whole. The fields are read without a check because HasItsFields has
// already established that both are strings.
bool Save(const Json::Value& request, Account& account, Json::Value&) {
    account.copy = SaveCopy{request[field::kSettings].asString(), request[field::kRecords].asString()};
    return true;
}

bool Count(const Json::Value&, Account& account, Json::Value& reply) {
    reply[field::kMailCount] = static_cast<Json::Int>(account.gifts.size());
    return false;
}

bool List(const Json::Value& request, Account& account, Json::Value& reply) {
    // The list reply carries the count as well, taken from the same account under the same lock.
    Count(request, account, reply);
    reply[field::kMailList] = GiftList(account);
    return false;
}

bool Receive(const Json::Value& request, Account& account, Json::Value& reply) {
    const std::int64_t number = request[field::kMailNumber].asInt64();
    const auto found = std::find_if(account.gifts.begin(), account.gifts.end(),
                                    [number](const Gift& gift) { return gift.number == number; });
    // A number never given out ends here too: the mailbox holds only untaken gifts, so the two
    // cases look alike.
    if (found == account.gifts.end()) {
        reply[field::kResult] = result::kAlreadyTaken;
        return false;
    }
    // The gift leaves the mailbox in the same update that is stored before the reply, so asking
    // for the same number again gets kAlreadyTaken.
    account.gifts.erase(found);
    return true;
}

// Whether the fields an interface reads are there with their types.
bool HasItsFields(Interface interface, const Json::Value& request) {
    switch (interface) {
        case Interface::kSave:
            return request[field::kSettings].isString() && request[field::kRecords].isString();
        case Interface::kMailReceive:
            return request[field::kMailNumber].isInt64();
        default:
            return true;
    }
}

// Indexed by the Interface value, so the order here must follow the enumerators; a swapped pair
// would compile and answer the wrong request.
const std::array<Answer, protocol::kInterfaceIds.size()> kAnswers{Load, Confirm, Save, Count, List, Receive};

}  // namespace

// Parses and checks the request, runs its answer inside the store's update and returns the reply
// as compact JSON. A malformed request gives nothing and touches no account; a storage failure
// still gives a reply.
std::optional<std::string> ReplyTo(AccountStore& accounts, std::string_view requestText) {
    const auto request = storage::ParseJsonObject(requestText);
    if (!request) return std::nullopt;
    const auto interface = InterfaceOf(*request);
    const Json::Value& user = (*request)[field::kUser];
    // The order matters: the interface is dereferenced only once it is known to be there, and the
    // user is read as text only once it is a string. An id of 64 bytes passes, one of 65 does not.
    if (!interface || !user.isString() || user.asString().empty() ||
        user.asString().size() > kMaxUserIdBytes || !HasItsFields(*interface, *request))
        return std::nullopt;
    Json::Value reply = Reply(*interface, result::kDone);
    const Answer& answer = kAnswers[static_cast<std::size_t>(*interface)];
    const bool stored =
        accounts.update(user.asString(), [&](Account& account) { return answer(*request, account, reply); });
    // The answer may have filled the reply before the write failed, so it is built anew and no
    // field of an unstored change goes out.
    if (!stored) reply = Reply(*interface, result::kFailed);
    return storage::CompactJson(reply);
}

}  // namespace desktop::game_server
