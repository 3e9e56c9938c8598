/*
 * Sends the game's requests and routes their completions. httpPost builds a tag that carries the
 * marker, the kind and the interface id, and httpPostCompleted takes that tag apart again to find
 * the resend slot and the reply's handler. A slot is filled before sending and emptied by a
 * successful completion, so after a failure httpRetry still has the request. The content list
 * takes a separate path with its own automatic retries.
 */
#include "services/game_server/http_manager.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>

#include "engine/director.h"
#include "services/game_server/address.h"
#include "services/game_server/json_manager.h"
#include "services/game_server/protocol.h"
#include "services/upcalls.h"
#include "storage/cipher.h"
#include "storage/save_manager.h"

namespace services {
namespace {

using namespace std::chrono_literals;

constexpr auto kConnectTimeout = 30s;
constexpr auto kReadTimeout = 45s;
constexpr int kLastContentListAttempt = 2;
constexpr int kContentListFolder = 1;
constexpr int kContentListNumber = 14;
// The tag is the marker, the kind digit, then the interface id.
constexpr std::size_t kTagKindAt = 1;
// In "@1H7261VV_SAVE" the marker is at 0, the kind at 1 and the id starts at 2. The kind must
// therefore stay a single digit; a two-digit kind would push its second digit into the id.
constexpr std::size_t kTagInterfaceAt = 2;

void PostToFrameThread(std::function<void()> work) { engine::Director::instance().post(std::move(work)); }

std::string TagOf(char marker, int kind, std::string_view ifid) {
    return std::string(1, marker) + std::to_string(kind) + std::string(ifid);
}

// Holds references to HttpManager's static members, so assigning or resetting through it changes
// the remembered request itself.
struct Remembered {
    std::optional<std::string>& url;
    std::optional<std::string>& tag;
    std::optional<std::string>& data;
};

// A plain request (kind 0) gets no slot, which is why it is never kept for a resend.
std::optional<Remembered> RememberedOfKind(int kind) {
    if (kind == kResendKindOne)
        return Remembered{HttpManager::m_last_url1, HttpManager::m_last_tag1, HttpManager::m_last_data1};
    if (kind == kResendKindNine)
        return Remembered{HttpManager::m_last_url9, HttpManager::m_last_tag9, HttpManager::m_last_data9};
    return std::nullopt;
}

// A character that is not a digit gives -1, which matches neither resend kind.
int KindOfCharacter(char c) { return c >= '0' && c <= '9' ? c - '0' : -1; }

}  // namespace

std::optional<std::string> HttpManager::m_last_url1, HttpManager::m_last_tag1, HttpManager::m_last_data1;
std::optional<std::string> HttpManager::m_last_url9, HttpManager::m_last_tag9, HttpManager::m_last_data9;

// The client is given PostToFrameThread to hand its work over to the director. Replies are limited
// to the same size that ReceiveData accepts, 1048576 bytes.
HttpManager::HttpManager()
    : m_client(PostToFrameThread, platform::HttpLimits{.connectTimeout = kConnectTimeout,
                                                       .readTimeout = kReadTimeout,
                                                       .maxReplyBytes = game_server::kMaxMessageBytes}) {}

HttpManager* HttpManager::getInstance() {
    static HttpManager* instance = [] {
        auto* manager = new HttpManager();
        manager->retain();
        return manager;
    }();
    return instance;
}

// The numbers are zero-padded, which gives "01x/and014.json": 15 characters and the NUL, well
// within the 32 bytes.
std::string ContentListPath() {
    char path[32];
    std::snprintf(path, sizeof path, "%02dx/and%03d.json", kContentListFolder, kContentListNumber);
    return path;
}

void HttpManager::send(std::string url, std::string tag, std::string text) {
    platform::HttpRequest request;
    request.url = std::move(url);
    request.method = platform::HttpMethod::kPost;
    request.tag = std::move(tag);
    // The body is enciphered before text is moved away in the next line. The plain text travels
    // with the request because the handler of a received gift reads the gift's number back from
    // it.
    request.body = storage::encrypt_base64(text);
    request.userText = std::move(text);
    m_client.send(std::move(request),
                  [this](const platform::HttpResponse& response) { httpPostCompleted(response); });
}

void HttpManager::httpPost(std::string_view url, char marker, std::string_view ifid, std::string_view text,
                           int kind) {
    std::string tag = TagOf(marker, kind, ifid);
    // Stored before the request goes out, so it is already there when the request fails. Each kind
    // has one slot, and a newer request of the same kind replaces the older one.
    if (const auto remembered = RememberedOfKind(kind)) {
        remembered->url = std::string(url);
        remembered->tag = tag;
        remembered->data = std::string(text);
    }
    send(std::string(url), std::move(tag), std::string(text));
}

// ifid is a view into the response's own tag and is valid only as long as the response is. A tag
// with nothing after the kind counts as a failure even when the transfer succeeded.
void HttpManager::httpPostCompleted(const platform::HttpResponse& response) {
    const std::string& tag = response.request.tag;
    const std::string_view ifid =
        tag.size() > kTagInterfaceAt ? std::string_view(tag).substr(kTagInterfaceAt) : std::string_view();
    if (!response.succeeded || tag.size() <= kTagInterfaceAt) {
        // A background count of the gifts fails quietly: no screen waits for it.
        if (ifid != game_server::IdOf(game_server::Interface::kMailCount)) ShowNetworkFailure();
        return;
    }
    // The server has answered, so there is nothing left to resend. The slot is emptied before the
    // reply is handled, so a request remembered during the handling is not wiped afterwards.
    if (const auto remembered = RememberedOfKind(KindOfCharacter(tag[kTagKindAt]))) {
        remembered->url.reset();
        remembered->tag.reset();
        remembered->data.reset();
    }
    JsonManager::getInstance()->ReceiveData(tag[0], ifid, response.body, response.body.size(),
                                            response.request.userText);
}

// The url alone decides whether something is remembered. The slot is copied and not emptied, so a
// retry that fails can be repeated.
void HttpManager::httpRetry(int kind) {
    const auto remembered = RememberedOfKind(kind);
    if (!remembered || !remembered->url) return;
    send(*remembered->url, remembered->tag.value_or(std::string()), remembered->data.value_or(std::string()));
}

void HttpManager::cleanAll() {
    for (int kind : {kResendKindOne, kResendKindNine}) {
        // Both kinds in the list have a slot, so the result can be used without a check; a kind
        // added here needs one in RememberedOfKind too.
        const auto remembered = RememberedOfKind(kind);
        remembered->url.reset();
        remembered->tag.reset();
        remembered->data.reset();
    }
}

void HttpManager::httpCdn(int attempt) {
    if (ContentListAddress().empty()) return;
    platform::HttpRequest request;
    request.url = ContentListAddress() + ContentListPath();
    request.method = platform::HttpMethod::kGet;
    // The attempt number travels as the tag, which is how the completion learns which attempt has
    // failed.
    request.tag = std::to_string(attempt);
    m_client.send(std::move(request),
                  [this](const platform::HttpResponse& response) { httpCdnCompleted(response); });
}

void HttpManager::httpCdnCompleted(const platform::HttpResponse& response) {
    if (response.succeeded) {
        storage::SaveManager::getInstance()->saveDataCdn(response.body);
        return;
    }
    // A failure of attempt 0 starts 1, and a failure of 1 starts 2. After attempt 2 the test 2 < 2
    // is false and the fetch ends without a message to the player.
    const int attempt = std::atoi(response.request.tag.c_str());
    if (attempt < kLastContentListAttempt) httpCdn(attempt + 1);
}

}  // namespace services
