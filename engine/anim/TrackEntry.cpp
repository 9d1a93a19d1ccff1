#include "engine/anim/TrackEntry.h"

#include <cmath>

namespace pb {

void TrackEntry::SetTrackTime(float seconds) {
    trackTime_ = std::isfinite(seconds) ? seconds : 0;
    // Jumping there is not playing through an end: only later updates raise completion.
    completed_ = !loop_ && trackTime_ >= animationEnd();
}

float TrackEntry::animationTime() const {
    float d = animation_->duration;
    if (d <= 0) return 0;
    if (loop_) {
        float t = std::fmod(trackTime_, d);
        return t < 0 ? t + d : t;
    }
    return trackTime_ < 0 ? 0 : (trackTime_ > d ? d : trackTime_);
}

}  // namespace pb
