// The desktop's multiplayer rooms, several games in one process over loopback: the first game hosts and
// the others join, their seats, the start when the room is full or after the delay, messages relayed
// with the sender the host knows, games leaving (politely or by going silent), the host going, and junk
// sent at the host's port. Each game here answers the room as the library would, without the library.
#include "desktop/standins/room/room.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <random>
#include <set>

#include "desktop/standins/room/library.h"
#include "desktop/standins/room/net.h"
#include "desktop/standins/room/wire.h"
#include "services/fixture.h"
#include "services/multi/message.h"
#include "services/multi/seats.h"
#include "services/multi_state.h"
#include "services/native_utils.h"

namespace desktop {
namespace {

using namespace std::chrono_literals;
using room::kEveryone;
using services::MessageWords;

// An upper bound, not a delay: a wait ends as soon as its condition holds, so only a failing test
// takes this long. It must stay well above the fixture's 1500 ms limits, since some tests wait for
// those to run out.
constexpr auto kPatience = 10s;
// A message carries its kind in its first word; received() and countLocked() compare words[0] with
// these values.
constexpr std::int32_t kRandomKind = 0;
constexpr std::int32_t kBeginKind = 1;
constexpr std::int32_t kActiveKind = 12;

// A loopback port no one is using now.
int FreePort() {
    const int s = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // The port is left at zero, which makes the system choose a free one when binding; getsockname
    // then reads it back. The socket is of the datagram kind because ENet runs over UDP, whose
    // ports are separate from those of TCP. Closing it leaves the port free for the room under
    // test.
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(s);
    return ntohs(address.sin_port);
}

// A raw ENet connection's first event is its connection. ENet resends only while it is being served, so
// it is served in short steps.
bool Connected(ENetHost* host) {
    ENetEvent event;
    // At most 500 steps of 10 ms, so about five seconds. The first event decides: if it is a
    // disconnection, the attempt has failed and there is no point in waiting on.
    for (int step = 0; step < 500; ++step) {
        if (enet_host_service(host, &event, 10) > 0) return event.type == ENET_EVENT_TYPE_CONNECT;
    }
    return false;
}

// One message as the room delivered it: the sender's id and name are those passed by the room, not
// anything read from the words.
struct Received {
    std::string id;
    std::string name;
    MessageWords words;
};

// One game: what its room reported, and the library's answers to the room's requests.
class Game final : public RoomReports {
    // The return type is plain auto, so the result is a copy made under the lock. A test can go on
    // using it while the room's thread records more reports.
    template <typename F>
    auto locked(F f) {
        std::lock_guard lock(m_mutex);
        return f();
    }
    // Changes the fields under the lock and notifies after releasing it, so a woken waiter can
    // take the mutex at once. A report that changed a field without going through here could leave
    // a wait sleeping until its time limit.
    template <typename F>
    void record(F f) {
        {
            std::lock_guard lock(m_mutex);
            f();
        }
        m_changed.notify_all();
    }

  public:
    // The room keeps reporting to this very object, so a Game must stay where it was built;
    // openGames() therefore holds each one through a unique_ptr.
    Game(std::string name, const RoomSettings& settings) : m_name(std::move(name)), m_room(*this, settings) {}

    void open() { m_room.open(m_name); }
    void close() { m_room.close(); }
    void send(std::int32_t to, MessageWords words) { m_room.send(to, words); }

    // Waits until `done` holds for what was reported.
    bool waitFor(const std::function<bool()>& done) {
        // The condition is tested before any waiting, so a report that has already arrived counts,
        // and once more when time runs out, which gives the result. It runs with this game's lock
        // held and may ask another game too, as with joiner.id(). That cannot deadlock, because a
        // report takes no lock but its own game's.
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, kPatience, done);
    }
    bool waitForState(std::int32_t state, std::int32_t others) {
        // Compares the latest state and count, both read under one lock. A state that has already
        // been passed is missed here; states() keeps the history.
        return waitFor([&] { return m_state == state && m_others == others; });
    }
    bool waitForMessage(std::int32_t kind, const std::string& from) {
        // Also true for a message that came before the call, so this does not wait for a further
        // one of the same kind and sender. Tests that need a certain number compare count()
        // instead.
        return waitFor([&] { return countLocked(kind, from) > 0; });
    }

    std::int32_t others() {
        return locked([&] { return m_others; });
    }
    std::vector<std::int32_t> states() {
        return locked([&] { return m_states; });
    }
    std::string id() {
        return locked([&] { return m_id; });
    }
    std::string ownName() {
        return locked([&] { return m_ownName; });
    }
    // The seat number is what follows the last hyphen of the id: for "pilot-2" the hyphen is at 5,
    // so the text from 6 on gives 2. The game must be seated already, since an empty id leaves
    // nothing to convert and std::stoi throws.
    std::int32_t seat() { return std::stoi(id().substr(id().rfind('-') + 1)); }
    std::vector<std::string> removed() {
        return locked([&] { return m_removed; });
    }
    std::vector<std::string> notices() {
        return locked([&] { return m_notices; });
    }
    std::pair<std::int32_t, std::int32_t> beginSeeds() {
        return locked([&] { return m_beginSeeds; });
    }
    std::int32_t ownSeed() {
        return locked([&] { return m_seed; });
    }
    std::vector<Received> received(std::int32_t kind) {
        return locked([&] {
            // Kept in order of arrival, which is what lets tests pick the first or second message
            // by index.
            std::vector<Received> found;
            for (const Received& r : m_received)
                if (r.words[0] == kind) found.push_back(r);
            return found;
        });
    }
    std::size_t count(std::int32_t kind, const std::string& from) {
        return locked([&] { return countLocked(kind, from); });
    }

    void state(std::int32_t state, std::int32_t others) override {
        record([&] {
            m_state = state;
            m_others = others;
            // Each report is appended, even one that repeats the state with a different count, so
            // the tests that compare the whole list also check that nothing was reported twice.
            m_states.push_back(state);
        });
    }
    void initPlayer(const std::string& id, const std::string& name) override {
        record([&] {
            m_id = id;
            m_ownName = name;
        });
    }
    void removePlayer(const std::string& id) override {
        record([&] { m_removed.push_back(id); });
    }
    void sendRandom(std::int32_t to, std::int32_t seed, std::int32_t) override {
        // The seed is recorded before it is sent, so ownSeed() is already right when another game
        // receives it. The lock is released before the call into the room, which keeps this mutex
        // from ever being held while the room does its work.
        record([&] { m_seed = seed; });
        m_room.send(to, {kRandomKind, seed});
    }
    void sendBegin(std::int32_t to, std::int32_t seed1, std::int32_t seed2) override {
        // Keeps the two seeds as given, so a test can compare them between games. As with the
        // random seed, recording comes first and sending happens outside the lock.
        record([&] { m_beginSeeds = {seed1, seed2}; });
        m_room.send(to, {kBeginKind, seed1, seed2});
    }
    void received(const std::string& id, const std::string& name, const MessageWords& words) override {
        record([&] { m_received.push_back({id, name, words}); });
    }
    void notice(const std::string& text) override {
        record([&] { m_notices.push_back(text); });
    }

  private:
    // Takes no lock itself: the caller must hold the mutex, as count() and the wait conditions do.
    std::size_t countLocked(std::int32_t kind, const std::string& from) const {
        return static_cast<std::size_t>(
            std::count_if(m_received.begin(), m_received.end(),
                          [&](const Received& r) { return r.words[0] == kind && r.id == from; }));
    }

    // The waits' conditions read through the same accessors as the tests.
    std::recursive_mutex m_mutex;
    // The plain std::condition_variable accepts only a lock on std::mutex, so a recursive mutex
    // needs this variant.
    std::condition_variable_any m_changed;
    std::string m_name;
    std::int32_t m_state = 0;
    // No real count, so a wait for zero others cannot succeed before the first report.
    std::int32_t m_others = -1;
    std::vector<std::int32_t> m_states;
    std::string m_id;
    std::string m_ownName;
    std::int32_t m_seed = 0;
    std::pair<std::int32_t, std::int32_t> m_beginSeeds;
    std::vector<std::string> m_removed;
    std::vector<std::string> m_notices;
    std::vector<Received> m_received;
    Room m_room;  // last: its thread reports into the fields above
};

class RoomTest : public ::testing::Test {
  protected:
    // The default start delay of 60 s is far longer than any wait here, so a room that starts
    // under it must have started because it was full. A test of the delay itself passes a short
    // one.
    RoomSettings settings(std::chrono::milliseconds startDelay = 60s) {
        return {.host = "127.0.0.1",
                .port = port,
                .startDelay = startDelay,
                .silenceLimit = 1500ms,
                .answerLimit = 1500ms};
    }
    // Games opened one after another, each once the one before is seated.
    std::vector<std::unique_ptr<Game>> openGames(const std::vector<std::string>& names,
                                                 const RoomSettings& s) {
        // Waiting for each game before opening the next fixes the roles: the first name is the
        // host, and the rest join in order. A game counts as seated once initPlayer() has given it
        // an id. The checks are of the EXPECT kind because ASSERT cannot be used in a function
        // that returns a value.
        std::vector<std::unique_ptr<Game>> games;
        for (const std::string& name : names) {
            games.push_back(std::make_unique<Game>(name, s));
            games.back()->open();
            EXPECT_TRUE(games.back()->waitFor([&] { return !games.back()->id().empty(); })) << name;
        }
        // Each game counts the others and not itself: with four names every game must reach 3, and
        // a single game must report 0.
        const auto others = static_cast<std::int32_t>(names.size()) - 1;
        for (auto& game : games) EXPECT_TRUE(game->waitFor([&] { return game->others() == others; }));
        return games;
    }

    // GoogleTest builds a new fixture for each test, so each test gets its own port, while all
    // games within one test share it and so meet.
    int port = FreePort();
};

TEST_F(RoomTest, TwoGamesMeetTradeSeedsAndStartAfterTheDelay) {
    auto games = openGames({"Ann", "Bob"}, settings(300ms));
    Game& host = *games[0];
    Game& joiner = *games[1];
    EXPECT_NE(host.id(), joiner.id());
    EXPECT_EQ(host.ownName(), "Ann");
    ASSERT_TRUE(host.waitForState(kRoomStarted, 1));
    ASSERT_TRUE(joiner.waitForState(kRoomStarted, 1));
    // The host is first connected alone and then sees someone join. The joiner enters a room that
    // already has a player, so it goes from forming straight to peers joining.
    EXPECT_EQ(host.states(),
              (std::vector<std::int32_t>{kRoomForming, kRoomConnected, kRoomPeersJoining, kRoomStarted}));
    EXPECT_EQ(joiner.states(), (std::vector<std::int32_t>{kRoomForming, kRoomPeersJoining, kRoomStarted}));

    // Each learns the other's seed, named as the host knows it; both draw the stage from the same seeds.
    ASSERT_TRUE(host.waitForMessage(kRandomKind, joiner.id()));
    ASSERT_TRUE(joiner.waitForMessage(kRandomKind, host.id()));
    EXPECT_EQ(host.received(kRandomKind)[0].name, "Bob");
    EXPECT_EQ(host.received(kRandomKind)[0].words[1], joiner.ownSeed());
    EXPECT_EQ(host.beginSeeds(), joiner.beginSeeds());
    // The smaller seed comes first whichever game drew it: seeds of 90 and 40 would give 40 as the
    // first value in both games. This order is what lets games agree without further talk.
    EXPECT_EQ(host.beginSeeds().first, std::min(host.ownSeed(), joiner.ownSeed()));
    ASSERT_TRUE(host.waitForMessage(kBeginKind, joiner.id()));

    joiner.send(kEveryone, {kActiveKind, 7});
    joiner.send(host.seat(), {kActiveKind, 8});
    // One message went to everyone and one to the host's seat, so two must arrive. The index below
    // relies on messages from one sender keeping their order.
    ASSERT_TRUE(host.waitFor([&] { return host.count(kActiveKind, joiner.id()) == 2; }));
    EXPECT_EQ(host.received(kActiveKind)[1].words[1], 8);
    // Checked after the host has received both messages, so the relay has already handled them.
    EXPECT_EQ(joiner.count(kActiveKind, joiner.id()), 0u) << "no echo to the sender";
}

TEST_F(RoomTest, FourGamesStartAtOnceAndAFifthOpensTheNextRoom) {
    // With the long default delay, reaching the started state within the wait shows that the
    // fourth player triggered it.
    auto games = openGames({"Ann", "Bob", "Cid", "Dee"}, settings());
    std::set<std::string> ids;
    for (auto& game : games) {
        ASSERT_TRUE(game->waitForState(kRoomStarted, 3));
        ids.insert(game->id());
    }
    EXPECT_EQ(ids.size(), 4u);
    for (auto& game : games) {
        EXPECT_EQ(game->beginSeeds(), games[0]->beginSeeds());
        // Covers all twelve ordered pairs: each of the four games must hear the begin message of
        // the three others.
        for (auto& other : games) {
            if (other != game) {
                EXPECT_TRUE(game->waitForMessage(kBeginKind, other->id()));
            }
        }
    }

    // One addressee: only it hears; everyone: all three others, each from the right sender.
    games[2]->send(games[3]->seat(), {kActiveKind, 1});
    games[1]->send(kEveryone, {kActiveKind, 2});
    for (int g : {0, 2, 3}) ASSERT_TRUE(games[g]->waitForMessage(kActiveKind, games[1]->id()));
    // Wait for the addressee before checking that the other two got nothing; otherwise the zero
    // could merely mean that nothing had been relayed yet.
    ASSERT_TRUE(games[3]->waitForMessage(kActiveKind, games[2]->id()));
    EXPECT_EQ(games[0]->count(kActiveKind, games[2]->id()) + games[1]->count(kActiveKind, games[2]->id()),
              0u);

    Game late("Eve", settings());
    late.open();
    // Connected with no others is the state of a game that hosts alone, so Eve has a room of her
    // own although she used the same port.
    ASSERT_TRUE(late.waitForState(kRoomConnected, 0)) << "a started room takes no one";
}

TEST_F(RoomTest, AGameThatLeavesOrGoesSilentIsRemoved) {
    auto games = openGames({"Ann", "Bob", "Cid"}, settings());
    ASSERT_TRUE(games[0]->waitForState(kRoomPeersJoining, 2));
    // Taken before the game closes, for comparison with the id the others report as removed.
    const std::string bob = games[1]->id();
    games[1]->close();
    for (int g : {0, 2}) {
        // The removals are read as soon as the new count is seen, so the room has to report the
        // removed player before the state. Comparing the whole list also catches a removal
        // reported twice.
        ASSERT_TRUE(games[g]->waitForState(kRoomPeersJoining, 1));
        EXPECT_EQ(games[g]->removed(), std::vector<std::string>{bob});
    }

    // A game killed without a goodbye: the host gives it up at the silence limit.
    auto address = room::RoomAddress(settings());
    ASSERT_TRUE(address);
    {
        room::HostPtr silent = room::MakeHost(nullptr, 1);
        ENetPeer* peer = enet_host_connect(silent.get(), &*address, 1, 0);
        ASSERT_TRUE(Connected(silent.get()));
        room::SendTo(peer, room::Encode(room::Hello{.version = room::kWireVersion, .name = "Ghost"}));
        // Nothing serves this connection any more, so the queued greeting has to be pushed out
        // here. Without it the ghost would never be seated and the count would not rise to 2.
        enet_host_flush(silent.get());
        ASSERT_TRUE(games[0]->waitForState(kRoomPeersJoining, 2));
        enet_peer_reset(peer);  // gone without a word
    }
    // The silence limit of 1500 ms has to pass first, which fits within the wait.
    ASSERT_TRUE(games[0]->waitForState(kRoomPeersJoining, 1));
    ASSERT_TRUE(games[2]->waitForState(kRoomPeersJoining, 1));
    // Bob, who left politely, and the ghost, who was given up: both reach the games as the same
    // kind of removal.
    EXPECT_EQ(games[2]->removed().size(), 2u);
}

TEST_F(RoomTest, TheHostGoingLosesTheRoomAndItsOwnGameLeavingDoesNot) {
    auto games = openGames({"Ann", "Bob", "Cid"}, settings());
    // The host's own game leaves: the others stay connected and still hear each other.
    const std::string ann = games[0]->id();
    // Closing ends only Ann's part as a player. The Game object and its room live on, so the
    // others can still be relayed to each other through it.
    games[0]->close();
    ASSERT_TRUE(games[1]->waitForState(kRoomPeersJoining, 1));
    EXPECT_EQ(games[1]->removed(), std::vector<std::string>{ann});
    games[2]->send(kEveryone, {kActiveKind, 3});
    ASSERT_TRUE(games[1]->waitForMessage(kActiveKind, games[2]->id()));

    // The host's program ends: its games lose the room, and one of them can host the next.
    games[0].reset();
    for (int g : {1, 2}) {
        // Losing the host takes away every other player at once, so the count falls to zero. The
        // notice is read right after the state is seen, and so must have been reported before it.
        ASSERT_TRUE(games[g]->waitForState(kRoomConnectionLost, 0));
        EXPECT_FALSE(games[g]->notices().empty());
    }
    // The next host is opened and waited for before the other game, so it is certain which of the
    // two hosts and which joins.
    games[1]->open();
    ASSERT_TRUE(games[1]->waitForState(kRoomConnected, 0));
    games[2]->open();
    ASSERT_TRUE(games[2]->waitForState(kRoomPeersJoining, 1));
}

TEST_F(RoomTest, NoHostAtAnAddressOfAnotherComputerFailsTheRoom) {
    RoomSettings elsewhere = settings();
    elsewhere.host = "192.0.2.1";  // documentation range: never this computer, never answers
    // Shortened so that the attempt is given up quickly instead of after the fixture's 1500 ms.
    elsewhere.answerLimit = 300ms;
    Game game("Ann", elsewhere);
    game.open();
    ASSERT_TRUE(game.waitForState(kRoomFailed, 0));
    // The colon after the address checks that the notice goes on to name the port. Using at()
    // turns a missing notice into a test failure rather than a read past the end.
    EXPECT_NE(game.notices().at(0).find("192.0.2.1:"), std::string::npos);
}

TEST_F(RoomTest, JunkAtTheHostsPortChangesNothing) {
    auto games = openGames({"Ann"}, settings());
    // A fixed seed, so each run sends the same bytes and a failure can be repeated.
    std::mt19937 random(7261);
    // Datagrams of random bytes, some shaped like ENet's.
    const int s = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<std::uint16_t>(port));
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    for (int i = 0; i < 2000; ++i) {
        // Lengths run from 0 to 1499, so empty datagrams are included.
        std::vector<std::uint8_t> junk(random() % 1500);
        for (auto& b : junk) b = static_cast<std::uint8_t>(random());
        ::sendto(s, junk.data(), junk.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    }
    ::close(s);

    // Connections that send malformed requests are ended; one of another version is refused.
    auto address = room::RoomAddress(settings());
    ASSERT_TRUE(address);
    // Three broken requests written by hand, then two well-formed ones that are wrong in context:
    // data from a connection that never said hello, and a hello with a version one higher than the
    // host's.
    const std::vector<room::Bytes> requests{
        {},
        {static_cast<std::uint8_t>(room::PacketType::kHello)},
        {static_cast<std::uint8_t>(room::PacketType::kHello), room::kWireVersion, 200, 'x'},
        room::Encode(room::Data{.to = kEveryone, .words = {kActiveKind}}),
        room::Encode(room::Hello{.version = room::kWireVersion + 1, .name = "Old"}),
    };
    for (const room::Bytes& request : requests) {
        room::HostPtr client = room::MakeHost(nullptr, 1);
        ENetPeer* peer = enet_host_connect(client.get(), &*address, 1, 0);
        ASSERT_TRUE(Connected(client.get()));
        ENetEvent event;
        room::SendTo(peer, request);
        bool ended = false;
        // Up to 200 steps of 10 ms give the host about two seconds to end the connection. A packet
        // may come before that, but only a refusal, and the receiver has to destroy it. An end
        // without any packet is accepted too.
        for (int i = 0; i < 200 && !ended; ++i) {
            if (enet_host_service(client.get(), &event, 10) > 0) {
                if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                    EXPECT_EQ(room::TypeOf(room::BytesOf(event.packet)), room::PacketType::kRefused);
                    enet_packet_destroy(event.packet);
                }
                ended = event.type == ENET_EVENT_TYPE_DISCONNECT;
            }
        }
        EXPECT_TRUE(ended) << request.size();
    }

    // The whole history is compared, so even a brief appearance of a player caused by the junk
    // would fail. Bob then joins to show that the host still takes new games.
    EXPECT_EQ(games[0]->states(), (std::vector<std::int32_t>{kRoomForming, kRoomConnected}));
    Game joiner("Bob", settings());
    joiner.open();
    ASSERT_TRUE(joiner.waitForState(kRoomPeersJoining, 1));
    ASSERT_TRUE(games[0]->waitForState(kRoomPeersJoining, 1));
}

TEST(RoomWireTest, PacketsReadWholeOrNotAtAll) {
    // The negative seed checks that the sign survives the trip through bytes.
    const room::Welcome welcome{.seat = 9, .seed = -5, .others = {{1, "Ann"}, {4, "Bob"}}};
    room::Bytes bytes = room::Encode(welcome);
    const auto read = room::DecodeWelcome(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->seat, 9u);
    EXPECT_EQ(read->seed, -5);
    EXPECT_EQ(read->others, welcome.others);
    // Tries every proper prefix, from no bytes up to one byte short, so no field can be read past
    // the end of a cut packet.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut)
        EXPECT_FALSE(room::DecodeWelcome(std::span(bytes).first(cut))) << cut;
    bytes.push_back(0);
    EXPECT_FALSE(room::DecodeWelcome(bytes)) << "a byte left over";

    // A room has four seats, so a newcomer can be told of three others at most; a list of four
    // must be refused even though the packet is whole.
    room::Bytes full = room::Encode(room::Welcome{.others = {{1, "a"}, {2, "b"}, {3, "c"}, {4, "d"}}});
    EXPECT_FALSE(room::DecodeWelcome(full)) << "more others than a room holds";
    room::Bytes data = room::Encode(room::Data{.to = 3, .words = {1, 2, 3, 4, 5, 6, 7, 8, 9}});
    // One byte of type, four for the addressee and nine words of four bytes: 41 in all. Removing
    // four leaves 37, which is exactly eight words, so the word count itself must be checked and
    // not just whether the length divides evenly.
    EXPECT_EQ(data.size(), 1u + 4u + 9u * 4u);
    data.resize(data.size() - 4);
    EXPECT_FALSE(room::DecodeData(data)) << "eight words";
    EXPECT_FALSE(room::DecodeRelay(room::Encode(room::Data{}))) << "another type";
}

TEST(RoomWireTest, NamesAreCleanedAndCutToTheirField) {
    struct Case {
        std::string in;
        std::string out;
    };
    const std::string korean = "\xED\x8C\x8C\xEC\x9D\xBC\xEB\x9F\xBF";  // three characters, nine bytes
    std::string longKorean;
    for (int i = 0; i < 13; ++i) longKorean += korean;  // 117 bytes
    // Control characters and invalid UTF-8 are dropped and the rest is kept. The default name is
    // chosen after cleaning, so a name made only of control characters gets it just as an empty
    // one does. The long name is cut between characters: 111 bytes are 37 whole characters of
    // three bytes, and a 38th would need 114.
    const std::vector<Case> cases{
        {"Ann", "Ann"},
        {"", "Pilot"},
        {"A\nB\tC\x7F", "ABC"},
        {"bad\xFF\xC0\x80utf", "badutf"},
        {"\xED\xA0\x80x", "x"},  // a surrogate
        {longKorean, longKorean.substr(0, 111)},
        {"\x01\x02", "Pilot"},
    };
    for (const Case& c : cases) EXPECT_EQ(room::CleanName(c.in), c.out) << c.in;
}

// The reports reach the library's own callbacks: the state and count, the local seat, a seating message.
class RoomLibraryTest : public services::test::ServicesTest {};

TEST_F(RoomLibraryTest, ReportsReachTheLibrary) {
    std::vector<std::string> toasts;
    // The first argument decides where the work for the library runs. Here it runs at once on the
    // calling thread, so each effect can be checked on the next line without waiting.
    room::LibraryReports reports([](std::function<void()> work) { work(); },
                                 [&](const std::string& text) { toasts.push_back(text); });
    services::NativeUtils::startMultiGame(2, 0);
    reports.state(kRoomPeersJoining, 1);
    EXPECT_EQ(services::multiStateNew, kRoomPeersJoining);
    // The room reports the others only, while the library counts the local player too: 1 + 1 = 2.
    EXPECT_EQ(services::partiCount, 2);
    reports.initPlayer("pilot-1", "Ann");
    EXPECT_EQ(storage::multiHero[0].id, "pilot-1");
    reports.sendRandom(kEveryone, 40, 0);
    EXPECT_EQ(storage::multiHero[0].seed, 40);
    // Builds the message another game would send: the seed is filled in first, then the message is
    // sealed with its sender's id. Receiving it is what gives "pilot-2" a seat.
    services::MessageWords random = services::multi::NewMessage(services::multi::MessageKind::kRandom);
    random[services::multi::word::kSeed] = 90;
    services::multi::Seal(random, "pilot-2", 0);
    reports.received("pilot-2", "Bob", random);
    const storage::MultiHeroRecord* bob = services::multi::SeatOf("pilot-2");
    ASSERT_TRUE(bob);
    EXPECT_EQ(bob->name, "Bob");
    EXPECT_EQ(bob->seed, 90);
    reports.removePlayer("pilot-2");
    // Looked up afresh instead of through the earlier pointer, which referred to a seat that has
    // now been given up.
    EXPECT_FALSE(services::multi::SeatOf("pilot-2"));
    reports.notice("lost");
    EXPECT_EQ(toasts, std::vector<std::string>{"lost"});
    // From here on the reports must have no effect, so the state and the number of toasts keep
    // their earlier values.
    reports.detach();
    reports.state(kRoomStarted, 1);
    reports.notice("late");
    EXPECT_EQ(services::multiStateNew, kRoomPeersJoining) << "nothing is handed over once detached";
    EXPECT_EQ(toasts.size(), 1u);
}

}  // namespace
}  // namespace desktop
