// The download worker's one run over one connection: the list first, then every picture it names that the
// writable folder lacks; the new list replaces the stored one only once all of it has arrived.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/tcp.h"
#include "scenes/download/download.h"
#include "scenes/download/list_file.h"

namespace scenes::download {

struct DownloadJob {
    std::string host;
    std::uint16_t port = 0;
    std::string area;      // the request prefix: "/board/" or "/gamble/"
    std::string listFile;  // the list's file name, on the server and in the folder
    std::string folder;    // the writable folder, ending in "/"
    ListRules rules;
    std::string storedVersion;  // of the list in the folder; empty when there is none
    bool mustDownload = false;  // the stored list is damaged or names a missing picture
    std::string today;
    std::int64_t seedTime = 0;  // the new list's order is drawn from it
};

enum class DownloadEnd {
    kFailed,     // the list and pictures in the folder stay as they were, and the day is not noted
    kUnchanged,  // the server has the stored version; the day is noted
    kReplaced,   // the new list is in the folder and was published; the day is noted
};

using PublishList = std::function<void(std::vector<DLInfo> entries)>;

DownloadEnd RunDownload(const DownloadJob& job, const PublishList& publish, const platform::TcpStop* stop);

}  // namespace scenes::download
