// The world's part of the render phase: walks the live scene in hierarchy order and has every
// drawable outside a canvas draw itself in world units (see Drawable.h). Installed by the first
// world drawable that wakes.
#pragma once

namespace pb {

class DrawList;
class Engine;
class SceneNode;
struct Affine2D;

class WorldDrawSystem {
  public:
    static void Install(Engine& engine);

  private:
    void Walk(SceneNode* n, const Affine2D& parentWorld, DrawList& list) const;
    bool installed_ = false;
};

}  // namespace pb
