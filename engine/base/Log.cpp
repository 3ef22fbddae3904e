/*
 * Formats printf-style messages into one string and passes it to the installed sink, or to stderr
 * when there is none. The public functions share one formatting routine, and one mutex guards both
 * the use and the replacement of the sink.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

std::mutex& sinkMutex() {
    static std::mutex mutex;
    return mutex;
}

// A function-local static is built on first use, so logging works even during the static
// initialisation of other code.
LogSink& currentSink() {
    static LogSink sink;
    return sink;
}

const char* levelName(LogLevel level) {
    switch (level) {
    case LogLevel::Debug:
        return "debug";
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

void write(LogLevel level, const char* format, va_list args) {
    va_list copy;
    // A va_list can be walked only once, so the measuring pass uses a copy and the writing pass
    // the original.
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // An empty or failed format gives an empty line, which is still delivered.
    std::string line(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    if (length > 0) {
        std::vsnprintf(line.data(), line.size() + 1, format, args);
    }
    // The lock is held while the sink runs and is not recursive, so a sink must not log or call
    // setLogSink itself.
    std::lock_guard<std::mutex> lock(sinkMutex());
    if (currentSink()) {
        currentSink()(level, line);
    } else {
        std::fprintf(stderr, "[%s] %s\n", levelName(level), line.c_str());
    }
}

} // namespace

// A macro because va_start has to run inside the variadic function itself; it relies on the last
// named parameter being called format.
#define QM_LOG_BODY(level)                                                                                   \
    va_list args;                                                                                            \
    va_start(args, format);                                                                                  \
    write(level, format, args);                                                                              \
    va_end(args)

void log(LogLevel level, const char* format, ...) {
    QM_LOG_BODY(level);
}
void logDebug(const char* format, ...) {
    QM_LOG_BODY(LogLevel::Debug);
}
void logInfo(const char* format, ...) {
    QM_LOG_BODY(LogLevel::Info);
}
void logWarning(const char* format, ...) {
    QM_LOG_BODY(LogLevel::Warning);
}
void logError(const char* format, ...) {
    QM_LOG_BODY(LogLevel::Error);
}

LogSink setLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    LogSink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

} // namespace engine
