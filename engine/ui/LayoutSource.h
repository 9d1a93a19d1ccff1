// The two roles in a layout pass. A LayoutSource reports sizes (images, texts, layout groups,
// LayoutElement); a LayoutController sets rectangles (layout groups set their children,
// ContentSizeFitter its own node). Sizes below 0 mean "no opinion". The pass (LayoutRebuilder)
// runs horizontal then vertical: sources bottom-up, controllers top-down.
#pragma once

namespace pb {

class LayoutSource {
  public:
    virtual ~LayoutSource() = default;
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float MinWidth() const { return -1; }
    virtual float PreferredWidth() const { return -1; }
    virtual float FlexibleWidth() const { return -1; }
    virtual float MinHeight() const { return -1; }
    virtual float PreferredHeight() const { return -1; }
    virtual float FlexibleHeight() const { return -1; }
    // Among several sources on one node the highest priority with an opinion wins.
    virtual int LayoutPriority() const { return 0; }
};

class LayoutController {
  public:
    virtual ~LayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    // Self controllers (ContentSizeFitter) size their own node before groups place children.
    virtual bool controlsSelf() const { return false; }
};

}  // namespace pb
