// One engine frame over many nodes and routines. Goal: a frame of 10,000 updating nodes and
// 1,000 waiting routines well under 1 ms in Release on one core.
#include <benchmark/benchmark.h>

#include "engine/backend/HeadlessRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"

namespace {

class Spinner : public pb::Component {
    PB_COMPONENT(Spinner)
  public:
    float angle = 0;
    // Never finishes, so the number of waiting routines stays constant however long the benchmark
    // runs.
    pb::Routine Pulse() {
        while (true) co_await pb::WaitForSeconds(0.5);
    }

  protected:
    void Update() override { angle += pb::Time::deltaTime(); }
};

void BM_Frame(benchmark::State& state) {
    pb::Engine engine;
    engine.scenes().Register("Bench", [] {});
    engine.scenes().LoadSceneNow("Bench");
    const int nodes = static_cast<int>(state.range(0));
    const int routines = static_cast<int>(state.range(1));
    std::vector<Spinner*> spinners;
    for (int i = 0; i < nodes; ++i) {
        // Every tenth node is a root and the next nine are its children: node 23 goes under
        // spinner 23 - 3 = 20, which already exists.
        pb::SceneNode* parent = i % 10 == 0 ? nullptr : spinners[i - i % 10]->node();
        spinners.push_back(pb::SceneNode::Create("n", parent)->AddComponent<Spinner>());
    }
    // The modulo wraps round when there are more routines than nodes; with 10,000 and 1,000 the
    // first 1,000 nodes get one each.
    for (int i = 0; i < routines; ++i) spinners[i % nodes]->StartRoutine(spinners[i % nodes]->Pulse());
    pb::HeadlessRunner runner(engine);
    // Two frames run untimed, keeping first-frame work out of the measurement.
    runner.Step(2);
    for (auto _ : state) runner.Step();
    state.SetItemsProcessed(state.iterations() * nodes);
}
BENCHMARK(BM_Frame)->Args({10000, 1000})->Args({1000, 100})->Unit(benchmark::kMicrosecond);

void BM_CopyTemplate(benchmark::State& state) {
    pb::Engine engine;
    engine.scenes().Register("Bench", [] {});
    engine.scenes().LoadSceneNow("Bench");
    auto tmpl = pb::SceneNode::CreateDetached("Template");
    // With the root, each copy makes 21 nodes and 20 components.
    for (int i = 0; i < 20; ++i) pb::SceneNode::Create("part", tmpl.get())->AddComponent<Spinner>();
    for (auto _ : state) {
        pb::SceneNode* copy = pb::Instantiate(*tmpl);
        // No frame runs in this loop, so the copy is destroyed on the spot; its removal is part of
        // the measured time.
        pb::DestroyImmediate(copy);
    }
}
BENCHMARK(BM_CopyTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
