// The composer's loops, written out by hand over the chords of LoopTiming: two per character,
// four characters in each of the drums, bass, chords and melody groups, and the soft master pad
// that keeps time under them.
#pragma once

#include <vector>

#include "tools/make_tunes/Loop.h"

namespace tunes {

const std::vector<Loop>& AllLoops();

}  // namespace tunes
