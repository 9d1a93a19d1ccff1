// Turns this frame's touches and mouse into pointer events (see PointerHandlers.h), once per
// frame in Phase::Input. One per engine: Engine::Service<EventSystem>(), EventSystem::Current().
//
// Each touch is a pointer with its finger id. The mouse is pointer 0 and behaves like a finger
// that can also hover (enter and exit without a press). Runners that also feed the mouse as
// touch finger 0 (so code reading touches works with a mouse) get one pointer, not two: while
// touch 0 is down the mouse is not read. Per pointer and frame: raycast, press (enter, down, potential drag),
// move (enter/exit), drag (begin after pixelDragThreshold screen pixels from the press, then
// drag with the frame's delta; a press whose handler is not the drag target gets its up then),
// release (up to the pressed object, click when released over it, drop, end drag, and for a
// touch exit from everything it was over). An object that takes both the press and the drag
// still gets its click when the finger comes back over it, as long as the press was not handed
// to another drag target.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"
#include "engine/ui/UiSystem.h"

namespace pb {

class EventSystem {
  public:
    static EventSystem& Current();

    bool enabled = true;
    float pixelDragThreshold = 10;

    void Process();
    // Everything under the screen point, topmost first (raycast targets only, honouring canvas
    // groups and viewport clipping).
    void RaycastAll(Vec2 screenPoint, std::vector<RaycastResult>& out) const;
    // True when pointer `id` is over a UI object.
    bool IsPointerOverUi(int pointerId = 0) const;
    // The live data of a pointer, or null when it is not down (the mouse is always there).
    const PointerEventData* pointer(int pointerId) const;

  private:
    void ProcessPointer(PointerEventData& d, bool pressed, bool released, bool isTouch);
    void Press(PointerEventData& d);
    void Release(PointerEventData& d, bool isTouch);
    void Drag(PointerEventData& d);
    void EnterExit(PointerEventData& d, SceneNode* target);
    RaycastResult FirstHit(Vec2 screenPoint) const;

    std::map<int, PointerEventData> touches_;
    mutable std::vector<UiDrawEntry> scratch_;  // the draw order, reused between raycasts
    std::optional<PointerEventData> mouse_;
};

}  // namespace pb
