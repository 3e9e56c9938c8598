// The multiplayer messages between two devices: what one sends, the other reads back through the cipher,
// in rooms of protocol versions 2 and 3; what another device could send wrongly is dropped, and no
// message, however damaged, moves a participant outside the four seats.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "arcade/sound.h"
#include "game/boot.h"
#include "game/mode.h"
#include "game/pixel.h"
#include "game/player.h"
#include "multi_fixture.h"
#include "services/multi/message.h"
#include "services/multi/room.h"
#include "services/multi/seats.h"
#include "services/multi_state.h"
#include "services/native_utils.h"
#include "storage/build_settings.h"
#include "storage/cipher.h"
#include "storage/records.h"

namespace services::test {
namespace {

using multi::MessageKind;
namespace word = multi::word;
namespace position = multi::position;

// Returns a reference into the global seat table, so a test can also set up a seat through it. The
// index is not checked here; the tests pass 0 to 2, with 0 the local participant and 1 the first
// peer to sit down.
storage::MultiHeroRecord& Seat(int n) { return storage::multiHero[static_cast<std::size_t>(n)]; }

// Runs without the MultiTest fixture, so it sets up the key itself before anything is sealed.
TEST(MultiMessageTest, EveryKindOpensWithTheSendersIdAndSeedOnly) {
    storage::init_seed_multikey();
    const Peer sender{"sender-0123456789", "", 4242};
    const std::vector<MessageWords> messages{
        RandomFrom(sender),
        BeginFrom(sender, 5, 1),
        ActiveFrom(sender, 2, 1000, 0x00400020, 3),
        ActiveFrom(sender, 3, 1000, 0x00400020, 3),
        DoneFrom(sender, 2, 5000, 900),
        DoneFrom(sender, 3, 5000, 900),
    };
    for (const MessageWords& message : messages) {
        SCOPED_TRACE(message[word::kKind]);
        // Open deciphers in place. Working on a copy keeps the message as it was sent, both for
        // comparing single words and for the attempts with a wrong id or seed.
        MessageWords words = message;
        ASSERT_TRUE(multi::Open(words, sender.id, sender.seed));
        EXPECT_EQ(words[word::kCheck], static_cast<std::int32_t>(storage::settings::kMultiCheck));
        // Relies on the numeric order of MessageKind: kinds from kActive upward have a second
        // block that repeats the kind, while the lower ones leave that word 0.
        const bool twoBlocks = message[word::kKind] >= static_cast<std::int32_t>(MessageKind::kActive);
        EXPECT_EQ(words[word::kKindAgain], twoBlocks ? message[word::kKind] : 0);
        // Compares the opened word with the sent one: they differ only if the word was enciphered.
        // In the short kinds word 1 travels in the clear, so both are equal.
        EXPECT_EQ(words[word::kIcon] != message[word::kIcon], twoBlocks)
            << "word 1 is enciphered from version 3";

        MessageWords otherId = message;
        EXPECT_FALSE(multi::Open(otherId, "another-0123456789", sender.seed));
        // The seed is tried only on the two-block kinds. A Random has to open without it, since it
        // is the message that brings the seed; the next test opens one with seed 0.
        if (twoBlocks) {
            MessageWords otherSeed = message;
            EXPECT_FALSE(multi::Open(otherSeed, sender.id, sender.seed + 1));
        }
    }
    // Alive is never sealed, so it opens for any id and seed. Kind 4, below, is refused although
    // nothing in it was damaged.
    MessageWords alive = AliveFrom(7);
    EXPECT_TRUE(multi::Open(alive, "anyone", 0));
    MessageWords unknown = multi::NewMessage(static_cast<MessageKind>(4));
    EXPECT_FALSE(multi::Open(unknown, "anyone", 0));
}

TEST(MultiMessageTest, AShortIdIsZeroFilledForTheCipher) {
    storage::init_seed_multikey();
    MessageWords words = RandomFrom(Peer{"p1", "", 7});
    MessageWords same = words;
    // The explicit length 6 keeps the four zero bytes in the view; without it the view would end
    // after "p1" and both calls would test the same thing.
    EXPECT_TRUE(multi::Open(same, std::string_view("p1\0\0\0\0", 6), 0));
    EXPECT_TRUE(multi::Open(words, "p1", 0));
    EXPECT_EQ(words[word::kSeed], 7);
}

// One device sends with the library's own calls; the other reads what went over the wire.
TEST_F(MultiTest, WhatOneDeviceSendsTheOtherReads) {
    // One process plays both devices in turn on the same globals. Each pass records the sender's
    // messages, restarts the room as the receiver and replays them.
    for (const std::int32_t version : {3, 2}) {
        SCOPED_TRACE(version);
        // The sender: seat 0 is "alpha" with its seed, on plane 4 with a boost.
        NativeUtils::startMultiGame(4, 0);
        multiInitPlayer("alpha", "Alpha");
        Seat(0).boost = multi::kBoostHeld;
        // Without this the second pass would still hold the first pass's five messages, and the
        // size check below would fail.
        java->calls.clear();
        multiSendRandom(1, 40, 99);
        multiSendBegin(1, 40, 77);
        multiVersion = version;  // as a version-2 peer's Begin would leave it
        multiIcon = 6;
        game::GameTimer = 321;
        // The shift binds before the |, so the playfield width lands in the high 16 bits and 100
        // in the low ones.
        NativeUtils::multiSendActive(1200, game::kPlayfieldWidth << 16 | 100, 0);
        NativeUtils::multiSendDone(2400);
        // Differs from the 6 that Active carried, so the receiver's emote shows which of the two
        // messages set it.
        multiIcon = 9;
        NativeUtils::multiSendAlive();
        // Copied out before the room restarts as the receiver; from here on these words are all
        // that passes from one device to the other.
        const std::vector<MessageWords> wire = sent();
        ASSERT_EQ(wire.size(), 5u);
        EXPECT_EQ(wire[2][word::kKind], static_cast<std::int32_t>(multi::ActiveKind(version)));
        EXPECT_EQ(wire[3][word::kKind], static_cast<std::int32_t>(multi::DoneKind(version)));

        // The receiver: seat 0 is "bravo"; alpha sits down and plays.
        NativeUtils::startMultiGame(1, 0);
        multiInitPlayer("bravo", "Bravo");
        multiRecvRandom("alpha", "Alpha", wire[0]);
        multiRecvBegin("alpha", "Alpha", wire[1]);
        ASSERT_EQ(multi::SeatOf("alpha"), &Seat(1));
        EXPECT_EQ(Seat(1).seed, 40);
        EXPECT_EQ(Seat(1).plane, 4);
        EXPECT_EQ(Seat(1).boost, multi::kBoostHeld);
        EXPECT_EQ(multiSeed1, 40);
        // The recorded Begin was sent before the sender's version was changed by hand, so the
        // receiver's version has to be set by hand too.
        multiVersion = version;
        multiRecvActive("alpha", wire[2]);
        EXPECT_EQ(Seat(1).score, 1200);
        EXPECT_EQ(Seat(1).emote, 6);
        multiRecvDone("alpha", wire[3]);
        EXPECT_EQ(Seat(1).score, 2400);
        EXPECT_EQ(Seat(1).done, 1);
        EXPECT_EQ(Seat(1).finishTime, 321);
        multiRecvAlive("alpha", wire[4]);
        EXPECT_EQ(Seat(1).emote, 9);
    }
}

// The lower first seed wins: 500 here against the peer's 300 leaves multiSeed1 at 300, while
// multiSeed2 keeps the local 777.
TEST_F(MultiTest, AVersionTwoPeerIsFollowedAndTheRoomDrawsFromTheSecondSeed) {
    multiSendBegin(1, 500, 777);
    const Peer old{"old-device", "Old", 300};
    multiRecvBegin(old.id, old.name, BeginFrom(old, 1, 0, 2));
    EXPECT_EQ(multiVersion, 2);
    EXPECT_EQ(multiSeed1, 300);
    EXPECT_EQ(multiSeed2, 777);

    multiRecvActive(old.id, ActiveFrom(old, 3, 800, 0, 0));
    EXPECT_EQ(Seat(1).score, 0) << "a version-3 message in a version-2 room fails";
    multiRecvActive(old.id, ActiveFrom(old, 2, 800, 0, 0));
    EXPECT_EQ(Seat(1).score, 800);

    NativeUtils::multiSendActive(10, 0, 0);
    NativeUtils::multiSendDone(20);
    const std::vector<MessageWords> wire = sent();
    // The local Begin is message 0, so the Active and the Done are at 1 and 2.
    ASSERT_EQ(wire.size(), 3u);
    EXPECT_EQ(wire[1][word::kKind], static_cast<std::int32_t>(MessageKind::kActiveShort));
    EXPECT_EQ(wire[2][word::kKind], static_cast<std::int32_t>(MessageKind::kDoneShort));
}

// The counterpart of the test above: a room at version 2 refuses the long kinds, but a room still
// at version 3 accepts a short one.
TEST_F(MultiTest, AShortKindFromAPeerWhoseBeginIsLateIsUnderstood) {
    const Peer old{"old-device", "Old", 300};
    join(old);
    // The Random sent by join carries a seed but no version, so the room does not yet know that
    // this peer is older.
    ASSERT_EQ(multiVersion, 3);
    multiRecvActive(old.id, ActiveFrom(old, 2, 650, 0, 0));
    EXPECT_EQ(Seat(1).score, 650);
}

TEST_F(MultiTest, WhatAnotherDeviceSendsWronglyIsDropped) {
    const Peer seated{"seated", "Seated", 100};
    join(seated);
    const Peer stranger{"stranger", "Stranger", 200};
    // Properly sealed by the seated peer; it goes wrong only when delivered under the stranger's
    // id, which does not match the seal.
    MessageWords forged = ActiveFrom(seated, 3, 900, 0, 4);
    MessageWords wrongKind = DoneFrom(seated, 3, 900, 10);
    MessageWords damaged = ActiveFrom(seated, 3, 900, 0, 4);
    // A single flipped bit after sealing is enough for the message to be refused.
    damaged[6] ^= 1;
    // The call is kept as a closure so that it runs inside its own trace and after the seat has
    // been copied.
    struct Case {
        const char* what;
        std::function<void()> send;
    };
    // Most cases spoil one thing in a message that would otherwise be accepted. Planes run from 0
    // to 5, so 6 is the first one refused.
    const std::vector<Case> cases{
        {"eight words",
         [&] {
             // A valid Active cut to eight words, so that its length is the only reason to drop
             // it.
             const MessageWords words = ActiveFrom(seated, 3, 900, 0, 4);
             multiRecvActive(seated.id, std::span(words).first(8));
         }},
        {"no words", [&] { multiRecvDone(seated.id, {}); }},
        {"a plane past the sixth", [&] { multiRecvBegin(seated.id, seated.name, BeginFrom(seated, 6, 0)); }},
        {"a plane byte of 255", [&] { multiRecvBegin(seated.id, seated.name, BeginFrom(seated, 255, 0)); }},
        {"another sender's id", [&] { multiRecvActive(seated.id, ActiveFrom(stranger, 3, 900, 0, 4)); }},
        {"the room names another sender", [&] { multiRecvActive(stranger.id, forged); }},
        {"a Done given as Active", [&] { multiRecvActive(seated.id, wrongKind); }},
        {"a damaged word", [&] { multiRecvActive(seated.id, damaged); }},
        {"an Alive from a stranger", [&] { multiRecvAlive(stranger.id, AliveFrom(5)); }},
        {"a Random failing the check",
         [&] {
             MessageWords words = RandomFrom(stranger);
             words[word::kCheck] ^= 1;
             multiRecvRandom(stranger.id, stranger.name, words);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A copy, not a reference: the seat as it was before this case, to compare with
        // afterwards.
        const storage::MultiHeroRecord before = Seat(1);
        c.send();
        EXPECT_EQ(Seat(1).score, before.score);
        EXPECT_EQ(Seat(1).emote, before.emote);
        EXPECT_EQ(Seat(1).plane, before.plane);
        EXPECT_EQ(Seat(1).done, before.done);
        // Seat 1 is taken, so a stranger let in by mistake would show up in seat 2.
        EXPECT_FALSE(multi::Seated(Seat(2))) << "no seat is taken";
    }
}

TEST_F(MultiTest, AFifthParticipantChangesNothing) {
    // Three peers beside the local participant fill all four seats.
    for (int n = 1; n <= 3; ++n) join(Peer{"peer-" + std::to_string(n), "", 100 * n});
    const std::int32_t lowest = multiSeed1;
    // Seed 1 is below the 100, 200 and 300 of the seated peers, so multiSeed1 would drop to 1 if
    // the fifth were counted.
    join(Peer{"fifth", "", 1});
    EXPECT_EQ(multi::SeatOf("fifth"), nullptr);
    EXPECT_EQ(multiSeed1, lowest);
}

TEST_F(MultiTest, ActiveMovesTheRemotePlaneOnlyInPlay) {
    const Peer peer{"peer", "Peer", 900};
    join(peer);
    // A reference to the live plane, so the checks below see what each message changes.
    game::_player& plane = *multi::RemotePlayer(Seat(1));
    // One word carries x 150 above the shift, y 200 below it and the hit flag.
    const std::uint32_t word5 = (150u << position::kXShift) | 200u | position::kHit;

    multiRecvActive(peer.id, ActiveFrom(peer, 3, 100, word5, 2));
    EXPECT_EQ(plane.steering.targetX, 0) << "outside play only the score and the emote";
    EXPECT_EQ(plane.damageFlash, 0);
    EXPECT_EQ(Seat(1).score, 100);
    EXPECT_EQ(Seat(1).emote, 2);

    game::SystemMode = game::kSystemGame;
    game::NowGameMode = game::GameModeGame;
    // Cleared so that the 113 expected below can come only from this message's hit.
    arcade::EffectFramePost = {};
    // Score 90 is below the 100 already held and icon 0 means none, so only the position and the
    // hit may take effect.
    multiRecvActive(peer.id, ActiveFrom(peer, 3, 90, word5, 0));
    EXPECT_EQ(plane.steering.targetX, 150);
    EXPECT_EQ(plane.steering.targetY, 200);
    EXPECT_EQ(plane.damageFlash, 60);
    EXPECT_EQ(arcade::EffectFramePost[0], 113);
    EXPECT_EQ(Seat(1).score, 100) << "a score only rises";
    EXPECT_EQ(Seat(1).emote, 2) << "no icon keeps the emote";

    // The earlier hit left 60 here; starting from 0 shows whether this message's hit is ignored
    // while its position is still followed.
    plane.damageFlash = 0;
    game::StageEnd = 1;
    multiRecvActive(peer.id, ActiveFrom(peer, 3, 90, (10u << position::kXShift) | position::kHit, 0));
    EXPECT_EQ(plane.steering.targetX, 10);
    EXPECT_EQ(plane.damageFlash, 0) << "no events once the stage has ended";
}

TEST_F(MultiTest, DoneFliesTheRemotePlaneOff) {
    const Peer peer{"peer", "Peer", 900};
    join(peer);
    // Cleared after join, so that the scores bit checked at the end must come from Done.
    multiUpdate = 0;
    multiRecvDone(peer.id, DoneFrom(peer, 3, 7000, 4321));
    // SetUp left the game outside play, so Done, unlike Active, acts on the remote plane there as
    // well.
    const game::_player& plane = *multi::RemotePlayer(Seat(1));
    EXPECT_EQ(plane.state, game::playerstate::kFlyingInGame);
    EXPECT_EQ(plane.finished, 1);
    EXPECT_EQ(Seat(1).done, 1);
    EXPECT_EQ(Seat(1).finishTime, 4321);
    EXPECT_EQ(multiUpdate & kMultiUpdateScores, kMultiUpdateScores);
}

// Messages of every length and content, true ones cut short among them, from known and unknown
// senders: none may fault, and the seats stay a valid arrangement of the four player records.
TEST_F(MultiTest, DamagedMessagesNeverLeaveTheFourSeats) {
    // The fixed seed replays the same rounds on each run of one build. Another compiler may draw a
    // different sequence, because the order in which function arguments are evaluated is
    // unspecified.
    std::mt19937 random(7261);
    // More ids than seats, so that the room fills up and turns senders away. The odd ones are the
    // local id, an empty one, one of 300 characters, bytes that are not UTF-8, and one that reads
    // as "peer-a" if cut at its zero byte.
    const std::vector<std::string> ids{"peer-a",
                                       "peer-b",
                                       "peer-c",
                                       "peer-d",
                                       kLocalId,
                                       "",
                                       std::string(300, 'x'),
                                       "\xff\xfe\x80",
                                       std::string("peer-a\0hidden", 13)};
    // Mixes arbitrary values with both ends of the range, where arithmetic could overflow, and
    // with 0 to 15, which often pass as real field values.
    auto anyWord = [&] {
        switch (random() % 4) {
            case 0:
                return static_cast<std::int32_t>(random());
            case 1:
                return std::numeric_limits<std::int32_t>::min();
            case 2:
                return std::numeric_limits<std::int32_t>::max();
            default:
                return static_cast<std::int32_t>(random() % 16);
        }
    };
    // In play, an accepted Active also moves the remote plane, so that path is exercised too.
    game::SystemMode = game::kSystemGame;
    game::NowGameMode = game::GameModeGame;
    for (int round = 0; round < 4000; ++round) {
        const std::string& id = ids[random() % ids.size()];
        // With only five seeds, an Active or Done often carries the seed its sender was seated
        // with and gets past the cipher.
        const Peer peer{id, id, static_cast<std::int32_t>(random() % 5)};
        std::vector<std::int32_t> message;
        switch (random() % 3) {
            case 0: {
                const MessageWords words = random() % 2
                                               ? RandomFrom(peer)
                                               : BeginFrom(peer, static_cast<std::int32_t>(random() % 6), 1);
                // Keeps the first 0 to 9 words.
                message.assign(words.begin(), words.begin() + random() % 10);
                break;
            }
            case 1: {
                const MessageWords words =
                    random() % 2
                        ? ActiveFrom(peer, 3, anyWord(), static_cast<std::uint32_t>(random()), anyWord())
                        : DoneFrom(peer, 2 + static_cast<std::int32_t>(random() % 2), anyWord(), anyWord());
                message.assign(words.begin(), words.end());
                break;
            }
            default:
                message.resize(random() % 13);
                for (std::int32_t& w : message) w = anyWord();
        }
        // Drawn independently of the message built above, so a Begin may well arrive as a Done.
        // Participants also leave, and the room's version changes between messages.
        switch (random() % 8) {
            case 0:
                multiRecvRandom(id, id, message);
                break;
            case 1:
                multiRecvBegin(id, id, message);
                break;
            case 2:
                multiRecvActive(id, message);
                break;
            case 3:
                multiRecvDone(id, message);
                break;
            case 4:
                multiRecvAlive(id, message);
                break;
            case 5:
                multiRemovePlayer(id);
                break;
            case 6:
                nativeMultiState(anyWord(), anyWord());
                break;
            default:
                multiVersion = 2 + static_cast<std::int32_t>(random() % 2);
        }
        // The local id is among those removed and replayed, yet the room must never become empty.
        ASSERT_GE(partiCount, 1);
        ASSERT_LE(partiCount, storage::kMultiParticipantCount);
        std::set<std::int32_t> records;
        std::set<std::int32_t> ranks;
        for (const storage::MultiHeroRecord& seat : storage::multiHero) {
            // The length limits hold for empty seats too, so they are checked before those are
            // skipped.
            ASSERT_LE(seat.id.size(), storage::kMaxParticipantIdLength);
            ASSERT_LE(seat.name.size(), storage::kMaxParticipantNameLength);
            if (!multi::Seated(seat)) continue;
            ASSERT_GE(seat.plane, 0);
            ASSERT_LT(seat.plane, storage::kPlaneCount);
            // insert reports false for a value already in the set, so two seats sharing a rank
            // fail here; the next check does the same for player records.
            ASSERT_TRUE(ranks.insert(seat.rank).second) << "round " << round;
            ASSERT_TRUE(records.insert(seat.playerIndex).second) << "round " << round;
            ASSERT_GE(seat.playerIndex, 0);
            ASSERT_LT(seat.playerIndex, game::kPlayers);
        }
        // Catches a gap in the ranks: three seats must end at 2, so 0, 1 and 3 would fail.
        ASSERT_EQ(*ranks.rbegin(), static_cast<std::int32_t>(ranks.size()) - 1) << "round " << round;
    }
}

}  // namespace
}  // namespace services::test
