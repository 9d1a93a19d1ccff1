// The synthesizer that plays when no General MIDI sound font is installed: a small General
// MIDI-like set of voices made from oscillators and envelopes. Each group of eight GM programs
// (pianos, chromatic percussion, organs, guitars...) has one timbre; channel 10 (index 9) is a
// drum kit. Channel volume, expression, pan, sustain pedal and pitch bend (±2 semitones) are
// honoured. Messages (main thread) and rendering (audio thread) are guarded by one mutex.
#pragma once

#include <cstdint>
#include <mutex>
#include <vector>

#include "engine/audio/Synthesizer.h"

namespace pb {

class BuiltInSynthesizer : public Synthesizer {
  public:
    static constexpr int kMaxVoices = 48;  // the quietest (or oldest) voice gives way

    explicit BuiltInSynthesizer(int sampleRate);
    ~BuiltInSynthesizer() override;

    void Send(uint8_t status, uint8_t data1, uint8_t data2) override;
    void AllNotesOff() override;
    void Render(float* out, int frames, int sampleRate) override;
    void RenderOffline(float* out, int frames, int sampleRate) override;
    std::string description() const override { return "built-in"; }

    int activeVoices() const;

    struct Voice;  // defined in the source

  private:
    struct Channel {
        int program = 0;
        float volume = 100.0f / 127.0f;
        float expression = 1;
        float pan = 0.5f;
        float bend = 0;  // semitones
        bool sustain = false;
    };

    void StartNote(int channel, int key, int velocity);
    void EndNote(int channel, int key);
    void Control(int channel, int control, int value);
    Voice& FreeVoice();

    mutable std::mutex mutex_;
    int rate_;
    Channel channels_[16];
    std::vector<Voice> voices_;
    uint64_t age_ = 0;
};

}  // namespace pb
