// Renders single notes and whole songs into clips, offline, and keeps the results in a
// ClipCache: the app's instrument notes and music items are made once per machine and read
// back from disk after that (as compact clips). The cache key covers everything that shapes
// the sound: the request, the sample rate, the synthesizer (so a different sound font renders
// anew) and FormatVersion.
//
// A renderer makes its synthesizer (loading the sound font) when it first renders and keeps it,
// reset between clips; the synthesizer's identity is found once, without making one when the
// default factory is used, so reading the cache costs no synthesizer. Not thread-safe: one
// renderer per thread.
//
// Notes come out evened: each one is brought to NoteLoudness (ClipLoudness), whatever its
// instrument, key or drum, so every sound rendered here sits at one level in the mix. A note
// starts at once: what comes before it is heard is cut to at most LeadFrames.
//
//   ClipRenderer renderer;  // the engine's synthesizer kind, <data dir>/cache/audio
//   auto c4 = renderer.RenderNote({.program = 13, .key = 60});  // xylophone, middle C
//   auto tune = renderer.RenderSongFile("assets/midi/twinkle_twinkle.mid");
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Synthesizer.h"
#include "engine/midi/ClipCache.h"
#include "engine/midi/MidiFile.h"

namespace pb {

class ClipRenderer {
  public:
    using SynthFactory = std::function<std::unique_ptr<Synthesizer>(int sampleRate)>;
    // Longer songs are refused, not rendered: ten minutes of 48 kHz stereo is 230 MB of floats
    // in memory and 115 MB in the cache, more than any of our songs needs.
    static constexpr int MaxSongSeconds = 600;
    static constexpr double NoteLoudness = -21;  // dBFS over a note's first half second
    // Changes with the way clips are made, so clips made the old way are rendered anew.
    static constexpr int FormatVersion = 3;
    static constexpr int LeadFrames = 16;  // frames kept before a note's first audible (-60 dBFS) one

    struct Note {
        int program = 0;  // General MIDI instrument
        int key = 60;
        int velocity = 100;
        double lengthSeconds = 0.5;  // held this long, then released
        double tailSeconds = 1.5;    // at most this long after the release; silence is trimmed
        int channel = 0;             // 9 plays the General MIDI drum kit (key = drum)
        // The level the note is brought to; none keeps the synthesizer's own.
        std::optional<double> loudnessDb = NoteLoudness;
    };

    // An empty factory uses CreateSynthesizer with the "synth.soundfont" setting.
    explicit ClipRenderer(ClipCache cache = ClipCache(), SynthFactory factory = {}, int sampleRate = 48000);
    // CreateSynthesizer with this sound font ("" looks around), for renderers on other threads:
    // they must not read the engine's setting.
    static ClipRenderer WithSoundFont(ClipCache cache, std::string soundFont, int sampleRate = 48000);

    // Stereo clips at sampleRate(), rendered on the calling thread; null (with an error log)
    // when no synthesizer can be made or the song is too long.
    std::shared_ptr<AudioClip> RenderNote(const Note& note, std::string name = "");
    std::shared_ptr<AudioClip> RenderSong(const MidiFile& song, std::string name, double tailSeconds = 1.5);
    // A clip exactly as long as the song, for playing in a loop: the sound that rings on past
    // the end (up to tailSeconds) is mixed back into the start, so the seam is not heard.
    std::shared_ptr<AudioClip> RenderSongLoop(const MidiFile& song, std::string name,
                                              double tailSeconds = 1.5);
    // Reads and renders a song file, named after the file; null with an error log when unreadable.
    std::shared_ptr<AudioClip> RenderSongFile(const std::string& path, double tailSeconds = 1.5);

    // While set, clips the cache has already are not read back (the render calls return null):
    // for filling the cache ahead of need.
    void SetSkipCached(bool skip) { skipCached_ = skip; }

    int sampleRate() const { return sampleRate_; }
    const ClipCache& cache() const { return cache_; }
    int renderCount() const { return renders_; }  // clips rendered (cache misses)
    int hitCount() const { return hits_; }        // clips read from the cache

  private:
    struct Message {
        int64_t frame;
        uint8_t status, data1, data2;
    };
    std::unique_ptr<Synthesizer> MakeSynth() const;
    Synthesizer* Synth();  // made on first use, reset for every clip
    const std::string& Identity();
    std::shared_ptr<AudioClip> Cached(const std::string& content, const std::string& name,
                                      const std::function<std::shared_ptr<AudioClip>(Synthesizer&)>& render);
    // Renders `frames`; the clip keeps at least keepFrames, and drops the silent end after them.
    // With loop set it keeps exactly keepFrames and folds the rest onto the start.
    std::shared_ptr<AudioClip> Render(Synthesizer& synth, const std::vector<Message>& messages,
                                      int64_t frames, int64_t keepFrames, const std::string& name,
                                      bool loop = false) const;
    // A stereo clip without what comes before its first audible frame, but LeadFrames faded in.
    static std::shared_ptr<AudioClip> TrimLead(std::shared_ptr<AudioClip> clip);
    std::shared_ptr<AudioClip> Song(const MidiFile& song, std::string name, double tailSeconds, bool loop);

    ClipCache cache_;
    SynthFactory factory_;
    std::optional<std::string> soundFont_;  // else the engine's setting
    int sampleRate_;
    std::unique_ptr<Synthesizer> synth_;
    bool synthFailed_ = false;
    std::string identity_;
    bool identityKnown_ = false;
    bool skipCached_ = false;
    int renders_ = 0;
    int hits_ = 0;
};

}  // namespace pb
