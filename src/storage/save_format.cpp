// What each save file holds: the keys of the records, how a loaded value is taken, and the older forms.
#include <algorithm>
#include <cstdio>

#include "storage/records.h"
#include "storage/save_json.h"
#include "storage/save_manager.h"

namespace storage {
namespace {

// A loaded value that other code uses as an index must be in its range, else it takes its default.
struct Range {
    // Both ends are allowed values. The fallback replaces a value outside them; it is not the
    // nearest end.
    std::int32_t min;
    std::int32_t max;
    std::int32_t fallback;
};

constexpr std::int32_t kLastPlane = kPlaneCount - 1;
constexpr Range kAnyValue{INT32_MIN, INT32_MAX, 0};
// A stored partner of 9 loads as kNoPlane, as does anything below -1.
constexpr Range kPartnerPlane{kNoPlane, kLastPlane, kNoPlane};
constexpr Range kPlane{0, kLastPlane, 0};
// The upper end is the pack count itself because the value is index + 1: the last of five packs,
// index 4, is stored as 5.
constexpr Range kWaitingPurchase{0, kRubyPackCount, 0};  // ruby pack index + 1
constexpr Range kMailCount{0, INT32_MAX, 0};

template <class Record>
struct Field {
    // The key is the name in the save file. Renaming it makes existing files lose that value,
    // while the member can be renamed freely.
    const char* key;
    std::int32_t Record::*member;
    Range range = kAnyValue;
};

// One table serves both writing and reading, so a row added here is saved and loaded at once.
// Members without a row, such as newDayTaken and planeInGame, last only for the run. The two
// bounded options have no range here because ClampOptions checks them after loading.
const Field<UserInfo> kUserFields[] = {
    {"gold", &UserInfo::gold},
    {"ruby", &UserInfo::ruby},
    {"firstruby", &UserInfo::firstruby, kWaitingPurchase},
    {"totalpt", &UserInfo::totalpt},
    {"todaypt", &UserInfo::todaypt},
    {"rewardpt", &UserInfo::rewardpt},
    {"lastday", &UserInfo::lastday},
    {"lastday_clock", &UserInfo::lastday_clock},
    {"lastday_mail", &UserInfo::lastday_mail},
    {"cheston", &UserInfo::cheston},
    {"sinpart", &UserInfo::sinpart, kPartnerPlane},
    {"option_speed", &UserInfo::option_speed},
    {"option_button", &UserInfo::option_button},
    {"option_control", &UserInfo::option_control},
    {"option_gesture", &UserInfo::option_gesture},
    {"hd_filter", &UserInfo::hd_filter},
};

const Field<RecoInfo> kRecordFields[] = {
    {"cur_part", &RecoInfo::cur_part, kPartnerPlane},
    {"cur_hero", &RecoInfo::cur_hero, kPlane},
    {"total_stage", &RecoInfo::total_stage},
    {"sum_stage", &RecoInfo::sum_stage},
    {"sum_relay", &RecoInfo::sum_relay},
    {"sum_partner", &RecoInfo::sum_partner},
    {"sum_booster", &RecoInfo::sum_booster},
    {"sum_reward", &RecoInfo::sum_reward},
    {"red_baron", &RecoInfo::red_baron},
    {"tutorial", &RecoInfo::tutorial},
};

// The totals that the older records file can raise.
const Field<RecoInfo> kMergedTotals[] = {
    {"total_stage", &RecoInfo::total_stage}, {"sum_stage", &RecoInfo::sum_stage},
    {"sum_relay", &RecoInfo::sum_relay},     {"sum_partner", &RecoInfo::sum_partner},
    {"sum_booster", &RecoInfo::sum_booster}, {"sum_reward", &RecoInfo::sum_reward},
    {"red_baron", &RecoInfo::red_baron},
};

// These two belong to GameInfo but are saved in the records file, next to kRecordFields.
const Field<GameInfo> kMailFields[] = {
    {"mail_no", &GameInfo::mail_no, kMailCount},
    {"mail_new", &GameInfo::mail_new},
};

// Pattern hero%02d_level with 3 gives hero03_level. The longest key made here, achi26_unlocked,
// has 15 characters and fits the buffer with room to spare.
std::string NumberedKey(const char* pattern, int n) {
    char key[32];
    std::snprintf(key, sizeof key, pattern, n);
    return key;
}

// Takes the member when it is an integer (in range, else the range's default).
void TakeInt(const Json::Value& object, const char* key, std::int32_t& target, Range range = kAnyValue) {
    const Json::Value& value = object[key];
    // A missing member reads as null, so the target keeps what it had. The same goes for text,
    // booleans and numbers too large for 32 bits. The loaders rely on this to apply two forms of a
    // file one after the other.
    if (!value.isInt()) return;
    const std::int32_t loaded = value.asInt();
    target = loaded < range.min || loaded > range.max ? range.fallback : loaded;
}

void TakeInt(const Json::Value& object, const std::string& key, std::int32_t& target) {
    TakeInt(object, key.c_str(), target);
}

// Takes the member when it is an integer larger than the target.
void RaiseInt(const Json::Value& object, const std::string& key, std::int32_t& target) {
    const Json::Value& value = object[key];
    if (value.isInt() && value.asInt() > target) target = value.asInt();
}

template <class Record, std::size_t N>
void TakeFields(const Json::Value& object, const Field<Record> (&fields)[N], Record& record) {
    // The expression record.*field.member takes the member pointer from the field first and then
    // applies it to the record.
    for (const auto& field : fields) TakeInt(object, field.key, record.*field.member, field.range);
}

template <class Record, std::size_t N>
void PutFields(Json::Value& object, const Field<Record> (&fields)[N], const Record& record) {
    for (const auto& field : fields) object[field.key] = record.*field.member;
}

// The elements of an older list member that are objects, up to `limit`.
template <class Apply>
void ForOlderList(const Json::Value& object, const char* key, int limit, Apply apply) {
    const Json::Value& list = object[key];
    if (!list.isArray()) return;
    // The limit is the size of the array that apply writes to, so a longer list in the file cannot
    // reach past its end.
    const int count = std::min(limit, static_cast<int>(list.size()));
    for (int i = 0; i < count; ++i) {
        const Json::Value& element = list[i];
        // An element that is not an object is skipped but still counts as a position, so the later
        // ones keep their own plane, mode or achievement number.
        if (element.isObject()) apply(i, element);
    }
}

bool TakeBool(const Json::Value& object, const char* key, bool& target) {
    const Json::Value& value = object[key];
    if (value.isBool()) target = value.asBool();
    // The result tells the caller whether a value was there, so that it can choose its own
    // default.
    return value.isBool();
}

// Out-of-range options take a middle setting, compared unsigned so that negative values count as large.
void ClampOptions(UserInfo& user) {
    constexpr std::int32_t kFallbackSpeed = 2;
    constexpr std::int32_t kFallbackButton = 0;
    // A speed of -1 becomes 4294967295 in this comparison and so falls back to 2, just as 5 does.
    if (static_cast<std::uint32_t>(user.option_speed) > kMaxOptionSpeed) user.option_speed = kFallbackSpeed;
    if (static_cast<std::uint32_t>(user.option_button) > kMaxOptionButton)
        user.option_button = kFallbackButton;
}

// Writers and loaders share these patterns, and mergeOlderRecord reads the mode keys too, so a
// change here cuts off every file already written.
const char* const kHeroLevelKey = "hero%02d_level";
const char* const kHeroBoostKey = "hero%02d_boost";
const char* const kModeScoreKey = "mode%02d_score";
const char* const kModeStageKey = "mode%02d_stage";
const char* const kAchieveValueKey = "achi%02d_value";
const char* const kAchieveUnlockedKey = "achi%02d_unlocked";

}  // namespace

// Builds the text of the main save from the manager's own settings and userInfo, which must exist.
// Planes are written as flat numbered keys; the older hero_list form is only read, never written.
std::string SaveManager::coreStructText() const {
    Json::Value root(Json::objectValue);
    root["soundDevice"] = soundDevice;
    root["musicDevice"] = musicDevice;
    root["countApp"] = countApp;
    root["loginApp"] = loginApp;
    PutFields(root, kUserFields, *userInfo);
    for (int plane = 0; plane < kPlaneCount; ++plane) {
        root[NumberedKey(kHeroLevelKey, plane)] = userInfo->hero[plane].level;
        root[NumberedKey(kHeroBoostKey, plane)] = userInfo->hero[plane].boost;
    }
    return CompactJson(root);
}

// Reads back what coreStructText writes, and the older form as well. It returns false before
// anything is changed when the text is not a JSON object. Otherwise each value that is present
// replaces the one in memory and the rest stay, so the records should hold their starting values
// beforehand.
bool SaveManager::loadCoreStruct(std::string_view text) {
    const auto root = ParseJsonObject(text);
    if (!root) return false;
    // Sound and music are switched on when the file does not say, whatever they were before;
    // loginApp below keeps its value instead.
    if (!TakeBool(*root, "soundDevice", soundDevice)) soundDevice = true;
    if (!TakeBool(*root, "musicDevice", musicDevice)) musicDevice = true;
    TakeInt(*root, "countApp", countApp);
    TakeBool(*root, "loginApp", loginApp);
    TakeFields(*root, kUserFields, *userInfo);
    // The older list goes first so that the numbered keys win where a file has both: a list level
    // of 3 and a hero00_level of 5 leave plane 0 at 5.
    ForOlderList(*root, "hero_list", kPlaneCount, [](int plane, const Json::Value& hero) {
        TakeInt(hero, "level", userInfo->hero[plane].level);
        TakeInt(hero, "boost", userInfo->hero[plane].boost);
    });
    for (int plane = 0; plane < kPlaneCount; ++plane) {
        TakeInt(*root, NumberedKey(kHeroLevelKey, plane), userInfo->hero[plane].level);
        TakeInt(*root, NumberedKey(kHeroBoostKey, plane), userInfo->hero[plane].boost);
    }
    // Runs after the fields are taken, and checks the options even when the file did not hold
    // them.
    ClampOptions(*userInfo);
    return true;
}

std::string SaveManager::coreRecordText() const {
    Json::Value root(Json::objectValue);
    PutFields(root, kRecordFields, *recoInfo);
    for (int mode = 0; mode < kRecordModeCount; ++mode) {
        root[NumberedKey(kModeScoreKey, mode)] = recoInfo->modeScore[mode];
        root[NumberedKey(kModeStageKey, mode)] = recoInfo->modeStage[mode];
    }
    PutFields(root, kMailFields, *gameInfo);
    return CompactJson(root);
}

// Fills recoInfo and also the mail fields of gameInfo, so both must exist. As in loadCoreStruct,
// the older list is applied before the numbered keys, and false means that nothing was changed.
bool SaveManager::loadCoreRecord(std::string_view text) {
    const auto root = ParseJsonObject(text);
    if (!root) return false;
    ForOlderList(*root, "mode_list", kRecordModeCount, [](int mode, const Json::Value& record) {
        TakeInt(record, "score", recoInfo->modeScore[mode]);
        TakeInt(record, "stage", recoInfo->modeStage[mode]);
    });
    TakeFields(*root, kRecordFields, *recoInfo);
    for (int mode = 0; mode < kRecordModeCount; ++mode) {
        TakeInt(*root, NumberedKey(kModeScoreKey, mode), recoInfo->modeScore[mode]);
        TakeInt(*root, NumberedKey(kModeStageKey, mode), recoInfo->modeStage[mode]);
    }
    TakeFields(*root, kMailFields, *gameInfo);
    return true;
}

// Needs achiInfo, which is null until the first sign-in of the run; the same holds for
// loadCoreAchieve.
std::string SaveManager::achieveText() const {
    Json::Value root(Json::objectValue);
    for (int n = 0; n < kAchievementCount; ++n) {
        root[NumberedKey(kAchieveValueKey, n)] = achiInfo->value[n];
        // Written as a number because the loader takes only integers and would pass over a JSON
        // true or false.
        root[NumberedKey(kAchieveUnlockedKey, n)] = static_cast<int>(achiInfo->unlocked[n]);
    }
    return CompactJson(root);
}

bool SaveManager::loadCoreAchieve(std::string_view text) {
    const auto root = ParseJsonObject(text);
    if (!root) return false;
    const auto takeUnlocked = [](const Json::Value& object, const std::string& key, std::int8_t& flag) {
        // TakeInt needs a 32-bit target, so the flag goes through a copy. The copy starts from the
        // current flag, which therefore survives a missing member.
        std::int32_t value = flag;
        TakeInt(object, key, value);
        flag = static_cast<std::int8_t>(value);
    };
    ForOlderList(*root, "achi_list", kAchievementCount, [&](int n, const Json::Value& achievement) {
        TakeInt(achievement, "value", achiInfo->value[n]);
        takeUnlocked(achievement, "unlocked", achiInfo->unlocked[n]);
    });
    for (int n = 0; n < kAchievementCount; ++n) {
        TakeInt(*root, NumberedKey(kAchieveValueKey, n), achiInfo->value[n]);
        takeUnlocked(*root, NumberedKey(kAchieveUnlockedKey, n), achiInfo->unlocked[n]);
    }
    return true;
}

// Folds an older records file into recoInfo without lowering anything: a best score of 5000 rises
// to 7000 but ignores 3000. Merging the same text twice changes nothing more. It belongs after
// loadCoreRecord, which overwrites values whether they are larger or smaller. Text that is not a
// JSON object is passed over without a report.
void SaveManager::mergeOlderRecord(std::string_view text) {
    const auto root = ParseJsonObject(text);
    if (!root) return;
    for (int mode = 0; mode < kRecordModeCount; ++mode) {
        RaiseInt(*root, NumberedKey(kModeScoreKey, mode), recoInfo->modeScore[mode]);
        RaiseInt(*root, NumberedKey(kModeStageKey, mode), recoInfo->modeStage[mode]);
    }
    // The last used planes, the tutorial mark and the mail fields are not in this table, so the
    // older file cannot change them.
    for (const auto& total : kMergedTotals) RaiseInt(*root, total.key, (*recoInfo).*total.member);
}

}  // namespace storage
