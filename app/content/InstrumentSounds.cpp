/*
 * Turns instrument voices and tune files into audio clips made by the SoundPool. KeyNotes, Note
 * and Tune first look for a live clip in the map of weak pointers behind Memory, and ask the pool
 * when there is none worth sharing. The two prefetch functions skip that map and hand the pool the
 * same render calls, without giving back a clip. The map has no lock, so the calls must stay on
 * one thread.
 */
#include "app/content/InstrumentSounds.h"

#include <cstdlib>
#include <filesystem>
#include <map>

#include "app/content/AssetPaths.h"
#include "app/content/SoundPool.h"
#include "engine/core/Catalog.h"
#include "engine/core/Log.h"
#include "engine/midi/ClipRenderer.h"

using namespace pb;

namespace {

// C major from C4 over ten keys.
const std::vector<int> kMajorScale = {60, 62, 64, 65, 67, 69, 71, 72, 74, 76};
constexpr int kSampleRate = 48000;

// The clips handed out, while anyone holds them: a scene opened again while the last one's
// sounds live gets them at once; sounds no scene holds are read back from the disk cache.
std::map<std::string, std::weak_ptr<AudioClip>>& Memory() {
    static std::map<std::string, std::weak_ptr<AudioClip>> clips;
    return clips;
}

// The clip called `name`, asked of the sound pool when no live one is known (or the last try
// made nothing).
std::shared_ptr<AudioClip> Clip(const std::string& name, SoundPool::Make make) {
    // A new name gets an empty slot. References into a map stay valid when other entries are
    // added, so the slot can still be written after the request. The name alone decides a match: a
    // second call with the same name but another note gets the first clip while that one lives.
    auto& slot = Memory()[name];
    // A pending clip is shared although it has no samples yet; a finished one without samples is
    // passed over, so a failed render is tried again on the next call.
    if (auto clip = slot.lock(); clip && (clip->pending() || clip->samples() > 0)) return clip;
    auto clip = SoundPool::Get().Request(name, kSampleRate, std::move(make));
    slot = clip;
    return clip;
}

ClipRenderer::Note KeyNote(const InstrumentVoice& voice, int k) {
    ClipRenderer::Note note;
    note.program = voice.program;
    note.channel = voice.channel;
    // k is not checked, so it has to lie in 0 to keys.size() - 1, as it does in both loops that
    // lead here.
    note.key = voice.keys[size_t(k)];
    note.velocity = 110;
    note.lengthSeconds = voice.noteSeconds;
    note.tailSeconds = 1.2;
    return note;
}

std::string KeyName(const InstrumentVoice& voice, int k) {
    return voice.name + " " + std::to_string(k);
}

}  // namespace

const std::vector<InstrumentVoice>& InstrumentSounds::Voices() {
    static const std::vector<InstrumentVoice> voices = {
        {"Piano", 0, 0, kMajorScale},
        {"Xylophone", 13, 0, {72, 74, 76, 77, 79, 81, 83, 84, 86, 88}, 0.3},
        {"Guitar", 24, 0, {48, 50, 52, 53, 55, 57, 59, 60, 62, 64}},
        // Kick, snare, hand clap, closed and open hi-hat, three toms, crash and cowbell.
        {"Drums", 0, 9, {36, 38, 39, 42, 46, 41, 45, 48, 49, 56}, 0.3},
        {"Trumpet", 56, 0, kMajorScale, 0.5},
        {"Violin", 40, 0, {67, 69, 71, 72, 74, 76, 78, 79, 81, 83}, 0.6},
    };
    return voices;
}

const std::vector<MusicItemTune>& InstrumentSounds::Tunes() {
    static const std::vector<MusicItemTune> tunes = {
        {N_("Twinkle Twinkle"), "twinkle_twinkle.mid"}, {N_("Mary's Lamb"), "mary_had_a_little_lamb.mid"},
        {N_("Old MacDonald"), "old_macdonald.mid"},     {N_("Row Your Boat"), "row_row_row_your_boat.mid"},
        {N_("Frère Jacques"), "frere_jacques.mid"},     {N_("London Bridge"), "london_bridge.mid"},
    };
    return tunes;
}

std::vector<std::shared_ptr<AudioClip>> InstrumentSounds::KeyNotes(const InstrumentVoice& voice) {
    std::vector<std::shared_ptr<AudioClip>> notes;
    for (int k = 0; k < static_cast<int>(voice.keys.size()); ++k) {
        const std::string name = KeyName(voice, k);
        // The closure carries its own note and name, since it may run after this loop has ended
        // and the voice is gone.
        notes.push_back(Clip(
            name, [note = KeyNote(voice, k), name](ClipRenderer& r) { return r.RenderNote(note, name); }));
    }
    return notes;
}

void InstrumentSounds::PrefetchKeyNotes(const InstrumentVoice& voice) {
    for (int k = 0; k < static_cast<int>(voice.keys.size()); ++k)
        SoundPool::Get().Prefetch(kSampleRate, [note = KeyNote(voice, k), name = KeyName(voice, k)](
                                                   ClipRenderer& r) { return r.RenderNote(note, name); });
}

std::shared_ptr<AudioClip> InstrumentSounds::Note(const std::string& name, int program, int key,
                                                  double seconds, int velocity, int channel) {
    ClipRenderer::Note note;
    note.program = program;
    note.channel = channel;
    note.key = key;
    note.velocity = velocity;
    note.lengthSeconds = seconds;
    note.tailSeconds = 1.0;
    return Clip(name, [note, name](ClipRenderer& r) { return r.RenderNote(note, name); });
}

namespace {
// The tune's file, or empty (with an error log) when it is missing.
std::string TunePath(const MusicItemTune& tune) {
    std::string path = AssetPaths::Find("midi/" + tune.file);
    if (path.empty()) Log::Error("Music item tune not found: midi/" + tune.file);
    return path;
}
}  // namespace

std::shared_ptr<AudioClip> InstrumentSounds::Tune(const MusicItemTune& tune) {
    // The prefix keeps tunes apart from notes in the shared map: twinkle_twinkle.mid is stored
    // under "tune:twinkle_twinkle.mid", while the pool gets the bare stem "twinkle_twinkle" as its
    // name.
    const std::string key = "tune:" + tune.file;
    if (auto clip = Memory()[key].lock(); clip && (clip->pending() || clip->samples() > 0)) return clip;
    const std::string path = TunePath(tune);
    // The slot made by the lookup above stays empty here, so the next call searches for the file,
    // and logs, again.
    if (path.empty()) return nullptr;
    const std::string name = std::filesystem::path(path).stem().string();
    auto clip = SoundPool::Get().Request(name, kSampleRate,
                                         [path](ClipRenderer& r) { return r.RenderSongFile(path); });
    Memory()[key] = clip;
    return clip;
}

void InstrumentSounds::PrefetchTune(const MusicItemTune& tune) {
    const std::string path = TunePath(tune);
    if (!path.empty())
        SoundPool::Get().Prefetch(kSampleRate, [path](ClipRenderer& r) { return r.RenderSongFile(path); });
}
