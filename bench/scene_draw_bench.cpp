// A whole frame of the home screen and of the instruments scene, drawn in software at the
// reference size (1920 x 1080), as a headless run or a screenshot pays for it: the engine's frame
// (updates, animation, the draw list) and the renderer's drawing. The scenes idle as a child
// leaves them, so the mascot and the players keep moving. Goals (Release, one core): home under
// 4 ms a frame, instruments under 8 ms. Counters: draw_ms is the renderer's share.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "app/content/AppScenes.h"
#include "engine/backend/HeadlessAudioDevice.h"
#include "engine/backend/Renderer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace {

void SceneFrame(benchmark::State& state, const std::string& scene) {
    pb::Log::SetStderr(false);
    auto data = std::filesystem::temp_directory_path() / ("playband-draw-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(data);
    pb::Paths::SetDataDir(data.string());
    {
        pb::Engine engine;
        pb::HeadlessAudioDevice speakers(engine, false);
        auto renderer = pb::Renderer::CreateSoftware(1920, 1080);
        renderer->Attach(engine);
        RegisterAppScenes(engine);
        engine.scenes().LoadSceneNow(scene);
        for (int i = 0; i < 120; ++i) engine.Frame(1.0 / 60);  // started, intro animations over
        double draw = 0;
        for (auto _ : state) {
            engine.Frame(1.0 / 60);
            draw += renderer->lastRenderSeconds();
        }
        state.counters["draw_ms"] =
            benchmark::Counter(draw * 1000 / double(state.iterations()), benchmark::Counter::kDefaults);
        renderer->Detach();
    }
    pb::Paths::SetDataDir("");
    std::filesystem::remove_all(data);
    pb::Log::SetStderr(true);
}

void BM_HomeFrame(benchmark::State& state) { SceneFrame(state, "HomeScene"); }
BENCHMARK(BM_HomeFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_InstrumentsFrame(benchmark::State& state) { SceneFrame(state, "Instruments"); }
BENCHMARK(BM_InstrumentsFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
