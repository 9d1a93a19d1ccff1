// Position, rotation about the view axis (degrees, counter-clockwise) and scale of a node,
// relative to its parent. World values compose up the parent chain, up to a world root: a
// transform whose local values are its world values whatever its parents (the UI's camera-space
// canvas, which places its subtree in the camera's world). The UI's rectangle transform derives
// from this class and takes the same place on the node.
#pragma once

#include <memory>

#include "engine/core/Vector.h"

namespace pb {

class SceneNode;

// x' = a*x + c*y + tx, y' = b*x + d*y + ty
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2D TRS(Vec2 t, float degrees, Vec2 s);
    Affine2D operator*(const Affine2D& o) const;
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Affine2D Inverse() const;
};

class Transform {
  public:
    Transform() = default;
    virtual ~Transform() = default;
    virtual std::unique_ptr<Transform> Clone() const { return std::make_unique<Transform>(*this); }

    SceneNode* node() const { return node_; }
    Transform* parent() const;
    // The parent that world values compose with: none for a world root.
    Transform* worldParent() const { return worldRoot_ ? nullptr : parent(); }
    bool isWorldRoot() const { return worldRoot_; }
    void SetWorldRoot(bool root);

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees);
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s);

    Vec3 position() const;
    void SetPosition(Vec3 world);
    float rotation() const;  // world rotation in degrees
    void SetRotation(float degrees);
    Vec3 lossyScale() const;

    void Translate(Vec3 delta) { SetPosition(position() + delta); }
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    Vec2 TransformVector(Vec2 local) const;

    // The screen rectangle this transform covers, for transforms that have one (the UI's).
    virtual bool ScreenRect(Rect& out) const {
        (void)out;
        return false;
    }

    // Local-to-world matrix of the x/y plane.
    virtual Affine2D localMatrix() const;
    Affine2D worldMatrix() const;

  protected:
    // Called after any local value changed, and after the parent changed.
    virtual void OnTransformChanged() {}
    friend class SceneNode;

    SceneNode* node_ = nullptr;
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    bool worldRoot_ = false;
};

}  // namespace pb
