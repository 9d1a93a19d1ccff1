// Scene visits as a child makes them, timed frame by frame (wall time of each engine frame,
// headless, paced to 60 frames a second of 1/60 s each, the mixer rendering every frame's sound):
//
//   scene_visits cold  SCENE   first visit with an empty audio cache: longest frame, and the
//                              frames until every sound of the scene is ready
//   scene_visits warm  SCENE   entry with the cache filled (run cold first): longest frame
//   scene_visits memory SCENE  peak resident memory over 60 s of simulated time on the scene
//   scene_visits tap           samples from the start of the frame that takes a tap on the
//                              instruments scene's first key to the first audible sample heard
//   scene_visits all           each of the above in a fresh process: cold and warm for every
//                              section, memory for home and instruments, the tap
//
// The audio cache is $PLAYBAND_AUDIO_CACHE (the "all" mode uses a fresh folder under /tmp).
// Goals: no frame of a cold visit over 100 ms, warm entry at most 50 ms, at most 80 MiB peak
// on the instruments scene, a tapped note heard within 32 samples of its frame.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "app/shared/SidebarManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/backend/HeadlessAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/SceneNode.h"
#include "engine/core/SettingsStore.h"
#include "engine/ui/InputDriver.h"
#include "main/Scenes.h"
#if __has_include("app/content/SoundPool.h")
#include "app/content/SoundPool.h"
#define PB_HAS_SOUND_POOL 1
#endif

namespace {

using Clock = std::chrono::steady_clock;

double PeakMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

bool SoundsReady() {
#ifdef PB_HAS_SOUND_POOL
    return SoundPool::Get().pending() == 0;
#else
    return true;  // sounds were made inside the scene load
#endif
}

// The instruments scene, its sounds ready and quiet, the first key of each instrument tapped:
// how many samples of the tap's frame pass before the note is heard (above -60 dBFS).
bool ScreenCenter(const std::string& name, pb::Vec2& out) {
    pb::SceneNode* node = pb::SceneNode::Find(name);
    pb::Rect r;
    if (!node || !node->transform().ScreenRect(r)) return false;
    out = r.center();
    return true;
}

void Tap(pb::Engine& engine, pb::HeadlessAudioDevice& speakers) {
    for (int f = 0; f < 600 && engine.scenes().activeSceneName() != "Instruments"; ++f)
        engine.Frame(1.0 / 60);
    for (int f = 0; f < 120; ++f) engine.Frame(1.0 / 60);
    // The music list's tunes off: only the key is heard.
    if (auto* list = pb::SceneNode::FindObjectOfType<SidebarManager>())
        for (auto& source : list->audioSource) source->SetMute(true);
    pb::InputDriver input(engine);
    size_t worst = 0;
    for (const char* instrument : {"Piano", "Xylophone", "Guitar", "Drums", "Trumpet", "Violin"}) {
        pb::Vec2 selector, key;
        if (!ScreenCenter(std::string(instrument) + " Selector", selector)) {
            std::printf("tap    no %s selector\n", instrument);
            continue;
        }
        input.Tap(selector);
        input.Frames(180);  // the new player settles, its sounds fade
        if (!ScreenCenter("Key 0", key)) {
            std::printf("tap    no key to tap\n");
            return;
        }
        speakers.Clear();
        input.Frames(10);
        float before = 0;
        for (float s : speakers.played()) before = std::max(before, std::fabs(s));
        speakers.Clear();
        input.Press(key);
        input.Release(key);
        input.Frames(10);
        const auto& p = speakers.played();
        auto firstOver = [&](float level) {
            size_t i = 0;
            while (i < p.size() && std::fabs(p[i]) < level) ++i;
            return i / 2;
        };
        const size_t heard = firstOver(1e-3f), sounding = firstOver(1e-5f);
        if (heard >= p.size() / 2) {
            std::printf("tap    %-10s nothing heard\n", instrument);
            continue;
        }
        worst = std::max(worst, heard);
        std::printf(
            "tap    %-10s first audible sample %zu samples after the tap's frame (%.2f ms), first above -100 "
            "dBFS "
            "%zu; before it the peak was %.5f\n",
            instrument, heard, double(heard) / 48.0, sounding, before);
    }
    std::printf("tap    worst      %zu samples (%.2f ms)\n", worst, double(worst) / 48.0);
}

int Visit(const std::string& mode, const std::string& scene) {
    pb::Log::SetStderr(false);
    const auto data =
        std::filesystem::temp_directory_path() / ("playband-visit-" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    pb::Paths::SetDataDir(data.string());
    {
        pb::Engine engine;
        engine.SetSettings(std::make_unique<pb::SettingsStore>((data / "settings.json").string()));
        engine.settings().SetInt("PrivacyAccepted", 1);
        pb::HeadlessAudioDevice speakers(engine, mode == "tap");
#ifdef PB_HAS_SOUND_POOL
        // As on the desktop, sounds come in as they are ready; a tap waits for its note.
        SoundPool::Get().SetSettleEachFrame(mode == "tap");
#endif
        pb::RegisterScenes(engine);
        engine.Frame(1.0 / 60);
        engine.scenes().LoadSceneAsync(scene);
        const int frames = mode == "tap" ? 0 : mode == "memory" ? 60 * 60 : 60 * 20;
        if (mode == "tap") Tap(engine, speakers);
        double longest = 0;
        int readyAt = -1;
        for (int f = 0; f < frames; ++f) {
            const auto t0 = Clock::now();
            engine.Frame(1.0 / 60);
            longest = std::max(longest, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
            // Paced as a window is, so sounds made meanwhile arrive when they would for a child.
            std::this_thread::sleep_until(t0 + std::chrono::microseconds(16667));
            if (readyAt < 0 && SoundsReady()) readyAt = f + 1;
            if (mode != "memory" && readyAt >= 0 && f >= readyAt + 60) break;  // a second of play after
        }
        if (mode == "memory")
            std::printf("%-6s %-12s peak %.0f MiB\n", mode.c_str(), scene.c_str(), PeakMiB());
        else if (mode != "tap")
            std::printf("%-6s %-12s longest frame %.1f ms, sounds ready after %d frames\n", mode.c_str(),
                        scene.c_str(), longest, readyAt);
    }
    std::filesystem::remove_all(data);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "all";
    if (mode != "all") return Visit(mode, mode == "tap" ? "Instruments" : argc > 2 ? argv[2] : "Instruments");
    const auto cache =
        std::filesystem::temp_directory_path() / ("playband-visit-cache-" + std::to_string(::getpid()));
    std::filesystem::remove_all(cache);
    ::setenv("PLAYBAND_AUDIO_CACHE", cache.c_str(), 1);
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    int failures = 0;
    // Cold visits of every section in a fresh process each, home first (each fills the cache for
    // the next), then warm ones.
    const char* sections[] = {"HomeScene", "Instruments", "Melody",    "PlayAlong", "PianoKey",
                              "Composer",  "Lullaby",     "MoreGames", "Games"};
    for (const char* scene : sections) failures += std::system((self + " cold " + scene).c_str()) != 0;
    for (const char* scene : sections) failures += std::system((self + " warm " + scene).c_str()) != 0;
    for (const char* scene : {"Instruments", "HomeScene"})
        failures += std::system((self + " memory " + scene).c_str()) != 0;
    failures += std::system((self + " tap").c_str()) != 0;
    std::filesystem::remove_all(cache);
    return failures ? 1 : 0;
}
