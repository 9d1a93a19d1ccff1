// A fruit of the colour match: dragged by the child, dropped on a box. A drop on the box of its
// colour places it (the box and the watching characters cheer, the game counts it); a drop on
// another box sends it back with a disappointed look and the wrong sound; a drop elsewhere just
// sends it back.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector.h"
#include "engine/ui/PointerHandlers.h"

#include "engine/ui/RectTransform.h"

namespace pb {
class Canvas;
class CanvasGroup;
}  // namespace pb
class BasicFruitGame;

class FruitDraggable : public pb::Component,
                       public pb::BeginDragHandler,
                       public pb::DragHandler,
                       public pb::EndDragHandler {
    PB_COMPONENT(FruitDraggable)
  public:
    pb::Vec3 startPosition;
    pb::Handle<pb::RectTransform> yellowBox, redBox, purpleBox;
    std::string fruitColor;  // "yellow", "red" or "purple"
    pb::Handle<pb::RectTransform> rectTransform;
    pb::Handle<pb::Canvas> canvas;
    pb::Handle<pb::CanvasGroup> canvasGroup;
    pb::Handle<BasicFruitGame> gameManager;
    bool isPlaced = false;

    void SetupDraggable(pb::RectTransform* yellow, pb::RectTransform* red, pb::RectTransform* purple,
                        const std::string& color, BasicFruitGame* game);

    void OnBeginDrag(pb::PointerEventData& e) override;
    void OnDrag(pb::PointerEventData& e) override;
    void OnEndDrag(pb::PointerEventData& e) override;
};
