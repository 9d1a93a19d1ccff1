// Turns a vertical scroll view into an endless list that comes to rest on an item: the real items
// get bands of copies above and below, the content is moved back by whole cycles whenever it
// leaves one cycle above its centre position (the copies make the jump invisible), flings are
// capped and damped, and a released list glides to the next item boundary in the direction of
// the last drag.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/RectTransform.h"

namespace pb {
class ScrollView;
class VerticalLayoutGroup;
}  // namespace pb

class InfiniteScrollSnapper : public pb::Component,
                              public pb::BeginDragHandler,
                              public pb::DragHandler,
                              public pb::EndDragHandler {
    PB_COMPONENT(InfiniteScrollSnapper)
  public:
    pb::Handle<pb::ScrollView> scrollRect;            // this node's when unset
    pb::Handle<pb::RectTransform> contentPanel;       // the scroll view's content when unset
    pb::Handle<pb::VerticalLayoutGroup> layoutGroup;  // the content's when unset
    int cloneBandsPerSide = 2;
    bool autoExpandBandsToFillViewport = false;
    int maxAutoBandsPerSide = 3;
    bool applyScrollRectTuning = true;
    float decelerationRate = 0.12f;
    float scrollSensitivity = 0.6f;
    float maxInertiaVelocity = 1200;
    float releaseVelocityMultiplier = 0.5f;
    float snapSmoothTime = 0.08f;
    float snapVelocityThreshold = 140;
    float snapCompleteDistance = 0.1f;

    bool isReady() const { return _isReady; }
    float itemStep() const { return _itemStep; }
    float cycleHeight() const { return _cycleHeight; }
    float centerAnchoredY() const { return _centerAnchoredY; }
    bool snapRequested() const { return _snapRequested; }
    int snapDirection() const { return _snapDirection; }

    // Moves the content back by whole cycles into [centre, centre + cycle]; returns the shift.
    float Recenter();

    void OnBeginDrag(pb::PointerEventData& e) override;
    void OnDrag(pb::PointerEventData& e) override;
    void OnEndDrag(pb::PointerEventData& e) override;

  protected:
    void Start() override;
    void Update() override;

  private:
    pb::Routine Setup();
    bool BelongsHere(const pb::PointerEventData& e) const;
    void LimitVelocity();
    void Snap();
    float ContentY() const;
    void SetContentY(float y);

    std::vector<pb::Handle<pb::RectTransform>> _sourceItems;
    float _itemStep = 0;
    float _cycleHeight = 0;
    float _centerAnchoredY = 0;
    bool _isReady = false;
    bool _isDraggingThis = false;
    bool _didMoveDuringDrag = false;
    bool _snapRequested = false;
    bool _hasSnapTarget = false;
    float _lastDragContentY = 0;
    float _snapTargetY = 0;
    float _snapVelocity = 0;
    int _snapDirection = 1;
};
