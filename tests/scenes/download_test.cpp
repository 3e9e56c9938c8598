/*
 * Runs the picture-list download against a loopback server and checks the files left in a
 * temporary data folder, the entries shown and the requests that arrived. A test first registers
 * replies on the server, then starts the download either through the More_ calls, whose entries
 * outlive the call that made them, or through runWorker, which calls RunDownload directly and
 * collects what it publishes. The fixture sets data folder, clock and server address before a test
 * and puts them back after closing the download. The last tests call the list parser and the file
 * naming with no server at all.
 */
#include "scenes/download/download.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <stdlib.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/bytes.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "scenes/download/worker.h"
#include "storage/build_settings.h"

namespace scenes {
namespace {

using namespace std::chrono_literals;

// Given to the download as the application's own package. The link of kOwnLine ends in it, and an
// entry with that link must not be shown.
constexpr const char* kPackage = "com.quorvel.h7261vv_gg";
// The area "/board/" followed by the list file for store 4 and country 3, the pair that launch()
// passes.
constexpr const char* kListRequest = "/board/info_gooen.dat";
// 4,194,304 bytes, the largest content a reply may carry: a picture of exactly this size is
// stored, a list that goes beyond it is refused.
constexpr std::size_t kFourMiB = 4 * 1024 * 1024;
// Noon on 15 June: "0615" in the day stamp.
constexpr std::chrono::seconds kJuneFifteenth{1'781'524'800};

// Puts the length in front as four big-endian bytes. It counts the content alone, so
// Framed("picture") is 11 bytes: 0, 0, 0, 7 and the seven letters.
std::string Framed(std::string_view content) {
    std::string framed(4, '\0');
    platform::StoreBig<std::uint32_t>(reinterpret_cast<std::uint8_t*>(framed.data()),
                                      static_cast<std::uint32_t>(content.size()));
    return framed.append(content);
}

// A download server on a free loopback port, answering one connection at a time on a thread of its own.
// A request for a file it serves gets that file's reply; a raw reply goes out as it stands and the
// connection is closed after it; a silent one gets no answer until the client hangs up; a request for
// anything else closes the connection.
class DownloadServer {
  public:
    // The port is left at zero in the address, so the system picks a free one at the bind and
    // getsockname reads it back. The thread starts last because run() uses the listener at once.
    DownloadServer() {
        m_listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        EXPECT_EQ(::bind(m_listener, reinterpret_cast<sockaddr*>(&address), size), 0);
        EXPECT_EQ(::listen(m_listener, 4), 0);
        EXPECT_EQ(::getsockname(m_listener, reinterpret_cast<sockaddr*>(&address), &size), 0);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] { run(); });
    }
    ~DownloadServer() {
        // Wakes the accept.
        ::shutdown(m_listener, SHUT_RDWR);
        // A conversation still going on ends only when its client hangs up, so the download has to
        // be closed before the server is destroyed; TearDown does that. The listener is closed
        // after the join, so that run() never accepts on a descriptor number that has been given
        // away.
        m_thread.join();
        ::close(m_listener);
    }

    std::uint16_t port() const { return m_port; }
    // The three calls replace an earlier reply to the same request, so a test can serve a good
    // list and then swap one answer. After this kind of reply the connection stays open for the
    // next request.
    void serve(const std::string& request, std::string_view content) { set(request, {Framed(content)}); }
    // Adds no length: the bytes must already hold whatever prefix the client is to see, whole or
    // cut.
    void serveRaw(const std::string& request, std::string bytes) { set(request, {std::move(bytes), true}); }
    void serveSilence(const std::string& request) { set(request, {{}, false, true}); }

    // The requests since the last call, in order.
    std::vector<std::string> takeRequests() {
        const std::lock_guard lock(m_mutex);
        // Taking and clearing happen under one lock, so a request that arrives meanwhile is kept
        // for the next call.
        return std::exchange(m_requests, {});
    }
    // Counts since the server was built and is not reset, so tests compare the number before and
    // after a step.
    int connections() {
        const std::lock_guard lock(m_mutex);
        return m_connections;
    }
    // Returns at once if a request is already noted, and leaves it in the list for takeRequests().
    void waitForARequest() {
        std::unique_lock lock(m_mutex);
        m_requested.wait(lock, [this] { return !m_requests.empty(); });
    }

  private:
    // Filled by position in the serve calls, so the order of the fields matters: {{}, false, true}
    // is the silent reply.
    struct Reply {
        std::string bytes;
        bool closeAfter = false;
        bool silent = false;
    };

    void set(const std::string& request, Reply reply) {
        const std::lock_guard lock(m_mutex);
        m_replies[request] = std::move(reply);
    }

    // A stream may deliver fewer bytes than asked for, so the span shrinks until it is full: a
    // length that comes as 1 and then 3 bytes takes two turns. False covers both a hang-up and an
    // error; an empty span succeeds without reading.
    static bool ReadAll(int socket, std::span<char> bytes) {
        while (!bytes.empty()) {
            const ssize_t n = ::recv(socket, bytes.data(), bytes.size(), 0);
            if (n <= 0) return false;
            bytes = bytes.subspan(static_cast<std::size_t>(n));
        }
        return true;
    }

    void run() {
        for (;;) {
            const int socket = ::accept(m_listener, nullptr, nullptr);
            if (socket < 0) return;
            {
                // Counted before the first request is read, so a client that has had an answer is
                // already in the number the test reads.
                const std::lock_guard lock(m_mutex);
                ++m_connections;
            }
            talk(socket);
            ::close(socket);
        }
    }

    // Answers requests until the client hangs up or a reply calls for the end. It only returns;
    // run() closes the socket afterwards.
    void talk(int socket) {
        for (;;) {
            // Requests are framed like replies, with a four-byte big-endian length first.
            std::array<char, 4> length{};
            if (!ReadAll(socket, length)) return;
            std::string request(
                platform::LoadBig<std::uint32_t>(reinterpret_cast<std::uint8_t*>(length.data())), '\0');
            if (!ReadAll(socket, request)) return;
            Reply reply;
            {
                const std::lock_guard lock(m_mutex);
                // Noted before the lookup, so a request for something not served also shows up in
                // takeRequests().
                m_requests.push_back(request);
                m_requested.notify_all();
                const auto found = m_replies.find(request);
                if (found == m_replies.end()) return;
                // Copied so that the lock is free during the send and the silent wait; otherwise a
                // test calling connections() or takeRequests() would be held up by the client.
                reply = found->second;
            }
            if (reply.silent) {
                // Blocks until the client closes its end, dropping anything it still sends.
                char ignored = 0;
                while (::recv(socket, &ignored, 1, 0) > 0) {
                }
                return;
            }
            // The client may hang up part way: that must not raise a signal here either.
            if (::send(socket, reply.bytes.data(), reply.bytes.size(), MSG_NOSIGNAL) < 0 || reply.closeAfter)
                return;
        }
    }

    int m_listener = -1;
    std::uint16_t m_port = 0;
    // Guards the replies, the requests and the connection count, which the test and the server's
    // thread share. The port needs no lock, being set before the thread starts.
    std::mutex m_mutex;
    std::condition_variable m_requested;
    std::map<std::string, Reply> m_replies;
    std::vector<std::string> m_requests;
    int m_connections = 0;
    std::thread m_thread;
};

// An entry line of a list: the picture's path on the server and its link.
struct Line {
    // Relative to "/board/". The part after the last slash is the name the picture gets in the
    // data folder.
    std::string path;
    std::string link;
};

// Four other applications, and this one's own line, which no list shows.
const std::vector<Line> kFour{{"pics/g0.png", "market://details?id=com.quorvel.g0"},
                              {"pics/g1.png", "market://details?id=com.quorvel.g1"},
                              {"pics/g2.jpg", "market://details?id=com.quorvel.g2"},
                              {"pics/g3.png", "market://details?id=com.quorvel.g3"}};
const Line kOwnLine{"pics/own.png", std::string("market://details?id=") + kPackage};

std::string ListText(const std::string& version, const std::vector<Line>& lines) {
    std::string text = version + "\n";
    for (const Line& line : lines) text += line.path + "," + line.link + ",\n";
    return text;
}

// Differs from path to path, so a picture stored under another's name fails the comparison.
std::string PictureOf(const std::string& path) { return "picture at " + path; }

// Members are built before SetUp runs, so the server is already listening when its port is read
// there. Its destructor runs after TearDown.
class DownloadTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the six X in place, so the string has to be writable and holds the real
        // folder name afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "harvond-download-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        // Ends in a slash because file names are appended to it directly.
        m_folder = pattern + "/";
        platform::SetDataFolder(m_folder);
        platform::SetClock(&clock);
        SetDownloadServer("127.0.0.1", server.port());
    }
    void TearDown() override {
        // Comes first: a worker still running would see the address, clock and folder change under
        // it, and its open connection would keep the server's destructor waiting.
        More_CloseDLSvr();
        SetDownloadServer(storage::settings::kDownloadHost, storage::settings::kDownloadPort);
        // The clock is a member of the fixture, so the pointer to it must not outlive the test.
        platform::SetClock(nullptr);
        platform::SetDataFolder("");
        std::filesystem::remove_all(m_folder);
    }

    // The server's list and a picture for each of its lines.
    void serveList(const std::string& version, std::vector<Line> lines) {
        for (const Line& line : lines) server.serve("/board/" + line.path, PictureOf(line.path));
        // No picture is served for this line, so a request for it would be noted and the
        // connection closed.
        lines.push_back(kOwnLine);
        server.serve(kListRequest, ListText(version, lines));
    }
    // One launch that shows the grid, as the logo scene starts it, up to the end of its download.
    void launch() {
        // Store 4 and country 3 select info_gooen.dat. Joining before returning lets the caller
        // look at files and entries without racing the worker.
        More_ConnectDLSvr(kPackage, 4, 1, 3);
        More_JoinDLSvr();
    }
    // The list and pictures of a first launch on 15 June, and the server's requests forgotten.
    void downloadFour() {
        serveList("20260615", kFour);
        launch();
        // Four out of five lines, since the own line is dropped. A failed assertion leaves this
        // helper only; the calling test goes on.
        ASSERT_EQ(More_GetDLInfoCount(), 4);
        server.takeRequests();
    }

    // The worker's run as a later launch would start it, with the list of a first download in place.
    download::DownloadEnd runWorker(const std::string& storedVersion) {
        // Goes round the draw that decides whether a later day's launch downloads, so the outcome
        // depends only on the server, the folder and storedVersion. A served version equal to
        // storedVersion ends in kUnchanged, a new good list in kReplaced.
        download::DownloadJob job;
        job.host = "127.0.0.1";
        job.port = server.port();
        job.area = "/board/";
        job.listFile = "info_gooen.dat";
        job.folder = m_folder;
        job.rules = {kPackage, 4};
        job.storedVersion = storedVersion;
        job.today = "0615";
        return download::RunDownload(
            job, [this](std::vector<DLInfo> entries) { published.push_back(std::move(entries)); }, nullptr);
    }

    std::string file(const std::string& name) const {
        const auto bytes = platform::ReadWholeFile(m_folder + name);
        // The marker tells a missing file from an empty one, which gives an empty string.
        return bytes ? std::string(bytes->begin(), bytes->end()) : "<none>";
    }
    void put(const std::string& name, const std::string& content) const {
        // Replaces the whole file. The stream is a temporary, so it is closed, and the content
        // written, by the end of the statement.
        std::ofstream(m_folder + name, std::ios::binary) << content;
    }
    // Collected as a set, so the order of the entries is not compared.
    static std::set<std::pair<std::string, std::string>> Shown() {
        std::vector<DLInfo> entries(static_cast<std::size_t>(More_GetDLInfoCount()));
        EXPECT_EQ(More_GetDLInfo(entries), static_cast<int>(entries.size()));
        std::set<std::pair<std::string, std::string>> shown;
        for (const DLInfo& entry : entries) shown.emplace(entry.imageFile, entry.link);
        return shown;
    }
    static std::set<std::pair<std::string, std::string>> Expected(const std::vector<Line>& lines) {
        std::set<std::pair<std::string, std::string>> expected;
        // "pics/g0.png" becomes "g0.png". With no slash, rfind gives npos, which wraps to 0 when 1
        // is added, and the path stays whole.
        for (const Line& line : lines)
            expected.emplace(line.path.substr(line.path.rfind('/') + 1), line.link);
        return expected;
    }

    platform::VirtualClock clock{kJuneFifteenth};
    DownloadServer server;
    // One element for each time runWorker's job publishes, so empty means nothing was published.
    // Launches through the More_ calls do not add to it.
    std::vector<std::vector<DLInfo>> published;
    std::string m_folder;
};

TEST_F(DownloadTest, AFirstLaunchDownloadsTheListAndItsPicturesAndShowsThem) {
    serveList("20260615", kFour);
    // A picture may be as large as a reply can be.
    server.serve("/board/pics/g3.png", std::string(kFourMiB, 'p'));
    launch();
    // The list comes first, then the pictures in the order of its lines. The own line's picture is
    // not asked for.
    EXPECT_EQ(server.takeRequests(),
              (std::vector<std::string>{kListRequest, "/board/pics/g0.png", "/board/pics/g1.png",
                                        "/board/pics/g2.jpg", "/board/pics/g3.png"}));
    // Stored as it was served, own line included; that line is left out only from the entries.
    EXPECT_EQ(file("info_gooen.dat"),
              ListText("20260615", {kFour[0], kFour[1], kFour[2], kFour[3], kOwnLine}));
    EXPECT_EQ(file("g0.png"), PictureOf("pics/g0.png"));
    EXPECT_EQ(file("g2.jpg"), PictureOf("pics/g2.jpg"));
    EXPECT_EQ(file("g3.png").size(), kFourMiB);
    EXPECT_EQ(file("contime.dat"), "0615");
    EXPECT_EQ(Shown(), Expected(kFour)) << "this application's own line is left out";

    // A span shorter than the count is filled to its size, here 2 of 4, and an empty one gives 0.
    std::array<DLInfo, 2> firstTwo;
    EXPECT_EQ(More_GetDLInfo(firstTwo), 2);
    EXPECT_EQ(More_GetDLInfo({}), 0);
}

TEST_F(DownloadTest, ASecondLaunchOnTheSameDayReadsTheStoredListAndConnectsToNothing) {
    downloadFour();
    const int connections = server.connections();
    // Closing empties the entries, so those seen after the second launch can only come from the
    // stored files.
    More_CloseDLSvr();
    ASSERT_EQ(More_GetDLInfoCount(), 0);
    launch();
    EXPECT_EQ(server.connections(), connections);
    EXPECT_EQ(Shown(), Expected(kFour));
}

TEST_F(DownloadTest, AnUnchangedVersionEndsAfterTheListAndNotesTheDay) {
    downloadFour();
    // Set to the day before, so that finding "0615" afterwards proves this run noted the day.
    put("contime.dat", "0614");
    // The version stays while the lines change: g9.png must not be fetched, because the equal
    // version ends the run before the pictures.
    serveList("20260615", {kFour[0], kFour[1], {"pics/g9.png", "market://details?id=com.quorvel.g9"}});
    EXPECT_EQ(runWorker("20260615"), download::DownloadEnd::kUnchanged);
    EXPECT_EQ(server.takeRequests(), std::vector<std::string>{kListRequest});
    EXPECT_EQ(file("contime.dat"), "0615");
    EXPECT_EQ(file("g9.png"), "<none>");
    EXPECT_TRUE(published.empty());
}

TEST_F(DownloadTest, AMissingPictureIsFetchedAgainAlthoughTheVersionIsUnchanged) {
    downloadFour();
    std::filesystem::remove(m_folder + "g2.jpg");
    // The stored list can no longer be shown, so even today's launch downloads.
    launch();
    // The three pictures still in the folder are not asked for again.
    EXPECT_EQ(server.takeRequests(), (std::vector<std::string>{kListRequest, "/board/pics/g2.jpg"}));
    EXPECT_EQ(file("g2.jpg"), PictureOf("pics/g2.jpg"));
    EXPECT_EQ(Shown(), Expected(kFour));
}

// A list without entries is a good list, not a failure: the day is noted and the count is 0.
TEST_F(DownloadTest, AListOfOnlyTheVersionAndThisApplicationHasNoEntries) {
    serveList("20260615", {});
    launch();
    EXPECT_EQ(server.takeRequests(), std::vector<std::string>{kListRequest});
    EXPECT_EQ(More_GetDLInfoCount(), 0);
    EXPECT_EQ(file("contime.dat"), "0615");
}

// Whatever goes wrong on the way, the list and pictures in place stay, and the day is not noted, so that a
// later launch today tries again.
void ExpectOldListKept(download::DownloadEnd end, const std::vector<std::vector<DLInfo>>& published,
                       const std::string& list, const std::string& stamp, const std::string& missingPicture) {
    EXPECT_EQ(end, download::DownloadEnd::kFailed);
    EXPECT_TRUE(published.empty());
    EXPECT_EQ(list, ListText("20260615", {kFour[0], kFour[1], kFour[2], kFour[3], kOwnLine}));
    // The callers put "0614" in place before each run, so an unchanged stamp shows the day was not
    // noted.
    EXPECT_EQ(stamp, "0614");
    EXPECT_EQ(missingPicture, "<none>");
}

struct TransferCase {
    const char* name;
    std::string request;
    std::string reply;  // sent as it stands, then the connection closes
};

// The cut replies announce more than they send: 54 bytes are the length and 50 of 100 announced,
// 14 are the length and 10 of 100. The reply with bytes beyond announces the 9 of its version line
// and sends four more.
TEST_F(DownloadTest, ACutOffOrOverlongTransferLeavesTheOldList) {
    const std::vector<TransferCase> cases{
        {"list cut off", kListRequest, Framed(std::string(100, 'x')).substr(0, 54)},
        {"list of no bytes", kListRequest, Framed("")},
        {"list with bytes beyond", kListRequest, Framed("20260616\n") + "more"},
        // A good list, whose end line leaves the rest unread.
        {"list over 4 MiB", kListRequest,
         Framed((ListText("20260616", {kFour[0]}) + "\n").append(kFourMiB, 'x'))},
        {"length cut off", kListRequest, std::string(2, '\0')},
        {"picture cut off", "/board/pics/g4.png", Framed(std::string(100, 'x')).substr(0, 14)},
        {"picture of no bytes", "/board/pics/g4.png", Framed("")},
    };
    downloadFour();
    for (const TransferCase& c : cases) {
        SCOPED_TRACE(c.name);
        put("contime.dat", "0614");
        // Serves good replies again, undoing the previous case's raw one, so it must come before
        // serveRaw. The new version takes the worker past the version check and on to g4.png.
        serveList("20260616", {kFour[0], {"pics/g4.png", "market://details?id=com.quorvel.g4"}});
        server.serveRaw(c.request, c.reply);
        published.clear();
        const auto end = runWorker("20260615");
        ExpectOldListKept(end, published, file("info_gooen.dat"), file("contime.dat"), file("g4.png"));
    }
}

TEST_F(DownloadTest, AHostileListIsRefusedAndTheOldListKept) {
    const std::vector<std::pair<const char*, std::string>> cases{
        {"a path up out of the area", "pics/../g4.png,link,"},
        {"a path starting above the area", "../g4.png,link,"},
        {"a folder for a picture", "pics/g4.png/,link,"},
        {"a picture name with a backslash", "pics/sub\\g4.png,link,"},
        {"a picture name with a space", "pics/g 4.png,link,"},
        {"a picture name of 16 characters", "pics/abcdefghijkl.png,link,"},
        {"no picture ending", "pics/g4,link,"},
        {"a name that is only the ending", "pics/.png,link,"},
        {"an ending of another kind", "pics/g4.gif,link,"},
        {"an empty link", "pics/g4.png,,"},
        {"no comma after the link", "pics/g4.png,link"},
        {"no comma at all", "pics/g4.png"},
        {"a line over 127 characters", "pics/g4.png," + std::string(116, 'l') + ","},
        {"a request over 60 bytes", "pics/" + std::string(43, 'd') + "/g4.png,link,"},
    };
    downloadFour();
    for (const auto& [name, entry] : cases) {
        SCOPED_TRACE(name);
        put("contime.dat", "0614");
        // A good entry stands before the bad one: one bad line refuses the whole list, not just
        // itself.
        const std::string list = ListText("20260616", {kFour[0]}) + entry + "\n";
        server.serve(kListRequest, list);
        // The picture could be had if asked for, so a failure comes from the check of the list and
        // not from a missing reply.
        server.serveRaw("/board/" + entry.substr(0, entry.find(',')), Framed("picture"));
        published.clear();
        const auto end = runWorker("20260615");
        ExpectOldListKept(end, published, file("info_gooen.dat"), file("contime.dat"), file("g4.png"));
        EXPECT_EQ(server.takeRequests(), std::vector<std::string>{kListRequest}) << "no picture asked for";
    }
}

TEST_F(DownloadTest, ALineOf127CharactersAndAPictureNameOf15AreAccepted) {
    downloadFour();
    // The path has 20 characters and its comma makes 21; with the closing comma that leaves 105
    // for the link: 20 + 1 + 105 + 1 = 127. The picture's name is 11 + 4 = 15.
    const Line longest{"pics/abcdefghijk.png", std::string(127 - 21 - 1, 'l')};
    ASSERT_EQ((longest.path + "," + longest.link + ",").size(), 127u);
    serveList("20260616", {kFour[0], longest});
    EXPECT_EQ(runWorker("20260615"), download::DownloadEnd::kReplaced);
    ASSERT_EQ(published.size(), 1u);
    EXPECT_EQ(published[0].size(), 2u);
    EXPECT_EQ(file("abcdefghijk.png"), PictureOf(longest.path));
}

// Once a day has gone by the download is due, but it runs only on three draws in ten; every launch notes
// the day, by its check or by the download.
TEST_F(DownloadTest, OnLaterDaysTheDownloadRunsOnlyByChance) {
    downloadFour();
    constexpr int kDays = 40;
    int downloads = 0;
    for (int day = 1; day <= kDays; ++day) {
        // From noon to noon, so each turn moves the date by exactly one day.
        clock.advance(24h);
        const int before = server.connections();
        launch();
        downloads += server.connections() - before;
        // Worked out apart from the code under test: day 1 is 16 June, day 16 is 1 July, or
        // "0701", and day 40 is 25 July.
        const std::chrono::year_month_day date{std::chrono::sys_days{2026y / 6 / 15} +
                                               std::chrono::days{day}};
        std::array<char, 8> stamp{};
        std::snprintf(stamp.data(), stamp.size(), "%02u%02u", static_cast<unsigned>(date.month()),
                      static_cast<unsigned>(date.day()));
        EXPECT_EQ(file("contime.dat"), stamp.data()) << "day " << day;
        EXPECT_EQ(More_GetDLInfoCount(), 4);
    }
    // Forty draws at three in ten give 12 on average; the count has to lie strictly between 4 and
    // 20, so downloading every day or never both fail.
    EXPECT_GT(downloads, kDays / 10) << downloads;
    EXPECT_LT(downloads, kDays / 2) << downloads;
}

TEST_F(DownloadTest, ClosingWhileTheServerIsSilentEndsTheWorker) {
    server.serveSilence(kListRequest);
    More_ConnectDLSvr(kPackage, 4, 1, 3);
    // Makes sure the worker is already waiting for its answer. Without this the close could come
    // before the connection and the silent wait would not be tried.
    server.waitForARequest();
    // Has to end the worker's wait itself, since the server will neither answer nor hang up first.
    More_CloseDLSvr();
    EXPECT_EQ(More_GetDLInfoCount(), 0);
    EXPECT_EQ(file("contime.dat"), "<none>");
    EXPECT_EQ(file("info_gooen.dat"), "<none>");
}

// Stores 4 and 6 are tried with countries 1 to 3: store 4 has one file for country 1 and another
// shared by 2 and 3, store 6 has one for each. The others are tried with a single country.
TEST(DownloadListTest, TheListFileIsNamedByStoreAndCountry) {
    struct Case {
        int store;
        int country;
        const char* file;
    };
    for (const Case& c :
         {Case{1, 1, "info_skdl.dat"}, Case{2, 3, "info_kt.dat"}, Case{3, 2, "info_lg.dat"},
          Case{4, 1, "info_gookr.dat"}, Case{4, 2, "info_gooen.dat"}, Case{4, 3, "info_gooen.dat"},
          Case{5, 1, "info_ss.dat"}, Case{6, 1, "info_ioskr.dat"}, Case{6, 2, "info_iosjp.dat"},
          Case{6, 3, "info_iosen.dat"}}) {
        EXPECT_EQ(download::ListFileName(c.store, c.country), c.file) << c.store << " " << c.country;
    }
}

// With store 1 the link runs over the four fields after the path, commas included, and what
// follows is dropped. With only three fields filled the parse fails as a whole.
TEST(DownloadListTest, StoreOnesLinksAreFourFieldsJoined) {
    const auto list = download::ParseList("20260615\npics/a.png,one,two,three,four,rest\n", {kPackage, 1});
    ASSERT_TRUE(list);
    ASSERT_EQ(list->entries.size(), 1u);
    EXPECT_EQ(list->entries[0].link, "one,two,three,four");
    EXPECT_FALSE(download::ParseList("20260615\npics/a.png,one,two,three,\n", {kPackage, 1}));
}

// The carriage returns are not part of the version or the fields. The empty third line ends the
// list, so the broken line after it, which would refuse the list, is not looked at.
TEST(DownloadListTest, AShortLineEndsTheList) {
    const auto list =
        download::ParseList("20260615\r\npics/a.png,link,\r\n\r\npics/b png,broken\n", {kPackage, 4});
    ASSERT_TRUE(list);
    EXPECT_EQ(list->version, "20260615");
    ASSERT_EQ(list->entries.size(), 1u);
    EXPECT_EQ(list->entries[0].imageName, "a.png");
}

}  // namespace
}  // namespace scenes
