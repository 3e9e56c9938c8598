// The embedded game server's accounts: for each games-service account, the cloud copy of its progress
// and its gift mailbox, one file per account in the server's folder. A file is replaced whole (written,
// flushed, renamed), so a change reported done is on disk. A new account starts with a welcome gift.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace desktop::game_server {

inline constexpr std::size_t kMaxUserIdBytes = 64;
inline constexpr std::int32_t kWelcomeGold = 3000;
inline constexpr std::string_view kWelcomeMessage =
    "Welcome to the survey fleet, pilot! Fuel and paint are on us.";
inline constexpr std::string_view kAccountSuffix = ".account.json";

struct Gift {
    std::int64_t number = 0;
    std::int32_t amount = 0;  // a cost: zero or more gold, negative rubies
    std::string message;
    friend bool operator==(const Gift&, const Gift&) = default;
};

// The copy of a save: the settings and records texts as the game sent them.
struct SaveCopy {
    std::string settings;
    std::string records;
};

struct Account {
    std::optional<SaveCopy> copy;
    std::vector<Gift> gifts;
    std::int64_t nextGift = 1;  // the number the next gift gets
};

// The file name of an account: letters, digits, "-", "_" and "@" as they are, any other byte as "%XX",
// so that no name reaches outside the folder or another account's file.
std::string AccountFileName(std::string_view userId);

class AccountStore {
  public:
    // `folder` ends in "/"; it is made when missing.
    explicit AccountStore(std::string folder);

    // Runs `change` on the account (a new one has its welcome gift) under the store's lock, and writes the
    // account when `change` returns true; false when the account could not be read or written.
    template <class Change>
    bool update(std::string_view userId, Change change) {
        std::lock_guard lock(m_mutex);
        auto account = read(userId);
        if (!account) return false;
        const bool created = !m_existed;
        if (!change(*account) && !created) return true;
        return write(userId, *account);
    }

  private:
    std::optional<Account> read(std::string_view userId);  // sets m_existed
    bool write(std::string_view userId, const Account& account);

    std::mutex m_mutex;
    std::string m_folder;
    bool m_existed = false;
};

}  // namespace desktop::game_server
