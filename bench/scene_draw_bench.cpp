// A whole frame of the home screen and of the instruments scene, drawn in software at the
// reference size (1920 x 1080), as a headless run or a screenshot pays for it: the engine's frame
// (updates, animation, the draw list) and the renderer's drawing. The scenes idle as a child
// leaves them, so the mascot and the players keep moving. Goals (Release, one core): home under
// 4 ms a frame, instruments under 8 ms. Counters: draw_ms is the renderer's share, items_drawn
// and items_kept the items it drew and those its snapshot of the unchanged backdrop stood in for,
// redrawn_share the part of the picture drawn again.
// The FullRedraw runs make the renderer forget earlier frames first, as after a scene change or
// a camera move: every item is drawn.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "app/content/AppScenes.h"
#include "engine/backend/HeadlessAudioDevice.h"
#include "engine/backend/Renderer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace {

void SceneFrame(benchmark::State& state, const std::string& scene, bool fullRedraw) {
    pb::Log::SetStderr(false);
    auto data =
        std::filesystem::temp_directory_path() / ("playband-draw-bench-" + std::to_string(::getpid()));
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
        double draw = 0, drawn = 0, reused = 0, pixels = 0;
        for (auto _ : state) {
            if (fullRedraw) renderer->Invalidate();
            engine.Frame(1.0 / 60);
            draw += renderer->lastRenderSeconds();
            drawn += double(renderer->lastItemsDrawn());
            reused += double(renderer->lastItemsFromSnapshot());
            pixels += double(renderer->lastPixelsDrawn());
        }
        const double frames = double(state.iterations());
        state.counters["draw_ms"] = draw * 1000 / frames;
        state.counters["items_drawn"] = drawn / frames;
        state.counters["items_kept"] = reused / frames;
        state.counters["redrawn_share"] = pixels / frames / (1920.0 * 1080.0);
        renderer->Detach();
    }
    pb::Paths::SetDataDir("");
    std::filesystem::remove_all(data);
    pb::Log::SetStderr(true);
}

void BM_HomeFrame(benchmark::State& state) {
    SceneFrame(state, "HomeScene", false);
}
BENCHMARK(BM_HomeFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_InstrumentsFrame(benchmark::State& state) {
    SceneFrame(state, "Instruments", false);
}
BENCHMARK(BM_InstrumentsFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_HomeFrameFullRedraw(benchmark::State& state) {
    SceneFrame(state, "HomeScene", true);
}
BENCHMARK(BM_HomeFrameFullRedraw)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_InstrumentsFrameFullRedraw(benchmark::State& state) {
    SceneFrame(state, "Instruments", true);
}
BENCHMARK(BM_InstrumentsFrameFullRedraw)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
