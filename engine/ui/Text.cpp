#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Catalog.h"
#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMetrics.h"

namespace pb {

Vec2 Text::Measure(float wrapWidth) const {
    unsigned long long generation = TextMetrics::generation();
    Measured& m = measured_[wrapWidth > 0 ? 1 : 0];
    if (m.metrics != generation || m.text != text || m.fontSize != fontSize || m.wrapWidth != wrapWidth ||
        m.bold != bold)
        m = {generation, text, fontSize,
             wrapWidth,  bold, TextMetrics::Get().Measure(text, fontSize, wrapWidth, bold)};
    return m.size;
}

bool Text::Fits(float size, const Rect& r) const {
    TextMetrics& metrics = TextMetrics::Get();
    // The renderer wraps at whole pixels and rounds the font size at the window's scale: a text
    // that only just fits here could break inside a word there, so keep a little room.
    const float width = std::floor(r.width * 0.98f), height = r.height + 0.5f;
    if (!wrap) {
        Vec2 m = metrics.Measure(text, size, 0, bold);
        return m.x <= width && m.y <= height;
    }
    // Wrapping breaks between words; a word wider than the line would be cut inside.
    size_t begin = 0;
    while (begin < text.size()) {
        size_t end = text.find_first_of(" \n", begin);
        if (end == std::string::npos) end = text.size();
        if (end > begin && metrics.Measure(text.substr(begin, end - begin), size, 0, bold).x > width)
            return false;
        begin = end + 1;
    }
    return metrics.Measure(text, size, width, bold).y <= height;
}

float Text::FittedFontSize() const {
    if (!shrinkToFit || text.empty()) return fontSize;
    const Rect r = rectTransform().rect();
    if (r.width <= 0 || r.height <= 0) return fontSize;
    unsigned long long generation = TextMetrics::generation();
    Fitted& f = fitted_;
    if (f.metrics == generation && f.text == text && f.fontSize == fontSize && f.width == r.width &&
        f.height == r.height && f.minScale == minFontScale && f.bold == bold && f.wrap == wrap &&
        f.shrink == shrinkToFit)
        return f.size;
    const float floor = fontSize * std::clamp(minFontScale, 0.1f, 1.0f);
    float size = fontSize;
    while (size > floor && !Fits(size, r)) size = std::max(floor, size * 0.94f);
    f = {generation, text, fontSize, r.width, r.height, minFontScale, bold, wrap, shrinkToFit, size};
    return size;
}

Rect Text::TextRect() const {
    const Rect r = rectTransform().rect();
    if (text.empty()) return {r.center().x, r.center().y, 0, 0};
    // Wrapped at whole units, as the renderer does at the reference size.
    Vec2 m = TextMetrics::Get().Measure(text, FittedFontSize(), wrap ? std::floor(r.width) : 0, bold);
    const int a = static_cast<int>(alignment);
    const int column = a % 3, row = a / 3;  // upper, middle, lower
    float x = column == 0 ? r.x : column == 2 ? r.x + r.width - m.x : r.x + (r.width - m.x) / 2;
    float y = row == 0 ? r.y + r.height - m.y : row == 2 ? r.y : r.y + (r.height - m.y) / 2;
    return {x, y, m.x, m.y};
}

void Text::Translate(const std::string& english) {
    msgid = english;
    text = Tr(english);
    translated_ = text;
    Engine* engine = Engine::CurrentOrNull();
    catalogGeneration_ = engine ? engine->Service<Catalog>().generation() : 0;
}

void Text::Retranslate() {
    Engine* engine = Engine::CurrentOrNull();
    if (msgid.empty() || !engine || text != translated_) return;
    if (engine->Service<Catalog>().generation() == catalogGeneration_) return;
    Translate(msgid);
}

float Text::PreferredWidth() const {
    return Measure(0).x;
}

float Text::PreferredHeight() const {
    return Measure(wrap ? rectTransform().rect().width : 0).y;
}

void Text::Draw(UiDrawContext& ctx) const {
    if (text.empty()) return;
    Color c = DrawColor(ctx.alpha);
    if (c.a <= 0) return;
    DrawText t;
    t.rect = ctx.Bounds(rectTransform().rect());
    t.text = text;
    // Canvas units to screen pixels: the vertical scale of this node on the screen.
    t.fontSize = FittedFontSize() * std::hypot(ctx.world.c, ctx.world.d);
    t.color = c;
    t.align = alignment;
    t.wrap = wrap;
    t.bold = bold;
    ctx.Add(std::move(t));
}

}  // namespace pb
