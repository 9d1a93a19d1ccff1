// Implemented by components that react to the pointer on their node's collider. Each frame's input
// phase takes the primary pointer (the first touch, else the left mouse button) and asks which
// collider lies under it, each in its own space (Collider2D::space): colliders of the UI (under a
// screen-space canvas) at the screen point first, then the others at the main camera's world
// point; triggers included, the one nearest the camera (the lowest z) first, else the last added.
//
//   OnMouseDown        the pointer went down on this collider
//   OnMouseDrag        every later frame while it stays down (wherever it is now)
//   OnMouseUp          it went up, after going down on this collider
//   OnMouseUpAsButton  it went up over the same collider it went down on
//
// Calls go to the enabled components of the collider's node. The UI's canvas raycasts apart from
// this: a press on a button does not stop a collider under it from hearing it.
#pragma once

namespace pb {

class PointerHandler {
  public:
    virtual ~PointerHandler() = default;
    virtual void OnMouseDown() {}
    virtual void OnMouseDrag() {}
    virtual void OnMouseUp() {}
    virtual void OnMouseUpAsButton() {}
};

}  // namespace pb
