// MIDI reading and offline synthesis.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>

#include "engine/audio/Synthesizer.h"
#include "engine/core/Log.h"
#include "engine/midi/MidiFile.h"
#include "engine/midi/MidiWriter.h"

namespace {

// Four tracks of short notes: 10,000 channel events with running status and tempo changes.
std::vector<uint8_t> TenThousandEvents() {
    // The tempo track comes first, so the note tracks are 1 to 4. Each gets 1,250 notes, and a
    // note is an on and an off event: 4 x 1,250 x 2 = 10,000, the count the benchmark checks.
    // Notes start 120 ticks apart and last 100, so one ends before the next begins.
    pb::MidiWriter w(480);
    w.AddTrack("Tempo");
    for (int i = 0; i < 10; ++i) w.Tempo(i * 480 * 16, 90 + i * 5);
    for (int t = 1; t <= 4; ++t) {
        w.AddTrack();
        for (int i = 0; i < 1250; ++i) w.Note(t, i * 120, 100, t - 1, 48 + (i * 7 + t) % 36, 60 + i % 40);
    }
    return w.Bytes();
}

void BM_ReadMidiFile10kEvents(benchmark::State& state) {
    const auto bytes = TenThousandEvents();
    std::string error;
    for (auto _ : state) {
        auto song = pb::MidiFile::Parse(bytes.data(), bytes.size(), error);
        benchmark::DoNotOptimize(song);
        // The null test must come first, as a failed parse leaves no song to count.
        if (!song || song->events().size() != 10000) state.SkipWithError("unexpected song");
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_ReadMidiFile10kEvents)->Unit(benchmark::kMicrosecond);

// A file with 100,000 tempo changes, one every sixteenth note, under a melody: loading it must
// not grow with the square of the changes. Goal: under 50 ms in Release.
void BM_LoadMidiFile100kTempoChanges(benchmark::State& state) {
    pb::MidiWriter w(480);
    w.AddTrack("Tempo");
    int melody = w.AddTrack("Melody");
    for (int i = 0; i < 100'000; ++i) w.TempoMicros(int64_t(i) * 120, 400'000 + (i % 50) * 4'000);
    for (int i = 0; i < 10'000; ++i) w.Note(melody, int64_t(i) * 1200, 600, 0, 60 + i % 12, 90);
    const auto path =
        std::filesystem::temp_directory_path() / ("pb_bench_tempo_" + std::to_string(::getpid()) + ".mid");
    if (!w.Save(path.string())) {
        state.SkipWithError("could not write the file");
        return;
    }
    std::string error;
    for (auto _ : state) {
        auto song = pb::MidiFile::Load(path.string(), error);
        benchmark::DoNotOptimize(song);
        if (!song || song->tempoMap().tempoCount() != 100'000) state.SkipWithError("unexpected song");
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_LoadMidiFile100kTempoChanges)->Unit(benchmark::kMillisecond);

// One second of sound at 48 kHz with 32 notes held across four channels.
void BM_Synthesize1s32Voices(benchmark::State& state) {
    pb::Log::SetStderr(false);
    auto synth = pb::CreateSynthesizer(48000);
    if (!synth) {
        state.SkipWithError("no synthesizer");
        return;
    }
    state.SetLabel(synth->description());
    std::vector<float> out(48000 * 2);
    for (int c = 0; c < 4; ++c) synth->ProgramChange(c, c * 8);
    for (auto _ : state) {
        for (int v = 0; v < 32; ++v) synth->NoteOn(v % 4, 40 + v, 90);
        for (int at = 0; at < 48000; at += 512)
            synth->RenderOffline(out.data() + at * 2, std::min(512, 48000 - at), 48000);
        synth->AllNotesOff();
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_Synthesize1s32Voices)->Unit(benchmark::kMillisecond);

}  // namespace
