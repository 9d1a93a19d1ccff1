/*
 * Turns SDL's events and clock into input, focus changes and timed frames for the engine.
 * StepFrame is the centre: it drains the event queue through Handle, settles quitting, runs one
 * engine frame, then lets Pace decide whether to sleep. Open has to succeed first, since without a
 * renderer StepFrame returns false. Mouse and finger positions are both converted to the
 * renderer's viewport, with y pointing up, before they reach the input state.
 */
#include "engine/backend/SdlRunner.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/backend/PointerFeed.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"

namespace pb {

namespace {

// Digits are mapped by offset, which needs Alpha0 and the nine codes after it to be consecutive:
// SDLK_3 becomes Alpha0 + 3. Keys not listed give None, which Handle drops.
KeyCode MapKey(SDL_Keycode k) {
    if (k >= SDLK_0 && k <= SDLK_9) return KeyCode(int(KeyCode::Alpha0) + (k - SDLK_0));
    switch (k) {
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_q:
            return KeyCode::Q;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_F11:
            return KeyCode::F11;
        default:
            return KeyCode::None;
    }
}

}  // namespace

SdlRunner::SdlRunner(Engine& engine, SdlRunnerOptions options)
    : engine_(engine), input_(InputState::Install(engine)), options_(std::move(options)) {}

// The renderer goes before the window it draws in, and video stops last. Each step checks what was
// really started, so this also cleans up after an Open that failed halfway.
SdlRunner::~SdlRunner() {
    HoldScreenSaver(false);
    renderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlRunner::Fail(const std::string& message) {
    error_ = message;
    Log::Error("Window: " + message);
    return false;
}

bool SdlRunner::Open() {
    // SDL turns the screen saver off for as long as video runs; ours stays on unless a scene
    // keeps the screen awake.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        return Fail(std::string("cannot start SDL video: ") + SDL_GetError());
    // Set at once, because the later failures return without undoing anything and the destructor
    // relies on this flag.
    videoStarted_ = true;
    // With no display SDL falls back to drivers that show nothing; a window nobody sees would
    // run until killed. Asked for by name (tests, SDL_VIDEODRIVER) they are fine.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    // An empty value counts as not asked, both in the hint and in the environment.
    if (!asked || !*asked) asked = std::getenv("SDL_VIDEODRIVER");
    if (driver && (!std::strcmp(driver, "offscreen") || !std::strcmp(driver, "dummy")) && !(asked && *asked))
        return Fail("no display found (no X11 or Wayland session)");
    // Touch screens deliver fingers; they must not also arrive as mouse clicks (and back).
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Kept even when starting in full screen, as the size to return to when full screen ends.
    windowedWidth_ = std::max(options_.windowWidth, 320);
    windowedHeight_ = std::max(options_.windowHeight, 180);
    fullscreen_ = options_.fullscreen;
    window_ = SDL_CreateWindow(
        options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowedWidth_,
        windowedHeight_,
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0));
    if (!window_) return Fail(std::string("cannot open a window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(window_, 320, 180);
    SetIcon();
    renderer_ = Renderer::CreateForWindow(window_, options_.vsync);
    if (!renderer_) return Fail("cannot draw in the window");
    renderer_->Attach(engine_);
    // Only a first assumption: Pace withdraws it if presents turn out not to wait.
    displayPaces_ = renderer_->vsync();
    fastPresents_ = 0;
    period_ = 0;
    lastCounter_ = 0;
    SDL_EnableScreenSaver();
    return true;
}

void SdlRunner::SetIcon() {
    if (options_.iconPath.empty()) return;
    SDL_Surface* icon = IMG_Load(options_.iconPath.c_str());
    if (!icon) {
        Log::Warning("Window: cannot read the icon " + options_.iconPath + ": " + IMG_GetError());
        return;
    }
    // SDL copies the pixels, so the surface can be freed right after.
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

void SdlRunner::SetFullscreen(bool on) {
    if (!window_ || on == fullscreen_) return;
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("Window: cannot switch full screen: ") + SDL_GetError());
        return;
    }
    // Changed only after SDL agreed, and before the resulting size event is handled, so that
    // Handle does not take the desktop's size for the windowed one.
    fullscreen_ = on;
    if (!on) SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
    renderer_->UpdateWindowSize();
}

void SdlRunner::HoldScreenSaver(bool hold) {
    // Acting only on a change lets StepFrame call this every frame. Before video has started there
    // is no screen saver state to set.
    if (hold == screenSaverHeld_ || !videoStarted_) return;
    screenSaverHeld_ = hold;
    if (hold)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

// With a 1280x800 window, a 2560x1600 output and a 2560x1440 viewport at y 80, the point (100,
// 140) becomes pixel (200, 280) and then (200, 1440 - (280 - 80)) = (200, 1240). Nothing is
// clamped: a point on a letterbox bar lands outside the viewport's range. Before Open the input
// comes back unchanged.
Vec2 SdlRunner::WindowToScreen(float x, float y) const {
    if (!renderer_ || !window_) return {x, y};
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(SDL_GetRenderer(window_), &ow, &oh);
    // Window points -> output pixels (high-DPI screens have more pixels than points).
    float px = x * float(ow) / float(std::max(ww, 1)), py = y * float(oh) / float(std::max(wh, 1));
    const Renderer::Viewport& v = renderer_->viewport();
    return {px - float(v.x), float(v.height) - (py - float(v.y))};
}

// Gives a finger the lowest id not in use, so the id of a lifted finger is taken again by the next
// one down. Without allocate an unknown finger yields -1, which makes Handle ignore moves and
// lifts whose press it never saw or has forgotten.
int SdlRunner::FingerId(int64_t sdlFinger, bool allocate) {
    auto it = fingers_.find(sdlFinger);
    if (it != fingers_.end()) return it->second;
    if (!allocate) return -1;
    auto used = [&](int id) {
        for (auto& [k, v] : fingers_)
            if (v == id) return true;
        return false;
    };
    int id = PointerFeed::kFirstTouchFinger;
    while (used(id)) ++id;
    fingers_[sdlFinger] = id;
    return id;
}

void SdlRunner::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    // Full-screen and maximised sizes are not remembered, so windowedWidth_ and
                    // windowedHeight_ stay the size the user gave the plain window.
                    if (!fullscreen_ && !(SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED)) {
                        windowedWidth_ = e.window.data1 > 0 ? e.window.data1 : windowedWidth_;
                        windowedHeight_ = e.window.data2 > 0 ? e.window.data2 : windowedHeight_;
                    }
                    renderer_->UpdateWindowSize();
                    renderer_->Invalidate();
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    renderer_->ShowAgain();  // what the window showed may be gone
                    break;
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:
                    // The new display may refresh at another rate; zero makes FramePeriod read it
                    // again.
                    period_ = 0;
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    // The releases may go to another window, so everything held is let go now.
                    // Clearing mouseHeld_ and fingers_ as well makes a late button or finger
                    // release fall through without a second Up.
                    input_.ReleaseAll();
                    mouseHeld_ = false;
                    fingers_.clear();
                    engine_.SetApplicationFocus(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    engine_.SetApplicationFocus(true);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    engine_.SetApplicationPaused(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                case SDL_WINDOWEVENT_SHOWN:
                    engine_.SetApplicationPaused(false);
                    break;
                default:
                    break;
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            renderer_->Invalidate();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            engine_.SetApplicationPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            engine_.SetApplicationPaused(false);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                PointerFeed::Move(input_, WindowToScreen(float(e.motion.x), float(e.motion.y)), mouseHeld_);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            Vec2 p = WindowToScreen(float(e.button.x), float(e.button.y));
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            if (e.button.button == SDL_BUTTON_LEFT) {
                // Drops a press while already held and a release without a press, such as one that
                // follows a loss of focus.
                if (down == mouseHeld_) break;
                mouseHeld_ = down;
                if (down)
                    PointerFeed::Down(input_, p);
                else
                    PointerFeed::Up(input_, p);
            } else {
                // Other buttons get -1 and are ignored; 0 is left to PointerFeed above.
                int b = e.button.button == SDL_BUTTON_RIGHT    ? 1
                        : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                               : -1;
                if (b > 0) input_.MouseButton(b, down);
            }
            break;
        }
        case SDL_MOUSEWHEEL:
            input_.MouseScroll({e.wheel.preciseX, e.wheel.preciseY});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int ow = 1, oh = 1;
            SDL_GetRendererOutputSize(SDL_GetRenderer(window_), &ow, &oh);
            const Renderer::Viewport& v = renderer_->viewport();
            // SDL gives finger positions as fractions of the window, so they scale by the output
            // size directly. With a 2560x1600 output and a 2560x1440 viewport at y 80, (0.5, 0.5)
            // becomes (1280, 1440 - (800 - 80)) = (1280, 720), the centre.
            Vec2 p{e.tfinger.x * ow - v.x, v.height - (e.tfinger.y * oh - v.y)};
            int id = FingerId(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) break;
            if (e.type == SDL_FINGERDOWN)
                input_.TouchDown(id, p);
            else if (e.type == SDL_FINGERMOTION)
                input_.TouchMove(id, p);
            else {
                input_.TouchUp(id, p);
                fingers_.erase(e.tfinger.fingerId);
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key reaches the input as a single press, without the system's auto-repeat.
            if (e.key.repeat) break;
            const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
            if (e.type == SDL_KEYDOWN &&
                (e.key.keysym.sym == SDLK_F11 || (alt && e.key.keysym.sym == SDLK_RETURN))) {
                SetFullscreen(!fullscreen_);
                break;
            }
            KeyCode k = MapKey(e.key.keysym.sym);
            if (k != KeyCode::None) input_.Key(k, e.type == SDL_KEYDOWN);
            break;
        }
        default:
            break;
    }
}

bool SdlRunner::StepFrame() {
    if (!renderer_) return false;
    SDL_Event e;
    bool input = false;
    while (SDL_PollEvent(&e)) {
        // Relies on the numbering of SDL's event types: the first range runs from the keyboard to
        // the mouse wheel, the second holds finger down, up and motion. Window events do not count
        // as input.
        input = input || (e.type >= SDL_KEYDOWN && e.type <= SDL_MOUSEWHEEL) ||
                (e.type >= SDL_FINGERDOWN && e.type <= SDL_FINGERMOTION);
        Handle(e);
    }
    framesWithoutInput_ = input ? 0 : framesWithoutInput_ + 1;
    // Marking the quit as sent keeps Quit from being called again on an engine that is already
    // quitting. After a closed window it is called once, however often StepFrame is called
    // afterwards.
    if (engine_.quitting()) quit_ = quitSent_ = true;  // the app asked to stop
    if (quit_) {
        if (!quitSent_) engine_.Quit();
        quitSent_ = true;
        HoldScreenSaver(false);
        return false;
    }
    uint64_t now = SDL_GetPerformanceCounter();
    double freq = double(SDL_GetPerformanceFrequency());
    // The first frame has no predecessor to measure from and counts as a sixtieth of a second.
    double dt = lastCounter_ ? double(now - lastCounter_) / freq : 1.0 / 60.0;
    lastCounter_ = now;
    const uint64_t drawnBefore = renderer_->framesDrawn();
    // With the default limit of 0.1, a stall of two seconds advances the game by a tenth of a
    // second.
    engine_.Frame(std::clamp(dt, 0.0, options_.maxFrameTime));
    HoldScreenSaver(Screen::keepAwake());
    const bool presented = renderer_->framesDrawn() != drawnBefore;
    if (!presented) ++idleFrames_;
    const Renderer::Viewport& v = renderer_->viewport();
    // In a 1280x720 viewport, up to 460800 drawn pixels count as small. The pixel count is
    // consulted only if this frame drew something.
    const bool small = !presented || renderer_->lastPixelsDrawn() * 2 <= size_t(v.width) * size_t(v.height);
    // A large redraw restores the full rate but does not reset framesWithoutInput_, so after a
    // long quiet spell the next small frame is back at half rate. Input resets the count, and the
    // whole wait starts over.
    if (framesWithoutInput_ == 0 || !small)
        ambientPaced_ = false;
    else if (framesWithoutInput_ >= options_.quietFrames)
        ambientPaced_ = true;
    Pace(now, presented);
    return true;
}

void SdlRunner::Pace(uint64_t frameStart, bool presented) {
    const double freq = double(SDL_GetPerformanceFrequency());
    const double period = FramePeriod();
    const double spent = double(SDL_GetPerformanceCounter() - frameStart) / freq;
    // A present with vsync waits for the display; some drivers (virtual displays, software GL)
    // claim vsync and do not wait. Frames that keep coming back in well under a period say so.
    if (presented && displayPaces_) {
        // At 60 Hz a present counts as fast when the frame took under about 8.3 ms. Ten in a row
        // are needed, and one slower frame starts the count again. Once trust is lost, it stays
        // lost until the next Open.
        fastPresents_ = spent < period / 2 ? fastPresents_ + 1 : 0;
        if (fastPresents_ >= kFastPresentsForNoVsync) {
            displayPaces_ = false;
            Log::Info("Window: the display does not wait for its refresh; frames are paced by the clock");
        }
    }
    // A frame that was not presented (nothing changed), or one the display did not pace, sleeps
    // for the rest of its period. Input waits in the queue for the next frame, as with vsync
    // (waking for it would let a moving mouse drive the frame rate).
    if (presented && displayPaces_ && !engine_.applicationPaused() && !ambientPaced_) return;
    double left = (ambientPaced_ ? 2 * period : period) - spent;
    // At 60 Hz an ambient frame that took 5 ms has 28.3 ms left and sleeps 28. The test also stops
    // a frame that overran from turning a negative remainder into a huge unsigned delay.
    if (left > 0.001) SDL_Delay(Uint32(left * 1000));
}

double SdlRunner::FramePeriod() {
    if (period_ > 0) return period_;
    SDL_DisplayMode mode{};
    int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    // A failed query gives 0, as does a display that reports no rate, and both end up at 60. A 144
    // Hz display gives a period of about 6.9 ms.
    int hz = SDL_GetCurrentDisplayMode(std::max(display, 0), &mode) == 0 ? mode.refresh_rate : 0;
    // Unknown or implausible rates fall back to 60 a second.
    period_ = 1.0 / double(hz >= 30 && hz <= 360 ? hz : 60);
    return period_;
}

// Limits are checked after each frame, so one frame runs even with the smallest limit. Reaching a
// limit only returns: the engine is not told to quit, and Run can be called again. Seconds are
// measured on the engine's unscaled clock.
void SdlRunner::Run(long maxFrames, double maxSeconds) {
    long frames = 0;
    double start = engine_.clock().unscaledTime();
    while (StepFrame()) {
        ++frames;
        if (maxFrames > 0 && frames >= maxFrames) break;
        if (maxSeconds > 0 && engine_.clock().unscaledTime() - start >= maxSeconds) break;
    }
}

}  // namespace pb
