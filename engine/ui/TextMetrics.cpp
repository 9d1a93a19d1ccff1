/*
 * Holds the process-wide text measurer, with a fallback that estimates sizes from glyph counts.
 * Get and Set share one pointer under a mutex, and Set also moves a generation counter that Text
 * compares before it reuses a cached size.
 */
#include "engine/ui/TextMetrics.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace pb {

namespace {

// Average glyph advance of about half the font size (a bit more for bold); lines 1.2 high.
class EstimatedTextMetrics : public TextMetrics {
  public:
    Vec2 Measure(const std::string& text, float fontSize, float wrapWidth, bool bold) override {
        if (text.empty() || fontSize <= 0) return {0, 0};
        float advance = fontSize * (bold ? 0.58f : 0.52f);
        float lineHeight = fontSize * 1.2f;
        float widest = 0, lines = 0;
        size_t begin = 0;
        // The <= lets a trailing newline count as one more, empty line: "a\n" gives two lines.
        while (begin <= text.size()) {
            size_t end = text.find('\n', begin);
            if (end == std::string::npos) end = text.size();
            float w = Glyphs(text, begin, end) * advance;
            if (wrapWidth > 0 && w > wrapWidth) {
                // Estimates wrapping by width alone, ignoring word breaks: 52 units wrapped at 20
                // make ceil(2.6) = 3 lines.
                lines += std::ceil(w / wrapWidth);
                widest = std::max(widest, wrapWidth);
            } else {
                lines += 1;
                widest = std::max(widest, w);
            }
            begin = end + 1;
        }
        return {widest, lines * lineHeight};
    }

  private:
    // Code points, not bytes, so accented and emoji texts measure like their look.
    static float Glyphs(const std::string& s, size_t begin, size_t end) {
        // UTF-8 continuation bytes have the top bits 10 and are skipped, so a two-byte accented
        // letter counts once.
        float n = 0;
        for (size_t i = begin; i < end; ++i)
            if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) n += 1;
        return n;
    }
};

std::mutex gMutex;
// Starts at 0 while the caches in Text start at ~0ull, so a fresh cache misses.
unsigned long long gGeneration = 0;
// Callers hold gMutex. The estimate is created on first use.
std::shared_ptr<TextMetrics>& Installed() {
    static std::shared_ptr<TextMetrics> m = std::make_shared<EstimatedTextMetrics>();
    return m;
}

}  // namespace

TextMetrics& TextMetrics::Get() {
    std::lock_guard lock(gMutex);
    return *Installed();
}

void TextMetrics::Set(std::shared_ptr<TextMetrics> metrics) {
    std::lock_guard lock(gMutex);
    Installed() = metrics ? std::move(metrics) : std::make_shared<EstimatedTextMetrics>();
    ++gGeneration;
}

unsigned long long TextMetrics::generation() {
    std::lock_guard lock(gMutex);
    return gGeneration;
}

}  // namespace pb
