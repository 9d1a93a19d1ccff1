/*
 * Copies incoming mono samples into the clip under the clip's lock, then publishes the new write
 * position through an atomic.
 */
#include "engine/audio/MicrophoneCapture.h"

#include <algorithm>

namespace pb {

MicrophoneCapture::MicrophoneCapture(std::string device, std::shared_ptr<AudioClip> clip, bool loop)
    : device_(std::move(device)), clip_(std::move(clip)), loop_(loop) {}

void MicrophoneCapture::Write(const float* samples, int count) {
    // Once full, the position equals the clip's length, and writing there would run past its end.
    if (!samples || count <= 0 || full_.load()) return;
    std::lock_guard lock(clip_->mutex());
    std::vector<float>& data = clip_->data();
    const int len = clip_->samples();
    const int ch = clip_->channels();
    int pos = position_.load();
    for (int i = 0; i < count; ++i) {
        for (int c = 0; c < ch; ++c) data[size_t(pos) * size_t(ch) + size_t(c)] = samples[i];
        // With length 4 and position 3, three samples land at 3, 0 and 1 when looping, leaving
        // position 2; otherwise one is stored and the position stays at 4.
        if (++pos == len) {
            if (!loop_) {
                full_.store(true);
                break;
            }
            pos = 0;
        }
    }
    position_.store(pos);
}

}  // namespace pb
