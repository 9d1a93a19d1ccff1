// Puppet: the component that shows a skeleton. It owns the skeleton's pose and its animation
// state; the engine advances the state and poses the skeleton in the animation phase (after
// LateUpdate, so animations set in Update or by routines show in the same frame) and draws it
// in the render phase as one mesh of coloured triangles.
//
// The node's world matrix places skeleton units in its world: the camera's outside a canvas,
// where the puppet sorts by its renderer's sorting layer and order; under a canvas the canvas's
// space, where it takes the canvas's hierarchy order like an image and obeys its RectMasks and
// CanvasGroups (see engine/core/Drawable.h). With `fitToRect`, on a node with a rectangle (a UI
// node), the skeleton stands on the middle of the rectangle's bottom edge instead,
// `rectUnitHeight` skeleton units filling its height.
#pragma once

#include <memory>
#include <string>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/Component.h"
#include "engine/core/DrawList.h"
#include "engine/core/Drawable.h"

namespace pb {

// The drawing settings that other renderers may copy (sorting layer and order).
struct PuppetRenderer {
    int sortingLayer = 0;
    int sortingOrder = 0;
    bool enabled = true;
};

class Puppet : public Component, public Drawable {
    PB_COMPONENT(Puppet)
  public:
    Puppet() = default;
    // A copy shows the same skeleton and starts the animations the source is playing, at the
    // same track times.
    Puppet(const Puppet& o);

    // The pose and the animation state start anew with the new skeleton.
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
    // Loads a skeleton file (puppets loading the same path share one copy); on failure logs the
    // loader's error and keeps the current skeleton.
    bool LoadSkeleton(const std::string& path);

    const SkeletonData* skeletonData() const { return skeleton_ ? &skeleton_->data() : nullptr; }
    // Null until a skeleton is set. Both last as long as the skeleton; keep the state beyond the
    // frame as a Handle<AnimationState>.
    Skeleton* skeleton() { return skeleton_.get(); }
    AnimationState* animationState() { return state_.get(); }
    const AnimationState* animationState() const { return state_.get(); }

    // Played on track 0 at the first update when nothing else was set there.
    std::string startingAnimation;
    bool startingLoop = true;

    Color color = Color::White();  // tints every slot
    bool fitToRect = false;
    float rectUnitHeight = 4;  // kit characters are about 3.5 units tall

    PuppetRenderer& meshRenderer() { return renderer_; }
    const PuppetRenderer& meshRenderer() const { return renderer_; }

    // Advances the animations by `deltaTime` seconds and poses the skeleton; 0 poses it now.
    void Tick(float deltaTime);
    // Adds the puppet's mesh (one item).
    void Draw(DrawContext& ctx) const override;
    // The same in the node's world, as outside a canvas.
    void Draw(DrawList& list) const;
    // Bounds of what Draw would show, in the node's world (screen pixels under a screen-space
    // canvas); false when nothing is drawn.
    bool GetBounds(Rect& out) const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    Affine2D RootMatrix(const Affine2D& world) const;

    std::shared_ptr<Skeleton> skeleton_;
    std::shared_ptr<AnimationState> state_;
    PuppetRenderer renderer_;
    bool started_ = false;
};

}  // namespace pb
