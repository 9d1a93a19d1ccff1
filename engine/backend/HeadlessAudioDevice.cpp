#include "engine/backend/HeadlessAudioDevice.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Engine.h"

namespace pb {

HeadlessAudioDevice::HeadlessAudioDevice(Engine& engine, bool keepPlayed)
    : engine_(engine), mixer_(AudioMixer::For(engine)), keep_(keepPlayed), counter_(AudioMixer::kSampleRate) {
    mixer_.AttachDevice();
    token_ = engine_.AddPhaseHandler(Phase::FrameEnd, [this] { Pull(); });
}

HeadlessAudioDevice::~HeadlessAudioDevice() {
    // The handler captures this, so it must be gone before the object is.
    engine_.RemovePhaseHandler(Phase::FrameEnd, token_);
    mixer_.DetachDevice();
}

void HeadlessAudioDevice::Pull() {
    // Unscaled time keeps slow motion or a pause from changing how much audio is pulled.
    lastFrames_ = counter_.Advance(engine_.clock().unscaledDeltaTime());
    if (lastFrames_ <= 0) return;
    const size_t n = size_t(lastFrames_) * AudioMixer::kChannels;
    if (keep_) {
        size_t at = played_.size();
        played_.resize(at + n);
        // Take the pointer after resize, which may move the buffer.
        mixer_.Render(played_.data() + at, lastFrames_);
    } else {
        block_.resize(n);
        mixer_.Render(block_.data(), lastFrames_);
    }
}

bool HeadlessAudioDevice::WriteWav(const std::string& path) const {
    return WavFile::Save16(path, played_.data(), played_.size() / AudioMixer::kChannels,
                           AudioMixer::kChannels, AudioMixer::kSampleRate);
}

}  // namespace pb
