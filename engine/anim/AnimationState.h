// Plays animations of one skeleton on numbered tracks. Each track has a current entry and a
// queue; higher tracks are applied over lower ones, so track 1 can layer a wave over the idle
// of track 0. Update advances time and raises completion events (main thread, during the
// animation phase); Apply poses a skeleton, rebuilt from its setup pose each time, so a cleared
// track simply stops affecting it.
//
// A state lives as long as its puppet's skeleton; code that keeps one beyond the frame holds a
// Handle<AnimationState>, which reads absent once the state is gone.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/anim/TrackEntry.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace pb {

class Skeleton;

class AnimationState : public Object {
  public:
    static constexpr int kMaxTracks = 32;

    explicit AnimationState(std::shared_ptr<const SkeletonData> data);
    ~AnimationState() override;
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    const SkeletonData& data() const { return *data_; }

    // Replaces the track's entries at once, mixing from the current one when the returned entry
    // is given a mix duration. Null (and nothing changes) for an unknown name or a bad track.
    TrackEntryPtr SetAnimation(int track, const std::string& name, bool loop);
    TrackEntryPtr SetAnimation(int track, const Animation* animation, bool loop);
    // Queues after the track's last entry. A positive delay counts from the start of that entry;
    // zero or less counts from its end (one cycle when it loops). On an empty track it starts
    // after `delay` seconds.
    TrackEntryPtr AddAnimation(int track, const std::string& name, bool loop, float delay);
    TrackEntryPtr AddAnimation(int track, const Animation* animation, bool loop, float delay);
    // Fades the track out over `mixDuration`, uncovering the tracks below; then the track is empty.
    TrackEntryPtr SetEmptyAnimation(int track, float mixDuration);
    TrackEntryPtr AddEmptyAnimation(int track, float mixDuration, float delay);

    void ClearTrack(int track);
    void ClearTracks();
    TrackEntryPtr GetCurrent(int track) const;  // null when the track is empty
    int trackCount() const { return int(tracks_.size()); }

    float timeScale() const { return timeScale_; }
    void SetTimeScale(float s) { timeScale_ = s; }

    // Raised after an entry's own completion handlers, for every entry.
    Event<TrackEntry&> complete;

    void Update(float deltaTime);
    void Apply(Skeleton& skeleton) const;

  private:
    struct Track {
        TrackEntryPtr current;
        std::vector<TrackEntryPtr> queue;
    };

    TrackEntryPtr NewEntry(int track, const Animation* animation, bool loop);
    bool CheckTrack(int track, const char* operation) const;
    Track& TrackAt(int track);
    void SetCurrent(Track& t, TrackEntryPtr entry);
    void Dispose(const TrackEntryPtr& entry);
    void FlushEvents();

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Track> tracks_;
    float timeScale_ = 1;
    std::vector<TrackEntryPtr> pendingComplete_;
    std::vector<TrackEntryPtr> pendingDispose_;  // left their track during this update
    bool updating_ = false;
};

}  // namespace pb
