// The desktop's games account: a local stand-in for the games service, with the game's 27 achievements
// and its two leaderboards, kept in the data folder ("games-account.json") so that progress survives a
// restart. It signs in at once, as the name given with --account or as the user of the computer.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace desktop {

inline constexpr std::size_t kAchievements = 27;
inline constexpr std::string_view kAccountFile = "games-account.json";

struct AchievementInfo {
    const char* name;
    const char* description;
    std::int32_t goal;  // steps an incremental achievement needs; 0 for one that is unlocked at once
};
extern const std::array<AchievementInfo, kAchievements> kAchievementInfo;

class GamesAccount {
  public:
    // Reads the account file of `folder` (a folder name ending in "/") when there is one.
    GamesAccount(std::string folder, std::string name);

    bool signedIn() const;
    void signIn();
    void signOut();
    std::string name() const { return m_name; }

    // By the games service's id; false when the id is not one of the game's.
    bool unlock(std::string_view id);
    // Adds `steps`; true when this made it unlocked.
    bool increment(std::string_view id, std::int32_t steps);
    void submit(std::string_view board, std::int64_t score);

    struct AchievementState {
        std::int32_t steps = 0;
        bool unlocked = false;
    };
    std::array<AchievementState, kAchievements> achievements() const;
    // The board's best scores, highest first (one per account: the best of this account).
    std::vector<std::pair<std::string, std::int64_t>> board(std::string_view board) const;

  private:
    std::optional<std::size_t> slotOf(std::string_view id) const;
    void save() const;  // under m_mutex

    mutable std::mutex m_mutex;
    std::string m_path;
    std::string m_name;
    bool m_signedIn = false;
    std::array<AchievementState, kAchievements> m_achievements{};
    std::map<std::string, std::int64_t, std::less<>> m_best;  // by board
};

}  // namespace desktop
