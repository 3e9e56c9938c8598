/*
 * Applies the server's replies to the local records and then tells the screens through the
 * After... upcalls. HandleReply picks a handler by interface id. A handler returns false for a
 * reply it cannot use, which the JsonManager turns into its failure path, and true for one it has
 * dealt with, even if the server refused the request. Fields are checked before records change,
 * and the upcall comes last, so a screen sees the new state.
 */
#include "services/game_server/replies.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "services/game_manager.h"
#include "services/game_server/json_manager.h"
#include "services/game_server/protocol.h"
#include "services/upcalls.h"
#include "storage/records.h"
#include "storage/save_json.h"
#include "storage/save_manager.h"

namespace services::game_server {
namespace {

// A missing field reads as null and so gives nothing, as does a number that does not fit 32 bits.
std::optional<std::int32_t> IntField(const Json::Value& object, const char* name) {
    const Json::Value& value = object[name];
    if (!value.isInt()) return std::nullopt;
    return value.asInt();
}

std::optional<std::int64_t> Int64Field(const Json::Value& object, const char* name) {
    const Json::Value& value = object[name];
    if (!value.isInt64()) return std::nullopt;
    return value.asInt64();
}

// A text field that may be left out: nothing when it is there with another type.
std::optional<std::optional<std::string>> OptionalText(const Json::Value& object, const char* name) {
    const Json::Value& value = object[name];
    // A missing field and an explicit null are treated alike: the outer optional is set and the
    // inner one is empty.
    if (value.isNull()) return std::optional<std::string>();
    if (!value.isString()) return std::nullopt;
    return std::optional<std::string>(value.asString());
}

// Any result but "done" is passed on to the screen as it is, and the records stay untouched. Both
// texts have their types checked before either is loaded.
bool HandleLoad(const Json::Value& reply, std::string_view) {
    const auto code = IntField(reply, field::kResult);
    if (!code) return false;
    if (*code != result::kDone) {
        AfterH7261Load(*code);
        return true;
    }
    const auto settings = OptionalText(reply, field::kSettings);
    const auto records = OptionalText(reply, field::kRecords);
    if (!settings || !records) return false;
    storage::SaveManager* saves = storage::SaveManager::getInstance();
    // Each part is loaded by itself and written to storage only if its load succeeded, so one part
    // can be applied without the other.
    const bool settingsLoaded = *settings && saves->loadStringStruct(**settings);
    if (settingsLoaded) saves->saveDataStruct();
    const bool recordsLoaded = *records && saves->loadStringRecord(**records);
    if (recordsLoaded) {
        saves->saveDataRecord();
        // The server gets a confirmation only when settings and records have both been applied.
        if (settingsLoaded) GameManager::getInstance()->requestH7261Confirm();
    }
    // "Done" tells the player the copy is on the device: a reply that applied none of it is a failure.
    AfterH7261Load(settingsLoaded || recordsLoaded ? result::kDone : result::kFailed);
    return true;
}

// The confirmation's reply carries nothing to apply, so whatever it holds is accepted.
bool HandleConfirm(const Json::Value&, std::string_view) { return true; }

bool HandleSave(const Json::Value& reply, std::string_view) {
    const auto code = IntField(reply, field::kResult);
    if (!code) return false;
    if (*code == result::kDone || *code == result::kSavedOver) {
        // The copy is on the server now; the device starts afresh, so that the progress is in one place.
        storage::SaveManager* saves = storage::SaveManager::getInstance();
        // Each init must come before its save, or the old progress would be written back to
        // storage. With any other result code both are skipped and the device keeps its progress.
        saves->initDataStruct();
        saves->saveDataStruct();
        saves->initDataRecord();
        saves->saveDataRecord();
    }
    AfterH7261Save(*code);
    return true;
}

bool HandleMailCount(const Json::Value& reply, std::string_view) {
    const auto code = IntField(reply, field::kResult);
    if (!code) return false;
    // Counts as handled, so a refused background count changes nothing and shows nothing.
    if (*code != result::kDone) return true;
    const auto count = IntField(reply, field::kMailCount);
    if (!count || *count < 0) return false;
    storage::GameInfo& game = *storage::gameInfo;
    // Compares with the old count and must therefore come before mail_no is updated. From 2 to 5
    // gifts the flag is set and 5 is stored; from 5 to 2 only the count changes. An unchanged
    // count costs no write to storage.
    if (*count > game.mail_no && game.mail_new == 0) game.mail_new = 1;
    if (*count != game.mail_no) {
        game.mail_no = *count;
        storage::SaveManager::getInstance()->saveDataRecord();
    }
    // Set for an unchanged count as well, since it marks that an answer came and not that
    // something is new.
    game.mailCountArrived = 1;
    AfterH7261MailCnt(result::kDone);
    return true;
}

// The gifts of a list reply, as many as it carries and at most as many as it counts; nothing when one
// of them is malformed.
std::optional<std::vector<storage::MailRecord>> MailsOf(const Json::Value& reply, std::int32_t count) {
    const Json::Value& list = reply[field::kMailList];
    // A missing list means no gifts; a list of another type makes the reply malformed.
    if (!list.isNull() && !list.isArray()) return std::nullopt;
    // A count of 5 with 3 entries gives 3, and a count of 2 with 3 entries gives 2. The comparison
    // is made in 64 bits because count is signed and the list's size is not. The caller has
    // already refused a negative count.
    const auto carried =
        static_cast<Json::ArrayIndex>(std::min<std::int64_t>(count, list.isArray() ? list.size() : 0));
    std::vector<storage::MailRecord> mails;
    for (Json::ArrayIndex i = 0; i < carried; ++i) {
        const Json::Value& mail = list[i];
        if (!mail.isObject()) return std::nullopt;
        const auto number = Int64Field(mail, field::kMailNumber);
        const auto amount = IntField(mail, field::kItemCount);
        const Json::Value& message = mail[field::kMailMessage];
        if (!number || !amount || !message.isString()) return std::nullopt;
        mails.push_back({.mailno = *number,
                         .itemcnt = *amount,
                         .mailmsg = CutCharacters(message.asString(), storage::kMaxMailMessageLength)});
    }
    return mails;
}

bool HandleMailList(const Json::Value& reply, std::string_view) {
    const auto code = IntField(reply, field::kResult);
    // An empty optional equals no value, so this test also refuses a reply without a result code.
    if (code != result::kDone) return false;
    const auto count = IntField(reply, field::kMailCount);
    if (!count || *count < 0) return false;
    auto mails = MailsOf(reply, *count);
    if (!mails) return false;
    storage::GameInfo& game = *storage::gameInfo;
    // The stored count comes from the gifts actually read, not from the server's number, and is
    // taken before the vector is moved away. Fetching the list also clears the mark for new gifts.
    game.mail_no = static_cast<std::int32_t>(mails->size());
    game.mail_new = 0;
    storage::SaveManager::getInstance()->saveDataRecord();
    storage::mailInfo = std::move(*mails);
    AfterH7261MailList(result::kDone);
    return true;
}

// The gift the request asked for, read back from its own text.
std::optional<std::int64_t> RequestedMail(std::string_view requestText) {
    // The text is the plain request kept by the HttpManager, so the gift is identified without
    // relying on the reply to repeat its number.
    const auto request = storage::ParseJsonObject(requestText);
    if (!request) return std::nullopt;
    return Int64Field(*request, field::kMailNumber);
}

bool HandleMailReceive(const Json::Value& reply, std::string_view requestText) {
    const auto code = IntField(reply, field::kResult);
    if (code != result::kDone && code != result::kAlreadyTaken) return false;
    const auto number = RequestedMail(requestText);
    auto& mails = storage::mailInfo;
    // When the number could not be read, the predicate is false for every gift and the list stays
    // as it is.
    const auto found = std::find_if(mails.begin(), mails.end(), [&](const storage::MailRecord& mail) {
        return number && mail.mailno == *number;
    });
    std::int32_t amount = 0;
    bool refused = false;
    if (found != mails.end()) {
        if (code == result::kDone && ScreenUp()) {
            if (CreditGift(found->itemcnt)) {
                // The amount has to be copied before the erase below, which invalidates found.
                amount = found->itemcnt;
            } else {
                refused = true;  // the balance reached its cap after the request went out
            }
        }
        // The gift leaves the list whether it was credited now, refused or collected earlier. The
        // count follows it but is kept from going below zero.
        mails.erase(found);
        if (storage::gameInfo->mail_no > 0) --storage::gameInfo->mail_no;
    }
    // A refused credit is reported in place of "done", so the player gets one message and not
    // both. A gift that is not in the list is reported as done with an amount of 0.
    if (refused) {
        GiftTooMany();
    } else if (code == result::kDone) {
        AfterH7261MailRecv(result::kDone, amount);
    } else {
        AfterH7261MailRecv(result::kAlreadyTaken, 0);
    }
    return true;
}

using Handler = bool (*)(const Json::Value& reply, std::string_view requestText);
// The order must match kInterfaceIds, since one index serves both: "H7261VV_SAVE" is at 2 and so
// is HandleSave. The array takes its size from the ids, so an id added without a handler would
// leave a null pointer here.
constexpr std::array<Handler, kInterfaceIds.size()> kHandlers{
    HandleLoad, HandleConfirm, HandleSave, HandleMailCount, HandleMailList, HandleMailReceive};

}  // namespace

bool HandleReply(std::string_view ifid, const Json::Value& reply, std::string_view requestText) {
    for (std::size_t i = 0; i < kInterfaceIds.size(); ++i)
        if (kInterfaceIds[i] == ifid) return kHandlers[i](reply, requestText);
    // An unknown interface id counts as a reply that cannot be used.
    return false;
}

}  // namespace services::game_server
