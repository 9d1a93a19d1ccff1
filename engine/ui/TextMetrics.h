// Measures text for layout. The default estimates from the font size; the renderer installs a
// real one (SDL2_ttf with the app's font) so layout and drawing agree.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Vector.h"

namespace pb {

class TextMetrics {
  public:
    virtual ~TextMetrics() = default;
    // Size in pixels of `text` at `fontSize`, wrapped at wrapWidth when wrapWidth > 0.
    virtual Vec2 Measure(const std::string& text, float fontSize, float wrapWidth, bool bold) = 0;

    static TextMetrics& Get();
    static void Set(std::shared_ptr<TextMetrics> metrics);  // null restores the estimate
    // Changes with every Set, so cached measurements know when to measure again.
    static unsigned long long generation();
};

}  // namespace pb
