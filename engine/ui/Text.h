// A text label laid out in its rectangle. Scene dumps read the text through DisplayText.
#pragma once

#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutSource.h"

namespace pb {

class Text : public Graphic, public LayoutSource {
    PB_COMPONENT(Text)
public:
    Text() { color = Color::Black(); }

    std::string text;
    float fontSize = 36;  // canvas units
    TextAlign alignment = TextAlign::MiddleCenter;
    bool wrap = true;
    bool bold = false;

    const std::string* DisplayText() const override { return &text; }
    void Draw(UiDrawContext& ctx) const override;

    float MinWidth() const override { return 0; }
    float PreferredWidth() const override;
    float MinHeight() const override { return 0; }
    float PreferredHeight() const override;

private:
    // Layout asks every pass and real font measuring is not free: the last unwrapped and the
    // last wrapped measurement are kept.
    struct Measured {
        unsigned long long metrics = ~0ull;  // TextMetrics::generation() when measured
        std::string text;
        float fontSize = -1, wrapWidth = -1;
        bool bold = false;
        Vec2 size;
    };
    Vec2 Measure(float wrapWidth) const;
    mutable Measured measured_[2];
};

}  // namespace pb
