// The balance of what a child hears: every key note of every instrument as loud as the others,
// the notes well above the music list's tune and level with the mascot's voice, and a glide over
// all ten keys of any instrument that never clips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>

#include "app/content/HomeSounds.h"
#include "app/content/InstrumentSounds.h"
#include "app/content/SoundPool.h"
#include "app/homepage/HomepageManager.h"
#include "app/homepage/HomepageUnicorn.h"
#include "app/instruments/InstrumentManager.h"
#include "app/shell/SceneNavigator.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipLoudness.h"
#include "engine/backend/HeadlessAudioDevice.h"
#include "engine/midi/ClipRenderer.h"
#include "tests/support/AppFixture.h"

namespace pb::test {
namespace {

// Measures loudness in decibels in two ways: from the note, tune and voice clips themselves, and
// from what a headless audio device plays during a glide. Note clips are requested first and
// measured once SoundPool reports ready. Where a clip is heard through an AudioSource, the
// source's volume is added to its level as decibels. The scene tests launch the app, move between
// scenes with SceneNavigator and read the live sources there. Averages are taken over the decibel
// values and need a list that is not empty.
double Mean(const std::vector<double>& v) {
    return std::accumulate(v.begin(), v.end(), 0.0) / double(v.size());
}

// dBFS of the loudest half second of a clip played at `volume`.
double LoudestHalfSecond(const AudioClip& clip, float volume) {
    const int rate = clip.frequency(), ch = clip.channels(), window = rate / 2;
    // Held for the whole scan, because d refers to the clip's own samples and is not a copy.
    std::lock_guard lock(clip.mutex());
    const auto& d = clip.data();
    double loudest = 0;
    // Windows overlap, moving on by a quarter of their length: at 48 kHz mono, 24000 samples in
    // steps of 6000. A clip shorter than half a second has no full window and ends up at the floor
    // of -120 dB before the volume is added.
    for (size_t start = 0; start + size_t(window * ch) <= d.size(); start += size_t(window * ch / 4)) {
        double sum = 0;
        for (size_t i = start; i < start + size_t(window * ch); ++i) sum += double(d[i]) * d[i];
        loudest = std::max(loudest, sum / double(window * ch));
    }
    // The mean square takes 10 * log10 and the volume, an amplitude, takes 20 * log10, so a volume
    // of 0.5 lowers the result by about 6 dB.
    return 10 * std::log10(std::max(loudest, 1e-12)) + 20 * std::log10(volume);
}

// The notes as the instruments scene plays them, one list per instrument.
std::vector<std::vector<double>> NoteLevels() {
    std::vector<std::vector<std::shared_ptr<AudioClip>>> notes;
    // All notes are asked for before the single wait, so every clip is complete by the time it is
    // measured below.
    for (const auto& voice : InstrumentSounds::Voices()) notes.push_back(InstrumentSounds::KeyNotes(voice));
    SoundPool::Get().WaitUntilReady();  // asked for outside a frame
    std::vector<std::vector<double>> levels;
    for (const auto& voiceNotes : notes) {
        levels.emplace_back();
        for (const auto& note : voiceNotes) {
            // Fatal assertions need a void function, so a missing note is reported here and then
            // skipped; the caller sees a shorter list.
            EXPECT_NE(note, nullptr);
            EXPECT_GT(note ? note->samples() : 0, 0);
            if (note) levels.back().push_back(ClipLoudness::Level(*note));
        }
    }
    return levels;
}

TEST(SoundBalance, EveryNoteOfEveryInstrumentIsEquallyLoud) {
    auto levels = NoteLevels();
    std::vector<double> all;
    for (const auto& l : levels) all.insert(all.end(), l.begin(), l.end());
    // Ten keys per instrument. A skipped note makes the count short and stops the test before a
    // mean is taken.
    ASSERT_EQ(all.size(), InstrumentSounds::Voices().size() * 10);
    // One mean for all instruments together, so any two notes that pass are within 4 dB of each
    // other, whichever instruments they belong to.
    const double mean = Mean(all);
    for (size_t i = 0; i < levels.size(); ++i)
        for (size_t k = 0; k < levels[i].size(); ++k)
            EXPECT_NEAR(levels[i][k], mean, 2.0) << InstrumentSounds::Voices()[i].name << " key " << k;
    for (const auto& voice : InstrumentSounds::Voices())
        for (const auto& note : InstrumentSounds::KeyNotes(voice))
            EXPECT_LE(ClipLoudness::Peak(*note), ClipLoudness::kCeiling) << note->name();
}

class SoundBalanceScene : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        Launch();
    }
    // Waits for the scene to become active, then runs three more frames so that its components
    // have started before the test looks for them.
    void Go(const std::string& scene) {
        SceneNavigator::NavigateTo(scene);
        ASSERT_TRUE(runner.RunUntil([&] { return engine.scenes().activeSceneName() == scene; }, 5));
        runner.Step(3);
    }
};

TEST_F(SoundBalanceScene, NotesStandWellAboveTheListsTuneAndLevelWithTheMascotsVoice) {
    std::vector<double> notes;
    for (const auto& l : NoteLevels()) notes.insert(notes.end(), l.begin(), l.end());
    const double noteLevel = Mean(notes);

    Go("Instruments");
    // The list's tunes as its sources play them, each at its loudest.
    double loudestTune = -120;
    for (const auto& t : InstrumentSounds::Tunes()) {
        auto clip = InstrumentSounds::Tune(t);
        bool found = false;
        // The source is recognised by holding the very same clip, and its volume is what decides
        // how loud the tune is heard.
        for (AudioSource* s : SceneNode::FindObjectsOfType<AudioSource>())
            if (clip && s->clip() == clip) {
                loudestTune = std::max(loudestTune, LoudestHalfSecond(*clip, s->volume()));
                found = true;
            }
        EXPECT_TRUE(found) << t.title;
    }
    // 6 dB means the notes have about twice the amplitude of the loudest tune.
    EXPECT_GE(noteLevel - loudestTune, 6.0) << "notes " << noteLevel << " dBFS, tune " << loudestTune;

    Go("HomeScene");
    auto* voice = SceneNode::Find(HomepageManager::UnicornManagerName)->GetComponent<AudioSource>();
    auto* unicorn = SceneNode::FindObjectOfType<HomepageUnicorn>();
    // Fatal, as both pointers are used below.
    ASSERT_TRUE(voice && unicorn);
    std::vector<double> lines;
    for (const auto& clip : unicorn->randomTalksSounds)
        if (clip)
            lines.push_back(ClipLoudness::Level(*clip, clip->length()) + 20 * std::log10(voice->volume()));
    ASSERT_FALSE(lines.empty());
    EXPECT_NEAR(noteLevel, Mean(lines), 2.0) << "the voice";
}

TEST_F(SoundBalanceScene, GlidingOverAllTenKeysOfAnyInstrumentNeverClips) {
    Go("Instruments");
    HeadlessAudioDevice speakers(engine);
    auto center = [](const std::string& name) {
        Rect r;
        SceneNode::Find(name)->transform().ScreenRect(r);
        return r.center();
    };
    for (const auto& voice : InstrumentSounds::Voices()) {
        SCOPED_TRACE(voice.name);
        // The piano gets no tap, as the scene is taken to open with it selected.
        if (voice.name != "Piano") {
            ASSERT_TRUE(TapNode(voice.name + " Selector"));
        }
        runner.Step(3);
        // Cleared just before the press, so the recording holds this glide and not what was played
        // while choosing the instrument.
        speakers.Clear();
        input.Press(center("Key 0"));
        input.Glide(center("Key 0"), center("Key 9"), 30);
        input.Release(center("Key 9"));
        // Keeps recording after the release, while notes struck during the glide may still be
        // sounding together.
        runner.RunFor(0.6);
        const auto& heard = speakers.played();
        float peak = 0;
        double sum = 0;
        for (float v : heard) {
            // Checked for each sample because std::max would keep the old peak when given a NaN,
            // and the peak check would then pass.
            ASSERT_TRUE(std::isfinite(v));
            peak = std::max(peak, std::fabs(v));
            sum += double(v) * v;
        }
        EXPECT_LT(peak, 1.0f);
        // Still a full sound, not squashed into a whisper by the limiter.
        EXPECT_GT(10 * std::log10(sum / double(heard.size())), ClipRenderer::NoteLoudness - 3);
        // Lets the last notes fade, so they do not add to the next instrument's recording.
        runner.RunFor(1.5);
    }
}

}  // namespace
}  // namespace pb::test
