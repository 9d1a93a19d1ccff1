// The sounds of the free-play instruments: ten key notes per instrument, rendered from the
// General MIDI sound font (a scale per instrument; the drum kit plays ten different drums), and
// the music items' tunes from assets/midi/. They are made by the SoundPool (rendered once, then
// read from the disk cache): each comes back at once as a pending clip that fills in when its
// sound is ready, and is shared while anyone holds it. Main thread only. Every
// note comes out at ClipRenderer::NoteLoudness, level with the mascot's voice and well above the
// list's tunes, so a tap is the loudest thing on screen whatever the instrument.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

struct InstrumentVoice {
    std::string name;       // "Piano", also the clips' name prefix
    int program = 0;        // General MIDI program (ignored for drums)
    int channel = 0;        // 9 = the General MIDI drum kit
    std::vector<int> keys;  // ten MIDI keys, one per on-screen key
    double noteSeconds = 0.45;
};

struct MusicItemTune {
    std::string title;
    std::string file;  // under assets/midi/
};

class InstrumentSounds {
  public:
    static constexpr int KeyCount = 10;

    // Piano, xylophone, guitar, drums, trumpet, violin.
    static const std::vector<InstrumentVoice>& Voices();
    static const std::vector<MusicItemTune>& Tunes();

    // Ten clips named "<voice> <key index>"; one that can't be rendered ends up empty (logged).
    static std::vector<std::shared_ptr<pb::AudioClip>> KeyNotes(const InstrumentVoice& voice);
    // The tune's clip, or null (with an error log) when the file is missing; one that won't
    // render ends up empty (logged).
    static std::shared_ptr<pb::AudioClip> Tune(const MusicItemTune& tune);
    // Renders into the disk cache ahead of need, when the pool has nothing asked for.
    static void PrefetchKeyNotes(const InstrumentVoice& voice);
    static void PrefetchTune(const MusicItemTune& tune);
    // One note for a game's feedback sounds, rendered and kept like the key notes; `name` is
    // the clip's name and its key in memory.
    static std::shared_ptr<pb::AudioClip> Note(const std::string& name, int program, int key, double seconds,
                                               int velocity = 100, int channel = 0);
};
