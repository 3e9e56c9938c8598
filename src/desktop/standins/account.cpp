/*
 * Keeps one player's achievements and best scores in memory and in a JSON file. The constructor
 * loads the file, and a change to progress or a score rewrites it whole through save(). The public
 * methods take m_mutex around the state they share, so they can be called from several threads.
 * Achievements are addressed by slot, the position that slotOf() finds for an id.
 */
#include "desktop/standins/account.h"

#include <json/json.h>

#include <sstream>

#include "platform/files.h"
#include "platform/log.h"
#include "storage/records.h"

namespace desktop {

// The order is fixed: a slot found in storage::achiId indexes this table, and the saved file
// stores progress by position. Moving an entry would attach its text and goal to another id. The
// last value is the number of steps that increment() counts towards.
const std::array<AchievementInfo, kAchievements> kAchievementInfo{{
    {"First Light", "Clear a stage in the first mode.", 0},
    {"Reef Runner", "Reach the fifth stage in the first mode.", 0},
    {"Core Bound", "Clear all eight stages of the first mode.", 0},
    {"Steady Hand", "Clear sixteen stages in the second mode.", 0},
    {"Brass Nerves", "Clear twenty-four stages in the third mode.", 0},
    {"Vault Breaker", "Clear every stage of the fourth mode.", 0},
    {"First Victory", "Win points in a game with other pilots.", 0},
    {"Squadron Hand", "Win 25 points with other pilots.", 25},
    {"Wing Leader", "Win 50 points with other pilots.", 50},
    {"Ace of the Reefs", "Win 500 points with other pilots.", 500},
    {"Legend of 7261", "Win 1000 points with other pilots.", 1000},
    {"Unbroken", "Take first place five games in a row.", 0},
    {"Full Hangar", "Own all six Harvonds.", 0},
    {"Surveyor", "Fly 10 stages.", 10},
    {"Cartographer", "Fly 100 stages.", 100},
    {"Second Wind", "Continue 10 times.", 10},
    {"Wingmate", "Fly 10 games with a partner.", 10},
    {"Overdrive", "Fly 5 games with a boost.", 5},
    {"Ace of the First Harvond", "Score 600,000 with the first Harvond alone.", 0},
    {"Ace of the Second Harvond", "Score 600,000 with the second Harvond alone.", 0},
    {"Ace of the Third Harvond", "Score 600,000 with the third Harvond alone.", 0},
    {"Ace of the Fourth Harvond", "Score 600,000 with the fourth Harvond alone.", 0},
    {"Ace of the Fifth Harvond", "Score 600,000 with the fifth Harvond alone.", 0},
    {"Ace of the Sixth Harvond", "Score 600,000 with the sixth Harvond alone.", 0},
    {"Deep Diver", "Pass the fifteenth stage without losing a ship.", 0},
    {"Long Haul", "Pass the tenth stage without a continue.", 0},
    {"Storm Rider", "Pass the eleventh stage without a bomb.", 0},
}};

// Folder and file name are joined with no separator added, so the folder has to bring its own. No
// lock is needed while the object is being built.
GamesAccount::GamesAccount(std::string folder, std::string name)
    : m_path(std::move(folder) + std::string(kAccountFile)), m_name(std::move(name)) {
    const auto bytes = platform::ReadWholeFile(m_path);
    // Without a file the account starts from its initial state; the file first appears with the
    // first save().
    if (!bytes) return;
    Json::Value root;
    Json::CharReaderBuilder reader;
    std::string errors;
    std::istringstream in(std::string(bytes->begin(), bytes->end()));
    // The unreadable file stays on disk until the next change, when save() replaces it.
    if (!Json::parseFromStream(reader, in, &root, &errors) || !root.isObject()) {
        platform::LogWarning("the games account file cannot be read; a fresh one is kept");
        return;
    }
    const Json::Value& achievements = root["achievements"];
    // Both limits matter: a shorter list leaves the remaining slots at their initial values, and
    // extra entries are ignored.
    for (Json::ArrayIndex i = 0; i < achievements.size() && i < kAchievements; ++i) {
        m_achievements[i].steps = achievements[i].get("steps", 0).asInt();
        m_achievements[i].unlocked = achievements[i].get("unlocked", false).asBool();
    }
    // A missing member reads as null, which has no names, so no scores are loaded.
    const Json::Value& best = root["best"];
    for (const std::string& board : best.getMemberNames()) m_best[board] = best[board].asInt64();
}

bool GamesAccount::signedIn() const {
    std::lock_guard lock(m_mutex);
    return m_signedIn;
}

// Being signed in is not part of the saved file, so it lasts only as long as this object.
void GamesAccount::signIn() {
    std::lock_guard lock(m_mutex);
    m_signedIn = true;
}

void GamesAccount::signOut() {
    std::lock_guard lock(m_mutex);
    m_signedIn = false;
}

// Uses no member, so callers can run it before they take the lock. The second limit keeps the slot
// within m_achievements and kAchievementInfo.
std::optional<std::size_t> GamesAccount::slotOf(std::string_view id) const {
    for (std::size_t i = 0; i < storage::achiId.size() && i < kAchievements; ++i)
        if (storage::achiId[i] == id) return i;
    return std::nullopt;
}

// True means the id is known, even if it was unlocked before; the file is written only on a
// change. The step count stays as it was.
bool GamesAccount::unlock(std::string_view id) {
    const auto slot = slotOf(id);
    if (!slot) return false;
    std::lock_guard lock(m_mutex);
    if (!m_achievements[*slot].unlocked) {
        m_achievements[*slot].unlocked = true;
        save();
    }
    return true;
}

// True only for the call that reaches the goal. An unknown id, a step count of zero or less, and
// an achievement already unlocked all give false and write nothing.
bool GamesAccount::increment(std::string_view id, std::int32_t steps) {
    const auto slot = slotOf(id);
    if (!slot || steps <= 0) return false;
    std::lock_guard lock(m_mutex);
    AchievementState& state = m_achievements[*slot];
    if (state.unlocked) return false;
    const std::int32_t goal = kAchievementInfo[*slot].goal;
    // Added in 64 bits so that a large step count cannot overflow, then capped at the goal: with
    // goal 25, 20 steps plus 10 are stored as 25 and unlock it.
    state.steps = static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{state.steps} + steps, goal));
    state.unlocked = state.steps >= goal;
    save();
    return state.unlocked;
}

void GamesAccount::submit(std::string_view board, std::int64_t score) {
    std::lock_guard lock(m_mutex);
    // The first score on a board is stored whatever its value. After that only a higher one
    // replaces it, and a tie writes nothing.
    auto [at, inserted] = m_best.try_emplace(std::string(board), score);
    if (!inserted && score <= at->second) return;
    at->second = score;
    save();
}

std::array<GamesAccount::AchievementState, kAchievements> GamesAccount::achievements() const {
    std::lock_guard lock(m_mutex);
    // The copy is made under the lock, so the caller can read it without one.
    return m_achievements;
}

// Holds at most one row, the account's own best; a board with no score gives an empty list.
std::vector<std::pair<std::string, std::int64_t>> GamesAccount::board(std::string_view board) const {
    std::lock_guard lock(m_mutex);
    std::vector<std::pair<std::string, std::int64_t>> rows;
    if (const auto found = m_best.find(board); found != m_best.end())
        rows.emplace_back(m_name, found->second);
    return rows;
}

// Takes no lock itself: callers hold m_mutex, so the state cannot change while it is being
// written.
void GamesAccount::save() const {
    Json::Value root(Json::objectValue);
    Json::Value& achievements = root["achievements"] = Json::Value(Json::arrayValue);
    // One entry per slot in slot order, which is how the constructor reads them back.
    for (const AchievementState& state : m_achievements) {
        Json::Value entry(Json::objectValue);
        entry["steps"] = state.steps;
        entry["unlocked"] = state.unlocked;
        achievements.append(entry);
    }
    Json::Value& best = root["best"] = Json::Value(Json::objectValue);
    for (const auto& [board, score] : m_best) best[board] = Json::Int64{score};
    Json::StreamWriterBuilder writer;
    const std::string text = Json::writeString(writer, root);
    std::string error;
    // A failed write is only logged. The state in memory stays, and as save() writes all of it,
    // the next success catches up.
    if (!platform::ReplaceFile(
            m_path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), error))
        platform::LogWarning("the games account file cannot be written: " + error);
}

}  // namespace desktop
