/*
 * Runs small text scripts through ScriptDriver and checks what reaches the engine: input as
 * components see it, frames counted by the clock, error texts and written files. The fixture's
 * driver advances the engine through a callback that steps the runner, so script time is counted
 * in simulated frames of a sixtieth of a second and not in real time. A probe component records
 * input into a list the fixture owns, and the tests compare that list with the commands they ran.
 * Error tests expect the source name and line number in front of the message, and that the lines
 * after it did not run.
 */
#include "engine/automation/ScriptDriver.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Microphone.h"
#include "engine/audio/WavFile.h"
#include "engine/backend/Renderer.h"
#include "engine/core/Camera.h"
#include "engine/core/Input.h"
#include "engine/core/Paths.h"
#include "engine/core/Time.h"
#include "tests/support/EngineFixture.h"

namespace pb {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// What a component sees of the input, frame by frame.
struct Seen {
    uint64_t frame;
    std::string what;
    // In screen pixels, with y growing upwards; left at zero for key events.
    Vec2 at;
};

// Records at most one "down" and one "up" per frame, then the touches, then the keys. The tests
// rely on this order: a tap reads as down, touch began, up, touch ended. Touches in other phases
// leave no entry.
class InputProbe : public Component {
    PB_COMPONENT(InputProbe)
  public:
    // Points at the fixture's list and is not checked for null, so it must be set before the first
    // frame that brings input.
    std::vector<Seen>* seen = nullptr;

  protected:
    void Update() override {
        uint64_t f = Time::frameCount();
        if (Input::GetMouseButtonDown(0)) seen->push_back({f, "down", Input::mousePosition()});
        if (Input::GetMouseButtonUp(0)) seen->push_back({f, "up", Input::mousePosition()});
        for (const Touch& t : Input::touches())
            if (t.phase == TouchPhase::Moved)
                seen->push_back({f, "move", t.position});
            else if (t.phase == TouchPhase::Began)
                seen->push_back({f, "touch began", t.position});
            else if (t.phase == TouchPhase::Ended)
                seen->push_back({f, "touch ended", t.position});
        // Scans the key codes by number from 0 up to DownArrow; a key with a higher code would go
        // unrecorded.
        for (int k = 0; k <= int(KeyCode::DownArrow); ++k) {
            if (Input::GetKeyDown(KeyCode(k))) seen->push_back({f, "key down " + std::to_string(k), {}});
            if (Input::GetKeyUp(KeyCode(k))) seen->push_back({f, "key up " + std::to_string(k), {}});
        }
    }
};

// The app's focus and pause, as components hear them, and each frame's update.
class FocusProbe : public Component {
    PB_COMPONENT(FocusProbe)
  public:
    // Must be set before the next frame, because Update writes through it every time.
    std::vector<std::string>* heard = nullptr;

  protected:
    // The frame number in each entry shows on which side of an update a hook was called.
    void Update() override { heard->push_back("update " + std::to_string(Time::frameCount())); }
    void OnApplicationFocus(bool on) override {
        heard->push_back(std::string("focus ") + (on ? "True" : "False"));
    }
    void OnApplicationPause(bool on) override {
        heard->push_back(std::string("pause ") + (on ? "True" : "False"));
    }
};

// A node that goes away after a number of frames, like a game that ends.
class Lifetime : public Component {
    PB_COMPONENT(Lifetime)
  public:
    // Updates left. With 25 the node turns inactive during its 25th update; with the default 0 it
    // does so in its first.
    int frames = 0;

  protected:
    void Update() override {
        // The node is switched off, not destroyed, so the tests that use it also show that an
        // inactive node counts as gone.
        if (--frames <= 0) node()->SetActive(false);
    }
};

// A screen rectangle, as the UI's rectangle transforms report one.
class FixedRect : public Transform {
  public:
    Rect screen;
    std::unique_ptr<Transform> Clone() const override { return std::make_unique<FixedRect>(*this); }
    // Returning true tells the caller that out was filled. A node with a plain transform is the
    // other case, where the tap has to go through the camera.
    bool ScreenRect(Rect& out) const override {
        out = screen;
        return true;
    }
};

class TextProbe : public Component {
    PB_COMPONENT(TextProbe)
  public:
    std::string text;
    // Returns a pointer into this component, valid as long as the component lives and text is not
    // replaced.
    const std::string* DisplayText() const override { return &text; }
};

// A 192 x 108 surface: a tenth of the reference canvas, so conversions show.
class ScriptDriverTest : public test::EngineTest {
  protected:
    void SetUp() override {
        EngineTest::SetUp();
        renderer = Renderer::CreateSoftware(192, 108);
        ASSERT_NE(renderer, nullptr);
        renderer->Attach(engine);
        // The driver calls this once for each frame it needs. True means the app is still running;
        // StopsQuietlyWhenTheAppCloses covers false.
        driver = std::make_unique<ScriptDriver>(engine, [this] {
            runner.Step();
            return true;
        });
        driver->SetRenderer(renderer.get());
        // Each test gets a folder named after itself, emptied first, so that a file left by an
        // earlier run cannot make an existence check pass.
        dir = std::filesystem::path(testing::TempDir()) /
              ("script_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        driver->SetOutputDir(dir.string());
        // The probe is created first, which is why it is node 0 in a dump and Panel is node 1.
        SceneNode::Create("Probe")->AddComponent<InputProbe>()->seen = &seen;
    }
    void TearDown() override {
        // The driver was handed a raw pointer to the renderer, so it goes first.
        driver.reset();
        renderer.reset();
    }
    uint64_t frames() { return engine.clock().frameCount(); }
    // Drops frames and positions, for tests that compare just the order of events.
    std::vector<std::string> whats() const {
        std::vector<std::string> out;
        for (const Seen& s : seen) out.push_back(s.what);
        return out;
    }
    // Parsing throws on a missing or malformed file, which fails the test that asked for it.
    static nlohmann::json ReadJson(const std::filesystem::path& p) {
        std::ifstream in(p);
        return nlohmann::json::parse(in);
    }

    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<ScriptDriver> driver;
    std::filesystem::path dir;
    std::vector<Seen> seen;
};

TEST_F(ScriptDriverTest, TapPressesInOneFrameAndReleasesInTheNextAtScreenPixels) {
    ASSERT_TRUE(driver->Run("tap 960 540\n"));
    EXPECT_THAT(whats(), ElementsAre("down", "touch began", "up", "touch ended"));
    // Scripts speak in 1920 x 1080 reference pixels: 960 / 10 = 96 and 540 / 10 = 54 on this
    // surface.
    EXPECT_EQ(seen[0].at, (Vec2{96, 54}));
    // Press and release need separate frames, since a component that polls once per frame has to
    // see the button go down before it goes up.
    EXPECT_EQ(seen[2].frame, seen[0].frame + 1);
    EXPECT_EQ(frames(), 2u);
}

TEST_F(ScriptDriverTest, DragMovesThePointerSteadilyForItsDuration) {
    ASSERT_TRUE(driver->Run("drag 100 100 1100 100 0.5"));
    ASSERT_GE(seen.size(), 4u);
    EXPECT_EQ(seen.front().what, "down");
    EXPECT_EQ(seen.front().at, (Vec2{10, 10}));
    EXPECT_EQ(seen.back().what, "touch ended");
    EXPECT_EQ(seen.back().at, (Vec2{110, 10}));
    float lastX = 10;
    int moves = 0;
    for (const Seen& s : seen)
        if (s.what == "move") {
            // Strictly greater: a frame that reports a move without a change of position would
            // fail here. The way is 100 surface pixels in about 30 frames, so roughly 3.3 pixels a
            // step.
            EXPECT_GT(s.at.x, lastX);
            lastX = s.at.x;
            ++moves;
        }
    EXPECT_GE(moves, 28);  // about one a frame over half a second
    // The half second of movement plus about one frame each for press and release, with a frame
    // and a half of tolerance.
    EXPECT_NEAR(engine.clock().time(), 0.5 + 2.0 / 60, 1.5 / 60);
}

TEST_F(ScriptDriverTest, WaitAndFramesAdvanceTheClock) {
    // One script covers the forms of text a file may come in: a UTF-8 byte order mark, CRLF line
    // ends, an indented comment, a blank line and a comment after a command. The wait of 0 takes
    // no frame, so 30 + 7 remain.
    ASSERT_TRUE(driver->Run("\xEF\xBB\xBFwait 0.5\r\nframes 7\n  # a comment\n\nwait 0 # nothing\n"));
    EXPECT_EQ(frames(), 30u + 7u);
    EXPECT_NEAR(engine.clock().time(), 37.0 / 60, 1e-9);

    runner.SetTimeScale(0.5);
    ASSERT_TRUE(driver->Run("wait 1"));  // game time: twice as many frames
    EXPECT_EQ(frames(), 37u + 120u);

    // With the clock standing still the wait could not end, so the driver has to refuse it instead
    // of stepping forever.
    runner.SetTimeScale(0);
    EXPECT_FALSE(driver->Run("wait 1"));
    EXPECT_EQ(driver->error(), "script:1: wait: game time does not advance (time scale 0)");
}

TEST_F(ScriptDriverTest, TapNodeHitsTheCentreOfTheFirstActiveNodeOfThatName) {
    // Created first and given a rectangle of its own, so a search that ignored the active state
    // would tap (5, 5) instead of (70, 35).
    SceneNode* hidden = SceneNode::Create("Big Button");
    hidden->UseTransform<FixedRect>().screen = {0, 0, 10, 10};
    hidden->SetActive(false);
    SceneNode::Create("Big Button")->UseTransform<FixedRect>().screen = {50, 20, 40, 30};
    SceneNode* cam = SceneNode::Create("Camera");
    cam->AddComponent<Camera>();
    SceneNode::Create("Ball")->transform().SetPosition({1, -1, 0});  // no rectangle: through the camera

    // A name with a space works without quotes, and quotes around a name are not part of it. Each
    // tap leaves four entries, so the second one starts at seen[4].
    ASSERT_TRUE(driver->Run("tap-node Big Button\ntap-node \"Ball\""));
    ASSERT_EQ(seen.size(), 8u);
    // The middle of the rectangle: 50 + 40 / 2 = 70 and 20 + 30 / 2 = 35. These are surface pixels
    // already and must not be scaled down again.
    EXPECT_EQ(seen[0].at, (Vec2{70, 35}));
    // The 108 pixel height shows 10 units, hence 10.8 pixels for each. The ball at (1, -1) lies
    // that far right of and below the centre (96, 54).
    EXPECT_NEAR(seen[4].at.x, 96 + 10.8f, 1e-3f);  // 10.8 pixels per unit
    EXPECT_NEAR(seen[4].at.y, 54 - 10.8f, 1e-3f);

    hidden->SetActive(true);
    SceneNode::Find("Ball")->SetActive(false);
    EXPECT_FALSE(driver->Run("tap-node Ball"));
    EXPECT_EQ(driver->error(), "script:1: tap-node: no active node named 'Ball'");
}

TEST_F(ScriptDriverTest, KeyPressesAndReleasesDigitsAndSpace) {
    // Key names ignore case. Like a tap, each key takes two frames, one down and one up, which
    // gives the 4 frames below.
    ASSERT_TRUE(driver->Run("key 7\nkey SPACE"));
    const std::string seven = std::to_string(int(KeyCode::Alpha7)),
                      space = std::to_string(int(KeyCode::Space));
    EXPECT_THAT(whats(),
                ElementsAre("key down " + seven, "key up " + seven, "key down " + space, "key up " + space));
    EXPECT_EQ(frames(), 4u);
}

TEST_F(ScriptDriverTest, FocusLostAndGainedRaiseBothHooksInOneFrameEach) {
    std::vector<std::string> heard;
    SceneNode::Create("Listener")->AddComponent<FocusProbe>()->heard = &heard;
    ASSERT_TRUE(driver->Run("frames 1\nfocus lost\nfocus LOST  # already away\nfocus gained\n"));
    // The hooks come before the update of their frame. Leaving reports focus first and pause
    // second, returning does the reverse. The second "focus lost" changes nothing, so it calls no
    // hook, yet it still uses up frame 3.
    EXPECT_THAT(heard, ElementsAre("update 1", "focus False", "pause True", "update 2", "update 3",
                                   "pause False", "focus True", "update 4"));
    EXPECT_TRUE(engine.applicationFocused());
    EXPECT_FALSE(engine.applicationPaused());
}

TEST_F(ScriptDriverTest, BadLinesStopTheScriptWithTheLineNamed) {
    struct Case {
        std::string line, error;
    };
    // The number cases separate text that does not parse, fractions, and values out of range.
    // 1e300 is a whole number and so gets the range message; it has to be caught before any
    // conversion to an integer, which would be undefined for a value that large.
    const Case cases[] = {
        {"jump 3", "unknown command 'jump'"},
        {"wait", "wait: expected SECONDS"},
        {"wait soon", "wait: 'soon' is not a number (expected SECONDS)"},
        {"wait -1", "wait: seconds must be between 0 and 3600"},
        {"wait nan", "wait: 'nan' is not a number (expected SECONDS)"},
        {"wait 99999", "wait: seconds must be between 0 and 3600"},
        {"frames 2.5", "frames: '2.5' is not a whole number"},
        {"frames -3", "frames: count must be between 0 and 1000000"},
        {"frames 1e300", "frames: count must be between 0 and 1000000"},
        {"frames -1e300", "frames: count must be between 0 and 1000000"},
        {"tap 10", "tap: expected X Y"},
        {"tap 10 20 30", "tap: expected X Y"},
        {"drag 0 0 10 10 0", "drag: seconds must be above 0 and at most 3600"},
        {"tap-node", "tap-node: expected NAME"},
        {"key f", "key: unknown key 'f' (expected 0-9, space or escape)"},
        {"key 1 2", "key: expected NAME (0-9, space or escape)"},
        {"screenshot", "screenshot: expected FILE.png"},
        {"mic a.wav", "mic: no file 'a.wav'"},
        {"focus", "focus: expected lost or gained"},
        {"focus lost gained", "focus: expected lost or gained"},
        {"focus away", "focus: unknown state 'away' (expected lost or gained)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        uint64_t before = frames();
        // The bad line sits between two good ones: the clock must move by the 1 frame before it
        // and by none of the 5 after it. The second argument is the name that error messages start
        // with.
        EXPECT_FALSE(driver->Run("frames 1\n" + c.line + "\nframes 5\n", "tour.pbs"));
        EXPECT_EQ(driver->error(), "tour.pbs:2: " + c.error);
        EXPECT_TRUE(log.Contains("tour.pbs:2: " + c.error));
        EXPECT_EQ(frames(), before + 1) << "the lines after the error must not run";
    }
}

TEST_F(ScriptDriverTest, AStreamAnswersEachLineAfterItRanAndStopsAtTheFirstError) {
    std::istringstream in("frames 2\n# a comment\ndump now.json\njump 3\nframes 5\n");
    std::ostringstream replies;
    const uint64_t before = frames();
    EXPECT_FALSE(driver->RunStream(in, replies));
    // Comment lines are answered too, so whoever writes the stream can count one reply for each
    // line sent. The line after the error gets no reply.
    EXPECT_EQ(replies.str(), "ok\nok\nok\nerror: stdin:4: unknown command 'jump'\n");
    EXPECT_TRUE(std::filesystem::exists(dir / "now.json")) << "written before its answer";
    EXPECT_EQ(frames(), before + 2);

    // The same driver accepts a new stream after a failed one; the earlier error does not stick.
    std::istringstream rest("frames 1\n");
    std::ostringstream more;
    EXPECT_TRUE(driver->RunStream(rest, more));
    EXPECT_EQ(more.str(), "ok\n");
}

TEST_F(ScriptDriverTest, RepeatRunsItsLinesNTimesOrWhileANodeIsThere) {
    ASSERT_TRUE(
        driver->Run("repeat 3\n  frames 2\n  repeat 2 # inner\n    tap 10 10\n  end\nend\nframes 1\n"));
    // Each outer round takes 2 frames plus two taps of 2 frames, so 3 * 6 = 18, and the last line
    // makes 19.
    EXPECT_EQ(frames(), 3u * (2 + 2 * 2) + 1);
    EXPECT_EQ(seen.size(), 3u * 2 * 4) << "six taps";
    ASSERT_TRUE(driver->Run("repeat 0\nframes 5\nend\n"));
    EXPECT_EQ(frames(), 19u);

    SceneNode::Create("Round")->AddComponent<Lifetime>()->frames = 25;
    // The condition is looked at before each line and not just at the start of a round. Round one
    // takes 20 frames; the node goes at frame 25, inside the first line of round two. That line
    // still finishes, at frame 30, and the second is skipped.
    ASSERT_TRUE(driver->Run("repeat 100 while \"Round\"\nframes 10\nframes 10\nend\n"));
    EXPECT_EQ(frames(), 19u + 30) << "it went in the second round: its last line is left out";
    ASSERT_TRUE(driver->Run("repeat 5 while Round\nframes 10\nend\n")) << "not there: no round";
    EXPECT_EQ(frames(), 49u);

    SceneNode::Create("Long Round")->AddComponent<Lifetime>()->frames = 1000;
    // Running out of rounds while the node is still there is an error, reported at the line of the
    // repeat. The clock moves by 1 + 2 * 3 frames and the 50 after the block are not run.
    EXPECT_FALSE(driver->Run("frames 1\nrepeat 2 while Long Round\nframes 3\nend\nframes 50\n", "game.pbs"));
    EXPECT_EQ(driver->error(), "game.pbs:2: repeat: 'Long Round' is still there after 2 rounds");
    EXPECT_EQ(frames(), 49u + 1 + 6);

    struct Case {
        std::string script, error;
    };
    const Case cases[] = {
        {"frames 1\nrepeat 2\nframes 1\n", "s:2: repeat: no matching end"},
        {"frames 1\nend\n", "s:2: end: no repeat to end"},
        {"repeat\nend\n", "s:1: repeat: expected N or N while NAME"},
        {"repeat 2 until X\nend\n", "s:1: repeat: expected N or N while NAME"},
        {"repeat 2 while\nend\n", "s:1: repeat: expected N or N while NAME"},
        {"repeat 1.5\nend\n", "s:1: repeat: '1.5' is not a whole number from 0 to 1000000"},
        {"repeat -1\nend\n", "s:1: repeat: '-1' is not a whole number from 0 to 1000000"},
        {"repeat 2\nframes 1\n\n  jump\nend\n", "s:4: unknown command 'jump'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        EXPECT_FALSE(driver->Run(c.script, "s"));
        EXPECT_EQ(driver->error(), c.error);
        EXPECT_TRUE(log.Contains(c.error));
    }
}

TEST_F(ScriptDriverTest, AStreamRunsARepeatAtItsEnd) {
    std::istringstream in("frames 1\nrepeat 2\nframes 3\nend\nframes 1\nrepeat 1\nframes 1\n");
    std::ostringstream replies;
    EXPECT_FALSE(driver->RunStream(in, replies));
    // Lines inside a repeat are answered as they are read and run when its end arrives. A repeat
    // still open when the input runs out adds no reply; it shows in the return value and in
    // error().
    EXPECT_EQ(replies.str(), "ok\nok\nok\nok\nok\nok\nok\n");
    EXPECT_EQ(frames(), 1u + 6 + 1) << "the unfinished repeat never ran";
    EXPECT_EQ(driver->error(), "stdin:6: repeat: no matching end");

    std::istringstream bad("repeat 2\nframes 1\njump\nend\nframes 9\n");
    std::ostringstream more;
    EXPECT_FALSE(driver->RunStream(bad, more));
    EXPECT_EQ(more.str(), "ok\nok\nok\nerror: stdin:3: unknown command 'jump'\n");
    // The 8 frames from before plus the one "frames 1" that ran ahead of the bad line.
    EXPECT_EQ(frames(), 9u);
}

TEST_F(ScriptDriverTest, ScreenshotWritesTheDrawnFrame) {
    ASSERT_TRUE(driver->Run("screenshot shots/first.png"));
    EXPECT_EQ(frames(), 1u);  // a frame is drawn before the first screenshot
    auto png = Paths::ReadAllBytes((dir / "shots" / "first.png").string());
    ASSERT_TRUE(png.has_value());
    // A PNG file starts with a byte that is not text, followed by these three letters. The shots
    // folder did not exist, so the command has to create it.
    EXPECT_EQ(png->substr(1, 3), "PNG");

    driver->SetRenderer(nullptr);
    EXPECT_FALSE(driver->Run("screenshot x.png"));
    EXPECT_EQ(driver->error(), "script:1: screenshot: this run draws nothing");
}

TEST_F(ScriptDriverTest, DumpListsTheTreeInHierarchyOrderWithRectsTextsAndSounds) {
    SceneNode* panel = SceneNode::Create("Panel");
    panel->SetTag("MainCanvas");
    panel->UseTransform<FixedRect>().screen = {19.2f, 10.8f, 96, 54};
    SceneNode* label = SceneNode::Create("Label", panel);
    label->AddComponent<TextProbe>()->text = "Hello";
    SceneNode::Create("Hidden", label)->SetActive(false);
    SceneNode* keeper = SceneNode::Create("Keeper");
    // Moves the node behind the scene's own nodes in the dump: Keeper is listed after Speaker
    // although it was created earlier.
    DontDestroyOnLoad(keeper);
    // One second of sound, so it is still playing when the dump is taken 3 frames (0.05 s) later.
    auto clip = AudioClip::Create("beep", 48000, 1, 48000);
    auto* source = SceneNode::Create("Speaker")->AddComponent<AudioSource>();
    source->SetClip(clip);
    source->Play();

    ASSERT_TRUE(driver->Run("frames 3\ndump out/scene.json"));
    nlohmann::json j = ReadJson(dir / "out" / "scene.json");
    EXPECT_EQ(j["scene"], "Test");
    EXPECT_NEAR(j["time"].get<double>(), 3.0 / 60, 1e-4);
    std::vector<std::string> paths;
    for (const auto& n : j["nodes"]) paths.push_back(n["path"]);
    // Parents come before their children, and inactive nodes are listed as well.
    EXPECT_THAT(paths,
                ElementsAre("Probe", "Panel", "Panel/Label", "Panel/Label/Hidden", "Speaker", "Keeper"));

    const auto& p = j["nodes"][1];
    EXPECT_EQ(p["name"], "Panel");
    EXPECT_EQ(p["tag"], "MainCanvas");
    EXPECT_EQ(p["active"], true);
    EXPECT_EQ(p["rect"], nlohmann::json::parse("[192.0, 108.0, 960.0, 540.0]"));  // reference pixels
    // Missing values are written as null, while a node without components has an empty array.
    EXPECT_TRUE(p["text"].is_null());
    EXPECT_EQ(p["components"], nlohmann::json::array());
    EXPECT_EQ(j["nodes"][2]["text"], "Hello");
    EXPECT_EQ(j["nodes"][2]["components"], nlohmann::json::parse(R"(["TextProbe"])"));
    EXPECT_TRUE(j["nodes"][2]["rect"].is_null());
    EXPECT_EQ(j["nodes"][3]["active"], false);

    ASSERT_EQ(j["sounds"].size(), 1u);
    EXPECT_EQ(j["sounds"][0]["node"], "Speaker");
    EXPECT_EQ(j["sounds"][0]["clip"], "beep");
    EXPECT_GE(j["sounds"][0]["time"].get<double>(), 0.0);
}

TEST_F(ScriptDriverTest, LogFileHoldsTheLinesBeforeAndAfter) {
    Log::Info("before");
    // The file also receives lines logged before the command ran, so a script may open its log
    // late without losing the start.
    ASSERT_TRUE(driver->Run("log run.log"));
    Log::Warning("after");
    driver.reset();  // closes the file
    Log::Info("not in the file");
    auto text = Paths::ReadAllBytes((dir / "run.log").string());
    ASSERT_TRUE(text.has_value());
    EXPECT_THAT(*text, HasSubstr("info: before\n"));
    EXPECT_THAT(*text, HasSubstr("warning: after\n"));
    EXPECT_THAT(*text, ::testing::Not(HasSubstr("not in the file")));
}

TEST_F(ScriptDriverTest, MicFeedsAWavFileFoundBesideTheScript) {
    std::vector<std::string> fed;
    // Replaces the real microphone feed by one that notes the path, so hum.wav needs no valid
    // sound in it.
    driver->SetMicrophone([&](const std::string& path) {
        fed.push_back(path);
        return true;
    });
    // These streams are temporaries, closed at the end of the statement, so the content is on disk
    // before the script is read.
    std::ofstream(dir / "hum.wav") << "RIFF";
    std::ofstream(dir / "voice.pbs") << "mic hum.wav\nmic missing.wav\n";
    EXPECT_FALSE(driver->RunFile((dir / "voice.pbs").string()));
    // The script gave a bare file name; the callback receives the full path next to the script.
    EXPECT_THAT(fed, ElementsAre((dir / "hum.wav").string()));
    EXPECT_THAT(driver->error(), HasSubstr("voice.pbs:2: mic: no file '"));

    EXPECT_FALSE(driver->RunFile((dir / "none.pbs").string()));
    EXPECT_THAT(driver->error(), HasSubstr("cannot read script"));
}

TEST_F(ScriptDriverTest, MicMakesTheHeadlessMicrophoneHearTheFile) {
    std::vector<float> tone(4800);
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = 0.5f * std::sin(float(i) * 0.1f);
    ASSERT_TRUE(WavFile::Save16((dir / "tone.wav").string(), tone.data(), tone.size(), 1, 48000));
    // Recording starts before the script runs, so that there is a clip for the fed sound to land
    // in.
    auto clip = Microphone::Start("", false, 1, 48000);
    ASSERT_NE(clip, nullptr);
    // A script passed as text has no folder of its own, so the place to look for tone.wav is set
    // by hand.
    driver->SetInputDir(dir.string());
    ASSERT_TRUE(driver->Run("frames 1\nmic tone.wav\nframes 3"));
    std::vector<float> heard(size_t(clip->samples()));
    clip->GetData(heard.data(), heard.size(), 0);
    float loudest = 0;
    for (float v : heard) loudest = std::max(loudest, std::abs(v));
    // The tone peaks at 0.5, and the limit of 0.4 leaves room for 16-bit rounding and for where
    // the samples fall. Silence would give 0.
    EXPECT_GT(loudest, 0.4f);
    Microphone::End("");
}

TEST_F(ScriptDriverTest, StopsQuietlyWhenTheAppCloses) {
    int left = 3;
    // A second driver on the same engine whose callback reports the end at its third call. That
    // frame has already been stepped, so the count is 3.
    ScriptDriver closing(engine, [&] {
        runner.Step();
        return --left > 0;
    });
    EXPECT_FALSE(closing.Run("frames 10\nframes 10"));
    // Run returns false as it does for an error; stopped() tells the two apart, and nothing is
    // logged at error level.
    EXPECT_TRUE(closing.stopped());
    EXPECT_EQ(frames(), 3u);
    for (const LogLine& l : log.lines()) EXPECT_NE(l.level, LogLevel::Error);
}

}  // namespace
}  // namespace pb
