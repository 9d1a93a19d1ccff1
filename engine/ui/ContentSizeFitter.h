// Sizes its own node to the layout size of what it holds (usually the layout group on the same
// node), along each axis that is not Unconstrained. The anchors stay; sizeDelta changes.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/LayoutSource.h"

namespace pb {

class ContentSizeFitter : public Component, public LayoutController {
    PB_COMPONENT(ContentSizeFitter)
  public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    bool controlsSelf() const override { return true; }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Fit(int axis);
};

}  // namespace pb
