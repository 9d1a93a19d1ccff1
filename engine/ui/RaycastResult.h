// One graphic under a screen point, as the event system's raycast finds it.
#pragma once

#include "engine/core/Handle.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Vector.h"

namespace pb {

class Graphic;

struct RaycastResult {
    Handle<SceneNode> node;  // the graphic's node; absent when nothing was hit
    Handle<Graphic> graphic;
    int depth = -1;        // position in draw order (larger is drawn later, on top)
    int sortingOrder = 0;  // of the canvas it belongs to
    Vec2 screenPosition;

    SceneNode* gameObject() const { return node.Get(); }
    bool isValid() const { return node.Get() != nullptr; }
};

}  // namespace pb
