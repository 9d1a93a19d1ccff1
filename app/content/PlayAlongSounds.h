// The sounds of the play-along scene: the backing songs (public-domain tunes from assets/midi/)
// and each band's notes, rendered from the General MIDI sound font through the instruments' path
// (InstrumentSounds: cached on disk, kept in memory). The first visit on a new machine would
// render them all; WarmUp() starts that in the background when the app starts, so the scene
// opens at once later (or waits only for what is left).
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

    // Renders every song and note on a worker thread (once per process); touches nothing but
    // the clip store, which is guarded.
    static void WarmUp();
};
