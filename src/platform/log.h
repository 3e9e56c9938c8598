// The program's one logger: lines of text at four levels on standard error. Resources that are asked
// for and not found (sprite frames, files) are logged once each and listed for the driver, which reports
// them as `missing`.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { kDebug, kInfo, kWarning, kError };

using LogSink = std::function<void(LogLevel level, std::string_view message)>;

// Lines below `minimum` are dropped; kInfo by default.
void SetLogLevel(LogLevel minimum);
// Sends lines to `sink` instead of standard error (an empty sink goes back to standard error). The sink
// runs under the logger's lock and must not log itself.
void SetLogSink(LogSink sink);

void Log(LogLevel level, std::string_view message);
inline void LogDebug(std::string_view message) { Log(LogLevel::kDebug, message); }
inline void LogInfo(std::string_view message) { Log(LogLevel::kInfo, message); }
inline void LogWarning(std::string_view message) { Log(LogLevel::kWarning, message); }
inline void LogError(std::string_view message) { Log(LogLevel::kError, message); }

// Logs `message` the first time it is given and drops it after that; true the first time.
bool LogOnce(LogLevel level, std::string_view message);

enum class MissingKind { kFrame, kFile };

struct MissingEntry {
    MissingKind kind;
    std::string name;
    int requests;  // how often it was asked for
};

// Records that `name` was asked for and not found; the first time it is also logged as a warning.
void LogMissing(MissingKind kind, std::string_view name);
// Everything recorded so far, in the order of first request.
std::vector<MissingEntry> Missing();
// Forgets the missing list and what LogOnce has seen (tests start clean with it).
void ClearLogMemory();

}  // namespace platform
