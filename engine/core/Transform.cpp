/*
 * Computes 2D transforms for a node hierarchy, with z carried beside the matrices as a plain sum.
 * World values are worked out on each read by climbing worldParent(), so deep trees cost more.
 * World setters convert to local values and go through the local setters, which report the change
 * through OnTransformChanged.
 */
#include "engine/core/Transform.h"

#include <cmath>

#include "engine/core/SceneNode.h"

namespace pb {

static constexpr float kDeg2Rad = 3.14159265358979f / 180.0f;

Affine2D Affine2D::TRS(Vec2 t, float degrees, Vec2 s) {
    float r = degrees * kDeg2Rad;
    float cs = std::cos(r), sn = std::sin(r);
    // Scales first, then rotates, then translates. With t (5, 0), 90 degrees and scale (2, 1), the
    // point (1, 0) goes to (2, 0), then (0, 2), then (5, 2).
    return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
}

// The right operand is applied to a point first, so a parent's matrix goes on the left.
Affine2D Affine2D::operator*(const Affine2D& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine2D Affine2D::Inverse() const {
    float det = a * d - b * c;
    // A zero scale on either axis has no inverse; a default-constructed matrix is returned instead
    // of dividing by zero.
    if (std::fabs(det) < 1e-12f) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Transform* Transform::parent() const {
    SceneNode* p = node_ ? node_->parent() : nullptr;
    return p ? &p->transform() : nullptr;
}

void Transform::SetWorldRoot(bool root) {
    if (worldRoot_ == root) return;
    worldRoot_ = root;
    OnTransformChanged();
}

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    OnTransformChanged();
}

void Transform::SetLocalRotation(float degrees) {
    localRotation_ = degrees;
    OnTransformChanged();
}

void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    OnTransformChanged();
}

Affine2D Transform::localMatrix() const {
    return Affine2D::TRS(localPosition_.xy(), localRotation_, localScale_.xy());
}

Affine2D Transform::worldMatrix() const {
    Affine2D m = localMatrix();
    for (Transform* p = worldParent(); p; p = p->worldParent()) m = p->localMatrix() * m;
    return m;
}

Vec3 Transform::position() const {
    Transform* p = worldParent();
    if (!p) return localPosition_;
    Vec2 xy = p->worldMatrix().Apply(localPosition_.xy());
    return {xy.x, xy.y, p->position().z + localPosition_.z};
}

void Transform::SetPosition(Vec3 world) {
    Transform* p = worldParent();
    if (!p) return SetLocalPosition(world);
    // Undoes the parent's transform: under a parent at (10, 0) with scale 2, world (14, 0) becomes
    // local (2, 0).
    Vec2 xy = p->worldMatrix().Inverse().Apply(world.xy());
    SetLocalPosition({xy.x, xy.y, world.z - p->position().z});
}

// Sums degrees without wrapping, so two nested 270 degree rotations read as 540.
float Transform::rotation() const {
    float r = localRotation_;
    for (Transform* p = worldParent(); p; p = p->worldParent()) r += p->localRotation_;
    return r;
}

void Transform::SetRotation(float degrees) {
    Transform* p = worldParent();
    SetLocalRotation(p ? degrees - p->rotation() : degrees);
}

// Multiplies scales per axis and ignores rotation, so under a rotated, unevenly scaled parent it
// differs from what worldMatrix does.
Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (Transform* p = worldParent(); p; p = p->worldParent()) s = Vec3::Scale(s, p->localScale_);
    return s;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec2 xy = worldMatrix().Apply(local.xy());
    return {xy.x, xy.y, position().z + local.z};
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    Vec2 xy = worldMatrix().Inverse().Apply(world.xy());
    return {xy.x, xy.y, world.z - position().z};
}

Vec2 Transform::TransformVector(Vec2 local) const {
    return worldMatrix().ApplyVector(local);
}

}  // namespace pb
