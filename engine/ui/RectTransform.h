// A transform with a rectangle, laid out inside the parent's rectangle.
//
// The anchors (anchorMin, anchorMax) are normalised points of the parent's rectangle; the pivot
// is the normalised point of this rectangle that the position refers to. anchoredPosition is
// the pivot's offset from the anchor reference point, sizeDelta the size beyond the anchors'
// span. These values are the truth: the local position of the base Transform is derived from
// them and kept in step when the parent's rectangle changes, so world positions, children and
// plain Transform calls (SetPosition, Translate...) compose as usual. Setting the local position
// moves anchoredPosition by the same amount.
//
// Units are those of the canvas (reference pixels); the canvas maps them to the screen.
#pragma once

#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Transform.h"

namespace pb {

class Canvas;

enum class RectAxis { Horizontal, Vertical };
enum class RectEdge { Left, Right, Top, Bottom };

class RectTransform : public Transform {
  public:
    std::unique_ptr<Transform> Clone() const override { return std::make_unique<RectTransform>(*this); }

    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchoredPosition() const { return anchoredPosition_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetSizeDelta(Vec2 v);

    // Edges relative to the anchors: offsetMin is the lower-left corner, offsetMax the upper right.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);

    // The rectangle in local space (the pivot at the origin).
    Rect rect() const;
    Vec2 size() const { return rect().size(); }
    // Sets the size along an axis keeping the anchors (sizeDelta absorbs the difference).
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    // Anchors to one edge of the parent and places the rectangle `inset` in from it.
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

    // Corners in world space: lower left, upper left, upper right, lower right.
    void GetWorldCorners(Vec3 out[4]) const;
    void GetLocalCorners(Vec3 out[4]) const;

    // Sibling order is draw order in the UI.
    void SetAsFirstSibling() { node_->SetAsFirstSibling(); }
    void SetAsLastSibling() { node_->SetAsLastSibling(); }
    void SetSiblingIndex(int i) { node_->SetSiblingIndex(i); }
    int GetSiblingIndex() const { return node_->GetSiblingIndex(); }

    // The canvas this rectangle belongs to (nearest one up the tree), or null.
    Canvas* canvas() const;
    // The screen rectangle covered (bounding box of the corners), in screen pixels.
    bool ScreenRect(Rect& out) const override;
    Affine2D localMatrix() const override;

  protected:
    void OnTransformChanged() override;
    friend class SceneNode;

  private:
    Rect parentRect() const;
    Rect ComputeRect() const;
    Vec2 anchorReference() const;
    void Sync();

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_{};
    Vec2 sizeDelta_{100, 100};
    // What Sync last wrote, to tell a local position set from outside. The size is kept as
    // well: every change of this rectangle or of a parent's size goes through Sync.
    Vec2 syncedLocal_{1e30f, 1e30f};
    Vec2 lastSize_{-1, -1};
    Vec2 lastPivot_{-1, -1};
};

// A weak reference to a rectangle: transforms are not objects of their own, so the handle
// watches the node and reads its RectTransform (absent once the node is destroyed, or when the
// node's transform is not a rectangle). Copies of node trees remap it like any handle.
template <>
class Handle<RectTransform> {
  public:
    Handle() = default;
    Handle(std::nullptr_t) {}                                           // NOLINT
    Handle(const RectTransform* r) : node_(r ? r->node() : nullptr) {}  // NOLINT
    Handle(RectTransform& r) : node_(r.node()) {}                       // NOLINT

    RectTransform* Get() const {
        SceneNode* n = node_.Get();
        return n ? dynamic_cast<RectTransform*>(&n->transform()) : nullptr;
    }
    RectTransform* operator->() const { return Get(); }
    RectTransform& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const RectTransform* p) const { return Get() == p; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    bool IsUnset() const { return node_.IsUnset(); }
    SceneNode* node() const { return node_.Get(); }

  private:
    Handle<SceneNode> node_;
};

}  // namespace pb
