// Ticks to milliseconds for one song. Metrical files count ticks per quarter note and change
// speed with tempo events; time-code files count a fixed number of ticks per second.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pb {

class TempoMap {
  public:
    static constexpr int DefaultMicrosPerQuarter = 500000;  // 120 beats per minute

    // A metrical map: `ticksPerQuarter` > 0, 120 bpm until the first tempo change.
    explicit TempoMap(int ticksPerQuarter = 480);
    // A time-code map: frames per second (24, 25, 29.97 or 30) times ticks per frame.
    static TempoMap TimeCode(double framesPerSecond, int ticksPerFrame);

    struct Change {
        int64_t tick;
        int microsPerQuarter;
    };
    // Replaces the tempo changes with these, given in any order; of changes at the same tick the
    // later one wins, and zero tempos are ignored. One pass after a sort: a file's thousands of
    // tempo events are laid out at once, not one insert at a time.
    void SetTempos(std::vector<Change> changes);
    // One more tempo change, by the same rules; the times after it move.
    void AddTempo(int64_t tick, int microsPerQuarter);

    double TicksToMs(int64_t tick) const;
    int64_t MsToTicks(double ms) const;  // the first tick at or after ms
    int MicrosPerQuarterAt(int64_t tick) const;

    int ticksPerQuarter() const { return ticksPerQuarter_; }
    bool timeCode() const { return ticksPerSecond_ > 0; }
    size_t tempoCount() const { return segments_.size(); }

  private:
    struct Segment {
        int64_t tick;
        int microsPerQuarter;
        double ms;  // time at `tick`
    };
    const Segment& SegmentAt(int64_t tick) const;
    void TimeFrom(size_t index);  // recomputes the start times of the segments from `index` on

    int ticksPerQuarter_;
    double ticksPerSecond_ = 0;      // time-code files only
    std::vector<Segment> segments_;  // sorted by tick; the first starts at 0
};

}  // namespace pb
