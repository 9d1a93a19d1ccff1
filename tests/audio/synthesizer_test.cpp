/*
 * Plays notes on the synthesizers and judges the rendered sound by loudness, pitch and the number
 * of live voices. Most tests render offline, and since rendering is what moves a synthesizer's
 * time on, a render whose result is dropped simply lets a note fade. The later tests cover which
 * synthesizer gets chosen when a font is absent, and a synthesizer playing live through the mixer.
 */
#include <gmock/gmock.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include "engine/audio/BuiltInSynthesizer.h"
#include "engine/audio/Synthesizer.h"
#include "tests/audio/AudioTestSupport.h"

namespace pb::test {
namespace {

// Built-in synthesizers are constructed with this rate and offline renders ask for the same one,
// so frame counts convert directly: kRate / 4 is a quarter second.
constexpr int kRate = 48000;

// Output is interleaved left, right, so the left channel sits at the even indexes.
std::vector<float> RenderLeft(Synthesizer& s, int frames) {
    std::vector<float> stereo(2 * frames);
    s.RenderOffline(stereo.data(), frames, kRate);
    std::vector<float> left(frames);
    for (int i = 0; i < frames; ++i) left[size_t(i)] = stereo[size_t(2 * i)];
    return left;
}

// The end is clamped to the signal's length, and an empty range gives 0 instead of dividing by
// zero.
double Rms(const std::vector<float>& x, size_t from = 0, size_t to = SIZE_MAX) {
    to = std::min(to, x.size());
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += double(x[i]) * x[i];
    return to > from ? std::sqrt(sum / double(to - from)) : 0;
}

// Strength of one frequency in the signal (Goertzel).
double Strength(const std::vector<float>& x, double hz) {
    // c is 2 cos(w), the recurrence's only coefficient. Dividing by the length at the end makes a
    // sine of amplitude A score about A / 2 at its own frequency, however long the signal is.
    double w = 2 * M_PI * hz / kRate, c = 2 * std::cos(w), s1 = 0, s2 = 0;
    for (float v : x) {
        double s0 = v + c * s1 - s2;
        s2 = s1, s1 = s0;
    }
    return std::sqrt(s1 * s1 + s2 * s2 - c * s1 * s2) / double(x.size());
}

TEST(BuiltInSynthesizerTest, EveryInstrumentGroupPlaysInTuneAndFallsSilentAfterRelease) {
    struct Case {
        const char* name;
        int program;
    };
    const Case cases[] = {{"piano", 0},  {"xylophone", 13}, {"organ", 19}, {"guitar", 24},
                          {"bass", 33},  {"strings", 48},   {"brass", 56}, {"clarinet", 71},
                          {"flute", 73}, {"lead", 80},      {"pad", 88},   {"steel drum", 114}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuiltInSynthesizer synth(kRate);
        synth.ProgramChange(0, c.program);
        // Key 69 is the A at 440 Hz. A quarter second resolves about 4 Hz, so the semitones at
        // 415.3 and 466.2 Hz, some 25 Hz away, separate well.
        synth.NoteOn(0, 69, 100);
        auto held = RenderLeft(synth, kRate / 4);
        EXPECT_GT(Rms(held), 0.005);
        // The note's own pitch stands out from the semitones around it.
        double at = Strength(held, 440), below = Strength(held, 415.3), above = Strength(held, 466.2);
        EXPECT_GT(at, 3 * below);
        EXPECT_GT(at, 3 * above);

        synth.NoteOff(0, 69);
        RenderLeft(synth, kRate * 2);
        EXPECT_EQ(synth.activeVoices(), 0);
        EXPECT_LT(Rms(RenderLeft(synth, 512)), 1e-6);
    }
}

TEST(BuiltInSynthesizerTest, ChannelTenIsADrumKitThatIgnoresNoteOff) {
    BuiltInSynthesizer synth(kRate);
    for (int key = 35; key <= 81; ++key) {
        SCOPED_TRACE(key);
        // Channels count from 0 here, so 9 is MIDI channel ten.
        synth.NoteOn(9, key, 110);
        synth.NoteOff(9, key);  // drums ring out regardless
        auto hit = RenderLeft(synth, kRate / 20);
        EXPECT_GT(Rms(hit), 0.002);
        for (float v : hit) ASSERT_TRUE(std::isfinite(v) && std::fabs(v) < 1.5f);
        // Cuts the ringing drum, or it would add to the next key's level.
        synth.AllNotesOff();
    }
    synth.NoteOn(9, 36, 127);
    RenderLeft(synth, kRate * 3);
    EXPECT_EQ(synth.activeVoices(), 0);  // a kick dies away by itself
}

TEST(BuiltInSynthesizerTest, ControllersShapeTheSound) {
    auto level = [](std::function<void(BuiltInSynthesizer&)> setup) {
        BuiltInSynthesizer synth(kRate);
        synth.ProgramChange(0, 19);  // organ: a steady level
        setup(synth);
        synth.NoteOn(0, 60, 100);
        std::vector<float> stereo(2 * 4800);
        synth.RenderOffline(stereo.data(), 4800, kRate);
        double l = 0, r = 0;
        // Skips the first 2400 frames, so the note's attack doesn't weigh on the comparison.
        for (size_t i = 2400; i < 4800; ++i) l += std::fabs(stereo[2 * i]), r += std::fabs(stereo[2 * i + 1]);
        return std::pair{l, r};
    };
    auto plain = level([](auto&) {});
    auto quiet = level([](auto& s) { s.Send(0xB0, 7, 50); });
    auto left = level([](auto& s) { s.Send(0xB0, 10, 0); });
    // A straight-line volume scale would leave at least 50 / 127, about 39 %, so staying under 30
    // % takes a steeper curve.
    EXPECT_LT(quiet.first, 0.3 * plain.first);
    EXPECT_LT(left.second, 1e-3 * left.first);
    EXPECT_NEAR(plain.first, plain.second, 1e-3 * plain.first);

    // The sustain pedal holds a released note until the pedal lifts.
    BuiltInSynthesizer synth(kRate);
    // The organ doesn't fade while held, so sound after a second can be put down to the pedal.
    synth.ProgramChange(0, 19);
    synth.Send(0xB0, 64, 127);
    synth.NoteOn(0, 60, 100);
    synth.NoteOff(0, 60);
    RenderLeft(synth, kRate);
    EXPECT_GT(Rms(RenderLeft(synth, 4800)), 0.01);
    synth.Send(0xB0, 64, 0);
    RenderLeft(synth, kRate);
    EXPECT_EQ(synth.activeVoices(), 0);
}

TEST(BuiltInSynthesizerTest, MoreNotesThanVoicesStealInsteadOfFailing) {
    BuiltInSynthesizer synth(kRate);
    // Channel and key together repeat only after 120 notes, so these 100 are all different, and
    // channels 0 to 7 stay off the drum kit.
    for (int i = 0; i < 100; ++i) synth.NoteOn(i % 8, 30 + i % 60, 127);
    EXPECT_EQ(synth.activeVoices(), BuiltInSynthesizer::kMaxVoices);
    auto out = RenderLeft(synth, 4800);
    for (float v : out) ASSERT_TRUE(std::isfinite(v));
    synth.AllNotesOff();
    // No render comes between, so the voices must end at once and not fade out.
    EXPECT_EQ(synth.activeVoices(), 0);
    EXPECT_EQ(Rms(RenderLeft(synth, 512)), 0.0);
}

TEST(CreateSynthesizerTest, AskingForTheBuiltInVoicesSaysSoOnce) {
    Log::SetStderr(false);
    LogCapture log;
    auto synth = CreateSynthesizer(kRate, kBuiltInSoundFont);
    EXPECT_EQ(synth->description(), "built-in");
    EXPECT_EQ(log.texts(), std::vector<std::string>{
                               "Synthesizer: no General MIDI sound font, playing the built-in synthesizer"});
    Log::SetStderr(true);
}

TEST(CreateSynthesizerTest, AMissingFontFallsBackToTheSystemFont) {
    Log::SetStderr(false);
    LogCapture log;
    auto synth = CreateSynthesizer(kRate, "/nonexistent/font.sf2");
    EXPECT_TRUE(log.Contains("Sound font not found: /nonexistent/font.sf2"));
    // The outcome depends on the machine: with a system font installed FluidSynth plays, otherwise
    // the built-in voices do.
    std::string system = FindSoundFont();
    if (system.empty()) {
        EXPECT_EQ(synth->description(), "built-in");
    } else {
        EXPECT_EQ(synth->description(),
                  "FluidSynth (" + std::filesystem::path(system).filename().string() + ")");
        synth->ProgramChange(0, 0);
        synth->NoteOn(0, 69, 110);
        auto note = RenderLeft(*synth, kRate / 2);
        EXPECT_GT(Rms(note), 0.005);
        EXPECT_GT(Strength(note, 440), 3 * Strength(note, 415.3));
        synth->AllNotesOff();
        RenderLeft(*synth, 4800);
        // A font's voices may leave a faint tail, so after 0.1 s the limit is small but not zero.
        EXPECT_LT(Rms(RenderLeft(*synth, 4800)), 1e-3);
    }
    Log::SetStderr(true);
}

TEST_F(AudioTest, ARegisteredSynthesizerIsHeardLiveUntilRemoved) {
    BuiltInSynthesizer synth(kRate);
    ListenerToken token = AudioMixer::Get().AddStream(&synth);
    synth.ProgramChange(0, 19);
    synth.NoteOn(0, 72, 100);
    runner.Step(3);
    EXPECT_GT(Rms(Left(0, 2400)), 0.01);
    // The note is still held, so the silence that follows can only come from the removal.
    AudioMixer::Get().RemoveStream(token);
    int64_t at = device.framesPlayed();
    runner.Step(1);
    EXPECT_EQ(Rms(Left(at, 800)), 0.0);
}

}  // namespace
}  // namespace pb::test
