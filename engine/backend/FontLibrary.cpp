/*
 * Finds the font files, opens them on demand through SDL2_ttf and lays out text with them. The
 * constructor settles the two paths, Get opens and caches a font for each size and style, and the
 * line measurements go through Get. Lines breaks text by measuring candidate lines, and Measure
 * sizes the block from the same breaks. If start-up fails or no font is found, Get returns null
 * and the measurements come out as 0.
 */
#include "engine/backend/FontLibrary.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/core/Log.h"

namespace pb {

namespace {

// Where Debian's fonts-sil-andika and fonts-dejavu-core put their files.
const char* const kRegular[] = {
    "/usr/share/fonts/truetype/andika/Andika-Regular.ttf",
    "/usr/share/fonts/truetype/andika/Andika-R.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};
const char* const kBold[] = {
    "/usr/share/fonts/truetype/andika/Andika-Bold.ttf",
    "/usr/share/fonts/truetype/andika/Andika-B.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
};

// Length in bytes of the UTF-8 sequence that starts with byte c (1 for stray bytes).
size_t Utf8Length(unsigned char c) {
    // 0xC3 gives 2 and 0xE2 gives 3. Continuation bytes (0x80 to 0xBF) and bytes from 0xF8 up give
    // 1, so a caller stepping through malformed text still moves forward.
    if (c >= 0xF0 && c < 0xF8) return 4;
    if (c >= 0xE0) return c < 0xF0 ? 3 : 1;
    if (c >= 0xC0) return 2;
    return 1;
}

}  // namespace

std::string FontLibrary::FindFontFile(bool bold) {
    std::error_code ec;
    for (const char* p : bold ? kBold : kRegular)
        if (std::filesystem::is_regular_file(p, ec)) return p;
    // Other layouts of the same packages: search the font tree by file name.
    const char* names[] = {bold ? "Andika-Bold.ttf" : "Andika-Regular.ttf",
                           bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf"};
    // Names form the outer loop, so an Andika file anywhere in the tree wins over DejaVu. A failed
    // walk ends the inner loop only, and the next name starts a new one.
    for (const char* name : names) {
        auto it = std::filesystem::recursive_directory_iterator("/usr/share/fonts", ec);
        for (; !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (it->path().filename() == name) return it->path().string();
    }
    return "";
}

FontLibrary::FontLibrary() {
    if (TTF_Init() != 0) {
        Log::Error(std::string("Text: SDL2_ttf failed to start: ") + TTF_GetError());
        return;
    }
    // Tells the destructor that TTF_Quit is owed. On the early return above, the paths stay empty
    // and ok() is false.
    ttfReady_ = true;
    regularPath_ = FindFontFile(false);
    boldPath_ = FindFontFile(true);
    if (regularPath_.empty())
        Log::Error("Text: no font found (install fonts-sil-andika or fonts-dejavu-core)");
    // Get recognises this fallback by the two paths being equal.
    if (boldPath_.empty()) boldPath_ = regularPath_;
}

FontLibrary::~FontLibrary() {
    // Fonts must be closed before TTF_Quit. The map can hold null entries for fonts that failed to
    // open.
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    if (ttfReady_) TTF_Quit();
}

int FontLibrary::PixelSize(float fontSize) {
    // lround has no meaningful result for NaN or infinity. Finite sizes round to nearest: 13.5
    // gives 14, while 0.2 rounds to 0 and is raised to 1.
    if (!std::isfinite(fontSize)) return 1;
    return std::clamp(static_cast<int>(std::lround(fontSize)), 1, kMaxPixelSize);
}

TTF_Font* FontLibrary::Get(int pixelSize, bool bold) {
    if (!ok()) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
    auto key = std::make_pair(pixelSize, bold);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont((bold ? boldPath_ : regularPath_).c_str(), pixelSize);
    if (!font) Log::Error(std::string("Text: cannot open font: ") + TTF_GetError());
    // A bold request served by the regular file still looks bold.
    else if (bold && boldPath_ == regularPath_)
        TTF_SetFontStyle(font, TTF_STYLE_BOLD);
    // A failed open is cached as null too, so it is logged once for each size and style instead of
    // at every draw. The library keeps ownership, so callers must not close the font.
    fonts_[key] = font;
    return font;
}

int FontLibrary::LineWidth(const std::string& line, int pixelSize, bool bold) {
    TTF_Font* font = Get(pixelSize, bold);
    int w = 0, h = 0;
    // Without a font each width is 0, so Lines breaks only at newlines.
    if (!font || line.empty() || TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0) return 0;
    return w;
}

int FontLibrary::LineHeight(int pixelSize, bool bold) {
    TTF_Font* font = Get(pixelSize, bold);
    return font ? TTF_FontLineSkip(font) : 0;
}

std::vector<std::string> FontLibrary::Lines(const std::string& text, int pixelSize, bool bold,
                                            float wrapWidth) {
    std::vector<std::string> lines;
    size_t start = 0;
    // Each pass takes one paragraph. A trailing newline yields a final empty line, and empty text
    // yields one empty line.
    while (true) {
        size_t end = text.find('\n', start);
        std::string para = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!para.empty() && para.back() == '\r') para.pop_back();
        if (wrapWidth <= 0 || LineWidth(para, pixelSize, bold) <= wrapWidth) {
            lines.push_back(para);
        } else {
            // Greedy: add words while the line fits; a word wider than a line is split by characters.
            std::string line;
            size_t i = 0;
            while (i < para.size()) {
                size_t wordEnd = para.find(' ', i);
                if (wordEnd == std::string::npos) wordEnd = para.size();
                std::string word = para.substr(i, wordEnd - i);
                // If "aa bb" fits but "aa bb cc" doesn't, "aa bb" is pushed and "cc" starts the
                // next line through the character loop below. The line left over there stays open
                // for the following words.
                std::string candidate = line.empty() ? word : line + " " + word;
                if (LineWidth(candidate, pixelSize, bold) <= wrapWidth) {
                    line = candidate;
                } else {
                    if (!line.empty()) lines.push_back(line);
                    line.clear();
                    // Split an over-long word into pieces that fit (at least one character each).
                    size_t c = 0;
                    while (c < word.size()) {
                        size_t n = Utf8Length(static_cast<unsigned char>(word[c]));
                        std::string next = line + word.substr(c, n);
                        // The check for an empty line guarantees progress: a character wider than
                        // wrapWidth is accepted on a line of its own, where it would otherwise be
                        // retried forever. The continue leaves c alone, so the same character is
                        // tried again on the fresh line.
                        if (!line.empty() && LineWidth(next, pixelSize, bold) > wrapWidth) {
                            lines.push_back(line);
                            line.clear();
                            continue;
                        }
                        line = next;
                        c += n;
                    }
                }
                // Steps over the space. Repeated spaces produce empty words, which keep the extra
                // spaces inside a line but drop them at its start.
                i = wordEnd + 1;
            }
            lines.push_back(line);
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

Vec2 FontLibrary::Measure(const std::string& text, int pixelSize, bool bold, float wrapWidth) {
    // Needed because Lines would return one empty line, giving empty text a height.
    if (text.empty()) return {0, 0};
    auto lines = Lines(text, pixelSize, bold, wrapWidth);
    int width = 0;
    for (const auto& l : lines) width = std::max(width, LineWidth(l, pixelSize, bold));
    return {float(width), float(LineHeight(pixelSize, bold) * int(lines.size()))};
}

}  // namespace pb
