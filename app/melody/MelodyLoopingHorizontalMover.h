// Slides a scenery strip sideways without end: the strip and an identical copy one segment behind
// it move together, and after one segment's travel both jump back, so the joint never shows. The
// speed comes from the canvas: a strip narrower than the canvas crosses the free space in
// secondsPerCycle; otherwise it travels one segment in that time.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Vector.h"

class MelodyLoopingHorizontalMover : public pb::Component {
    PB_COMPONENT(MelodyLoopingHorizontalMover)
  public:
    pb::Handle<pb::SceneNode> loopCopyTransform;  // a sibling of the strip, never its parent or child
    bool autoCalculateSegmentLength = true;
    float segmentLength = 1;                        // world units; at least 0.001
    int direction = 1;                              // +1 right, -1 left
    pb::Handle<pb::SceneNode> canvasRectTransform;  // found among the ancestors when empty
    float secondsPerCycle = 3;
    bool startPaused = true;

    void PlayMotion() { isPlaying_ = true; }
    void PauseMotion() { isPlaying_ = false; }

    bool isPlaying() const { return isPlaying_; }
    float traveledDistance() const { return traveledDistance_; }
    // World units per second the strip moves now (signed by direction).
    float Speed();

  protected:
    void Awake() override;
    void Update() override;

  private:
    void CheckHierarchy() const;
    bool TryGetSegmentEdges(pb::SceneNode* strip, float& minX, float& maxX) const;
    bool TryGetWidth(pb::SceneNode* strip, float& width) const;
    bool TryGetCanvasWidth(float& width);

    bool isPlaying_ = false;
    float traveledDistance_ = 0;
    pb::Vec3 primaryStartPosition_{}, copyStartPosition_{};
};
