// playband: the children's music app. In a window by default; --headless runs without a display
// (fixed frame times), --script and --tour drive it like a person (ScriptDriver).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/content/SoundPool.h"
#include "app/grownups/AppLanguage.h"
#include "app/grownups/GrownUpSettings.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/HeadlessMicrophone.h"
#include "engine/audio/Microphone.h"
#include "engine/automation/ScriptDriver.h"
#include "engine/backend/HeadlessAudioDevice.h"
#include "engine/backend/HeadlessRunner.h"
#include "engine/backend/Renderer.h"
#include "engine/backend/SdlAudioDevice.h"
#include "engine/backend/SdlMicrophone.h"
#include "engine/backend/SdlRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/InstanceLock.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/SettingsStore.h"
#include "engine/midi/MidiKeyboard.h"
#include "engine/platform/Platform.h"
#include "engine/platform/RecordingBrowser.h"
#include "engine/services/LocalAdSettingsFile.h"
#include "engine/services/LocalRemoteConfig.h"
#include "engine/services/Services.h"
#include "main/CommandLine.h"
#include "main/Desktop.h"
#include "main/FrameStats.h"
#include "main/Scenes.h"

namespace {

constexpr int kHeadlessWidth = pb::kReferenceWidth, kHeadlessHeight = pb::kReferenceHeight;
constexpr long kDefaultHeadlessFrames = 300;  // a plain headless run lasts 5 seconds
constexpr long kDefaultBenchFrames = 600;

int Fail(const std::string& message, int code = 2) {
    std::fprintf(stderr, "playband: %s\n", message.c_str());
    return code;
}

// Remote configuration comes from $PLAYBAND_REMOTE_CONFIG (a file or an http(s) address), else
// from remote_config.json in the data folder when there is one; otherwise the defaults apply.
// An address on the internet is left alone while a grown-up has the internet turned off.
void UseRemoteConfig(pb::Engine& engine) {
    std::string source;
    if (const char* env = std::getenv("PLAYBAND_REMOTE_CONFIG")) source = env;
    auto file = std::filesystem::path(pb::Paths::DataDir()) / "remote_config.json";
    if (source.empty() && pb::Paths::FileExists(file.string())) source = file.string();
    const bool online = source.rfind("http://", 0) == 0 || source.rfind("https://", 0) == 0;
    if (online && engine.settings().GetInt(GrownUpSettings::UseInternetKey, 1) == 0) {
        pb::Log::Info("Remote configuration skipped: the internet is turned off");
        return;
    }
    if (!source.empty()) pb::Services::Get().Use(std::make_unique<pb::LocalRemoteConfig>(source));
}

// The local ad network's settings (fill, failures, delays) come from $PLAYBAND_AD_SETTINGS, else
// from ad_settings.json in the data folder when there is one (see LocalAdSettingsFile.h).
void UseAdSettings() {
    std::string path;
    if (const char* env = std::getenv("PLAYBAND_AD_SETTINGS")) path = env;
    auto file = std::filesystem::path(pb::Paths::DataDir()) / "ad_settings.json";
    if (path.empty() && pb::Paths::FileExists(file.string())) path = file.string();
    if (path.empty()) return;
    auto settings = pb::LocalAdSettingsFile::Load(path);
    if (!settings.ok()) {
        pb::Log::Warning("Ad settings: " + settings.error() + "; the built-in settings apply");
        return;
    }
    pb::Services::Get().Use(std::make_unique<pb::LocalAdNetwork>(settings.value()));
}

// The tour is installed in the share folder; a build tree finds it next to the executable.
std::string FindTour() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    std::vector<std::filesystem::path> candidates;
    if (std::string share = pb::Paths::ShareDir(); !share.empty())
        candidates.push_back(std::filesystem::path(share) / "tour.pbs");
    if (!ec) candidates.push_back(exe.parent_path() / "tour.pbs");
    for (const auto& c : candidates)
        if (pb::Paths::FileExists(c.string())) return c.string();
    return "";
}

}  // namespace

int main(int argc, char** argv) {
    using namespace pb;
    CommandLine cl;
    std::string error;
    if (!CommandLine::Parse(std::vector<std::string>(argv + 1, argv + argc), cl, error)) {
        Fail(error);
        std::fputs(CommandLine::Usage(), stderr);
        return 2;
    }
    if (cl.help) {
        std::fputs(CommandLine::Usage(), stdout);
        return 0;
    }
    if (cl.version) {
        std::printf("playband %s\n", PLAYBAND_VERSION);
        return 0;
    }
    // The terminal gets warnings and errors; the log file gets everything.
    Log::SetStderrLevel(cl.verbose ? LogLevel::Info : LogLevel::Warning);
    std::string script = cl.script;
    if (cl.tour && (script = FindTour()).empty()) return Fail("the tour script (tour.pbs) is missing", 1);
    const bool scriptFromInput = script == "-";
    if (!script.empty() && !scriptFromInput && !Paths::FileExists(script))
        return Fail("no script file '" + script + "'");
    if (!cl.micFile.empty() && !Paths::FileExists(cl.micFile))
        return Fail("no microphone file '" + cl.micFile + "'");
    if (!cl.micFile.empty() && !cl.headless)
        return Fail("--mic needs --headless (a window uses the real microphone)");
    if (!cl.audioOut.empty() && !cl.headless) return Fail("--audio-out needs --headless");
    if (cl.noMic && !cl.headless)
        return Fail("--no-mic needs --headless (a window uses the real microphone)");
    if (!cl.outDir.empty() && !Paths::CreateDirectories(cl.outDir))
        return Fail("cannot create the folder '" + cl.outDir + "'", 1);
    if (!cl.dataDir.empty()) Paths::SetDataDir(cl.dataDir);
    // One app per settings folder; the kernel drops the lock when a run ends, however it ends.
    InstanceLock lock(Paths::RuntimeDir(), Paths::ConfigDir());
    if (!lock.held())
        return Fail(
            "Playband is already running" +
                (lock.otherPid() > 0 ? " (process " + std::to_string(lock.otherPid()) + ")" : std::string()) +
                "; close it first",
            1);
    // A run without a script keeps its log in the state folder (the last run's, for a parent or
    // a developer to read); a script chooses its own with `log FILE`.
    if (script.empty()) Log::OpenFile(Desktop::FreshLogFile());
    if (cl.seed) Random::InitState(*cl.seed);
    std::string audioOut = cl.audioOut;
    if (audioOut.empty() && cl.tour && cl.headless)
        audioOut = (std::filesystem::path(cl.outDir) / "audio.wav").string();

    Engine engine;
    engine.SetSettings(std::make_unique<SettingsStore>(Desktop::SettingsFile()));
    UseRemoteConfig(engine);
    UseAdSettings();
    const std::string firstScene = RegisterScenes(engine);
    // Before the first scene is built: every label shows in this language.
    AppLanguage::Start(engine, cl.lang);
    InputState::Install(engine);

    // Declared after the engine so they go before it.
    std::unique_ptr<SdlRunner> window;
    std::unique_ptr<Renderer> surface;
    std::unique_ptr<HeadlessRunner> headless;
    std::unique_ptr<HeadlessAudioDevice> headlessAudio;
    std::unique_ptr<SdlAudioDevice> speakers;
    Renderer* renderer = nullptr;
    if (cl.headless) {
        surface = Renderer::CreateSoftware(kHeadlessWidth, kHeadlessHeight);
        if (!surface) return Fail("cannot create the drawing surface", 1);
        surface->Attach(engine);
        renderer = surface.get();
        headless = std::make_unique<HeadlessRunner>(engine);
        // The stand-in ad network answers in simulated time too: scripted runs are reproducible.
        if (auto* local = dynamic_cast<LocalAdNetwork*>(&Services::Get().ads()))
            local->AnswerOnFrames(engine);
        // Nobody reads a browser in a headless run: addresses are logged, never opened.
        Platform::Get().UseBrowser(std::make_unique<RecordingBrowser>());
        headlessAudio = std::make_unique<HeadlessAudioDevice>(engine, !audioOut.empty());
        if (!cl.micFile.empty()) {
            HeadlessMicrophone* mic = HeadlessMicrophone::Current();
            if (!mic || !mic->HearFile(cl.micFile))
                return Fail("cannot play '" + cl.micFile + "' into the microphone", 1);
        }
        if (cl.noMic)
            if (HeadlessMicrophone* mic = HeadlessMicrophone::Current()) mic->SetDevices({});
    } else {
        window = std::make_unique<SdlRunner>(engine, Desktop::WindowOptions(engine.settings(), cl));
        if (!window->Open()) return Fail(window->error() + "; use --headless to run without a window", 1);
        renderer = window->renderer();
        // Without speakers or a microphone the app still runs (silent; the log says why, and the
        // home screen shows grown-ups a sign).
        speakers = std::make_unique<SdlAudioDevice>(AudioMixer::For(engine));
        if (!speakers->Open()) AudioMixer::For(engine).SetOutputMissing(true);
        Microphone::SetBackend(std::make_unique<SdlMicrophone>());
        // A MIDI keyboard plugged in plays the keys too; without one the log says so.
        MidiKeyboard::Get().Connect(CreateRtMidiInput());
        // Frames never wait for sounds in a window: they fill in as they are ready.
        SoundPool::Get().SetSettleEachFrame(false);
    }
    if (cl.mute) AudioMixer::For(engine).SetVolume(0);
    if (!engine.scenes().LoadSceneNow(firstScene))
        return Fail("the first scene '" + firstScene + "' is missing", 1);

    FrameStats stats;
    auto step = [&]() -> bool {
        const double cpu = FrameStats::ThreadCpuSeconds(), wall = FrameStats::WallSeconds(),
                     process = FrameStats::ProcessCpuSeconds();
        const uint64_t loads = engine.scenes().loadsDone();
        if (window) {
            if (!window->StepFrame()) return false;
        } else {
            if (engine.quitting()) return false;
            headless->Step();
        }
        FrameStats::Frame f;
        f.cpu = FrameStats::ThreadCpuSeconds() - cpu;
        f.drawCpu = renderer->lastRenderSeconds();
        f.wall = FrameStats::WallSeconds() - wall;
        f.processCpu = FrameStats::ProcessCpuSeconds() - process;
        f.sceneLoad = engine.scenes().loadsDone() != loads;
        stats.AddFrame(f);
        return true;
    };

    int rc = 0;
    if (!script.empty()) {
        ScriptDriver driver(engine, step);
        driver.SetRenderer(renderer);
        driver.SetOutputDir(cl.outDir);
        const bool ran = scriptFromInput ? driver.RunStream(std::cin, std::cout) : driver.RunFile(script);
        if (!ran && !driver.stopped()) rc = 1;
    } else {
        long frames = cl.frames;
        if (cl.headless && frames == 0 && cl.seconds == 0)
            frames = cl.bench ? kDefaultBenchFrames : kDefaultHeadlessFrames;
        double start = engine.clock().unscaledTime();
        for (long n = 0; frames == 0 || n < frames; ++n) {
            if (cl.seconds > 0 && engine.clock().unscaledTime() - start >= cl.seconds - 1e-9) break;
            if (!step()) break;
        }
    }
    if (!engine.quitting()) engine.Quit();
    if (window) Desktop::SaveWindow(engine.settings(), *window);

    if (headlessAudio && !audioOut.empty() && !headlessAudio->WriteWav(audioOut)) rc = 1;
    const long underruns = speakers ? speakers->underruns() : 0;
    stats.SetDrawCounts(renderer->framesDrawn(), renderer->framesReused());
    if (!cl.statsFile.empty() && !stats.Write(cl.statsFile, underruns)) rc = 1;
    if (cl.bench) std::printf("%s\n", stats.ToJson(underruns).dump(2).c_str());
    Log::Info("Playband ran " + std::to_string(engine.clock().frameCount()) + " frames in scene '" +
              engine.scenes().activeSceneName() + "'");
    return rc;
}
