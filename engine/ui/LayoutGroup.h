// Base of the layout groups: places the active children of its node (those without
// LayoutElement::ignoreLayout) inside its rectangle, less the padding, aligned by
// childAlignment. Children it places are anchored to its upper-left corner. A disabled group
// leaves its children where they are, so content can move freely without reflowing.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/DrawList.h"
#include "engine/core/SceneNode.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/RectTransform.h"

namespace pb {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

class LayoutGroup : public Component, public LayoutSource, public LayoutController {
  public:
    RectOffset padding;
    TextAlign childAlignment = TextAlign::UpperLeft;

    void CalculateLayoutInputHorizontal() override;
    float MinWidth() const override { return totalMin_[0]; }
    float PreferredWidth() const override { return totalPreferred_[0]; }
    float FlexibleWidth() const override { return totalFlexible_[0]; }
    float MinHeight() const override { return totalMin_[1]; }
    float PreferredHeight() const override { return totalPreferred_[1]; }
    float FlexibleHeight() const override { return totalFlexible_[1]; }

    RectTransform& rectTransform() const { return node()->UseTransform<RectTransform>(); }

  protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup& o) = default;
    void OnEnable() override;
    void OnDisable() override;

    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
    float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
    float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
    float GetAlignmentOnAxis(int axis) const;
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    void SetChildAlongAxis(RectTransform& child, int axis, float pos) const;
    void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) const;
    std::vector<RectTransform*>& rectChildren() { return children_; }

  private:
    std::vector<RectTransform*> children_;  // gathered at the start of each pass
    float totalMin_[2] = {0, 0}, totalPreferred_[2] = {0, 0}, totalFlexible_[2] = {0, 0};
};

}  // namespace pb
