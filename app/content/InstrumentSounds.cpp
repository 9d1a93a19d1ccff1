#include "app/content/InstrumentSounds.h"

#include <cstdlib>
#include <map>
#include <mutex>

#include "app/content/AssetPaths.h"
#include "engine/core/Catalog.h"
#include "engine/core/Log.h"
#include "engine/midi/ClipRenderer.h"

using namespace pb;

namespace {

// C major from C4 over ten keys.
const std::vector<int> kMajorScale = {60, 62, 64, 65, 67, 69, 71, 72, 74, 76};

std::map<std::string, std::shared_ptr<AudioClip>>& Memory() {
    static std::map<std::string, std::shared_ptr<AudioClip>> clips;
    return clips;
}

std::mutex& MemoryLock() {
    static std::mutex m;
    return m;
}

ClipRenderer& Renderer() {
    static ClipRenderer renderer{ClipCache()};
    return renderer;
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
        {N_("Twinkle Twinkle"), "twinkle_twinkle.mid"},   {N_("Mary's Lamb"), "mary_had_a_little_lamb.mid"},
        {N_("Old MacDonald"), "old_macdonald.mid"},       {N_("Row Your Boat"), "row_row_row_your_boat.mid"},
        {N_("Frère Jacques"), "frere_jacques.mid"},       {N_("London Bridge"), "london_bridge.mid"},
    };
    return tunes;
}

void InstrumentSounds::Prepare() {
    std::lock_guard lock(MemoryLock());
    Memory();
    Renderer();
}

std::vector<std::shared_ptr<AudioClip>> InstrumentSounds::KeyNotes(const InstrumentVoice& voice) {
    std::vector<std::shared_ptr<AudioClip>> notes;
    std::lock_guard lock(MemoryLock());
    for (int k = 0; k < static_cast<int>(voice.keys.size()); ++k) {
        std::string name = voice.name + " " + std::to_string(k);
        auto& slot = Memory()[name];
        if (!slot) {
            ClipRenderer::Note note;
            note.program = voice.program;
            note.channel = voice.channel;
            note.key = voice.keys[k];
            note.velocity = 110;
            note.lengthSeconds = voice.noteSeconds;
            note.tailSeconds = 1.2;
            slot = Renderer().RenderNote(note, name);
        }
        notes.push_back(slot);
    }
    return notes;
}

std::shared_ptr<AudioClip> InstrumentSounds::Note(const std::string& name, int program, int key, double seconds,
                                                  int velocity, int channel) {
    std::lock_guard lock(MemoryLock());
    auto& slot = Memory()[name];
    if (!slot) {
        ClipRenderer::Note note;
        note.program = program;
        note.channel = channel;
        note.key = key;
        note.velocity = velocity;
        note.lengthSeconds = seconds;
        note.tailSeconds = 1.0;
        slot = Renderer().RenderNote(note, name);
    }
    return slot;
}

std::shared_ptr<AudioClip> InstrumentSounds::Tune(const MusicItemTune& tune) {
    std::lock_guard lock(MemoryLock());
    auto& slot = Memory()["tune:" + tune.file];
    if (slot) return slot;
    std::string path = AssetPaths::Find("midi/" + tune.file);
    if (path.empty()) {
        Log::Error("Music item tune not found: midi/" + tune.file);
        return nullptr;
    }
    slot = Renderer().RenderSongFile(path);
    return slot;
}
