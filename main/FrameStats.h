// Frame statistics of a run (--stats, --bench): the time from process start to the first
// painted frame; per frame the main thread's CPU time split into logic (everything but drawing)
// and drawing, the wall time, and the whole process's CPU time (drawing threads of a GL driver,
// audio, workers), each as median, 99th percentile and maximum; the process's share of a core
// over the run; the longest frame and whether a scene load made it long; how many frames were
// drawn and how many repeated the one before; the peak resident memory and the audio underruns.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace pb {

class FrameStats {
  public:
    // Thread CPU seconds of the calling thread, for measuring a frame.
    static double ThreadCpuSeconds();
    // CPU seconds of the whole process (every thread).
    static double ProcessCpuSeconds();
    // Wall seconds on a monotonic clock.
    static double WallSeconds();
    // Wall seconds since the process started.
    static double SecondsSinceProcessStart();

    struct Frame {
        double cpu = 0;      // main thread, in total
        double drawCpu = 0;  // main thread, the renderer's part
        double wall = 0;
        double processCpu = 0;   // every thread
        bool sceneLoad = false;  // a scene load finished in this frame
    };
    void AddFrame(const Frame& frame);
    size_t frames() const { return logic_.size(); }
    // The renderer's totals: frames drawn and frames that repeated the last one.
    void SetDrawCounts(uint64_t drawn, uint64_t reused) {
        drawn_ = drawn;
        reused_ = reused;
    }

    nlohmann::ordered_json ToJson(long audioUnderruns) const;
    bool Write(const std::string& path, long audioUnderruns) const;

  private:
    std::vector<double> logic_, draw_, wall_, process_;
    double firstPaint_ = -1;
    double wallTotal_ = 0, processTotal_ = 0;
    size_t longest_ = 0;
    bool longestLoad_ = false;
    uint64_t drawn_ = 0, reused_ = 0;
};

}  // namespace pb
