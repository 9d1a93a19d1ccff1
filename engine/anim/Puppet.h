// Puppet: the component that shows a skeleton. It owns the skeleton's pose and its animation
// state; the engine advances the state and poses the skeleton in the animation phase (after
// LateUpdate, so animations set in Update or by routines show in the same frame) and draws it
// in the render phase as one mesh of coloured triangles.
//
// World units by default: the node's world matrix places skeleton units in the world. With
// `drawInScreenSpace` the puppet draws in screen pixels (for puppets under a UI canvas): on a node
// with a screen rectangle (a UI rectangle transform) the skeleton stands on the middle of the
// rectangle's bottom edge, `screenUnitHeight` skeleton units filling its height; on any other
// node the world matrix is read as pixels.
#pragma once

#include <memory>
#include <string>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/Component.h"
#include "engine/core/DrawList.h"

namespace pb {

// The drawing settings that other renderers may copy (sorting layer and order).
struct PuppetRenderer {
    int sortingLayer = 0;
    int sortingOrder = 0;
    bool enabled = true;
};

class Puppet : public Component {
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
    bool drawInScreenSpace = false;
    float screenUnitHeight = 4;  // kit characters are about 3.5 units tall

    PuppetRenderer& meshRenderer() { return renderer_; }
    const PuppetRenderer& meshRenderer() const { return renderer_; }

    // Advances the animations by `deltaTime` seconds and poses the skeleton; 0 poses it now.
    void Tick(float deltaTime);
    // Appends the puppet's mesh (one item) to the list.
    void Draw(DrawList& list) const;
    // Bounds of what Draw would show, in world units (screen pixels in screen space); false when
    // nothing is drawn.
    bool GetBounds(Rect& out) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Affine2D RootMatrix() const;

    std::shared_ptr<Skeleton> skeleton_;
    std::shared_ptr<AnimationState> state_;
    PuppetRenderer renderer_;
    bool started_ = false;
};

}  // namespace pb
