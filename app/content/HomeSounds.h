// The home screen's sounds: soothing music for the music modal and the home background, made
// from our public-domain tunes (assets/midi) on gentle instruments — music box, celesta, harp,
// flute, vibraphone, strings — a little slower and softer than the originals; and the mascot's
// spoken lines (assets/voice, made by tools/make_voice).
//
// Music is rendered once per machine through the synthesizer (by the SoundPool, cached on disk):
// a tune comes back at once as a pending clip that fills in when ready, and is shared while
// anyone holds it. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

class HomeSounds {
  public:
    using Clips = std::vector<std::shared_ptr<pb::AudioClip>>;

    // One arrangement of a tune: the file in assets/midi and the instruments it plays on.
    struct Tune {
        const char* file;   // e.g. "brahms_lullaby.mid"
        const char* name;   // the clip's name, shown in logs
        int melodyProgram;  // General MIDI programs
        int chordProgram;
        int bassProgram;
    };
    static const std::vector<Tune>& Tunes();

    // The modal's music, in the order of Tunes(); tunes that can't be read or rendered are left
    // out (logged).
    static Clips MusicClips();
    // The home scene's background music, made to loop without a seam; null when it can't be made.
    static std::shared_ptr<pb::AudioClip> HomeMusic();

    // Brings a rendered tune to the app's music level: every tune peaks the same, near the
    // mascot's voice, so no song is much louder than another.
    static void Level(pb::AudioClip& clip);

    // The spoken clip of a mascot line ("Home/En QN4 Home 18" -> assets/voice/home_18.wav, or
    // assets/voice/de/home_18.wav in German, the English one when that is missing); null
    // (logged) when the file is missing.
    static std::shared_ptr<pb::AudioClip> VoiceLine(const std::string& animationName);
    static Clips VoiceLines(const std::vector<std::string>& animationNames);
    // The mascot's giggle when tapped (assets/voice/giggle.wav); null (logged) when missing.
    static std::shared_ptr<pb::AudioClip> Giggle();
};
