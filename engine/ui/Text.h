// A text label laid out in its rectangle. Scene dumps read the text through DisplayText.
// A text too wide or too tall for its rectangle (a long word, or more lines than fit) draws
// smaller, down to minFontScale of fontSize; translations are often longer than the English.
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
    bool shrinkToFit = true;
    float minFontScale = 0.6f;
    // The English text a builder gave, when `text` is its translation (empty for texts set at
    // run time).
    std::string msgid;
    // Shows `english` in the engine's language and remembers it as msgid.
    void Translate(const std::string& english);
    // After a change of language: shows msgid's new translation, unless the text was changed
    // since it was translated (a score, a state set at run time). Also done when enabled.
    void Retranslate();

    // The size the text draws at: fontSize, or smaller when it would overflow its rectangle.
    float FittedFontSize() const;
    // The block the drawn text covers, in the coordinates of rectTransform().rect().
    Rect TextRect() const;

    const std::string* DisplayText() const override { return &text; }
    void Draw(UiDrawContext& ctx) const override;

    float MinWidth() const override { return 0; }
    float PreferredWidth() const override;
    float MinHeight() const override { return 0; }
    float PreferredHeight() const override;

  protected:
    void OnEnable() override { Retranslate(); }

  private:
    std::string translated_;  // the text Translate set
    unsigned catalogGeneration_ = 0;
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
    bool Fits(float size, const Rect& r) const;
    mutable Measured measured_[2];
    struct Fitted {
        unsigned long long metrics = ~0ull;
        std::string text;
        float fontSize = -1, width = -1, height = -1, minScale = -1;
        bool bold = false, wrap = false, shrink = false;
        float size = 0;
    };
    mutable Fitted fitted_;
};

}  // namespace pb
