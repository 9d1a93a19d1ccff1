// Frame statistics of a run (--stats, --bench): the time from process start to the first
// painted frame, CPU time per frame split into logic (everything but drawing) and drawing, as
// median, 99th percentile and maximum, the peak resident memory and the audio underruns.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace pb {

class FrameStats {
  public:
    // Thread CPU seconds of the calling thread, for measuring a frame.
    static double ThreadCpuSeconds();
    // Wall seconds since the process started.
    static double SecondsSinceProcessStart();

    // One frame: its CPU time in total and the part the renderer spent drawing.
    void AddFrame(double totalCpuSeconds, double drawCpuSeconds);
    size_t frames() const { return logic_.size(); }

    nlohmann::ordered_json ToJson(long audioUnderruns) const;
    bool Write(const std::string& path, long audioUnderruns) const;

  private:
    std::vector<double> logic_, draw_;
    double firstPaint_ = -1;
};

}  // namespace pb
