// The room as the library keeps it: its start, the order of its participants and the player records that
// show them, a participant leaving, the count the Java side reports, the messages the local participant
// sends, and the invitation that waits.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "game/mode.h"
#include "game/player.h"
#include "multi_fixture.h"
#include "services/callbacks.h"
#include "services/game_manager.h"
#include "services/multi/invitation.h"
#include "services/multi/room.h"
#include "services/multi/seats.h"
#include "services/multi_state.h"
#include "services/native_utils.h"
#include "storage/records.h"

namespace services::test {
namespace {

namespace word = multi::word;
using Calls = std::vector<std::string>;

// Hands out the library's own record, so a write through it changes the live room. The number is
// the place in the array, not the rank.
storage::MultiHeroRecord& Seat(int n) { return storage::multiHero[static_cast<std::size_t>(n)]; }

std::vector<std::int32_t> Ranks() {
    std::vector<std::int32_t> ranks;
    for (const storage::MultiHeroRecord& seat : storage::multiHero) ranks.push_back(seat.rank);
    return ranks;
}

std::vector<std::int32_t> PlayerIndices() {
    std::vector<std::int32_t> indices;
    for (const storage::MultiHeroRecord& seat : storage::multiHero)
        indices.push_back(multi::Seated(seat) ? seat.playerIndex : -1);
    return indices;
}

std::vector<std::int32_t> PlayerRanks() {
    std::vector<std::int32_t> ranks;
    for (const game::_player& player : game::Player) ranks.push_back(player.multiRank);
    return ranks;
}

// Each mode must reach its own Java method and leave the same fresh room, so every round first
// dirties the room with a peer and leftover values.
TEST_F(MultiTest, AStartClearsTheRoomAndAsksForTheMode) {
    struct Case {
        int mode;
        const char* method;
    };
    nativeISO3166Code("kr");
    // Plane 3 holds a boost, so the starts with that plane below must report kBoostHeld in seat 0.
    storage::userInfo->hero[3].boost = 2;
    for (const Case c :
         {Case{0, "startQuickGame"}, Case{1, "startFriendsGame"}, Case{2, "startInvitationGame"}}) {
        SCOPED_TRACE(c.mode);
        join(Peer{"left-over", "", 5});
        multiIcon = multiUpdate = multiEnding = 3;
        multiVersion = 2;
        multiStage = 4;
        java->calls.clear();
        NativeUtils::startMultiGame(3, c.mode);
        EXPECT_EQ(java->methods(), Calls{c.method});
        EXPECT_EQ(java->calls[0].signature, "()V");
        EXPECT_EQ(multiVersion, 3);
        EXPECT_EQ(multiStage, -1);
        // Both seeds start at the greatest value because only a lower seed replaces the first one;
        // any smaller seed then wins at once.
        EXPECT_EQ(multiSeed1, std::numeric_limits<std::int32_t>::max());
        EXPECT_EQ(multiSeed2, std::numeric_limits<std::int32_t>::max());
        EXPECT_EQ(multiIcon + multiUpdate + multiEnding, 0);
        EXPECT_EQ(Ranks(), (std::vector<std::int32_t>{0, -1, -1, -1}));
        EXPECT_EQ(Seat(0).plane, 3);
        EXPECT_EQ(Seat(0).boost, multi::kBoostHeld);
        // The two letters of "kr" are packed with the first in the low byte: 0x6B | 0x7200 =
        // 0x726B.
        EXPECT_EQ(Seat(0).country, 'k' | ('r' << 8));
    }
    // Plane 0 has no boost here, so the random plane setting alone decides between
    // kBoostRandomPlane and kNoBoost.
    storage::userInfo->randomPlane = 1;
    NativeUtils::startMultiGame(0, 0);
    EXPECT_EQ(Seat(0).boost, multi::kBoostRandomPlane);
    storage::userInfo->randomPlane = 0;
    NativeUtils::startMultiGame(0, 0);
    EXPECT_EQ(Seat(0).boost, multi::kNoBoost);
}

TEST_F(MultiTest, ParticipantsAreOrderedBySeedThenId) {
    struct Case {
        const char* what;
        std::int32_t localSeed;
        std::vector<Peer> peers;
        std::vector<std::int32_t> ranks;          // by seat
        std::vector<std::int32_t> playerIndices;  // by seat, -1 empty
        std::vector<std::int32_t> playerRanks;    // by player record
    };
    // The higher seed ranks first and equal seeds fall back to the greater id. In "four", peer-a
    // with 90 gets rank 0, zed beats the local id at 50 for rank 1, the local participant gets 2
    // and peer-c 3. Player record 0 stays with the local participant; zed, directly ahead of it,
    // takes record 1, peer-a record 2 and peer-c record 3, hence {2, 1, 0, 3} by record.
    const std::vector<Case> cases{
        {"two, the other first", 50, {{"peer", "", 90}}, {1, 0, -1, -1}, {0, 1, -1, -1}, {1, 0, -1, -1}},
        {"two, the local first", 50, {{"peer", "", 10}}, {0, 1, -1, -1}, {0, 1, -1, -1}, {0, 1, -1, -1}},
        {"equal seeds: the greater id first",
         50,
         {{"zulu", "", 50}, {"alpha", "", 50}},
         {1, 0, 2, -1},
         {0, 1, 2, -1},
         {1, 0, 2, -1}},
        {"four",
         50,
         {{"peer-a", "", 90}, {"zed", "", 50}, {"peer-c", "", 10}},
         {2, 0, 1, 3},
         {0, 2, 1, 3},
         {2, 1, 0, 3}},
        {"a peer repeating the local id",
         50,
         {{kLocalId, "", 50}},
         {0, 1, -1, -1},
         {0, 1, -1, -1},
         {0, 1, -1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NativeUtils::startMultiGame(kLocalPlane, 0);
        multiSendRandom(0, c.localSeed, 0);
        for (const Peer& peer : c.peers) join(peer);
        EXPECT_EQ(Ranks(), c.ranks);
        EXPECT_EQ(PlayerIndices(), c.playerIndices);
        EXPECT_EQ(PlayerRanks(), c.playerRanks);
    }
}

TEST_F(MultiTest, APeerLeavingEmptiesItsSeatAndTheOthersMoveUp) {
    multiSendRandom(0, 50, 0);
    for (const Peer& peer : {Peer{"peer-a", "A", 90}, Peer{"zed", "Z", 50}, Peer{"peer-c", "C", 10}})
        join(peer);
    Seat(2).score = 500;
    Seat(2).done = 1;
    Seat(2).emote = 4;
    multiRemovePlayer("zed");
    EXPECT_FALSE(multi::Seated(Seat(2)));
    EXPECT_EQ(Seat(2).score + Seat(2).done + Seat(2).emote, 0);
    // Before the removal the ranks were 2, 0, 1 and 3. zed held 1, so those behind it close the
    // gap: 2 becomes 1 and 3 becomes 2. Seats do not shift; seat 2 stays as a hole.
    EXPECT_EQ(Ranks(), (std::vector<std::int32_t>{1, 0, -1, 2}));
    EXPECT_EQ(PlayerRanks(), (std::vector<std::int32_t>{1, 0, 2, -1}));

    multiRemovePlayer(kLocalId);
    EXPECT_EQ(Seat(0).rank, 1) << "the local participant never leaves its own room";
    join(Peer{"newcomer", "N", 70});
    EXPECT_EQ(multi::SeatOf("newcomer"), &Seat(2)) << "the first empty seat";
}

TEST_F(MultiTest, TheCountAndTheTextsFromJavaStayInTheirFields) {
    for (const auto& [others, count] : std::vector<std::pair<std::int32_t, std::int32_t>>{
             {0, 1}, {3, 4}, {-5, 1}, {4, 4}, {std::numeric_limits<std::int32_t>::max(), 4}}) {
        // Java reports the others, so the local participant adds one, and the result stays within
        // 1 to 4: 3 gives 4, -5 gives 1. The greatest 32-bit value must also give 4, although
        // adding one to it first would overflow.
        nativeMultiState(7, others);
        EXPECT_EQ(partiCount, count) << others;
    }
    EXPECT_EQ(multiStateNew, 7);

    multiInitPlayer(std::string(60, 'i'), "");
    EXPECT_EQ(Seat(0).id, std::string(39, 'i'));
    const std::string name = std::string(110, 'n') + "é";  // the last character would end past byte 111
    multiInitPlayer("me", name);
    // The é takes two bytes in UTF-8, so the name has 112. The cut drops the whole character
    // instead of keeping half of it, which leaves 110 rather than 111.
    EXPECT_EQ(Seat(0).name, std::string(110, 'n'));
    // The message is built for a peer with a 39-character id, while fifty characters arrive beside
    // it. The peer is found under the short id only if the receiver cuts the same way.
    multiRecvRandom(std::string(50, 'p'), name, RandomFrom(Peer{std::string(39, 'p'), "", 8}));
    ASSERT_NE(multi::SeatOf(std::string(39, 'p')), nullptr) << "the room's id cut as the sender cut its own";
    EXPECT_EQ(Seat(1).name.size(), 110u);
}

TEST_F(MultiTest, TheLocalParticipantsMessages) {
    multiSendRandom(3, 40, 0);
    multiIcon = 5;
    // The top four bits of 0xFFFF0105 are dropped, leaving 0x0FFF0105, and events come only from
    // the last argument: its 0x5 adds kHit and kPowerUp.
    NativeUtils::multiSendActive(700, static_cast<std::int32_t>(0xFFFF0105u), 0x5);
    EXPECT_EQ(multiIcon, 0) << "the emote went with it";
    game::GameTimer = 900;
    NativeUtils::multiSendDone(800);
    game::GameTimer = 950;
    // A second finish, with a later clock and a higher score, updates the score to 810 but must
    // leave the finish time at 900.
    NativeUtils::multiSendDone(810);
    NativeUtils::multiCloseRoom();

    EXPECT_EQ(java->methods(),
              (Calls{"JniSendData", "JniSendData", "JniSendData", "JniSendData", "JniCloseRoom"}));
    EXPECT_EQ(std::get<std::int32_t>(java->calls[0].args[0]), 3);
    EXPECT_EQ(std::get<std::int32_t>(java->calls[1].args[0]), -1) << "to everyone";
    EXPECT_EQ(java->calls[1].signature, "(I[I)V");
    std::vector<MessageWords> wire = sent();
    ASSERT_TRUE(multi::Open(wire[1], kLocalId, 40));
    EXPECT_EQ(wire[1][word::kIcon], 5);
    EXPECT_EQ(static_cast<std::uint32_t>(wire[1][word::kPosition]),
              0x0FFF0105u | multi::position::kHit | multi::position::kPowerUp)
        << "a stray high bit of the position is no event";
    ASSERT_TRUE(multi::Open(wire[3], kLocalId, 40));
    EXPECT_EQ(wire[3][word::kFinish], 900) << "the first finish counts";
    EXPECT_EQ(Seat(0).finishTime, 900);
    EXPECT_EQ(Seat(0).score, 810);
    EXPECT_EQ(Seat(0).done, 1);
}

TEST_F(MultiTest, TheRoomSeedsAgree) {
    multiSendRandom(1, 500, 0);
    EXPECT_EQ(multiSeed1, 500);
    EXPECT_EQ(multiSeed2, 500);
    join(Peer{"peer", "", 300});
    EXPECT_EQ(multiSeed1, 300);
    multiSendRandom(1, 400, 0);
    EXPECT_EQ(multiSeed1, 300) << "only a lower seed counts";
    // 350 is above the lowest seed of 300, so multiSeed1 stays, while multiSeed2 takes the third
    // argument as given.
    multiSendBegin(1, 350, 1234);
    EXPECT_EQ(multiSeed1, 300);
    EXPECT_EQ(multiSeed2, 1234);
    MessageWords begin = sent().back();
    // This message is opened with 0 instead of the local seed: it brings the seed along itself,
    // and 400 is the one last sent by multiSendRandom, not the 350 passed to multiSendBegin.
    ASSERT_TRUE(multi::Open(begin, kLocalId, 0));
    EXPECT_EQ(begin[word::kSeed], 400);
    EXPECT_EQ(begin[word::kLowestSeed], 300);
    EXPECT_EQ(begin[word::kVersion], 3);
    EXPECT_EQ(begin[word::kPlane], kLocalPlane);
}

TEST_F(MultiTest, AnInvitationWaitsUntilItIsAcceptedDeclinedOrWithdrawn) {
    multiInvitationStarted("초대한 친구 " + std::string(200, 'x'), std::string(50, 'v'));
    EXPECT_EQ(invitationId, std::string(39, 'v'));
    EXPECT_LE(invitationAlias.size(), kMaxInviterNameLength);
    EXPECT_TRUE(invitationAlias.starts_with("초대한 친구 x"));
    EXPECT_TRUE(invitationAsk);

    multiInvitationRemoved("another");
    EXPECT_FALSE(invitationId.empty());
    // The stored id was cut to 39 characters, so the fifty given here must be cut alike before
    // they are compared, or the withdrawal would miss its invitation.
    multiInvitationRemoved(std::string(50, 'v'));
    EXPECT_TRUE(invitationId.empty());

    invitationAsk = false;
    multiInvitationReceived("Friend", "inv-1");
    EXPECT_FALSE(invitationAsk) << "a screen asks about an invitation that arrives while it is up";
    java->calls.clear();
    // The first start accepts the waiting invitation and uses it up; the second finds none and so
    // asks for an ordinary invitation game.
    NativeUtils::startMultiGame(kLocalPlane, 2);
    NativeUtils::startMultiGame(kLocalPlane, 2);
    EXPECT_EQ(java->methods(), (Calls{"startInvitationFriend", "startInvitationGame"}));
    EXPECT_EQ(java->calls[0].signature, "(Ljava/lang/String;)V");
    EXPECT_EQ(std::get<std::string>(java->calls[0].args[0]), "inv-1");

    multiInvitationReceived("Friend", "inv-2");
    java->calls.clear();
    NativeUtils::multiClearInvite();
    NativeUtils::multiClearInvite();
    EXPECT_EQ(java->methods(), Calls{"JniClearInvite"}) << "declined once";
    EXPECT_EQ(std::get<std::string>(java->calls[0].args[0]), "inv-2");

    TheScreens().calls.clear();
    TheScreens().screenUp = true;
    multiInvitationReceived("Friend", "inv-3");
    EXPECT_EQ(TheScreens().calls, Calls{"AskAboutInvitation"}) << "the screen that is up asks the player";
    TheScreens().calls.clear();
    TheScreens().screenUp = false;
    multiInvitationReceived("Friend", "inv-4");
    EXPECT_TRUE(TheScreens().calls.empty()) << "with no screen up, nothing asks yet";

    multiInvitationClosed();
    EXPECT_EQ(TheScreens().calls, Calls{"NetworkOff"});
}

}  // namespace
}  // namespace services::test
