#include "engine/ui/Text.h"

#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMetrics.h"

namespace pb {

Vec2 Text::Measure(float wrapWidth) const {
    unsigned long long generation = TextMetrics::generation();
    Measured& m = measured_[wrapWidth > 0 ? 1 : 0];
    if (m.metrics != generation || m.text != text || m.fontSize != fontSize || m.wrapWidth != wrapWidth || m.bold != bold)
        m = {generation, text, fontSize, wrapWidth, bold, TextMetrics::Get().Measure(text, fontSize, wrapWidth, bold)};
    return m.size;
}

float Text::PreferredWidth() const { return Measure(0).x; }

float Text::PreferredHeight() const { return Measure(wrap ? rectTransform().rect().width : 0).y; }

void Text::Draw(UiDrawContext& ctx) const {
    if (text.empty()) return;
    Color c = DrawColor(ctx.alpha);
    if (c.a <= 0) return;
    DrawText t;
    t.rect = ctx.Bounds(rectTransform().rect());
    t.text = text;
    // Canvas units to screen pixels: the vertical scale of this node on the screen.
    t.fontSize = fontSize * std::hypot(ctx.world.c, ctx.world.d);
    t.color = c;
    t.align = alignment;
    t.wrap = wrap;
    t.bold = bold;
    ctx.Add(std::move(t));
}

}  // namespace pb
