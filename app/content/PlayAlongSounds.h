// The sounds of the play-along scene: the backing songs (public-domain tunes from assets/midi/)
// and each band's notes, rendered from the General MIDI sound font through the instruments' path
// (InstrumentSounds: cached on disk). The first visit on a new machine would render them all;
// WarmUp() has the sound pool render them into the cache ahead, so the scene's sounds are
// ready at once later (or only what is left is rendered).
#pragma once

#include <memory>
#include <vector>

#include "app/content/InstrumentSounds.h"

class PlayAlongSounds {
  public:
    static const std::vector<MusicItemTune>& Songs();
    // The band voices: ten notes each ("Marimba 0" …); "Percussion" holds the surprise sounds.
    static const std::vector<InstrumentVoice>& Voices();
    static const InstrumentVoice& Voice(const char* name);

    // Queues every song and note the cache lacks on the sound pool (once per process).
    static void WarmUp();
};
