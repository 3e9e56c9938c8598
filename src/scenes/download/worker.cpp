#include "scenes/download/worker.h"

#include <chrono>
#include <span>
#include <string_view>

#include "platform/files.h"
#include "scenes/download/wire.h"

namespace scenes::download {
namespace {

// How long connecting, and each send and receive, may wait.
constexpr std::chrono::milliseconds kTimeout{5000};

bool WriteFile(const std::string& path, std::span<const std::uint8_t> bytes) {
    std::string error;
    return platform::ReplaceFile(path, bytes, error);
}

// Fetches each picture of `list` that the folder lacks; false at the first that fails.
bool FetchMissingPictures(platform::TcpConnection& connection, const DownloadJob& job, const List& list) {
    for (const ListEntry& entry : list.entries) {
        const std::string path = job.folder + entry.imageName;
        if (platform::FileExists(path)) continue;
        const auto picture = Fetch(connection, job.area + entry.imagePath);
        if (!picture || !WriteFile(path, *picture)) return false;
    }
    return true;
}

}  // namespace

DownloadEnd RunDownload(const DownloadJob& job, const PublishList& publish, const platform::TcpStop* stop) {
    auto connection = platform::TcpConnection::Connect(job.host, job.port, kTimeout, stop);
    if (!connection) return DownloadEnd::kFailed;
    const auto bytes = Fetch(*connection, job.area + job.listFile);
    if (!bytes) return DownloadEnd::kFailed;
    const std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    if (!job.mustDownload && !job.storedVersion.empty() && VersionOf(text) == job.storedVersion) {
        connection->close();
        WriteDayStamp(job.folder, job.today);
        return DownloadEnd::kUnchanged;
    }
    const auto list = ParseList(text, job.rules);
    if (!list || !FetchMissingPictures(*connection, job, *list)) return DownloadEnd::kFailed;
    connection->close();
    if (!WriteFile(job.folder + job.listFile, *bytes)) return DownloadEnd::kFailed;
    // A picture that went missing since it was checked would leave a blank square: then no list shows.
    publish(PicturesPresent(*list, job.folder) ? Shuffled(list->entries, job.seedTime)
                                               : std::vector<DLInfo>{});
    WriteDayStamp(job.folder, job.today);
    return DownloadEnd::kReplaced;
}

}  // namespace scenes::download
