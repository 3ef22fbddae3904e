#pragma once

#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

// printf-style log lines. The default sink writes to stderr; tests install
// their own sink to read what was logged.
void log(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));
void logDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logInfo(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logWarning(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logError(const char* format, ...) __attribute__((format(printf, 1, 2)));

using LogSink = std::function<void(LogLevel, const std::string&)>;
// Replaces the sink and returns the previous one; an empty sink restores stderr.
LogSink setLogSink(LogSink sink);

} // namespace engine
