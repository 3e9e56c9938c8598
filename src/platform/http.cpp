/*
 * Queues requests under a mutex and feeds them to a libcurl multi handle that a single worker
 * thread drives. send() puts a Transfer on the incoming list and wakes the worker, whose loop
 * moves it into the active map, lets libcurl make progress, turns a finished one into an
 * HttpResponse and gives that to post(). A Transfer has one owner at a time, so the worker needs
 * no lock for those it has taken. A request that cannot start still gets its completion, with an
 * error. The destructor ends the loop and joins the thread before it frees the multi handle.
 */
#include "platform/http.h"

#include <curl/curl.h>

#include <atomic>
#include <map>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/log.h"

namespace platform {
namespace {

constexpr int kPollMilliseconds = 1000;  // the worker wakes at least this often while transfers run
constexpr long kFirstSuccessStatus = 200;
constexpr long kFirstNonSuccessStatus = 300;

// Runs the global set-up a single time however many clients are made; a second thread arriving
// meanwhile waits until it is done.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct SlistDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// One request under way, owned by the worker thread from the moment it takes it.
struct Transfer {
    // libcurl reads the POST body straight from here, so the request must stay in place until the
    // handle has left the multi handle.
    HttpRequest request;
    HttpCompletion completion;
    HttpLimits limits;
    CURL* easy = nullptr;
    std::unique_ptr<curl_slist, SlistDeleter> headers;
    std::string reply;
    bool replyTooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};

    Transfer(HttpRequest r, HttpCompletion c, HttpLimits l)
        : request(std::move(r)), completion(std::move(c)), limits(l) {}
    // The handle goes first, in the destructor's body; the header list and the error buffer it
    // points to are destroyed after it.
    ~Transfer() {
        if (easy != nullptr) curl_easy_cleanup(easy);
    }
    // libcurl holds the addresses of this object and its error buffer, so it is neither copied nor
    // moved; only the unique_ptr to it changes hands.
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
};

std::size_t CollectReply(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    // The reply never grows past the limit, so the subtraction cannot wrap. With a limit of
    // 1048576 and 1048000 bytes held, a block of 576 still fits and one of 577 ends the transfer.
    if (bytes > transfer->limits.maxReplyBytes - transfer->reply.size()) {
        transfer->replyTooLarge = true;
        return 0;  // makes the library abort the transfer
    }
    transfer->reply.append(data, bytes);
    return bytes;
}

bool Configure(Transfer& transfer) {
    transfer.easy = curl_easy_init();
    if (transfer.easy == nullptr) return false;
    CURL* easy = transfer.easy;
    const HttpRequest& request = transfer.request;
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    // A URL with any other scheme, such as file, fails instead of being fetched.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);  // a worker thread must not take signals for time-outs
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorText);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(transfer.limits.connectTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(transfer.limits.readTimeout.count()));
    // Rejects a reply early when its announced length is over the limit; CollectReply catches the
    // ones that announce none.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(transfer.limits.maxReplyBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, CollectReply);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_slist* headers = nullptr;
    for (const std::string& header : request.headers) headers = curl_slist_append(headers, header.c_str());
    // No "Expect: 100-continue" round trip before a larger body.
    headers = curl_slist_append(headers, "Expect:");
    // libcurl does not copy the list, so the transfer keeps it for as long as the handle may use
    // it.
    transfer.headers.reset(headers);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    if (request.method == HttpMethod::kPost) {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // The pointer is stored, not the bytes, and the size is given apart, so a body may hold
        // zero bytes.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    } else {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    }
    return true;
}

HttpResponse FailedResponse(HttpRequest request, std::string error) {
    HttpResponse response;
    response.request = std::move(request);
    response.error = std::move(error);
    return response;
}

// Call it after the handle has left the multi handle, because it moves the request and the reply
// out of the transfer. Redirects are not followed: a 301, like a 404, arrives as a completed
// transfer with the error "HTTP status 301" and an empty body.
HttpResponse ResponseOf(Transfer& transfer, CURLcode result) {
    HttpResponse response;
    response.request = std::move(transfer.request);
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &response.status);
    const bool successStatus =
        response.status >= kFirstSuccessStatus && response.status < kFirstNonSuccessStatus;
    response.succeeded = result == CURLE_OK && successStatus;
    // Checked before the general case, since an abort by CollectReply would otherwise show up as a
    // plain write error.
    if (transfer.replyTooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        response.error = "reply longer than " + std::to_string(transfer.limits.maxReplyBytes) + " bytes";
    } else if (result != CURLE_OK) {
        response.error = transfer.errorText[0] != '\0' ? transfer.errorText : curl_easy_strerror(result);
    } else if (!successStatus) {
        response.error = "HTTP status " + std::to_string(response.status);
    }
    if (response.succeeded) response.body = std::move(transfer.reply);
    return response;
}

}  // namespace

struct HttpClient::Worker {
    HttpPoster poster;
    CURLM* multi = nullptr;
    std::thread thread;
    // Shared with the posted completions, which may run after the client is gone.
    std::shared_ptr<std::atomic<std::size_t>> pending = std::make_shared<std::atomic<std::size_t>>(0);

    std::mutex mutex;  // guards the fields below
    HttpLimits limits;
    std::vector<std::unique_ptr<Transfer>> incoming;
    bool stopping = false;

    // The worker thread's own.
    std::map<CURL*, std::unique_ptr<Transfer>> active;

    void run();
    void startIncoming();
    void finishDone();
    void post(HttpCompletion completion, HttpResponse response);
};

void HttpClient::Worker::post(HttpCompletion completion, HttpResponse response) {
    // The count drops after the completion has run, so a request still counts as pending inside
    // its own completion.
    auto work = [completion = std::move(completion), response = std::move(response), count = pending] {
        if (completion) completion(response);
        count->fetch_sub(1, std::memory_order_acq_rel);
    };
    if (poster) {
        poster(std::move(work));
    } else {
        // With no poster the completion runs right here: on the worker thread, or inside send()
        // when the worker never started.
        work();
    }
}

void HttpClient::Worker::startIncoming() {
    std::vector<std::unique_ptr<Transfer>> taken;
    {
        // The lock is held for the swap alone, so send() is not blocked by the set-up, and a
        // completion called below may itself call send().
        std::lock_guard lock(mutex);
        taken.swap(incoming);
    }
    for (std::unique_ptr<Transfer>& transfer : taken) {
        if (!Configure(*transfer) || curl_multi_add_handle(multi, transfer->easy) != CURLM_OK) {
            HttpResponse response = FailedResponse(std::move(transfer->request), "cannot start the transfer");
            post(std::move(transfer->completion), std::move(response));
            continue;
        }
        CURL* easy = transfer->easy;
        active.emplace(easy, std::move(transfer));
    }
}

void HttpClient::Worker::finishDone() {
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        // The map leads from libcurl's handle back to the transfer that owns it.
        const auto found = active.find(message->easy_handle);
        if (found == active.end()) continue;
        const CURLcode result = message->data.result;  // the message dies with the handle's removal
        std::unique_ptr<Transfer> transfer = std::move(found->second);
        active.erase(found);
        // The handle must leave the multi handle before the transfer is destroyed at the end of
        // this pass, which cleans it up.
        curl_multi_remove_handle(multi, transfer->easy);
        HttpResponse response = ResponseOf(*transfer, result);
        post(std::move(transfer->completion), std::move(response));
    }
}

void HttpClient::Worker::run() {
    for (;;) {
        {
            std::lock_guard lock(mutex);
            if (stopping) break;
        }
        startIncoming();
        int running = 0;
        curl_multi_perform(multi, &running);
        finishDone();
        // Sleeps until a socket is ready, the time is up or curl_multi_wakeup is called. A wake-up
        // sent just before the call is kept and ends the wait at once, so a request queued after
        // startIncoming() is not left waiting.
        curl_multi_poll(multi, nullptr, 0, kPollMilliseconds, nullptr);
    }
    // Shutting down: what is still under way is dropped without a completion.
    for (auto& [easy, transfer] : active) curl_multi_remove_handle(multi, easy);
    active.clear();
}

HttpClient::HttpClient(HttpPoster poster, HttpLimits limits) : worker_(std::make_unique<Worker>()) {
    InitCurlOnce();
    worker_->poster = std::move(poster);
    worker_->limits = limits;
    worker_->multi = curl_multi_init();
    // Without a multi handle no thread is started, and send() takes the missing thread as its sign
    // to answer with a failure.
    if (worker_->multi == nullptr) {
        LogError("HTTP: cannot create the transfer set; requests will fail");
        return;
    }
    try {
        worker_->thread = std::thread([worker = worker_.get()] { worker->run(); });
    } catch (const std::system_error&) {
        LogError("HTTP: cannot start the worker thread; requests will fail");
    }
}

HttpClient::~HttpClient() {
    {
        std::lock_guard lock(worker_->mutex);
        worker_->stopping = true;
    }
    if (worker_->thread.joinable()) {
        curl_multi_wakeup(worker_->multi);
        worker_->thread.join();
    }
    // The worker has ended, so no lock is needed. Requests it never took are dropped here, and the
    // multi handle goes last, when no transfer is attached to it.
    worker_->incoming.clear();
    if (worker_->multi != nullptr) curl_multi_cleanup(worker_->multi);
}

void HttpClient::send(HttpRequest request, HttpCompletion completion) {
    Worker& worker = *worker_;
    // Counted before the request is queued; otherwise a fast completion could lower the count
    // first and wrap it below zero.
    worker.pending->fetch_add(1, std::memory_order_acq_rel);
    if (!worker.thread.joinable()) {
        HttpResponse response = FailedResponse(std::move(request), "the HTTP client did not start");
        worker.post(std::move(completion), std::move(response));
        return;
    }
    {
        std::lock_guard lock(worker.mutex);
        // The limits are copied into the transfer under the lock, so a later setter call leaves
        // requests already sent unchanged.
        worker.incoming.push_back(
            std::make_unique<Transfer>(std::move(request), std::move(completion), worker.limits));
    }
    curl_multi_wakeup(worker.multi);
}

void HttpClient::setTimeoutForConnect(std::chrono::milliseconds timeout) {
    std::lock_guard lock(worker_->mutex);
    worker_->limits.connectTimeout = timeout;
}

void HttpClient::setTimeoutForRead(std::chrono::milliseconds timeout) {
    std::lock_guard lock(worker_->mutex);
    worker_->limits.readTimeout = timeout;
}

void HttpClient::setMaxReplyBytes(std::size_t bytes) {
    std::lock_guard lock(worker_->mutex);
    worker_->limits.maxReplyBytes = bytes;
}

std::size_t HttpClient::pending() const { return worker_->pending->load(std::memory_order_acquire); }

}  // namespace platform
