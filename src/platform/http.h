// An asynchronous HTTP client. Transfers run on the client's own worker thread; each completion is handed
// to a poster function that the owner gives (the engine's posts it to the frame thread), together with the
// request it answers, so that its tag and plain request text can be read back there.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

enum class HttpMethod { kGet, kPost };

struct HttpRequest {
    std::string url;
    HttpMethod method = HttpMethod::kPost;
    std::vector<std::string> headers;  // "Name: value" lines sent besides the library's own
    std::string body;                  // sent with POST
    std::string tag;                   // kept with the request, never sent
    std::string userText;              // likewise: the plain text of the request, read back on completion
};

struct HttpResponse {
    HttpRequest request;
    bool succeeded = false;  // the transfer completed and the status is 2xx
    long status = 0;         // the HTTP status; 0 when no reply came
    std::string body;        // the reply, when it succeeded
    std::string error;       // why it failed, empty when it succeeded
};

using HttpCompletion = std::function<void(const HttpResponse& response)>;
// Runs `work` on the owner's thread of choice, now or later.
using HttpPoster = std::function<void(std::function<void()> work)>;

struct HttpLimits {
    std::chrono::milliseconds connectTimeout{30'000};
    std::chrono::milliseconds readTimeout{45'000};  // the whole transfer, connection included
    std::size_t maxReplyBytes = 1 << 20;            // a longer reply fails
};

class HttpClient {
  public:
    HttpClient(HttpPoster poster, HttpLimits limits = {});
    // Cancels what is under way: completions of unfinished requests are never posted.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts the transfer; `completion` is posted once it has ended, failed or timed out.
    void send(HttpRequest request, HttpCompletion completion);

    // Apply to requests sent afterwards.
    void setTimeoutForConnect(std::chrono::milliseconds timeout);
    void setTimeoutForRead(std::chrono::milliseconds timeout);
    void setMaxReplyBytes(std::size_t bytes);

    // Requests sent whose completion has not run yet (a posted one that waits to run counts).
    std::size_t pending() const;

  private:
    struct Worker;
    std::unique_ptr<Worker> worker_;
};

}  // namespace platform
