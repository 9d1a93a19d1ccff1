// Something that produces sound continuously into the mixer (a synthesizer, a tone generator).
// Render is called from the audio thread; implementations guard their own state.
#pragma once

namespace pb {

class AudioStream {
  public:
    virtual ~AudioStream() = default;
    // Adds (mixes) `frames` stereo frames at `sampleRate` into out (interleaved L, R).
    virtual void Render(float* out, int frames, int sampleRate) = 0;
};

}  // namespace pb
