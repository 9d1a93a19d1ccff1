// Overrides the layout sizes of its node (values below 0 are not set). ignoreLayout takes the
// node out of its parent's layout group altogether.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/LayoutSource.h"

namespace pb {

class LayoutElement : public Component, public LayoutSource {
    PB_COMPONENT(LayoutElement)
  public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;
    int layoutPriority = 1;

    float MinWidth() const override { return minWidth; }
    float PreferredWidth() const override { return preferredWidth; }
    float FlexibleWidth() const override { return flexibleWidth; }
    float MinHeight() const override { return minHeight; }
    float PreferredHeight() const override { return preferredHeight; }
    float FlexibleHeight() const override { return flexibleHeight; }
    int LayoutPriority() const override { return layoutPriority; }
};

}  // namespace pb
