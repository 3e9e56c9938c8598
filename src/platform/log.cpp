/*
 * Keeps the logger's whole state in one object behind one mutex, which the public functions take
 * before they touch it. Log, LogOnce and LogMissing all end in WriteLocked, which applies the
 * minimum level and picks the sink or standard error. The mutex is not recursive, so code that
 * runs under it must not call back into these functions.
 */
#include "platform/log.h"

#include <cstdio>
#include <mutex>
#include <set>
#include <utility>

namespace platform {
namespace {

struct LogState {
    std::mutex mutex;
    LogLevel minimum = LogLevel::kInfo;
    LogSink sink;
    std::set<std::string, std::less<>> seen;
    std::vector<MissingEntry> missing;
};

LogState& State() {
    static LogState* const state = new LogState;  // lives until exit: other threads may log late
    return *state;
}

constexpr const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::kDebug:
            return "debug";
        case LogLevel::kInfo:
            return "info";
        case LogLevel::kWarning:
            return "warning";
        case LogLevel::kError:
            return "error";
    }
    return "?";
}

constexpr const char* KindName(MissingKind kind) { return kind == MissingKind::kFrame ? "frame" : "file"; }

// Writes one line; the caller holds the mutex so that lines from several threads never interleave.
void WriteLocked(LogState& state, LogLevel level, std::string_view message) {
    // Relies on LogLevel listing its values from least to most severe.
    if (level < state.minimum) return;
    if (state.sink) {
        state.sink(level, message);
        return;
    }
    // A string_view need not end in a zero byte, so its length is passed as the precision.
    std::fprintf(stderr, "harvond %s: %.*s\n", LevelName(level), static_cast<int>(message.size()),
                 message.data());
}

}  // namespace

void SetLogLevel(LogLevel minimum) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.minimum = minimum;
}

void SetLogSink(LogSink sink) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.sink = std::move(sink);
}

void Log(LogLevel level, std::string_view message) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    WriteLocked(state, level, message);
}

bool LogOnce(LogLevel level, std::string_view message) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // The text alone is the key: the same message at another level is dropped too. It counts as
    // seen, and true is returned, even when the minimum level keeps it from being written.
    if (!state.seen.emplace(message).second) return false;
    WriteLocked(state, level, message);
    return true;
}

void LogMissing(MissingKind kind, std::string_view name) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    for (MissingEntry& entry : state.missing) {
        // Kind and name together identify an entry. A second request for the same file makes its
        // count 2 and writes nothing.
        if (entry.kind == kind && entry.name == name) {
            ++entry.requests;
            return;
        }
    }
    state.missing.push_back({kind, std::string(name), 1});
    WriteLocked(state, LogLevel::kWarning,
                std::string("missing ") + KindName(kind) + ": " + std::string(name));
}

std::vector<MissingEntry> Missing() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Returns a copy made under the lock, so the caller can walk it while other threads go on
    // recording.
    return state.missing;
}

void ClearLogMemory() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.seen.clear();
    state.missing.clear();
}

}  // namespace platform
