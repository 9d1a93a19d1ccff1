/*
 * Sends each log line from Log::Write to stderr, an append-mode file and the live captures. One
 * process-wide LogState holds these sinks, and its mutex guards both them and the lines stored in
 * the captures, so a capture may be read while another thread writes. The mutex isn't recursive:
 * code that runs under it must not log or call a method that locks.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <mutex>

namespace pb {
namespace {

struct LogState {
    std::mutex mutex;
    std::FILE* file = nullptr;
    bool toStderr = true;
    LogLevel stderrLevel = LogLevel::Info;
    std::vector<LogCapture*> captures;
};

// Built on first use, so logging works even from static initializers that run before main.
LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    // Reached only by a value outside the enum, such as one cast from an int.
    return "?";
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.toStderr && level >= s.stderrLevel) std::cerr << LevelName(level) << ": " << text << '\n';
    if (s.file) {
        std::fprintf(s.file, "%s: %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
        // Flushed line by line, so what was logged has left the stdio buffer if the process
        // crashes.
        std::fflush(s.file);
    }
    for (LogCapture* c : s.captures) c->Add(level, text);
}

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

bool Log::OpenFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    if (path.empty()) return true;
    // "e": close-on-exec, so programs the app starts never hold the log open.
    s.file = std::fopen(path.c_str(), "ae");
    // Reported straight to stderr: Warning() would lock the mutex held here a second time.
    if (!s.file)
        std::cerr << "warning: could not open the log file " << path << ": " << std::strerror(errno) << '\n';
    return s.file != nullptr;
}

void Log::SetStderr(bool on) {
    std::lock_guard lock(State().mutex);
    State().toStderr = on;
}

void Log::SetStderrLevel(LogLevel lowest) {
    std::lock_guard lock(State().mutex);
    State().stderrLevel = lowest;
}

LogCapture::LogCapture() {
    std::lock_guard lock(State().mutex);
    State().captures.push_back(this);
}

LogCapture::~LogCapture() {
    std::lock_guard lock(State().mutex);
    auto& c = State().captures;
    c.erase(std::remove(c.begin(), c.end(), this), c.end());
}

// Takes no lock, since Write calls it with the mutex held.
void LogCapture::Add(LogLevel level, std::string_view text) {
    lines_.push_back({level, std::string(text)});
}

std::vector<LogLine> LogCapture::lines() const {
    std::lock_guard lock(State().mutex);
    return lines_;
}

std::vector<std::string> LogCapture::texts() const {
    std::lock_guard lock(State().mutex);
    std::vector<std::string> out;
    for (const auto& l : lines_) out.push_back(l.text);
    return out;
}

// Locks through Count, so it must not lock itself.
bool LogCapture::Contains(std::string_view text) const {
    return Count(text) > 0;
}

int LogCapture::Count(std::string_view text) const {
    std::lock_guard lock(State().mutex);
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) { return l.text == text; }));
}

void LogCapture::Clear() {
    std::lock_guard lock(State().mutex);
    lines_.clear();
}

}  // namespace pb
