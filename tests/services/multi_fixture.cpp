/*
 * Builds messages as a peer would send them and puts the room into a known state around each
 * multiplayer test. The builders fill in the plain words first and seal them last with the peer's
 * id and seed; only Alive goes out unsealed. SetUp starts the room and seats the local
 * participant, after which a test feeds messages in through the multiRecv calls, as join does, and
 * reads what was sent from the recorded Java calls through sent().
 */
#include "multi_fixture.h"

#include "game/boot.h"
#include "game/mode.h"
#include "game/player.h"
#include "services/multi/invitation.h"
#include "services/multi/room.h"
#include "services/native_utils.h"

namespace services::test {
namespace {

MessageWords Sealed(MessageWords words, const Peer& peer) {
    multi::Seal(words, peer.id, peer.seed);
    return words;
}

// Play state is global, so it is cleared both before and after a test; a test that enters play
// would otherwise leave the next one in play.
void LeavePlay() {
    game::SystemMode = 0;
    game::NowGameMode = 0;
    game::StageEnd = 0;
    game::Player = {};
}

}  // namespace

MessageWords RandomFrom(const Peer& peer) {
    MessageWords words = multi::NewMessage(multi::MessageKind::kRandom);
    words[multi::word::kSeed] = peer.seed;
    return Sealed(words, peer);
}

MessageWords BeginFrom(const Peer& peer, std::int32_t plane, std::int32_t boost, std::int32_t version) {
    MessageWords words = multi::NewMessage(multi::MessageKind::kBegin);
    words[multi::word::kSeed] = peer.seed;
    words[multi::word::kVersion] = version;
    words[multi::word::kPlane] = plane | (boost << multi::kBoostShift);
    // Two letters packed low byte first: 'f' (0x66) and 'r' (0x72) give 0x7266.
    words[multi::word::kCountry] = 'f' | ('r' << 8);
    return Sealed(words, peer);
}

MessageWords ActiveFrom(const Peer& peer, std::int32_t version, std::int32_t score, std::uint32_t position,
                        std::int32_t icon) {
    MessageWords words = multi::NewMessage(multi::ActiveKind(version));
    words[multi::word::kIcon] = icon;
    words[multi::word::kScore] = score;
    words[multi::word::kPosition] = static_cast<std::int32_t>(position);
    return Sealed(words, peer);
}

MessageWords DoneFrom(const Peer& peer, std::int32_t version, std::int32_t score, std::int32_t finish) {
    MessageWords words = multi::NewMessage(multi::DoneKind(version));
    words[multi::word::kScore] = score;
    words[multi::word::kFinish] = finish;
    return Sealed(words, peer);
}

MessageWords AliveFrom(std::int32_t icon) {
    MessageWords words = multi::NewMessage(multi::MessageKind::kAlive);
    words[multi::word::kIcon] = icon;
    return words;
}

void MultiTest::SetUp() {
    ServicesTest::SetUp();
    LeavePlay();
    invitationId.clear();
    invitationAlias.clear();
    invitationAsk = false;
    NativeUtils::startMultiGame(kLocalPlane, 0);
    multiInitPlayer(kLocalId, "Local pilot");
    // Comes last, so that sent() holds only what the test itself causes to be sent.
    java->calls.clear();
}

void MultiTest::TearDown() {
    LeavePlay();
    ServicesTest::TearDown();
}

void MultiTest::join(const Peer& peer) { multiRecvRandom(peer.id, peer.name, RandomFrom(peer)); }

std::vector<MessageWords> MultiTest::sent() const {
    std::vector<MessageWords> messages;
    for (const JavaCall& call : java->calls)
        if (call.method == "JniSendData") messages.push_back(std::get<MessageWords>(call.args.at(1)));
    return messages;
}

}  // namespace services::test
