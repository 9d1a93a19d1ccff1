/*
 * Plays a text script against the running engine: each command feeds input, steps frames or writes
 * a file. Run and RunStream split the text into lines, RunLines handles repeat blocks and line
 * numbers, and RunLine parses one command and calls its method. Commands that need time to pass go
 * through Step, which runs one frame and remembers when the app has stopped. Failures travel as
 * false with the reason in error_; RunLines puts the source and line in front, and Report logs the
 * result.
 */
#include "engine/automation/ScriptDriver.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <vector>

#include "engine/audio/HeadlessMicrophone.h"
#include "engine/automation/SceneDump.h"
#include "engine/backend/PointerFeed.h"
#include "engine/backend/Renderer.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneNode.h"
#include "engine/core/Screen.h"

namespace pb {

namespace {

std::string Trim(const std::string& s) {
    // The carriage return counts as blank here, which is what makes CRLF scripts work, since
    // getline strips only the newline.
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// A whole token as a finite number.
bool ParseNumber(const std::string& token, double& out) {
    // The whole token must be used up, so "1.5x" is refused. from_chars also reads "inf" and
    // "nan", hence the isfinite test; it takes no leading plus sign.
    const char* end = token.data() + token.size();
    auto [p, ec] = std::from_chars(token.data(), end, out);
    return ec == std::errc() && p == end && std::isfinite(out);
}

std::vector<std::string> Split(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string t; in >> t;) out.push_back(t);
    return out;
}

std::string Lower(std::string s) {
    // tolower is undefined for negative values, which a plain char can hold for non-ASCII bytes,
    // so the character goes in as unsigned.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// The rest of a line as one argument (names and files may hold spaces); quotes are optional.
std::string Unquote(std::string s) {
    // The size test keeps a lone quote from counting as both the opening and the closing one.
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') s = s.substr(1, s.size() - 2);
    return s;
}

// The command word of a line ("" for a blank line or a comment).
std::string CommandOf(const std::string& raw) {
    // A '#' starts a comment anywhere in the line, even inside quotes. Without one, find gives
    // npos and substr takes the whole line.
    std::string line = Trim(raw.substr(0, raw.find('#')));
    return line.substr(0, line.find_first_of(" \t"));
}

// The line of the `end` closing the `repeat` at lines[at], or npos.
size_t MatchingEnd(const std::vector<std::string>& lines, size_t at, size_t to) {
    // The repeat at `at` raises the depth to 1, so an inner repeat and its end go to 2 and back to
    // 1, and only the outer end reaches 0. The line at `at` must therefore be a repeat.
    int depth = 0;
    for (size_t i = at; i < to; ++i) {
        const std::string command = CommandOf(lines[i]);
        if (command == "repeat") ++depth;
        if (command == "end" && --depth == 0) return i;
    }
    return std::string::npos;
}

}  // namespace

// Log lines are captured from construction on, so that a later log command can still write what
// came before it. The default microphone hook looks up the current HeadlessMicrophone at each
// call, not once here.
ScriptDriver::ScriptDriver(Engine& engine, StepFn step)
    : engine_(engine),
      input_(InputState::Install(engine)),
      step_(std::move(step)),
      logSoFar_(std::make_unique<LogCapture>()) {
    mic_ = [this](const std::string& path) {
        HeadlessMicrophone* mic = HeadlessMicrophone::Current();
        if (!mic) return Fail("mic: this run listens to a real microphone");
        return mic->HearFile(path) || Fail("mic: cannot play '" + path + "' into the microphone");
    };
}

ScriptDriver::~ScriptDriver() {
    if (openedLog_) Log::OpenFile("");
}

// Scales each axis by itself: on a 1280 x 720 screen the reference point (960, 540) becomes (640,
// 360). TapNode does the reverse.
Vec2 ScriptDriver::ReferenceToScreen(Vec2 r) {
    return {r.x * Screen::width() / float(kReferenceWidth), r.y * Screen::height() / float(kReferenceHeight)};
}

KeyCode ScriptDriver::ParseKey(const std::string& name) {
    // Names match in any letter case. Digits rely on the Alpha keys having consecutive values: "7"
    // gives Alpha0 + 7. Anything else gives None, which callers must treat as an error.
    std::string n = Lower(name);
    if (n == "space") return KeyCode::Space;
    if (n == "escape") return KeyCode::Escape;
    if (n.size() == 1 && n[0] >= '0' && n[0] <= '9') return KeyCode(int(KeyCode::Alpha0) + (n[0] - '0'));
    return KeyCode::None;
}

// Returns false so that a caller can store the reason and leave in one statement.
bool ScriptDriver::Fail(std::string message) {
    error_ = std::move(message);
    return false;
}

bool ScriptDriver::Step() {
    // Once the app has stopped, step_ is not called again. The flag also makes Report log the end
    // as information instead of an error.
    if (stopped_) return false;
    if (!step_()) {
        stopped_ = true;
        return Fail("the app stopped");
    }
    return true;
}

std::string ScriptDriver::OutputPath(const std::string& file) const {
    std::filesystem::path p(file);
    return p.is_absolute() || outputDir_.empty() ? file : (std::filesystem::path(outputDir_) / p).string();
}

std::string ScriptDriver::InputPath(const std::string& file) const {
    std::filesystem::path p(file);
    return p.is_absolute() || inputDir_.empty() ? file : (std::filesystem::path(inputDir_) / p).string();
}

bool ScriptDriver::Wait(double seconds) {
    // Written as a negated range so that NaN, for which every comparison is false, is refused too.
    if (!(seconds >= 0 && seconds <= kMaxWaitSeconds))
        return Fail("wait: seconds must be between 0 and " + std::to_string(int(kMaxWaitSeconds)));
    Clock& clock = engine_.clock();
    // The tiny slack keeps rounding in the summed frame times from costing one more frame. It also
    // means that a wait of 0 steps no frame at all.
    double until = clock.time() + seconds - 1e-9;
    // With the time scale at 0 game time stands still; give up instead of waiting for ever.
    double last = clock.time(), stillSince = clock.unscaledTime();
    while (clock.time() < until) {
        // The still period is measured in unscaled time and starts again whenever game time moves,
        // so slow motion is not mistaken for a pause.
        if (clock.time() != last) {
            last = clock.time();
            stillSince = clock.unscaledTime();
        } else if (clock.unscaledTime() - stillSince > kStillTimeLimit) {
            return Fail("wait: game time does not advance (time scale 0)");
        }
        if (!Step()) return false;
    }
    return true;
}

bool ScriptDriver::Frames(long frames) {
    if (frames < 0 || frames > kMaxFrames)
        return Fail("frames: count must be between 0 and " + std::to_string(kMaxFrames));
    for (long i = 0; i < frames; ++i)
        if (!Step()) return false;
    return true;
}

bool ScriptDriver::Tap(Vec2 reference) {
    Vec2 p = ReferenceToScreen(reference);
    // Press and release are fed before separate steps, so the game gets a frame with the pointer
    // down before it goes up.
    PointerFeed::Down(input_, p);
    if (!Step()) return false;
    PointerFeed::Up(input_, p);
    return Step();
}

bool ScriptDriver::Drag(Vec2 from, Vec2 to, double seconds) {
    if (!(seconds > 0 && seconds <= kMaxWaitSeconds))
        return Fail("drag: seconds must be above 0 and at most " + std::to_string(int(kMaxWaitSeconds)));
    Vec2 a = ReferenceToScreen(from), b = ReferenceToScreen(to);
    PointerFeed::Down(input_, a);
    if (!Step()) return false;
    // Real time, so a drag ends even when the game clock is paused.
    Clock& clock = engine_.clock();
    // dt is the expected length of the coming frame, taken from the last one. Before there is a
    // measured frame, 1/60 s stands in.
    double elapsed = 0, dt = clock.unscaledDeltaTime() > 0 ? clock.unscaledDeltaTime() : 1.0 / 60.0;
    // Each move aims at where the pointer should be when the coming frame ends. A drag of 0.1 s
    // with steady 0.02 s frames moves to 20, 40, 60 and 80 percent; the next frame would reach the
    // end, so the loop stops and the exact end point is fed below.
    while (elapsed + dt < seconds - 1e-6) {
        float t = float((elapsed + dt) / seconds);
        PointerFeed::Move(input_, a + (b - a) * t, true);
        double before = clock.unscaledTime();
        if (!Step()) return false;
        // The lower bound makes elapsed grow even if the unscaled clock stands still, so the loop
        // must end.
        dt = std::max(clock.unscaledTime() - before, 1e-4);
        elapsed += dt;
    }
    // The end point gets a frame of its own with the pointer still held, so the release happens
    // where the pointer already is.
    PointerFeed::Move(input_, b, true);
    if (!Step()) return false;
    PointerFeed::Up(input_, b);
    return Step();
}

bool ScriptDriver::TapNode(const std::string& name) {
    SceneNode* node = SceneNode::Find(name);
    if (!node) return Fail("tap-node: no active node named '" + name + "'");
    Rect r;
    // A node with a screen rectangle is tapped at its centre; one without is tapped where the
    // camera shows its position.
    Vec2 screen = node->transform().ScreenRect(r) ? r.center()
                                                  : Camera::WorldToScreen(node->transform().position()).xy();
    // Tap expects reference coordinates and scales them back to the screen, so the screen point is
    // converted here first.
    Vec2 reference{screen.x * kReferenceWidth / Screen::width(),
                   screen.y * kReferenceHeight / Screen::height()};
    return Tap(reference);
}

bool ScriptDriver::Key(KeyCode key) {
    // RunLine refuses unknown names earlier with a message that quotes them; this covers direct
    // calls with None.
    if (key == KeyCode::None) return Fail("key: unknown key");
    input_.Key(key, true);
    if (!Step()) return false;
    input_.Key(key, false);
    return Step();
}

bool ScriptDriver::Focus(bool gained) {
    // The two orders mirror each other: losing focus comes before the pause, and resuming comes
    // before focus returns.
    if (gained) {
        engine_.SetApplicationPaused(false);
        engine_.SetApplicationFocus(true);
    } else {
        engine_.SetApplicationFocus(false);
        engine_.SetApplicationPaused(true);
    }
    return Step();
}

bool ScriptDriver::Mic(const std::string& wavPath) {
    if (!Paths::FileExists(wavPath)) return Fail("mic: no file '" + wavPath + "'");
    if (!mic_) return Fail("mic: this run has no microphone input to feed");
    // Cleared so that any text found after a failed call must come from the hook itself. A hook
    // that gives no reason gets the general message.
    error_.clear();
    if (mic_(wavPath)) return true;
    if (error_.empty()) error_ = "mic: cannot play '" + wavPath + "' into the microphone";
    return false;
}

bool ScriptDriver::Screenshot(const std::string& pngPath) {
    if (!renderer_) return Fail("screenshot: this run draws nothing");
    // A screenshot shows a drawn frame, never the empty surface before the first one.
    if (engine_.clock().frameCount() == 0 && !Step()) return false;
    if (!renderer_->SaveScreenshot(pngPath)) return Fail("screenshot: cannot write '" + pngPath + "'");
    return true;
}

bool ScriptDriver::Dump(const std::string& jsonPath) {
    if (!SceneDump::Write(jsonPath)) return Fail("dump: cannot write '" + jsonPath + "'");
    return true;
}

bool ScriptDriver::LogTo(const std::string& path) {
    std::string text;
    // The captured lines are written first, and only then is the log opened on the same path.
    // After the first success the capture is gone, so a second log command starts its file without
    // the earlier lines.
    if (logSoFar_)
        for (const LogLine& l : logSoFar_->lines())
            text += std::string(Log::LevelName(l.level)) + ": " + l.text + "\n";
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) Paths::CreateDirectories(parent.string());
    if (!Paths::WriteAllBytes(path, text.data(), text.size()) || !Log::OpenFile(path))
        return Fail("log: cannot write '" + path + "'");
    // Tells the destructor that the open log file belongs to this driver.
    openedLog_ = true;
    logSoFar_.reset();  // the file has it all from here on
    return true;
}

bool ScriptDriver::RunLine(const std::string& raw) {
    // A blank or comment-only line succeeds without stepping a frame.
    std::string line = Trim(raw.substr(0, raw.find('#')));
    if (line.empty()) return true;
    size_t space = line.find_first_of(" \t");
    std::string command = line.substr(0, space);
    std::string rest = space == std::string::npos ? "" : Trim(line.substr(space));
    std::vector<std::string> args = Split(rest);

    // Exactly `count` numbers as arguments, or one name (the rest of the line).
    auto numbers = [&](size_t count, const char* usage, std::vector<double>& out) {
        // The count must match exactly, so surplus arguments fail as missing ones do. Since it
        // returns false on failure, the && at the calls below keeps n from being read when it is
        // incomplete.
        out.clear();
        if (args.size() != count) return Fail(command + ": expected " + usage);
        for (const std::string& a : args) {
            double v;
            if (!ParseNumber(a, v))
                return Fail(command + ": '" + a + "' is not a number (expected " + usage + ")");
            out.push_back(v);
        }
        return true;
    };
    // Uses the rest of the line, not the split arguments, so the spacing inside a name such as
    // Play Button survives.
    auto oneName = [&](const char* usage, std::string& out) {
        out = Unquote(rest);
        if (out.empty()) return Fail(command + ": expected " + usage);
        return true;
    };

    std::vector<double> n;
    std::string name;
    if (command == "wait") return numbers(1, "SECONDS", n) && Wait(n[0]);
    if (command == "frames") {
        if (!numbers(1, "a whole number of frames", n)) return false;
        if (n[0] != std::floor(n[0])) return Fail("frames: '" + args[0] + "' is not a whole number");
        // Converting a double too large for long is undefined, so out-of-range values are replaced
        // before the cast. -1 and kMaxFrames + 1 are both just outside the limits, which lets
        // Frames give its own range message.
        return Frames(n[0] < 0 ? -1 : n[0] > double(kMaxFrames) ? kMaxFrames + 1 : long(n[0]));
    }
    if (command == "tap") return numbers(2, "X Y", n) && Tap({float(n[0]), float(n[1])});
    if (command == "drag")
        return numbers(5, "X1 Y1 X2 Y2 SECONDS", n) &&
               Drag({float(n[0]), float(n[1])}, {float(n[2]), float(n[3])}, n[4]);
    if (command == "tap-node") return oneName("NAME", name) && TapNode(name);
    if (command == "key") {
        if (args.size() != 1) return Fail("key: expected NAME (0-9, space or escape)");
        KeyCode k = ParseKey(args[0]);
        if (k == KeyCode::None)
            return Fail("key: unknown key '" + args[0] + "' (expected 0-9, space or escape)");
        return Key(k);
    }
    if (command == "focus") {
        if (args.size() != 1) return Fail("focus: expected lost or gained");
        std::string state = Lower(args[0]);
        if (state != "lost" && state != "gained")
            return Fail("focus: unknown state '" + args[0] + "' (expected lost or gained)");
        return Focus(state == "gained");
    }
    // The microphone file is read, so it resolves against the input folder; the files written by
    // the commands below resolve against the output folder.
    if (command == "mic") return oneName("FILE.wav", name) && Mic(InputPath(name));
    if (command == "screenshot") return oneName("FILE.png", name) && Screenshot(OutputPath(name));
    if (command == "dump") return oneName("FILE.json", name) && Dump(OutputPath(name));
    if (command == "log") return oneName("FILE", name) && LogTo(OutputPath(name));
    return Fail("unknown command '" + command + "'");
}

// Parses only the header of a block; RunLines does the looping. "repeat 50 while Game Over" gives
// a count of 50 and the name "Game Over", and without a while part the name is left empty.
bool ScriptDriver::Repeat(const std::string& raw, long& count, std::string& whileName) {
    const std::string line = Trim(raw.substr(0, raw.find('#')));
    std::vector<std::string> args = Split(line);  // "repeat" N [while NAME]
    double n;
    if (args.size() < 2 || (args.size() > 2 && (args[2] != "while" || args.size() == 3)))
        return Fail("repeat: expected N or N while NAME");
    if (!ParseNumber(args[1], n) || n != std::floor(n) || n < 0 || n > double(kMaxRepeats))
        return Fail("repeat: '" + args[1] + "' is not a whole number from 0 to " +
                    std::to_string(kMaxRepeats));
    count = long(n);
    whileName.clear();
    if (args.size() > 2) {
        // Searching for the first "while" is enough, because the words before it are known by now
        // to be "repeat" and a number.
        whileName = Unquote(Trim(line.substr(line.find("while") + 5)));
    }
    return true;
}

// Runs lines[from] up to but not including lines[to], calling itself for the body of each repeat.
// `first` is the source line number of lines[0], not of lines[from], so nested calls pass it on
// unchanged.
bool ScriptDriver::RunLines(const std::vector<std::string>& lines, size_t from, size_t to, int first,
                            const std::string& source, const std::string& whileName) {
    for (size_t i = from; i < to; ++i) {
        const std::string command = CommandOf(lines[i]);
        // The node gone (the game over): nothing more of the round is played.
        if (!command.empty() && !whileName.empty() && !SceneNode::Find(whileName)) return true;
        bool ok = true;
        if (command == "repeat") {
            const size_t end = MatchingEnd(lines, i, to);
            long count = 0;
            // Hides the parameter of the same name: the inner body watches only its own node, and
            // the outer one is checked again at the next command after the block.
            std::string whileName;
            if (end == std::string::npos) ok = Fail("repeat: no matching end");
            if (ok) ok = Repeat(lines[i], count, whileName);
            if (ok) {
                long round = 0;
                for (; round < count; ++round) {
                    if (!whileName.empty() && !SceneNode::Find(whileName)) break;
                    // The inner call has already put the source and line in front of the error, so
                    // this returns at once instead of adding them a second time.
                    if (!RunLines(lines, i + 1, end, first, source, whileName))
                        return false;  // names its line
                }
                // With "repeat 3 while Popup", the node may vanish in any round up to the third,
                // but still being there after it is an error. A count of 0 fails in the same way
                // if the node exists at the start.
                if (round == count && !whileName.empty() && SceneNode::Find(whileName))
                    ok = Fail("repeat: '" + whileName + "' is still there after " + std::to_string(count) +
                              " rounds");
                else
                    i = end;
            }
        } else if (command == "end") {
            // A matched end is skipped by setting i to it above, so one met here has no repeat.
            ok = Fail("end: no repeat to end");
        } else {
            ok = RunLine(lines[i]);
        }
        if (!ok) {
            error_ = source + ":" + std::to_string(first + int(i)) + ": " + error_;
            return false;
        }
    }
    return true;
}

void ScriptDriver::Report() {
    if (stopped_)
        Log::Info(error_);
    else
        Log::Error(error_);
}

bool ScriptDriver::Run(const std::string& text, const std::string& sourceName) {
    error_.clear();
    // Editors may save a byte-order mark and CRLF line ends; both are ignored.
    std::istringstream in(text.rfind("\xEF\xBB\xBF", 0) == 0 ? text.substr(3) : text);
    // Lines are split before anything runs, so a repeat can look ahead for its end.
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    if (RunLines(lines, 0, lines.size(), 1, sourceName)) return true;
    Report();
    return false;
}

// Answers each line it reads, flushing every time so that a sender waiting for the reply is not
// held up. The first failure ends the stream.
bool ScriptDriver::RunStream(std::istream& in, std::ostream& replies, const std::string& sourceName) {
    // A repeat's lines are taken (and answered) as they come and run at its `end`.
    std::vector<std::string> block;
    int number = 0, blockFirst = 0, depth = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        const std::string command = CommandOf(line);
        bool ok;
        if (depth > 0 || command == "repeat") {
            // An empty block means this is the outermost repeat, whose line number is the base for
            // errors inside the block.
            if (block.empty()) blockFirst = number;
            block.push_back(line);
            if (command == "repeat") ++depth;
            if (command == "end") --depth;
            if (depth > 0) {
                replies << "ok" << std::endl;
                continue;
            }
            // The depth is back to 0, so the whole block runs now, and the reply to this end
            // carries the outcome of all its rounds.
            ok = RunLines(block, 0, block.size(), blockFirst, sourceName);
            block.clear();
        } else {
            ok = RunLines({line}, 0, 1, number, sourceName);
        }
        if (!ok) Report();
        replies << (ok ? std::string("ok") : "error: " + error_) << std::endl;
        if (!ok) return false;
    }
    // Input that ends inside a repeat leaves the stored lines unrun. The error is logged, but no
    // reply is sent, as there is no line to answer.
    if (depth == 0) return true;
    error_ = sourceName + ":" + std::to_string(blockFirst) + ": repeat: no matching end";
    Report();
    return false;
}

bool ScriptDriver::RunFile(const std::string& path) {
    auto text = Paths::ReadAllBytes(path);
    if (!text) {
        error_ = "cannot read script '" + path + "'";
        Log::Error(error_);
        return false;
    }
    // Relative input files are looked up beside the script unless a folder is already set. The
    // folder stays for later calls, so a second script from elsewhere still uses the first one's.
    if (inputDir_.empty()) inputDir_ = std::filesystem::path(path).parent_path().string();
    return Run(*text, path);
}

}  // namespace pb
