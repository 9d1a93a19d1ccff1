// A fixed screen rectangle for the demo's buttons, given in reference canvas pixels, so scene
// dumps and tap-node see where they are (the UI toolkit's RectTransform does this for the app).
#pragma once

#include <memory>

#include "engine/core/Screen.h"
#include "engine/core/Transform.h"

namespace pb::demo {

class DemoRect : public Transform {
  public:
    Rect reference;  // 1920 x 1080 canvas, origin lower left

    std::unique_ptr<Transform> Clone() const override { return std::make_unique<DemoRect>(*this); }
    bool ScreenRect(Rect& out) const override {
        out = ToScreen(reference);
        return true;
    }
    static Rect ToScreen(Rect r) {
        float sx = Screen::width() / 1920.0f, sy = Screen::height() / 1080.0f;
        return {r.x * sx, r.y * sy, r.width * sx, r.height * sy};
    }
};

}  // namespace pb::demo
