/*
 * Runs the HTTP client against a small server in the same process. The server answers on its own
 * threads, the client hands each finished transfer to its poster, and the poster puts the
 * completion in a queue that the test empties on its own thread. Because completions run only
 * inside that draining call, the tests let them write to plain local variables without locks. Each
 * client is a local of its test, so it goes before the queue and the server it uses.
 */
#include "platform/http.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace platform {
namespace {

using namespace std::chrono_literals;

// 65536 bytes. The same number stands in the /sized queries and the expected error texts below, so
// a change here must be made there too.
constexpr std::size_t kBound = 64 * 1024;

// A small server on the loopback address with the replies the tests need.
class LocalServer {
  public:
    LocalServer() {
        // Method, X-Test value and body are joined by single spaces. A request without the header
        // leaves two spaces in a row: body "7" comes back as "POST  7".
        server_.Post("/echo", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content("POST " + request.get_header_value("X-Test") + " " + request.body,
                                 "text/plain");
        });
        server_.Get("/echo", [](const httplib::Request& request, httplib::Response& response) {
            response.set_content("GET " + request.get_header_value("X-Test"), "text/plain");
        });
        server_.Get("/missing",
                    [](const httplib::Request&, httplib::Response& response) { response.status = 404; });
        server_.Get("/sized", [](const httplib::Request& request, httplib::Response& response) {
            // The whole body is known before sending, so the reply announces its length and a
            // client can refuse it before reading the body.
            response.set_content(std::string(std::stoul(request.get_param_value("n")), 'x'), "text/plain");
        });
        server_.Get("/chunked", [](const httplib::Request& request, httplib::Response& response) {
            const std::size_t total = std::stoul(request.get_param_value("n"));
            // A chunked reply carries no total length, so only counting the bytes as they arrive
            // can show that it is too long.
            response.set_chunked_content_provider(
                "text/plain", [total](std::size_t offset, httplib::DataSink& sink) {
                    // The provider is called again with the offset reached so far. For n=60000 it
                    // writes fourteen pieces of 4096 bytes and one of 2656, then ends the stream
                    // at offset 60000.
                    if (offset >= total) {
                        sink.done();
                        return true;
                    }
                    const std::string piece(std::min<std::size_t>(4096, total - offset), 'y');
                    return sink.write(piece.data(), piece.size());
                });
        });
        server_.Get("/slow", [this](const httplib::Request&, httplib::Response& response) {
            std::unique_lock lock(mutex_);
            // Holds the reply back until the destructor sets release_, or for five seconds at
            // most. The wait gives up the mutex, so several such handlers can be parked at once.
            released_.wait_for(lock, 5s, [this] { return release_; });
            response.set_content("late", "text/plain");
        });
        // One request a connection: idle kept-alive connections would hold the server's few threads.
        server_.set_keep_alive_max_count(1);
        // Binding comes before the thread starts, so the port the system picked is already stored
        // when url() needs it. Listening blocks until stop(), hence the thread; the constructor
        // returns only once the server is running.
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(1ms);
    }
    // The parked /slow handlers are released first. Otherwise joining the server thread could wait
    // out the rest of their five seconds.
    ~LocalServer() {
        {
            // The flag changes under the mutex, so a handler that has just tested it and is about
            // to sleep cannot miss the notification.
            std::lock_guard lock(mutex_);
            release_ = true;
        }
        released_.notify_all();
        server_.stop();
        thread_.join();
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

  private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
};

// Stands in for the frame thread: completions queue up here and run when the test drains them.
class FrameQueue {
  public:
    // The returned function keeps a pointer to this queue, so the queue must outlive every client
    // that holds it. It may be called from any thread.
    HttpPoster poster() {
        return [this](std::function<void()> work) {
            {
                std::lock_guard lock(mutex_);
                work_.push_back(std::move(work));
            }
            posted_.notify_all();
        };
    }
    // Runs posted work on the calling thread until `count` items have run; false on time-out.
    bool run(std::size_t count, std::chrono::milliseconds limit = 10s) {
        // One deadline covers the waiting for all items together, not each in turn. Work already
        // queued still runs after it has passed, and work that is running is not interrupted.
        const auto deadline = std::chrono::steady_clock::now() + limit;
        for (std::size_t done = 0; done < count; ++done) {
            std::function<void()> work;
            {
                std::unique_lock lock(mutex_);
                if (!posted_.wait_until(lock, deadline, [this] { return !work_.empty(); })) return false;
                // The item is taken out under the lock but run without it, so a completion may
                // post more work or call waiting() without deadlocking.
                work = std::move(work_.front());
                work_.pop_front();
            }
            work();
        }
        return true;
    }
    std::size_t waiting() {
        std::lock_guard lock(mutex_);
        return work_.size();
    }

  private:
    std::mutex mutex_;
    std::condition_variable posted_;
    // First in, first out: completions run in the order they were posted, which the test of the
    // slow reply relies on.
    std::deque<std::function<void()>> work_;
};

class HttpTest : public ::testing::Test {
  protected:
    HttpRequest request(HttpMethod method, const std::string& path) {
        HttpRequest r;
        r.method = method;
        r.url = server.url(path);
        return r;
    }
    // Sends one request and runs its completion here; the response it saw.
    HttpResponse exchange(HttpClient& client, HttpRequest r) {
        // The completion writes here by reference, inside run() below. If none arrives in time the
        // check fails and the default response is returned.
        HttpResponse seen;
        client.send(std::move(r), [&seen](const HttpResponse& response) { seen = response; });
        EXPECT_TRUE(frame.run(1));
        return seen;
    }
    // Members are destroyed in reverse order, so the queue goes before the server.
    LocalServer server;
    FrameQueue frame;
};

TEST_F(HttpTest, PostCarriesBodyAndHeadersAndCompletesOnTheFrameThreadWithTheRequest) {
    HttpClient client(frame.poster());
    HttpRequest r = request(HttpMethod::kPost, "/echo");
    r.headers = {"X-Test: abc"};
    // The length is given because the text holds a zero byte: 5 + 1 + 5 = 11. Without it the
    // string would end after "hello".
    r.body = std::string("hello\0world", 11);
    r.tag = "@0H7261VV_LOAD";
    r.userText = R"({"ifid":"H7261VV_LOAD"})";

    std::thread::id ranOn;
    HttpResponse seen;
    client.send(r, [&](const HttpResponse& response) {
        ranOn = std::this_thread::get_id();
        seen = response;
    });
    // The transfer may already be over by now, so this holds only if a request counts as pending
    // until its completion runs.
    EXPECT_EQ(client.pending(), 1u);
    ASSERT_TRUE(frame.run(1));
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(client.pending(), 0u);
    EXPECT_TRUE(seen.succeeded) << seen.error;
    EXPECT_EQ(seen.status, 200);
    EXPECT_EQ(seen.body, "POST abc " + r.body);
    EXPECT_EQ(seen.request.tag, r.tag);
    EXPECT_EQ(seen.request.userText, r.userText);
    EXPECT_TRUE(seen.error.empty());
}

struct ReplyCase {
    const char* name;
    const char* path;
    bool succeeded;
    long status;
    // Zero for a reply that was refused for its length, even though its status is still 200.
    std::size_t bodySize;
    const char* errorPart;  // a piece of the error text, empty when it succeeded
    // Lets a failing test print the case's name instead of the raw bytes of the struct.
    friend void PrintTo(const ReplyCase& c, std::ostream* os) { *os << c.name; }
};

class HttpReplyTest : public HttpTest, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(HttpReplyTest, ReportsTheOutcome) {
    const ReplyCase& c = GetParam();
    HttpClient client(frame.poster(), HttpLimits{.maxReplyBytes = kBound});
    HttpRequest r = request(HttpMethod::kGet, c.path);
    // A case that brings a full address replaces the local server's; the others give just a path
    // on it.
    if (std::string_view(c.path).starts_with("http:")) r.url = c.path;
    r.headers = {"X-Test: get"};
    const HttpResponse seen = exchange(client, r);
    EXPECT_EQ(seen.succeeded, c.succeeded) << seen.error;
    EXPECT_EQ(seen.status, c.status);
    EXPECT_EQ(seen.body.size(), c.bodySize);
    if (*c.errorPart == '\0') {
        EXPECT_TRUE(seen.error.empty()) << seen.error;
    } else {
        EXPECT_NE(seen.error.find(c.errorPart), std::string::npos) << seen.error;
    }
}

// "GET get" is 7 bytes long. The two sizes 65536 and 65537 lie on either side of the bound: the
// first must pass whole, the second must fail with an empty body.
INSTANTIATE_TEST_SUITE_P(
    Replies, HttpReplyTest,
    ::testing::Values(ReplyCase{"Get", "/echo", true, 200, 7, ""},
                      ReplyCase{"NotFound", "/missing", false, 404, 0, "404"},
                      ReplyCase{"AtTheBound", "/sized?n=65536", true, 200, kBound, ""},
                      ReplyCase{"AnnouncedTooLong", "/sized?n=65537", false, 200, 0, "longer than 65536"},
                      ReplyCase{"StreamedTooLong", "/chunked?n=200000", false, 200, 0, "longer than 65536"},
                      ReplyCase{"StreamedWithinTheBound", "/chunked?n=60000", true, 200, 60000, ""},
                      ReplyCase{"NobodyListening", "http://127.0.0.1:1/", false, 0, 0, "connect"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(HttpTest, ASlowReplyTimesOutWhileOthersGoOn) {
    HttpClient client(frame.poster());
    // Far below the five seconds for which /slow holds its reply, so the client's own time-out has
    // to end the request.
    client.setTimeoutForRead(400ms);
    std::vector<std::string> order;
    HttpResponse slow;
    const auto start = std::chrono::steady_clock::now();
    client.send(request(HttpMethod::kGet, "/slow"), [&](const HttpResponse& response) {
        order.push_back("slow");
        slow = response;
    });
    client.send(request(HttpMethod::kGet, "/echo"), [&](const HttpResponse&) { order.push_back("fast"); });
    ASSERT_TRUE(frame.run(2));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s);
    // The slow request was sent first but completes last, which shows that one waiting transfer
    // does not hold up another.
    EXPECT_EQ(order, (std::vector<std::string>{"fast", "slow"}));
    EXPECT_FALSE(slow.succeeded);
    EXPECT_FALSE(slow.error.empty());
}

TEST_F(HttpTest, ManyRequestsAtOnceEachGetTheirOwnReply) {
    HttpClient client(frame.poster());
    constexpr int kRequests = 24;
    int matched = 0;
    for (int i = 0; i < kRequests; ++i) {
        HttpRequest r = request(HttpMethod::kPost, "/echo");
        r.body = std::to_string(i);
        r.userText = std::to_string(i);
        client.send(std::move(r), [&matched](const HttpResponse& response) {
            // The two spaces come from the missing X-Test header. The body comes from the server
            // and userText from the client's copy of the request, so they agree only if reply and
            // request belong together.
            if (response.succeeded && response.body == "POST  " + response.request.userText) ++matched;
        });
    }
    ASSERT_TRUE(frame.run(kRequests));
    EXPECT_EQ(matched, kRequests);
    EXPECT_EQ(client.pending(), 0u);
}

TEST_F(HttpTest, ShuttingDownCancelsWhatIsUnderWay) {
    bool completed = false;
    const auto start = std::chrono::steady_clock::now();
    {
        // The inner block puts the client's destructor inside the measured time. Finishing within
        // two seconds shows that it does not wait for the held reply.
        HttpClient client(frame.poster());
        client.send(request(HttpMethod::kGet, "/slow"),
                    [&completed](const HttpResponse&) { completed = true; });
        std::this_thread::sleep_for(100ms);  // the transfer is under way
        EXPECT_EQ(client.pending(), 1u);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
    // Checked once the client is gone: cancelling must not leave a completion behind that would
    // run later against variables that no longer exist.
    EXPECT_EQ(frame.waiting(), 0u);
    EXPECT_FALSE(completed);
}

}  // namespace
}  // namespace platform
