// The app's typeface for drawing and measuring text: Andika (made for beginning readers), else
// DejaVu Sans. Fonts are opened once per pixel size and style. Line breaking lives here so that
// layout (SdlTextMetrics) and drawing (Renderer) break lines the same way. Main thread only.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Vector.h"

typedef struct _TTF_Font TTF_Font;

namespace pb {

class FontLibrary {
  public:
    FontLibrary();  // initialises SDL2_ttf and looks for the font files
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // False when no font file was found or SDL2_ttf failed; text then draws nothing.
    bool ok() const { return !regularPath_.empty(); }
    const std::string& regularPath() const { return regularPath_; }

    // The font at a size in pixels (clamped to 1..kMaxPixelSize); null when not available.
    TTF_Font* Get(int pixelSize, bool bold);
    static constexpr int kMaxPixelSize = 400;
    static int PixelSize(float fontSize);

    // Lines of `text` broken at '\n' and, when wrapWidth > 0, between words (or inside a word
    // too long for a line) so that each fits wrapWidth pixels.
    std::vector<std::string> Lines(const std::string& text, int pixelSize, bool bold, float wrapWidth);
    int LineWidth(const std::string& line, int pixelSize, bool bold);
    int LineHeight(int pixelSize, bool bold);
    // Size of the laid-out block.
    Vec2 Measure(const std::string& text, int pixelSize, bool bold, float wrapWidth);

    // The first existing file of the typeface search, or "" (regular or bold face).
    static std::string FindFontFile(bool bold);

  private:
    std::string regularPath_, boldPath_;
    bool ttfReady_ = false;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
};

}  // namespace pb
