// The player's state shared by the whole front end and the game's host hooks: wallet, daily counters and
// planes (userInfo), best results and totals (recoInfo), the running game and the gift-mail state
// (gameInfo), achievements (achiInfo), the gift-mail list (mailInfo) and the multiplayer participants
// (multiHero). The records live for the whole run; their users read and write them directly.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "storage/init_table.h"

namespace storage {

inline constexpr int kPlaneCount = 6;
inline constexpr int kNoPlane = -1;  // no partner plane
// Level of each plane on a fresh start; level 0 means the plane is not owned.
inline constexpr std::array<std::int32_t, kPlaneCount> kStartingPlaneLevel{1, 0, 0, 0, 1, 0};

struct HeroRecord {
    std::int32_t id = 0;     // the plane index, 0 to 5
    std::int32_t level = 0;  // 0 = not owned
    std::int32_t boost = 0;  // boosts held
    std::int32_t inUse = 0;  // 1 for the plane flown in the running game
};

struct UserInfo {
    std::int32_t gold = 0;           // capped at kMaxGold by the currency functions
    std::int32_t ruby = 0;           // capped at kMaxRuby
    std::int32_t firstruby = 0;      // purchase waiting to be credited: ruby pack index + 1, 0 none
    std::int32_t totalpt = 0;        // total points
    std::int32_t todaypt = 0;        // today's points, cleared on each new device-clock day
    std::int32_t rewardpt = 0;       // points earned, not yet added to today's points
    std::int32_t lastday = 0;        // network-time day number of the last day change taken
    std::int32_t lastday_clock = 0;  // device-clock day number of the last day change taken
    std::int32_t lastday_mail = 0;   // network-time day on which the gift count was last asked
    std::int32_t newDayTaken = 0;    // 1 after a network-time day change in this run (not saved)
    std::int32_t cheston = 0;        // 1 while the daily attendance chest is open
    std::int32_t sinpart = 0;        // partner plane for single play, kNoPlane for none
    std::int32_t planeInGame = 0;    // plane flown in the running game
    std::int32_t planeChosen = 0;    // plane chosen on the selection screen
    std::int32_t randomPlane = 0;    // 1 when the start is a paid random-plane draw
    std::int32_t partnerInGame = 0;  // partner plane of the running game
    std::int32_t relays = 0;         // continues used in the running game
    std::int32_t goldBombs = 0;      // bombs bought during the running game, 0 to kMaxGoldBombs
    std::array<HeroRecord, kPlaneCount> hero{};
    std::int32_t shopTab = 0;         // last tab the shop showed
    std::int32_t option_speed = 0;    // touch sensitivity, 0 to kMaxOptionSpeed
    std::int32_t option_button = 0;   // button layout, 0 to kMaxOptionButton
    std::int32_t option_control = 0;  // control type
    std::int32_t option_gesture = 0;  // tap gesture setting
    std::int32_t hd_filter = 0;       // display option
};

inline constexpr std::int32_t kMaxGold = 999'999'999;
inline constexpr std::int32_t kMaxRuby = 9'999'999;
inline constexpr std::int32_t kMaxGoldBombs = 3;
inline constexpr std::int32_t kMaxOptionSpeed = 4;
inline constexpr std::int32_t kMaxOptionButton = 1;

// Modes with a best score and stage in the records (the game has four; the records keep six).
inline constexpr int kRecordModeCount = 6;

struct RecoInfo {
    std::int32_t cur_part = 0;                               // partner plane last used, kNoPlane none
    std::int32_t cur_hero = 0;                               // plane last used
    std::array<std::int32_t, kRecordModeCount> modeScore{};  // best score of each mode
    std::array<std::int32_t, kRecordModeCount> modeStage{};  // best stage reached, -1 none
    std::int32_t total_stage = 0;  // stages advanced, added when a result is computed
    std::int32_t sum_stage = 0;    // the same, added when the result screen opens
    std::int32_t sum_relay = 0;    // continues used
    std::int32_t sum_partner = 0;  // games played with a partner plane
    std::int32_t sum_booster = 0;  // games with a paid start
    std::int32_t sum_reward = 0;   // multiplayer points earned
    std::int32_t red_baron = 0;    // current multiplayer win streak
    std::int32_t tutorial = 0;     // tutorial seen
};

// gameInfo.boostInUse when the start was paid.
inline constexpr std::int32_t kPaidStartBoost = 186;
// gameInfo.conditions[i] belongs to achievement kFirstConditionAchievement + i.
inline constexpr int kFirstConditionAchievement = 24;
inline constexpr int kConditionCount = 3;

struct GameInfo {
    std::int32_t boostInUse = 0;  // kPaidStartBoost or 0; readers test it for non-zero
    std::int32_t lastScore = 0;   // score of the last game
    std::int32_t onePlane = 0;    // cleared when a continue changes the plane
    std::int32_t boss = 0;        // 1 while a boss tune plays
    std::array<std::int32_t, kConditionCount> conditions{};  // cleared when the condition is lost
    std::int32_t mail_no = 0;                                // gift mails on the server
    std::int32_t mail_new = 0;          // 1 when new gift mail arrived since the list was last opened
    std::int32_t mailCountArrived = 0;  // 1 once a gift count reply arrived in this run
};

inline constexpr int kAchievementCount = 27;

struct AchiInfo {
    std::array<std::int8_t, kAchievementCount> unlocked{};  // by achievement number
    std::array<std::int32_t, kAchievementCount> value{};    // progress
};

inline constexpr std::size_t kMaxMailMessageLength = 119;

struct MailRecord {
    std::int64_t mailno = 0;
    std::int32_t itemcnt = 0;  // cost value of the gift: zero or more gold, negative rubies
    std::string mailmsg;       // at most kMaxMailMessageLength characters
};

inline constexpr int kMultiParticipantCount = 4;
inline constexpr std::size_t kMaxParticipantIdLength = 39;
inline constexpr std::size_t kMaxParticipantNameLength = 111;

struct MultiHeroRecord {
    std::string id;         // participant id of the games service, at most kMaxParticipantIdLength bytes
    std::string name;       // display name, at most kMaxParticipantNameLength bytes
    std::int32_t rank = 0;  // participants ordered before it; -1 = slot empty
    std::int32_t plane = 0;
    std::int32_t boost = 0;  // 3 random plane, 1 flies with a boost, 0 none
    std::int32_t emote = 0;  // emote icon 1 to 15, 0 none
    std::int32_t score = 0;
    std::int32_t done = 0;  // 1 when the participant finished the stage
    std::int32_t scoreRank = 0;
    std::int32_t scoreAbove = 0;
    std::int32_t finishTime = 0;   // game-timer frame of the finish, 0 not yet
    std::int32_t playerIndex = 0;  // arcade player record that shows this participant
    std::int32_t seed = 0;         // room seed
    std::int32_t country = 0;      // two-letter code as a word, letters in its low bytes
};

extern std::unique_ptr<UserInfo> userInfo;
extern std::unique_ptr<RecoInfo> recoInfo;
extern std::unique_ptr<GameInfo> gameInfo;
extern std::unique_ptr<AchiInfo> achiInfo;  // null until the first sign-in of the run
// The games service's id of each achievement number, filled by the save manager from the build settings.
extern std::array<std::string, kAchievementCount> achiId;
extern std::vector<MailRecord> mailInfo;  // empty when there is no mail
extern HeroRecord* heroInfo;              // the plane in play; null until a game starts
extern std::array<MultiHeroRecord, kMultiParticipantCount> multiHero;  // 0 is the local participant

// Creates the records afresh (planes 0 to 5, the starting planes owned) and loads the constants table.
// Nothing when all went well, else why the game cannot start.
std::optional<StartFailure> InitUserInfo();

}  // namespace storage
