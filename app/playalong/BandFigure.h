// What the play-along bands do with a figure: its idle loop and a playing animation played once,
// on track 0, with the bands' warnings when the skeleton lacks the name. `who` starts the
// warning ("" for "Idle animation 'x' not found!", "Primary" for "Primary idle animation …").
// Without a state or a name nothing plays and nothing is logged.
#pragma once

#include <functional>
#include <string>

#include "engine/anim/TrackEntry.h"

namespace pb {
class AnimationState;
}

class BandFigure {
  public:
    // Plays `name` looping; false (with the warning) when it is missing.
    static bool Idle(pb::AnimationState* state, const std::string& name, const std::string& who);
    // Plays `name` once; `done` runs when it completes (not when it is cut short). Null (with the
    // warning) when it is missing.
    static pb::TrackEntryPtr PlayOnce(pb::AnimationState* state, const std::string& name,
                                      const std::string& who, std::function<void()> done);
    // Whether the skeleton has `name`.
    static bool Has(const pb::AnimationState* state, const std::string& name);
};
