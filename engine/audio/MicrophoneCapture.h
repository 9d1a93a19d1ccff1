// One running microphone capture: the mono clip it fills and its write position. The backend
// writes from whatever thread its sound arrives on (SDL's capture thread, or the frame loop
// headless); the app reads the clip and the position on the main thread.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"

namespace pb {

class MicrophoneCapture {
  public:
    MicrophoneCapture(std::string device, std::shared_ptr<AudioClip> clip, bool loop);

    const std::string& device() const { return device_; }
    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    int frequency() const { return clip_->frequency(); }
    bool loop() const { return loop_; }

    // Stores mono samples at the write position. A looping capture wraps around the clip; one
    // that doesn't loop stops when the clip is full and drops the rest.
    void Write(const float* samples, int count);
    // The frame the next sample goes to; a full clip that doesn't loop reads its length.
    int position() const { return position_.load(); }
    bool full() const { return full_.load(); }

  private:
    std::string device_;
    std::shared_ptr<AudioClip> clip_;
    bool loop_;
    std::atomic<int> position_{0};
    std::atomic<bool> full_{false};
};

}  // namespace pb
