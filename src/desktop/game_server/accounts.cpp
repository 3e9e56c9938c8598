/*
 * Turns accounts into JSON files and back, one file per user id. The store's update calls read,
 * lets the caller change the account in memory, then calls write. An account with no file is made
 * up on the spot, while a file that is there but cannot be understood is an error, so it is never
 * replaced by a fresh account.
 */
#include "desktop/game_server/accounts.h"

#include <json/value.h>

#include <cctype>
#include <filesystem>

#include "platform/files.h"
#include "platform/log.h"
#include "storage/save_json.h"

namespace desktop::game_server {
namespace {

constexpr const char* kCopyField = "copy";
constexpr const char* kSettingsField = "settings";
constexpr const char* kRecordsField = "records";
constexpr const char* kGiftsField = "gifts";
constexpr const char* kNumberField = "number";
constexpr const char* kAmountField = "amount";
constexpr const char* kMessageField = "message";
constexpr const char* kNextGiftField = "nextGift";

Account NewAccount() {
    Account account;
    // The welcome gift takes number 1 and leaves nextGift at 2.
    account.gifts.push_back(
        {.number = account.nextGift++, .amount = kWelcomeGold, .message = std::string(kWelcomeMessage)});
    return account;
}

Json::Value JsonOf(const Account& account) {
    Json::Value root(Json::objectValue);
    // With no cloud copy the field is left out altogether, and AccountOf reads the absent field as
    // null, hence as no copy.
    if (account.copy) {
        root[kCopyField][kSettingsField] = account.copy->settings;
        root[kCopyField][kRecordsField] = account.copy->records;
    }
    root[kGiftsField] = Json::Value(Json::arrayValue);
    for (const Gift& gift : account.gifts) {
        Json::Value entry(Json::objectValue);
        entry[kNumberField] = Json::Int64{gift.number};
        entry[kAmountField] = gift.amount;
        entry[kMessageField] = gift.message;
        root[kGiftsField].append(entry);
    }
    root[kNextGiftField] = Json::Int64{account.nextGift};
    return root;
}

// Rebuilds an account from its file. One missing or mistyped field gives up the whole account,
// since a partly read one would be written back with the rest lost.
std::optional<Account> AccountOf(const Json::Value& root) {
    Account account;
    const Json::Value& copy = root[kCopyField];
    if (!copy.isNull()) {
        if (!copy[kSettingsField].isString() || !copy[kRecordsField].isString()) return std::nullopt;
        account.copy = SaveCopy{copy[kSettingsField].asString(), copy[kRecordsField].asString()};
    }
    const Json::Value& gifts = root[kGiftsField];
    if (!gifts.isArray() || !root[kNextGiftField].isInt64()) return std::nullopt;
    for (const Json::Value& entry : gifts) {
        if (!entry[kNumberField].isInt64() || !entry[kAmountField].isInt() ||
            !entry[kMessageField].isString())
            return std::nullopt;
        account.gifts.push_back({.number = entry[kNumberField].asInt64(),
                                 .amount = entry[kAmountField].asInt(),
                                 .message = entry[kMessageField].asString()});
    }
    // Stored rather than worked out from the gifts, because numbers of gifts already taken are
    // gone from the list and must not be handed out again.
    account.nextGift = root[kNextGiftField].asInt64();
    return account;
}

}  // namespace

std::string AccountFileName(std::string_view userId) {
    return platform::EscapedFileName(userId) + std::string(kAccountSuffix);
}

AccountStore::AccountStore(std::string folder) : m_folder(std::move(folder)) {
    std::error_code error;
    // The error_code overload reports a failure here instead of throwing; a folder that exists
    // already is no error.
    std::filesystem::create_directories(m_folder, error);
}

std::optional<Account> AccountStore::read(std::string_view userId) {
    const std::string path = m_folder + AccountFileName(userId);
    // update reads this flag after the call: a new account is written even when the change reports
    // nothing to store.
    m_existed = platform::FileExists(path);
    if (!m_existed) return NewAccount();
    const auto bytes = platform::ReadWholeFile(path);
    // The file exists, so this is a failed read and not a new account; update then stops before it
    // writes.
    if (!bytes) return std::nullopt;
    const auto root = storage::ParseJsonObject(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
    if (!root) {
        platform::LogError("game server: an account file cannot be read: " + path);
        return std::nullopt;
    }
    return AccountOf(*root);
}

bool AccountStore::write(std::string_view userId, const Account& account) {
    const std::string text = storage::CompactJson(JsonOf(account));
    std::string why;
    if (platform::ReplaceFile(m_folder + AccountFileName(userId),
                              std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()),
                              why))
        return true;
    platform::LogError("game server: an account cannot be written: " + why);
    return false;
}

}  // namespace desktop::game_server
