// Offline rendering into clips, and the disk cache that keeps them by content.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/audio/ClipLoudness.h"
#include "engine/audio/Synthesizer.h"
#include "engine/core/Log.h"
#include "engine/midi/ClipRenderer.h"
#include "engine/midi/MidiWriter.h"
#include "tests/midi/RecordingSynth.h"

namespace pb::test {
namespace {

namespace fs = std::filesystem;

// The folder is named by process alone, so the tests share its path. The destructor deletes it,
// which lets each test count files from an empty cache.
class ClipRendererTest : public ::testing::Test {
  protected:
    // The switch is static and would outlast the test, so the destructor turns it back on.
    ClipRendererTest() { Log::SetStderr(false); }
    ~ClipRendererTest() override {
        Log::SetStderr(true);
        fs::remove_all(folder);
    }

    ClipRenderer Renderer(std::string description = "recording") {
        // Each call gives a renderer with fresh counters over the same folder, so two of them
        // share clips only through the disk. The lambda holds its own copy of the description, as
        // it outlives this call, and a pointer to the fixture, which must outlive the renderer.
        return ClipRenderer(ClipCache(folder.string()), [this, description](int) {
            ++made;
            auto s = std::make_unique<RecordingSynth>();
            s->name = description;
            return s;
        });
    }
    size_t FileCount() const {
        size_t n = 0;
        // The folder may not exist yet; iterating over a missing one would throw.
        if (fs::exists(folder))
            for ([[maybe_unused]] auto& e : fs::directory_iterator(folder)) ++n;
        return n;
    }

    fs::path folder = fs::temp_directory_path() / ("pb_clip_cache_" + std::to_string(::getpid()));
    int made = 0;
    LogCapture log;
};

TEST_F(ClipRendererTest, RendersANoteOnceAndReadsItBackFromDisk) {
    // The synthesizer's own level, to see the samples come back as rendered.
    ClipRenderer::Note note{.program = 13,
                            .key = 72,
                            .velocity = 90,
                            .lengthSeconds = 0.25,
                            .tailSeconds = 1,
                            .loudnessDb = std::nullopt};
    auto first = Renderer().RenderNote(note);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name(), "note_13_72");
    EXPECT_EQ(first->channels(), 2);
    EXPECT_EQ(first->frequency(), 48000);
    // Held for 0.25 s; the silent tail is trimmed.
    EXPECT_EQ(first->samples(), 12000);
    EXPECT_FLOAT_EQ(first->data()[0], 0.25f);
    EXPECT_EQ(FileCount(), 1u);

    ClipRenderer again = Renderer();
    auto second = again.RenderNote(note, "xylophone C5");
    ASSERT_TRUE(second);
    EXPECT_EQ(again.hitCount(), 1);
    EXPECT_EQ(again.renderCount(), 0);
    // The name belongs to the request and not to the stored sound, so another name still finds the
    // same file.
    EXPECT_EQ(second->name(), "xylophone C5");
    EXPECT_EQ(second->samples(), first->samples());
    // The stored copy has 16-bit samples, so it may be off by one step of 1/32767.
    EXPECT_NEAR(second->data()[100], 0.25f, 1.0f / 32767);
}

TEST_F(ClipRendererTest, AnythingThatChangesTheSoundIsANewEntry) {
    const ClipRenderer::Note base{.program = 0, .key = 60};
    ClipRenderer r = Renderer();
    r.RenderNote(base);
    struct Case {
        const char* what;
        ClipRenderer::Note note;
    };
    // Each row differs from the base note in one field, so a field left out of the cache key shows
    // up by name as a hit where a render was due.
    const Case cases[] = {
        {"instrument", {.program = 1, .key = 60}},
        {"key", {.program = 0, .key = 61}},
        {"velocity", {.program = 0, .key = 60, .velocity = 50}},
        {"length", {.program = 0, .key = 60, .lengthSeconds = 1}},
        {"drum channel", {.program = 0, .key = 60, .channel = 9}},
        {"another loudness", {.program = 0, .key = 60, .loudnessDb = -30}},
        {"the synthesizer's own level", {.program = 0, .key = 60, .loudnessDb = std::nullopt}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int before = r.renderCount();
        r.RenderNote(c.note);
        EXPECT_EQ(r.renderCount(), before + 1);
    }
    r.RenderNote(base);
    EXPECT_EQ(r.hitCount(), 1);

    // Only the synthesizer's description differs here, so it has to be part of the key.
    ClipRenderer otherFont = Renderer("another sound font");
    otherFont.RenderNote(base);
    EXPECT_EQ(otherFont.renderCount(), 1);
    // The base note, seven variations and the other sound font: 1 + 7 + 1.
    EXPECT_EQ(FileCount(), 9u);
}

TEST_F(ClipRendererTest, NotesComeOutAtOneLoudnessWhateverTheSynthesizerGave) {
    ClipRenderer r = Renderer();
    for (double seconds : {0.05, 0.3, 1.0}) {
        auto clip = r.RenderNote({.key = 60, .lengthSeconds = seconds});
        ASSERT_TRUE(clip);
        // The synthesizer gives the same 0.25 for all three lengths, so any difference in level
        // would come from the evening itself.
        EXPECT_NEAR(ClipLoudness::Level(*clip), ClipRenderer::NoteLoudness, 0.1) << seconds << " s";
        EXPECT_LE(ClipLoudness::Peak(*clip), ClipLoudness::kCeiling)
            << "a short loud note is limited, not clipped";
    }
}

// A synthesizer slow to speak: silent for its first 400 frames after a note starts, then a slow
// swell, as a bowed string or a soft pad starts.
struct LateSynth : RecordingSynth {
    // Counts from the making of the synthesizer and is not reset by a note, so it fits a render
    // whose note starts at frame 0. It carries on over several calls.
    int64_t sinceOn = 0;
    void RenderOffline(float* out, int frames, int) override {
        for (int f = 0; f < frames; ++f, ++sinceOn) {
            // The swell rises by 2e-5 a frame after frame 400: 0.001 at frame 450, and the full
            // 0.25 at frame 12900.
            const float v =
                held.empty() ? 0.0f : std::min(0.25f, float(std::max<int64_t>(0, sinceOn - 400)) * 2e-5f);
            out[2 * f] = out[2 * f + 1] = v;
        }
    }
};

TEST_F(ClipRendererTest, ANoteIsHeardWithinLeadFramesOfItsStartFadingInFromNothing) {
    for (bool evened : {false, true}) {
        SCOPED_TRACE(evened ? "evened" : "as rendered");
        ClipRenderer r(ClipCache(folder.string()), [](int) { return std::make_unique<LateSynth>(); });
        ClipRenderer::Note note{.key = 60, .lengthSeconds = 0.5, .tailSeconds = 0};
        if (!evened) note.loudnessDb = std::nullopt;
        auto clip = r.RenderNote(note);
        ASSERT_TRUE(clip);
        const auto& d = clip->data();
        // Finds the first frame that reaches 0.001, looking at the left channel of the interleaved
        // pairs. In the raw swell that is about frame 450; if nothing is heard it ends at the
        // clip's length and fails the next check.
        int64_t heard = 0;
        while (heard < clip->samples() && std::fabs(d[size_t(heard) * 2]) < 1e-3f) ++heard;
        EXPECT_LE(heard, ClipRenderer::LeadFrames);
        EXPECT_GT(heard, 0) << "the whisper before it is kept";
        EXPECT_EQ(d[0], 0.0f) << "no click at the cut";
        // Half a second is 24000 frames, of which fewer than 1000 may be cut.
        EXPECT_GT(clip->samples(), 24000 - 1000) << "only the lead goes, not the held note";
    }
}

TEST_F(ClipRendererTest, DamagedCacheFilesAreRenderedAgain) {
    const ClipRenderer::Note note{.key = 64, .lengthSeconds = 0.1};
    Renderer().RenderNote(note);
    ASSERT_EQ(FileCount(), 1u);
    // The count above makes the first entry the only one.
    const fs::path file = fs::directory_iterator(folder)->path();
    const auto size = fs::file_size(file);

    // Each round damages the file that the round before repaired, so the size check at the end
    // also prepares the next round.
    for (const char* damage : {"truncated", "garbage", "empty"}) {
        SCOPED_TRACE(damage);
        if (std::string(damage) == "truncated")
            fs::resize_file(file, size / 2);
        else
            std::ofstream(file, std::ios::binary | std::ios::trunc)
                << (std::string(damage) == "garbage" ? "RIFFnonsense" : "");
        // Cleared so that exactly one warning can be asked for.
        log.Clear();
        ClipRenderer r = Renderer();
        auto clip = r.RenderNote(note);
        ASSERT_TRUE(clip);
        EXPECT_EQ(r.renderCount(), 1);
        EXPECT_EQ(clip->samples(), 4800);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].level, LogLevel::Warning);
        EXPECT_THAT(log.lines()[0].text,
                    testing::StartsWith("Audio cache file " + file.string() + " is damaged"));
        EXPECT_EQ(fs::file_size(file), size) << "replaced by a good one";
    }
}

// A cache held to room for three clips: a fourth pushes out the one used longest ago, not the one
// just read back, and not itself. Files are aged by hand: a fast disk can give two stores one time.
TEST_F(ClipRendererTest, AFullCacheDropsTheLeastRecentlyUsedClip) {
    auto clip = AudioClip::Create("tone", 4800, 2, 48000);
    std::vector<float> tone(9600, 0.25f);
    clip->SetData(tone.data(), tone.size(), 0);
    // Stored once just to learn how many bytes such a clip takes on disk, then removed so that it
    // does not count towards the limit.
    ClipCache roomy(folder.string());
    ASSERT_TRUE(roomy.Store("probe", *clip));
    const auto fileBytes = fs::file_size(roomy.PathFor("probe"));
    fs::remove(roomy.PathFor("probe"));

    // Room for three and a half files: three fit, a fourth is too much, and dropping one is
    // enough.
    ClipCache cache(folder.string(), fileBytes * 3 + fileBytes / 2);
    const auto now = fs::file_time_type::clock::now();
    for (int i = 0; i < 3; ++i) {
        const std::string key = "clip" + std::to_string(i);
        ASSERT_TRUE(cache.Store(key, *clip));
        fs::last_write_time(cache.PathFor(key), now - std::chrono::hours(3 - i));  // clip0 the oldest
    }
    // Finding a clip must renew its time. clip0 goes from oldest to newest, which leaves clip1 as
    // the next to go.
    ASSERT_TRUE(cache.Find("clip0", "tone")) << "read back: used now";
    ASSERT_TRUE(cache.Store("clip3", *clip));
    EXPECT_EQ(FileCount(), 3u);
    EXPECT_TRUE(fs::exists(cache.PathFor("clip0")));
    EXPECT_FALSE(fs::exists(cache.PathFor("clip1"))) << "the least recently used goes";
    EXPECT_TRUE(fs::exists(cache.PathFor("clip2")));
    EXPECT_TRUE(fs::exists(cache.PathFor("clip3")));

    auto back = cache.Find("clip3", "tone");
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->compact()) << "kept as the 16-bit samples it was stored as";
    // 9600 samples of two bytes are 19200 bytes, half of what floats would take.
    EXPECT_EQ(back->bytes(), 9600 * sizeof(int16_t));
}

TEST_F(ClipRendererTest, RendersAWholeSongInTime) {
    // 480 ticks are a quarter note, 500 ms at 120 bpm, so tick 480 is frame 24000, tick 960 frame
    // 48000 and tick 1920 frame 96000.
    MidiWriter w(480);
    int t = w.AddTrack();
    w.Tempo(0, 120);
    w.Note(t, 480, 480, 0, 60, 100);  // sounds from 500 to 1000 ms
    w.EndAt(t, 1920);                 // the song lasts 2000 ms
    auto bytes = w.Bytes();
    std::string error;
    auto song = MidiFile::Parse(bytes.data(), bytes.size(), error);
    ASSERT_TRUE(song) << error;

    ClipRenderer r = Renderer();
    auto clip = r.RenderSong(*song, "tune");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), 96000) << "the song's length; its silent tail trimmed";
    const auto& d = clip->data();
    EXPECT_EQ(d[2 * 23999], 0.0f);
    // Exact to the frame at both ends of the note. The value is the synthesizer's own 0.25: by
    // default a song is not evened as a note is.
    EXPECT_EQ(d[2 * 24000], 0.25f);
    EXPECT_EQ(d[2 * 47999], 0.25f);
    EXPECT_EQ(d[2 * 48000], 0.0f);

    EXPECT_TRUE(r.RenderSong(*song, "tune again"));
    EXPECT_EQ(r.hitCount(), 1);
    EXPECT_FALSE(r.RenderSongFile((folder / "missing.mid").string()));
    EXPECT_TRUE(log.Contains("ClipRenderer: Could not read MIDI file " + (folder / "missing.mid").string()));

    // Songs over the limit are refused instead of filling memory, with their real length: one
    // just over it, and one whose end mark lies days away (100 ticks a quarter at 120 bpm).
    const std::pair<int64_t, const char*> tooLong[] = {
        {120008, "ClipRenderer: long lasts 600.04 s, longer than the 600 s a clip may hold"},
        {0x0FFFFFFF, "ClipRenderer: long lasts 1342177.28 s, longer than the 600 s a clip may hold"},
    };
    // With no tempo set, MIDI means 120 bpm, so a tick lasts 5 ms and 120008 ticks last 600.04 s.
    // 0x0FFFFFFF is the largest delta time a MIDI file can hold.
    for (const auto& [ticks, text] : tooLong) {
        MidiWriter longer(100);
        longer.EndAt(longer.AddTrack(), ticks);
        bytes = longer.Bytes();
        auto song = MidiFile::Parse(bytes.data(), bytes.size(), error);
        ASSERT_TRUE(song) << error;
        log.Clear();
        EXPECT_FALSE(r.RenderSong(*song, "long"));
        EXPECT_EQ(log.texts(), std::vector<std::string>{text});
    }
}

// Its output is the running frame count (times 1e-6), so every frame of a render is known.
class RampSynth : public RecordingSynth {
  public:
    // Ignores the notes: frame n holds n millionths in both channels. The count goes on from call
    // to call, so rendering in pieces gives the same ramp.
    void RenderOffline(float* out, int frames, int) override {
        for (int i = 0; i < frames; ++i) out[2 * i] = out[2 * i + 1] = float(rendered++) * 1e-6f;
    }
    int64_t rendered = 0;
};

TEST_F(ClipRendererTest, ALoopIsTheSongsLengthWithItsTailFoldedOntoTheStart) {
    MidiWriter w(480);
    w.Tempo(0, 120);
    w.Note(w.AddTrack(), 0, 1920, 0, 60, 100);  // 2000 ms
    auto bytes = w.Bytes();
    std::string error;
    auto song = MidiFile::Parse(bytes.data(), bytes.size(), error);
    ASSERT_TRUE(song) << error;

    ClipRenderer r(ClipCache(folder.string()), [](int) { return std::make_unique<RampSynth>(); });
    // The song is 96000 frames and the tail of 0.5 s another 24000. Rendered frames 96000 to
    // 119999 are added onto frames 0 to 23999.
    auto loop = r.RenderSongLoop(*song, "loop", 0.5);
    ASSERT_TRUE(loop);
    ASSERT_EQ(loop->samples(), 96000);
    const auto& d = loop->data();
    EXPECT_NEAR(d[0], (0 + 96000) * 1e-6, 1e-6);  // start + the first frame after the end
    // The last frame with a tail on it: 23999 and 119999 add up to 0.143998.
    EXPECT_NEAR(d[2 * 23999], (23999 + 119999) * 1e-6, 1e-6);
    EXPECT_NEAR(d[2 * 24000], 24000 * 1e-6, 1e-6);  // past the tail: the song alone
    EXPECT_NEAR(d[2 * 95999 + 1], 95999 * 1e-6, 1e-6);

    // 96000 frames and the 24000 of the tail, which is kept because the ramp does not fall silent.
    // Song and tail length are the same as for the loop, so the key has to tell the two kinds
    // apart.
    EXPECT_EQ(r.RenderSong(*song, "plain", 0.5)->samples(), 120000) << "not the loop's cache entry";
}

TEST_F(ClipRendererTest, TheEngineSynthesizerSoundsANote) {
    if (!CreateSynthesizer(48000)) GTEST_SKIP() << "no synthesizer available in this build";
    // No factory is passed, so the renderer makes the engine's own synthesizer.
    ClipRenderer r{ClipCache(folder.string())};
    auto clip = r.RenderNote({.program = 0, .key = 60, .velocity = 110, .lengthSeconds = 0.3});
    ASSERT_TRUE(clip);
    float peak = 0;
    for (float v : clip->data()) peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.01f);
    // At least the 14400 frames the note is held; its fading after release may add more.
    EXPECT_GE(clip->samples(), int(0.3 * 48000));
}

}  // namespace
}  // namespace pb::test
