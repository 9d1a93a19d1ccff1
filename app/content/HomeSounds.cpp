#include "app/content/HomeSounds.h"

#include "app/content/AssetPaths.h"
#include "app/content/SoundPool.h"
#include "app/grownups/AppLanguage.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"
#include "engine/midi/ClipRenderer.h"
#include "engine/midi/MidiFile.h"
#include "engine/midi/MidiWriter.h"

using namespace pb;

namespace {

// Soft music needs no more: a quarter of the memory of 48 kHz, resampled by the mixer.
constexpr int kSampleRate = 24000;
constexpr double kSlower = 0.85;  // tempo factor: calm, not sleepy
constexpr float kMelodySoft = 0.8f, kChordSoft = 0.45f, kBassSoft = 0.5f;

// General MIDI programs.
constexpr int MusicBox = 10, Celesta = 8, Vibraphone = 11, Harp = 46, Flute = 73, SlowStrings = 49,
              Glockenspiel = 9, Kalimba = 108, WarmPad = 89;

// Process-wide, main thread only. The spoken lines are small and kept; music is shared while
// anyone holds it and read back from the disk cache after that.
std::map<std::string, std::shared_ptr<AudioClip>> gVoices;
std::map<std::string, std::weak_ptr<AudioClip>> gMusic;
std::map<std::string, bool> gFailed;

// The tune re-voiced: every note of channel c (melody 0, chords 1, bass 2) on the arrangement's
// instrument, softer, and a little slower, as a new song.
std::optional<MidiFile> Arrange(const HomeSounds::Tune& tune, std::string& error) {
    auto song = MidiFile::Load(AssetPaths::Find(std::string("midi/") + tune.file), error);
    if (!song) return std::nullopt;
    // One tick per millisecond of the original, stretched: 1000 ticks a quarter at 60 per minute.
    MidiWriter w(1000);
    w.Tempo(0, 60 * kSlower);
    const int programs[3] = {tune.melodyProgram, tune.chordProgram, tune.bassProgram};
    const float softness[3] = {kMelodySoft, kChordSoft, kBassSoft};
    int tracks[3];
    for (int c = 0; c < 3; ++c) {
        tracks[c] = w.AddTrack();
        w.Program(tracks[c], 0, c, programs[c]);
        w.Control(tracks[c], 0, c, 91, 70);  // reverb: a little room around the notes
    }
    for (const MidiEvent& e : song->events()) {
        int c = e.channel();
        if (c > 2) continue;
        auto tick = static_cast<int64_t>(std::llround(e.timeMs));
        if (e.isNoteOn()) {
            int velocity = std::max(1, int(std::lround(e.velocity() * softness[c])));
            w.NoteOn(tracks[c], tick, c, e.value(), velocity);
        } else if (e.isNoteOff()) {
            w.NoteOff(tracks[c], tick, c, e.value());
        }
    }
    w.EndAt(tracks[0], static_cast<int64_t>(std::llround(song->durationMs())));
    auto bytes = w.Bytes();
    return MidiFile::Parse(bytes.data(), bytes.size(), error);
}

std::shared_ptr<AudioClip> Made(const std::string& key, const HomeSounds::Tune& tune, bool loop) {
    if (auto clip = gMusic[key].lock(); clip && (clip->pending() || clip->samples() > 0)) return clip;
    if (gFailed.count(key)) return nullptr;
    std::string error;
    auto song = Arrange(tune, error);
    if (!song) {
        Log::Error(std::string("HomeSounds: can't read ") + tune.file + ": " + error);
        gFailed[key] = true;
        return nullptr;
    }
    auto clip =
        SoundPool::Get().Request(key, kSampleRate, [song = std::move(*song), key, loop](ClipRenderer& r) {
            auto made = loop ? r.RenderSongLoop(song, key) : r.RenderSong(song, key, 2.5);
            if (made) HomeSounds::Level(*made);  // not shared yet: nobody else reads it
            return made;
        });
    gMusic[key] = clip;
    return clip;
}

std::string VoiceFile(const std::string& animationName) {
    // "Home/En QN4 Home 18" -> "home_18.wav"
    auto space = animationName.find_last_of(' ');
    std::string number = space == std::string::npos ? animationName : animationName.substr(space + 1);
    return "home_" + number + ".wav";
}

}  // namespace

// The synthesizer renders soft tunes quietly, hence the gain.
void HomeSounds::Level(AudioClip& clip) {
    constexpr float kPeak = 0.45f, kMaxGain = 8;
    std::lock_guard lock(clip.mutex());
    float peak = 0;
    for (float v : clip.data()) peak = std::max(peak, std::abs(v));
    if (peak <= 0) return;
    const float gain = std::min(kPeak / peak, kMaxGain);
    for (float& v : clip.data()) v *= gain;
}

const std::vector<HomeSounds::Tune>& HomeSounds::Tunes() {
    static const std::vector<Tune> tunes = {
        {"brahms_lullaby.mid", "Lullaby", MusicBox, SlowStrings, Harp},
        {"twinkle_twinkle.mid", "Twinkle Twinkle", Celesta, WarmPad, Harp},
        {"mary_had_a_little_lamb.mid", "Little Lamb", Harp, SlowStrings, Harp},
        {"row_row_row_your_boat.mid", "Row Your Boat", Flute, SlowStrings, Harp},
        {"au_clair_de_la_lune.mid", "Moonlight", SlowStrings, WarmPad, Harp},
        {"frere_jacques.mid", "Brother John", MusicBox, Harp, Harp},
        {"hot_cross_buns.mid", "Hot Cross Buns", Vibraphone, SlowStrings, Harp},
        {"baa_baa_black_sheep.mid", "Baa Baa", Harp, WarmPad, Harp},
        {"ode_to_joy.mid", "Joy", Flute, SlowStrings, Harp},
        {"this_old_man.mid", "This Old Man", Kalimba, WarmPad, Harp},
    };
    return tunes;
}

HomeSounds::Clips HomeSounds::MusicClips() {
    Clips clips;
    for (const Tune& t : Tunes())
        if (auto clip = Made(t.name, t, false)) clips.push_back(clip);
    return clips;
}

std::shared_ptr<AudioClip> HomeSounds::HomeMusic() {
    static const Tune home = {"twinkle_twinkle.mid", "Home Music", Glockenspiel, WarmPad, Harp};
    return Made(home.name, home, true);
}

namespace {

// A spoken clip under assets/voice/ in the app's language, else the English one; read once per
// process.
std::shared_ptr<AudioClip> Voice(const std::string& name) {
    std::string file = AppLanguage::VoiceFolder() + "/" + name;
    if (file != "voice/" + name && AssetPaths::Find(file).empty()) file = "voice/" + name;
    const std::string key = "voice:" + file;
    if (auto it = gVoices.find(key); it != gVoices.end()) return it->second;
    if (gFailed.count(key)) return nullptr;
    const std::string path = AssetPaths::Find(file);
    std::shared_ptr<AudioClip> clip;
    if (path.empty())
        Log::Warning("HomeSounds: no voice clip " + file);
    else
        clip = WavFile::Load(path);
    if (clip) {
        clip->Compact();
        gVoices[key] = clip;
    } else {
        gFailed[key] = true;
    }
    return clip;
}

}  // namespace

std::shared_ptr<AudioClip> HomeSounds::VoiceLine(const std::string& animationName) {
    return Voice(VoiceFile(animationName));
}

std::shared_ptr<AudioClip> HomeSounds::Giggle() {
    return Voice("giggle.wav");
}

HomeSounds::Clips HomeSounds::VoiceLines(const std::vector<std::string>& animationNames) {
    Clips clips;
    for (const auto& name : animationNames) clips.push_back(VoiceLine(name));
    return clips;
}
