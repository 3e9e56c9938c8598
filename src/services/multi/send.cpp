// The library's side of the room: starting and leaving it, declining an invitation, and the messages the
// local participant sends.
#include <algorithm>
#include <limits>
#include <mutex>

#include "engine/frame_lock.h"
#include "game/mode.h"
#include "game/multi.h"
#include "services/java.h"
#include "services/jni_bridge.h"
#include "services/multi/invitation.h"
#include "services/multi/message.h"
#include "services/multi/room.h"
#include "services/multi/seats.h"
#include "services/multi_state.h"
#include "services/native_utils.h"
#include "storage/cipher.h"

namespace services {
namespace {

using multi::MessageKind;
namespace word = multi::word;
namespace position = multi::position;

constexpr int kQuickMatch = 0;
constexpr int kWithFriends = 1;
// JniSendData's addressee for every other participant.
constexpr std::int32_t kEveryone = -1;

using JniBridge::jniCommonVoidCall;

void Send(std::int32_t to, MessageWords words) {
    const storage::MultiHeroRecord& local = storage::multiHero[multi::kLocalSeat];
    multi::Seal(words, local.id, local.seed);
    jniCommonVoidCall("JniSendData", CLASS_NAME, to, words);
}

void ResetRoom(int plane) {
    storage::init_seed_multikey();
    multiStage = -1;
    multiSeed1 = multiSeed2 = std::numeric_limits<std::int32_t>::max();
    multiVersion = multi::kProtocolVersion;
    multiIcon = 0;
    multiUpdate = 0;
    multiEnding = 0;
    game::multiAlive = 0;
    game::multiAction = 0;
    multi::ResetSeats(plane);
}

// An invitation accepted is handed back to the Java side once.
std::string TakeInvitationId() {
    std::string id;
    id.swap(invitationId);
    return id;
}

}  // namespace

void NativeUtils::startMultiGame(int plane, int mode) {
    // The room starts afresh before the Java side is asked, so that nothing it reports at once is lost.
    ResetRoom(plane);
    if (mode == kQuickMatch) {
        jniCommonVoidCall("startQuickGame", CLASS_NAME);
    } else if (mode == kWithFriends) {
        jniCommonVoidCall("startFriendsGame", CLASS_NAME);
    } else if (!invitationId.empty()) {
        jniCommonVoidCall("startInvitationFriend", CLASS_NAME, TakeInvitationId());
    } else {
        jniCommonVoidCall("startInvitationGame", CLASS_NAME);
    }
}

void NativeUtils::multiSendActive(std::int32_t score, std::int32_t positionWord, std::uint32_t events) {
    MessageWords words = multi::NewMessage(multi::ActiveKind(multiVersion));
    words[word::kIcon] = multiIcon;
    words[word::kScore] = score;
    // Only the coordinate fields of the position: a stray high bit would read as an event.
    words[word::kPosition] =
        static_cast<std::int32_t>((static_cast<std::uint32_t>(positionWord) & position::kFieldsMask) |
                                  ((events & position::kEventsMask) << position::kEventShift));
    Send(kEveryone, words);
    multiIcon = 0;
}

void NativeUtils::multiSendDone(std::int32_t score) {
    storage::MultiHeroRecord& local = storage::multiHero[multi::kLocalSeat];
    local.done = 1;
    local.score = score;
    if (local.finishTime == 0) local.finishTime = static_cast<std::int32_t>(game::GameTimer);
    multiUpdate |= kMultiUpdateScores;
    MessageWords words = multi::NewMessage(multi::DoneKind(multiVersion));
    words[word::kScore] = score;
    words[word::kFinish] = local.finishTime;
    Send(kEveryone, words);
}

void NativeUtils::multiSendAlive() {
    MessageWords words = multi::NewMessage(MessageKind::kAlive);
    words[word::kIcon] = multiIcon;
    Send(kEveryone, words);
    multiIcon = 0;
}

void NativeUtils::multiCloseRoom() { jniCommonVoidCall("JniCloseRoom", CLASS_NAME); }

void NativeUtils::multiClearInvite() {
    if (invitationId.empty()) return;
    jniCommonVoidCall("JniClearInvite", CLASS_NAME, TakeInvitationId());
}

void NativeUtils::multiMainThread() {}

void multiSendRandom(std::int32_t to, std::int32_t seed, std::int32_t value) {
    std::lock_guard lock(engine::TheFrameLock());
    if (seed < multiSeed1) multiSeed1 = multiSeed2 = seed;
    storage::multiHero[multi::kLocalSeat].seed = seed;
    sortMultiHero();
    MessageWords words = multi::NewMessage(MessageKind::kRandom);
    words[word::kSeed] = seed;
    words[word::kValue] = value;
    // The insignia and daily-gauge words stay 0: no receiver reads them, and both ranks are counted by the
    // front end above this floor.
    Send(to, words);
}

void multiSendBegin(std::int32_t to, std::int32_t seed1, std::int32_t seed2) {
    std::lock_guard lock(engine::TheFrameLock());
    multiSeed1 = std::min(multiSeed1, seed1);
    multiSeed2 = seed2;
    const storage::MultiHeroRecord& local = storage::multiHero[multi::kLocalSeat];
    MessageWords words = multi::NewMessage(MessageKind::kBegin);
    words[word::kSeed] = local.seed;
    words[word::kLowestSeed] = multiSeed1;
    words[word::kVersion] = multi::kProtocolVersion;
    words[word::kPlane] =
        (local.plane & multi::kPlaneByteMask) | ((local.boost & multi::kPlaneByteMask) << multi::kBoostShift);
    words[word::kCountry] = local.country;
    Send(to, words);
}

}  // namespace services
