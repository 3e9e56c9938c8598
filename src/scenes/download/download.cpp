#include "scenes/download/download.h"

#include <stdlib.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/log.h"
#include "platform/tcp.h"
#include "scenes/download/list_file.h"
#include "scenes/download/worker.h"
#include "storage/build_settings.h"

namespace scenes {
namespace {

using download::DownloadJob;

constexpr int kBoardCategory = 1;
constexpr const char* kBoardArea = "/board/";
constexpr const char* kGambleArea = "/gamble/";
// A download that is due runs on draws 0 to 2 of lrand48() % 10: three days in ten.
constexpr long kChanceDraws = 10;
constexpr long kLastDownloadingDraw = 2;

// The list in place and the one worker. Only the engine thread starts, stops and joins the worker; the
// worker hands its new list over under the lock that the getters take.
class Download {
  public:
    // Joined here, so no worker outlives the program's statics.
    ~Download() { stopWorker(); }

    void publish(std::vector<DLInfo> entries) {
        const std::lock_guard lock(m_lock);
        m_entries = std::move(entries);
    }
    int count() {
        const std::lock_guard lock(m_lock);
        return static_cast<int>(m_entries.size());
    }
    int copy(std::span<DLInfo> out) {
        const std::lock_guard lock(m_lock);
        const std::size_t n = std::min(out.size(), m_entries.size());
        std::copy_n(m_entries.begin(), n, out.begin());
        return static_cast<int>(n);
    }

    void start(DownloadJob job) {
        m_stop = std::make_unique<platform::TcpStop>();
        try {
            m_worker = std::thread([this, job = std::move(job), stop = m_stop.get()] {
                download::RunDownload(
                    job, [this](std::vector<DLInfo> entries) { publish(std::move(entries)); }, stop);
            });
        } catch (const std::system_error&) {
            platform::LogError("Thread Create Failed.");
        }
    }
    void stopWorker() {
        if (!m_worker.joinable()) return;
        m_stop->stop();
        m_worker.join();
    }
    void join() {
        if (m_worker.joinable()) m_worker.join();
    }

    std::string host = storage::settings::kDownloadHost;
    std::uint16_t port = storage::settings::kDownloadPort;

  private:
    std::mutex m_lock;
    std::vector<DLInfo> m_entries;
    std::unique_ptr<platform::TcpStop> m_stop;
    std::thread m_worker;
};

Download& State() {
    static Download state;
    return state;
}

// What the list in the folder leaves: its version, and its entries when they can all be shown.
struct StoredList {
    std::string version;
    std::vector<download::ListEntry> entries;
    bool mustDownload = false;  // damaged, or a picture is missing
};

StoredList ReadStoredList(const DownloadJob& job) {
    const auto bytes = platform::ReadWholeFile(job.folder + job.listFile);
    if (!bytes) return {};
    const std::string text(bytes->begin(), bytes->end());
    StoredList stored{download::VersionOf(text), {}, false};
    auto list = download::ParseList(text, job.rules);
    if (!list || !download::PicturesPresent(*list, job.folder)) {
        stored.mustDownload = true;
        return stored;
    }
    stored.entries = std::move(list->entries);
    return stored;
}

DownloadJob NewJob(std::string_view gameCode, int type, int category, int countryType) {
    const Download& state = State();
    DownloadJob job;
    job.host = state.host;
    job.port = state.port;
    job.area = category == kBoardCategory ? kBoardArea : kGambleArea;
    job.listFile = download::ListFileName(type, countryType);
    job.folder = platform::DataFolder();
    job.rules = {std::string(gameCode.substr(0, download::kMaxPackageId)), type};
    job.today = download::Today();
    job.seedTime = platform::WallSeconds();
    return job;
}

}  // namespace

int More_ConnectDLSvr(std::string_view gameCode, int type, int category, int countryType) {
    Download& state = State();
    // A new start supersedes a download still under way.
    state.stopWorker();
    state.publish({});
    DownloadJob job = NewJob(gameCode, type, category, countryType);
    if (const auto stamp = download::ReadDayStamp(job.folder)) {
        StoredList stored = ReadStoredList(job);
        job.storedVersion = stored.version;
        job.mustDownload = stored.mustDownload;
        if (!stored.entries.empty()) {
            state.publish(download::Shuffled(stored.entries, job.seedTime));
            if (stamp->substr(0, job.today.size()) == job.today) return 0;
            if (lrand48() % kChanceDraws > kLastDownloadingDraw)
                return download::WriteDayStamp(job.folder, job.today) ? 1 : 0;
        }
    }
    state.start(std::move(job));
    return 0;
}

int More_GetDLInfoCount() { return State().count(); }

int More_GetDLInfo(std::span<DLInfo> out) { return State().copy(out); }

void More_CloseDLSvr() {
    State().stopWorker();
    State().publish({});
}

void More_JoinDLSvr() { State().join(); }

void SetDownloadServer(std::string host, std::uint16_t port) {
    State().host = std::move(host);
    State().port = port;
}

}  // namespace scenes
