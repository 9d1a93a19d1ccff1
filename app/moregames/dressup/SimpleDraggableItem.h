// A clothing item of the dress-up palette, or a worn copy of one. Dragging a palette item takes
// a copy and leaves the item in place; the copy is dropped on a zone over the character (which
// plays the item's animation on its track) or, dropped anywhere else, disappears while the
// penguin looks unhappy. A copy must get OnPointerDown before it can be dragged again.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Vector.h"
#include "engine/ui/PointerHandlers.h"

namespace pb {
class Canvas;
class CanvasGroup;
}  // namespace pb

class SimpleDraggableItem : public pb::Component,
                            public pb::BeginDragHandler,
                            public pb::DragHandler,
                            public pb::EndDragHandler {
    PB_COMPONENT(SimpleDraggableItem)
  public:
    int trackIndex = 0;
    std::string animationName = "default";
    bool createCloneOnDrag = true;
    pb::Handle<pb::Canvas> canvas;
    pb::Handle<pb::CanvasGroup> canvasGroup;
    pb::Vec3 startPosition;
    pb::Handle<pb::SceneNode> startParent;
    pb::Handle<pb::SceneNode> clone;
    bool isClone = false;
    bool canDrag = true;

    void OnPointerDown(pb::PointerEventData& e);
    int GetTrackIndex() const { return trackIndex; }
    const std::string& GetAnimationName() const { return animationName; }

    void OnBeginDrag(pb::PointerEventData& e) override;
    void OnDrag(pb::PointerEventData& e) override;
    void OnEndDrag(pb::PointerEventData& e) override;

  protected:
    void Awake() override;

  private:
    std::string Flags() const;
    void MoveToPointer(pb::SceneNode* target, pb::Vec2 screen) const;
    // Hands the item to the zone under the pointer; false when there is none.
    bool TryDropOnZone(SimpleDraggableItem* item, pb::Vec2 screen) const;
    void SetBlocksRaycasts(bool on);
};
