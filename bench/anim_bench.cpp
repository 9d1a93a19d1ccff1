// Updating and drawing a stage full of characters: 50 kit puppets of 30 bones each, every one
// playing its own animation, posed and turned into one mesh apiece per frame.
#include <benchmark/benchmark.h>

#include "engine/anim/CharacterKit.h"
#include "engine/anim/Puppet.h"
#include "engine/core/DrawList.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneNode.h"

namespace {

// A cat with a drum and a long tail: every part the kit draws for a player.
pb::CharacterDesign Drummer() {
    pb::CharacterDesign d;
    d.name = "drummer";
    d.body = pb::BodyShape::Tall;
    d.bodyWidth = 1.1f;
    d.bodyColor = pb::Color::Hex(0xffa23a);
    d.ears = pb::EarStyle::Pointy;
    d.tail = pb::TailStyle::Long;
    d.snout = pb::Snout::Muzzle;
    d.instrument = pb::Instrument::Drum;
    d.animations = pb::CharacterKit::StandardAnimations();
    return d;
}

// Builds everything in its constructor, so a benchmark that makes one before its loop times only
// the frames. The puppet pointers are borrowed from their nodes and are not deleted here.
struct Stage {
    pb::Engine engine;
    std::vector<pb::Puppet*> puppets;

    explicit Stage(int count) {
        pb::Log::SetStderr(false);
        engine.scenes().Register("Bench", [] {});
        engine.scenes().LoadSceneNow("Bench");
        // Built once and handed to every puppet, so the characters differ only in position and
        // animation.
        auto data = pb::CharacterKit::Build(Drummer());
        const char* names[] = {"idle", "happy", "very happy", "dance", "playing", "talk"};
        for (int i = 0; i < count; ++i) {
            auto* node = pb::SceneNode::Create("Cat" + std::to_string(i));
            // Rows of ten: puppet 23 stands at x = 3 - 5 = -2, y = 2 - 2 = 0.
            node->transform().SetPosition({float(i % 10) - 5, float(i / 10) - 2, 0});
            auto* p = node->AddComponent<pb::Puppet>();
            p->SetSkeletonData(data);
            // Puppets six apart share an animation but start 0.6 s apart, so their poses differ;
            // puppet 7 starts "happy" at 0.7 s.
            p->animationState()->SetAnimation(0, names[i % 6], true)->SetTrackTime(0.1f * float(i));
            puppets.push_back(p);
        }
    }
};

void BM_UpdateAndDraw50Characters(benchmark::State& state) {
    Stage stage(50);
    pb::DrawList list;
    size_t triangles = 0;
    for (auto _ : state) {
        for (pb::Puppet* p : stage.puppets) p->Tick(1 / 60.0f);
        list.Clear();
        for (pb::Puppet* p : stage.puppets) p->Draw(list);
        // Restarted each frame, so the counter reports one frame's triangles and not a running
        // total. The std::get below throws on an item that is not a mesh, so puppets must draw
        // nothing else.
        triangles = 0;
        for (const auto& item : list.items())
            triangles += std::get<pb::DrawMesh>(item.shape).indices.size() / 3;
        benchmark::DoNotOptimize(list.items().data());
    }
    state.counters["bones"] = double(stage.puppets.front()->skeleton()->bones().size());
    state.counters["triangles"] = double(triangles);
    // The 50 must match the stage's size for the rate to mean characters per second.
    state.SetItemsProcessed(int64_t(state.iterations()) * 50);
}
BENCHMARK(BM_UpdateAndDraw50Characters)->Unit(benchmark::kMicrosecond);

// The same stage without drawing; the gap to the benchmark above is the cost of filling the list
// and counting its triangles.
void BM_Update50Characters(benchmark::State& state) {
    Stage stage(50);
    for (auto _ : state)
        for (pb::Puppet* p : stage.puppets) p->Tick(1 / 60.0f);
    state.SetItemsProcessed(int64_t(state.iterations()) * 50);
}
BENCHMARK(BM_Update50Characters)->Unit(benchmark::kMicrosecond);

}  // namespace
