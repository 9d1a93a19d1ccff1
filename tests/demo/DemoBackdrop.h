// The demo's scenery, drawn every frame: a sky gradient, a smiling sun, drifting clouds, rolling
// hills and the big title. Screen items, laid out on the 1920 x 1080 reference canvas.
#pragma once

#include <string>

#include "engine/core/Component.h"

namespace pb::demo {

class DemoBackdrop : public Component {
    PB_COMPONENT(DemoBackdrop)
  public:
    std::string title = "Playband";
    std::string hint = "Tap the button or press 1 to 9";

    const std::string* DisplayText() const override { return &title; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void Draw();
    unsigned long long renderToken_ = 0;
};

}  // namespace pb::demo
