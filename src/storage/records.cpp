#include "storage/records.h"

namespace storage {

std::unique_ptr<UserInfo> userInfo;
std::unique_ptr<RecoInfo> recoInfo;
std::unique_ptr<GameInfo> gameInfo;
std::unique_ptr<AchiInfo> achiInfo;
std::array<std::string, kAchievementCount> achiId;
std::vector<MailRecord> mailInfo;
HeroRecord* heroInfo = nullptr;
std::array<MultiHeroRecord, kMultiParticipantCount> multiHero;

std::optional<StartFailure> InitUserInfo() {
    gameInfo = std::make_unique<GameInfo>();
    recoInfo = std::make_unique<RecoInfo>();
    userInfo = std::make_unique<UserInfo>();
    for (int plane = 0; plane < kPlaneCount; ++plane) {
        userInfo->hero[plane].id = plane;
        userInfo->hero[plane].level = kStartingPlaneLevel[plane];
    }
    heroInfo = nullptr;
    // The save-file mutex is a static of the save module and exists before this runs.
    return initTableNMS();
}

}  // namespace storage
