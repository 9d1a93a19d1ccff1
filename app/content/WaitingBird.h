// The sign a scene shows while its sounds are still being made (SoundsOnTheirWay): a little
// yellow songbird humming on a soft white cushion, two notes bouncing over its head. No words:
// a child reads it as "the music is coming".
#pragma once

#include <functional>

#include "engine/core/Vector.h"

namespace pb {
class SceneNode;
}
class SoundsOnTheirWay;

namespace WaitingBird {
// The sign in `corner` (reference units, a square suits it best) under `parent`, counting the
// sound pool's sounds on their way for the scene being built. Put it where it covers no key or
// button, after what it should show over and before cards that should cover it.
SoundsOnTheirWay* Place(pb::SceneNode* parent, pb::Rect corner);
// The same for a scene whose sounds come from a worker of its own, `rendering` telling whether
// it still makes some. Reproducible runs, whose frames wait for the pool but not for such a
// worker, don't count it: their pictures stay the same whatever the machine's speed.
SoundsOnTheirWay* Place(pb::SceneNode* parent, pb::Rect corner, std::function<bool()> rendering);
}  // namespace WaitingBird
