/*
 * Keeps the shared synthesizer and its mixer stream in step: creation, replacement and teardown
 * all pass through SetSynthesizer.
 */
#include "engine/midi/SynthService.h"

#include "engine/audio/AudioMixer.h"
#include "engine/core/Engine.h"
#include "engine/core/SettingsStore.h"

namespace pb {

SynthService::SynthService() : mixer_(AudioMixer::Get()) {}

SynthService::~SynthService() {
    SetSynthesizer(nullptr);
}

std::string SynthService::SoundFontSetting() {
    Engine* engine = Engine::CurrentOrNull();
    return engine ? engine->settings().GetString(SoundFontKey) : std::string();
}

std::shared_ptr<Synthesizer> SynthService::synthesizer() {
    if (!synth_)
        SetSynthesizer(
            std::shared_ptr<Synthesizer>(CreateSynthesizer(AudioMixer::kSampleRate, SoundFontSetting())));
    return synth_;
}

void SynthService::SetSynthesizer(std::shared_ptr<Synthesizer> synth) {
    // The old stream comes off the mixer while synth_ still holds its synthesizer, because the
    // mixer was given only a raw pointer to it.
    if (stream_) mixer_.RemoveStream(*stream_);
    stream_.reset();
    synth_ = std::move(synth);
    if (synth_) stream_ = mixer_.AddStream(synth_.get());
}

}  // namespace pb
