/*
 * Converts between ticks and milliseconds by laying tempo changes out as segments sorted by tick,
 * each holding its start time, so a conversion is one binary search and one linear step. Edits to
 * the segments end in TimeFrom, which rebuilds the start times, each from the segment before it. A
 * time-code map keeps the default segment but bypasses it, using a constant tick rate.
 */
#include "engine/midi/TempoMap.h"

#include <algorithm>
#include <cmath>

namespace pb {

TempoMap::TempoMap(int ticksPerQuarter) : ticksPerQuarter_(ticksPerQuarter > 0 ? ticksPerQuarter : 480) {
    segments_.push_back({0, DefaultMicrosPerQuarter, 0});
}

TempoMap TempoMap::TimeCode(double framesPerSecond, int ticksPerFrame) {
    TempoMap map;
    map.ticksPerSecond_ = std::max(1.0, framesPerSecond * std::max(1, ticksPerFrame));
    return map;
}

void TempoMap::SetTempos(std::vector<Change> changes) {
    // Stable, so changes at one tick keep their given order and the last overwrites the earlier
    // ones below.
    std::stable_sort(changes.begin(), changes.end(),
                     [](const Change& a, const Change& b) { return a.tick < b.tick; });
    segments_.assign(1, {0, DefaultMicrosPerQuarter, 0});
    segments_.reserve(changes.size() + 1);
    for (const Change& c : changes) {
        if (c.microsPerQuarter <= 0 || c.tick < 0) continue;
        if (segments_.back().tick == c.tick)
            segments_.back().microsPerQuarter = c.microsPerQuarter;
        else
            segments_.push_back({c.tick, c.microsPerQuarter, 0});
    }
    TimeFrom(1);
}

void TempoMap::AddTempo(int64_t tick, int microsPerQuarter) {
    if (microsPerQuarter <= 0 || tick < 0) return;
    auto it = std::upper_bound(segments_.begin(), segments_.end(), tick,
                               [](int64_t t, const Segment& s) { return t < s.tick; });
    if (it != segments_.begin() && std::prev(it)->tick == tick)
        std::prev(it)->microsPerQuarter = microsPerQuarter;
    else
        it = segments_.insert(it, {tick, microsPerQuarter, 0});  // its own time is new too
    // When an existing segment was overwritten, `it` points just past it, which is where times
    // first change.
    TimeFrom(size_t(it - segments_.begin()));
}

void TempoMap::TimeFrom(size_t index) {
    for (size_t i = std::max<size_t>(index, 1); i < segments_.size(); ++i) {
        const Segment& p = segments_[i - 1];
        // At 480 ticks per quarter and 500000 microseconds, 960 ticks add 960 * 500000 / 1000 /
        // 480 = 1000 ms.
        segments_[i].ms =
            p.ms + double(segments_[i].tick - p.tick) * p.microsPerQuarter / 1000.0 / ticksPerQuarter_;
    }
}

const TempoMap::Segment& TempoMap::SegmentAt(int64_t tick) const {
    auto it = std::upper_bound(segments_.begin(), segments_.end(), tick,
                               [](int64_t t, const Segment& s) { return t < s.tick; });
    return it == segments_.begin() ? segments_.front() : *std::prev(it);
}

double TempoMap::TicksToMs(int64_t tick) const {
    if (tick <= 0) return 0;
    if (timeCode()) return double(tick) * 1000.0 / ticksPerSecond_;
    const Segment& s = SegmentAt(tick);
    return s.ms + double(tick - s.tick) * s.microsPerQuarter / 1000.0 / ticksPerQuarter_;
}

int64_t TempoMap::MsToTicks(double ms) const {
    // Written as a negation so that NaN gives 0 too.
    if (!(ms > 0)) return 0;
    if (timeCode()) return int64_t(std::ceil(ms * ticksPerSecond_ / 1000.0 - 1e-9));
    auto it = std::upper_bound(segments_.begin(), segments_.end(), ms,
                               [](double m, const Segment& s) { return m < s.ms; });
    const Segment& s = it == segments_.begin() ? segments_.front() : *std::prev(it);
    double ticks = (ms - s.ms) * 1000.0 * ticksPerQuarter_ / s.microsPerQuarter;
    // The 1e-9 keeps rounding noise from pushing an exact tick up to the next: 480.0000000001
    // gives 480, while 480.2 gives 481.
    return s.tick + int64_t(std::ceil(ticks - 1e-9));
}

int TempoMap::MicrosPerQuarterAt(int64_t tick) const {
    return timeCode() ? 0 : SegmentAt(tick).microsPerQuarter;
}

}  // namespace pb
