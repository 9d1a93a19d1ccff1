// The melody stage: opening it (the builder, the figures' templates, the first frame; the tunes
// render on their own thread and are not waited for), and a frame while a finger swipes to and
// fro across the pads (pointer events, star bursts, the melody, the band's parts, the drifting
// scenery, the draw list; the mixer renders the frame's sound). Goals (Release, one core):
// opening again under 30 ms, so a child never looks at an empty screen; a swipe frame under 0.5 ms.
#include <benchmark/benchmark.h>

#include "app/content/SceneBuilders.h"
#include "app/melody/MelodyPlayerController.h"
#include "engine/backend/HeadlessAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"

namespace {

void BM_MelodyOpen(benchmark::State& state) {
    pb::Log::SetStderr(false);
    pb::Engine engine;
    pb::HeadlessAudioDevice speakers(engine, false);
    RegisterMelodyScene(engine);
    engine.scenes().Register("Empty", [] {});
    // The first open in a process also draws the faces and builds the figures' skeletons.
    engine.scenes().LoadSceneNow("Melody");
    engine.scenes().LoadSceneNow("Empty");
    for (auto _ : state) {
        engine.scenes().LoadSceneNow("Melody");
        engine.Frame(1.0 / 60);  // started: the first character on stage
        state.PauseTiming();
        engine.scenes().LoadSceneNow("Empty");
        state.ResumeTiming();
    }
    pb::Log::SetStderr(true);
}
BENCHMARK(BM_MelodyOpen)->Unit(benchmark::kMillisecond);

void BM_MelodySwipe(benchmark::State& state) {
    pb::Log::SetStderr(false);
    pb::Engine engine;
    pb::HeadlessAudioDevice speakers(engine, false);
    RegisterMelodyScene(engine);
    engine.scenes().LoadSceneNow("Melody");
    auto& input = pb::InputState::Install(engine);
    for (int i = 0; i < 10; ++i) engine.Frame(1.0 / 60);
    if (auto* player = pb::SceneNode::FindObjectOfType<MelodyPlayerController>())
        player->SelectCharacter(1);  // a band
    for (int i = 0; i < 3; ++i) engine.Frame(1.0 / 60);

    // Pad centres run from x 170 to 1750 at y 160; 60 frames a sweep, there and back.
    const float left = 170, right = 1750, y = 160;
    const int sweep = 60;
    int frame = 0;
    input.TouchDown(0, {left, y});
    for (auto _ : state) {
        int f = frame++ % (2 * sweep);
        float t = f < sweep ? float(f) / sweep : 2 - float(f) / sweep;
        input.TouchMove(0, {left + (right - left) * t, y});
        engine.Frame(1.0 / 60);
    }
    input.TouchUp(0, {left, y});
    engine.Frame(1.0 / 60);
    pb::Log::SetStderr(true);
}
BENCHMARK(BM_MelodySwipe)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
