// The mixer's cost with many voices: 64 looping clips (the app's busiest scenes have a few
// dozen). "core_%" is the share of one core the audio thread spends mixing: the time to render
// one 512-frame buffer over the 10.7 ms that buffer lasts. Goal: under 2 % in Release.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/BuiltInSynthesizer.h"

namespace pb {
namespace {

constexpr int kBuffer = 512;

std::shared_ptr<AudioClip> Tone(int rate, int channels, float hz) {
    auto clip = AudioClip::Create("tone", rate, channels, rate);
    for (int i = 0; i < rate; ++i)
        for (int c = 0; c < channels; ++c)
            clip->data()[size_t(i * channels + c)] =
                0.05f * std::sin(2 * 3.14159265f * hz * float(i) / float(rate));
    return clip;
}

// Renders buffers until the benchmark is satisfied and reports the share of one core used.
void MixLoop(benchmark::State& state, AudioMixer& mixer) {
    std::vector<float> out(2 * kBuffer);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        mixer.Render(out.data(), kBuffer);
        benchmark::DoNotOptimize(out.data());
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double bufferSeconds = double(kBuffer) / AudioMixer::kSampleRate;
    state.counters["core_%"] = 100.0 * seconds / (double(state.iterations()) * bufferSeconds);
}

// Arguments: voices, clip rate, channels.
void BM_MixVoices(benchmark::State& state) {
    const int voices = int(state.range(0)), rate = int(state.range(1)), channels = int(state.range(2));
    AudioMixer mixer;
    std::vector<std::shared_ptr<MixerTrack>> tracks;
    for (int v = 0; v < voices; ++v) {
        auto t = std::make_shared<MixerTrack>();
        t->main.clip = Tone(rate, channels, 200.0f + 10.0f * float(v));
        t->main.playing = true;
        t->main.position = v * 97;
        t->loop = true;
        t->volume = 0.8f;
        mixer.AddTrack(t);
        tracks.push_back(t);
    }
    MixLoop(state, mixer);
}
BENCHMARK(BM_MixVoices)
    ->ArgNames({"voices", "rate", "ch"})
    ->Args({64, 48000, 1})
    ->Args({64, 48000, 2})
    ->Args({64, 44100, 1})
    ->Args({64, 22050, 2});

// The built-in synthesizer with a chord per channel, as a stream of the mixer.
void BM_BuiltInSynthesizer(benchmark::State& state) {
    const int notes = int(state.range(0));
    AudioMixer mixer;
    BuiltInSynthesizer synth(AudioMixer::kSampleRate);
    mixer.AddStream(&synth);
    for (int i = 0; i < notes; ++i) {
        synth.ProgramChange(i % 8, (i * 8) % 128);
        synth.NoteOn(i % 8, 48 + (i * 5) % 36, 100);
    }
    MixLoop(state, mixer);
}
BENCHMARK(BM_BuiltInSynthesizer)->Arg(16)->Arg(BuiltInSynthesizer::kMaxVoices);

}  // namespace
}  // namespace pb
