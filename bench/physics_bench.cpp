// Physics costs a scene pays per frame: stepping a pile of falling bodies, and the node-to-body
// sync that every step and query does over all colliders.
#include <benchmark/benchmark.h>

#include "engine/backend/HeadlessRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace pb {
namespace {

struct Scene {
    Engine engine;
    HeadlessRunner runner{engine};
    Scene() {
        Log::SetStderr(false);
        engine.scenes().Register("Bench", [] {});
        engine.scenes().LoadSceneNow("Bench");
        SceneNode* ground = SceneNode::Create("Ground");
        ground->AddComponent<BoxCollider2D>()->SetSize({200, 1});
    }
    ~Scene() { Log::SetStderr(true); }
};

// One second of simulated time (50 fixed steps over 60 frames) with `n` bodies falling and piling up.
void BM_StepFallingBodies(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Scene s;
        for (int i = 0; i < state.range(0); ++i) {
            SceneNode* n = SceneNode::Create("Ball");
            n->transform().SetPosition(
                {static_cast<float>(i % 50) * 1.1f - 27, 2.0f + static_cast<float>(i / 50) * 1.1f});
            n->AddComponent<Rigidbody2D>();
            n->AddComponent<CircleCollider2D>();
        }
        state.ResumeTiming();
        s.runner.Step(60);
    }
    state.SetLabel("1 s of simulation");
}
BENCHMARK(BM_StepFallingBodies)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond);

// A ray cast in a scene of `n` fixed colliders: dominated by bringing every collider up to date.
void BM_RaycastAmongFixedColliders(benchmark::State& state) {
    Scene s;
    for (int i = 0; i < state.range(0); ++i) {
        SceneNode* n = SceneNode::Create("Podium");
        n->transform().SetPosition({static_cast<float>(i) * 2, 0});
        n->AddComponent<BoxCollider2D>();
    }
    for (auto _ : state) benchmark::DoNotOptimize(Physics2D::Raycast({10, 3}, {0, -1}, 5));
}
BENCHMARK(BM_RaycastAmongFixedColliders)->Arg(20)->Arg(500);

}  // namespace
}  // namespace pb
