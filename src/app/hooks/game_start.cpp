// The hooks that start a game: the single-player start, the multiplayer start and its shared stage draw.
#include <cstdint>

#include "app/hooks/multi_stage.h"
#include "app/partner.h"
#include "arcade/random.h"
#include "game/player.h"
#include "game/stage.h"
#include "game/upcalls.h"
#include "services/game_manager.h"
#include "storage/records.h"
#include "storage/save_manager.h"

namespace app {
namespace {

constexpr std::int32_t kFirstExtend = 600000;
constexpr std::int32_t kPartnerPower = 4;
// The fourth mode plays the second loop's stages.
constexpr std::int32_t kSecondLoopMode = 3;
constexpr std::int8_t kSecondLoopFirstStage = 8;
// Multiplayer stages: one of the second loop's first seven, on difficulty 1.
constexpr std::uint32_t kMultiStageDraws = 7;
constexpr std::int32_t kMultiDifficultyMode = 1;
constexpr std::int32_t kMultiFirstDifficultyStage = 8;
constexpr std::int32_t kStageMask = game::kStagesPerLoop - 1;

// A plane index from the records, kept inside the six planes whatever the save file held.
int PlaneIndex(std::int32_t plane) { return plane >= 0 && plane < storage::kPlaneCount ? plane : 0; }
int Character(int plane) { return plane % storage::kPlaneCount + 1; }

// The records' side of a start: the chosen plane is the one in use, and the per-game counters start at 0.
void TakePlaneIntoGame() {
    storage::UserInfo& user = *storage::userInfo;
    const int plane = PlaneIndex(user.planeChosen);
    user.goldBombs = 0;
    user.planeInGame = plane;
    for (storage::HeroRecord& hero : user.hero) hero.inUse = 0;
    user.hero[static_cast<std::size_t>(plane)].inUse = 1;
    storage::heroInfo = &user.hero[static_cast<std::size_t>(plane)];
    user.relays = 0;
    if (user.randomPlane == 0 && storage::recoInfo) storage::recoInfo->cur_hero = plane;
}

void Track(const char* event) {
    services::GameManager::getInstance()->easyTracker(event, 0, " ", " ", " ", " ");
}

}  // namespace

void MultiStage() {
    switch (multiVersion) {
        case 1:
        case 3:
            arcade::Seed(static_cast<std::uint32_t>(multiSeed1));
            break;
        case 2:
            arcade::Seed(static_cast<std::uint32_t>(multiSeed2));
            break;
        default:
            break;
    }
    multiStage = static_cast<std::int32_t>(arcade::Random(kMultiStageDraws));
    game::difficultyMode = kMultiDifficultyMode;
    game::difficultyStart = game::difficultyStage = multiStage + kMultiFirstDifficultyStage;
}

}  // namespace app

namespace game {

void GameStart() {
    if (!storage::userInfo || !storage::gameInfo) return;
    storage::GameInfo& game = *storage::gameInfo;
    game.onePlane = 1;
    game.conditions.fill(1);
    game.boss = 0;
    app::TakePlaneIntoGame();
    storage::SaveManager::getInstance()->saveDataRecord();

    const bool secondLoop = difficultyMode >= app::kSecondLoopMode;
    NowStage = secondLoop ? app::kSecondLoopFirstStage : 0;
    Round = secondLoop ? 1 : 0;

    const storage::UserInfo& user = *storage::userInfo;
    PlayerStartSet(0, app::Character(user.planeInGame));
    Player1->nextExtend = app::kFirstExtend;
    if (user.partnerInGame < 0) {
        Player2->state = 0;
    } else {
        const int partner = app::PlaneIndex(user.partnerInGame);
        PlayerStartSet(1, app::Character(partner));
        app::InitPartInfo(partner);
        Player2->mainShotLevel = app::kPartnerPower;
        Player2->subShotLevel = app::kPartnerPower;
    }
    Player3->state = 0;
    Player4->state = 0;
    Players = 0;
    app::Track("SingleStart");
}

void MultiStart() {
    if (!storage::userInfo || !storage::gameInfo) return;
    storage::gameInfo->boss = 0;
    app::TakePlaneIntoGame();
    storage::SaveManager::getInstance()->saveDataRecord();
    for (std::size_t n = 1; n < Player.size(); ++n) Player[n].state = 0;
    for (const storage::MultiHeroRecord& seat : storage::multiHero) {
        // The seats come from the room's messages: only a known player record and plane start.
        if (seat.rank < 0 || seat.playerIndex < 0 || seat.playerIndex >= kPlayers) continue;
        if (seat.plane < 0 || seat.plane >= storage::kPlaneCount) continue;
        PlayerStartSet(seat.playerIndex, seat.plane + 1);
    }
    app::InitPartInfo(0);
    app::MultiStage();
    const std::int32_t stage = app::multiStage & app::kStageMask;
    NowStage = static_cast<std::int8_t>(stage);
    RandomStage[static_cast<std::size_t>(stage)] = static_cast<std::int8_t>(app::multiStage);
    app::Track("MultiStart");
}

}  // namespace game
