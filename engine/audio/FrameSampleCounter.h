// Counts how many samples at `rate` fall in each frame, so that the running total is always the
// exact total rounded: 1/60 s frames at 48 kHz give 800 every frame, 1/30 s frames at 44.1 kHz
// give 1470, and odd frame times never drift.
#pragma once

#include <cmath>
#include <cstdint>

namespace pb {

class FrameSampleCounter {
  public:
    explicit FrameSampleCounter(int rate) : rate_(rate) {}

    // Samples due for a frame that lasted `seconds`.
    int Advance(double seconds) {
        if (seconds > 0) seconds_ += seconds;
        int64_t target = std::llround(seconds_ * rate_);
        int n = int(target - done_);
        done_ = target;
        return n;
    }
    int64_t total() const { return done_; }
    int rate() const { return rate_; }

  private:
    int rate_;
    double seconds_ = 0;
    int64_t done_ = 0;
};

}  // namespace pb
