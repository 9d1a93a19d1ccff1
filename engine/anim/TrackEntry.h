// One animation playing (or queued) on a track of an AnimationState. Entries are shared: the
// state holds the current and queued ones, callers may keep theirs. Once an entry leaves its
// track (replaced, cleared, finished mixing out) it is disposed: its listeners are dropped and
// changing it has no effect on the pose.
#pragma once

#include <memory>

#include "engine/anim/Animation.h"
#include "engine/core/Event.h"

namespace pb {

class TrackEntry;
using TrackEntryPtr = std::shared_ptr<TrackEntry>;

class TrackEntry {
  public:
    const Animation& animation() const { return *animation_; }
    int trackIndex() const { return track_; }
    bool isEmptyAnimation() const { return empty_; }

    bool loop() const { return loop_; }
    void SetLoop(bool on) { loop_ = on; }

    // Seconds since the entry started, scaled by its time scale. Written beyond the duration of a
    // looping animation it wraps; a non-looping one holds its last pose.
    float trackTime() const { return trackTime_; }
    void SetTrackTime(float seconds);
    float animationTime() const;  // where in the animation the pose is taken
    float animationEnd() const { return animation_->duration; }

    float timeScale() const { return timeScale_; }
    void SetTimeScale(float s) { timeScale_ = s; }

    // Cross-fade from the track's previous entry over this many seconds (0 = cut).
    float mixDuration() const { return mixDuration_; }
    void SetMixDuration(float seconds) { mixDuration_ = seconds < 0 ? 0 : seconds; }
    float mixTime() const { return mixTime_; }

    float alpha() const { return alpha_; }  // weight over lower tracks
    void SetAlpha(float a) { alpha_ = a; }

    float delay() const { return delay_; }  // seconds left before a queued entry starts
    const TrackEntry* mixingFrom() const { return from_.get(); }
    bool disposed() const { return disposed_; }

    // Raised when a loop ends (once per update, however many loops a long frame covered), and
    // once at the end of a non-looping animation, during the state's update on the main thread.
    // Never raised by an entry that was replaced or cleared before its end, nor by writing the
    // track time past the end. Handlers may unsubscribe (themselves or others) and change the
    // state while it is raised.
    Event<TrackEntry&> complete;

  private:
    friend class AnimationState;

    const Animation* animation_ = nullptr;
    int track_ = 0;
    bool empty_ = false;
    bool loop_ = false;
    float trackTime_ = 0;
    float timeScale_ = 1;
    float mixDuration_ = 0;
    float mixTime_ = 0;
    float alpha_ = 1;
    float delay_ = 0;
    bool completed_ = false;  // a non-looping entry has raised its completion
    bool disposed_ = false;
    TrackEntryPtr from_;  // the entry fading out under this one
};

}  // namespace pb
