/*
 * Builds the address to which the game's requests are posted and holds the two addresses that a
 * host program may supply. SetUrl joins the pattern from the constants table with the server host
 * and stores the result in the game manager. A host set after that takes effect only when SetUrl
 * runs again.
 */
#include "services/game_server/address.h"

#include <algorithm>

#include "services/game_manager.h"
#include "services/game_server/protocol.h"
#include "storage/init_table.h"

namespace services {
namespace {

constexpr std::string_view kSchemeEnd = "://";

// Set by the host before the first screen, read on the frame thread.
std::string g_serverHost;
std::string g_contentListAddress;

}  // namespace

void SetServerHost(std::string hostAndPort) { g_serverHost = std::move(hostAndPort); }
const std::string& ServerHost() { return g_serverHost; }
void SetContentListAddress(std::string base) { g_contentListAddress = std::move(base); }
const std::string& ContentListAddress() { return g_contentListAddress; }

// Only the first placeholder is replaced. An empty host leaves the pattern's own host and port in
// place.
std::string ServerPageAddress(std::string_view pattern, std::string_view host) {
    std::string address(pattern);
    if (const auto at = address.find(game_server::kPagePlaceholder); at != std::string::npos)
        address.replace(at, game_server::kPagePlaceholder.size(), game_server::kPage);
    if (host.empty()) return address;
    // The host begins after the scheme: with a four-letter scheme the separator is found at 4, so
    // start is 4 + 3 = 7. Without a scheme it begins at 0.
    const auto scheme = address.find(kSchemeEnd);
    const std::size_t start = scheme == std::string::npos ? 0 : scheme + kSchemeEnd.size();
    // Searching from start skips the slashes of the separator. When no slash follows, find gives
    // npos and min brings it down to the length, so everything up to the end is replaced.
    const std::size_t end = std::min(address.find('/', start), address.size());
    address.replace(start, end - start, host);
    return address;
}

void GameManager::SetUrl() {
    // Without a loaded table the pattern is empty, and the address is then just the server host,
    // or empty as well.
    const std::string pattern = storage::initTable ? storage::initTable->serverAddressPattern : std::string();
    m_strUrl = ServerPageAddress(pattern, ServerHost());
}

}  // namespace services
