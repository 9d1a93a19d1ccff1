// Drives an engine from an automation script, the way a person would: one command a line, '#'
// starts a comment.
//
//   wait SECONDS                 game time
//   frames N
//   tap X Y                      reference-canvas pixels (1920 x 1080, origin lower left)
//   drag X1 Y1 X2 Y2 SECONDS
//   tap-node NAME                the centre of the first active node of that name
//   key NAME                     0-9 or space
//   focus lost | focus gained    the app leaves the foreground or comes back
//   mic FILE.wav                 what the microphone hears from now on
//   screenshot FILE.png
//   dump FILE.json               the scene tree (SceneDump)
//   log FILE                     the log so far and from now on
//   repeat N [while NAME]        the lines up to the matching `end`, N times; with `while`, only
//     ...                        as long as an active node of that name is there (looked for
//   end                          before each line), and an error if it still is after N rounds
//
// A tap is the pointer pressed in one frame and released in the next (PointerFeed). The first
// unknown command or bad argument stops the script with an error naming the line. Output files
// are relative to the output folder, input files (mic) to the script's folder. Tests of whole
// scenes use the same driver in-process, by script text or through the command methods.
#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Vector.h"

namespace pb {

class Engine;
class InputState;
class LogCapture;
class Renderer;

class ScriptDriver {
  public:
    // `step` runs one frame; it returns false when the app must stop (the window was closed).
    using StepFn = std::function<bool()>;
    using MicFn = std::function<bool(const std::string& wavPath)>;

    ScriptDriver(Engine& engine, StepFn step);
    ~ScriptDriver();
    ScriptDriver(const ScriptDriver&) = delete;
    ScriptDriver& operator=(const ScriptDriver&) = delete;

    void SetRenderer(Renderer* renderer) { renderer_ = renderer; }
    void SetOutputDir(std::string dir) { outputDir_ = std::move(dir); }
    void SetInputDir(std::string dir) { inputDir_ = std::move(dir); }
    // Feeds the microphone from a WAV file. By default `mic` tells the headless microphone what
    // to hear, and is an error when the engine listens to a real one.
    void SetMicrophone(MicFn mic) { mic_ = std::move(mic); }

    // Runs every line; false at the first error (see error()) or when the app stopped.
    bool Run(const std::string& text, const std::string& sourceName = "script");
    // Reads and runs a file; its folder becomes the input folder.
    bool RunFile(const std::string& path);
    // Runs lines as they arrive, for a program that drives the app and reads what it writes
    // (dumps, screenshots) between commands: after each line it answers "ok" on `replies`, or
    // "error: " and the message, and stops at the first error. True when `in` ran out cleanly.
    bool RunStream(std::istream& in, std::ostream& replies, const std::string& sourceName = "stdin");
    const std::string& error() const { return error_; }
    bool stopped() const { return stopped_; }  // the app stopped while the script ran

    // The commands, for code. Each returns false with error() set when it cannot be done.
    bool Wait(double seconds);
    bool Frames(long frames);
    bool Tap(Vec2 reference);
    bool Drag(Vec2 from, Vec2 to, double seconds);
    bool TapNode(const std::string& name);
    bool Key(KeyCode key);
    // The app leaves the foreground, as when the child switches to another app or the window is
    // minimised (OnApplicationFocus(false), then OnApplicationPause(true)), or comes back
    // (OnApplicationPause(false), then OnApplicationFocus(true)). Runs the frame that raises them.
    bool Focus(bool gained);
    bool Mic(const std::string& wavPath);
    bool Screenshot(const std::string& pngPath);
    bool Dump(const std::string& jsonPath);
    bool LogTo(const std::string& path);

    // Reference canvas pixels -> screen pixels of the engine's surface.
    static Vec2 ReferenceToScreen(Vec2 reference);
    // "0".."9" and "space" (any case); KeyCode::None otherwise.
    static KeyCode ParseKey(const std::string& name);

    static constexpr double kMaxWaitSeconds = 3600;
    static constexpr long kMaxFrames = 1000000;
    static constexpr double kStillTimeLimit = 10;  // real seconds a wait accepts a stopped game clock
    static constexpr long kMaxRepeats = 1000000;

  private:
    bool RunLine(const std::string& line);
    // Runs lines[from, to); lines[0] is line `first` of `source`. On an error, error() names the
    // line. With `whileName`, it stops before a line when no active node of that name is there.
    bool RunLines(const std::vector<std::string>& lines, size_t from, size_t to, int first,
                  const std::string& source, const std::string& whileName = "");
    // The count and the node name of a `repeat` line.
    bool Repeat(const std::string& line, long& count, std::string& whileName);
    void Report();
    bool Step();
    bool Fail(std::string message);
    std::string OutputPath(const std::string& file) const;
    std::string InputPath(const std::string& file) const;

    Engine& engine_;
    InputState& input_;
    StepFn step_;
    Renderer* renderer_ = nullptr;
    std::string outputDir_, inputDir_;
    MicFn mic_;
    std::unique_ptr<LogCapture> logSoFar_;  // until `log` names a file
    bool openedLog_ = false;
    bool stopped_ = false;
    std::string error_;
};

}  // namespace pb
