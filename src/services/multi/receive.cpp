// The other devices' messages: seating and seeds from Random and Begin, the remote planes, scores and
// emotes from Active, Done and Alive.
#include <algorithm>
#include <mutex>

#include "arcade/sound.h"
#include "engine/frame_lock.h"
#include "game/boot.h"
#include "game/mode.h"
#include "game/pixel.h"
#include "game/subanm.h"
#include "services/multi/message.h"
#include "services/multi/room.h"
#include "services/multi/seats.h"
#include "services/multi_state.h"

namespace services {
namespace {

using multi::MessageKind;
using storage::MultiHeroRecord;
namespace word = multi::word;
namespace position = multi::position;

using FrameGuard = std::lock_guard<engine::FrameLock>;

constexpr std::uint32_t kNoSeed = 0;
// NewPower's labels.
constexpr int kPowerUpLabel = 0;
constexpr int kPowerDownLabel = 1;
// A hit on a remote plane: it wobbles and cannot be hit again for a second, and sounds once.
constexpr std::int16_t kHitGuardFrames = 60;
constexpr std::uint16_t kEffectShipDamage = 113;
constexpr std::size_t kNoticeEffectSlot = 0;

bool IsKind(const MessageWords& words, MessageKind kind) {
    return words[word::kKind] == static_cast<std::int32_t>(kind);
}

// A message of one of the kinds a callback takes, in its nine words; nothing when it is short or of
// another kind.
std::optional<MessageWords> MessageOf(std::span<const std::int32_t> message, MessageKind kind,
                                      MessageKind versionThreeKind) {
    std::optional<MessageWords> words = multi::WordsOf(message);
    if (!words || (!IsKind(*words, kind) && !IsKind(*words, versionThreeKind))) return std::nullopt;
    return words;
}

std::optional<MessageWords> MessageOf(std::span<const std::int32_t> message, MessageKind kind) {
    return MessageOf(message, kind, kind);
}

// Active and Done of a seated sender. The short kinds are understood in any room, so a version-2 peer is
// followed even before its Begin has lowered the room's version; the version-3 kinds only while every
// participant speaks version 3.
bool OpenFromSeat(MessageWords& words, const MultiHeroRecord& seat, MessageKind versionThreeKind) {
    if (IsKind(words, versionThreeKind) && multiVersion < multi::kFirstTwoBlockVersion) return false;
    return multi::Open(words, seat.id, seat.seed);
}

void RaiseScore(MultiHeroRecord& seat, std::int32_t score) {
    if (score <= seat.score) return;
    seat.score = score;
    multiUpdate |= kMultiUpdateScores;
}

void TakeIcon(MultiHeroRecord& seat, std::int32_t iconWord) {
    if ((iconWord & multi::kIconMask) != 0) seat.emote = iconWord & multi::kIconMask;
}

bool InPlay() { return game::SystemMode == game::kSystemGame && game::NowGameMode == game::GameModeGame; }

void FollowRemotePlane(game::_player& plane, std::uint32_t positionWord) {
    plane.steering.targetX =
        static_cast<std::int32_t>((positionWord >> position::kXShift) & position::kCoordinateMask);
    plane.steering.targetY = static_cast<std::int32_t>(positionWord & position::kCoordinateMask);
    if (game::StageEnd != 0) return;
    const int x = game::PixelOf(plane.x);
    const int y = game::PixelOf(plane.y);
    if ((positionWord & position::kPowerUp) != 0) game::NewPower(kPowerUpLabel, x, y);
    if ((positionWord & position::kPowerDown) != 0) game::NewPower(kPowerDownLabel, x, y);
    if ((positionWord & position::kHit) != 0) {
        plane.damageFlash = kHitGuardFrames;
        arcade::EffectFramePost[kNoticeEffectSlot] = kEffectShipDamage;
    }
}

// Random and Begin seat their sender; the check comes first, so that a message that fails it takes no
// seat.
MultiHeroRecord* SeatSender(std::string_view id, std::string_view name, const MessageWords& words) {
    MultiHeroRecord* seat = multi::SeatFor(id, name);
    if (!seat) return nullptr;
    seat->rank = 0;
    seat->seed = words[word::kSeed];
    multiSeed1 = std::min(multiSeed1, seat->seed);
    return seat;
}

}  // namespace

void multiRecvRandom(std::string_view id, std::string_view name, std::span<const std::int32_t> message) {
    FrameGuard lock(engine::TheFrameLock());
    std::optional<MessageWords> words = MessageOf(message, MessageKind::kRandom);
    if (!words || !multi::Open(*words, multi::ParticipantId(id), kNoSeed)) return;
    if (!SeatSender(id, name, *words)) return;
    sortMultiHero();
}

void multiRecvBegin(std::string_view id, std::string_view name, std::span<const std::int32_t> message) {
    FrameGuard lock(engine::TheFrameLock());
    std::optional<MessageWords> words = MessageOf(message, MessageKind::kBegin);
    if (!words || !multi::Open(*words, multi::ParticipantId(id), kNoSeed)) return;
    const std::int32_t planeWord = (*words)[word::kPlane];
    const std::int32_t plane = planeWord & multi::kPlaneByteMask;
    if (plane >= storage::kPlaneCount) return;
    MultiHeroRecord* seat = SeatSender(id, name, *words);
    if (!seat) return;
    seat->plane = plane;
    seat->boost = (planeWord >> multi::kBoostShift) & multi::kPlaneByteMask;
    seat->country = (*words)[word::kCountry];
    const auto version = static_cast<std::int8_t>((*words)[word::kVersion]);
    multiVersion = std::min<std::int32_t>(multiVersion, version);
    sortMultiHero();
}

void multiRecvActive(std::string_view id, std::span<const std::int32_t> message) {
    FrameGuard lock(engine::TheFrameLock());
    std::optional<MessageWords> words = MessageOf(message, MessageKind::kActiveShort, MessageKind::kActive);
    MultiHeroRecord* seat = multi::SeatOf(id);
    if (!words || !seat || !OpenFromSeat(*words, *seat, MessageKind::kActive)) return;
    game::_player* plane = multi::RemotePlayer(*seat);
    if (plane && InPlay()) FollowRemotePlane(*plane, static_cast<std::uint32_t>((*words)[word::kPosition]));
    RaiseScore(*seat, (*words)[word::kScore]);
    TakeIcon(*seat, (*words)[word::kIcon]);
}

void multiRecvDone(std::string_view id, std::span<const std::int32_t> message) {
    FrameGuard lock(engine::TheFrameLock());
    std::optional<MessageWords> words = MessageOf(message, MessageKind::kDoneShort, MessageKind::kDone);
    MultiHeroRecord* seat = multi::SeatOf(id);
    if (!words || !seat || !OpenFromSeat(*words, *seat, MessageKind::kDone)) return;
    // The player manager flies a finished plane off the stage before the stage ends.
    if (game::_player* plane = multi::RemotePlayer(*seat)) {
        plane->state = game::playerstate::kFlyingInGame;
        plane->finished = 1;
    }
    RaiseScore(*seat, (*words)[word::kScore]);
    seat->done = 1;
    seat->finishTime = (*words)[word::kFinish];
}

void multiRecvAlive(std::string_view id, std::span<const std::int32_t> message) {
    FrameGuard lock(engine::TheFrameLock());
    std::optional<MessageWords> words = MessageOf(message, MessageKind::kAlive);
    MultiHeroRecord* seat = multi::SeatOf(id);
    if (!words || !seat) return;
    TakeIcon(*seat, (*words)[word::kIcon]);
}

}  // namespace services
