// The instruments scene while a finger glides over all ten keys and back: one engine frame per
// iteration (input and pointer events, notes, pop-ups, the players' animations, the list, the
// UI's draw list; the mixer renders the frame's sound). Goal (Release, one core): under 0.5 ms
// a frame.
#include <benchmark/benchmark.h>

#include "app/content/SceneBuilders.h"
#include "engine/backend/HeadlessAudioDevice.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"

namespace {

void BM_InstrumentsGlide(benchmark::State& state) {
    pb::Log::SetStderr(false);
    pb::Engine engine;
    pb::HeadlessAudioDevice speakers(engine, false);
    RegisterInstrumentsScene(engine);
    engine.scenes().LoadSceneNow("Instruments");
    auto& input = pb::InputState::Install(engine);
    for (int i = 0; i < 10; ++i) engine.Frame(1.0 / 60);  // started, the list built

    // Key centres run from x 122 to 1418 at y 186; 40 frames a sweep, there and back.
    const float left = 122, right = 1418, y = 186;
    const int sweep = 40;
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
    state.SetLabel(std::to_string(pb::SceneNode::LiveRoots().size()) + " roots");
    pb::Log::SetStderr(true);
}
BENCHMARK(BM_InstrumentsGlide)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
