// Drives an engine in a desktop window: a resizable landscape window whose 16:9 drawing area is
// letterboxed, real frame times (clamped, so a stall does not leap the game ahead).
//
// Pacing: one frame per display refresh. With vsync the present waits for the display; where it
// does not (no vsync, or a driver that claims it and returns at once) and in frames the renderer
// did not draw because nothing changed, the runner sleeps out the rest of the refresh period,
// so an idle app does not spin a core. After quietFrames frames without input, while a frame
// changes at most half of the drawing area (ambient motion), frames come at half the rate; the
// first input brings the full rate back in the same frame.
//
// Input: the mouse is the pointer (PointerFeed: mouse button 0 and touch finger 0), real touch
// fingers are touches from PointerFeed::kFirstTouchFinger up, hardware keys 0-9, Space, Escape,
// Return, Backspace, the arrows, Q, the Ctrl keys and F11 are keys. Closing the window quits at
// once (Engine::Quit); the app's own ways out (Escape, Ctrl+Q) are the app's to decide.
//
// F11 and Alt+Enter switch between the window and full screen (the desktop's resolution).
//
// Without a display (no X11 or Wayland session) Open fails with a message saying so, instead of
// running on SDL's invisible fallback drivers; those are used only when SDL_VIDEODRIVER asks.
//
// The window's focus is the app's focus; minimised or hidden (or sent to the background on a
// mobile system) it is paused (Engine::SetApplicationFocus / SetApplicationPaused). The desktop's
// screen saver stays on except while the scene keeps the screen awake (Screen::keepAwake); it is
// on again after each frame that lets go, and when the app quits.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/backend/Renderer.h"
#include "engine/core/Vector.h"

union SDL_Event;

namespace pb {

class Engine;
class InputState;

struct SdlRunnerOptions {
    int windowWidth = 1280;
    int windowHeight = 720;
    bool fullscreen = false;
    std::string iconPath;  // a PNG for the window's icon; none when empty
    std::string title = "Playband";
    bool vsync = true;
    double maxFrameTime = 0.1;  // seconds; longer real frames count as this long
    long quietFrames = 180;     // frames without input before ambient frames run at half rate
};

class SdlRunner {
  public:
    SdlRunner(Engine& engine, SdlRunnerOptions options = {});
    ~SdlRunner();
    SdlRunner(const SdlRunner&) = delete;
    SdlRunner& operator=(const SdlRunner&) = delete;

    // Opens the window and its renderer (attached to the engine). False, with an error in the
    // log and in error(), when there is no display or SDL fails.
    bool Open();
    const std::string& error() const { return error_; }

    bool fullscreen() const { return fullscreen_; }
    void SetFullscreen(bool on);
    // The size of the window when it is not full screen (what to open with next time).
    int windowedWidth() const { return windowedWidth_; }
    int windowedHeight() const { return windowedHeight_; }
    Renderer* renderer() { return renderer_.get(); }
    struct SDL_Window* window() {
        return window_;
    }

    // Handles the pending window events, then runs one frame of the real time since the last
    // one. False once the app should stop (the window was closed); the engine was told to quit.
    bool StepFrame();
    // Steps frames until the window closes, or maxFrames / maxSeconds (when above 0) are reached.
    void Run(long maxFrames = 0, double maxSeconds = 0);
    void RequestQuit() { quit_ = true; }
    bool quitRequested() const { return quit_; }

    // Window coordinates (y down) to screen pixels of the drawing area (origin lower left).
    Vec2 WindowToScreen(float x, float y) const;

    // True while this runner has the screen saver turned off.
    bool screenSaverHeld() const { return screenSaverHeld_; }
    // Frames in which nothing changed on screen, so nothing was drawn or presented.
    uint64_t idleFrames() const { return idleFrames_; }
    // True while presenting is trusted to wait for the display's refresh.
    bool displayPaces() const { return displayPaces_; }
    // True while frames run at half rate: no input for a while and only small changes on screen.
    bool ambientPaced() const { return ambientPaced_; }

  private:
    void Handle(const SDL_Event& e);
    bool Fail(const std::string& message);
    void SetIcon();
    void HoldScreenSaver(bool hold);
    int FingerId(int64_t sdlFinger, bool allocate);
    void Pace(uint64_t frameStart, bool presented);
    double FramePeriod();

    static constexpr int kFastPresentsForNoVsync = 10;

    Engine& engine_;
    InputState& input_;
    SdlRunnerOptions options_;
    struct SDL_Window* window_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    bool videoStarted_ = false;
    bool quit_ = false;
    bool quitSent_ = false;
    bool mouseHeld_ = false;
    bool screenSaverHeld_ = false;
    bool fullscreen_ = false;
    int windowedWidth_ = 0, windowedHeight_ = 0;
    std::string error_;
    uint64_t lastCounter_ = 0;
    uint64_t idleFrames_ = 0;
    bool displayPaces_ = false;
    int fastPresents_ = 0;
    long framesWithoutInput_ = 0;
    bool ambientPaced_ = false;
    double period_ = 0;               // seconds a display refresh lasts; 0 = not read yet
    std::map<int64_t, int> fingers_;  // SDL finger -> our finger id
};

}  // namespace pb
