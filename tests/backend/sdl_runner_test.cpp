// The desktop runner in a real SDL window, on SDL's dummy video driver and software
// rendering (no display or GPU needed).
#include "engine/backend/SdlRunner.h"

#include <SDL.h>
#include <gmock/gmock.h>
#include <functional>
#include <tuple>
#include <vector>

#include "engine/core/DrawList.h"
#include "engine/core/Input.h"
#include "engine/core/KeepScreenAwake.h"
#include "engine/core/Screen.h"
#include "tests/support/EngineFixture.h"

namespace pb {
namespace {

using ::testing::ElementsAre;

// Opens a real runner for each test. The helpers queue SDL events, and nothing reaches the engine
// until the next StepFrame takes them from the queue, so a test pushes first, steps, and then
// looks.
class SdlRunnerTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Both hints have to be set before Open, because SDL reads them when it starts video and
        // creates the renderer.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");  // no GPU driver needed
        SdlRunnerOptions options;
        options.windowWidth = 1000;  // taller than 16:9: bars above and below
        options.windowHeight = 700;
        options.vsync = false;
        // Small enough for the half rate test to go past it within a few frames.
        options.quietFrames = 5;
        sdl = std::make_unique<SdlRunner>(engine, options);
        // A skip in SetUp also keeps the test body from running, so the tests may use sdl without
        // checking it.
        if (!sdl->Open()) GTEST_SKIP() << "no SDL video driver here";
    }
    void TearDown() override { sdl.reset(); }

    // SDL copies the event into its queue, so passing the address of the local parameter is fine.
    void Push(SDL_Event e) { SDL_PushEvent(&e); }
    // Takes window coordinates as SDL gives them: y grows downwards from the top of the window,
    // bars included.
    void Mouse(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = x;
            e.button.y = y;
        }
        Push(e);
    }
    void Window(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = event;
        Push(e);
    }
    InputState& input() { return engine.Service<InputState>(); }

    std::unique_ptr<SdlRunner> sdl;
};

TEST_F(SdlRunnerTest, LetterboxesTheWindowTo16By9) {
    const Renderer::Viewport& v = sdl->renderer()->viewport();
    EXPECT_EQ(v.width, 1000);
    // 1000 * 9 / 16 = 562.5, rounded to 563. The remaining 137 rows are split with integer
    // division, which puts the top of the drawing area at 68.
    EXPECT_EQ(v.height, 563);
    EXPECT_EQ(v.y, (700 - 563) / 2);
    EXPECT_EQ(Screen::width(), 1000);
    EXPECT_EQ(Screen::height(), 563);

    SDL_SetWindowSize(sdl->window(), 1600, 700);  // wider: bars left and right
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    Push(e);
    // The new size takes effect in the frame that handles the event, not at the call that resizes
    // the window.
    ASSERT_TRUE(sdl->StepFrame());
    EXPECT_EQ(Screen::height(), 700);
    // 700 * 16 / 9 = 1244.4, rounded to 1244, which leaves bars of 178 pixels on each side.
    EXPECT_EQ(Screen::width(), 1244);
    EXPECT_EQ(sdl->renderer()->viewport().x, (1600 - 1244) / 2);
}

TEST_F(SdlRunnerTest, MouseIsThePointerAndFingerZeroInScreenPixels) {
    const int top = sdl->renderer()->viewport().y;
    Mouse(SDL_MOUSEBUTTONDOWN, 100, top + 13);  // 13 pixels below the top of the drawing area
    ASSERT_TRUE(sdl->StepFrame());
    EXPECT_TRUE(input().mouseDown(0));
    // The bar is taken off and y is turned round: 13 pixels below the top edge is 563 - 13 = 550
    // pixels above the bottom one.
    EXPECT_EQ(input().mousePosition(), (Vec2{100, 563 - 13}));
    ASSERT_EQ(input().touches().size(), 1u);
    EXPECT_EQ(input().touches()[0].fingerId, 0);
    EXPECT_EQ(input().touches()[0].phase, TouchPhase::Began);

    Mouse(SDL_MOUSEMOTION, 200, top + 13);
    ASSERT_TRUE(sdl->StepFrame());
    EXPECT_EQ(input().touches()[0].phase, TouchPhase::Moved);
    EXPECT_EQ(input().touches()[0].position, (Vec2{200, 550}));

    Mouse(SDL_MOUSEBUTTONUP, 200, top + 13);
    ASSERT_TRUE(sdl->StepFrame());
    EXPECT_TRUE(input().mouseUp(0));
    EXPECT_EQ(input().touches()[0].phase, TouchPhase::Ended);

    Mouse(SDL_MOUSEMOTION, 300, top);  // a hovering mouse is no touch
    ASSERT_TRUE(sdl->StepFrame());
    EXPECT_TRUE(input().touches().empty());
}

TEST_F(SdlRunnerTest, TouchFingersAndKeysArriveAsTheirOwnInputs) {
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    // An arbitrary large id. The engine must hand out its own small number, and that is 1 because
    // the mouse holds 0.
    f.tfinger.fingerId = 777;
    f.tfinger.x = 0.5f;
    f.tfinger.y = 0.5f;
    Push(f);
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_3;
    Push(k);
    ASSERT_TRUE(sdl->StepFrame());
    ASSERT_EQ(input().touches().size(), 1u);
    EXPECT_EQ(input().touches()[0].fingerId, 1);
    EXPECT_NEAR(input().touches()[0].position.x, 500, 0.5f);
    // SDL gives fingers as fractions of the whole window, bars included: half of 700 is 350, less
    // the bar of 68 is 282 from the top, so about 281 from the bottom.
    EXPECT_NEAR(input().touches()[0].position.y, 563 / 2.0f, 1);
    EXPECT_TRUE(input().keyDown(KeyCode::Alpha3));

    // The event is reused so that the SDL finger id stays the same; the release has to find the
    // finger that went down.
    f.type = SDL_FINGERUP;
    Push(f);
    k.type = SDL_KEYUP;
    Push(k);
    ASSERT_TRUE(sdl->StepFrame());
    EXPECT_EQ(input().touches()[0].phase, TouchPhase::Ended);
    EXPECT_TRUE(input().keyUp(KeyCode::Alpha3));
}

TEST_F(SdlRunnerTest, ClosingTheWindowQuitsCleanly) {
    ASSERT_TRUE(sdl->StepFrame());
    SDL_Event q{};
    q.type = SDL_QUIT;
    Push(q);
    EXPECT_FALSE(sdl->StepFrame());
    EXPECT_TRUE(engine.quitting());
    // Once closed, the runner keeps answering false, so a further call does not bring it back to
    // life.
    EXPECT_FALSE(sdl->StepFrame());
}

// Window focus and minimise, as components hear them.
class FocusProbe : public Component {
    PB_COMPONENT(FocusProbe)
  public:
    // Set right after creation, before any window event is handled; the hooks write through it
    // unchecked.
    std::vector<std::string>* heard = nullptr;

  protected:
    void OnApplicationFocus(bool on) override {
        heard->push_back(std::string("focus ") + (on ? "True" : "False"));
    }
    void OnApplicationPause(bool on) override {
        heard->push_back(std::string("pause ") + (on ? "True" : "False"));
    }
};

TEST_F(SdlRunnerTest, WindowFocusAndMinimiseReachTheHooks) {
    std::vector<std::string> heard;
    SceneNode::Create("Listener")->AddComponent<FocusProbe>()->heard = &heard;
    for (Uint8 event : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED}) Window(event);
    ASSERT_TRUE(sdl->StepFrame());
    // Two events handled in one frame give one call to each hook, in the order focus and then
    // pause.
    EXPECT_THAT(heard, ElementsAre("focus False", "pause True"));
    // Three events for coming back, but just two calls: a hook is called when the state changes,
    // not once per event.
    for (Uint8 event : {SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_GAINED, SDL_WINDOWEVENT_SHOWN})
        Window(event);
    ASSERT_TRUE(sdl->StepFrame());
    EXPECT_THAT(heard, ElementsAre("focus False", "pause True", "pause False", "focus True"));
}

TEST_F(SdlRunnerTest, TheScreenSaverIsOffOnlyWhileASceneKeepsTheScreenAwake) {
    // The scenes are built by these functions when they load. Only "Game" holds the component that
    // asks for the screen to stay on.
    engine.scenes().Register("Game", [] { SceneNode::Create("Wake")->AddComponent<KeepScreenAwake>(); });
    engine.scenes().Register("Home", [] { SceneNode::Create("Sky"); });
    ASSERT_TRUE(sdl->StepFrame());
    EXPECT_TRUE(SDL_IsScreenSaverEnabled()) << "the desktop may blank the screen as usual";

    engine.scenes().LoadSceneAsync("Game");
    // One frame is enough both to finish the load and to pass the new state on to SDL.
    ASSERT_TRUE(sdl->StepFrame());
    EXPECT_FALSE(SDL_IsScreenSaverEnabled()) << "the game keeps the screen on";
    Window(SDL_WINDOWEVENT_MINIMIZED);
    ASSERT_TRUE(sdl->StepFrame());
    EXPECT_TRUE(SDL_IsScreenSaverEnabled()) << "not while minimised";
    Window(SDL_WINDOWEVENT_RESTORED);
    ASSERT_TRUE(sdl->StepFrame());
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());

    engine.scenes().LoadSceneAsync("Home");
    ASSERT_TRUE(sdl->StepFrame());
    EXPECT_TRUE(SDL_IsScreenSaverEnabled()) << "released when the scene goes";

    engine.scenes().LoadSceneAsync("Game");
    ASSERT_TRUE(sdl->StepFrame());
    EXPECT_FALSE(SDL_IsScreenSaverEnabled());
    // Quits while the game scene is still loaded, so the release has to come from the shutdown and
    // not from a scene change.
    SDL_Event q{};
    q.type = SDL_QUIT;
    Push(q);
    EXPECT_FALSE(sdl->StepFrame());
    EXPECT_TRUE(SDL_IsScreenSaverEnabled()) << "released on quit";
}

TEST_F(SdlRunnerTest, FramesUseRealTimeClamped) {
    // Sets the starting time, so that the delay falls between two frames.
    ASSERT_TRUE(sdl->StepFrame());
    SDL_Delay(300);  // a stall counts as at most maxFrameTime
    ASSERT_TRUE(sdl->StepFrame());
    // The two bounds together pin the step at 0.1 s: the 300 ms stall is cut to the limit, neither
    // passed on whole nor dropped.
    EXPECT_LE(engine.clock().unscaledDeltaTime(), 0.1 + 1e-9);
    EXPECT_GE(engine.clock().unscaledDeltaTime(), 0.1 - 1e-9);
}

TEST_F(SdlRunnerTest, QuietFramesRunAtHalfRateUntilTheFirstInput) {
    struct Case {
        const char* what;
        std::function<void()> push;
    };
    const std::vector<Case> inputs = {
        {"mouse move", [&] { Mouse(SDL_MOUSEMOTION, 500, 350); }},
        {"touch",
         [&] {
             SDL_Event e{};
             e.type = SDL_FINGERDOWN;
             e.tfinger.x = e.tfinger.y = 0.5f;
             Push(e);
         }},
        {"key",
         [&] {
             SDL_Event e{};
             e.type = SDL_KEYDOWN;
             e.key.keysym.sym = SDLK_SPACE;
             Push(e);
         }},
    };
    // Each kind of input follows the one before on the same runner, so every round also shows that
    // the count of quiet frames starts again after an input. With the limit at 5, four frames are
    // too few and six are enough.
    for (const Case& c : inputs) {
        for (int i = 0; i < 4; ++i) ASSERT_TRUE(sdl->StepFrame());
        EXPECT_FALSE(sdl->ambientPaced()) << c.what << ": not yet quiet long enough";
        for (int i = 0; i < 2; ++i) ASSERT_TRUE(sdl->StepFrame());
        EXPECT_TRUE(sdl->ambientPaced()) << c.what;
        c.push();
        ASSERT_TRUE(sdl->StepFrame());
        EXPECT_FALSE(sdl->ambientPaced()) << c.what << ": full rate again in the same frame";
    }
}

TEST_F(SdlRunnerTest, AWindowShownInPartsEqualsOneShownWhole) {
    // Queues a full background and a small quad, then draws one frame. Both are added again for
    // every frame, and x is the one thing that differs.
    auto frame = [&](float x) {
        DrawList& list = engine.Service<DrawList>();
        for (auto [at, size, c] : {std::tuple{Vec2{0, 0}, Vec2{1000, 563}, Color::Green()},
                                   std::tuple{Vec2{x, 200}, Vec2{60, 40}, Color::Red()}}) {
            DrawItem item;
            item.space = DrawSpace::Screen;
            item.shape = DrawList::Quad(at, size, c);
            list.Add(std::move(item));
        }
        return sdl->StepFrame();
    };
    auto windowPixels = [&] {
        SDL_Surface* s = SDL_GetWindowSurface(sdl->window());
        const auto* p = static_cast<const uint8_t*>(s->pixels);
        // Copies the bytes, since the next frame draws into the same surface. Whole rows are
        // taken, so the bars are compared too.
        return std::vector<uint8_t>(p, p + size_t(s->pitch) * size_t(s->h));
    };
    // The quad moves each time, so earlier positions have to be painted over with the background;
    // a spot that was missed would show up in the comparison.
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(frame(100 + 10 * float(i)));
    ASSERT_TRUE(frame(400));
    // The old and the new place of the quad cover 2 * 60 * 40 = 4800 pixels, far below the limit
    // of about 140000.
    EXPECT_LT(sdl->renderer()->lastPixelsDrawn(), 1000u * 563u / 4) << "only the moved quad is drawn";
    const std::vector<uint8_t> parts = windowPixels();
    // Makes the next frame put up the whole picture, which gives the reference for the one built
    // from parts.
    sdl->renderer()->ShowAgain();
    ASSERT_TRUE(frame(400));
    EXPECT_TRUE(parts == windowPixels());
}

TEST_F(SdlRunnerTest, ScreenshotsReadTheDrawingArea) {
    SceneNode::Create("Sky");
    ASSERT_TRUE(sdl->StepFrame());
    std::vector<uint32_t> pixels;
    ASSERT_TRUE(sdl->renderer()->ReadPixels(pixels));
    // The picture has the size of the drawing area, 1000 x 563, without the bars of the 700 pixel
    // window.
    EXPECT_EQ(pixels.size(), 1000u * 563u);
    Color c = Texture::Unpack(sdl->renderer()->PixelAt(10, 10));
    EXPECT_NEAR(c.b, Color::Hex(0x8fd3ff).b, 0.02f);  // the sky of a scene without camera
}

TEST_F(SdlRunnerTest, F11AndAltEnterSwitchFullScreenAndTheWindowedSizeIsKept) {
    // Press and release go into the same frame, so one call is one complete stroke. The assertion
    // inside leaves just this lambda, not the test.
    auto key = [&](SDL_Keycode k, Uint16 mod) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        e.key.keysym.mod = mod;
        Push(e);
        e.type = SDL_KEYUP;
        Push(e);
        ASSERT_TRUE(sdl->StepFrame());
    };
    key(SDLK_F11, KMOD_NONE);
    EXPECT_TRUE(sdl->fullscreen());
    EXPECT_TRUE(SDL_GetWindowFlags(sdl->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    EXPECT_FALSE(input().keyHeld(KeyCode::F11)) << "the runner keeps the key to itself";
    key(SDLK_RETURN, KMOD_LALT);
    EXPECT_FALSE(sdl->fullscreen());
    EXPECT_FALSE(SDL_GetWindowFlags(sdl->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    // The size from before full screen is remembered, not replaced by that of the desktop.
    EXPECT_EQ(sdl->windowedWidth(), 1000);
    EXPECT_EQ(sdl->windowedHeight(), 700);
    key(SDLK_RETURN, KMOD_NONE);  // Enter alone is a key for the app
    EXPECT_FALSE(sdl->fullscreen());
}

TEST_F(SdlRunnerTest, TheAppQuittingEndsTheLoop) {
    ASSERT_TRUE(sdl->StepFrame());
    // No SDL event is involved here: the runner has to notice the engine's own wish to quit.
    engine.Quit();
    EXPECT_FALSE(sdl->StepFrame());
}

}  // namespace
}  // namespace pb
