/*
 * Sends each line to standard error, the log file and the live captures, all under one mutex. The
 * settings and the list of captures live in a single shared state, which the setters and the
 * captures' constructor and destructor change under the same lock.
 */
#include "platform/log/Log.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace {
// Not a resettable process value: captures and the app's log settings must outlive a test's reset.
struct LogState {
    std::mutex mutex;
    bool stderrEnabled = true;
    std::FILE* file = nullptr;
    std::vector<LogCapture*> captures;
};

LogState& state() {
    // Built on first use, so code that logs while other statics are being set up finds it ready.
    static LogState s;
    return s;
}

const char* levelName(LogLevel level) { return level == LogLevel::Info ? "info" : "error"; }

void writeFileLine(std::FILE* file, LogLevel level, std::string_view line) {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // The remainder is the part within the second: 5042 ms leaves 42, printed as ".042".
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
    // The length is passed because a string_view need not end in a null character.
    std::fprintf(file, "%s.%03d [%s] %.*s\n", stamp, static_cast<int>(millis), levelName(level),
                 static_cast<int>(line.size()), line.data());
    // Flushed per line so the last words before a crash reach the file.
    std::fflush(file);
}

}  // namespace

void Log::write(LogLevel level, std::string_view line) {
    auto& s = state();
    // Held across all outputs, so lines from different threads reach each of them whole and in the
    // same order. Nothing called from here may log, as the mutex is not recursive.
    std::lock_guard lock(s.mutex);
    if (s.stderrEnabled) {
        std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(line.size()), line.data());
    }
    if (s.file) writeFileLine(s.file, level, line);
    for (LogCapture* capture : s.captures) capture->lines_.emplace_back(level, std::string(line));
}

void Log::info(std::string_view line) { write(LogLevel::Info, line); }

void Log::error(std::string_view line) { write(LogLevel::Error, line); }

void Log::setFile(const std::filesystem::path& file) {
    auto& s = state();
    std::FILE* opened = nullptr;
    if (!file.empty()) {
        // Opened before the old file is closed, so a failure leaves the old one in use. The lock
        // is not yet taken because error() takes it itself.
        opened = std::fopen(file.c_str(), "a");
        if (!opened) {
            error("cannot open the log file " + file.string());
            return;
        }
    }
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    // Null after an empty path, which stops writing to a file.
    s.file = opened;
}

void Log::setStderrEnabled(bool enabled) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.stderrEnabled = enabled;
}

LogCapture::LogCapture() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // The list holds this object's address, so a capture must stay where it was built.
    s.captures.push_back(this);
}

LogCapture::~LogCapture() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // Must happen before lines_ is destroyed, or a later write would append to a dead object.
    std::erase(s.captures, this);
}

const std::vector<std::pair<LogLevel, std::string>>& LogCapture::lines() const { return lines_; }

bool LogCapture::contains(std::string_view fragment) const { return count(fragment) > 0; }

// Counts lines, not occurrences: a fragment found twice in one line adds 1. An empty fragment
// matches every line.
int LogCapture::count(std::string_view fragment) const {
    return static_cast<int>(std::ranges::count_if(
        lines_, [&](const auto& line) { return line.second.find(fragment) != std::string::npos; }));
}
