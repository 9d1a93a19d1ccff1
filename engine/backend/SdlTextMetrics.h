// Text measured with the same fonts and line breaking the renderer draws with, so UI layout and
// pixels agree. The renderer installs one (TextMetrics::Set) when it attaches to an engine.
#pragma once

#include <memory>

#include "engine/backend/FontLibrary.h"
#include "engine/ui/TextMetrics.h"

namespace pb {

class SdlTextMetrics : public TextMetrics {
  public:
    explicit SdlTextMetrics(std::shared_ptr<FontLibrary> fonts) : fonts_(std::move(fonts)) {}
    Vec2 Measure(const std::string& text, float fontSize, float wrapWidth, bool bold) override {
        return fonts_->Measure(text, FontLibrary::PixelSize(fontSize), bold, wrapWidth);
    }

  private:
    std::shared_ptr<FontLibrary> fonts_;
};

}  // namespace pb
