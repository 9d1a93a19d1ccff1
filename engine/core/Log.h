// The engine log: information, warning and error lines to stderr, to a log file when one is
// opened, and to any capture that a test installs. Texts are kept exactly as given.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace pb {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
  public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Also append every line to this file (empty path closes it). Returns false if it can't be opened.
    static bool OpenFile(const std::string& path);
    // Lines go to stderr unless silenced (tests silence it to keep their output readable).
    static void SetStderr(bool on);
    // Only lines of this level and above go to stderr (Info: all of them, the default); the log
    // file and captures get every line.
    static void SetStderrLevel(LogLevel lowest);
    static const char* LevelName(LogLevel level);
};

// Collects every line written while it lives; captures nest. Safe to use from any thread.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> lines() const;
    std::vector<std::string> texts() const;      // texts only, in order
    bool Contains(std::string_view text) const;  // a line equal to text
    int Count(std::string_view text) const;
    void Clear();

  private:
    friend class Log;
    void Add(LogLevel level, std::string_view text);
    std::vector<LogLine> lines_;
};

}  // namespace pb
