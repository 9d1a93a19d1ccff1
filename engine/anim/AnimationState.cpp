/*
 * Plays animations on numbered tracks, each with a current entry, a queue behind it and at most
 * one outgoing entry fading beneath. Update advances times, starts queued entries and collects
 * completions; Apply then poses the skeleton from the tracks without changing them. Completion
 * handlers run after the track loop has ended, so they may replace or clear entries. Disposal
 * during that loop is likewise put off until FlushEvents.
 */
#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Skeleton.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace pb {
namespace {

// Without timelines it writes nothing and shares no target with the outgoing animation, which
// therefore fades towards whatever lies beneath: lower tracks or the setup pose.
const Animation* EmptyAnimation() {
    static const Animation empty = [] {
        Animation a;
        a.name = "<empty>";
        return a;
    }();
    return &empty;
}

}  // namespace

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

AnimationState::~AnimationState() {
    // Drops every entry's listeners, which may hold entries themselves.
    ClearTracks();
    for (auto& e : pendingDispose_) Dispose(e);
}

bool AnimationState::CheckTrack(int track, const char* operation) const {
    if (track >= 0 && track < kMaxTracks) return true;
    Log::Error(
        Format("AnimationState.{0}: track {1} is out of range (0 to {2})", operation, track, kMaxTracks - 1));
    return false;
}

AnimationState::Track& AnimationState::TrackAt(int track) {
    // Growing the vector moves the tracks, so a Track reference obtained earlier must not be used
    // after this call.
    if (size_t(track) >= tracks_.size()) tracks_.resize(size_t(track) + 1);
    return tracks_[track];
}

TrackEntryPtr AnimationState::NewEntry(int track, const Animation* animation, bool loop) {
    auto e = std::make_shared<TrackEntry>();
    e->animation_ = animation;
    e->track_ = track;
    e->loop_ = loop;
    return e;
}

void AnimationState::Dispose(const TrackEntryPtr& entry) {
    if (!entry || entry->disposed_) return;
    // During Update the entry is only parked, so its listeners stay until FlushEvents. An entry
    // parked twice does no harm, since disposed_ stops the second pass.
    if (updating_) {
        pendingDispose_.push_back(entry);
        return;
    }
    entry->disposed_ = true;
    entry->complete.RemoveAllListeners();
    TrackEntryPtr from = std::move(entry->from_);
    Dispose(from);
}

void AnimationState::SetCurrent(Track& t, TrackEntryPtr entry) {
    if (TrackEntryPtr old = t.current) {
        // The old entry fades out under the new one; anything it was still fading goes now.
        Dispose(old->from_);
        // Cutting this link keeps the fade one level deep, even when Dispose has only parked the
        // entry.
        old->from_.reset();
        entry->from_ = old;
    }
    t.current = std::move(entry);
}

TrackEntryPtr AnimationState::SetAnimation(int track, const std::string& name, bool loop) {
    return SetAnimation(track, data_->FindAnimation(name), loop);
}

TrackEntryPtr AnimationState::SetAnimation(int track, const Animation* animation, bool loop) {
    if (!animation || !CheckTrack(track, "SetAnimation")) return nullptr;
    Track& t = TrackAt(track);
    // Queued entries are dropped without completing, while the current one stays on as the
    // outgoing entry. The entry keeps a bare pointer, so an animation passed in directly must
    // outlive its use here.
    for (auto& q : t.queue) Dispose(q);
    t.queue.clear();
    TrackEntryPtr e = NewEntry(track, animation, loop);
    SetCurrent(t, e);
    return e;
}

TrackEntryPtr AnimationState::AddAnimation(int track, const std::string& name, bool loop, float delay) {
    return AddAnimation(track, data_->FindAnimation(name), loop, delay);
}

TrackEntryPtr AnimationState::AddAnimation(int track, const Animation* animation, bool loop, float delay) {
    if (!animation || !CheckTrack(track, "AddAnimation")) return nullptr;
    if (!std::isfinite(delay)) delay = 0;
    Track& t = TrackAt(track);
    TrackEntryPtr e = NewEntry(track, animation, loop);
    TrackEntry* last = !t.queue.empty() ? t.queue.back().get() : t.current.get();
    if (!last) {
        // On an empty track the delay is a countdown before the entry starts. For a queued entry
        // it is instead the track time its predecessor must reach.
        e->delay_ = std::max(0.0f, delay);
        t.current = e;
        return e;
    }
    // Zero or negative delays count back from the predecessor's end: with an end of 2, -0.5 starts
    // at 1.5 and -3 is clamped to 0.
    if (delay <= 0) delay = std::max(0.0f, last->animationEnd() + delay);
    e->delay_ = delay;
    t.queue.push_back(e);
    return e;
}

TrackEntryPtr AnimationState::SetEmptyAnimation(int track, float mixDuration) {
    TrackEntryPtr e = SetAnimation(track, EmptyAnimation(), false);
    if (e) {
        // The flag stops Update from reporting a completion and lets it remove the entry once its
        // fade is over.
        e->empty_ = true;
        e->SetMixDuration(mixDuration);
    }
    return e;
}

TrackEntryPtr AnimationState::AddEmptyAnimation(int track, float mixDuration, float delay) {
    TrackEntryPtr e = AddAnimation(track, EmptyAnimation(), false, delay);
    if (e) {
        e->empty_ = true;
        e->SetMixDuration(mixDuration);
    }
    return e;
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || size_t(track) >= tracks_.size()) return;
    Track& t = tracks_[track];
    TrackEntryPtr cur = std::move(t.current);
    std::vector<TrackEntryPtr> queue = std::move(t.queue);
    // The track is emptied before disposal drops any listeners. Nothing fades: the next Apply
    // simply finds no entry here.
    t = {};
    Dispose(cur);
    for (auto& q : queue) Dispose(q);
}

void AnimationState::ClearTracks() {
    for (int i = 0; i < int(tracks_.size()); ++i) ClearTrack(i);
}

TrackEntryPtr AnimationState::GetCurrent(int track) const {
    if (track < 0 || size_t(track) >= tracks_.size()) return nullptr;
    return tracks_[track].current;
}

void AnimationState::Update(float deltaTime) {
    // A NaN or infinite step would stay in the accumulated times for good.
    if (!std::isfinite(deltaTime)) return;
    float d = deltaTime * timeScale_;
    updating_ = true;
    for (Track& t : tracks_) {
        TrackEntryPtr cur = t.current;
        if (!cur) continue;
        float cd = d * cur->timeScale_;
        if (cur->delay_ > 0) {
            cur->delay_ -= cd;
            if (cur->delay_ > 0) continue;
            // Time left after the countdown goes to playback: a delay of 0.05 and a step of 0.08
            // leave 0.03.
            cd = -cur->delay_;
            cur->delay_ = 0;
        }
        // The fade advances by d, not cd, so the entry's own time scale doesn't stretch it.
        cur->mixTime_ += d;
        if (TrackEntryPtr& from = cur->from_) {
            from->trackTime_ += d * from->timeScale_;
            if (cur->mixTime_ >= cur->mixDuration_) {
                Dispose(from);
                from.reset();
            }
        }

        float prev = cur->trackTime_;
        cur->trackTime_ += cd;
        if (!cur->empty_) {
            float end = cur->animationEnd();
            bool done;
            if (cur->loop_) {
                // A loop completes when the step crosses a multiple of end: with end 2, going from
                // 3.9 to 4.1 does. A step over several loops still reports one completion.
                done = end <= 0 ? cd > 0 : std::floor(prev / end) < std::floor(cur->trackTime_ / end);
            } else {
                done = !cur->completed_ && cur->trackTime_ >= end;
                if (done) cur->completed_ = true;
            }
            if (done) pendingComplete_.push_back(cur);
        }

        if (!t.queue.empty() && cur->trackTime_ >= t.queue.front()->delay_) {
            TrackEntryPtr next = t.queue.front();
            t.queue.erase(t.queue.begin());
            float over = cur->trackTime_ - next->delay_;
            // The overshoot is converted from the old entry's time scale to the new one's. At
            // scale 2, 0.3 over is 0.15 of real time, so a successor at scale 0.5 starts at 0.075.
            float real = cur->timeScale_ != 0 ? over / cur->timeScale_ : 0;
            // Left in place, the delay would be counted down again now that the entry is current.
            next->delay_ = 0;
            next->trackTime_ = real * next->timeScale_;
            SetCurrent(t, next);
            cur = next;
        }
        if (cur->empty_ && t.queue.empty() && cur->mixTime_ >= cur->mixDuration_) {
            Dispose(cur);
            t.current.reset();
        }
    }
    updating_ = false;
    FlushEvents();
}

void AnimationState::FlushEvents() {
    // Both lists are swapped out first, because handlers may cause new entries to be added to the
    // members.
    std::vector<TrackEntryPtr> events;
    events.swap(pendingComplete_);
    std::vector<TrackEntryPtr> disposals;
    disposals.swap(pendingDispose_);
    for (auto& e : disposals) Dispose(e);
    for (auto& e : events) {
        if (e->disposed_) continue;  // cleared by an earlier handler
        e->complete.Invoke(*e);
        complete.Invoke(*e);
    }
}

void AnimationState::Apply(Skeleton& skeleton) const {
    // Blending starts from the values present, so without this reset each frame would mix into the
    // last one's result. Higher tracks are applied later and override lower ones.
    skeleton.SetToSetupPose();
    for (const Track& t : tracks_) {
        const TrackEntry* cur = t.current.get();
        if (!cur || cur->delay_ > 0) continue;
        const TrackEntry* from = cur->from_.get();
        if (from && cur->mixDuration_ > 0) {
            // At 0.05 into a 0.2 fade, a is 0.25: the outgoing entry gets 0.75 of its alpha on
            // targets it alone keys and its full alpha on shared ones. It must go first, so that
            // the incoming pose mixes over it.
            float a = std::clamp(cur->mixTime_ / cur->mixDuration_, 0.0f, 1.0f);
            from->animation_->Apply(skeleton, from->animationTime(), from->alpha_ * (1 - a), cur->animation_,
                                    from->alpha_);
            cur->animation_->Apply(skeleton, cur->animationTime(), cur->alpha_ * a);
        } else {
            cur->animation_->Apply(skeleton, cur->animationTime(), cur->alpha_);
        }
    }
    skeleton.UpdateWorldTransform();
}

}  // namespace pb
