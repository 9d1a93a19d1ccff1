// The size of the drawing surface in pixels (the letterboxed 16:9 area of the window, or the
// headless surface). Screen coordinates have their origin at the lower left.
#pragma once

namespace pb {

struct ScreenState {
    int width = 1920;
    int height = 1080;
};

struct Screen {
    static int width();
    static int height();
    static void SetSize(int width, int height);  // backends only
};

}  // namespace pb
