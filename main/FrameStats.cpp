/*
 * Collects one sample per frame and turns the samples into a JSON report. main reads the clocks
 * before and after a step, passes the differences to AddFrame, and after the run calls
 * SetDrawCounts before Write or ToJson. AddFrame adds to the four sample lists together, so one
 * index means the same frame in each of them; longest_ is such an index into wall_.
 */
#include "main/FrameStats.h"

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace pb {

namespace {

const auto kMainStart = std::chrono::steady_clock::now();

// Median, 99th percentile and maximum in milliseconds.
nlohmann::ordered_json Summary(std::vector<double> v) {
    nlohmann::ordered_json j;
    if (v.empty()) return {{"median_ms", 0}, {"p99_ms", 0}, {"max_ms", 0}};
    // v is a copy, so sorting leaves the caller's list in frame order, which longest_ relies on.
    std::sort(v.begin(), v.end());
    // Nearest rank: of 250 values the 99th percentile is index ceil(247.5) - 1 = 247, and of 10 it
    // is index 9, the maximum.
    auto at = [&](double q) {
        return v[std::min(v.size() - 1, size_t(std::ceil(q * double(v.size())) - 1))] * 1000;
    };
    j["median_ms"] = v[v.size() / 2] * 1000;
    j["p99_ms"] = at(0.99);
    j["max_ms"] = v.back() * 1000;
    return j;
}

}  // namespace

double FrameStats::ThreadCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

double FrameStats::ProcessCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + ts.tv_nsec * 1e-9;
}

double FrameStats::WallSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double FrameStats::SecondsSinceProcessStart() {
    // The kernel's start time of this process (clock ticks since boot), else the start of main.
    std::ifstream in("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The process name stands in parentheses and may itself hold spaces or a ')', so fields are
    // counted from the last one.
    size_t close = stat.rfind(')');
    timespec now{};
    if (close != std::string::npos && clock_gettime(CLOCK_BOOTTIME, &now) == 0) {
        // Skips the bracket and a space to field 3; field 22 is the start time. A start of 5000
        // ticks at 100 a second, read 50.4 s after boot, gives 0.4 s.
        std::istringstream fields(stat.substr(close + 2));
        std::string f;
        for (int i = 3; i <= 22 && fields >> f; ++i)
            if (i == 22)
                return double(now.tv_sec) + now.tv_nsec * 1e-9 - std::stod(f) / double(sysconf(_SC_CLK_TCK));
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - kMainStart).count();
}

void FrameStats::AddFrame(const Frame& f) {
    if (firstPaint_ < 0) firstPaint_ = SecondsSinceProcessStart();
    // Runs before the push_back below, so wall_.size() is this frame's index. Equal times keep the
    // earlier frame.
    if (wall_.empty() || f.wall > wall_[longest_]) {
        longest_ = wall_.size();
        longestLoad_ = f.sceneLoad;
    }
    draw_.push_back(f.drawCpu);
    // Held at 0 in case the renderer's figure exceeds the frame's.
    logic_.push_back(std::max(0.0, f.cpu - f.drawCpu));
    wall_.push_back(f.wall);
    process_.push_back(f.processCpu);
    wallTotal_ += f.wall;
    processTotal_ += f.processCpu;
}

nlohmann::ordered_json FrameStats::ToJson(long audioUnderruns) const {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    nlohmann::ordered_json j;
    j["frames"] = logic_.size();
    j["first_frame_s"] = firstPaint_ < 0 ? 0.0 : firstPaint_;
    j["logic_cpu"] = Summary(logic_);
    j["draw_cpu"] = Summary(draw_);
    j["wall"] = Summary(wall_);
    j["process_cpu"] = Summary(process_);
    // Share of one core the whole process used while it ran frames (100 = one core busy).
    j["process_cpu_percent"] = wallTotal_ > 0 ? processTotal_ / wallTotal_ * 100 : 0.0;
    nlohmann::ordered_json longest;
    // Counted from 1 here, with 0 for no frames.
    longest["frame"] = wall_.empty() ? 0 : longest_ + 1;
    longest["wall_ms"] = wall_.empty() ? 0.0 : wall_[longest_] * 1000;
    longest["cause"] = wall_.empty() ? "none" : longestLoad_ ? "scene load" : "frame";
    j["longest_frame"] = longest;
    j["frames_drawn"] = drawn_;
    j["frames_reused"] = reused_;
    j["peak_rss_mb"] = double(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB on Linux
    j["audio_underruns"] = audioUnderruns;
    return j;
}

bool FrameStats::Write(const std::string& path, long audioUnderruns) const {
    std::string text = ToJson(audioUnderruns).dump(2) + "\n";
    if (!Paths::WriteAllBytes(path, text.data(), text.size())) {
        Log::Error("Stats: cannot write '" + path + "'");
        return false;
    }
    return true;
}

}  // namespace pb
