// The game server's transport: each request goes out as an asynchronous HTTP POST whose body is the
// enciphered request text, and its completion comes back on the frame thread, where the reply is handed
// to the JsonManager or, when no good reply came, the failure path runs. The last request of each resend
// kind is kept so that it can be sent again; the content list is fetched with a GET.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/ref.h"
#include "platform/http.h"

namespace services {

// The kind character of a request's tag: 0 for every request of the game; 1 and 9 are kept for a resend.
inline constexpr int kPlainKind = 0;
inline constexpr int kResendKindOne = 1;
inline constexpr int kResendKindNine = 9;
// The tag's first character, kept with the request and given back with the reply.
inline constexpr char kTagMarker = '@';

class HttpManager : public engine::Ref {
  public:
    static HttpManager* getInstance();

    // Posts `text`, enciphered, to `url`; the reply goes to the JsonManager with `marker` and `ifid`.
    void httpPost(std::string_view url, char marker, std::string_view ifid, std::string_view text, int kind);
    void httpPostCompleted(const platform::HttpResponse& response);
    // Sends again the remembered request of kind 1 or 9; nothing for another kind or none remembered.
    void httpRetry(int kind);
    void cleanAll();
    // Fetches the content list (attempt 0, 1 and 2 on failures) and keeps it through the save manager.
    void httpCdn(int attempt);
    void httpCdnCompleted(const platform::HttpResponse& response);

    // The engine's client, whose limits a host (or a test) may set.
    platform::HttpClient& client() { return m_client; }

    // The remembered request of each resend kind; empty when none.
    static std::optional<std::string> m_last_url1, m_last_tag1, m_last_data1;
    static std::optional<std::string> m_last_url9, m_last_tag9, m_last_data9;

  private:
    HttpManager();
    void send(std::string url, std::string tag, std::string text);

    platform::HttpClient m_client;
};

// The content list's path: "%02dx/and%03d.json" of 1 and 14.
std::string ContentListPath();

}  // namespace services
