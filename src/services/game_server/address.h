// Where the game server is: the constants' address pattern with the page name put in place of its
// placeholder. A host that runs a server of its own (the desktop) gives its address, which takes the place
// of the pattern's host and port; the scheme and the path stay the constants'.
#pragma once

#include <string>
#include <string_view>

namespace services {

// "HOST:PORT" (an IPv6 host in brackets); empty: the constants' own. Read when the address is built.
void SetServerHost(std::string hostAndPort);
const std::string& ServerHost();

// The page address of `pattern`: the page name in place of the placeholder (a plain substitution; the
// pattern is never a format), and the host and port replaced by `host` when it is not empty.
std::string ServerPageAddress(std::string_view pattern, std::string_view host);

// Where the content list is downloaded from (its path is appended); empty: there is none.
void SetContentListAddress(std::string base);
const std::string& ContentListAddress();

}  // namespace services
