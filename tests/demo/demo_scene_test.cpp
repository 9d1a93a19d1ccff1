// The demo scene end to end: drawn headless, tapped through the script driver, heard.
#include <SDL_image.h>
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/automation/ScriptDriver.h"
#include "engine/backend/HeadlessAudioDevice.h"
#include "engine/backend/Renderer.h"
#include "tests/demo/DemoPlayButton.h"
#include "tests/demo/DemoScene.h"
#include "tests/support/EngineFixture.h"

namespace pb {
namespace {

// Runs the real scene with a software renderer, a headless audio device and a script driver. Each
// frame the driver asks for is one step of the runner, so the tests control time exactly. SetUp
// attaches the renderer and registers the scene before loading it, then points the driver at a
// temporary folder for screenshots and dumps.
class DemoSceneTest : public ::testing::Test {
  protected:
    DemoSceneTest() { Log::SetStderr(false); }
    ~DemoSceneTest() override { Log::SetStderr(true); }
    void SetUp() override {
        renderer = Renderer::CreateSoftware(480, 270);  // a quarter of the reference canvas
        ASSERT_NE(renderer, nullptr);
        renderer->Attach(engine);
        demo::RegisterDemoScene(engine);
        ASSERT_TRUE(engine.scenes().LoadSceneNow(demo::kDemoSceneName));
        driver.SetRenderer(renderer.get());
        dir = std::filesystem::path(testing::TempDir()) / "demo_scene";
        std::filesystem::create_directories(dir);
        driver.SetOutputDir(dir.string());
    }
    // Releases the renderer while the engine it was attached to still exists.
    void TearDown() override { renderer.reset(); }

    // Pixels of `png` inside a reference-canvas rectangle that are near `colour`.
    static int Count(SDL_Surface* png, Rect reference, Color colour) {
        // Reference pixels to image pixels; 480 / 1920 = 0.25 here.
        float s = png->w / 1920.0f;
        int n = 0;
        for (int y = int(reference.y * s); y < int((reference.y + reference.height) * s); ++y)
            for (int x = int(reference.x * s); x < int((reference.x + reference.width) * s); ++x) {
                // Reference rectangles have their origin at the lower left but image rows start at
                // the top, so y is flipped. The 4 bytes per pixel in R, G, B order mean that
                // callers must convert the image to RGBA32 first.
                const uint8_t* p = static_cast<uint8_t*>(png->pixels) + (png->h - 1 - y) * png->pitch + x * 4;
                // Allows a difference of less than 12 out of 255 per channel, which takes in small
                // rounding but not blended edges of a clearly different colour.
                auto near = [](uint8_t a, float b) { return std::abs(a - b * 255) < 12; };
                n += near(p[0], colour.r) && near(p[1], colour.g) && near(p[2], colour.b);
            }
        return n;
    }

    LogCapture log;
    // Declared before the runner, the audio device and the driver, which are all built from it and
    // must be destroyed before it.
    Engine engine;
    HeadlessRunner runner{engine};
    HeadlessAudioDevice audio{engine};
    std::unique_ptr<Renderer> renderer;
    ScriptDriver driver{engine, [this] {
                            runner.Step();
                            return true;
                        }};
    std::filesystem::path dir;
};

TEST_F(DemoSceneTest, ScreenshotShowsTheButtonAndTheTitle) {
    ASSERT_TRUE(driver.Run("wait 0.5\nscreenshot demo.png"));
    SDL_Surface* loaded = IMG_Load((dir / "demo.png").string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* png = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(png, nullptr);
    const Rect button{660, 300, 600, 220}, label{860, 360, 200, 100}, title{400, 720, 1100, 220};
    // The button covers 150 x 55 = 8250 image pixels. The bound of 2000 leaves room for the label,
    // the highlight and the rounded corners.
    EXPECT_GT(Count(png, button, Color::Hex(0xff7a59)), 2000);  // the button's face
    EXPECT_GT(Count(png, label, Color::White()), 100);          // its label
    EXPECT_GT(Count(png, title, Color::Hex(0xff5c8a)), 3000);   // the pink title
    // A counter-check in the upper left corner: the button's colour must not turn up where there
    // is only sky.
    EXPECT_EQ(Count(png, {0, 980, 300, 100}, Color::Hex(0xff7a59)), 0);
    SDL_FreeSurface(png);
}

TEST_F(DemoSceneTest, TappingTheButtonPlaysAToneAtOnce) {
    ASSERT_TRUE(driver.Run("frames 2"));
    // Drops the sound of the two frames just run, so the buffer holds the tap's frames alone.
    audio.Clear();
    ASSERT_TRUE(driver.Run("tap-node Play Button"));
    // The tap is pressed in the first of the two frames; the tone starts in that frame's audio.
    const auto& played = audio.played();
    // Two frames of 800 stereo samples, 3200 values in all. The loop below looks only at the first
    // 1600, so a tone that began one frame late would fail.
    ASSERT_EQ(played.size(), 2u * 2 * 800);
    float loudest = 0;
    for (size_t i = 0; i < 2 * 800; ++i) loudest = std::max(loudest, std::abs(played[i]));
    EXPECT_GT(loudest, 0.05f);
    EXPECT_TRUE(log.Contains("Demo: note 1"));

    ASSERT_TRUE(driver.Run("dump scene.json"));
    std::ifstream in(dir / "scene.json");
    nlohmann::json j = nlohmann::json::parse(in);
    ASSERT_EQ(j["sounds"].size(), 1u);
    EXPECT_EQ(j["sounds"][0]["node"], "Play Button");
    EXPECT_EQ(j["sounds"][0]["clip"], "tone 1");
    // Stays false if the dump has no such node, so a missing button fails the test as well.
    bool again = false;
    for (const auto& n : j["nodes"])
        if (n["name"] == "Play Button") {
            // One press makes the count odd, which is when Press sets this label.
            again = n["text"] == "Again!";
            EXPECT_EQ(n["rect"], nlohmann::json::parse("[660.0, 300.0, 600.0, 220.0]"));
        }
    EXPECT_TRUE(again);
}

TEST_F(DemoSceneTest, DigitKeysPlayTheScale) {
    // The log counts notes from 1, so each digit must appear as itself although Press receives a
    // number one lower.
    ASSERT_TRUE(driver.Run("key 5\nkey 9"));
    EXPECT_TRUE(log.Contains("Demo: note 5"));
    EXPECT_TRUE(log.Contains("Demo: note 9"));
}

}  // namespace
}  // namespace pb
