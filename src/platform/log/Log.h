#pragma once
// Information and error lines of the engine and the game. Every line goes to standard error (unless
// silenced), to the log file once the app has named one, and to every live LogCapture.
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum class LogLevel { Info, Error };

class Log {
public:
    static void info(std::string_view line);
    static void error(std::string_view line);
    // Also append every line to this file (the log file in the data folder); empty path = stop.
    static void setFile(const std::filesystem::path& file);
    // Tests and the automation driver can silence standard error; the file and captures still get lines.
    static void setStderrEnabled(bool enabled);

private:
    static void write(LogLevel level, std::string_view line);
};

// Captures lines while alive (tests). Nested captures all see the lines.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::pair<LogLevel, std::string>>& lines() const;
    bool contains(std::string_view fragment) const;  // any line containing fragment
    int count(std::string_view fragment) const;      // lines containing fragment

private:
    friend class Log;
    std::vector<std::pair<LogLevel, std::string>> lines_;
};
