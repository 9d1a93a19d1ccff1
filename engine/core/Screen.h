// The size of the drawing surface in pixels (the letterboxed 16:9 area of the window, or the
// headless surface). Screen coordinates have their origin at the lower left.
#pragma once

namespace pb {

// The UI's reference canvas: layouts, automation scripts and scene dumps are in these units, and
// a headless surface has this size.
inline constexpr int kReferenceWidth = 1920;
inline constexpr int kReferenceHeight = 1080;

struct ScreenState {
    int width = kReferenceWidth;
    int height = kReferenceHeight;
    int wakeHolders = 0;  // KeepScreenAwake components holding the screen on
};

struct Screen {
    static int width();
    static int height();
    static void SetSize(int width, int height);  // backends only

    // True while a KeepScreenAwake holds the screen on and the app is not paused (a minimised
    // app does not keep the screen from blanking). The window's runner turns the desktop's
    // screen saver off while this holds.
    static bool keepAwake();
};

}  // namespace pb
