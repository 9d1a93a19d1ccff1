// What a pointer event handler is told: where the pointer is, what it moved by this frame, and
// the objects of its current gesture. One instance lives per pointer from its press (or, for
// the mouse, from its first frame) and is handed to every handler of that pointer by reference.
#pragma once

#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Vector.h"
#include "engine/ui/RaycastResult.h"

namespace pb {

struct PointerEventData {
    enum class InputButton { Left, Right, Middle };

    int pointerId = 0;  // the mouse is 0; touches use their finger id
    InputButton button = InputButton::Left;
    Vec2 position;  // screen pixels, origin lower left
    Vec2 delta;     // movement since the last frame
    Vec2 pressPosition;
    Vec2 scrollDelta;

    Handle<SceneNode> pointerEnter;     // the object the pointer is over (deepest)
    Handle<SceneNode> pointerPress;     // the object that took the press (gets up and click)
    Handle<SceneNode> rawPointerPress;  // the object hit at the press, handler or not
    Handle<SceneNode> pointerDrag;      // the object that gets drag events
    Handle<SceneNode> lastPress;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Handle<SceneNode>> hovered;  // every object that got an enter and no exit yet

    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    float clickTime = 0;  // unscaled time of the last press

    bool used = false;
    void Use() { used = true; }
    bool IsPointerMoving() const { return delta.SqrMagnitude() > 0; }
};

}  // namespace pb
