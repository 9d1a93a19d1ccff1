// Where a node sits on the screen, for code that plays a node as if it were touched (hardware
// keys standing in for on-screen buttons): the middle of its screen rectangle for UI nodes, else
// its world position through the main camera.
#pragma once

#include "engine/core/Vector.h"

namespace pb {
class SceneNode;
}

pb::Vec2 ScreenCenter(const pb::SceneNode& node);
