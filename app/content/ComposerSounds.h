// The composer's band: four groups of four characters, each with two loops from assets/midi/loops/
// (all of one tempo, length and chord progression, written by tools/make_tunes), and the soft
// master pad that keeps time. Loops are rendered through ClipRenderer at 32 kHz (cached on disk)
// and kept in memory for the rest of the process.
//
// The first visit must not wait for the synthesizer: Loop() hands out the clip at once, silent
// and already exactly one loop long, and a worker thread renders the loops in the order they were
// asked for and writes each one's samples into its clip under the clip's lock (the lock the mixer
// reads it under). Sources can start a loop before it is ready: it is in step and sounds as soon
// as its samples arrive. Nothing but the clips' samples is touched from the worker.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Color.h"

struct ComposerPlayer {
    std::string name;                  // "Drummer", also the tile's name
    std::array<std::string, 2> loops;  // file names under assets/midi/loops/
};

struct ComposerGroup {
    std::string name;  // "Drums"
    pb::Color color;
    std::vector<ComposerPlayer> players;
};

class ComposerSounds {
  public:
    static constexpr int SampleRate = 32000;

    static const std::vector<ComposerGroup>& Groups();
    // The loop's clip (see above), or null (with an error log) when the file is missing or
    // unreadable. A loop that then fails to render stays silent, with an error log.
    static std::shared_ptr<pb::AudioClip> Loop(const std::string& file);
    static std::shared_ptr<pb::AudioClip> Master();
    // True once every loop asked for so far has its samples (or failed); WaitUntilReady blocks
    // until then, for tests and scripted runs that need the sound.
    static bool Ready();
    static void WaitUntilReady();
};
