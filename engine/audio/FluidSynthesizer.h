// The General MIDI synthesizer over FluidSynth with one sound font. FluidSynth's own API is
// thread-safe, so messages go straight in from the main thread while the audio thread renders.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/Synthesizer.h"

struct _fluid_hashtable_t;
struct _fluid_synth_t;

namespace pb {

class FluidSynthesizer : public Synthesizer {
  public:
    // Null, with a warning naming the file, when the sound font can't be loaded.
    static std::unique_ptr<FluidSynthesizer> Create(int sampleRate, const std::string& soundFontPath);
    ~FluidSynthesizer() override;

    void Send(uint8_t status, uint8_t data1, uint8_t data2) override;
    void AllNotesOff() override;
    void Reset() override;
    void Render(float* out, int frames, int sampleRate) override;
    void RenderOffline(float* out, int frames, int sampleRate) override;
    std::string description() const override { return description_; }

  private:
    FluidSynthesizer() = default;
    void Write(float* out, int frames, int sampleRate, bool add);

    _fluid_hashtable_t* settings_ = nullptr;
    _fluid_synth_t* synth_ = nullptr;
    int rate_ = 0;
    std::string description_;
    std::mutex renderMutex_;  // one render at a time (live and offline share the scratch)
    std::vector<float> scratch_;
};

}  // namespace pb
