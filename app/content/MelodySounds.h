// The melody stage's sounds: each character's melody, a public-domain tune from assets/midi
// played whole (30 to 45 s), the little extras that chime in while a melody plays, and the
// songbird's three notes. All are rendered from the General MIDI sound font through ClipRenderer
// (cached on disk, like the instruments' sounds) and kept for the life of the process.
//
// Rendering a melody takes a second or two, so the first visit does not wait for it: a clip that
// is not made yet comes back pending (a source playing it waits at its start), the scene opens at
// once, and a worker thread renders the clips in order and hands each one to the main thread (the
// engine's inbox), which fills the pending clip in. Later visits get the same clips, made.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

class MelodySounds {
  public:
    using Clips = std::vector<std::shared_ptr<pb::AudioClip>>;

    struct Tune {
        std::string name;  // the clip's name
        std::string file;  // under assets/midi/
    };
    // The five melodies, in character order.
    static const std::vector<Tune>& Tunes();

    static Clips Melodies();  // one per tune
    static Clips Extras();    // a chime, a bird, a triangle, a harp run, a tambourine
    static Clips Chirps();    // three notes, low to high

    // True while clips asked for are still being rendered.
    static bool Rendering();
};
