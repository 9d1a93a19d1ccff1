// One bar of the composer's equalizer: every changeInterval seconds it picks a new height in
// [0, maxHeight] and eases towards it, keeping its width.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/RectTransform.h"

class EqualizerBar : public pb::Component {
    PB_COMPONENT(EqualizerBar)
  public:
    float maxHeight = 46.05f;
    float speed = 10;
    float changeInterval = 0.1f;

    float targetHeight() const { return targetHeight_; }

  protected:
    void Start() override;
    void Update() override;

  private:
    pb::Handle<pb::RectTransform> rect_;
    float targetHeight_ = 0;
    float timer_ = 0;
};
